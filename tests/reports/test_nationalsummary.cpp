// SPDX-License-Identifier: GPL-3.0-or-later
// 数据汇总 of the national annual report: the summed cells, the checks, the run and its stops;
// and the workbook files the control reads and writes.
#include "national_fixture.h"

#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

// Tests the summary from the inside out: first the map of summed cells, the comparisons between
// cells and the reading of one cell, on workbooks in memory; then whole runs over units set up by
// makeYear. A run is judged by the returned optional, by the messages the prompter collected and
// by the workbook at summaryPath. Messages pile up in the shared prompter, so repeated runs clear
// it in between. The last group needs no database and writes one sample workbook in each file
// type.
const QString kDone = QStringLiteral("年报汇总完成");
// The position is the check's number less one, and the tests compare these texts in that order.
// Entries 3 and 4 read the same, so a comparison by text treats those two checks alike.
const char* const kCheckTexts[] = {
    "3、5、6、7行数据有错误,请更正!",        "3--5--16行数据有错误,请更正!",
    "32-67-76行数据有错误,请更正!",          "32-67-76行数据有错误,请更正!",
    "67-70-72-74行数据有错误,请更正!",       "69-71-73-75行数据有错误,请更正!",
    "89-91-93行数据有错误,请更正!",          "95-97-99-101-103-105行数据有错误,请更正!",
    "90-92-94行数据有错误,请更正!",          "96-98-100-102-104-106行数据有错误,请更正!",
};

QString check(int n) { return QString::fromUtf8(kCheckTexts[n - 1]); }

bool isSummed(int sheet, int row, int column)
{
    for (const SummaryCell& c : SummedCells())
        if (c.sheet == sheet && c.row == row && c.column == column)
            return true;
    return false;
}

TEST(NationalSummaryMap, TheSummedCellsAreTheMapsOnes)
{
    const std::vector<SummaryCell>& cells = SummedCells();
    QSet<QString> distinct;
    // The slashes keep the three numbers apart, so 1/12/6 and 11/2/6 stay different keys. A cell
    // listed twice would leave the set smaller than the list.
    for (const SummaryCell& c : cells)
        distinct.insert(QStringLiteral("%1/%2/%3").arg(c.sheet).arg(c.row).arg(c.column));
    EXPECT_EQ(cells.size(), 122u);
    EXPECT_EQ(distinct.size(), 122);
    // The first and last of the map, and the gaps between its runs.
    EXPECT_TRUE(cells.front().sheet == 1 && cells.front().row == 8 && cells.front().column == 6);
    EXPECT_TRUE(cells.back().sheet == 3 && cells.back().row == 23 && cells.back().column == 12);
    struct Probe {
        int sheet, row, column;
        bool summed;
    };
    // The probes sit at the edges of runs as well as inside gaps: row 27 of column 12 on sheet 1
    // is left out while row 28 is in. The count of 122 alone would not notice such a run moved by
    // one row.
    const Probe probes[] = {{1, 12, 6, false},  {1, 32, 6, true},   {1, 14, 12, false}, {1, 23, 12, false},
                            {1, 27, 12, false}, {1, 28, 12, true},  {2, 6, 6, false},   {2, 27, 6, true},
                            {2, 17, 13, false}, {2, 4, 13, false},  {3, 7, 5, false},   {3, 24, 5, true},
                            {3, 14, 12, false}, {3, 21, 12, false}, {3, 24, 12, false}, {2, 5, 12, false}};
    for (const Probe& p : probes)
        EXPECT_EQ(isSummed(p.sheet, p.row, p.column), p.summed) << p.sheet << "," << p.row << "," << p.column;
}

