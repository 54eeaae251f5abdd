// SPDX-License-Identifier: GPL-3.0-or-later
// What a table report's cells show, and the figures it adds from another report file or from a
// workbook, or writes into one (read back by another program, python3-openpyxl).
#include "platform/FileChoice.h"
#include "platform/Progress.h"
#include "platform/ScriptedPrompter.h"
#include "platform/report/bill/BillReport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace pelor;
using namespace pelor::bill;

void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

QByteArray items(const TCustomBill& b)
{
    BillWriter w;
    b.WriteCoreData(w);
    return w.Bytes();
}

QByteArray python(const QString& script, const QStringList& args = {})
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << p.readAllStandardError().constData();
        return {};
    }
    return p.readAllStandardOutput();
}

// Fields by column: a number (or a text) for every record.
struct Field {
    bool numeric = true;
    bool currency = false;
    QString format;
    std::vector<double> values;
};

struct Rows : BillDataSet {
    std::vector<Field> fields;
    bool open = false;
    bool IsOpen() const override { return open; }
    void SetOpen(bool o) override
    {
        open = o;
        if (o && AfterOpen)
            AfterOpen();
    }
    int RecordCount() const override { return fields.empty() ? 0 : int(fields[0].values.size()); }
    int FieldCount() const override { return int(fields.size()); }
    bool IsNumeric(int f) const override { return fields[size_t(f)].numeric; }
    bool IsCurrency(int f) const override { return fields[size_t(f)].currency; }
    QString DisplayText(int r, int f) const override
    {
        const double v = fields[size_t(f)].values[size_t(r)];
        return fields[size_t(f)].numeric ? QString::number(v) : QStringLiteral("r%1").arg(v);
    }
    double Number(int r, int f) const override { return fields[size_t(f)].values[size_t(r)]; }
    QString DisplayFormat(int f) const override { return fields[size_t(f)].format; }
};

// Makes a file one that nobody, root included, may replace (true when the file system allows it).
bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

std::vector<double> oneTo(int n)
{
    std::vector<double> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(i);
    return v;
}

// A report of three body columns (no left block), 2 head rows, 5 body rows and a tail row of
// sums: rows 1-2 head, 3-7 body, 8 tail.
void bodyReport(TCustomBill& b)
{
    b.SetColCountLeft(0);
    b.SetColCount(3);
    ASSERT_EQ(b.BodyBlock->GetRect(), (BillRange{0, 3, 2, 7}));
}

}  // namespace

TEST(BillValues, ABoundBodyShowsThePageRowsAndTheFunctionsSumThem)
{
    TCustomBill b;
    bodyReport(b);
    Rows rows;
    rows.fields = {{true, false, {}, oneTo(12)}, {false, false, {}, oneTo(12)},
                   {true, false, QStringLiteral("0.00"), oneTo(12)}};
    b.SetDataSet(&rows);
    b.SetActive(true);
    ASSERT_EQ(b.GetPageCount(), 3);

    auto shown = [&](int col, int row, int page) { return b.GetCellText(b.GetCellAt(col, row), col, page, row); };
    for (int row = 3; row <= 7; ++row) {
        EXPECT_EQ(shown(0, row, 2), QString::number(row + 3)) << row;       // records 6 to 10
        EXPECT_EQ(shown(1, row, 2), QStringLiteral("r%1").arg(row + 3)) << row;
    }
    // The last page ends with the data.
    EXPECT_EQ(shown(0, 4, 3), QStringLiteral("12"));
    EXPECT_EQ(shown(0, 5, 3), QString());

    struct Case {
        quint8 kind;
        int field;
        int page;
        const char* text;
    };
    const Case cases[] = {
        {1, 0, 2, "40"},      // page subtotal: 6 to 10
        {2, 0, 2, "55"},      // running total: 1 to 10
        {3, 0, 2, "78"},      // grand total: 1 to 12
        {1, 0, 3, "23"},      // the subtotal stops at the end of the data: 11 and 12
        {2, 0, 3, "78"},
        {1, 2, 2, "40.00"},   // the field's own number format
        {4, 0, 2, ""},        // no such function
        {3, 1, 2, ""},        // a text field is not summed
        {3, 3, 2, ""},        // no such field
    };
    TCell* tail = b.GetCellAt(1, 8);
    for (const Case& c : cases) {
        tail->FuncKind = c.kind;
        tail->FuncColumn = c.field;
        EXPECT_EQ(b.GetCellText(tail, 1, c.page, 8), QString::fromUtf8(c.text))
            << int(c.kind) << " " << c.field << " " << c.page;
    }

    // A data set that goes is forgotten: the body shows its own text again.
    {
        Rows gone;
        gone.fields = rows.fields;
        b.SetDataSet(&gone);
        b.SetActive(true);
        EXPECT_EQ(shown(0, 3, 1), QStringLiteral("1"));
    }
    EXPECT_EQ(b.DataSet(), nullptr);
    EXPECT_EQ(shown(0, 3, 1), QString());
    b.SetDataSet(&rows);

    // Closed: the body shows its own text and the functions nothing.
    b.GetCellAt(0, 3)->Text = QStringLiteral("t");
    b.SetActive(false);
    EXPECT_EQ(shown(0, 3, 2), QStringLiteral("t"));
    tail->FuncKind = 3;
    tail->FuncColumn = 0;
    EXPECT_EQ(b.GetCellText(tail, 1, 2, 8), QString());
}

