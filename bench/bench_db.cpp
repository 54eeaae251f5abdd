// SPDX-License-Identifier: GPL-3.0-or-later
// Round trips of the shared routines and of the row allocator, on SQLite and (when the test
// command's PostgreSQL server is reachable: PELOR_PG_HOST/PORT/USER/DATABASE) on PostgreSQL.
#include "BenchConnection.h"
#include "core/DbRoutines.h"
#include "core/RowNumbers.h"
#include "core/TDM_Conn.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;

namespace {

// dir is declared before dm and so is destroyed after it: the folder given to Connect outlasts the
// connection.
struct Fixture {
    QTemporaryDir dir;
    TDM_Conn dm;
    bool ok = false;
};

// Opens a connection of its own for each call and starts with an empty BENCH_T. The DROP's result
// is ignored, as the table may not exist yet; ok ends up true only if both the connection and the
// CREATE worked. The fixture is returned in either case, so callers must test ok first.
std::unique_ptr<Fixture> connect(bool postgres)
{
    auto f = std::make_unique<Fixture>();
    f->ok = f->dm.Connect(bench::BenchConnString(postgres), f->dir.path());
    if (f->ok) {
        f->dm.DBServer.exec(QStringLiteral("DROP TABLE BENCH_T"));
        f->ok = f->dm.DBServer.exec(
            QStringLiteral("CREATE TABLE BENCH_T (DID int not null PRIMARY KEY, NAME varchar(32))"));
    }
    return f;
}

void BM_OpenSql(benchmark::State& state)
{
    auto f = connect(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    // The one row that the measured statement finds, so each open gives a result and not an empty
    // set.
    f->dm.DBServer.exec(QStringLiteral("INSERT INTO BENCH_T VALUES(1,'a')"));
    Query q(f->dm.DBServer);
    for (auto _ : state)
        benchmark::DoNotOptimize(OpenSql(QStringLiteral("SELECT * FROM BENCH_T WHERE DID=?"), q, {1}));
}

// The bare statement beside BM_OpenSql: one QSqlQuery prepared once, executed again.
void BM_BarePrepared(benchmark::State& state)
{
    auto f = connect(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    f->dm.DBServer.exec(QStringLiteral("INSERT INTO BENCH_T VALUES(1,'a')"));
    // Prepared once outside the loop, so only binding, executing and fetching are measured.
    QSqlQuery q(f->dm.DBServer.handle());
    q.setForwardOnly(state.range(0) != 1);
    q.prepare(QStringLiteral("SELECT * FROM BENCH_T WHERE DID=?"));
    for (auto _ : state) {
        q.bindValue(0, 1);
        q.exec();
        benchmark::DoNotOptimize(q.next());
        // Releases the result before the next exec; on SQLite this resets the statement, which
        // would otherwise keep its read open.
        q.finish();
    }
}

// The bare statement beside BM_InsertNumberedRow: the same insert with a known number, in a
// transaction of its own.
void BM_BareInsert(benchmark::State& state)
{
    auto f = connect(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    QSqlDatabase h = f->dm.DBServer.handle();
    const bool sqlite = f->dm.kind() == DbKind::Sqlite;
    // On SQLite the transaction is begun by hand, because BEGIN IMMEDIATE takes the write lock at
    // once, while the driver's transaction() sends a plain BEGIN that waits for the first write.
    // PostgreSQL uses the driver's own calls.
    QSqlQuery begin(h), commit(h), insert(h);
    insert.prepare(QStringLiteral("INSERT INTO BENCH_T VALUES(?,'x')"));
    // The numbers run 1, 2, 3 and can't collide with the primary key, since connect made the table
    // anew for this call.
    int id = 0;
    for (auto _ : state) {
        if (sqlite)
            begin.exec(QStringLiteral("BEGIN IMMEDIATE"));
        else
            h.transaction();
        insert.bindValue(0, ++id);
        insert.exec();
        if (sqlite)
            commit.exec(QStringLiteral("COMMIT"));
        else
            h.commit();
    }
}

void BM_InsertNumberedRow(benchmark::State& state)
{
    auto f = connect(state.range(0) == 1);
    if (!f->ok) {
        state.SkipWithError("no database");
        return;
    }
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        // The allocator picks the number and passes it to the lambda, which does the insert and
        // reports whether it worked. The difference from BM_BareInsert is thus the cost of finding
        // the number and guarding it.
        InsertNumberedRow(db, QStringLiteral("BENCH_T"), [&](int id) {
            return db.exec(QStringLiteral("INSERT INTO BENCH_T VALUES(?,'x')"), {id});
        });
    }
}

}  // namespace

BENCHMARK(BM_OpenSql)->Arg(0)->Arg(1)->ArgName("postgres");
BENCHMARK(BM_BarePrepared)->Arg(0)->Arg(1)->ArgName("postgres");
BENCHMARK(BM_BareInsert)->Arg(0)->Arg(1)->ArgName("postgres");
BENCHMARK(BM_InsertNumberedRow)->Arg(0)->Arg(1)->ArgName("postgres");

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
