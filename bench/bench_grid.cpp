// SPDX-License-Identifier: GPL-3.0-or-later
// The archive data grid over the benchmark archive (a file table of a million rows in 10,000
// volumes of 100 files), on SQLite and (when the test command's PostgreSQL server is reachable:
// PELOR_PG_HOST/PORT/USER) on PostgreSQL. Each measure of the grid stands beside the bare statement
// it runs, read through a plain prepared query: the first page, the key list, the middle row, the
// last row, a search by value and a volume change that reloads its files; select all, a title
// sort and the quick search. Memory growth is a counter.
#include "ArchiveFixture.h"
#include "BenchMemory.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

const QString kTable = QString::fromLatin1(ArchiveFixture::kFiles);
const bench::ArchiveSize kSize = bench::BenchArchiveSize();

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, kSize, [postgres](ArchiveFixture& a) {
        const bool ready = bench::RegisterArchiveCatalogue(
            a, {"S_USER", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP"});
        // A file table is read by its volume.
        a.db().exec(QStringLiteral("CREATE INDEX IX_D_FILE1_PID ON D_FILE1(PID)"));
        if (postgres)
            a.db().exec(QStringLiteral("ANALYZE D_FILE1"));
        return ready;
    });
}

std::unique_ptr<ArchiveGrid> fileGrid(ArchiveFixture& a)
{
    auto g = std::make_unique<ArchiveGrid>(a.session());
    g->SetCon(&a.db());
    g->Auser = QStringLiteral("ROOT");
    g->SetTbname(kTable);
    g->BuildSelect();
    g->BuiltTbname = kTable;
    if (g->SelectText.isEmpty())
        fprintf(stderr, "no statement: %s %s\n", qPrintable(a.prompter().texts().join(QLatin1Char('|'))),
                qPrintable(a.db().lastError()));
    return g;
}

// The grid's statement pieces for the whole table in DID order.
KeyedSelect wholeTable(ArchiveGrid& g)
{
    KeyedSelect s;
    const QString text = g.SelectText;
    s.list = text.mid(8, text.indexOf(QStringLiteral(" FROM ")) - 8);
    s.table = kTable;
    s.where = QStringLiteral(" WHERE 1=1 ");
    s.orderBy = QStringLiteral("DID");
    return s;
}

QList<DataSetColumn> columnsOf(ArchiveGrid& g)
{
    QList<DataSetColumn> out;
    for (const auto& f : g.FieldList) {
        const bool plain = f.fcAttr > 20 || ArchiveGrid::IsBookkeeping(f.fieldName);
        out.append({plain ? f.fieldName : f.chName, f.fieldName, f.fieldType});
    }
    return out;
}

// Runs a statement through a plain prepared query and reads every value of every row.
struct Bare {
    QSqlQuery q;
    explicit Bare(Database& db, const QString& sql) : q(db.handle())
    {
        q.setForwardOnly(true);
        q.prepare(sql);
    }
    int run(const QVariantList& binds = {})
    {
        for (int i = 0; i < binds.size(); ++i)
            q.bindValue(i, binds[i]);
        q.exec();
        int n = 0;
        const int cols = q.record().count();
        while (q.next()) {
            for (int c = 0; c < cols; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        return n;
    }
};

QString pageStatement(const KeyedSelect& s)
{
    QString marks = QStringLiteral("?");
    for (int i = 1; i < GridDataSet::kPageSize; ++i)
        marks += QStringLiteral(",?");
    return QStringLiteral("SELECT ") + s.list + QStringLiteral(" FROM ") + s.table
           + QStringLiteral(" WHERE DID IN (") + marks + QLatin1Char(')');
}

QVariantList pageKeys(int firstDid)
{
    QVariantList keys;
    for (int i = 0; i < GridDataSet::kPageSize; ++i)
        keys.append(firstDid + i);
    return keys;
}

#define NEED_ARCHIVE(state)                                \
    ArchiveFixture* a = archive(state.range(0) == 1);      \
    if (!a) {                                              \
        state.SkipWithError("no database");                \
        return;                                            \
    }

// Times measured on a dataset opened afresh (and its key list read when keys) outside the timing,
// so that nothing measured finds its rows cached by an earlier iteration.
void onFreshSet(benchmark::State& state, ArchiveFixture& a, bool keys, const std::function<void(GridDataSet&)>& measured)
{
    auto g = fileGrid(a);
    const KeyedSelect s = wholeTable(*g);
    const auto cols = columnsOf(*g);
    for (auto _ : state) {
        state.PauseTiming();
        auto q = std::make_unique<GridDataSet>(a.db());
        q->open(s, cols);
        if (keys)
            q->recordCount();
        state.ResumeTiming();
        measured(*q);
        state.PauseTiming();
        q.reset();
        state.ResumeTiming();
    }
}

void BM_FirstPage_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    const KeyedSelect s = wholeTable(*g);
    const auto cols = columnsOf(*g);
    for (auto _ : state) {
        GridDataSet q(a->db());
        q.open(s, cols);
        benchmark::DoNotOptimize(q.value(0));
    }
}

void BM_FirstPage_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    KeyedSelect s = wholeTable(*g);
    s.limit = GridDataSet::kPageSize;
    Bare bare(a->db(), GridDataSet::StatementText(a->db().dialect(), s));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run());
}

