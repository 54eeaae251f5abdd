// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer-in wizard's data page over a package of 100,000 file records (12 columns, one in
// fifty deleted): opening it (the package's catalogue, the live rows counted and the first page
// read through the archive data grid) beside the bare count and first page on the package's
// connection. The wizard's target is SQLite and (when the test command's PostgreSQL server is
// reachable) PostgreSQL; the rows come from the package either way.
#include "BenchSession.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/ConnString.h"
#include "core/UserState.h"
#include "dataexchange/transferin/TransferInWizard.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Total rows in the package, deleted ones included: 2,000 carry STATUS 1, which leaves 98,000
// live.
constexpr int kRows = 100000;
// Rows read per iteration in both benchmarks; the two timings are comparable only while they share
// it.
constexpr int kPage = 400;
// Data columns F0 to F8; with DID, PID and STATUS they make the 12 columns of D_FILE2.
constexpr int kFields = 9;

// The catalogue rows, the package's table and the bare select take their column names from here,
// so they cannot drift apart.
QString FieldName(int i) { return QStringLiteral("F%1").arg(i); }

// Has to name each table that WriteStructure creates: one left out would survive on a server and
// make the next run's CREATE TABLE fail. D_FILE2 is absent because only the package's constructor
// creates it.
const char* const kTables[] = {"S_QZH", "S_DALX", "S_FWQPZ", "S_ALL", "F_D_FILE2"};

// Removes what a run wrote (a server database outlives the run).
void DropStructure(Database& db)
{
    // IF EXISTS lets the same statement serve a new database and one that still holds tables from
    // an earlier run.
    for (const char* t : kTables)
        db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(t));
}

// The tables every side holds: the fonds, the type 2 of files only and the file catalogue.
bool WriteStructure(Database& db)
{
    // Clears what an interrupted run may have left behind, before the plain CREATE TABLE
    // statements.
    DropStructure(db);
    bool ok = db.exec(QStringLiteral("CREATE TABLE S_QZH (DID int, QZH varchar(20), QZMC varchar(64))"))
              && db.exec(QStringLiteral("INSERT INTO S_QZH VALUES (1, '12', '十二')"))
              && db.exec(QStringLiteral("CREATE TABLE S_DALX (DID int, CODE int, CHNAME varchar(64), STATUS int, "
                                        "HASPRJ int, HASVOL int)"))
              && db.exec(QStringLiteral("INSERT INTO S_DALX VALUES (2, 2, '照片', 0, 0, 0)"))
              && db.exec(QStringLiteral("CREATE TABLE S_FWQPZ (DID int, PZNAME varchar(64))"))
              && db.exec(QStringLiteral("INSERT INTO S_FWQPZ VALUES (1, '主库')"))
              && db.exec(QStringLiteral("CREATE TABLE S_ALL (DID int, TBLENNAME varchar(40), TBLCHNAME varchar(64), "
                                        "TBLATTR int, TBLTYPE int, FIELDTBL varchar(40))"))
              && db.exec(QStringLiteral("INSERT INTO S_ALL VALUES (1, 'D_FILE2', '文件', 1, 0, 'F_D_FILE2')"))
              && db.exec(QStringLiteral("CREATE TABLE F_D_FILE2 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), "
                                        "FIELDTYPE int, LENGTH int, FCATTR int)"));
    // Numbers the catalogue rows through both loops: the system fields get 1 to 3, F0 to F8 get 4
    // to 12. Once ok is false, the short-circuit skips the remaining inserts.
    int did = 0;
    for (const char* system : {"DID", "PID", "STATUS"})
        ok = ok && db.exec(QStringLiteral("INSERT INTO F_D_FILE2 VALUES (?, ?, ?, 3, 0, 21)"),
                           {++did, QLatin1String(system), QLatin1String(system)});
    for (int i = 0; i < kFields; ++i)
        ok = ok && db.exec(QStringLiteral("INSERT INTO F_D_FILE2 VALUES (?, ?, ?, 1, 100, 1)"),
                           {++did, FieldName(i), QStringLiteral("字段%1").arg(i)});
    return ok;
}

// The source package, built in a temporary directory that is deleted together with this object.
// The constructor reports its outcome in ok, which has to be checked before path is used.
struct Package {
    QTemporaryDir dir;
    QString path;
    bool ok = false;
    Package()
    {
        // Despite the .mdb name the file is an SQLite database, as the kind and driver below show.
        path = QDir(dir.path()).filePath(QStringLiteral("data.mdb"));
        Database db;
        ConnectTarget t;
        t.kind = DbKind::Sqlite;
        t.driver = QStringLiteral("QSQLITE");
        t.databaseName = path;
        ok = db.open(t) && WriteStructure(db);
        QString columns = QStringLiteral("DID int, PID int, STATUS int");
        // The column definitions and the INSERT head grow in the same loop, so their order matches
        // the row lambda: DID, PID, STATUS, then F0 onwards.
        QString head = QStringLiteral("INSERT INTO D_FILE2 (DID, PID, STATUS");
        for (int i = 0; i < kFields; ++i) {
            columns += QStringLiteral(", %1 varchar(100)").arg(FieldName(i));
            head += QStringLiteral(", ") + FieldName(i);
        }
        // The rows go in under one transaction, which spares SQLite a commit per statement. A
        // failed step ends the chain before commit and leaves ok false.
        ok = ok && db.exec(QStringLiteral("CREATE TABLE D_FILE2 (%1)").arg(columns)) && db.begin()
             && bench::InsertRows(db, head + QStringLiteral(") VALUES"), 3 + kFields, kRows,
                                  [](int i) {
                                      // Row indexes 49, 99, 149 and so on, that is DIDs 50, 100,
                                      // 150, get STATUS 1: one row in fifty.
                                      QVariantList row{i + 1, -1, i % 50 == 49 ? 1 : 0};
                                      for (int f = 0; f < kFields; ++f)
                                          row << QStringLiteral("第%1行的第%2项").arg(i).arg(f);
                                      return row;
                                  })
             && db.commit();
        // Closed here because the wizard reaches the file through a connection of its own, given
        // only the path.
        db.close();
    }
};

