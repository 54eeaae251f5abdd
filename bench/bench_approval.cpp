// SPDX-License-Identifier: GPL-3.0-or-later
// 赋权审批 deciding 1,000 selected requests, each with its log row in a transaction of its own,
// beside the bare conditional updates and numbered inserts in 1,000 transactions, on SQLite and
// (when the test command's PostgreSQL server is reachable) on PostgreSQL.
#include "BenchSession.h"
#include "admin/approval/Decision.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <QDateTime>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Measures deciding a block of pending requests through DecideRequests against a plain loop of
// SQL. fill() creates the two tables and the requests when a database's fixture is made, and the
// fixture is then shared by both benchmarks. Every iteration first calls reset() with the timer
// paused, because deciding uses the requests up: a decided row no longer passes the CLSJ IS NULL
// test, and the log numbers would be taken.
constexpr int kRequests = 1000;
using Fixture = bench::SessionFixture;

bool fill(Database& db)
{
    // The result of the DROP is ignored on purpose, since on a fresh database the tables are not
    // there yet.
    for (const char* t : {"S_TMPRIGHT", "S_LOG"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_TMPRIGHT (DID int not null PRIMARY KEY, PID int, SRCTENNAME varchar(50), LIBCODE int, "
        "TITLE varchar(254), KEYWORD varchar(100), SQRDM varchar(38), SQRXM varchar(24), BZ varchar(254), QXLX int, "
        "FRMDATE timestamp, ENDDATE timestamp, FQCS int, SYCS int, CLJG int, FQZT int, CLSJ timestamp, "
        "SPYJ varchar(100), FQR varchar(38), ISFQSQ int)",
        "CREATE TABLE S_LOG (DID int not null PRIMARY KEY, LIBCODE int, SRCTENNAME varchar(50), SRCTCHNAME "
        "varchar(50), DETAIL varchar(254), KEYWORD varchar(100), TITLE varchar(254), USERCODE varchar(38), "
        "USERNAME varchar(24), OPERTIME timestamp, OPERATION varchar(50), FQR varchar(24), BZ varchar(254))",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    Transaction t(db);
    // 16 is the number of values per row and has to agree with both the column list and the list
    // the lambda returns. CLSJ is not among the columns, so it starts as NULL, which marks a
    // request as undecided.
    return bench::InsertRows(db,
                             "INSERT INTO S_TMPRIGHT(DID,PID,SRCTENNAME,LIBCODE,TITLE,KEYWORD,SQRDM,SQRXM,BZ,QXLX,"
                             "FQCS,SYCS,CLJG,FQZT,FQR,ISFQSQ) VALUES",
                             16, kRequests,
                             [](int i) {
                                 // DIDs run from 1 to 1,000, the range both benchmarks go through.
                                 // QXLX cycles through 1 to 4: i=5 gives DID 6 and QXLX 2.
                                 return QVariantList{i + 1, i + 1, "D_FILE3", 3, QStringLiteral("题名%1").arg(i),
                                                     QStringLiteral("档号%1").arg(i), "u2", "u2名", "", 1 + i % 4,
                                                     3, 0, 0, 0, "u1", 1};
                             })
           && t.commit();
}

// One slot per database; main empties both before the application object goes.
std::unique_ptr<Fixture> made[2];
Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, fill); }

// Clearing CLSJ makes the requests decidable again. Emptying S_LOG frees DIDs 1 to 1,000, which
// the bare loop inserts anew each time and which would otherwise break the primary key.
bool reset(Database& db)
{
    return db.exec(QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=0, FQZT=0, CLSJ=NULL, SYCS=0"))
           && db.exec(QStringLiteral("DELETE FROM S_LOG"));
}

void BM_DecideRequests(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    AppState app;
    // The same code that fill() writes into FQR of every request.
    app.CurrentUser.UserCode = QStringLiteral("u1");
    app.CurrentUser.UserName = QStringLiteral("审批人");
    // A copy of the shared session, so that the pointer to the local AppState does not stay behind
    // in the fixture after this function returns.
    Session s = *f->session;
    s.state = &app;
    QList<qint64> dids;
    for (int i = 1; i <= kRequests; ++i)
        dids << i;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = reset(s.db());
        state.ResumeTiming();
        const DecisionOutcome out = DecideRequests(s, dids, DecisionChoice::Approve, QStringLiteral("同意"));
        // Anything short of all 1,000 decided would make the time meaningless, so the run is
        // reported as failed.
        if (!ready || out.decided != kRequests) {
            state.SkipWithError("not decided");
            break;
        }
    }
}

// The same rows written bare: per request one transaction with the conditional update and the
// log insert numbered by the loop.
void BM_BareUpdatesAndInserts(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    Database& db = f->session->db();
    // SYCS takes over the row's FQCS, so it goes from 0 to 3 with the rows from fill(). The CLSJ
    // test lets a request be decided once only.
    const QString update = QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=?, FQZT=?, CLSJ=?, SYCS=FQCS, SPYJ=? "
                                          "WHERE DID=? AND CLSJ IS NULL");
    const QString insert = QStringLiteral("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,SRCTCHNAME,DETAIL,KEYWORD,TITLE,"
                                          "USERCODE,USERNAME,OPERTIME,OPERATION,FQR,BZ) "
                                          "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = reset(db);
        state.ResumeTiming();
        bool ok = ready;
        const QDateTime now = QDateTime::currentDateTime();
        for (int i = 1; ok && i <= kRequests; ++i) {
            // Declared inside the loop, so each request has its own begin and commit, and that
            // cost is part of what is measured.
            Transaction t(db);
            // Exactly one changed row is required; a request already decided gives 0, and the loop
            // stops before any log row is written for it. The request's number doubles as the log
            // DID.
            ok = db.execCount(update, {1, 1, now, QStringLiteral("同意"), i}) == 1
                 && db.exec(insert, {i, 3, "D_FILE3", "", QStringLiteral("ID:%1;权限类型:浏览;时间赋权：从到").arg(i),
                                     QStringLiteral("档号%1").arg(i), QStringLiteral("题名%1").arg(i), "u2", "u2名",
                                     now, "赋权通过", "审批人", ""})
                 && t.commit();
        }
        if (!ok) {
            state.SkipWithError("not written");
            break;
        }
    }
}

BENCHMARK(BM_BareUpdatesAndInserts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecideRequests)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    made[0].reset();
    made[1].reset();
    return 0;
}
