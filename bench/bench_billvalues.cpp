// SPDX-License-Identifier: GPL-3.0-or-later
// A table report's values: generating 2,000 cells from their statements beside running the same
// 2,000 statements bare (SQLite and PostgreSQL), and exporting a 60 × 400 report beside the cell
// layer writing the same cells.
#include "BenchSession.h"
#include "platform/FileChoice.h"
#include "platform/exchange/Workbook.h"
#include "reports/annual/BillAdapters.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using namespace pelor::bill;

namespace {

// With kGenRows this makes 2,000 cells, numbered 0 to 1999 by generationReport.
constexpr int kGenCols = 20;
constexpr int kGenRows = 100;  // 2,000 grid cells
// Equals kGenCols * kGenRows, and i serves as DID, so the statement of cell n looks up key n.
// Enlarging the grid without adding keys would leave cells with no row to read.
constexpr int kKeys = 2000;

// Shared by both database benchmarks. main empties the slots itself, because static destruction
// would come after the application object is gone.
std::unique_ptr<bench::SessionFixture> made[2];

bench::SessionFixture* fixture(bool postgres)
{
    return bench::SessionOf(made, postgres, [](Database& db) {
        // The result is ignored on purpose: on a new database there is no table to drop, while a
        // leftover one would make the CREATE below fail.
        db.exec(QStringLiteral("DROP TABLE BENCH_BILL"));
        return db.exec(QStringLiteral("CREATE TABLE BENCH_BILL (DID int not null PRIMARY KEY, ND varchar(8), QZH varchar(8), V int)"))
               && bench::InsertRows(db, QStringLiteral("INSERT INTO BENCH_BILL(DID,ND,QZH,V) VALUES"), 4, kKeys,
                                    [](int i) {
                                        // V is three times DID, so a cell's expected text follows
                                        // from its statement number: DID 1 gives 3, which
                                        // BM_GenerateData checks.
                                        return QVariantList{i, QStringLiteral("2008"), QStringLiteral("001"), i * 3};
                                    });
    });
}

// The statement of cell n, with the report's placeholders, and as it runs.
QString statement(int n)
{
    return QStringLiteral("select V from BENCH_BILL where DID=%1 and ND='年度值' and QZH='全宗号值'").arg(n);
}
// Must stay the text of statement() with 年度值 as 2008 and 全宗号值 as 001, the values generationReport
// puts in Caption and Qzh. If they drift apart, the two benchmarks no longer run the same SQL.
QString bareStatement(int n)
{
    return QStringLiteral("select V from BENCH_BILL where DID=%1 and ND='2008' and QZH='001'").arg(n);
}

// Answers yes to any question put through it, so a run does not wait for a person.
struct Yes : ScriptedPrompter {
    bool question(const QString&, const QString&) override { return true; }
};

void generationReport(TCustomBill& b)
{
    // The body and the tail get no rows, so all the cells with statements lie in the head.
    b.SetColCount(kGenCols);
    b.SetRowCountBody(0);
    b.SetRowCountTail(0);
    b.SetRowCountHead(kGenRows);
    int n = 0;
    // Numbers the cells down each column, with rows counted from 1: cell (c, r) gets statement c *
    // 100 + r - 1. Cell (0, 2) therefore has statement 1, and cell (19, 100) has statement 1999.
    for (int c = 0; c < kGenCols; ++c)
        for (int r = 1; r <= kGenRows; ++r)
            b.GetCellAt(c, r)->SqlText = statement(n++);
    b.Caption = QStringLiteral("2008");
    b.Qzh = QStringLiteral("001");
}

void BM_GenerateData(benchmark::State& state)
{
    bench::SessionFixture* f = fixture(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    // The report is built once, before the timed loop, so the time is that of GenerateData filling
    // the same cells again and again.
    TCustomBill b;
    generationReport(b);
    DatabaseBillConnection conn(f->dm.DBServer);
    Yes yes;
    b.COnn = &conn;
    b.prompter = &yes;
    for (auto _ : state) {
        b.GenerateData();
        benchmark::DoNotOptimize(b.GetCellAt(kGenCols - 1, kGenRows)->Text);
    }
    // Cell (0, 2) runs the statement for DID 1, whose V is 1 * 3. The check stands after the loop,
    // so it costs no measured time.
    if (b.GetCellAt(0, 2)->Text != QStringLiteral("3"))
        state.SkipWithError("the cells were not filled");
}

// The same statements, their first values kept as text.
void BM_BareStatements(benchmark::State& state)
{
    bench::SessionFixture* f = fixture(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    // Sized before the loop, so growing the vector is not part of the measured time.
    std::vector<QString> texts(size_t(kGenCols * kGenRows));
    for (auto _ : state) {
        for (int n = 0; n < kGenCols * kGenRows; ++n) {
            // A new Query for each statement, so its construction and release are counted 2,000
            // times per pass.
            Query q(f->dm.DBServer);
            if (q.open(bareStatement(n)) && !q.eof())
                texts[size_t(n)] = q.value(0).toString();
        }
        benchmark::DoNotOptimize(texts.back());
    }
}

// The argument picks the database: 0 runs on SQLite, 1 on PostgreSQL.
BENCHMARK(BM_GenerateData)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareStatements)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

constexpr int kExportCols = 60;
constexpr int kExportRows = 400;

// Mixes numbers with text, one cell in three being text. Cell (2, 5) has the sum 7, so it holds
// the number 2005; cell (1, 2) has the sum 3, so it holds 第2项.
QString exportText(int c, int r) { return (c + r) % 3 ? QString::number(c * 1000 + r) : QStringLiteral("第%1项").arg(r); }

// Stands in for the file dialogs and gives the one path to every request. path must be set before
// the export asks.
struct SameFile : FileChoice {
    QString path;
    std::optional<QString> openFileName(const QString&, const QString&) override { return path; }
    std::optional<QString> saveFileName(const QString&, const QString&) override { return path; }
    std::optional<QString> folderName(const QString&) override { return path; }
};

void BM_ExportToExcel(benchmark::State& state)
{
    QTemporaryDir dir;
    TCustomBill b;
    b.SetColCount(kExportCols);
    b.SetRowCountBody(0);
    b.SetRowCountTail(0);
    b.SetRowCountHead(kExportRows);
    for (int c = 0; c < kExportCols; ++c)
        for (int r = 1; r <= kExportRows; ++r)
            b.GetCellAt(c, r)->Text = exportText(c, r);
    // Every pass exports to this one path, in a temporary directory that is removed when the
    // function ends.
    SameFile file;
    file.path = dir.filePath(QStringLiteral("report.xlsx"));
    Yes yes;
    b.fileChoice = &file;
    b.prompter = &yes;
    for (auto _ : state)
        b.ExportToExcel();
}

// The cell layer writing the same cells, sizes and looks (every cell wrapped, centred vertically,
// left, with four edges, in the report's font), each cell's kind known beforehand.
void BM_LayerWritesTheSameCells(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("layer.xlsx"));
    struct Value {
        bool number;
        double v;
        QString text;
    };
    // Parsing happens here, outside the timed loop. The order, column by column, must match the
    // writing loop below, which walks this vector with a bare pointer.
    std::vector<Value> values;
    for (int c = 0; c < kExportCols; ++c) {
        for (int r = 1; r <= kExportRows; ++r) {
            const QString text = exportText(c, r);
            bool ok = false;
            const double v = text.toDouble(&ok);
            values.push_back({ok, v, text});
        }
    }
    for (auto _ : state) {
        Workbook book;
        Sheet& sheet = book.addSheet(QStringLiteral("Sheet1"));
        // Sheet rows count from 1. The 400 data rows get height 17, and the extra rows above and
        // below them, sheet rows 1 and 402, get 38.
        for (int r = 0; r < kExportRows + 2; ++r)
            sheet.setRowHeight(r + 1, r == 0 || r == kExportRows + 1 ? 38 : 17);
        for (int c = 0; c < kExportCols; ++c)
            sheet.setColumnWidth(c + 1, 9);
        CellStyle style;
        style.font.name = QStringLiteral("宋体");
        style.font.size = 9;
        style.wrap = true;
        style.horizontal = HorizontalAlign::Left;
        style.vertical = VerticalAlign::Centre;
        style.top = style.left = style.bottom = style.right = true;
        // The style is registered once per book, and the cells then share its index.
        const int look = sheet.addStyle(style);
        const Value* value = values.data();
        for (int c = 0; c < kExportCols; ++c) {
            // value advances together with r and is not reset between columns. Report row 1 goes
            // to sheet row 2, hence r + 1.
            for (int r = 1; r <= kExportRows; ++r, ++value) {
                if (value->number)
                    sheet.setNumber(r + 1, c + 1, value->v);
                else
                    sheet.setText(r + 1, c + 1, QStringView(value->text));
                sheet.setStyle(r + 1, c + 1, look);
            }
        }
        benchmark::DoNotOptimize(WriteXlsxWorkbook(book, path));
    }
}

// No argument here: neither export benchmark uses a database.
BENCHMARK(BM_ExportToExcel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayerWritesTheSameCells)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the fixtures while the application object still exists.
    made[0].reset();
    made[1].reset();
    return 0;
}
