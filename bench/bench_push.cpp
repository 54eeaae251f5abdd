// SPDX-License-Identifier: GPL-3.0-or-later
// A push of a basket of 5,000 records (the set, its rows and a log row per record, in one
// transaction with each log row in a savepoint of its own) beside the same inserts run bare, one
// bound statement per row in one transaction, on SQLite and (when the test command's PostgreSQL
// server is reachable) on PostgreSQL: build/bench/pelor_bench_push
#include "BenchSession.h"
#include "core/UserState.h"
#include "core/schema/Ensure.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "use/push/PushBasket.h"

#include <QCoreApplication>

using namespace pelor;

namespace {

// Both benchmarks take a session for their backend from fixture(), let ready() create the tables
// once, and write the same 5,000 items made by itemOf(). One writes them with its own statements,
// the other through PushBasket::SendBasket. After each iteration empty() clears the written tables
// with the timer paused, so the tables do not grow from one iteration to the next. The literals in
// the bare statements mirror the arguments of SendBasket and have to change with them.
constexpr int kItems = 5000;

using Fixture = bench::SessionFixture;
// One slot for each backend, filled through fixture() and released in main.
std::unique_ptr<Fixture> made[2];
// Sessions keep a pointer to this object, so it lives at file scope and not inside ready().
AppState appState;

// The callback drops tables left by an earlier run, including their F_ counterparts, so that
// ready() defines them anew. IF EXISTS lets the same statements pass on a fresh database.
Fixture* fixture(bool postgres)
{
    return bench::SessionOf(made, postgres, [](Database& db) {
        db.exec(QStringLiteral("DROP TABLE IF EXISTS S_ALL"));
        for (const char* t : {"S_TBLSENDINFOSET", "S_TBLSENDINFO", "S_SetDateInfo", "S_TBLREQUESTINFO"}) {
            db.exec(QStringLiteral("DROP TABLE IF EXISTS ") + QLatin1String(t));
            db.exec(QStringLiteral("DROP TABLE IF EXISTS F_") + QLatin1String(t));
        }
        return true;
    });
}

// Creates the tables the push writes to and returns false at the first failure. Both benchmarks
// call it, whichever runs first.
bool ready(Fixture* f)
{
    Session& s = *f->session;
    // The note marks a database that is already prepared, so the second benchmark on the same
    // backend goes straight to its loop.
    if (s.db().note(QStringLiteral("push-bench")) == QLatin1String("1"))
        return true;
    appState.CurrentUser.UserCode = QStringLiteral("u1");
    appState.CurrentUser.UserName = QStringLiteral("档案员");
    s.state = &appState;
    SchemaBuilder builder(s);
    if (!builder.CreateCatalogTable(QStringLiteral("S_ALL")))
        return false;
    for (const char* t : {"S_TBLSENDINFOSET", "S_TBLSENDINFO", "S_SetDateInfo", "S_TBLREQUESTINFO"})
        if (!DefineTable(builder, QLatin1String(t))) {
            qWarning("%s: %s", t, qPrintable(s.db().lastError()));
            return false;
        }
    // The bare insert names both columns, so they must exist before either benchmark starts.
    if (!EnsureColumn(s, "S_TBLSENDINFO", "EFILERIGHT", "文件查阅权限", 3, 0, true)
        || !EnsureColumn(s, "S_TBLSENDINFO", "YYRIGHT", "预约权限", 3, 0, true))
        return false;
    // Set last: after a failed step the note is missing, and the next call tries again instead of
    // working on half the tables.
    s.db().setNote(QStringLiteral("push-bench"), QStringLiteral("1"));
    return true;
}

// The item depends on i alone, so both benchmarks write equal rows. For i = 0 the keyword is
// 001-WS-0 and the record number is 1.
PushItem itemOf(int i)
{
    PushItem item;
    item.caption = QStringLiteral("文书档案");
    item.keyword = QStringLiteral("001-WS-%1").arg(i);
    item.title = QStringLiteral("推送的文件第%1件").arg(i);
    item.table = QStringLiteral("D_FILE1");
    item.did = i + 1;
    return item;
}

// S_TBLREQUESTINFO is left out because no rows are inserted into it here.
void empty(Database& db)
{
    for (const char* t : {"S_TBLSENDINFOSET", "S_TBLSENDINFO", "S_SetDateInfo"})
        db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

// The lower bound for a push: one set row, 5,000 item rows and 5,000 log rows in a single
// transaction, without a savepoint around each log row.
void BM_BarePushInserts(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    if (!ready(f)) {
        state.SkipWithError("tables");
        return;
    }
    Database& db = f->dm.DBServer;
    const QDateTime zero(ZeroDate(), QTime(0, 0));
    for (auto _ : state) {
        bool ok = db.begin();
        // COALESCE turns the NULL of an empty table into 0, so numbering starts at 1. The three
        // maxima are read once and the loops add i, which gives item rows 1 to 5,000.
        const int set = db.scalar("SELECT COALESCE(MAX(DID),0)+1 FROM S_TBLSENDINFOSET").toInt();
        const int row = db.scalar("SELECT COALESCE(MAX(DID),0)+1 FROM S_TBLSENDINFO").toInt();
        const int log = db.scalar("SELECT COALESCE(MAX(DID),0)+1 FROM S_SetDateInfo").toInt();
        ok = ok && db.exec("Insert into S_TBLSENDINFOSET(DID, TMPRIGHTBEGINDATE, TMPRIGHTENDDATE, SENDUSERCODE, "
                           "RECEIVEUSERCODE, SENDTYPE, ISRECEIVE, SENDTOPIC) Values(?,?,?,?,?,?,0,?)",
                           {set, zero, zero, "u1", "$a,b$", 0, "标题"});
        // ok is part of the loop condition, so the first failed insert ends both loops and leads
        // to the rollback below.
        for (int i = 0; ok && i < kItems; ++i) {
            const PushItem it = itemOf(i);
            ok = db.exec("Insert into S_TBLSENDINFO(DID, ArchiveTBLNameEn, ArchiveDid, SendUserName, ArchiveKeyword, "
                         "ArchiveTitle, ArchiveTBLNameCh, TBLREQUESTINFODID, TBLSENDINFOSETDID, EFILERIGHT, YYRIGHT) "
                         "Values(?,?,?,?,?,?,?,?,?,?,?)",
                         {row + i, it.table, it.did, "档案员", it.keyword, it.title, it.caption, -1, set, 3, 1});
        }
        for (int i = 0; ok && i < kItems; ++i) {
            const PushItem it = itemOf(i);
            ok = db.exec("insert into S_SetDateInfo(did,YXKSRQ,YXJSRQ,TSMBR,TSR,TITLE,EFILEQX,YYQX,SSDA,DH) "
                         "values(?,?,?,?,?,?,?,?,?,?)",
                         {log + i, "1899-12-30", "1899-12-30", "甲,乙", "档案员", it.title, it.rights, it.reserve,
                          it.caption, it.keyword});
        }
        // The request number is -1, the same value SendBasket gets, and matches no row. The update
        // is kept so that its statement counts in the time.
        ok = ok && db.exec("Update S_TBLREQUESTINFO Set ISSEND=1 Where DID=?", {-1}) && db.commit();
        if (!ok) {
            db.rollback();
            state.SkipWithError(qPrintable(db.lastError()));
            return;
        }
        state.PauseTiming();
        empty(db);
        state.ResumeTiming();
    }
}

// Times SendBasket alone. The bare loop builds its items inside the timing, while here they are
// built with the timer paused.
void BM_SendBasket(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    if (!ready(f)) {
        state.SkipWithError("tables");
        return;
    }
    PushBasket basket;
    for (auto _ : state) {
        state.PauseTiming();
        // The basket is filled anew before every send, so each iteration pushes the full 5,000
        // items.
        for (int i = 0; i < kItems; ++i)
            basket.add(itemOf(i));
        state.ResumeTiming();
        if (!basket.SendBasket(*f->session, "$a,b$", "标题", 0, -1, "甲,乙")) {
            state.SkipWithError(qPrintable(f->dm.DBServer.lastError()));
            return;
        }
        state.PauseTiming();
        empty(f->dm.DBServer);
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_BarePushInserts)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SendBasket)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

// The application object must exist before a connection is opened, because Qt finds its SQL
// drivers through it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections close before Qt's SQL drivers go.
    for (auto& f : made)
        f.reset();
    return 0;
}