Package& SharedPackage()
{
    // Built on the first call and kept, so both databases and repeated runs of a benchmark read
    // the same file.
    static Package p;
    return p;
}

// A wizard of each kind on its data page, its grid quiet.
struct WizardAtData {
    // The member order matters: destruction runs backwards, so the wizard goes before the grid it
    // points to, the grid before its session, and that session before the prompter and state it
    // uses.
    AppState app;
    ScriptedPrompter quiet;
    std::unique_ptr<Session> gridSession;
    std::unique_ptr<ArchiveGrid> grid;
    std::unique_ptr<TransferInWizard> wizard;
};

// Slot 0 is SQLite, slot 1 PostgreSQL. The wizards refer to these sessions, so they have to be
// released first.
std::unique_ptr<bench::SessionFixture> g_sessions[2];
std::unique_ptr<WizardAtData> g_wizards[2];

// Walks a wizard to its data page once per database and keeps it, because the library calls a
// benchmark function several times while it settles the iteration count.
TransferInWizard* WizardOf(bool postgres)
{
    std::unique_ptr<WizardAtData>& w = g_wizards[postgres ? 1 : 0];
    if (w)
        return w->wizard.get();
    bench::SessionFixture* f = bench::SessionOf(g_sessions, postgres, WriteStructure);
    if (!f->ok || !SharedPackage().ok)
        return nullptr;
    w = std::make_unique<WizardAtData>();
    w->app.CurrentUser.UserCode = QStringLiteral("ROOT");
    w->app.CurrentUser.DID = QStringLiteral("1");
    f->session->state = &w->app;
    // The grid's session shares the fixture's data module, clock and state but has its own
    // prompter, so the grid's prompts stay apart from the wizard's.
    w->gridSession = std::make_unique<Session>(
        Session{f->dm, w->quiet, f->clock, f->end, f->session->programDir, &w->app});
    w->grid = std::make_unique<ArchiveGrid>(*w->gridSession);
    w->wizard = std::make_unique<TransferInWizard>(*f->session, QStringLiteral("单机版数据转入"));
    TransferInWizard& t = *w->wizard;
    t.setGrid(w->grid.get());
    t.fillTargets();
    if (!t.testConnection(SharedPackage().path))
        return nullptr;
    // Index 0 picks the first entry of each list; WriteStructure puts a single fonds and a single
    // type on either side.
    t.sourceFondsIndex = t.sourceTypeIndex = t.targetFondsIndex = t.targetTypeIndex = t.storageIndex = 0;
    t.setUpdateMode(UpdateMode::Unchanged);
    if (!t.next())
        return nullptr;
    t.mapSelected(TransferLevel::File, 3, 3);
    // The label must read 98000, from 100000 - 100000 / 50, which shows that the deleted rows are
    // left out before anything is timed.
    if (!t.next() || t.Label12 != QStringLiteral("共有 %1条数据").arg(kRows - kRows / 50))
        return nullptr;
    return w->wizard.get();
}

void BM_OpenDataPage(benchmark::State& state)
{
    TransferInWizard* w = WizardOf(state.range(0) == 1);
    if (!w) {
        state.SkipWithError("no database");
        return;
    }
    for (auto _ : state) {
        if (!w->OpenSourceData()) {
            state.SkipWithError("the data page did not open");
            return;
        }
        // The first page as the grid shows it.
        GridDataSet& q = w->grid()->Adq();
        // Reads one cell in each of the first 400 rows, so the timing includes fetching the page
        // and not just opening the data set.
        for (int r = 0; r < kPage; ++r)
            benchmark::DoNotOptimize(q.valueAt(r, 1));
    }
    state.counters["rows"] = w->grid()->Adq().recordCount();
}

// The bare floor: the live rows counted and the first page of every column read, on the
// package's connection.
void BM_BareCountAndFirstPage(benchmark::State& state)
{
    TransferInWizard* w = WizardOf(state.range(0) == 1);
    if (!w) {
        state.SkipWithError("no database");
        return;
    }
    // The wizard is needed here only for its connection to the package, so both arguments run the
    // same SQL on the same file.
    Database& in = *w->source();
    QString list = QStringLiteral("DID, PID, STATUS");
    for (int i = 0; i < kFields; ++i)
        list += QStringLiteral(", ") + FieldName(i);
    for (auto _ : state) {
        // The filter on STATUS matches the next query's, so the count covers the rows being paged:
        // 98,000.
        benchmark::DoNotOptimize(in.scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE2 WHERE STATUS <> 1")).toInt());
        Query q(in);
        q.open(QStringLiteral("SELECT %1 FROM D_FILE2 WHERE STATUS <> 1 ORDER BY DID LIMIT %2").arg(list).arg(kPage));
        for (; !q.eof(); q.next()) {
            for (int c = 0; c < q.columnCount(); ++c)
                benchmark::DoNotOptimize(q.value(c));
        }
    }
}

}  // namespace

BENCHMARK(BM_OpenDataPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareCountAndFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The wizards go first because they use the sessions. Tables are dropped only where a fixture
    // opened, and a slot stays null if no benchmark asked for that database.
    g_wizards[0].reset();
    g_wizards[1].reset();
    for (auto& f : g_sessions) {
        if (f && f->ok)
            DropStructure(f->dm.DBServer);
        f.reset();
    }
    benchmark::Shutdown();
    return 0;
}
