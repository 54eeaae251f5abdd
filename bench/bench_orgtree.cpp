// SPDX-License-Identifier: GPL-3.0-or-later
// The organisation tree of the user workspace over 20 fonds, 2,000 groups (five top groups per
// fonds, the rest in chains below them, group codes against the numbers) and 20,000 users, on
// SQLite and (when the test command's PostgreSQL server is reachable) PostgreSQL: FillOrgTree
// put into a tree model, beside the two bare selects of the fonds and the groups filling the
// same model.
#include "BenchSession.h"
#include "admin/users/OrgTree.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <QHash>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Times building the organisation tree into a Qt item model, once through FillOrgTree and once
// from two plain selects. fill() makes fonds, groups and users once per database, and ready()
// hands out the fixture with a signed-in user set. Both benchmarks build and destroy a fresh model
// in each iteration, so the cost of the items is in both figures.
constexpr int kFonds = 20;
constexpr int kTops = kFonds * 5;
constexpr int kGroups = 2000;
constexpr int kUsers = 20000;

using Fixture = bench::SessionFixture;

// Pads to three digits, so 7 becomes 007. The groups store the same text, which is how they are
// matched to their fonds.
QString fondsNumber(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

bool fill(Database& db)
{
    // Results are ignored, as the tables are missing on a first run.
    for (const char* t : {"S_QZH", "S_GROUP", "S_USER"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_QZH (DID int not null PRIMARY KEY, QZH varchar(16), QZMC varchar(64))",
        "CREATE TABLE S_GROUP (DID int not null PRIMARY KEY, PID int, QZH varchar(16), GID int, GNAME varchar(64), "
        "BZ varchar(64))",
        "CREATE TABLE S_USER (DID int not null PRIMARY KEY, PID int, USERCODE varchar(38), USERNAME varchar(24), "
        "PASSWD varchar(80))",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    Transaction t(db);
    // One row more than kFonds: i=0 makes a row with DID 0 and no number, which the bare select
    // leaves out with DID<>0.
    return bench::InsertRows(db, "INSERT INTO S_QZH VALUES", 3, kFonds + 1,
                             [](int i) {
                                 return QVariantList{i, i == 0 ? QString() : fondsNumber(i),
                                                     QStringLiteral("全宗%1").arg(i)};
                             })
           && bench::InsertRows(db, "INSERT INTO S_GROUP(DID,PID,QZH,GID,GNAME) VALUES", 5, kGroups,
                                [](int i) {
                                    // Groups 1 to 100 are top groups with PID 0; each later one
                                    // hangs below the group 100 before it, which makes 100 chains
                                    // of 20. Group 250 has top 49, so it belongs to fonds 49 / 5 +
                                    // 1 = 010 and lies under 150, which lies under 50.
                                    const int did = i + 1;
                                    const int top = i % kTops;
                                    // 7919 shares no factor with 2000, so the 2,000 GIDs are all
                                    // different, and their order departs from that of the DIDs:
                                    // group 1 gets 1919, group 2 gets 1838.
                                    return QVariantList{did, did <= kTops ? 0 : did - kTops,
                                                        fondsNumber(top / 5 + 1), (did * 7919) % kGroups,
                                                        QStringLiteral("部门%1").arg(did)};
                                })
           && bench::InsertRows(db, "INSERT INTO S_USER VALUES", 5, kUsers,
                                [](int i) {
                                    // DIDs start at 2 because 1 is kept for ROOT, inserted below.
                                    // Each group receives 10 users.
                                    return QVariantList{i + 2, i % kGroups + 1, QStringLiteral("user%1").arg(i),
                                                        QStringLiteral("用户%1").arg(i), QStringLiteral("x")};
                                })
           && db.exec("INSERT INTO S_USER VALUES(1,-1,'ROOT','超级用户','x')") && t.commit();
}

std::unique_ptr<Fixture> made[2];
// At file scope because the sessions keep pointers to them.
AppState states[2];

// Returns null after marking the run as skipped, so callers must return at once without entering
// the loop.
Fixture* ready(benchmark::State& state)
{
    const bool postgres = state.range(0) == 1;
    Fixture* f = bench::SessionOf(made, postgres, fill);
    if (!f->ok) {
        state.SkipWithError("no database");
        return nullptr;
    }
    AppState& st = states[postgres ? 1 : 0];
    st.CurrentUser.DID = QStringLiteral("1");
    st.CurrentUser.UserCode = QStringLiteral("ROOT");
    st.CurrentUser.RoleText = QStringLiteral("(超级用户)(多全宗管理员)");
    f->session->state = &st;
    return f;
}

// The item has no owner yet: the caller has to append it to a model or another item, or delete it.
QStandardItem* itemOf(const QString& caption, const QString& tag)
{
    auto* item = new QStandardItem(caption);
    item->setData(tag, Qt::UserRole);
    return item;
}

// Copies the nodes depth first, keeping their order. appendRow hands each item to its parent, so
// the model frees the whole tree. The recursion goes as deep as the tree, here over chains of 20
// groups.
void addNodes(QStandardItem* parent, const TreeNodes& nodes)
{
    for (const TreeNode& n : nodes) {
        QStandardItem* item = itemOf(n.caption, n.condition);
        parent->appendRow(item);
        addNodes(item, n.children);
    }
}

// The floor: the two selects, one item per row, each group put under its parent or fonds.
void BM_OrgTreeBareSelects(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        QStandardItemModel model;
        QStandardItem* root = itemOf(QStringLiteral("{}"), QStringLiteral("G0"));
        model.appendRow(root);
        QHash<QString, QStandardItem*> fonds;
        {
            // The block ends this query before the select of the groups is opened.
            Query q(db);
            q.open("SELECT QZH,QZMC FROM S_QZH WHERE DID<>0 ORDER BY DID");
            for (; !q.eof(); q.next()) {
                QStandardItem* item = itemOf(q.value(0).toString() + '{' + q.value(1).toString() + '}',
                                             "Q" + q.value(0).toString());
                root->appendRow(item);
                // Keyed by number and not by DID, since a group names its fonds by QZH.
                fonds.insert(q.value(0).toString(), item);
            }
        }
        struct Row {
            QStandardItem* item;
            int pid;
            QString qzh;
        };
        // Groups are placed in a second pass because a child can come before its parent in GID
        // order: group 101 has GID 1819, its parent 1 has 1919.
        QList<Row> rows;
        QHash<int, QStandardItem*> byDid;
        Query q(db);
        q.open("SELECT DID,PID,QZH,GNAME FROM S_GROUP ORDER BY GID,DID");
        for (; !q.eof(); q.next()) {
            QStandardItem* item = itemOf(q.value(3).toString(), "G" + q.value(0).toString());
            rows.append({item, q.value(1).toInt(), q.value(2).toString()});
            byDid.insert(q.value(0).toInt(), item);
        }
        for (const Row& r : rows) {
            // Top groups are looked up by fonds number, the others by parent DID; value() gives
            // null when there is no match. Going through rows in select order keeps siblings
            // sorted by GID.
            QStandardItem* parent = r.pid == 0 ? fonds.value(r.qzh) : byDid.value(r.pid);
            if (parent)
                parent->appendRow(r.item);
            else
                delete r.item;
        }
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_OrgTree(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    int top = 0;
    for (auto _ : state) {
        QStandardItemModel model;
        TreeNodes nodes;
        if (!FillOrgTree(*f->session, nodes)) {
            state.SkipWithError("tree failed");
            return;
        }
        // Hung under the invisible root, so the outermost nodes become the model's top-level
        // items.
        addNodes(model.invisibleRootItem(), nodes);
        // Children of the first top-level item, reported below as fonds: 20 when each fonds hangs
        // directly under it.
        top = model.item(0)->rowCount();
        benchmark::DoNotOptimize(top);
    }
    state.counters["fonds"] = top;
}

}  // namespace

// Argument 0 runs on SQLite, 1 on PostgreSQL, as ready() reads it.
BENCHMARK(BM_OrgTreeBareSelects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrgTree)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // What the benchmark made goes, and the connections close before the application.
    for (auto& f : made) {
        // Skips a database that could not be opened or filled.
        if (f && f->ok) {
            for (const char* t : {"S_QZH", "S_GROUP", "S_USER"})
                f->dm.DBServer.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
        }
    }
    made[0].reset();
    made[1].reset();
    return 0;
}
