// SPDX-License-Identifier: GPL-3.0-or-later
// The return management over 1,000,000 loans of S_BORROW (50,000 out, 20 fonds), on SQLite and
// (when the test command's PostgreSQL server is reachable) on PostgreSQL:
//   choosing 归还管理 of a fonds (the library-code list, the condition, the grid's load) beside
//   the grid's own load of that condition;
//   returning 1,000 selected loans beside the bare UPDATE of those rows.
#include "ArchiveFixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/UserState.h"
#include "core/schema/Ensure.h"
#include "use/returns/ReturnManagement.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

constexpr int kLoans = 1000000;
constexpr int kReturned = 1000;

// The loans of a run (fewer with a smaller archive) and the loans out of one fonds.
int loans() { return std::min(kLoans, bench::BenchArchiveSize().files); }
// One loan in 20 is out and one in 20 of those belongs to a given fonds, hence the 400: 1,000,000
// loans give 2,500.
int outOfFonds() { return loans() / 400; }
// Capped so that selection() never looks for more loans than the fonds has out, which in a small
// archive would run past the last row.
int returned() { return std::min(kReturned, outOfFonds()); }
// Kept as text for the condition; selection() turns it into a number to match the fonds computed
// in ready().
const QString kFonds = QStringLiteral("3");
const QDateTime kNow(QDate(2026, 1, 1), QTime(9, 0));

