// SPDX-License-Identifier: GPL-3.0-or-later
// The borrowing registration over the 1,000,000 files of the benchmark archive grouped by 年度
// (50 values) and 保管期限 (10), on SQLite and (when the test command's PostgreSQL server is
// reachable) on PostgreSQL, each beside the bare statements it is measured against:
//   expanding the file level and a year node beside their bare DISTINCT selects;
//   choosing a period node (right, limits, the grid's load) beside the grid's own load;
//   lending 200 rows taken from reservations beside the bare inserts and the update in one
//   transaction, for a temporary borrower (no rights asked) and for a registered one.
#include "ArchiveFixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/Ensure.h"
#include "use/borrow/Grouping.h"
#include "use/borrow/Lending.h"
#include "use/borrow/RegistrationTree.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Used for the reservations made by ready, the rows of reservedList and the marks of BM_BareLend,
// so the three always agree in number.
constexpr int kLent = 200;
constexpr int kFirstReservation = 1;
const QString kFiles = QStringLiteral("D_FILE1");
const QString kArchiveFonds = QStringLiteral("Q001");

// Prepares the shared archive for all the benchmarks here. The steps are chained, so the first
// failure stops the rest and is returned as false.
bool ready(bench::ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_BORROW", "S_BORROWMLS", "S_XTGN", "S_ROLERIGHT",
                                             "S_USERROLE", "S_USER", "S_GROUP", "S_TMPRIGHT", "S_GZOPER", "S_DAOPER",
                                             "S_MROPER"}))
        return false;
    Session s = a.session();
    Database& db = a.db();
    // Both columns have to exist before the statements below: the UPDATE writes BGQX and the
    // S_BORROW insert writes QZH.
    if (!EnsureColumn(s, "D_FILE1", "BGQX", "保管期限", 1, 16, true) || !EnsureColumn(s, "S_BORROW", "QZH", "全宗号", 1, 20, true))
        return false;
    // Two values per reservation, DID and PID. Reservation 1 points at file 1 and reservation 200
    // at file 200, the same pairs that reservedList builds.
    QVariantList reservations;
    QString marks;
    for (int i = 0; i < kLent; ++i) {
        marks += marks.isEmpty() ? "(?,?,1,1,'001')" : ",(?,?,1,1,'001')";
        reservations << kFirstReservation + i << i + 1;
    }
    // The integer division spreads years and periods evenly. DID 10 gives 2010 and P0, DID 60
    // gives 2010 and P1, and DID 510 gives 2010 and P0 again. A pair of year and period thus
    // recurs every 500 files, which periodRows relies on.
    return db.exec("UPDATE D_FILE1 SET ND=CAST(2000 + DID % 50 AS VARCHAR(8)), BGQX='P' || CAST((DID / 50) % 10 AS VARCHAR(4))")
           && db.exec("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                      "VALUES(1,1,'文书档案',1,1,0,0,0)")
           && db.exec("INSERT INTO S_BORROWMLS(DID,TBLNAME,FIELDNAME,PXFS,BZ,BZONE,BZTWO) VALUES"
                      "(1,'D_FILE1','ND','ASC','','1',''),(2,'D_FILE1','BGQX','ASC','','2','')")
           && db.exec("INSERT INTO S_GROUP(DID,PID,QZH,GID,GNAME) VALUES(1,0,'001',1,'办公室')")
           && db.exec("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(22,1,'u2','张二')")
           && db.exec("INSERT INTO S_MROPER(DID,LIBCODE,DBTYPE,QX) VALUES(1,1,2,'11111')")
           && db.exec("INSERT INTO S_BORROW(DID,PID,LIBCODE,ISYY,QZH) VALUES" + marks, reservations);
}

// The archive is shared and not owned. The session points into state, so state is declared first
// and outlives it, and a Bench must not be copied or moved once setUp has run.
struct Bench {
    bench::ArchiveFixture* archive = nullptr;
    AppState state;
    std::unique_ptr<Session> session;
};

// Fills b for one benchmark run. On false the run is already marked as skipped, and the caller
// must return without touching archive or session, which are still null.
bool setUp(benchmark::State& st, Bench& b)
{
    b.archive = bench::SharedArchive(st.range(0) == 1, bench::BenchArchiveSize(), ready);
    if (!b.archive) {
        st.SkipWithError("no database");
        return false;
    }
    b.state.CurrentUser.UserCode = QStringLiteral("ROOT");
    b.state.CurrentUser.UserName = QStringLiteral("管理员");
    b.state.CurrentUser.DID = QStringLiteral("1");
    b.state.CurrentUser.QZH = kArchiveFonds;
    b.session = std::make_unique<Session>(b.archive->session());
    // Attaches this run's own user, ROOT in fonds Q001, to the session.
    b.session->state = &b.state;
    return true;
}

