// SPDX-License-Identifier: GPL-3.0-or-later
// The archive data grid over a file table of a million rows (10,000 volumes of 100 files), on
// SQLite and (when the test command's PostgreSQL server is reachable: PELOR_PG_HOST/PORT/USER) on
// PostgreSQL. Each measure of the grid stands beside the bare statement it runs, read through a
// plain prepared query: the first page, the key list, row 500,000, the last row, a search by
// value and a volume change that reloads its 100 files. Memory growth is a counter.
#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/TDM_Conn.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace pelor;

namespace {

constexpr int kRows = 1000000;
constexpr int kFilesPerVolume = 100;
const QString kTable = QStringLiteral("D_FILE1");

FieldDef col(const char* name, const char* chName, int type, int length, int fcAttr = 0)
{
    FieldDef f;
    f.fieldName = QString::fromUtf8(name);
    f.chName = QString::fromUtf8(chName);
    f.fieldType = type;
    f.length = length;
    f.fcAttr = fcAttr;
    return f;
}

// The file table as the file template makes it, filled once per run.
struct Archive {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    bool ok = false;
    Session session() { return Session{dm, prompter, clock, end, dir.path()}; }
    Database& db() { return dm.DBServer; }
};

QString pgConn(const QString& database)
{
    return BuildConnString(2, qEnvironmentVariable("PELOR_PG_HOST"), database,
                           qEnvironmentVariable("PELOR_PG_USER"), QString(),
                           qEnvironmentVariable("PELOR_PG_PORT"));
}

bool build(Archive& a, bool postgres)
{
    if (postgres) {
        if (qEnvironmentVariable("PELOR_PG_PORT").isEmpty())
            return false;
        TDM_Conn admin;
        if (!admin.Connect(pgConn(QStringLiteral("postgres")), QString()))
            return false;
        admin.DBServer.exec(QStringLiteral("DROP DATABASE IF EXISTS pelor_bench_grid WITH (FORCE)"));
        if (!admin.DBServer.exec(QStringLiteral("CREATE DATABASE pelor_bench_grid")))
            return false;
        if (!a.dm.Connect(pgConn(QStringLiteral("pelor_bench_grid")), a.dir.path()))
            return false;
    } else if (!a.dm.Connect(QStringLiteral("Provider=SQLite;Data Source=bench.db"), a.dir.path())) {
        return false;
    }
    SchemaBuilder builder(a.session());
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    for (const char* t : {"S_USER", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP"}) {
        if (!DefineTable(builder, QString::fromUtf8(t)))
            return false;
    }
    builder.ClearFieldDefs();
    const QList<FieldDef> fields = {
        col("CREATOR", "创建者", 1, 38, 21), col("CREATETIME", "创建时间", 11, 0, 21),
        col("EDITOR", "修改者", 1, 38, 21), col("EDITTIME", "修改时间", 11, 0, 21),
        col("DELTOR", "删除者", 1, 38, 21), col("DELTIME", "删除时间", 11, 0, 21),
        col("STATUS", "状态", 3, 0, 21), col("ATTR", "记录属性", 3, 0, 21),
        col("ATTREX", "扩展属性", 3, 0, 21), col("ATTACHED", "原文标志", 3, 0, 21),
        col("BMID", "所属部门", 1, 254, 21), col("PID", "父ID", 3, 0, 21), col("DID", "ID", 3, 0, 21),
        col("QZH", "全宗号", 1, 16), col("KEYWORD", "档号", 1, 24), col("AJH", "案卷号", 1, 8),
        col("JNSXH", "卷内顺序号", 1, 4), col("TITLE", "题名", 1, 128), col("ZRZ", "责任者", 1, 60),
        col("YS", "页数", 3, 0), col("CWRQ", "成文日期", 1, 12), col("GDFS", "归档份数", 3, 0),
        col("GDRQ", "归档日期", 1, 12), col("MJ", "密级", 1, 12), col("BGQX", "保管期限", 1, 12),
        col("ZTC", "主题词", 1, 128), col("ND", "年度", 1, 4), col("BZ", "备注", 1, 64),
        col("ZBR", "整编人", 1, 15), col("GDR", "归档人", 1, 15), col("ZBRQ", "整编日期", 1, 12)};
    for (const auto& f : fields)
        builder.AddFieldDef(f);
    if (!builder.CreateCatalogedTable(kTable, QStringLiteral("文件"), 0, 0, QStringLiteral("F_") + kTable,
                                      QStringLiteral("DID")))
        return false;
    // One statement fills the table; the series differs by kind.
    const QString values = QStringLiteral(
        "SELECT 'ROOT', '2024-01-01 08:00:00', 0, 0, 0, 0, (x-1)/%1+1, x, 'A', "
        "'A-' || ((x-1)/%1+1) || '-' || x, '%2' || x, '张三', 1 + x %% 50, '2023', '永久', '内部' FROM s")
        .arg(kFilesPerVolume)
        .arg(QStringLiteral("关于档案工作的文件第"));
    const QString head = QStringLiteral(
        "INSERT INTO D_FILE1(CREATOR,CREATETIME,STATUS,ATTR,ATTREX,ATTACHED,PID,DID,QZH,KEYWORD,TITLE,"
        "ZRZ,YS,ND,BGQX,MJ) ");
    QString fill = postgres
        ? head + QString(values).replace(QStringLiteral("FROM s"),
                                         QStringLiteral("FROM generate_series(1,%1) AS s(x)").arg(kRows))
                     .replace(QStringLiteral("'2024-01-01 08:00:00'"), QStringLiteral("TIMESTAMP '2024-01-01 08:00:00'"))
        : QStringLiteral("WITH RECURSIVE s(x) AS (SELECT 1 UNION ALL SELECT x+1 FROM s WHERE x<%1) ").arg(kRows)
              + head + values;
    fill.replace(QStringLiteral("%%"), QStringLiteral("%"));
    if (!a.db().exec(fill))
        return false;
    // A file table is read by its volume.
    a.db().exec(QStringLiteral("CREATE INDEX IX_D_FILE1_PID ON D_FILE1(PID)"));
    if (postgres)
        a.db().exec(QStringLiteral("ANALYZE D_FILE1"));
    return true;
}

std::unique_ptr<Archive> made[2];

Archive* archive(bool postgres)
{
    static bool tried[2] = {false, false};
    if (!tried[postgres]) {
        tried[postgres] = true;
        made[postgres] = std::make_unique<Archive>();
        made[postgres]->ok = build(*made[postgres], postgres);
        if (!made[postgres]->ok)
            fprintf(stderr, "archive on %s: %s\n", postgres ? "PostgreSQL" : "SQLite",
                    qPrintable(made[postgres]->db().lastError()));
    }
    return made[postgres]->ok ? made[postgres].get() : nullptr;
}

std::unique_ptr<ArchiveGrid> fileGrid(Archive& a)
{
    auto g = std::make_unique<ArchiveGrid>(a.session());
    g->SetCon(&a.db());
    g->Auser = QStringLiteral("ROOT");
    g->SetTbname(kTable);
    g->BuildSelect();
    g->BuiltTbname = kTable;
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

long rssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

#define NEED_ARCHIVE(state)                                \
    Archive* a = archive(state.range(0) == 1);             \
    if (!a) {                                              \
        state.SkipWithError("no database");                \
        return;                                            \
    }

// Times measured on a dataset opened afresh (and its key list read when keys) outside the timing,
// so that nothing measured finds its rows cached by an earlier iteration.
void onFreshSet(benchmark::State& state, Archive& a, bool keys, const std::function<void(GridDataSet&)>& measured)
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
            q.setRecNo(500000);
        benchmark::DoNotOptimize(q.value(QStringLiteral("题名")));
    });
}

