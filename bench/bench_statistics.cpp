// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics over the benchmark archive, each beside its bare statement, on SQLite and (when
// the test command's PostgreSQL server is reachable) on PostgreSQL: a scheme grouped by two
// fields, the workload of 300 users over a log of a million rows, and 数量汇总 of the same users
// over the archive's three tables. The archive's rows are given creators among the users.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "core/Database.h"
#include "core/Query.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SystemTables.h"
#include "reports/statistics/StatSchemes.h"
#include "reports/statistics/Workload.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// The literal 300 in the CREATOR update inside ready() has to stay equal to this. The workload and
// quantity benchmarks also compare their row counts with it, so changing one alone makes them
// report an error.
constexpr int kUsers = 300;
constexpr int kLogRows = 1000000;
// The log starts on 1 January 2020 at 08:00 with a row every 31 seconds, so a million rows reach
// late December. This period lies inside that span, so the date condition cuts rows off at both
// ends.
const Period kPeriod{QDate(2020, 3, 1), QDate(2020, 9, 30)};

QString user(int i) { return QStringLiteral("u%1").arg(i % kUsers); }

// Passed to SharedArchive as the step that fills the archive. The bulk rows go in under one
// transaction; the CREATOR updates, the index and ANALYZE run after its commit. The checked steps
// return false at the first failure, while the results of ANALYZE are ignored.
bool ready(ArchiveFixture& a)
{
    Database& db = a.db();
    if (!bench::RegisterArchiveCatalogue(a, {"S_LOG", "S_USER", "S_GROUP", "S_QZH", "S_DALX"}))
        return false;
    Transaction t(db);
    const QDateTime base(QDate(2020, 1, 1), QTime(8, 0));
    // The && chain stops at the first insert that fails. All 300 users get PID 10, the DID of the
    // one S_GROUP row, and the workload benchmarks select their users by that 10.
    const bool filled =
        bench::InsertRows(db, "INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES", 4, kUsers,
                          [](int i) { return QVariantList{i + 1, 10, user(i), QStringLiteral("职工%1").arg(i)}; })
        && db.exec(QStringLiteral("INSERT INTO S_GROUP(DID,PID,GID,GNAME,QZH) VALUES(10,0,1,'办公室','Q001')"))
        && db.exec(QStringLiteral("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) "
                                  "VALUES(1,1,0,0,1,1,'文书',0)"))
        && bench::InsertRows(db, "INSERT INTO S_LOG(DID,USERCODE,OPERATION,OPERTIME) VALUES", 4, kLogRows,
                             [&](int i) {
                                 // Dividing by 7 first keeps the operation independent of the user
                                 // code. With a plain i % 4, i % 400 would fix the operation and
                                 // each user would have only one kind. As it is, u0 at rows 0,
                                 // 400, 800 and 1200 gets indexes 0, 1, 2 and 3. The array is
                                 // static so that a million calls build it once.
                                 static const QString ops[4] = {QStringLiteral("增加"), QStringLiteral("删除"),
                                                                QStringLiteral("挂接"), QStringLiteral("修改")};
                                 // 400 codes: a quarter of the log is by users outside the group.
                                 return QVariantList{i + 1, QStringLiteral("u%1").arg(i % 400), ops[(i / 7) % 4],
                                                     base.addSecs(i * 31LL)};
                             });
    if (!filled || !t.commit())
        return false;
    // This gives the same codes as user(): DID 299 becomes u299, DID 300 becomes u0 and DID 301
    // becomes u1. Without it the quantity counts would not find their users as creators.
    for (const char* table : {ArchiveFixture::kProjects, ArchiveFixture::kVolumes, ArchiveFixture::kFiles})
        if (!db.exec(QStringLiteral("UPDATE %1 SET CREATOR='u' || (DID % 300)").arg(QLatin1String(table))))
            return false;
    // Built after the rows are in, so that the million inserts need not maintain it. The column
    // order follows the workload conditions: equality on user and operation first, then the range
    // on time.
    if (!db.exec(QStringLiteral("CREATE INDEX IX_S_LOG_USER ON S_LOG(USERCODE,OPERATION,OPERTIME)")))
        return false;
    // PostgreSQL plans from gathered statistics, which may not yet reflect a bulk load, so they
    // are gathered here before anything is timed.
    if (a.postgres())
        for (const char* table : {"S_LOG", "S_USER", ArchiveFixture::kProjects, ArchiveFixture::kVolumes,
                                  ArchiveFixture::kFiles})
            db.exec(QStringLiteral("ANALYZE ") + QLatin1String(table));
    return true;
}