// Counts the distinct values that are not blank; a null reads as an empty text and is left out. A
// failed select gives -1, which matches none of the expected counts.
int bareDistinct(Database& db, const QString& sql)
{
    Query q(db);
    if (!q.open(sql))
        return -1;
    int n = 0;
    for (; !q.eof(); q.next())
        n += !q.value(0).toString().trimmed().isEmpty();
    return n;
}

// The conditions begin with " and " because they are appended to an existing condition, as
// BM_GridLoadPeriod does. Year 2010 with period P0 does occur in the data: files 10, 510, 1010 and
// so on.
const TJYRec kFileLevel{1, 1, 2, 1, 1, {}};
const TJYRec kYear{1, 1, 3, 0, 0, QStringLiteral(" and ND='2010'")};
const TJYRec kPeriod{2, 1, 3, 0, 0, QStringLiteral(" and ND='2010' and BGQX='P0'")};

void BM_BareDistinctYears(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    // DID % 50 takes 50 values, so the years run from 2000 to 2049.
    for (auto _ : st)
        if (bareDistinct(b.archive->db(), "SELECT DISTINCT ND FROM D_FILE1") != 50)
            st.SkipWithError("not 50 years");
}

void BM_ExpandFileLevel(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    // Compares with BM_BareDistinctYears: the same 50 years, here returned as child nodes.
    for (auto _ : st)
        if (GroupingChildren(*b.session, kFileLevel).size() != 50)
            st.SkipWithError("not 50 year nodes");
}

void BM_BareDistinctPeriods(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    // Reads the periods over the whole table, with no condition on the year.
    for (auto _ : st)
        if (bareDistinct(b.archive->db(), "SELECT DISTINCT BGQX FROM D_FILE1") != 10)
            st.SkipWithError("not 10 periods");
}

void BM_ExpandYear(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    // The year 2010 contains all ten periods: files 10, 60, 110 and on to 460 carry P0 to P9.
    for (auto _ : st)
        if (GroupingChildren(*b.session, kYear).size() != 10)
            st.SkipWithError("not 10 period nodes");
}

// The rows of one year and period: a five-hundredth of the files.
int periodRows() { return bench::BenchArchiveSize().files / 500; }

void BM_GridLoadPeriod(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    // The limit is written out by hand, so no rights are evaluated here. BM_ChoosePeriodNode gets
    // its limit from LimitsOfNode instead.
    const QString limit = " STATUS=0 AND ( ATTR=0 OR ATTR=1) AND  QZH= 'Q001'" + kPeriod.Condition;
    for (auto _ : st) {
        // A new grid on each pass, so its construction is timed and no rows are carried over from
        // the pass before.
        ArchiveGrid g(*b.session);
        g.SetCon(&b.archive->db());
        g.SetTbname(kFiles);
        g.Auser = QStringLiteral("ROOT");
        g.Alimit = limit;
        // Leaves a slack of one row: with a million files the period's share is 2,000, and 1,999
        // are accepted.
        if (!g.LoadData() || g.Adq().recordCount() < periodRows() - 1)
            st.SkipWithError("the grid did not load the period");
    }
}

void BM_ChoosePeriodNode(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    for (auto _ : st) {
        ArchiveGrid g(*b.session);
        // Evaluated inside the timed loop, since choosing a node includes finding its right and
        // limits. The time beyond BM_GridLoadPeriod is mainly this call.
        const std::optional<NodeLimits> limits = LimitsOfNode(*b.session, kPeriod, kArchiveFonds);
        if (!limits) {
            st.SkipWithError("no limits");
            return;
        }
        // Table, limit and fonds come from the node's limits; the rest of the load is as in
        // BM_GridLoadPeriod.
        g.SetCon(&b.archive->db());
        g.SetTbname(limits->table);
        g.Auser = QStringLiteral("ROOT");
        g.Alimit = limits->alimit;
        g.Aqzh = limits->aqzh;
        if (!g.LoadData() || g.Adq().recordCount() < periodRows() - 1)
            st.SkipWithError("the grid did not load the period");
    }
}

// The loans written by a run go, and the reservations wait again.
void putBack(Database& db)
{
    // The order matters. Loans have no ISYY, while reservations hold 1 or, once lent, 0. Were the
    // UPDATE first, the loans would get 1 too, and the DELETE would no longer find them.
    db.exec("DELETE FROM S_BORROW WHERE ISYY IS NULL");
    db.exec("UPDATE S_BORROW SET ISYY=1");
}

