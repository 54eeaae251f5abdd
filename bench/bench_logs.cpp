// SPDX-License-Identifier: GPL-3.0-or-later
// 日志管理 over an operation log of a million rows, on SQLite and (when the test command's
// PostgreSQL server is reachable: PELOR_PG_HOST/PORT/USER/DATABASE) on PostgreSQL: a node of the
// system log shown through the module beside the grid's own load of the same limit, and 全部删除 of
// 100,000 rows beside the bare DELETE. The log is read by its archive type, so LIBCODE is indexed
// (as an installation with a large log would have it).
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "admin/logs/LogTree.h"
#include "admin/logs/OperationLog.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"

#include <QCoreApplication>
#include <cstdio>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;

namespace {

// Times showing one log node and deleting everything under another, each through OperationLog and
// beside a plainer form of the same work. The benchmarks share one fixture per database, which
// ready() fills with the million rows on first use. The two delete benchmarks add rows of a
// separate type before each pass and remove them again, so the million rows stay as they were for
// whatever runs next. The grids are built anew in each iteration over the fixture's own
// connection.
constexpr int kLogRows = 1000000;
constexpr int kDeleted = 100000;
// The rows 全部删除 takes: a type of their own.
constexpr int kDeletedType = 9;
// Matches the rows ready() gives type 3, those with i % 3 == 0: 333,334 of the 1,000,000.
const QString kNodeLimit = QStringLiteral("LIBCODE=3 AND SRCTENNAME='D_FILE3'");

using Fixture = bench::SessionFixture;

// Puts back the rows a delete benchmark takes, with DIDs from firstDid on, here 1,000,001 to
// 1,100,000. The same numbers are used in each iteration, so the previous batch must be gone
// first.
bool fillDeleted(Database& db, int firstDid)
{
    // commit() is reached only when the insert succeeded, so a failed fill is not committed.
    Transaction t(db);
    return bench::InsertRows(db, "INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,OPERATION,USERCODE) VALUES", 5,
                             kDeleted,
                             [&](int i) {
                                 return QVariantList{firstDid + i, kDeletedType, QStringLiteral("D_FILE9"),
                                                     QStringLiteral("修改"), QStringLiteral("ROOT")};
                             })
           && t.commit();
}

// Kept between benchmarks so that the log is filled once per database. main resets them by hand,
// because static objects are destroyed only after its QCoreApplication is gone.
std::unique_ptr<Fixture> made[2];

// The tables of the benchmark, dropped before it fills them and when it ends.
bool dropTables(Database& db)
{
    // Results are ignored, since on a fresh database none of these tables exists yet.
    for (const char* t : {"S_ALL", "F_S_LOG", "S_LOG", "F_S_USER", "S_USER", "F_S_TBLCODE", "S_TBLCODE",
                          "F_S_XTPXZD", "S_XTPXZD", "F_S_DAWJKZDDY", "S_DAWJKZDDY", "F_S_UPDATECRRP",
                          "S_UPDATECRRP", "F_S_UPDATEEXP", "S_UPDATEEXP"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    return true;
}

// Only clears old tables through the callback; the filling is left to ready(), which needs the
// session.
Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, dropTables); }

// Makes the tables and the log once per database. The library may call a benchmark function
// several times while it settles the iteration count, and later calls return at the flag.
bool ready(Fixture* f)
{
    static bool done[2] = {false, false};
    const bool pg = f->dm.DBServer.kind() == DbKind::Odbc;
    if (done[pg])
        return true;
    Session& s = *f->session;
    Database& db = s.db();
    SchemaBuilder builder(s);
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    for (const char* t : {"S_LOG", "S_USER", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP"})
        if (!DefineTable(builder, QLatin1String(t)))
            return false;
    Transaction t(db);
    if (!bench::InsertRows(db, "INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,OPERATION,USERCODE) VALUES", 5, kLogRows,
                           [](int i) {
                               // Types go round in threes: i=0 gives DID 1 type 3, i=1 gives DID 2
                               // type 5, i=2 gives DID 3 type 1. Type 9 is never used here, which
                               // keeps the deleted rows apart.
                               const int type = i % 3 == 0 ? 3 : i % 3 == 1 ? 5 : 1;
                               return QVariantList{i + 1, type, QStringLiteral("D_FILE%1").arg(type),
                                                   QStringLiteral("修改"), QStringLiteral("ROOT")};
                           })
        || !t.commit() || !db.exec(QStringLiteral("CREATE INDEX IX_S_LOG_LIBCODE ON S_LOG(LIBCODE)")))
        return false;
    // Gives PostgreSQL's planner statistics for the newly filled table, so that its plans don't
    // depend on whether autovacuum has come by.
    if (pg)
        db.exec(QStringLiteral("ANALYZE S_LOG"));
    done[pg] = true;
    return true;
}

// Expands to statements that leave f in scope and return from the enclosing function on failure,
// so it belongs at the top of a void benchmark, before the loop.
#define LOG_FIXTURE(state)                                 \
    PELOR_BENCH_FIXTURE(state)                             \
    if (!ready(f)) {                                       \
        state.SkipWithError("the log could not be made");  \
        return;                                            \
    }

// The grid points at the fixture's connection and must not outlive it. Table and limit are left
// open: BM_GridLoadOfNode sets them itself, the others go through ShowNode.
std::unique_ptr<ArchiveGrid> logGrid(Fixture* f)
{
    auto g = std::make_unique<ArchiveGrid>(*f->session);
    g->SetCon(&f->dm.DBServer);
    g->Auser = QStringLiteral("ROOT");
    g->ActualReadOnly = true;
    return g;
}

// The grid itself on the node's limit.
void BM_GridLoadOfNode(benchmark::State& state)
{
    LOG_FIXTURE(state)
    for (auto _ : state) {
        // Building and freeing the grid are timed here and in BM_LogNode alike, so the difference
        // between the two is the module's share.
        auto g = logGrid(f);
        g->SetTbname(QStringLiteral("S_LOG"));
        g->Alimit = kNodeLimit;
        if (!g->LoadData()) {
            state.SkipWithError("the grid did not load");
            break;
        }
        benchmark::DoNotOptimize(g->Adq().recordCount());
    }
}

// The same node chosen in the module's tree.
void BM_LogNode(benchmark::State& state)
{
    LOG_FIXTURE(state)
    for (auto _ : state) {
        auto g = logGrid(f);
        OperationLog log(*f->session, *g);
        if (!log.ShowNode({kSystemLogRoot, QStringLiteral("文件"), kNodeLimit, false})) {
            state.SkipWithError("the node did not load");
            break;
        }
        benchmark::DoNotOptimize(g->Adq().recordCount());
    }
}

void BM_BareDeleteAll(benchmark::State& state)
{
    LOG_FIXTURE(state)
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        state.PauseTiming();
        const bool filled = fillDeleted(db, kLogRows + 1);
        state.ResumeTiming();
        // A failed fill gives -1, which takes the same error path as a wrong count.
        const int deleted = filled ? db.execCount(QStringLiteral("DELETE FROM S_LOG WHERE LIBCODE=?"), {kDeletedType}) : -1;
        if (deleted != kDeleted) {
            fprintf(stderr, "deleted %d: %s\n", deleted, qPrintable(db.lastError()));
            state.SkipWithError("the rows were not deleted");
            break;
        }
    }
}

// 全部删除 under the node of those rows: the question answered, the statement, the grid read again.
void BM_LogDeleteAll(benchmark::State& state)
{
    LOG_FIXTURE(state)
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        state.PauseTiming();
        const bool filled = fillDeleted(db, kLogRows + 1);
        auto g = logGrid(f);
        OperationLog log(*f->session, *g);
        // The rows must be in place before the node is shown, so that the grid holds them when
        // DeleteAll runs.
        const bool shown = log.ShowNode({kSystemLogRoot, QStringLiteral("删除"),
                                         QStringLiteral("LIBCODE=%1").arg(kDeletedType), false});
        // Queued beforehand, as DeleteAll asks its question inside the timed part.
        f->prompter.queueAnswers({true});
        state.ResumeTiming();
        if (!filled || !shown || !log.DeleteAll()) {
            fprintf(stderr, "not deleted: %s\n", qPrintable(db.lastError()));
            state.SkipWithError("the rows were not deleted");
            break;
        }
        state.PauseTiming();
        // Counts what is left with the clock stopped, so a DeleteAll that reports success without
        // removing the rows fails the run.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_LOG WHERE LIBCODE=?"), {kDeletedType}).toInt() != 0) {
            state.SkipWithError("rows were left");
            break;
        }
        // Frees the grid while the clock is still stopped.
        g.reset();
        state.ResumeTiming();
    }
}

}  // namespace

// Argument 0 runs on SQLite and 1 on PostgreSQL; the name shows up in the report as postgres:0 or
// postgres:1.
BENCHMARK(BM_GridLoadOfNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDeleteAll)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogDeleteAll)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The tables go while the connections are still open; the fixtures are released after that,
    // before app is destroyed.
    for (auto& f : made)
        if (f && f->ok)
            dropTables(f->dm.DBServer);
    made[0].reset();
    made[1].reset();
    return 0;
}
