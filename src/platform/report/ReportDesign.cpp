// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportDesign.h"

#include <cmath>

namespace pelor::report {

// Backs the editing of a report template: it builds field references, keeps the sorted list of
// fields in use, makes the starting template, converts lengths and tells a picture's format by its
// first bytes. The quoted label ties the first parts together. FieldLine() puts it after the
// dataset, FieldReference() puts it in the cell, and prune() cuts it out of the line again to
// search the cells, so all three must quote alike.
QString DatasetCaption(const QString& dataset)
{
    static const std::pair<const char*, const char*> captions[] = {
        {"mydataprj", "项目信息"}, {"mydatavol", "案卷信息"}, {"mydatafile", "文件信息"}, {"mydataefile", "电子文件信息"}};
    for (const auto& [name, caption] : captions)
        if (dataset.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QString::fromUtf8(caption);
    return dataset;
}

QString FieldReference(const QString& label) { return QStringLiteral("[\"") + label + QStringLiteral("\"]"); }

QString FieldLine(const QString& dataset, const QString& label)
{
    return dataset + QStringLiteral(".\"") + label + QLatin1Char('"');
}

ReportFieldList::ReportFieldList(QStringList lines) : m_lines(std::move(lines))
{
    m_lines.sort();
    m_lines.removeDuplicates();
}

bool ReportFieldList::insert(const QString& dataset, const QString& label)
{
    const QString line = FieldLine(dataset, label);
    // The comparison minds letter case, so one label under MYDATAFILE and under mydatafile makes
    // two lines.
    if (m_lines.contains(line))
        return false;
    m_lines << line;
    m_lines.sort();
    return true;
}

bool ReportFieldList::drop(const QString& draggedText, const QString& dataset, const QString& label)
{
    if (draggedText.contains(QLatin1String("RM")))
        return false;
    return insert(dataset, label);
}

void ReportFieldList::prune(const ReportTemplate& t)
{
    QStringList kept;
    for (const QString& line : std::as_const(m_lines)) {
        // Only the first dot splits the line, so MYDATAVOL."a.b" still gives the label a.b.
        const int dot = int(line.indexOf(QLatin1Char('.')));
        const QString quoted = dot < 0 ? line : line.mid(dot + 1);  // "label"
        const QString label = quoted.mid(1, quoted.size() - 2);
        bool used = false;
        // A text is searched for the label with its quotes, so "name" is not found inside
        // "filename"; a picture holds the bare label. The dataset plays no part.
        for (const ReportBand& b : t.bands)
            for (const ReportCell& c : b.cells)
                used = used || (c.kind == ReportCell::Kind::Picture ? c.field == label : c.text.contains(quoted));
        if (used)
            kept << line;
    }
    m_lines = kept;
}

ReportTemplate NewReportTemplate()
{
    ReportTemplate t;
    // With the default page this is 210 - 10 - 10 = 190 mm, so five cells of 38 mm start at 0, 38,
    // 76, 114 and 152.
    const double printable = t.page.width - t.page.marginLeft - t.page.marginRight;
    const double w = printable / 5;
    for (BandKind kind : {BandKind::PageHeader, BandKind::MasterData}) {
        ReportBand band;
        band.kind = kind;
        for (int i = 0; i < 5; ++i) {
            ReportCell c;
            c.rect = QRectF(i * w, 0, w, band.height);
            c.borders = {true, true, true, true, 0.2};
            band.cells << c;
        }
        t.bands << band;
    }
    return t;
}

int MmToPixels(double mm, double ppi) { return int(std::lround(mm * ppi / 25.4)); }

// To the hundredth of a millimetre, which the template keeps exactly through its text.
double PixelsToMm(int px, double ppi) { return std::round(px * 2540.0 / ppi) / 100; }

const char* PictureFormat(const QByteArray& b)
{
    if (b.startsWith("\xFF\xD8\xFF"))
        return "JPEG";
    // The explicit length keeps the zero byte; as plain C strings these signatures would end
    // before it.
    if (b.startsWith(QByteArray("II*\0", 4)) || b.startsWith(QByteArray("MM\0*", 4)))
        return "TIFF";
    if (b.startsWith("\x89PNG\r\n\x1A\n"))
        return "PNG";
    if (b.startsWith("GIF87a") || b.startsWith("GIF89a"))
        return "GIF";
    if (b.startsWith("BM"))
        return "BMP";
    return nullptr;
}

}  // namespace pelor::report
