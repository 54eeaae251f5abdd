// SPDX-License-Identifier: GPL-3.0-or-later
// The approver picker's tree over 200 groups and 5,000 users (every other one an approver),
// beside its bare selects with the same nodes built from their rows by hand, on SQLite and
// (when the test command's PostgreSQL server is reachable) on PostgreSQL.
#include "BenchSession.h"
#include "controls/trees/UserPickers.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "workflow/flows/ApproverTree.h"

#include <QCoreApplication>
#include <QHash>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>

using namespace pelor;

namespace {

// Builds the same approver tree twice over, once through ApproverTree and once in bareTree, which
// runs four plain queries, gathers groups and users in hashes by parent and then links the nodes
// recursively. fill() generates the fonds, groups and users by arithmetic, so every run and both
// databases see the same data. The benchmarks only read, so the fixture needs no reset between
// iterations.
constexpr int kFonds = 4;
// Has to be a multiple of kFonds: with 203 groups and 4 fonds, the groups from row 200 on would
// fall to a fifth fonds that has no S_QZH row.
constexpr int kGroups = 200;
constexpr int kUsers = 5000;

using Fixture = bench::SessionFixture;

bool fill(Database& db)
{
    // A failing DROP is ignored, because the tables do not exist on a fresh database.
    for (const char* t : {"S_QZH", "S_GROUP", "S_USER"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_QZH (DID int not null PRIMARY KEY, QZH varchar(16), QZMC varchar(64))",
        "CREATE TABLE S_GROUP (DID int not null PRIMARY KEY, PID int, QZH varchar(16), GID int, GNAME varchar(64))",
        "CREATE TABLE S_USER (DID int not null PRIMARY KEY, PID int, USERCODE varchar(38), USERNAME varchar(24), "
        "ISEMPOWER int)",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    Transaction t(db);
    const int perFonds = kGroups / kFonds;
    // One row more than kFonds: DID 0 with code 000 becomes the root node, and DIDs 1 to 4 are the
    // fonds that own groups.
    return bench::InsertRows(db, "INSERT INTO S_QZH VALUES", 3, kFonds + 1,
                             [](int i) {
                                 return QVariantList{i, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                                     QStringLiteral("全宗%1").arg(i)};
                             })
           // Five top groups per fonds, each further group under an earlier one of its fonds; the
           // codes run against the row numbers.
           && bench::InsertRows(db, "INSERT INTO S_GROUP VALUES", 5, kGroups, [&](int i) {
                  const int fonds = i / perFonds + 1;
                  const int inFonds = i % perFonds;
                  // The remainder is always below inFonds, so a parent comes earlier in the same
                  // fonds and no cycle can arise. For i=60, fonds is 2, inFonds is 10 and 317 % 10
                  // is 7, so group 61 goes under group 58.
                  const int pid = inFonds < 5 ? 0 : (fonds - 1) * perFonds + (inFonds * 31 + 7) % inFonds + 1;
                  return QVariantList{i + 1, pid, QStringLiteral("%1").arg(fonds, 3, 10, QLatin1Char('0')),
                                      kGroups - i, QStringLiteral("部门%1").arg(i + 1)};
              })
           && bench::InsertRows(db, "INSERT INTO S_USER VALUES", 5, kUsers, [](int i) {
                  // 37 shares no factor with 200, so each group gets 25 users. Odd i are the
                  // approvers, and for them the group DID is even: 2,500 approvers sit in 100 of
                  // the groups, 25 in each. 7919 shares no factor with 5,000 either, which makes
                  // the names distinct and out of row order.
                  return QVariantList{i + 1, (i * 37) % kGroups + 1, QStringLiteral("u%1").arg(i + 1),
                                      QStringLiteral("用户%1").arg((i * 7919) % kUsers), i % 2};
              })
           && t.commit();
}

std::unique_ptr<Fixture> made[2];

Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, fill); }

// The statements the tree runs, each read whole, and the nodes made from their rows.
std::vector<ApproverNode> bareTree(Session& session)
{
    Database& db = session.db();
    std::vector<ApproverNode> nodes;
    Query q(db);
    // The row with DID 0 is optional; when it exists it becomes node 0, the parent of all fonds.
    q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID=0 ORDER BY DID"));
    if (!q.eof())
        nodes.push_back({q.text("QZH") + '{' + q.text("QZMC") + '}', kFondsNode, 0, 1, -1, 0, {}, {}, false});
    struct Fonds {
        QString qzh, caption;
    };
    std::vector<Fonds> fonds;
    q.open(QStringLiteral("SELECT * FROM S_QZH WHERE DID<>0 ORDER BY DID"));
    for (; !q.eof(); q.next())
        fonds.push_back({q.text("QZH"), q.text("QZH") + '{' + q.text("QZMC") + '}'});
    struct Group {
        int did;
        QString name;
    };
    QHash<int, std::vector<Group>> subGroups;
    QHash<QString, std::vector<Group>> tops;
    q.open(QStringLiteral("SELECT DID,PID,QZH,GNAME FROM S_GROUP ORDER BY GID,DID"));
    for (; !q.eof(); q.next()) {
        const Group g{q.value(0).toInt(), q.value(3).toString()};
        if (q.value(1).toInt() == 0)
            tops[q.value(2).toString()].push_back(g);
        subGroups[q.value(1).toInt()].push_back(g);
    }
    QHash<int, std::vector<TUserData>> users;
    // The inner joins drop users whose group or fonds is missing. The DID at the end of the
    // ordering settles equal names, so the order is the same on every run.
    q.open(QStringLiteral("Select S_USER.DID, S_USER.PID, S_USER.USERCODE, S_USER.USERNAME, S_GROUP.DID AS GROUPID,"
                          "S_QZH.QZH, S_QZH.QZMC From S_USER INNER JOIN S_GROUP ON S_USER.PID=S_GROUP.DID   INNER "
                          "JOIN S_QZH ON S_QZH.QZH=S_GROUP.QZH WHERE S_USER.ISEMPOWER=? ORDER BY ")
               + session.dialect().orderText(QStringLiteral("S_USER.USERNAME")) + QStringLiteral(", S_USER.DID"),
           {1});
    for (; !q.eof(); q.next())
        users[q.value(1).toInt()].push_back({q.value(3).toString(), q.value(2).toString()});
    q.close();
    // Without a root row the fonds become top nodes themselves, with parent -1 and depth 0.
    const int top = nodes.empty() ? -1 : 0;
    const int depth0 = nodes.empty() ? 0 : 1;
    // A std::function, because the lambda calls itself. Nodes are addressed by index and not by
    // reference, since each push_back may move the whole vector.
    std::function<void(const Group&, int, int)> group = [&](const Group& g, int parent, int depth) {
        const int at = int(nodes.size());
        nodes.push_back({g.name, kGroupNode, 2, 3, parent, depth, {}, {}, false});
        nodes[size_t(parent)].children.push_back(at);
        // Subgroups go in before the group's own users, so the child list has the groups first.
        for (const Group& sub : subGroups.value(g.did))
            group(sub, at, depth + 1);
        for (const TUserData& u : users.value(g.did)) {
            // The index is noted before the push, when the size is still the position the user
            // node is about to take.
            nodes[size_t(at)].children.push_back(int(nodes.size()));
            nodes.push_back({u.userName, kUserNode, 8, 8, at, depth + 1, {}, u, false});
        }
    };
    for (const Fonds& f : fonds) {
        const int at = int(nodes.size());
        nodes.push_back({f.caption, kFondsNode, 0, 1, top, depth0, {}, {}, false});
        if (top >= 0)
            nodes[size_t(top)].children.push_back(at);
        for (const Group& g : tops.value(f.qzh))
            group(g, at, depth0 + 1);
    }
    return nodes;
}

void BM_ApproverBareSelectsAndNodes(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state)
        benchmark::DoNotOptimize(bareTree(*f->session));
}

void BM_ApproverTree(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state)
    for (auto _ : state) {
        // A new tree each time, so that every iteration loads from empty.
        ApproverTree tree;
        benchmark::DoNotOptimize(tree.Load(*f->session, kAllApprovers, {}));
        // Half the users are approvers, so a complete tree has at least 2,500 nodes. Groups and
        // fonds count as well, which makes this a lower bound and not an exact check.
        if (tree.Count() < kUsers / 2)
            state.SkipWithError("approvers missing");
    }
}

}  // namespace

BENCHMARK(BM_ApproverBareSelectsAndNodes)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApproverTree)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The fixtures are released while the application object still exists.
    made[0].reset();
    made[1].reset();
    return 0;
}