TEST(NationalSummaryMap, EachCheckComparesItsCells)
{
    // One cell set to 1 in an empty workbook fails the checks it takes part in, in their order.
    struct Case {
        SummaryCell cell;
        QList<int> failed;
    };
    // Blank cells count as 0, so the comparisons start out as 0 against 0 and the single 1 upsets
    // just those that use its cell. Cell 1/10/6 is compared twice and fails checks 1 and 2; 1/8/6
    // is summed but compared by none, so its list is empty.
    const Case cases[] = {
        {{1, 10, 6}, {1, 2}}, {{1, 14, 6}, {1}},    {{1, 24, 6}, {2}},    {{1, 16, 12}, {3}},
        {{1, 18, 12}, {4}},   {{2, 5, 13}, {3, 5}}, {{2, 6, 13}, {4, 6}}, {{2, 12, 13}, {5, 6}},
        {{2, 13, 13}, {6}},   {{3, 5, 5}, {7, 8}},  {{3, 23, 5}, {8}},    {{3, 6, 5}, {9, 10}},
        {{3, 11, 5}, {9}},    {{3, 24, 5}, {10}},   {{1, 8, 6}, {}},
    };
    for (const Case& c : cases) {
        Workbook book = NationalTemplate();
        SetEntries(book, {{c.cell, QStringLiteral("1")}});
        QStringList expected;
        for (int n : c.failed)
            expected << check(n);
        // An optional with an empty list means that the checks hold; nullopt means that a cell
        // could not be read. Comparing against a filled optional keeps the two apart.
        EXPECT_EQ(FailedChecks(book), std::optional<QStringList>(expected))
            << c.cell.sheet << "," << c.cell.row << "," << c.cell.column;
    }
}

TEST(NationalSummaryMap, CellValuesReadTextsAndBlanks)
{
    Workbook book = NationalTemplate();
    Sheet& s = *book.sheet(1);
    // Ordinary blanks around a number are dropped, and a text of nothing but blanks counts as 0
    // like an empty cell; letters give nullopt instead of 0.
    s.setText(8, 6, QStringView(u" 2.5 "));
    s.setText(9, 6, QStringView(u"   "));
    s.setText(10, 6, QStringView(u"abc"));
    s.setNumber(11, 6, 1234.5);
    CellStyle grouped;
    grouped.numberFormat = QStringLiteral("#,##0");
    s.setStyle(11, 6, grouped);  // shown "1,235", counted by its number
    s.setText(13, 6, QStringView(u"\u30003"));  // a full-width space is not a blank
    EXPECT_EQ(SummaryCellValue(book, {1, 8, 6}), std::optional<double>(2.5));
    EXPECT_EQ(SummaryCellValue(book, {1, 9, 6}), std::optional<double>(0));
    EXPECT_EQ(SummaryCellValue(book, {1, 10, 6}), std::nullopt);
    EXPECT_EQ(SummaryCellValue(book, {1, 11, 6}), std::optional<double>(1234.5));
    EXPECT_EQ(SummaryCellValue(book, {1, 13, 6}), std::nullopt);
    EXPECT_EQ(SummaryCellValue(book, {1, 14, 6}), std::optional<double>(0));
    EXPECT_EQ(SummaryCellValue(book, {4, 14, 6}), std::optional<double>(0));
    SummaryCell bad;
    EXPECT_EQ(FailedChecks(book, &bad), std::nullopt);
    EXPECT_TRUE(bad.sheet == 1 && bad.row == 10 && bad.column == 6);
}

class NationalSummaries : public NationalDb {
protected:
    // Builds a new NationalSummary for each call, so a second run can take over nothing from the
    // object of the first. The result is empty when the run stopped.
    std::optional<Workbook> runSummary(int year = 2008, const QString& node = QStringLiteral("2008省馆"))
    {
        NationalSummary summary(s(), *reports);
        return summary.run(year, node);
    }
    QString summaryPath() const { return reports->pathOf(QStringLiteral("2008省馆[全国年报汇总].vts")); }
    // Both sides of a comparison pass through the reader and are serialized again, so the tests
    // compare what the workbooks hold and not how the files happen to be packed.
    QByteArray contents(const QString& path) { return OwnWorkbookBytes(readFile(path)); }
};