// Builds the list to lend, matching the reservations that ready inserted: row 0 is file 1 with
// reservation 1, row 199 is file 200 with reservation 200.
BorrowList reservedList()
{
    BorrowList list;
    for (int i = 0; i < kLent; ++i) {
        BorrowRow r;
        r[kTypeName] = QStringLiteral("文书档案");
        r[kLevelText] = r[kLevelAgain] = QStringLiteral("文件");
        r[kKeyword] = QStringLiteral("Q001-%1").arg(i + 1);
        r[kTitle] = QStringLiteral("文件%1").arg(i + 1);
        r[kCopyKind] = QStringLiteral("正本");
        r[kRecordDid] = QString::number(i + 1);
        r[kTypeCode] = QStringLiteral("1");
        // Ties the row to its waiting reservation in S_BORROW.
        r[kReservation] = QString::number(kFirstReservation + i);
        r[kFonds] = QStringLiteral("001");
        list.append(r);
    }
    return list;
}

void BM_BareLend(benchmark::State& st)
{
    Bench b;
    if (!setUp(st, b))
        return;
    Database& db = b.archive->db();
    const BorrowList list = reservedList();
    const QDateTime t(QDate(2024, 3, 1), QTime(9, 0));
    // One mark per reservation, so a single UPDATE covers all 200.
    QString marks;
    QVariantList dids;
    for (int i = 0; i < kLent; ++i) {
        marks += marks.isEmpty() ? "?" : ",?";
        dids << kFirstReservation + i;
    }
    for (auto _ : st) {
        // Restoring the table is not timed, yet it must precede each pass, so that every pass
        // starts from 200 waiting reservations and no loans.
        st.PauseTiming();
        putBack(db);
        st.ResumeTiming();
        Transaction tx(db);
        // Once ok is false, the remaining statements and the commit are not run.
        bool ok = tx.ok() && db.exec("UPDATE S_BORROW SET ISYY=0 WHERE DID IN (" + marks + ")", dids);
        // The highest DID is read once and the new ones are counted on from it. With reservations
        // 1 to 200 in the table, the loans take 201 to 400.
        const int first = GetMaxId(db, "S_BORROW", "DID") + 1;
        for (int i = 0; ok && i < kLent; ++i) {
            const BorrowRow& r = list.row(i);
            // ISYY is not among the columns, so it stays null, and that is how putBack recognises
            // a loan. The values follow the column order; the due date is 30 days after 1 March
            // 2024, which is 31 March.
            ok = db.exec("INSERT INTO S_BORROW(DID,PID,KEYWORD,TITLE,JYRDM,JYRXM,JYRQ,WBX,YJGHSJ,OPERATOR,LIBCODE,LIBMC,"
                         "JYMD,VOLORFILE,XLH,QZH,GNAME,WBXFIELD,BZ) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                         {first + i, r[kRecordDid].toLongLong(), r[kKeyword], r[kTitle], QString(), "外单位李四", t,
                          r[kCopyKind], t.addDays(30), "管理员", 1, r[kTypeName], "查证", r[kLevelText], r[kSerial],
                          r[kFonds], "外单位", r[kRetention], "急"});
        }
        if (!ok || !tx.commit())
            st.SkipWithError("the bare lending failed");
    }
    // The last pass leaves its loans behind, and the archive is shared with the benchmarks that
    // follow.
    putBack(db);
}

// Common body of the two lending benchmarks, which differ just in the borrower.
void lend(benchmark::State& st, bool temporary)
{
    Bench b;
    if (!setUp(st, b))
        return;
    const BorrowList list = reservedList();
    LoanEntry e;
    e.temporary = temporary;
    // A temporary borrower has no code. The registered one is u2, the user that ready inserts into
    // S_USER.
    e.code = temporary ? QString() : QStringLiteral("u2");
    e.name = temporary ? QStringLiteral("李四") : QStringLiteral("张二");
    e.department = QStringLiteral("外单位");
    e.time = QDateTime(QDate(2024, 3, 1), QTime(9, 0));
    e.periodDays = 30;
    e.purpose = QStringLiteral("查证");
    e.memo = QStringLiteral("急");
    for (auto _ : st) {
        st.PauseTiming();
        putBack(b.archive->db());
        st.ResumeTiming();
        // Any other outcome counts as a failure, so a refused loan cannot pass for a quick one.
        if (LendBorrowList(*b.session, list, e).outcome != LendResult::Lent)
            st.SkipWithError("the lending failed");
    }
    putBack(b.archive->db());
}

void BM_LendTemporary(benchmark::State& st) { lend(st, true); }
void BM_LendRegistered(benchmark::State& st) { lend(st, false); }

}  // namespace

// In all of these, argument 0 runs on SQLite and 1 on PostgreSQL; setUp reads it.
BENCHMARK(BM_BareDistinctYears)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandFileLevel)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDistinctPeriods)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandYear)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridLoadPeriod)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChoosePeriodNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLend)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LendTemporary)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LendRegistered)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done by hand before main returns, while the application object still exists.
    bench::DropSharedArchives();
    return 0;
}