// Every twentieth loan is out; the fonds run through 0 to 19 by twenties, so that each holds
// 2,500 loans out.
bool ready(bench::ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_BORROW", "S_XTGN", "S_ROLERIGHT", "S_USERROLE"}))
        return false;
    Database& db = a.db();
    // The cast gives PostgreSQL the type of the bound dates, which it cannot infer from a bare
    // mark inside a SELECT list or a CASE.
    const QString t = a.postgres() ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    return EnsureColumn(a.session(), "S_BORROW", "QZH", "全宗号", 1, 20, true) && EnsureBorrowIndexes(a.session())
           && db.exec("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                      "VALUES(1,1,'文书档案',1,1,0,0,0)")
           && db.exec("INSERT INTO S_BORROW(DID,PID,LIBCODE,JYRDM,JYRXM,TITLE,JYRQ,SJGHSJ,QZH) SELECT DID, DID, 1, 'u2', "
                      "'张二', '文件', " + t + ", CASE WHEN DID%20=0 THEN NULL ELSE " + t
                          + " END, CAST((DID/20)%20 AS VARCHAR(4)) FROM D_FILE1 WHERE DID<=?",
                      {kNow.addDays(-10), kNow.addDays(-2), loans()});
}

// The session holds a pointer to state, so a Bench must stay where setUp() filled it and not be
// copied or moved. Members are destroyed in reverse order, so the session goes before the state it
// points to.
struct Bench {
    bench::ArchiveFixture* archive = nullptr;
    AppState state;
    std::unique_ptr<Session> session;
};

// Returns false after marking the benchmark as skipped; the caller then has only to return.
bool setUp(benchmark::State& st, Bench& b)
{
    b.archive = bench::SharedArchive(st.range(0) == 1, bench::BenchArchiveSize(), ready);
    if (!b.archive) {
        st.SkipWithError("no database");
        return false;
    }
    b.state.CurrentUser.UserCode = QStringLiteral("ROOT");
    b.state.CurrentUser.DID = QStringLiteral("1");
    b.session = std::make_unique<Session>(b.archive->session());
    b.session->state = &b.state;
    return true;
}

void setUpGrid(ArchiveGrid& g, Session& s, const QString& where)
{
    g.SetCon(&s.db());
    g.Auser = QStringLiteral("ROOT");
    g.Isda = false;
    g.SetTbname(QStringLiteral("S_BORROW"));
    g.Awhere = where;
}

void BM_GridLoad(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    // The library codes are a literal and the condition is built before the loop, so only the
    // grid's own setup and load are timed, unlike in BM_ChooseReturns.
    const QString where = ReturnListCondition(*b.session, kFonds, QStringLiteral("(9999,1,9998 )"));
    for (auto _ : st) {
        ArchiveGrid g(*b.session);
        setUpGrid(g, *b.session, where);
        // The count check guards the comparison: a condition that matched other rows would
        // otherwise yield a time for different work.
        if (!g.LoadData() || g.Adq().recordCount() != outOfFonds())
            st.SkipWithError("the grid did not load the fonds' loans");
    }
}

void BM_ChooseReturns(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    for (auto _ : st) {
        ArchiveGrid g(*b.session);
        // Read again in each iteration, since opening the list of codes is part of what the user
        // waits for.
        const QString list = LibraryCodeList(*b.session);
        setUpGrid(g, *b.session, ReturnListCondition(*b.session, kFonds, list));
        g.Isda = true;
        g.ActualReadOnly = true;
        if (!g.LoadData() || g.Adq().recordCount() != outOfFonds())
            st.SkipWithError("the grid did not load the fonds' loans");
    }
}

// The first 1,000 loans out of the fonds.
QStringList selection()
{
    QStringList dids;
    // Steps through the loans that are out and keeps those of fonds 3: 60, 460, 860 and so on, 400
    // apart. The thousandth is 60 + 999 * 400 = 399,660.
    for (int did = 20; dids.size() < returned(); did += 20)
        if ((did / 20) % 20 == kFonds.toInt())
            dids << QString::number(did);
    return dids;
}

// Makes the given loans out again by clearing the two columns that a return fills.
void putBack(Database& db, const QStringList& dids)
{
    db.exec("UPDATE S_BORROW SET SJGHSJ=NULL,JYXG=NULL WHERE DID IN (" + dids.join(',') + ")");
}

// Resets the loans with the clock stopped, so each iteration returns loans that are out without
// the reset counting in its time.
void putBack(benchmark::State& st, Database& db, const QStringList& dids)
{
    st.PauseTiming();
    putBack(db, dids);
    st.ResumeTiming();
}

void BM_BareUpdate(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    const QStringList dids = selection();
    QString marks;
    // The two values of the SET clause come first, then one DID per mark, in the order of the
    // marks in the statement.
    QVariantList binds{kNow, QStringLiteral("按时")};
    for (const QString& d : dids) {
        marks += marks.isEmpty() ? "?" : ",?";
        binds << d.toLongLong();
    }
    const QString sql = "UPDATE S_BORROW SET SJGHSJ=?,JYXG=? WHERE DID IN (" + marks + ")";
    for (auto _ : st) {
        putBack(st, b.archive->db(), dids);
        // The affected row count must equal the selection; a statement that ran but hit fewer rows
        // is reported as an error.
        if (b.archive->db().execCount(sql, binds) != returned())
            st.SkipWithError("the update failed");
    }
    putBack(b.archive->db(), dids);  // the other benchmarks read the fonds' loans out
}

void BM_ReturnLoans(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    const QStringList dids = selection();
    for (auto _ : st) {
        putBack(st, b.archive->db(), dids);
        if (ReturnLoans(*b.session, dids, kNow, QStringLiteral("按时")) != ReturnOutcome::Returned)
            st.SkipWithError("the return failed");
    }
    // As in BM_BareUpdate, the fonds gets its loans out back; otherwise the count check in the
    // grid benchmarks would fail if they ran afterwards.
    putBack(b.archive->db(), dids);
}

}  // namespace

// The argument selects the database: setUp() takes 1 as PostgreSQL and 0 as SQLite.
BENCHMARK(BM_GridLoad)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseReturns)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUpdate)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReturnLoans)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The archives are shared by all the benchmarks above, so they are dropped only after the last
    // one has run.
    bench::DropSharedArchives();
    return 0;
}