TEST_P(NationalSummaries, UnitsAreAddedCellByCell)
{
    // Each value aims at one rule: 3 + 4.5 gives 7.5, 0.1 + 0.2 is 0.30000000000000004 as a
    // double, 7 - 7 cancels out, and the 99 stands in row 12, which the map leaves out. No check
    // fails on these values, so the closing message is the only one.
    makeYear(2008, QStringLiteral("省馆"),
             {{QStringLiteral("县馆"),
               {{{1, 8, 6}, QStringLiteral("3")}, {{2, 26, 13}, QStringLiteral("0.1")}, {{3, 23, 12}, QStringLiteral("7")}}},
              {QStringLiteral("市馆"),
               {{{1, 8, 6}, QStringLiteral("4.5")}, {{2, 26, 13}, QStringLiteral("0.2")}, {{3, 23, 12}, QStringLiteral("-7")},
                {{1, 12, 6}, QStringLiteral("99")}}}});
    // A unit of another year is not part of it.
    makeYear(2009, QStringLiteral("省馆"), {{QStringLiteral("县馆"), {{{1, 8, 6}, QStringLiteral("100")}}}});
    std::optional<Workbook> book = runSummary();
    ASSERT_TRUE(book);
    EXPECT_EQ(prompter.texts(), QStringList{kDone});
    const Workbook written = readFile(summaryPath());
    EXPECT_EQ(OwnWorkbookBytes(written), OwnWorkbookBytes(*book));
    const Sheet& s1 = *written.sheet(1);
    EXPECT_EQ(s1.cell(8, 6).kind, CellKind::Number);
    EXPECT_EQ(s1.cell(8, 6).number, 7.5);
    // 0.1 + 0.2 written with 15 significant digits; a total of 0 an empty entry.
    EXPECT_EQ(written.sheet(2)->text(26, 13), QStringLiteral("0.3"));
    EXPECT_TRUE(written.sheet(3)->cell(23, 12).isEmpty());
    // Blank cells stay empty, a cell outside the map is not summed, the template's texts stay.
    EXPECT_TRUE(s1.cell(9, 6).isEmpty());
    EXPECT_TRUE(s1.cell(12, 6).isEmpty());
    EXPECT_EQ(s1.text(1, 1), QStringLiteral("全国档案馆年报 表1"));
    EXPECT_EQ(s1.merges().size(), 1u);

    // A second run starts from the template again and gives the same workbook.
    const QByteArray first = contents(summaryPath());
    prompter.clear();
    // The first result now lies where the second is written. Adding onto it instead of starting
    // afresh would turn 7.5 into 15.
    ASSERT_TRUE(runSummary());
    EXPECT_EQ(contents(summaryPath()), first);
}

TEST_P(NationalSummaries, AYearWithoutUnitsGivesTheTemplate)
{
    makeYear(2008, QStringLiteral("省馆"), {});
    // The leftover 5 must disappear: with no units each total is 0, a 0 is written as an empty
    // cell, and the result equals the template.
    Workbook stale = NationalTemplate();
    SetEntries(stale, {{{1, 8, 6}, QStringLiteral("5")}});
    ASSERT_TRUE(WriteWorkbookFile(stale, summaryPath(), kWorkbookOwn));
    ASSERT_TRUE(runSummary());
    EXPECT_EQ(contents(summaryPath()), contents(reports->templatePath()));
    EXPECT_EQ(prompter.texts(), QStringList{kDone});
}

TEST_P(NationalSummaries, AFailedCheckIsShownOnceAndTheUnitStillCounts)
{
    // Row 10 holds 10 but rows 13 to 15 add up to 2 + 3 + 4 = 9, so check 1 fails.
    QList<CellEntry> entries = {{{1, 10, 6}, QStringLiteral("10")},
                                {{1, 13, 6}, QStringLiteral("2")},
                                {{1, 14, 6}, QStringLiteral("3")},
                                {{1, 15, 6}, QStringLiteral("4")}};
    // Rows 16 to 24 of column 6 add up to 10, so the second check holds.
    for (int r = 16; r <= 24; ++r)
        entries << CellEntry{{1, r, 6}, r == 16 ? QStringLiteral("2") : QStringLiteral("1")};
    makeYear(2008, QStringLiteral("省馆"), {{QStringLiteral("县馆"), entries}});
    std::optional<Workbook> book = runSummary();
    ASSERT_TRUE(book);
    EXPECT_EQ(prompter.texts(), (QStringList{check(1), kDone}));
    EXPECT_EQ(book->sheet(1)->cell(10, 6).number, 10);
    EXPECT_EQ(book->sheet(1)->cell(16, 6).number, 2);
}