TEST(BillValues, RowNumbersTakeTheFirstColumnAndMoveTheFieldsRight)
{
    TCustomBill b;
    bodyReport(b);
    Rows rows;
    rows.fields = {{false, false, {}, oneTo(12)}, {false, false, {}, {}}};
    rows.fields[1].values = std::vector<double>(12, 0);
    b.SetDataSet(&rows);
    b.SetActive(true);
    b.SetShowRowNumber(true);
    for (int row = 3; row <= 7; ++row) {
        EXPECT_EQ(b.GetCellText(b.GetCellAt(0, row), 0, 2, row), QString::number(row + 3));
        EXPECT_EQ(b.GetCellText(b.GetCellAt(1, row), 1, 2, row), QStringLiteral("r%1").arg(row + 3));
    }
    // The column after the last field shows nothing.
    EXPECT_EQ(b.GetCellText(b.GetCellAt(2, 3), 2, 2, 3), QStringLiteral("r0"));
    rows.fields.pop_back();
    EXPECT_EQ(b.GetCellText(b.GetCellAt(2, 3), 2, 2, 3), QString());
}

TEST(BillValues, MoneySumsShowFifteenDigitsWithTheCurrencyDecimals)
{
    TCustomBill b;
    bodyReport(b);
    b.CurrencyLocale = QLocale(QLocale::Chinese, QLocale::China);
    Rows rows;
    rows.fields = {{true, true, {}, {123456789012345.67, 0.25}}};
    b.SetDataSet(&rows);
    b.SetActive(true);
    TCell* tail = b.GetCellAt(0, 8);
    tail->FuncKind = 3;
    EXPECT_EQ(b.GetCellText(tail, 0, 1, 8), QStringLiteral("¥123,456,789,012,346.00"));
    rows.fields[0].values = {0.125, 1000};
    b.CurrencyDecimals = 3;
    EXPECT_EQ(b.GetCellText(tail, 0, 1, 8), QStringLiteral("¥1,000.125"));
    // Any other number field in general format with 15 digits.
    rows.fields[0].currency = false;
    rows.fields[0].values = {0.1, 0.2};
    EXPECT_EQ(b.GetCellText(tail, 0, 1, 8), QStringLiteral("0.3"));
}

TEST(BillValues, TheTextEventsSeeTheCellNameThePageAndTheBodyPosition)
{
    TCustomBill b;
    QStringList asked;
    b.OnGetCellText = [&](TCustomBill&, const QString& name, int page, QString& text) {
        asked << QStringLiteral("%1/%2/%3").arg(name).arg(page).arg(text);
        text += QStringLiteral("!");
    };
    b.OnGetBodyCellText = [&](TCustomBill&, int col, int row, int page, QString& text) {
        asked << QStringLiteral("body %1,%2/%3").arg(col).arg(row).arg(page);
        text = QStringLiteral("b");
    };
    b.OnGetFooterText = [&](TCustomBill&, int page, QString& text) { text += QString::number(page); };

    TCell* head = b.GetCellAt(1, 1);
    head->Text = QStringLiteral("x");
    EXPECT_EQ(b.GetCellText(head, 1, 1, 1), QStringLiteral("x"));  // fixed: not asked
    EXPECT_TRUE(asked.isEmpty());
    head->Fixed = false;
    EXPECT_EQ(b.GetCellText(head, 1, 1, 1), QStringLiteral("x!"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("B1/1/x")});

    // A body cell (column 2 of the report is body column 1, its row 4 body row 1): both events.
    asked.clear();
    EXPECT_EQ(b.GetCellText(b.GetCellAt(2, 4), 2, 3, 4), QStringLiteral("b!"));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("body 1,1/3"), QStringLiteral("C4/3/b")}));

    TFooter item;
    item.Text = QStringLiteral("第页");
    EXPECT_EQ(b.GetFooterText(&item, 0), QStringLiteral("第页0"));
}

