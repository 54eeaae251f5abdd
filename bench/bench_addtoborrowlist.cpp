// SPDX-License-Identifier: GPL-3.0-or-later
// 加入 of 500 marked files of the million-row benchmark archive with 100,000 rows in S_BORROW
// (loans out and returned, reservations, of files and volumes), beside the bare copies-out
// selects of the same records as one statement per count (loans of the volume, of the file,
// the volume's and the file's active reservations), on SQLite and (when the test command's
// PostgreSQL server is reachable) on PostgreSQL.
#include "ArchiveFixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Query.h"
#include "core/schema/Ensure.h"
#include "use/borrow/AddToBorrowList.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Times adding 500 marked files to a borrowing list against the plain counting selects for the
// same files. Both benchmarks get their archive from archive(), whose first call for each database
// kind builds it and lets ready() add the settings and loans. Both also take their records from
// markedList(), and the loan SQL in ready() repeats its arithmetic, so these must change together.
constexpr int kMarked = 500;
constexpr int kLoans = 100000;
// Fixed so that the reservations ready() writes, running from one day before to two days after it,
// are active for bareCopiesOut whatever the real date is.
const QDateTime kNow(QDate(2026, 1, 1), QTime(9, 0));

// Scatters the marked files over the table instead of taking neighbouring rows. With a million
// files, 0 gives 1, 1 gives 7920 and 499 gives 951582. As 7919 is prime, indexes below files give
// different ids unless files is a multiple of it.
int fileOf(int i, int files) { return 1 + int((qint64(i) * 7919) % files); }

QString markedList(int files)
{
    QStringList ids;
    for (int i = 0; i < kMarked; ++i)
        ids << QString::number(fileOf(i, files));
    return ids.join(QLatin1Char(','));
}

