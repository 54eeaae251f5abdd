// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a report node of 自定义年报 whose report has 60 × 400 cells (the report read from its
// row, loaded into a new component and placed in the window) beside reading its NB and loading
// the stream bare, on SQLite and PostgreSQL. Two such reports are chosen in turn, since choosing
// the report already shown does nothing.
#include "BenchSession.h"
#include "platform/report/bill/BillReport.h"
#include "platform/report/forms/TBill.h"
#include "reports/forms/Tfrm_nb.h"

#include <QApplication>
#include <QBuffer>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// The bill's width is also the expected result: BM_ChooseReportNode compares the shown report's
// ColCount with it, so the report written and the report checked must keep using this one value.
constexpr int kCols = 60;
constexpr int kRows = 400;

// Fills a bill in memory and returns its saved bytes. The seed goes into the numbers so that the
// two reports differ: with seed 2, column 3 and row 4 the sum 7 is no multiple of 4 and the text
// is 2*100000 + 3*1000 + 4 = 203004, while column 0 and row 4 gives 第4项.
QByteArray reportStream(int seed)
{
    bill::TCustomBill b;
    b.SetColCount(kCols);
    // Body and tail are emptied so that the 400 rows are all head rows. The loops below count
    // columns from 0 and rows from 1.
    b.SetRowCountBody(0);
    b.SetRowCountTail(0);
    b.SetRowCountHead(kRows);
    for (int c = 0; c < kCols; ++c)
        for (int r = 1; r <= kRows; ++r) {
            bill::TCell* cell = b.GetCellAt(c, r);
            cell->Text = (c + r) % 4 ? QString::number(seed * 100000 + c * 1000 + r) : QStringLiteral("第%1项").arg(r);
            // Rows 10, 20, up to 400 also carry a statement beside their text: 40 rows of 60
            // columns, so 2,400 cells of each report.
            if (r % 10 == 0)
                cell->SqlText = QStringLiteral("SELECT COUNT(*) FROM D_FILE3 WHERE ND='年度值' AND FLH='%1'").arg(c);
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    b.SaveToStream(buffer);
    return bytes;
}

// The results are ignored on purpose: before the first setup the tables may not exist, and a
// failed DROP must not stop the setup.
void dropTables(Database& db)
{
    db.exec(QStringLiteral("DROP TABLE S_NB"));
    db.exec(QStringLiteral("DROP TABLE S_NBTREE"));
}

// Kept outside the benchmarks so that they can share the sessions. main empties both slots itself,
// since these globals would otherwise be destroyed only after its QApplication.
std::unique_ptr<bench::SessionFixture> made[2];

bench::SessionFixture* fixture(bool postgres)
{
    // The setup gives false at the first statement that fails, and the benchmarks test ok before
    // they touch the session.
    return bench::SessionOf(made, postgres, [](Database& db) {
        dropTables(db);
        const Dialect& d = db.dialect();
        // The column types come from the dialect, so one CREATE text serves both databases.
        const QString integer = d.columnType(3, QString()), text = d.columnType(1, QStringLiteral("64"));
        if (!db.exec(QStringLiteral("CREATE TABLE S_NBTREE (DID %1 NOT NULL PRIMARY KEY, PID %1, JDMC %2)").arg(integer, text))
            || !db.exec(QStringLiteral("CREATE TABLE S_NB (DID %1 NOT NULL PRIMARY KEY, PID %1, NBMC %2, NB %3)")
                            .arg(integer, text, d.columnType(15, QString())))
            || !db.exec(QStringLiteral("INSERT INTO S_NBTREE(DID,PID,JDMC) VALUES(1,0,'年报')")))
            return false;
        // A few hundred small reports beside the two large ones.
        for (int did = 1; did <= 300; ++did) {
            // Only DID 1 and 2 hold a real report. The other 298 rows hold a single byte and are
            // there to fill the tree and the table; no benchmark chooses or loads them.
            const QByteArray nb = did <= 2 ? reportStream(did) : QByteArray("x");
            if (!db.exec(QStringLiteral("INSERT INTO S_NB(DID,PID,NBMC,NB) VALUES(?,1,?,?)"),
                         {did, QStringLiteral("年报%1").arg(did), nb}))
                return false;
        }
        return true;
    });
}

// Finds the node by the key stored in column 0 rather than by its caption. It gives null when no
// node carries the key, so callers must test the result.
QTreeWidgetItem* reportNode(QTreeWidget* tree, int did)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == AnnualReportKey(did))
            return *it;
    return nullptr;
}

void BM_ChooseReportNode(benchmark::State& state)
{
    bench::SessionFixture* f = fixture(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    // The window is built and its nodes looked up before the loop, so neither is part of the
    // measured time.
    Tfrm_nb form(*f->session, nullptr);
    QTreeWidgetItem* nodes[2] = {reportNode(form.tv1(), 1), reportNode(form.tv1(), 2)};
    if (!nodes[0] || !nodes[1]) {
        state.SkipWithError("the reports are not in the tree");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        form.tv1()->setCurrentItem(nodes[turn]);
        // Runs 0, 1, 0, 1, so each pass chooses the node that the pass before did not.
        turn = 1 - turn;
        benchmark::DoNotOptimize(form.shownReport());
    }
    // Checked once after the loop, outside the timing: the last report must have its 60 columns
    // and the prompter must have shown nothing, otherwise the times would describe a failed load.
    if (!form.shownReport() || form.shownReport()->ColCount() != kCols || !f->prompter.shown().isEmpty())
        state.SkipWithError("the report was not shown");
}

// The row's NB read by its DID and loaded into a component.
void BM_BareReadAndLoad(benchmark::State& state)
{
    bench::SessionFixture* f = fixture(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        // turn + 1 gives DID 1 and 2 in turn, the same two rows that the window's benchmark
        // chooses. The array must outlive the QBuffer, which reads from it without a copy.
        QByteArray nb = f->dm.DBServer.scalar(QStringLiteral("SELECT NB FROM S_NB WHERE DID=?"), {turn + 1}).toByteArray();
        turn = 1 - turn;
        QBuffer buffer(&nb);
        buffer.open(QIODevice::ReadOnly);
        bill::TCustomBill b;
        b.LoadFromStream(buffer);
        benchmark::DoNotOptimize(b.ColCount());
    }
}

BENCHMARK(BM_ChooseReportNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareReadAndLoad)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, whose constructor picks the platform plugin; set later it
    // would have no effect and a display would be needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The benchmark's tables go with it.
    for (auto& f : made) {
        // A slot may be empty when its benchmark was filtered out, or not ok when the database
        // could not be reached; tables are dropped only over a working connection, and before
        // reset() ends it.
        if (f && f->ok)
            dropTables(f->dm.DBServer);
        f.reset();
    }
    return 0;
}