namespace {

// Own report and another one saved beside it; texts at head positions (row 1), and a cell merged
// over columns 4 and 5 of row 2.
struct BillMerge : ::testing::Test {
    QTemporaryDir dir;
    TCustomBill own;
    TCustomBill other;
    ScriptedPrompter prompter;

    void SetUp() override
    {
        own.prompter = &prompter;
        own.HeadBlock->MergeRange({4, 2, 5, 2});
        other.HeadBlock->MergeRange({4, 2, 5, 2});
    }
    void set(TCustomBill& b, int col, int row, const char* text, bool fixed = false)
    {
        TCell* c = b.GetCellAt(col, row);
        c->Text = QString::fromUtf8(text);
        c->Fixed = fixed;
    }
    QString text(int col, int row) { return own.GetCellAt(col, row)->Text; }
    QString save(const TCustomBill& b, const QString& name)
    {
        const QString path = dir.filePath(name);
        b.SaveToFile(path);
        return path;
    }
};

}  // namespace

TEST_F(BillMerge, FiguresAddUpEmptyCellsTakeTheOthersAndFixedCellsAndWordsStay)
{
    struct Case {
        int col;
        const char* mine;
        bool fixed;
        const char* theirs;
        const char* after;
    };
    const Case cases[] = {
        {0, "", false, "7", "7"},      {1, "5", false, "7", "12"},  {2, "件数", false, "7", "件数"},
        {3, "5", true, "7", "5"},      {4, "5", false, "七", "5"},  {5, "-5", false, "2", "-3"},
    };
    // Row 1 holds the cases; row 2's merged cell is met at two positions and added to once.
    for (const Case& c : cases) {
        set(own, c.col, 1, c.mine, c.fixed);
        set(other, c.col, 1, c.theirs);
    }
    set(own, 4, 2, "5");
    set(other, 4, 2, "7");
    const QString path = save(other, QStringLiteral("other.knb"));
    own.MergeReportFile(path);
    for (const Case& c : cases)
        EXPECT_EQ(text(c.col, 1), QString::fromUtf8(c.after)) << c.col;
    EXPECT_EQ(text(4, 2), QStringLiteral("12"));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(BillMerge, ANonReportOrAReportOfAnotherKindChangesNothing)
{
    set(own, 0, 1, "5");
    set(other, 0, 1, "7");
    const QByteArray before = items(own);

    QFile text(dir.filePath(QStringLiteral("note.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a report\n");
    text.close();
    TCustomBill taller;
    taller.SetRowCountHead(3);
    set(taller, 0, 1, "7");
    // A report cut short: the first part of a real one.
    QFile cut(dir.filePath(QStringLiteral("cut.knb")));
    const QString whole = save(other, QStringLiteral("whole.knb"));
    QFile in(whole);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    cut.write(in.readAll().left(40));
    cut.close();

    struct Case {
        QString path;
        const char* message;
    };
    const Case cases[] = {{text.fileName(), "不是合法的报表文件"},
                          {cut.fileName(), "不是合法的报表文件"},
                          {dir.filePath(QStringLiteral("none.knb")), "不是合法的报表文件"},
                          {save(taller, QStringLiteral("taller.knb")), "不是同一类报表"}};
    for (const Case& c : cases) {
        prompter.clear();
        own.MergeReportFile(c.path);
        ASSERT_EQ(prompter.shown().size(), 1) << qPrintable(c.path);
        EXPECT_EQ(prompter.shown()[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("警告"));
        EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Warning);
        EXPECT_EQ(items(own), before) << qPrintable(c.path);
    }
}

namespace {

// A report written as a workbook and read back by openpyxl into JSON.
struct BillExport : ::testing::Test {
    QTemporaryDir dir;
    TCustomBill b;
    ScriptedPrompter prompter;
    ScriptedFileChoice files;
    SilentProgress progress;

    void SetUp() override
    {
        b.prompter = &prompter;
        b.fileChoice = &files;
        b.progress = &progress;
        b.ApplicationTitle = QStringLiteral("档案系统");
        b.Caption = QStringLiteral("2008年报");
    }
    QJsonObject readBack(const QString& path)
    {
        const QByteArray out = python(QStringLiteral(R"(
import sys, json, openpyxl
from openpyxl.worksheet.worksheet import Worksheet
# Every cell as the file stores it: openpyxl would rebuild a merged range's cells from its first.
Worksheet._clean_merge_range = lambda self, mcr: None
ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
cells = {}
for row in ws.iter_rows():
    for c in row:
        b = c.border
        cells[c.coordinate] = {
            'v': c.value, 'font': [c.font.name, c.font.sz, bool(c.font.b), bool(c.font.i), c.font.u],
            'h': c.alignment.horizontal, 'v_al': c.alignment.vertical, 'wrap': bool(c.alignment.wrap_text),
            'edges': ' '.join(str(e.style) for e in (b.top, b.left, b.bottom, b.right)),
            'diag': [b.diagonal.style if b.diagonal else None, bool(b.diagonalDown)]}
print(json.dumps({'merged': sorted(str(r) for r in ws.merged_cells.ranges), 'cells': cells,
                  'heights': {str(k): v.height for k, v in ws.row_dimensions.items() if v.height},
                  'widths': {k: v.width for k, v in ws.column_dimensions.items() if v.width}}))
)"),
                                  {path});
        return QJsonDocument::fromJson(out).object();
    }
};

}  // namespace

TEST_F(BillExport, TheSheetCarriesTheLayoutValuesLooksAndEdges)
{
    b.ColWidths.SetSize(1, 100);
    b.RowHeights.SetSize(1, 30);
    b.HeadBlock->MergeRange({0, 1, 1, 2});  // A1:B2 of the report
    b.GetCellAt(0, 1)->Text = QStringLiteral("合并");
    TCell* c = b.GetCellAt(2, 1);
    c->Text = QStringLiteral("12");
    c->FontName = QStringLiteral("黑体");
    c->FontSize = 14;
    c->FontStyle = fsBold | fsItalic | fsUnderline;
    c->Alignment = 1;
    c->Layout = 0;
    c->Diagonal = true;
    b.GetCellAt(3, 1)->Alignment = 2;
    b.GetCellAt(3, 1)->Layout = 2;
    b.GetCellAt(3, 1)->Text = QStringLiteral("文字");
    b.GetCellAt(4, 1)->Text = QStringLiteral("001");  // a code, not a figure
    b.GetCellAt(5, 1)->Text = QStringLiteral("-2.5");
    b.GetCellAt(5, 2)->Text = QStringLiteral("1.50");
    b.GetCellAt(4, 2)->Text = QStringLiteral("0.25");
    b.SetTopLine(3, 1, false);   // D1's top edge
    b.SetLeftLine(4, 1, false);  // D1's right edge, E1's left edge
    auto footer = std::make_unique<TFooter>();
    footer->Text = QStringLiteral("制表人");
    footer->Rect = {10, 2, 80, 20};
    b.FootItems.push_back(std::move(footer));
    auto header = std::make_unique<TFooter>();
    header->Text = QStringLiteral("标题");
    header->Rect = {0, 0, 200, 30};
    b.HeadItems.push_back(std::move(header));
    b.OnGetFooterText = [](TCustomBill&, int page, QString& text) { text += QString::number(page); };

    files.queue(dir.filePath(QStringLiteral("report")));
    b.ExportToExcel();
    EXPECT_EQ(files.suggested(), QStringLiteral("2008年报"));
    EXPECT_EQ(files.filter(), QStringLiteral("Excel文件(*.xlsx);;所有文件(*.*)"));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(progress.total(), 6 * 8 + 2);
    EXPECT_TRUE(progress.finished());
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    const QJsonObject sheet = readBack(path);
    const QJsonObject cells = sheet[QStringLiteral("cells")].toObject();
    auto cell = [&](const char* ref) { return cells[QString::fromLatin1(ref)].toObject(); };

    // The grid's one merged range (the band texts' boxes are merged over the band rows 1 and 10).
    const QVariantList merged = sheet[QStringLiteral("merged")].toArray().toVariantList();
    EXPECT_TRUE(merged.contains(QStringLiteral("A2:B3")));
    for (const QVariant& m : merged) {
        const QString ref = m.toString();
        EXPECT_TRUE(ref == QStringLiteral("A2:B3") || !ref.contains(QRegularExpression(QStringLiteral("[A-Z][2-9]\\b"))))
            << qPrintable(ref);
    }
    EXPECT_EQ(cell("A2")[QStringLiteral("v")].toString(), QStringLiteral("合并"));
    EXPECT_EQ(cell("C2")[QStringLiteral("v")].toDouble(), 12);  // a figure stays a number
    EXPECT_EQ(cell("C2")[QStringLiteral("font")].toArray().toVariantList(),
              (QVariantList{QStringLiteral("黑体"), 14.0, true, true, QStringLiteral("single")}));
    EXPECT_EQ(cell("C2")[QStringLiteral("h")].toString(), QStringLiteral("right"));
    EXPECT_EQ(cell("C2")[QStringLiteral("v_al")].toString(), QStringLiteral("top"));
    EXPECT_TRUE(cell("C2")[QStringLiteral("wrap")].toBool());
    EXPECT_TRUE(cell("C2")[QStringLiteral("diag")].toArray()[1].toBool());
    EXPECT_EQ(cell("D2")[QStringLiteral("h")].toString(), QStringLiteral("center"));
    EXPECT_EQ(cell("D2")[QStringLiteral("v_al")].toString(), QString());  // the sheet's own: bottom
    EXPECT_EQ(cell("E2")[QStringLiteral("v")].toString(), QStringLiteral("001"));
    EXPECT_EQ(cell("F2")[QStringLiteral("v")].toDouble(), -2.5);
    EXPECT_EQ(cell("F3")[QStringLiteral("v")].toString(), QStringLiteral("1.50"));
    EXPECT_EQ(cell("E3")[QStringLiteral("v")].toDouble(), 0.25);
    EXPECT_EQ(cell("E2")[QStringLiteral("h")].toString(), QStringLiteral("left"));
    EXPECT_EQ(cell("E2")[QStringLiteral("v_al")].toString(), QStringLiteral("center"));
    EXPECT_EQ(cell("A2")[QStringLiteral("font")].toArray()[0].toString(), QStringLiteral("宋体"));
    EXPECT_FALSE(cell("A2")[QStringLiteral("diag")].toArray()[1].toBool());

    // Edges: top, left, bottom, right; none inside the merged cell (openpyxl gives its first cell
    // the range's right and bottom edges, those of B3).
    struct Edges {
        const char* ref;
        const char* edges;
    };
    const Edges edges[] = {
        {"A2", "thin thin thin thin"}, {"B2", "thin None None thin"}, {"A3", "None thin thin None"},
        {"B3", "None None thin thin"}, {"C2", "thin thin thin thin"}, {"D2", "None thin thin None"},
        {"E2", "thin None thin thin"}, {"F9", "thin thin thin thin"},
    };
    for (const Edges& e : edges)
        EXPECT_EQ(cell(e.ref)[QStringLiteral("edges")].toString(), QString::fromLatin1(e.edges)) << e.ref;

    // Heights: points rounded up (50 px 38 pt, 30 px 23 pt, 22 px 17 pt); widths: 64 px 9 and
    // 100 px 14 characters, as the workbook stores them (with the cell padding).
    const QJsonObject heights = sheet[QStringLiteral("heights")].toObject();
    EXPECT_EQ(heights[QStringLiteral("1")].toDouble(), 38);
    EXPECT_EQ(heights[QStringLiteral("2")].toDouble(), 23);
    EXPECT_EQ(heights[QStringLiteral("3")].toDouble(), 17);
    EXPECT_EQ(heights[QStringLiteral("10")].toDouble(), 38);
    const QJsonObject widths = sheet[QStringLiteral("widths")].toObject();
    EXPECT_DOUBLE_EQ(widths[QStringLiteral("A")].toDouble(), 9.7109375);
    EXPECT_DOUBLE_EQ(widths[QStringLiteral("B")].toDouble(), 14.7109375);

    // Band texts at their places: the head band's in row 1, the foot band's in the footer row 10.
    EXPECT_EQ(cell("A1")[QStringLiteral("v")].toString(), QStringLiteral("标题0"));
    EXPECT_EQ(cell("A10")[QStringLiteral("v")].toString(), QStringLiteral("制表人0"));
}

TEST_F(BillExport, AnExistingFileIsReplacedOnlyWhenAskedAndOnlyByAWholeWorkbook)
{
    const QString path = dir.filePath(QStringLiteral("old.xlsx"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old workbook");
    old.close();
    auto content = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // 否: nothing is written.
    files.queue(path);
    prompter.queueAnswers({false});
    b.ExportToExcel();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("文件已存在"));
    EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("是否替换原有的“%1”").arg(path));
    EXPECT_EQ(content(), QByteArray("the old workbook"));
    EXPECT_FALSE(progress.started());

    // 是, but the workbook cannot be put in its place (the file may not be replaced): the old
    // file stays whole, and the writer's error is shown under the program's title.
    if (!setImmutable(path, true))
        GTEST_SKIP() << "the file system keeps no immutable files";
    prompter.clear();
    files.queue(path);
    prompter.queueAnswers({true});
    b.ExportToExcel();
    ASSERT_TRUE(setImmutable(path, false));
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[1].caption, QStringLiteral("档案系统"));
    EXPECT_FALSE(prompter.shown()[1].text.isEmpty());
    EXPECT_EQ(content(), QByteArray("the old workbook"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.xlsx")});

    // 是 with a workbook that can be written replaces it.
    files.queue(path);
    prompter.queueAnswers({true});
    b.ExportToExcel();
    EXPECT_TRUE(content().startsWith("PK"));

    // Cancel in the save dialog: nothing is asked.
    prompter.clear();
    b.ExportToExcel();
    EXPECT_TRUE(prompter.shown().isEmpty());
}

namespace {

// A workbook whose first sheet holds, in sheet row 2 (report row 1): A 3, B 3.5, C "abc", D 3,
// E 3, F "4"; in row 3 A 3 (the report's merged cell A2:B2); a second sheet that must not be read.
const char* kSheetScript = R"(
import sys
rows = [(1, 0, 3), (1, 1, 3.5), (1, 2, 'abc'), (1, 3, 3), (1, 4, 3), (1, 5, '4'), (2, 0, 3)]
if sys.argv[1].endswith('.xls'):
    import xlwt
    b = xlwt.Workbook(encoding='utf-8'); s = b.add_sheet('表一')
    for r, c, v in rows: s.write(r, c, v)
    b.add_sheet('表二').write(1, 0, 100)
    b.save(sys.argv[1])
else:
    import openpyxl
    b = openpyxl.Workbook(); s = b.active; s.title = '表一'
    for r, c, v in rows: s.cell(r + 1, c + 1, v)
    b.create_sheet('表二').cell(2, 1, 100)
    b.active = 1
    b.save(sys.argv[1])
)";

}  // namespace

TEST(BillValues, ImportAddsTheFirstSheetsFiguresToTheCellsThatAreNotFixed)
{
    QTemporaryDir dir;
    for (const char* name : {"book.xls", "book.xlsx"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        python(QString::fromLatin1(kSheetScript), {path});
        TCustomBill b;
        SilentProgress progress;
        b.progress = &progress;
        struct Case {
            int col;
            const char* mine;
            bool fixed;
            const char* after;
        };
        const Case cases[] = {{0, "5", false, "8"},   {1, "", false, "3.5"},  {2, "5", false, "5"},
                              {3, "5", true, "5"},    {4, "件", false, "件"}, {5, "", false, "4"}};
        for (const Case& c : cases) {
            TCell* cell = b.GetCellAt(c.col, 1);
            cell->Text = QString::fromUtf8(c.mine);
            cell->Fixed = c.fixed;
        }
        b.HeadBlock->MergeRange({0, 2, 1, 2});
        b.GetCellAt(0, 2)->Text = QStringLiteral("5");
        b.GetCellAt(0, 2)->Fixed = false;
        auto band = std::make_unique<TFooter>();
        band->Text = QStringLiteral("1");
        b.HeadItems.push_back(std::move(band));

        b.ImportFromExcel(path);
        for (const Case& c : cases)
            EXPECT_EQ(b.GetCellAt(c.col, 1)->Text, QString::fromUtf8(c.after)) << name << " " << c.col;
        EXPECT_EQ(b.GetCellAt(1, 2)->Text, QStringLiteral("8")) << name;  // once, not per position
        EXPECT_EQ(b.HeadItems[0]->Text, QStringLiteral("1"));
        EXPECT_EQ(progress.total(), 6 * 8 + 2);
    }

    // A file that is no workbook: the reader's error under the program's title, nothing changed.
    TCustomBill b;
    ScriptedPrompter prompter;
    b.prompter = &prompter;
    b.ApplicationTitle = QStringLiteral("档案系统");
    b.GetCellAt(0, 1)->Fixed = false;
    b.GetCellAt(0, 1)->Text = QStringLiteral("5");
    const QByteArray before = items(b);
    QFile text(dir.filePath(QStringLiteral("text.xlsx")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("no workbook");
    text.close();
    b.ImportFromExcel(text.fileName());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("档案系统"));
    EXPECT_EQ(items(b), before);
}