void BM_Row500k_Grid(benchmark::State& state) { rowGrid(state, false); }
void BM_LastRow_Grid(benchmark::State& state) { rowGrid(state, true); }

void rowBare(benchmark::State& state, int firstDid)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    Bare bare(a->db(), pageStatement(wholeTable(*g)));
    const QVariantList keys = pageKeys(firstDid);
    for (auto _ : state)
        benchmark::DoNotOptimize(bare.run(keys));
}

void BM_Row500k_Bare(benchmark::State& state) { rowBare(state, 500000 - 500000 % 400 + 1); }
void BM_LastRow_Bare(benchmark::State& state) { rowBare(state, kRows - kRows % 400 == kRows ? kRows - 399 : kRows - kRows % 400 + 1); }

const QString kSought = QStringLiteral("关于档案工作的文件第700001");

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
    const QVariantList keys = pageKeys(700001);
    for (auto _ : state) {
        benchmark::DoNotOptimize(find.run({kSought}));
        benchmark::DoNotOptimize(page.run(keys));
    }
}

void BM_VolumeChange_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto files = fileGrid(*a);
    files->Alimit = QStringLiteral("STATUS=0");
    // The master is a grid of its own over the same rows, one per volume.
    ArchiveGrid volumes(a->session());
    volumes.SetCon(&a->db());
    volumes.Auser = QStringLiteral("ROOT");
    volumes.SetTbname(kTable);
    volumes.Alimit = QStringLiteral("JNSXH IS NULL AND DID IN (1,101,201,301,401,501,601,701)");
    if (!volumes.LoadData()) {
        state.SkipWithError("master failed");
        return;
    }
    // The master's PID link is what the file grid reads; its rows are files whose DID is the
    // volume number here, so the volume change is a change of master row.
    volumes.SonGrid = files.get();
    files->ParentGrid = &volumes;
    int row = 1;
    for (auto _ : state) {
        row = row % 8 + 1;
        volumes.Adq().setRecNo(row);
        benchmark::DoNotOptimize(files->Adq().recordCount());
    }
    state.counters["files"] = files->Adq().recordCount();
}

