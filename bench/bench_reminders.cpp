// SPDX-License-Identifier: GPL-3.0-or-later
// The reminders and the loan statistics over 1,000,000 loans of S_BORROW (50,000 out, 5,000 of
// them overdue, 20 fonds), on SQLite and (when the test command's PostgreSQL server is reachable)
// on PostgreSQL:
//   choosing 催还管理 of a fonds (the reminder list's condition and load, and the overdue list
//   read once) beside the grid's own load of a bare overdue condition and the bare overdue select;
//   the count by record of a fonds for a year beside its bare GROUP BY.
#include "ArchiveFixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/Ensure.h"
#include "use/returns/LoanStatistics.h"
#include "use/returns/Reminders.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

constexpr int kLoans = 1000000;

// The loans of a run (fewer with a smaller archive); of one fonds, those out and overdue.
int loans() { return std::min(kLoans, bench::BenchArchiveSize().files); }
int outOfFonds() { return loans() / 400; }
int overdueOfFonds() { return loans() / 4000; }
const QString kFonds = QStringLiteral("3");
const QString kCodes = QStringLiteral("(9999,1,9998 )");
const QDateTime kNow(QDate(2026, 1, 1), QTime(9, 0));
const QDateTime kYearFrom(QDate(2025, 1, 1), QTime(0, 0));
const QDateTime kYearTo(QDate(2025, 12, 31), QTime(23, 59, 59));

// Every twentieth loan is out; the fonds run through 0 to 19 by twenties, so that each holds
// 2,500 loans out, and one loan out in ten is overdue (the others are due in ten days). The loans
// were lent over the last 700 days, a record lent again every 50,000 loans.
bool ready(bench::ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_BORROW", "S_XTGN", "S_ROLERIGHT", "S_USERROLE"}))
        return false;
    Database& db = a.db();
    const bool pg = a.postgres();
    const QString t = pg ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    const QString lent = pg ? QStringLiteral("CAST(? AS TIMESTAMP) - (DID%700) * INTERVAL '1 day'")
                            : QStringLiteral("datetime(?, '-' || (DID%700) || ' days')");
    const QString keyword = pg ? QStringLiteral("'K' || CAST(DID%50000 AS VARCHAR(8))") : QStringLiteral("'K' || (DID%50000)");
    return EnsureColumn(a.session(), "S_BORROW", "QZH", "全宗号", 1, 20, true) && EnsureBorrowIndexes(a.session())
           && db.exec("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                      "VALUES(1,1,'文书档案',1,1,0,0,0)")
           && db.exec("INSERT INTO S_BORROW(DID,PID,LIBCODE,LIBMC,JYRDM,JYRXM,KEYWORD,TITLE,JYRQ,YJGHSJ,SJGHSJ,QZH) "
                      "SELECT DID, DID, 1, '文书档案', 'u2', '张二', " + keyword + ", '文件', " + lent + ", "
                      "CASE WHEN DID%20=0 AND (DID/400)%10<>0 THEN " + t + " ELSE " + t + " END, "
                      "CASE WHEN DID%20=0 THEN NULL ELSE " + t + " END, "
                      "CAST((DID/20)%20 AS VARCHAR(4)) FROM D_FILE1 WHERE DID<=?",
                      {kNow, kNow.addDays(10), kNow.addDays(-2), kNow.addDays(-5), loans()});
}

struct Bench {
    bench::ArchiveFixture* archive = nullptr;
    AppState state;
    std::unique_ptr<Session> session;
};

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

bool loadGrid(Session& s, const QString& where, int expected)
{
    ArchiveGrid g(s);
    g.SetCon(&s.db());
    g.Auser = QStringLiteral("ROOT");
    g.Isda = false;
    g.SetTbname(QStringLiteral("S_BORROW"));
    g.Awhere = where;
    g.Isda = true;
    g.ActualReadOnly = true;
    return g.LoadData() && g.Adq().recordCount() == expected;
}

// The floor: the grid's own load of an overdue condition written out, and the overdue rows read
// by a bare select with the day counts left to the caller.
void BM_BareOverdue(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    Database& db = b.archive->db();
    const Dialect& d = db.dialect();
    const QString now = d.dateTimeLiteral(kNow);
    const QString term = QStringLiteral("ISYY IS NULL AND SJGHSJ IS NULL AND YJGHSJ<%1 AND (XJSJ IS NULL OR XJSJ<%1)").arg(now);
    const QString where = term + QStringLiteral(" AND LIBCODE IN ") + kCodes + QStringLiteral(" AND QZH='3'");
    const QString select = QStringLiteral("SELECT JYRDM,JYRXM,YJGHSJ,XJSJ FROM S_BORROW WHERE ") + term
                           + QStringLiteral(" AND QZH=?");
    for (auto _ : st) {
        if (!loadGrid(*b.session, where, overdueOfFonds()))
            st.SkipWithError("the grid did not load the overdue loans");
        Query q(db);
        std::vector<QVariant> rows;
        if (!q.open(select, {kFonds}) || !q.readRest(rows) || int(rows.size()) != 4 * overdueOfFonds())
            st.SkipWithError("the bare select failed");
    }
}

void BM_ChooseReminders(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    for (auto _ : st) {
        const LoanTerms terms(*b.session, kNow);
        if (!loadGrid(*b.session, ReminderListCondition(*b.session, terms, kFonds, kCodes), overdueOfFonds()))
            st.SkipWithError("the grid did not load the overdue loans");
        bool ok = false;
        if (ReadOverdueList(*b.session, terms, kFonds, &ok).size() != overdueOfFonds() || !ok)
            st.SkipWithError("the overdue list was not read");
    }
}

// The count by record of the fonds for 2025.
const char* kBareCount = "select LIBMC,KEYWORD,TITLE,COUNT(*) AS TJ  from S_BORROW WHERE  JYRQ>=? and JYRQ<=? and "
                         "(qzh='3') group by LIBMC,KEYWORD,TITLE";

int bareGroups(Database& db)
{
    Query q(db);
    std::vector<QVariant> rows;
    if (!q.open(QLatin1String(kBareCount), {kYearFrom, kYearTo}) || !q.readRest(rows))
        return -1;
    return int(rows.size() / 4);
}

void BM_BareGroupBy(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    for (auto _ : st)
        if (bareGroups(b.archive->db()) <= 0)
            st.SkipWithError("the bare count failed");
}

void BM_CountByRecord(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    const int groups = bareGroups(b.archive->db());
    for (auto _ : st) {
        CountResult r(b.archive->db());
        const SqlTerm sql = LoanCountStatement(b.archive->db().dialect(), LoanCountType::ByRecord, kYearFrom, kYearTo, kFonds);
        if (!r.openCount(sql, LoanCountColumns(LoanCountType::ByRecord)) || r.recordCount() != groups)
            st.SkipWithError("the count failed");
    }
}

}  // namespace

BENCHMARK(BM_BareOverdue)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseReminders)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareGroupBy)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountByRecord)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