TEST_P(NationalSummaries, AStopLeavesTheSummaryAsTheTemplateCopy)
{
    struct Case {
        QList<CellEntry> second;  // the entries of the second unit
        bool missing;             // its workbook removed
        const char* message;
    };
    // The second text is a digit 1 followed by a capital letter O, which looks like 10. The
    // message gives the unit, sheet, row and column of the cell that cannot be read.
    const Case cases[] = {
        {{{{2, 4, 6}, QStringLiteral("abc")}}, false, "县馆年报第2页第4行第6列数据不是数字"},
        {{{{1, 10, 6}, QStringLiteral("1O")}}, false, "县馆年报第1页第10行第6列数据不是数字"},
        {{}, true, "找不到县馆的年报文件"},
    };
    for (const Case& c : cases) {
        run(QStringLiteral("delete from S_QGNB"));
        // The first unit is in order and brings a 3. If its value were left in the file when the
        // second unit stops the run, the comparison with the template below would show it.
        makeYear(2008, QStringLiteral("省馆"),
                 {{QStringLiteral("乙馆"), {{{1, 8, 6}, QStringLiteral("3")}}}, {QStringLiteral("县馆"), c.second}});
        // A stale summary from an earlier run.
        Workbook stale = NationalTemplate();
        SetEntries(stale, {{{1, 8, 6}, QStringLiteral("5")}});
        ASSERT_TRUE(WriteWorkbookFile(stale, summaryPath(), kWorkbookOwn));
        if (c.missing)
            QFile::remove(reports->pathOf(NationalAnnualReport::unitFile(2008, QStringLiteral("县馆"))));
        EXPECT_FALSE(runSummary()) << c.message;
        EXPECT_EQ(prompter.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(contents(summaryPath()), contents(reports->templatePath())) << c.message;
        prompter.clear();
    }
}

class WorkbookFiles : public ::testing::Test {
protected:
    // The entries serve the checks further down: markup characters for the HTML escapes, a TAB
    // inside a cell for the text format, a formatted number to tell shown text from value, and a
    // second, active sheet.
    Workbook sample()
    {
        Workbook book;
        Sheet& a = book.addSheet(QStringLiteral("第一"));
        a.setText(1, 1, QStringView(u"<年报> & \"表\""));
        a.setNumber(2, 2, 1234.5);
        CellStyle money;
        money.numberFormat = QStringLiteral("#,##0.00");
        money.horizontal = HorizontalAlign::Centre;
        money.top = money.diagonal = true;
        money.font = {QStringLiteral("黑体"), 12, true, false, true};
        a.setStyle(2, 2, money);
        a.setDate(3, 1, QDateTime(QDate(2008, 5, 6), QTime(7, 8, 9)));
        a.setText(3, 3, QStringView(u"a\tb"));
        a.merge({1, 1, 1, 3});
        a.setRowHeight(2, 30);
        a.setColumnWidth(3, 20);
        a.addTextBox({10, 20, 100, 40, QStringLiteral("说明"), {}});
        Sheet& b = book.addSheet(QStringLiteral("第二"));
        b.setText(5, 4, QStringView(u"二"));
        book.setActiveSheet(2);
        return book;
    }
    QString read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir dir;
};

TEST_F(WorkbookFiles, OurOwnFormatKeepsTheWholeWorkbook)
{
    const Workbook book = sample();
    const QString path = dir.filePath(QStringLiteral("a.vts"));
    ASSERT_TRUE(WriteWorkbookFile(book, path, kWorkbookOwn));
    ASSERT_TRUE(IsOwnWorkbookFile(path));
    std::optional<Workbook> back = ReadWorkbookFile(path);
    ASSERT_TRUE(back);
    // Equal bytes alone would not reveal a property that the writer leaves out, as it would be
    // absent on both sides. The single checks after it therefore look at the values themselves.
    EXPECT_EQ(OwnWorkbookBytes(*back), OwnWorkbookBytes(book));
    EXPECT_EQ(back->activeSheet(), 2);
    const Sheet& a = *back->sheet(1);
    EXPECT_EQ(a.name(), QStringLiteral("第一"));
    EXPECT_EQ(a.text(1, 1), QStringLiteral("<年报> & \"表\""));
    EXPECT_EQ(a.text(2, 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(a.style(2, 2), book.sheet(1)->style(2, 2));
    EXPECT_EQ(a.text(3, 1), QStringLiteral("2008-05-06 07:08:09"));
    EXPECT_EQ(a.merges(), book.sheet(1)->merges());
    EXPECT_EQ(a.rowHeight(2), 30);
    EXPECT_EQ(a.columnWidth(3), 20);
    ASSERT_EQ(a.textBoxes().size(), 1u);
    EXPECT_EQ(a.textBoxes()[0].text, QStringLiteral("说明"));
    EXPECT_EQ(back->sheet(2)->text(5, 4), QStringLiteral("二"));

    // A damaged file and a file of another kind are read errors, never a part of a workbook.
    const QByteArray whole = OwnWorkbookBytes(book);
    // The cuts fall near the start, in the middle and one byte before the end. The last one shows
    // that even a file complete but for one byte is refused.
    for (qsizetype cut : {qsizetype(10), whole.size() / 2, whole.size() - 1})
        EXPECT_FALSE(WorkbookFromOwnBytes(whole.left(cut))) << cut;
    QFile other(dir.filePath(QStringLiteral("old.vts")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("former control workbook");
    other.close();
    QString error;
    EXPECT_FALSE(ReadWorkbookFile(other.fileName(), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(WorkbookFiles, TheOtherTypesWriteExcelHtmlAndText)
{
    const Workbook book = sample();
    const QString xlsx = dir.filePath(QStringLiteral("a.xlsx"));
    ASSERT_TRUE(WriteWorkbookFile(book, xlsx, kWorkbookExcel));
    std::optional<Workbook> excel = ReadWorkbook(xlsx);
    ASSERT_TRUE(excel);
    EXPECT_EQ(excel->sheetCount(), 2);
    // (The text box becomes a merged text over the cells below it in .xlsx.)
    EXPECT_EQ(excel->sheet(1)->text(1, 1), QStringLiteral("<年报> & \"表\""));
    EXPECT_EQ(excel->sheet(2)->text(5, 4), QStringLiteral("二"));

    const QString htm = dir.filePath(QStringLiteral("a.htm"));
    ASSERT_TRUE(WriteWorkbookFile(book, htm, kWorkbookHtml));
    const QString html = read(htm);
    // One table for each sheet. A merge over three columns becomes one td with colspan 3, and
    // numbers appear as shown, 1,234.50, not as the stored 1234.5.
    EXPECT_EQ(html.count(QStringLiteral("<table")), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("<td rowspan=\"1\" colspan=\"3\">&lt;年报&gt; &amp; &quot;表&quot;</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td>1,234.50</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>第二</h3>")));

    // The text is the current sheet, its cells separated by TABs.
    Workbook first = book;
    first.setActiveSheet(1);
    const QString txt = dir.filePath(QStringLiteral("a.txt"));
    ASSERT_TRUE(WriteWorkbookFile(first, txt, kWorkbookText));
    // Each line has all three columns of the sheet, so blank and merged-over cells leave their
    // TABs. The TAB inside the last cell is written as a blank, as it would otherwise add a fourth
    // column.
    EXPECT_EQ(read(txt), QStringLiteral("<年报> & \"表\"\t\t\n\t1,234.50\t\n2008-05-06 07:08:09\t\ta b\n"));
    ASSERT_TRUE(WriteWorkbookFile(book, txt, kWorkbookText));
    EXPECT_EQ(read(txt).split('\n').value(4), QStringLiteral("\t\t\t二"));
}

TEST_F(WorkbookFiles, AFailedWriteKeepsTheFileThatWasThere)
{
    const QString path = dir.filePath(QStringLiteral("keep.vts"));
    ASSERT_TRUE(WriteWorkbookFile(sample(), path, kWorkbookOwn));
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The copy fails half-way when its source cannot be read; the target stays whole.
    EXPECT_FALSE(CopyFileReplacing(dir.filePath(QStringLiteral("missing.vts")), path));
    EXPECT_FALSE(WriteWorkbookFile(sample(), dir.filePath(QStringLiteral("no/such/a.vts")), kWorkbookOwn));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // A half-written temporary file left behind by either attempt would show up in this list.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.vts")});
}

PELOR_BOTH_BACKENDS(NationalSummaries);

}  // namespace