ArchiveFixture* archive(bool postgres) { return bench::SharedArchive(postgres, bench::BenchArchiveSize(), ready); }

// Declares `a` in the calling function and returns from that function when there is no archive, so
// it must stand at the start of a void benchmark whose parameter is called state. Argument 1
// selects PostgreSQL, 0 SQLite.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// Steps through to the end, so that the time includes fetching the rows and not just starting the
// statement. The query is used up afterwards; an empty result gives 0.
int readAll(Query& q)
{
    int n = 0;
    for (; !q.eof(); q.next())
        ++n;
    return n;
}

// Groups by ND ascending and BC descending with a count of DID. BM_Scheme_Bare writes the same
// grouping and order by hand, so the two must be changed together.
StatScheme twoGroups()
{
    StatScheme s;
    s.tableCaption = QStringLiteral("文件");
    s.table = QString::fromLatin1(ArchiveFixture::kFiles);
    s.groups = {{QStringLiteral("年度"), QStringLiteral("ND"), QStringLiteral("升序"), 3},
                {QStringLiteral("版次"), QStringLiteral("BC"), QStringLiteral("降序"), 2}};
    s.stats = {{QStringLiteral("计数"), QStringLiteral("DID"), QStringLiteral("计数"), 2}};
    return s;
}

void BM_Scheme_Run(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    for (auto _ : state) {
        // Composing sits inside the loop, so its cost is part of the measure. The condition 1=1
        // holds for every row and so narrows nothing.
        const auto st = ComposeSchemeStatement(session, twoGroups(), QStringLiteral("1=1"));
        Query q(a->db());
        // The test of st comes first because the || chain then stops before an empty result is
        // dereferenced. A statement that runs but returns no rows counts as a failure too.
        if (!st || !q.open(st->select + st->condition + st->group + st->order) || readAll(q) == 0) {
            state.SkipWithError("the scheme did not run");
            break;
        }
    }
}

void BM_Scheme_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    for (auto _ : state) {
        Query q(a->db());
        if (!q.open(QStringLiteral("SELECT ND, BC, count(*) FROM D_FILE1 WHERE STATUS=0 GROUP BY ND,BC "
                                   "ORDER BY ND, BC desc"))
            || readAll(q) == 0) {
            state.SkipWithError("the statement did not run");
            break;
        }
    }
}

void BM_Workload_Count(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    for (auto _ : state) {
        const auto rows = CountWorkload(session, {{10}, {}}, kPeriod);
        if (!rows || rows->size() != kUsers) {
            state.SkipWithError("the count did not run");
            break;
        }
    }
}

