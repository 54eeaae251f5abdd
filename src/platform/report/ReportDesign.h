// SPDX-License-Identifier: GPL-3.0-or-later
// What the report designer keeps beside a template: the report datasets it offers (name, table,
// the column labels), the field list of the dataset fields the layout uses (lines DATASET."label",
// sorted, without repeats), the new template it starts from, millimetres and screen pixels, and
// the kind of a picture told by its signature.
#pragma once

#include "platform/report/ReportTemplate.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelor::report {

struct ReportDataset {
    QString name;        // MYDATAFILE, USERSQL, …
    QString table;
    QStringList labels;  // the column labels, in order (文件_题名, …)
};

// 项目信息, 案卷信息, 文件信息 and 电子文件信息 for mydataprj, mydatavol, mydatafile and mydataefile in
// any letter case; any other dataset by its name.
QString DatasetCaption(const QString& dataset);

// A cell's reference to a field: ["label"].
QString FieldReference(const QString& label);
// The field-list line of a dataset field: DATASET."label".
QString FieldLine(const QString& dataset, const QString& label);

// The field list a design keeps.
class ReportFieldList {
public:
    explicit ReportFieldList(QStringList lines = {});
    const QStringList& lines() const { return m_lines; }
    // Adds the field's line unless the list holds it; true when it was added.
    bool insert(const QString& dataset, const QString& label);
    // A field dropped on a cell: its line, unless the dragged text contains "RM".
    bool drop(const QString& draggedText, const QString& dataset, const QString& label);
    // Drops every line whose label no text or picture cell of the template uses.
    void prune(const ReportTemplate& t);

private:
    QStringList m_lines;
};

// The template a new report starts from: A4 portrait, a page-header and a master-data band, each
// with five bordered text cells of equal width across the printable width.
ReportTemplate NewReportTemplate();

// Millimetres to whole pixels at a resolution, and back (to the hundredth of a millimetre).
int MmToPixels(double mm, double ppi);
double PixelsToMm(int px, double ppi);

// The image format of a picture's bytes by its signature ("JPEG", "TIFF", "PNG", "GIF", "BMP"), or
// null when they are of no known kind (then nothing is drawn).
const char* PictureFormat(const QByteArray& bytes);

}  // namespace pelor::report
