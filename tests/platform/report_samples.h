// SPDX-License-Identifier: GPL-3.0-or-later
// Templates the report tests share: a file catalogue on A4 with a title, a page header, one data
// row per file and the page number in the footer.
#pragma once

#include "platform/report/Report.h"

namespace pelor::report::test {

// Builds a small catalogue report: CatalogueTemplate assembles four bands from TextCell cells, and
// TitleRows supplies matching data. The two are tied by field name: the bracketed names in the
// data band must equal the column names given to MemoryRows, so change them together.
inline ReportCell TextCell(double x, double y, double w, double h, const QString& text,
                           const QString& font = QStringLiteral("宋体"), double size = 10.5)
{
    ReportCell c;
    c.rect = QRectF(x, y, w, h);
    c.text = text;
    c.font.family = font;
    c.font.pointSize = size;
    return c;
}

inline ReportTemplate CatalogueTemplate()
{
    ReportTemplate t;
    t.name = QStringLiteral("文件目录");
    ReportBand title{BandKind::Title, 20, {TextCell(0, 0, 190, 15, QStringLiteral("文件目录"),
                                                    QStringLiteral("黑体"), 18)}};
    title.cells[0].align = Qt::AlignCenter;
    // The columns are 30 and 160 wide, together the 190 of the title and footer. The data band
    // repeats the same split so that its cells line up under these headings.
    ReportBand header{BandKind::PageHeader, 10,
                      {TextCell(0, 0, 30, 10, QStringLiteral("序号")),
                       TextCell(30, 0, 160, 10, QStringLiteral("题名"))}};
    for (auto& c : header.cells)
        c.borders = {true, true, true, true, 0.3};
    ReportBand data{BandKind::MasterData, 6,
                    {TextCell(0, 0, 30, 6, QStringLiteral("[\"DID\"]")),
                     TextCell(30, 0, 160, 6, QStringLiteral("[\"文件_题名\"]"))}};
    for (auto& c : data.cells)
        c.borders = {true, false, true, true, 0.2};
    ReportBand footer{BandKind::PageFooter, 10,
                      {TextCell(0, 0, 190, 10, QStringLiteral("[PAGE#]/[TOTALPAGES]"))}};
    footer.cells[0].align = Qt::AlignCenter;
    // The bands are copied into the list here, so borders and alignment have to be set before this
    // line.
    t.bands = {title, header, data, footer};
    return t;
}

// Values follow the order of the column names. For n = 2 the rows are 1 and 2, with titles ending
// in 1 and 2; n = 0 gives no rows.
inline std::unique_ptr<RowSource> TitleRows(int n)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({i, QStringLiteral("关于档案工作的通知%1").arg(i)});
    return std::make_unique<MemoryRows>(QStringList{QStringLiteral("DID"), QStringLiteral("文件_题名")},
                                        rows);
}

}  // namespace pelor::report::test