void BM_VolumeChange_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    auto g = fileGrid(*a);
    Bare bare(a->db(), g->SelectText + QStringLiteral(" AND (STATUS=0) AND (PID=?) ORDER BY DID"));
    // The same volumes the grid walks: PID 1, 101, 201, … (the DIDs of its master rows).
    int row = 1;
    for (auto _ : state) {
        row = row % 8 + 1;
        benchmark::DoNotOptimize(bare.run({(row - 1) * 100 + 1}));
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
        const long before = rssKb();
        GridDataSet q(a->db());
        q.open(s, cols);
        q.recordCount();
        // Scroll through rows far apart, as a user dragging the scroll bar would.
        for (int r = 1; r <= kRows; r += 9973)
            benchmark::DoNotOptimize(q.valueAt(r - 1, 17));
        q.last();
        grown = std::max(grown, rssKb() - before);
    }
    state.counters["growth_MB"] = double(grown) / 1024.0;
}

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_FirstPage_Grid);
BOTH(BM_FirstPage_Bare);
// Each iteration of these opens a fresh set outside the timing: a fixed count keeps the run short.
BOTH(BM_KeyList_Grid)->Iterations(10);
BOTH(BM_KeyList_Bare);
BOTH(BM_Row500k_Grid)->Iterations(20);
BOTH(BM_Row500k_Bare);
BOTH(BM_LastRow_Grid)->Iterations(20);
BOTH(BM_LastRow_Bare);
BOTH(BM_Locate_Grid)->Iterations(10);
BOTH(BM_Locate_Bare);
BOTH(BM_VolumeChange_Grid);
BOTH(BM_VolumeChange_Bare);
BOTH(BM_MemoryGrowth)->Iterations(1);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before the application.
    made[0].reset();
    made[1].reset();
    return 0;
}
namespace {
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
        s.binds = {(row - 1) * 100 + 1};
        q.open(s, cols);
    }
}
}
BOTH(BM_VolumeChange_DataSetOnly);