// Runs once per database kind, through SharedArchive, which discards the archive if this returns
// false.
bool ready(bench::ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_BORROW"}))
        return false;
    Database& db = a.db();
    const int files = bench::BenchArchiveSize().files;
    const int volumes = bench::BenchArchiveSize().volumes;
    // Traced for a million files and 10000 volumes: loan 20 is for volume 21, loan 12 for file
    // 95029, which is fileOf(12), and loan 13 for file 102948. The 500 and 7919 inside the SQL
    // text repeat kMarked and the factor in fileOf.
    const QString n = QString::number(files);
    // Half the loans fall on the marked files, the rest anywhere; a tenth are volume loans.
    const QString pid = QStringLiteral("CASE WHEN DID%10=0 THEN 1+DID%") + QString::number(volumes)
                        + QStringLiteral(" WHEN DID%2=0 THEN 1+((DID%500)*7919)%") + n + QStringLiteral(" ELSE 1+(DID*7919)%")
                        + n + QStringLiteral(" END");
    // A bound time inside CASE needs its type on PostgreSQL.
    const QString t = a.postgres() ? QStringLiteral("CAST(? AS TIMESTAMP)") : QStringLiteral("?");
    // The catalogue call above must come first, as it defines the S_ tables used here. Loans are
    // derived from file rows, so an archive under 100,000 files gets fewer of them. Loan 21 is a
    // reservation (divisible by 7), loan 9 was returned three days before kNow (divisible by 3 but
    // not 7), and loan 8 is still out. The binds follow the order of the placeholders: return
    // time, reservation start and end, then the row limit.
    return EnsureColumn(a.session(), "S_BORROW", "QZH", "全宗号", 1, 20, true) && EnsureBorrowIndexes(a.session())
           && db.exec("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                      "VALUES(1,1,'文书档案',1,1,0,0,0)")
           && db.exec("CREATE TABLE D_PATHCONFIG1(DID INTEGER PRIMARY KEY,PATHNAME VARCHAR(50),PATHVALUE VARCHAR(50),"
                      "BZ VARCHAR(50))")
           && db.exec("INSERT INTO D_PATHCONFIG1(DID,PATHNAME,PATHVALUE,BZ) VALUES(1,'MRBLFS','0','')")
           && db.exec("UPDATE D_FILE1 SET GDFS=2 WHERE DID IN (" + markedList(files) + ")")
           && db.exec("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRDM,ISYY,SJGHSJ,YYSJ,YYYXSJ,WBX) SELECT DID, " + pid
                          + ", 1, CASE WHEN DID%10=0 THEN '案卷' ELSE '文件' END, 'u2', "
                            "CASE WHEN DID%7=0 THEN 1 END, CASE WHEN DID%3=0 AND DID%7<>0 THEN " + t
                          + " END, CASE WHEN DID%7=0 THEN " + t + " END, CASE WHEN DID%7=0 THEN " + t
                          + " END, '正本' FROM D_FILE1 WHERE DID<=?",
                      {kNow.addDays(-3), kNow.addDays(-1), kNow.addDays(2), kLoans});
}

// A null result has already marked the benchmark as skipped, so the caller only has to return.
bench::ArchiveFixture* archive(benchmark::State& state)
{
    bench::ArchiveFixture* a = bench::SharedArchive(state.range(0) == 1, bench::BenchArchiveSize(), ready);
    if (!a)
        state.SkipWithError("no database");
    return a;
}

// Fetches the rows and counts them here rather than in SQL. A statement that fails to open counts
// as 0.
int rowsOf(Database& db, const QString& sql, const QVariantList& binds)
{
    Query q(db);
    int n = 0;
    if (q.open(sql, binds))
        for (; !q.eof(); q.next())
            ++n;
    return n;
}

// The copies out of one file of a type with volumes, one select per count.
int bareCopiesOut(Database& db, int file, int volume)
{
    const QString loans = QStringLiteral(" and ((isyy is null) and (sjghsj is null or sjghsj='')) ");
    const QString reserved = QStringLiteral(" and (isyy=1 and yysj<=? and yyyxsj>=?)");
    // Differs from the condition above only in requiring an empty jyrq. The insert in ready() does
    // not set that column.
    const QString reservedFree = QStringLiteral(" and (isyy=1 and jyrq is null and yysj<=? and yyyxsj>=?)");
    const QString head = QStringLiteral("Select DID From S_BORROW Where PID=? and libcode=? and volorfile= ?");
    // A loan of the whole volume also takes the file out, so both are counted. That makes four
    // statements per file, 2000 per iteration for 500 files.
    return rowsOf(db, head + loans, {volume, 1, QStringLiteral("案卷")})
           + rowsOf(db, head + loans, {file, 1, QStringLiteral("文件")})
           + rowsOf(db, head + reserved, {volume, 1, QStringLiteral("案卷"), kNow, kNow})
           + rowsOf(db, head + reservedFree, {file, 1, QStringLiteral("文件"), kNow, kNow});
}

void BM_BareCopiesOut(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    Database& db = a->db();
    const int files = bench::BenchArchiveSize().files;
    // Ids and volumes are read before the timed loop, so looking them up is not part of the
    // measurement.
    QList<QPair<int, int>> records;
    Query q(db);
    q.open("SELECT DID,PID FROM D_FILE1 WHERE DID IN (" + markedList(files) + ") ORDER BY DID");
    for (; !q.eof(); q.next())
        records << qMakePair(q.value(0).toInt(), q.value(1).toInt());
    for (auto _ : state) {
        int out = 0;
        for (const auto& r : records)
            out += bareCopiesOut(db, r.first, r.second);
        benchmark::DoNotOptimize(out);
    }
}

// Answers what AddToBorrowList asks of its caller with fixed values, so no dialog interrupts the
// timing. The node, grid and list are handed out as pointers or references to members, so the
// object must outlive the call.
class Registration : public BorrowRegistration {
public:
    explicit Registration(const Session& s) : grid(s) { node = TJYRec{1, 1, 2, 1, 1, {}}; }
    const TJYRec* ChosenNode() const override { return &node; }
    QString ChosenCaption() const override { return QStringLiteral("文件"); }
    ArchiveGrid& Grid() override { return grid; }
    int ReservationView() const override { return 0; }
    BorrowList& List() override { return list; }
    std::optional<QString> ChooseCopyKind(int, bool, int, int) override { return QStringLiteral("副本"); }

    ArchiveGrid grid;
    TJYRec node;
    BorrowList list;
};

void BM_AddToBorrowList(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    Session s = a->session();
    Registration reg(s);
    reg.grid.SetCon(&a->db());
    reg.grid.Auser = QStringLiteral("ROOT");
    reg.grid.SetTbname(QStringLiteral("D_FILE1"));
    // Restricts the grid to the marked files, which lets SelectAll() below mark exactly those.
    // build() gives every file STATUS 0, so that condition removes none.
    reg.grid.Alimit = "STATUS=0 AND DID IN (" + markedList(bench::BenchArchiveSize().files) + ")";
    if (!reg.grid.LoadData()) {
        state.SkipWithError("the grid did not load");
        return;
    }
    reg.grid.SelectAll();
    // Loading and marking happen once, outside the timing. The list is emptied each time so that
    // every iteration adds the same files to an empty list.
    for (auto _ : state) {
        reg.list.clear();
        if (AddToBorrowList(s, reg) != kMarked)
            state.SkipWithError("not every marked file was added");
    }
}

}  // namespace

BENCHMARK(BM_BareCopiesOut)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddToBorrowList)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Comes first, so that the zone is set before any date is converted.
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the archives while app still exists; left to static destruction, they would close
    // their connections after it is gone.
    bench::DropSharedArchives();
    return 0;
}
