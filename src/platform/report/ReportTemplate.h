// SPDX-License-Identifier: GPL-3.0-or-later
// A report template: the page, and bands of cells placed in millimetres. Stored as XML with a
// version (S_REPORT.RPTITEM), read by the engine and written by the designer through the same two
// routines, so that both agree on one format.
#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <Qt>
#include <optional>

namespace pelor::report {

// The newest format version this program reads and writes.
inline constexpr int kTemplateVersion = 1;

struct ReportFont {
    QString family = QStringLiteral("宋体");
    double pointSize = 10.5;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const ReportFont&) const = default;
};

struct ReportBorders {
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2;  // millimetres
    bool any() const { return left || top || right || bottom; }
    bool operator==(const ReportBorders&) const = default;
};

// A text cell or a picture. A text may hold field references ["name"], [PAGE#] and
// [TOTALPAGES]; a picture shows the large-object field it names.
struct ReportCell {
    enum class Kind { Text, Picture };
    Kind kind = Kind::Text;
    QRectF rect;  // within its band, millimetres
    QString text;
    QString field;  // of a picture
    ReportFont font;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = true;
    ReportBorders borders;
    bool operator==(const ReportCell&) const = default;
};

enum class BandKind { Title, PageHeader, MasterData, PageFooter, Summary };

struct ReportBand {
    BandKind kind = BandKind::MasterData;
    double height = 8;  // millimetres
    QList<ReportCell> cells;
    bool operator==(const ReportBand&) const = default;
};

struct ReportPageSetup {
    double width = 210;  // millimetres, as printed (after the orientation)
    double height = 297;
    bool landscape = false;
    double marginLeft = 10;
    double marginTop = 10;
    double marginRight = 10;
    double marginBottom = 10;
    // Master-data rows flow down the first column, then the next.
    int columns = 1;
    double columnGap = 0;
    bool operator==(const ReportPageSetup&) const = default;
};

struct ReportTemplate {
    int version = kTemplateVersion;
    QString name;
    ReportPageSetup page;
    QList<ReportBand> bands;

    // The first band of a kind, or null.
    const ReportBand* band(BandKind kind) const;
    int bandIndex(BandKind kind) const;
    bool operator==(const ReportTemplate&) const = default;
};

// The template in a stored text; none when the text is not a template of this format (or of a
// newer version), with the reason in *error.
std::optional<ReportTemplate> ReadTemplate(const QByteArray& data, QString* error = nullptr);
QByteArray WriteTemplate(const ReportTemplate& t);

QString BandKindName(BandKind kind);
std::optional<BandKind> BandKindFromName(const QString& name);

}  // namespace pelor::report
