// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/Report.h"
#include "platform/report/ReportSheet.h"
#include "platform/report/ReportText.h"
#include "report_samples.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace pelor::report {
namespace {

using test::CatalogueTemplate;
using test::TitleRows;

// Rows that count how often they are opened and read.
class CountingRows : public MemoryRows {
public:
    // The counter belongs to the test, because the rows object is handed over to the report and
    // the test cannot reach it afterwards. The int must therefore outlive every report that still
    // holds these rows.
    CountingRows(QStringList c, QList<QVariantList> r, int& reads)
        : MemoryRows(std::move(c), std::move(r)), m_reads(reads)
    {
    }
    bool next() override
    {
        // Counted before the base class answers, so the read that finds no further row counts too:
        // 100 rows give 101.
        ++m_reads;
        return MemoryRows::next();
    }

private:
    int& m_reads;
};

// Builds a report that is already prepared, for tests that look only at the pages. A failed
// preparation is noted with EXPECT_TRUE, because the ASSERT macros return without a value and
// cannot stand in a function that returns a Report. The row count is captured by value: the row
// factory leaves with the report, after the parameter is gone.
Report Prepared(const ReportTemplate& t, int rows)
{
    Report r;
    r.setTemplate(t);
    r.setRows([rows] { return TitleRows(rows); });
    EXPECT_TRUE(r.prepare());
    return r;
}

// Changes page, font, alignment, wrapping and picture settings of the sample before writing it, so
// that a setting the writer or reader drops shows up as a difference instead of being hidden by an
// equal default.
TEST(ReportTemplateFormat, WrittenTemplateReadsBackEqual)
{
    ReportTemplate t = CatalogueTemplate();
    t.page.landscape = true;
    t.page.width = 297;
    t.page.height = 210;
    t.page.columns = 2;
    t.page.columnGap = 4.5;
    ReportCell picture;
    picture.kind = ReportCell::Kind::Picture;
    picture.rect = QRectF(150, 0, 40, 30);
    picture.field = QStringLiteral("照片");
    t.bands[2].cells.append(picture);
    t.bands[1].cells[0].font.bold = true;
    t.bands[1].cells[0].font.italic = true;
    t.bands[1].cells[1].wordWrap = false;
    t.bands[1].cells[1].align = Qt::AlignRight | Qt::AlignBottom;
    const QByteArray xml = WriteTemplate(t);
    EXPECT_TRUE(xml.contains("version=\"1\"")) << xml.constData();
    QString error;
    const auto back = ReadTemplate(xml, &error);
    ASSERT_TRUE(back) << qPrintable(error);
    EXPECT_EQ(*back, t);
}

TEST(ReportTemplateFormat, TextsNotOfThisFormatAreRefused)
{
    // Each entry breaks one rule of the format. In the margin case 20 - 10 - 10 leaves a width of
    // exactly 0 mm, so the limit itself is refused and not only negative widths.
    const struct {
        const char* name;
        // A byte array instead of a C string, so that a case can hold null bytes. The binary entry
        // begins with one and passes its length; counted up to the first null it would be the same
        // as the empty case.
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"another engine's binary", QByteArray("\x00\x01RMF\x02\x00", 6)},
        {"other XML", "<?xml version=\"1.0\"?><report><band/></report>"},
        {"no version", "<report-template><page/></report-template>"},
        {"newer version", "<report-template version=\"2\"><page/></report-template>"},
        {"broken XML", "<report-template version=\"1\"><band kind=\"title\">"},
        {"unknown band", "<report-template version=\"1\"><band kind=\"group\"/></report-template>"},
        {"no room inside margins",
         "<report-template version=\"1\"><page width=\"20\" margin-left=\"10\" "
         "margin-right=\"10\"/></report-template>"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that a message left by one case cannot satisfy the check of
        // the next.
        QString error;
        EXPECT_FALSE(ReadTemplate(c.data, &error)) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        Report r;
        // The same bytes must also be refused on the way through a report, not just by the reader
        // itself.
        EXPECT_FALSE(r.loadTemplate(c.data)) << c.name;
    }
}

TEST(ReportTexts, FieldsAndPageMarksAreTakenApart)
{
    CellText t(QStringLiteral("第[PAGE#]页 [\"文件_题名\"]([\"dId\"]) [x] [\"\"] [TotalPages]"));
    // Binding ties the quoted names to columns without regard to case: the text says dId, the
    // column is DID. The unquoted [x] and the empty quoted name match nothing and stay in the text
    // as written.
    t.bind({QStringLiteral("DID"), QStringLiteral("文件_题名")});
    MemoryRows rows({QStringLiteral("DID"), QStringLiteral("文件_题名")},
                    {{7, QStringLiteral("通知")}});
    // The rows start before the first one, so a read is needed before a field has a value.
    ASSERT_TRUE(rows.next());
    // Filling takes two steps. The row's values go in first and the page marks stay; 3 and 9 then
    // replace the page number and the page total, and the total is known only once all pages are
    // laid out.
    EXPECT_EQ(FillPageMarks(t.fill(&rows), 3, 9), QStringLiteral("第3页 通知(7) [x] [\"\"] 9"));
    // Names come back in the order and the spelling of the text, not in those of the columns.
    EXPECT_EQ(t.fieldNames(), (QStringList{QStringLiteral("文件_题名"), QStringLiteral("dId")}));
}

// Covers the forms a value can take in print: a null is empty whether or not it has a type, a time
// of midnight is left out, and a number beyond 32 bits keeps all its digits instead of turning
// into an exponent.
TEST(ReportTexts, ValuesPrintAsTheArchiveShowsThem)
{
    EXPECT_EQ(ValueText(QVariant()), QString());
    EXPECT_EQ(ValueText(QVariant(QMetaType(QMetaType::QString))), QString());
    EXPECT_EQ(ValueText(QDateTime(QDate(2020, 5, 1), QTime(0, 0))), QStringLiteral("2020-05-01"));
    EXPECT_EQ(ValueText(QDateTime(QDate(2020, 5, 1), QTime(8, 30, 5))),
              QStringLiteral("2020-05-01 08:30:05"));
    EXPECT_EQ(ValueText(2.5), QStringLiteral("2.5"));
    EXPECT_EQ(ValueText(qlonglong(12345678901)), QStringLiteral("12345678901"));
}

// The rows are 6 mm high and start 40 mm down the page, while the footer starts at 277 mm. The
// first page thus has 237 mm for rows and takes 39 of them (234 mm), which leaves 21 for the
// second.
TEST(ReportPreparation, SixtyRowsOnA4GiveTwoPagesWithTheHeaderOnBoth)
{
    const Report r = Prepared(CatalogueTemplate(), 60);
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_EQ(r.prepared().rowCount, 60);
    const QStringList first = r.pageTexts(0);
    const QStringList second = r.pageTexts(1);
    EXPECT_EQ(first.count(QStringLiteral("文件目录")), 1);
    EXPECT_EQ(second.count(QStringLiteral("文件目录")), 0) << "the title is on the first page only";
    EXPECT_TRUE(first.contains(QStringLiteral("题名")));
    EXPECT_TRUE(second.contains(QStringLiteral("题名")));
    EXPECT_TRUE(first.contains(QStringLiteral("1/2")));
    EXPECT_TRUE(second.contains(QStringLiteral("2/2")));
    // Every row once, in order, across the two pages.
    QStringList titles;
    // Only the data rows have texts with this beginning, so the filter drops title, headers and
    // footers and leaves one text per row in page order.
    for (const QString& s : first + second) {
        if (s.startsWith(QStringLiteral("关于")))
            titles << s;
    }
    ASSERT_EQ(titles.size(), 60);
    EXPECT_EQ(titles.first(), QStringLiteral("关于档案工作的通知1"));
    EXPECT_EQ(titles.last(), QStringLiteral("关于档案工作的通知60"));
}

TEST(ReportPreparation, BandsStayInsideThePageAndTheFooterSitsAtItsFoot)
{
    const Report r = Prepared(CatalogueTemplate(), 200);
    const ReportPageSetup& page = r.reportTemplate().page;
    for (int p = 0; p < r.pageCount(); ++p) {
        double lowestData = 0;
        // Starts at a value no footer can have, so a page without a footer fails the comparison
        // below.
        double footerTop = -1;
        for (const PreparedItem& item : r.prepared().pages[p].items) {
            // Positions are sums of doubles in millimetres; the small tolerance keeps rounding
            // from counting as an overflow.
            EXPECT_GE(item.rect.top(), page.marginTop - 1e-6);
            EXPECT_LE(item.rect.bottom(), page.height - page.marginBottom + 1e-6);
            const BandKind kind = r.reportTemplate().bands[item.band].kind;
            if (kind == BandKind::MasterData)
                lowestData = std::max(lowestData, item.rect.bottom());
            if (kind == BandKind::PageFooter)
                footerTop = item.rect.top();
        }
        EXPECT_DOUBLE_EQ(footerTop, page.height - page.marginBottom - 10) << "page " << p;
        EXPECT_LE(lowestData, footerTop + 1e-6) << "page " << p;
    }
}

// A null title must still produce its item with an empty text. If the item were dropped, the texts
// after it would move up and the list of four would not match.
TEST(ReportPreparation, ANullFieldPrintsEmpty)
{
    Report r;
    r.setTemplate(CatalogueTemplate());
    r.setRows([] {
        return std::make_unique<MemoryRows>(
            QStringList{QStringLiteral("DID"), QStringLiteral("文件_题名")},
            QList<QVariantList>{{1, QVariant()}, {2, QStringLiteral("有题名")}});
    });
    ASSERT_TRUE(r.prepare());
    QStringList dataTexts;
    for (const PreparedItem& item : r.prepared().pages[0].items) {
        if (r.reportTemplate().bands[item.band].kind == BandKind::MasterData)
            dataTexts << item.text;
    }
    EXPECT_EQ(dataTexts, (QStringList{QStringLiteral("1"), QString(), QStringLiteral("2"),
                                      QStringLiteral("有题名")}));
}

TEST(ReportPreparation, RowsAreReadOnceForwardPerPreparation)
{
    int reads = 0;
    int opened = 0;
    Report r;
    r.setTemplate(CatalogueTemplate());
    r.setRows([&] {
        // Counts calls of the factory, apart from the reads of the rows it makes: one call per
        // preparation is expected.
        ++opened;
        QList<QVariantList> rows;
        for (int i = 0; i < 100; ++i)
            rows.append({i, QStringLiteral("题名")});
        return std::make_unique<CountingRows>(
            QStringList{QStringLiteral("DID"), QStringLiteral("文件_题名")}, rows, reads);
    });
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(reads, 101) << "each row once, and the read that finds the end";
    // A page set-up prepares again from rows opened anew.
    ReportPageSetup landscape = r.reportTemplate().page;
    landscape.landscape = true;
    // Width and height are swapped by hand along with the flag; the tests treat the two settings
    // as separate.
    std::swap(landscape.width, landscape.height);
    r.setPageSetup(landscape);
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(opened, 2);
    // On a 210 mm high page the footer starts at 190 mm, so the first page takes 150 / 6 = 25
    // rows. Later pages cannot take more than 31 even without a header, and 25 + 31 + 31 = 87 is
    // short of 100, so a fourth page is needed.
    EXPECT_GT(r.pageCount(), 3) << "fewer rows fit on a landscape page";
}

TEST(ReportPreparation, RowsThatCannotBeOpenedFailThePreparation)
{
    Report r;
    r.setTemplate(CatalogueTemplate());
    // A null row source is how a factory says that it could not open its rows. Preparation must
    // then fail and leave a message.
    r.setRows([] { return std::unique_ptr<RowSource>(); });
    EXPECT_FALSE(r.prepare());
    EXPECT_FALSE(r.lastError().isEmpty());
}

TEST(ReportPreparation, NoRowsStillGiveOnePageWithTitleHeaderSummaryAndFooter)
{
    ReportTemplate t = CatalogueTemplate();
    t.bands.append({BandKind::Summary, 8, {test::TextCell(0, 0, 190, 8, QStringLiteral("合计"))}});
    const Report r = Prepared(t, 0);
    ASSERT_EQ(r.pageCount(), 1);
    EXPECT_EQ(r.pageTexts(0), (QStringList{QStringLiteral("文件目录"), QStringLiteral("序号"),
                                           QStringLiteral("题名"), QStringLiteral("合计"),
                                           QStringLiteral("1/1")}));
}

TEST(ReportPreparation, ASummaryThatDoesNotFitGoesOnANewPage)
{
    ReportTemplate t = CatalogueTemplate();
    t.bands.append({BandKind::Summary, 30, {test::TextCell(0, 0, 190, 8, QStringLiteral("合计"))}});
    // 39 rows fill the first page to within 3 mm of its footer.
    const Report r = Prepared(t, 39);
    // The summary is 30 mm high and only 3 mm are free above the footer, so it moves to a page of
    // its own, which still gets its footer and raises the total to 2.
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_FALSE(r.pageTexts(0).contains(QStringLiteral("合计")));
    EXPECT_TRUE(r.pageTexts(1).contains(QStringLiteral("合计")));
    EXPECT_TRUE(r.pageTexts(1).contains(QStringLiteral("2/2")));
}

TEST(ReportPreparation, RowsFlowDownEachColumnBeforeTheNextPage)
{
    ReportTemplate t = CatalogueTemplate();
    t.page.columns = 2;
    t.page.columnGap = 10;
    // The cell is narrowed to the column: 190 mm between the margins, less the 10 mm gap, leaves
    // 90 mm for each of the two.
    t.bands[2].cells = {test::TextCell(0, 0, 90, 6, QStringLiteral("[\"文件_题名\"]"))};
    const Report r = Prepared(t, 60);
    ASSERT_EQ(r.pageCount(), 1) << "39 rows in the first column, 21 in the second";
    double secondColumnX = -1;
    int inSecond = 0;
    for (const PreparedItem& item : r.prepared().pages[0].items) {
        // Cells of the first column start at the left margin, 10 mm, and those of the second at
        // 110 mm, so any limit between the two separates them.
        if (r.reportTemplate().bands[item.band].kind == BandKind::MasterData && item.rect.x() > 50) {
            secondColumnX = item.rect.x();
            ++inSecond;
        }
    }
    EXPECT_DOUBLE_EQ(secondColumnX, 10 + 90 + 10);
    EXPECT_EQ(inSecond, 21);
}

TEST(ReportPreparation, TheBandStartHookIsToldOfEveryBandInOrder)
{
    Report r;
    r.setTemplate(CatalogueTemplate());
    r.setRows([] { return TitleRows(2); });
    QStringList seen;
    // The row number counts from 1 and belongs to data bands; title, header and footer are
    // reported with 0, even when rows have already been placed.
    r.setBandStart([&](const ReportBand& b, int row) {
        seen << BandKindName(b.kind) + QLatin1Char(':') + QString::number(row);
    });
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("title:0"), QStringLiteral("page-header:0"),
                                 QStringLiteral("master-data:1"), QStringLiteral("master-data:2"),
                                 QStringLiteral("page-footer:0")}));
}

