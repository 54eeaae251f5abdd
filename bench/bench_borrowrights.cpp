// SPDX-License-Identifier: GPL-3.0-or-later
// The borrower's right 原文借阅 evaluated over files of the million-row benchmark archive, with
// three rule rows and a three-group chain (no grant, rule or record right deciding, so every
// step runs and the type's default answers), beside the same statements run bare, on SQLite
// and (when the test command's PostgreSQL server is reachable) on PostgreSQL.
#include "ArchiveFixture.h"
#include "core/Query.h"
#include "core/schema/SystemTables.h"
#include "use/borrow/BorrowerRights.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// One pass makes 1,000 evaluations, so a result in milliseconds reads as microseconds per
// evaluation.
constexpr int kEvaluations = 1000;
// DID of the S_USER row that ready inserts with the code u2; both have to match that row.
constexpr int kBorrower = 22;
const QString kCode = QStringLiteral("u2");
const QString kFiles = QStringLiteral("D_FILE1");
const QString kVolumes = QStringLiteral("D_VOL1");

bool ready(bench::ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_USER", "S_GROUP", "S_TMPRIGHT", "S_GZOPER", "S_DAOPER", "S_MROPER",
                                             "S_XTGN", "S_ROLERIGHT", "S_USERROLE"}))
        return false;
    Database& db = a.db();
    // Group 3 lies under 2 and 2 under 1, and the borrower belongs to group 3. The fourth
    // character of QX is what the masks test: rules 1 and 2 hold 2 there and match the refusals,
    // rule 3 holds 1 and matches the grants. DID<0 fits no file that fileOf picks, so rules 2 and
    // 3 are found and counted without deciding.
    return db.exec("INSERT INTO S_GROUP(DID,PID,QZH,GID,GNAME) VALUES(1,0,'001',1,'总部'),(2,1,'001',2,'行政部'),"
                   "(3,2,'001',3,'办公室')")
           && db.exec("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(22,3,'u2','张二')")
           && db.exec("INSERT INTO S_GZOPER(DID,SRCTBL,ISUSER,GID,QX,GZ,BZ) VALUES"
                      "(1,'D_VOL1',1,22,'11121','AJH=''-1''','0'),(2,'D_FILE1',0,2,'11121','DID<0','0'),"
                      "(3,'D_FILE1',1,22,'11111','DID<0','0')")
           && db.exec("INSERT INTO S_MROPER(DID,LIBCODE,DBTYPE,QX) VALUES(1,1,2,'11111')");
}

// Null means the run is already marked as skipped, and the caller just returns.
bench::ArchiveFixture* archive(benchmark::State& state)
{
    bench::ArchiveFixture* a = bench::SharedArchive(state.range(0) == 1, bench::BenchArchiveSize(), ready);
    if (!a)
        state.SkipWithError("no database");
    return a;
}

// Scatters the evaluations over the table, so neighbouring rows are not read in turn. The result
// lies between 1 and files: i = 0 gives 1, i = 1 gives 7920, and with a million files i = 127
// gives 5714. The product is taken in 64 bits so that a large i cannot overflow; files must not be
// zero.
int fileOf(int i, int files) { return 1 + int((qint64(i) * 7919) % files); }

// Runs a select and reads its rows, as the evaluation does; the first column of the first row.
QVariant readAll(Database& db, const QString& sql, const QVariantList& binds)
{
    Query q(db);
    QVariant first;
    // A failed select, like one without rows, gives a null value.
    if (!q.open(sql, binds))
        return first;
    // Taken before the loop, which moves the query past the first row.
    if (!q.eof())
        first = q.value(0);
    // Reads every column, so the cost of fetching the values is measured along with the statement.
    for (; !q.eof(); q.next())
        for (int c = 0; c < q.columnCount(); ++c)
            benchmark::DoNotOptimize(q.value(c));
    return first;
}