// The same joined statement, written out with its values.
void BM_Workload_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    // Builds the subquery for one operation, with its alias and count column filled in. Each use
    // leaves two date placeholders open, a lower and an upper bound.
    auto part = [&](const char* op, const char* alias, const char* n) {
        return QStringLiteral("(SELECT L.USERCODE AS UC, count(L.DID) AS %3 FROM S_LOG L WHERE L.USERCODE IN "
                              "(SELECT USERCODE FROM S_USER WHERE PID IN (10)) AND L.OPERATION='%1' AND "
                              "OPERTIME >= ? AND OPERTIME <= ? GROUP BY L.USERCODE) %2")
            .arg(QString::fromUtf8(op), QLatin1String(alias), QLatin1String(n));
    };
    // The left joins keep users who have no row for an operation; their count is then null, which
    // COALESCE turns into 0 so that the sum is not null as well.
    const QString sql = QStringLiteral("SELECT U.USERNAME, U.USERCODE, A.N1, D.N2, E.N3, COALESCE(A.N1,0)+COALESCE(D.N2,0)+COALESCE(E.N3,0) "
                                       "FROM S_USER U LEFT JOIN ")
                        + part("增加", "A", "N1") + QStringLiteral(" ON U.USERCODE=A.UC LEFT JOIN ")
                        + part("挂接", "E", "N3") + QStringLiteral(" ON U.USERCODE=E.UC LEFT JOIN ")
                        + part("删除", "D", "N2") + QStringLiteral(" ON U.USERCODE=D.UC WHERE U.PID IN (10)");
    for (auto _ : state) {
        Query q(a->db());
        const QVariantList period{kPeriod.lower(), kPeriod.upper()};
        // Three subqueries with two bounds each need six values, hence the period three times; as
        // the pairs are equal, the order of the joins does not matter. Each subquery yields at
        // most one row per user code, so exactly 300 rows must come back.
        if (!q.open(sql, period + period + period) || readAll(q) != kUsers) {
            fprintf(stderr, "%s\n", qPrintable(q.lastError()));
            state.SkipWithError("the statement did not run");
            break;
        }
    }
}

// Repeats the names and codes that ready() stored in S_USER, so that the quantity count can run
// without counting a workload first.
QList<WorkloadRow> users()
{
    QList<WorkloadRow> out;
    for (int i = 0; i < kUsers; ++i)
        out.append({QStringLiteral("职工%1").arg(i), user(i), {}, {}, {}, 0});
    return out;
}

const Period kCreated{QDate(2020, 1, 1), QDate(2020, 12, 31)};

void BM_Quantities_Count(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session session = a->session();
    const QList<WorkloadRow> list = users();
    for (auto _ : state) {
        const QList<QuantityRow> rows = CountQuantities(session, list, kCreated);
        if (rows.size() != kUsers) {
            state.SkipWithError("the quantities were not counted");
            break;
        }
    }
}

void BM_Quantities_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    QStringList codes;
    // The codes are the letter u and digits, so quoting them needs no escaping. The list is made
    // before the loop and is not timed.
    for (int i = 0; i < kUsers; ++i)
        codes << QStringLiteral("'%1'").arg(user(i));
    for (auto _ : state) {
        for (const char* table : {ArchiveFixture::kProjects, ArchiveFixture::kVolumes, ArchiveFixture::kFiles}) {
            Query q(a->db());
            if (!q.open(QStringLiteral("SELECT CREATOR, COUNT(*) FROM %1 WHERE STATUS=0 AND CREATOR IN (%2) AND "
                                       "CREATETIME >= ? AND CREATETIME <= ? GROUP BY CREATOR")
                            .arg(QLatin1String(table), codes.join(',')),
                        {kCreated.lower(), kCreated.upper()})) {
                state.SkipWithError("the statement did not run");
                // A break would leave only the loop over the tables and go on with the next
                // iteration, so the function is left altogether.
                return;
            }
            // The row count is not checked against kUsers, because GROUP BY gives no row for a
            // user who created nothing in that table.
            benchmark::DoNotOptimize(readAll(q));
        }
    }
}

}  // namespace

// The argument registered here is what NEED_ARCHIVE reads through state.range(0). The iterations
// are fixed at 3, so the library does not raise the count itself.
#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(3)
BOTH(BM_Scheme_Run);
BOTH(BM_Scheme_Bare);
BOTH(BM_Workload_Count);
BOTH(BM_Workload_Bare);
BOTH(BM_Quantities_Count);
BOTH(BM_Quantities_Bare);

int main(int argc, char** argv)
{
    // Created before any database is opened, since Qt loads its SQL drivers as plugins through the
    // application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections go before the application.
    bench::DropSharedArchives();
    return 0;
}
