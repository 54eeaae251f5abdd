// SPDX-License-Identifier: GPL-3.0-or-later
// The organisation tree of the person picker (500 groups, 20,000 users) and a classification of
// 50,000 classes, each beside the bare selects it is built from, on SQLite and (when the test
// command's PostgreSQL server is reachable: PELOR_PG_HOST/PORT/USER/DATABASE) on PostgreSQL.
#include "BenchSession.h"
#include "controls/trees/ClassScheme.h"
#include "controls/trees/UserPickers.h"
#include "core/DbRoutines.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace pelor;

namespace {

constexpr int kFonds = 5;
// Split evenly over the fonds, 100 groups each; fill() relies on that division leaving no
// remainder.
constexpr int kGroups = 500;
constexpr int kUsers = 20000;
// Also the number that BM_ClassTreeLoadExpandAll must reach when it counts the nodes it has
// opened.
constexpr int kClasses = 50000;

using Fixture = bench::SessionFixture;

// Setup callback for SessionOf. It drops and recreates the tables, then inserts in one
// transaction, so a server database from an earlier run is rebuilt.
bool fill(Database& db)
{
    // The results are ignored because a new database has none of these tables. The drops come
    // before the transaction, since PostgreSQL refuses further statements in a transaction after
    // one has failed.
    for (const char* t : {"S_QZH", "S_GROUP", "S_USER", "S_DALX", "S_LJF", "D_CLASSIFY3"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_QZH (DID int not null PRIMARY KEY, QZH varchar(16), QZMC varchar(64))",
        "CREATE TABLE S_GROUP (DID int not null PRIMARY KEY, PID int, QZH varchar(16), GID int, GNAME varchar(64))",
        "CREATE TABLE S_USER (DID int not null PRIMARY KEY, PID int, USERCODE varchar(38), USERNAME varchar(38))",
        "CREATE TABLE S_DALX (DID int not null PRIMARY KEY, CODE int, CHNAME varchar(64))",
        "CREATE TABLE S_LJF (DID int not null PRIMARY KEY, LIBCODE int, LJF varchar(64))",
        "CREATE TABLE D_CLASSIFY3 (DID int not null PRIMARY KEY, PID int, FLCODE varchar(128), FLMC varchar(128))",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    // Covers the inserts below; commit is the last link of the && chain, so it is reached only if
    // they succeeded.
    Transaction t(db);
    const int perFonds = kGroups / kFonds;
    return bench::InsertRows(db, "INSERT INTO S_QZH VALUES", 3, kFonds + 1,
                      [](int i) { return QVariantList{i, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                                      QStringLiteral("全宗%1").arg(i)}; })
           // Ten top groups per fonds, each further group under an earlier one of its fonds.
           && bench::InsertRows(db, "INSERT INTO S_GROUP VALUES", 5, kGroups, [&](int i) {
                  const int fonds = i / perFonds + 1;
                  const int inFonds = i % perFonds;
                  // The remainder is below inFonds, so a parent has a smaller DID than its child
                  // and no cycle can arise. For i = 110, fonds is 2 and inFonds 10: 100 + 317 % 10
                  // + 1 puts group 111 under 108. The test for inFonds < 10 also keeps the modulus
                  // from being 0.
                  const int pid = inFonds < 10 ? 0 : (fonds - 1) * perFonds + (inFonds * 31 + 7) % inFonds + 1;
                  return QVariantList{i + 1, pid, QStringLiteral("%1").arg(fonds, 3, 10, QLatin1Char('0')), i,
                                      QStringLiteral("部门%1").arg(i + 1)};
              })
           && bench::InsertRows(db, "INSERT INTO S_USER VALUES", 4, kUsers, [](int i) {
                  // 37 shares no factor with 500, so the users spread evenly, 40 to a group: user
                  // 1 lands in group 1, user 2 in group 38.
                  return QVariantList{i + 1, (i * 37) % kGroups + 1, QStringLiteral("u%1").arg(i + 1),
                                      QStringLiteral("用户%1").arg(i + 1)};
              })
           && db.exec("INSERT INTO S_DALX VALUES(3,3,'文书档案')") && db.exec("INSERT INTO S_LJF VALUES(1,3,'-')")
           // A scheme of 50 top classes, 20 below each, the rest below those.
           && bench::InsertRows(db, "INSERT INTO D_CLASSIFY3 VALUES", 4, kClasses, [](int i) {
                  const int did = i + 1;
                  // DIDs 51 to 70 go under class 1, 71 to 90 under class 2, up to 1050 under class
                  // 50. From 1051 on, the parents cycle through 51 to 1050, so 2051 lands under 51
                  // again. That makes three levels, with 48 or 49 leaves under each second-level
                  // class.
                  const int pid = did <= 50 ? 0 : did <= 1050 ? (did - 51) / 20 + 1 : (did - 1051) % 1000 + 51;
                  return QVariantList{did, pid, QStringLiteral("C%1").arg(did), QStringLiteral("类目%1").arg(did)};
              })
           && t.commit();
}

// Made once per database for every benchmark, freed before the application object.
std::unique_ptr<Fixture> made[2];

// Hands out the fixture for one database, with fill() as its setup.
Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, fill); }

// The inner joins would drop a user without a group or a group without a fonds. The filled data
// has neither, so 20,000 rows come back.
const char* const kUsersSql =
    "Select S_USER.DID, S_USER.PID, S_USER.USERCODE, S_USER.USERNAME, S_GROUP.DID AS GROUPID,S_QZH.QZH, "
    "S_QZH.QZMC From S_USER INNER JOIN S_GROUP ON S_USER.PID=S_GROUP.DID   INNER JOIN S_QZH ON "
    "S_QZH.QZH=S_GROUP.QZH ORDER BY S_USER.DID";

void BM_PickerBareSelects(benchmark::State& state)
{
    // The macro supplies f, the fixture used in the loop.
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state) {
        // The baseline for BM_PickerTree: both selects are read completely, but no tree is built
        // from them.
        benchmark::DoNotOptimize(bench::ReadAll(f->dm.DBServer, "SELECT DID,PID,QZH,GNAME FROM S_GROUP ORDER BY DID"));
        benchmark::DoNotOptimize(bench::ReadAll(f->dm.DBServer, kUsersSql));
    }
}