// The statements one evaluation runs, in its order, with the same texts and values.
void bareEvaluation(Database& db, int did)
{
    const Dialect& d = db.dialect();
    // The borrower's groups from the nearest up to the root, as ready inserts them. The number of
    // marks must equal the number of values.
    const QString chain = QStringLiteral("?,?,?");
    const QVariantList chainBinds{3, 2, 1};
    readAll(db, "select DID,PID,USERCODE from   S_USER   where " + d.equalsIgnoringCase("USERCODE") + " ORDER BY DID",
            {kCode});
    readAll(db, "SELECT QZH FROM S_GROUP WHERE DID=?", {3});
    // One select per group, climbing from the borrower's own group to the top.
    for (int g : {3, 2, 1})
        readAll(db, "SELECT DID,PID FROM S_GROUP WHERE QZH=? AND DID=?   ORDER BY DID", {"001", g});
    for (const QString& t : {kFiles, kVolumes})
        readAll(db, "SELECT DID FROM S_ALL WHERE " + d.equalsIgnoringCase("TBLENNAME"), {t});
    // The first column, PID, is the file's volume. The statements on D_VOL1 below need it, so this
    // one has to run before them.
    const QVariant pid = readAll(db, "select PID,CREATOR from D_FILE1 where did=?", {did});
    // One text for both levels: first with the file and its DID, then with the volume and its DID.
    const QString grants = "SELECT * FROM S_TMPRIGHT WHERE " + d.equalsIgnoringCase("SRCTENNAME")
                           + " AND PID=? AND QXLX=? AND FQZT=1 AND ( GID=? or  SQRDM=?) ORDER BY DID";
    readAll(db, grants, {kFiles, did, 3, kBorrower, kCode});
    readAll(db, grants, {kVolumes, pid, 3, kBorrower, kCode});
    const QString rule = "SELECT GZ FROM S_GZOPER WHERE " + d.equalsIgnoringCase("SRCTBL");
    // Sends one lookup of rules. The values are joined in the order of the marks: table, the
    // borrower's or groups' values, mask, then BZ. The flag groups changes the sorting alone.
    const auto rules = [&](const QString& src, const QString& who, const QVariantList& whoBinds, const char* mask,
                           bool groups) {
        readAll(db, rule + who + " AND QX LIKE ? AND BZ=?" + (groups ? " order by gid desc, DID" : " order by DID"),
                QVariantList{src} + whoBinds + QVariantList{mask, "0"});
    };
    const QString user = " AND ISUSER=1  AND GID=?";
    const QString anyone = " AND GID=?";
    const QString group = " AND isuser=0 and GID in(" + chain + ")";
    const QString records = "SELECT DID FROM S_DAOPER WHERE " + d.equalsIgnoringCase("SRCTBL")
                            + " AND GID=? AND ISUSER=1 AND QX LIKE ? AND PID=?";
    const QString groupMax = "SELECT max(gid) FROM S_DAOPER WHERE " + d.equalsIgnoringCase("SRCTBL") + " AND GID IN ("
                             + chain + ") AND ISUSER=0 AND QX LIKE ? AND PID=?";
    // Runs both masks on each call, so two calls, for file and volume, send four statements.
    const auto groupRecords = [&](const QString& src, const QVariant& p) {
        for (const char* mask : {"___1_", "___2_"})
            readAll(db, groupMax, QVariantList{src} + chainBinds + QVariantList{mask, p});
    };
    // Refusals, with the volume rule's count.
    rules(kVolumes, user, {kBorrower}, "___2_", false);
    // Rule 1 is found by the lookup above, so its condition AJH='-1' is counted for this file's
    // volume.
    readAll(db, "SELECT COUNT(*) FROM D_FILE1 WHERE PID IN  (  SELECT DID FROM D_VOL1 WHERE (AJH='-1') ) AND DID=?",
            {did});
    rules(kVolumes, group, chainBinds, "___2_", true);
    // This lookup does not test ISUSER. Rule 3 has GID 22 but a 1 in the fourth place, so it is
    // not found and no count follows.
    rules(kFiles, anyone, {kBorrower}, "___2_", false);
    rules(kFiles, group, chainBinds, "___2_", true);
    // Counts the condition of rule 2, found through group 2 of the chain.
    readAll(db, "SELECT COUNT(*) FROM D_FILE1 WHERE DID=? AND (DID<0)", {did});
    readAll(db, records, {kFiles, kBorrower, "___2_", did});
    readAll(db, records, {kVolumes, kBorrower, "___2_", pid});
    groupRecords(kFiles, did);
    groupRecords(kVolumes, pid);
    // Grants, with the user rule's count.
    rules(kVolumes, user, {kBorrower}, "___1_", false);
    rules(kVolumes, group, chainBinds, "___1_", true);
    rules(kFiles, user, {kBorrower}, "___1_", false);
    // Counts the condition of rule 3, the borrower's own rule on files.
    readAll(db, "SELECT COUNT(*) FROM D_FILE1 WHERE DID=? AND (DID<0)", {did});
    rules(kFiles, group, chainBinds, "___1_", true);
    readAll(db, records, {kFiles, kBorrower, "___1_", did});
    readAll(db, records, {kVolumes, kBorrower, "___1_", pid});
    groupRecords(kFiles, did);
    groupRecords(kVolumes, pid);
    // Last step, the type's default: the QX value 11111 fits the mask, so one row is counted.
    readAll(db, "SELECT COUNT(*) FROM S_MROPER WHERE  LIBCODE=? AND QX LIKE ?", {1, "___1_"});
}

void BM_BareStatements(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    const int files = bench::BenchArchiveSize().files;
    // Goes through the same sequence of files as BM_BorrowerRight, so both meet the same rows.
    for (auto _ : state)
        for (int i = 0; i < kEvaluations; ++i)
            bareEvaluation(a->db(), fileOf(i, files));
}

void BM_BorrowerRight(benchmark::State& state)
{
    bench::ArchiveFixture* a = archive(state);
    if (!a)
        return;
    Session s = a->session();
    const int files = bench::BenchArchiveSize().files;
    for (auto _ : state) {
        int granted = 0;
        for (int i = 0; i < kEvaluations; ++i) {
            // Set anew for each evaluation, so a success cannot carry over to the next. The &&
            // reads it after the call has filled it.
            bool ok = false;
            granted += HasBorrowerEFileRight(s, "原文借阅", kCode, "0", false, QString::number(fileOf(i, files)),
                                             kFiles, &ok)
                       && ok;
        }
        // A refusal or a failed evaluation lowers the count below 1,000, which would mean that the
        // steps run were not those the bare statements copy.
        if (granted != kEvaluations)
            state.SkipWithError("the default did not answer every evaluation");
    }
}

}  // namespace

// Argument 0 stands for SQLite and 1 for PostgreSQL, as archive reads it.
BENCHMARK(BM_BareStatements)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BorrowerRight)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Lets go of the shared archives before the application object is destroyed at the end of
    // main.
    bench::DropSharedArchives();
    return 0;
}