TEST(ReportPreparation, ABandTallerThanThePageIsPlacedOnceAndEnds)
{
    ReportTemplate t = CatalogueTemplate();
    // Higher than the whole page, so no page break can ever make room. The band has to be placed
    // anyway, or the layout would go on breaking pages for ever.
    t.bands[2].height = 400;
    const Report r = Prepared(t, 3);
    EXPECT_EQ(r.pageCount(), 3) << "one row per page, never an endless run of empty pages";
}

TEST(ReportPreparation, APictureCellCarriesItsFieldsBytes)
{
    ReportTemplate t = CatalogueTemplate();
    ReportCell picture;
    picture.kind = ReportCell::Kind::Picture;
    picture.rect = QRectF(0, 0, 20, 6);
    picture.field = QStringLiteral("照片");
    t.bands[2].cells = {picture};
    Report r;
    r.setTemplate(t);
    r.setRows([] {
        // The second row's picture is null. It must still give an item, with empty bytes, so that
        // there is one entry per row.
        return std::make_unique<MemoryRows>(QStringList{QStringLiteral("照片")},
                                            QList<QVariantList>{{QByteArray("PNGDATA")}, {QVariant()}});
    });
    ASSERT_TRUE(r.prepare());
    QList<QByteArray> pictures;
    for (const PreparedItem& item : r.prepared().pages[0].items) {
        if (r.reportTemplate().bands[item.band].kind == BandKind::MasterData)
            pictures << item.picture;
    }
    EXPECT_EQ(pictures, (QList<QByteArray>{QByteArray("PNGDATA"), QByteArray()}));
}

TEST(ReportSheetLayout, LinesBecomeRowsAndCellEdgesColumns)
{
    const Report r = Prepared(CatalogueTemplate(), 60);
    const ReportSheet sheet = SheetOf(r);
    // Columns at 0 (title, 序号, DID, footer) and at 30 mm (题名 and the titles).
    ASSERT_EQ(sheet.columnCount, 2);
    // Page 1: title, header, 39 rows, footer; page 2: header, 21 rows, footer.
    ASSERT_EQ(sheet.rows.size(), 3 + 39 + 2 + 21);
    EXPECT_EQ(sheet.rows[0], (QStringList{QStringLiteral("文件目录"), QString()}));
    EXPECT_EQ(sheet.rows[1], (QStringList{QStringLiteral("序号"), QStringLiteral("题名")}));
    EXPECT_EQ(sheet.rows[2], (QStringList{QStringLiteral("1"), QStringLiteral("关于档案工作的通知1")}));
    EXPECT_EQ(sheet.rows[41], (QStringList{QStringLiteral("1/2"), QString()}));
    EXPECT_EQ(sheet.rows.last(), (QStringList{QStringLiteral("2/2"), QString()}));
}

}  // namespace
}  // namespace pelor::report