void BM_KeyList_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    onFreshSet(state, *a, false, [](GridDataSet& q) { benchmark::DoNotOptimize(q.recordCount()); });
}

void BM_KeyList_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Bare bare(a->db(), QStringLiteral("SELECT DID FROM D_FILE1 WHERE 1=1  ORDER BY DID"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run());
}

// Moving to a row outside the first page reads its page by key.
void rowGrid(benchmark::State& state, bool last)
{
    NEED_ARCHIVE(state);
    onFreshSet(state, *a, true, [last](GridDataSet& q) {
        if (last)
            q.last();
        else
            q.setRecNo(kSize.files / 2);
        benchmark::DoNotOptimize(q.value(QStringLiteral("题名")));
    });
}

void BM_Row500k_Grid(benchmark::State& state) { rowGrid(state, false); }
void BM_LastRow_Grid(benchmark::State& state) { rowGrid(state, true); }

// What the grid's measures do outside the timing before each iteration: the first page and the
// whole key list, which leave the processor's caches as a real grid finds them. The bare
// statements are timed after the same.
struct GridsPreparation {
    Bare firstPage;
    Bare keyList;
    GridsPreparation(ArchiveFixture& a, ArchiveGrid& g)
        : firstPage(a.db(), GridDataSet::StatementText(a.db().dialect(), firstPageOf(g))),
          keyList(a.db(), QStringLiteral("SELECT DID FROM D_FILE1 WHERE 1=1  ORDER BY DID"))
    {
    }
    static KeyedSelect firstPageOf(ArchiveGrid& g)
    {
        KeyedSelect s = wholeTable(g);
        s.limit = GridDataSet::kPageSize;
        return s;
    }
    void run(benchmark::State& state)
    {
        state.PauseTiming();
        firstPage.run();
        keyList.run();
        state.ResumeTiming();
    }
};

void rowBare(benchmark::State& state, int firstDid)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    Bare bare(a->db(), pageStatement(wholeTable(*g)));
    GridsPreparation prepare(*a, *g);
    const QVariantList keys = pageKeys(firstDid);
    for (auto _ : state) {
        prepare.run(state);
        benchmark::DoNotOptimize(bare.run(keys));
    }
}

// The first DID of the page that holds a row (DIDs run 1, 2, … in the key list's order).
int pageStart(int row) { return (row - 1) / GridDataSet::kPageSize * GridDataSet::kPageSize + 1; }

void BM_Row500k_Bare(benchmark::State& state) { rowBare(state, pageStart(kSize.files / 2)); }
void BM_LastRow_Bare(benchmark::State& state) { rowBare(state, pageStart(kSize.files)); }