void BM_PickerTree(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state) {
        // Declared inside the loop so that each fill starts from empty nodes; freeing them counts
        // towards the time.
        UserGroupNodes nodes;
        benchmark::DoNotOptimize(FillUserAndGroupTree(*f->session, nodes));
    }
}

void BM_ClassBareSelect(benchmark::State& state)
{
    // The baseline for both scheme benchmarks below, reading the 50,000 rows without a parent map.
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadAll(f->dm.DBServer, "SELECT DID,PID,FLCODE,FLMC FROM D_CLASSIFY3 ORDER BY DID"));
}

// Loads the scheme alone: the one read and the parent map.
void BM_ClassSchemeLoad(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state) {
        ClassScheme scheme;
        // The 3 matches the CODE in S_DALX, the LIBCODE in S_LJF and the suffix of D_CLASSIFY3, as
        // fill() wrote them.
        benchmark::DoNotOptimize(scheme.Load(*f->session, 3));
    }
}

// Loads the scheme and opens every node, as a user expanding the whole tree would.
void BM_ClassTreeLoadExpandAll(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state) {
        ClassScheme scheme;
        scheme.Load(*f->session, 3);
        int shown = 0;
        // Parents still to be opened, starting with 0, the PID of the top classes. Taking from the
        // end walks the tree depth first. With this data the loop asks for children 1,051 times:
        // once for the root, then for 50 top and 1,000 second-level classes.
        QList<int> open{0};
        while (!open.isEmpty()) {
            const ClassNodes nodes = scheme.ChildrenOf(open.takeLast());
            shown += int(nodes.size());
            // Leaves are counted but not queued, which saves 48,950 lookups that would return
            // nothing.
            for (const ClassNode& n : nodes)
                if (n.hasChildren)
                    open << n.rec.DID;
        }
        // 50 + 1,000 + 48,950 nodes have to appear; a lower count would mean that only part of the
        // tree was timed.
        if (shown != kClasses)
            state.SkipWithError("not every class shown");
    }
}

}  // namespace

BENCHMARK(BM_PickerBareSelects)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickerTree)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassBareSelect)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassSchemeLoad)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassTreeLoadExpandAll)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released here because static objects are destroyed only after main returns, when app no
    // longer exists.
    made[0].reset();
    made[1].reset();
    return 0;
}