// The title the archive gives file 700,001 (of a million; proportionally fewer in a smaller one).
const int kSoughtDid = kSize.files * 7 / 10 + 1;
const QString kSought = QStringLiteral("关于做好%1年度档案收集归档工作的通知（第%2号）")
                            .arg(2000 + kSoughtDid % 25)
                            .arg(kSoughtDid);

void BM_Locate_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    onFreshSet(state, *a, true, [&state](GridDataSet& q) {
        if (!q.locate(QStringLiteral("题名"), kSought))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(q.value(QStringLiteral("题名")));
    });
}

void BM_Locate_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    const KeyedSelect s = wholeTable(*g);
    Bare find(a->db(), a->db().dialect().limitRows(
                           QStringLiteral("SELECT DID FROM D_FILE1 WHERE 1=1  AND TITLE=? ORDER BY DID"), 1));
    Bare page(a->db(), pageStatement(s));
    GridsPreparation prepare(*a, *g);
    const QVariantList keys = pageKeys(pageStart(kSoughtDid));
    for (auto _ : state) {
        prepare.run(state);
        benchmark::DoNotOptimize(find.run({kSought}));
        benchmark::DoNotOptimize(page.run(keys));
    }
}

// The volume grid chained to the file grid, as the archive windows chain them; each iteration moves
// to the next of eight volumes.
void BM_VolumeChange_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    ArchiveGrid volumes(a->session());
    volumes.SetCon(&a->db());
    volumes.Auser = QStringLiteral("ROOT");
    volumes.SetTbname(QString::fromLatin1(ArchiveFixture::kVolumes));
    volumes.Alimit = QStringLiteral("STATUS=0 AND DID<=8");
    auto files = fileGrid(*a);
    files->Alimit = QStringLiteral("STATUS=0");
    volumes.SonGrid = files.get();
    files->ParentGrid = &volumes;
    if (!volumes.LoadData()) {
        state.SkipWithError("master failed");
        return;
    }
    int row = 1;
    const quint64 statements = a->db().statementCount();
    for (auto _ : state) {
        row = row % 8 + 1;
        volumes.Adq().setRecNo(row);
        benchmark::DoNotOptimize(files->Adq().recordCount());
    }
    state.counters["files"] = files->Adq().recordCount();
    state.counters["statements"] = benchmark::Counter(double(a->db().statementCount() - statements),
                                                      benchmark::Counter::kAvgIterations);
}

void BM_VolumeChange_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    Bare bare(a->db(), g->SelectText + QStringLiteral(" AND (STATUS=0) AND (PID=?) ORDER BY DID"));
    int row = 1;
    for (auto _ : state) {
        row = row % 8 + 1;
        benchmark::DoNotOptimize(bare.run({row}));
    }
}

// The file grid's dataset alone over the same rows: what the grid adds around it.
void BM_VolumeChange_DataSetOnly(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    KeyedSelect s = wholeTable(*g);
    s.where = QStringLiteral(" WHERE 1=1  AND (STATUS=0) AND (PID=?)");
    const auto cols = columnsOf(*g);
    GridDataSet q(a->db());
    int row = 1;
    for (auto _ : state) {
        row = row % 8 + 1;
        s.binds = {row};
        q.open(s, cols);
    }
}

void BM_MemoryGrowth(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    const KeyedSelect s = wholeTable(*g);
    const auto cols = columnsOf(*g);
    long grown = 0;
    for (auto _ : state) {
        const long before = bench::RssKb();
        GridDataSet q(a->db());
        q.open(s, cols);
        q.recordCount();
        // Scroll through rows far apart, as a user dragging the scroll bar would.
        for (int r = 1; r <= kSize.files; r += 9973)
            benchmark::DoNotOptimize(q.valueAt(r - 1, 17));
        q.last();
        grown = std::max(grown, bench::RssKb() - before);
    }
    state.counters["growth_MB"] = double(grown) / 1024.0;
}

// Select all over a loaded grid of 1,000 rows (ten volumes) or of the whole table: one range,
// whatever the rows.
void BM_SelectAll_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    if (state.range(1) < kSize.files)
        g->Alimit = QStringLiteral("PID<=%1").arg(state.range(1) / 100);
    g->LoadData();
    if (g->Adq().recordCount() != std::min<int>(state.range(1), kSize.files))
        state.SkipWithError("unexpected rows");
    for (auto _ : state) {
        g->SelectAll();
        benchmark::DoNotOptimize(g->MarkedCount());
    }
    state.counters["rows"] = g->MarkedCount();
}

// A title click over the whole loaded table, each an ascending sort, beside the bare ordered key
// statement of the same set.
void BM_TitleSort_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    g->LoadData();
    const int title = g->Adq().columnIndex(QStringLiteral("题名"));
    for (auto _ : state) {
        state.PauseTiming();
        g->SortColumn = 0;
        state.ResumeTiming();
        if (!g->TitleClick(title))
            state.SkipWithError(qPrintable(g->Adq().lastError()));
    }
}

void BM_TitleSort_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const Dialect& d = a->db().dialect();
    Bare bare(a->db(), QStringLiteral("SELECT DID FROM D_FILE1 WHERE 1=1  ORDER BY ")
                           + d.orderText(QStringLiteral("TITLE")) + QStringLiteral(" ASC,DID"));
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run());
}

// The quick search over the 40 columns for a text one row holds, beside the bare LIKE scan.
const QString kSearched = QStringLiteral("第777777号");

void BM_QuickSearch_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    g->LoadData();
    for (auto _ : state) {
        if (!g->SearchKeyPress(kSearched))
            state.SkipWithError(qPrintable(g->Adq().lastError()));
    }
    state.counters["found"] = g->Adq().recordCount();
}

void BM_QuickSearch_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    const Dialect& d = a->db().dialect();
    const QString term = ArchiveGrid::SearchTerm(d, kSearched);
    QStringList tests;
    QSqlQuery f(a->db().handle());
    f.exec(QStringLiteral("SELECT FIELDNAME, FIELDTYPE FROM F_D_FILE1"));
    while (f.next()) {
        const QString column = d.sqlName(f.value(0).toString().trimmed());
        const int type = f.value(1).toInt();
        if (type != 15)
            tests.append((type == 1 ? column : d.likeOperand(column)) + term);
    }
    Bare bare(a->db(), QStringLiteral("SELECT DID FROM D_FILE1 WHERE 1=1  and (") + tests.join(QStringLiteral(" or "))
                           + QStringLiteral(" )"));
    int found = 0;
    for (auto _ : state)
        found = bare.run();
    state.counters["found"] = found;
    state.counters["columns"] = tests.size();
}

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_FirstPage_Grid);
BOTH(BM_FirstPage_Bare);
// Each iteration of these opens a fresh set outside the timing: a fixed count keeps the run short.
BOTH(BM_KeyList_Grid)->Iterations(10);
BOTH(BM_KeyList_Bare);
BOTH(BM_Row500k_Grid)->Iterations(20);
BOTH(BM_Row500k_Bare)->Iterations(20);
BOTH(BM_LastRow_Grid)->Iterations(20);
BOTH(BM_LastRow_Bare)->Iterations(20);
BOTH(BM_Locate_Grid)->Iterations(10);
BOTH(BM_Locate_Bare)->Iterations(10);
BOTH(BM_VolumeChange_Grid);
BOTH(BM_VolumeChange_Bare);
BOTH(BM_VolumeChange_DataSetOnly);
BOTH(BM_MemoryGrowth)->Iterations(1);
BENCHMARK(BM_SelectAll_Grid)
    ->ArgsProduct({{0, 1}, {1000, 1000000}})
    ->ArgNames({"postgres", "rows"})
    ->Unit(benchmark::kMicrosecond);
BOTH(BM_TitleSort_Grid)->Iterations(3);
BOTH(BM_TitleSort_Bare)->Iterations(3);
BOTH(BM_QuickSearch_Grid)->Iterations(3);
BOTH(BM_QuickSearch_Bare)->Iterations(3);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before the application.
    bench::DropSharedArchives();
    return 0;
}
