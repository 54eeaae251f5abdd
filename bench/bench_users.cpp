// SPDX-License-Identifier: GPL-3.0-or-later
// The user search's list over 200 groups (ten fonds, two top groups each, three levels below)
// and 5,000 users, on SQLite and (when the test command's PostgreSQL server is reachable)
// PostgreSQL: UserDirectory's load with its department labels, filling a list model, beside
// the two bare selects of the groups and the users filling the same model with each user's
// own group name.
#include "BenchSession.h"
#include "admin/users/UserDirectory.h"
#include "core/UserState.h"

#include <QHash>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

constexpr int kFonds = 10;
constexpr int kTopsPerFonds = 2;
// A multiple of the 20 top groups, so that each top group heads a chain of the same length, ten
// groups.
constexpr int kGroups = 200;
// The ordinary users; fill() adds ROOT, so both lists show 5,001 rows.
constexpr int kUsers = 5000;

using Fixture = bench::SessionFixture;

// Setup callback for SessionOf: recreates the three tables, then inserts in one transaction.
bool fill(Database& db)
{
    // Failures are ignored, as a new database has nothing to drop. The drops stay outside the
    // transaction because in PostgreSQL one failed statement would block those after it.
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
    // Ten fonds with two top groups each make 20, which is also the DID distance between a group
    // and its parent.
    const int tops = kFonds * kTopsPerFonds;
    // Groups 1..20 are the top groups; each later group hangs under the one 20 before it, so
    // that the chains are up to ten groups deep.
    return bench::InsertRows(db, "INSERT INTO S_QZH VALUES", 3, kFonds + 1,
                             [](int i) {
                                 // Numbers start at 0, hence kFonds + 1 rows: "000" to "010". The
                                 // groups use "001" to "010".
                                 return QVariantList{i, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')),
                                                     QStringLiteral("全宗%1").arg(i)};
                             })
           && bench::InsertRows(db, "INSERT INTO S_GROUP(DID,PID,QZH,GID,GNAME) VALUES", 5, kGroups,
                                [&](int i) {
                                    const int did = i + 1;
                                    // The remainder is the same along a chain, so a group stays in
                                    // its parent's fonds. For i = 45, the group has DID 46, top 5,
                                    // fonds 3 and parent 26, whose own parent is top group 6.
                                    const int top = i % tops;
                                    const int fonds = top / kTopsPerFonds + 1;
                                    return QVariantList{did, did <= tops ? 0 : did - tops,
                                                        QStringLiteral("%1").arg(fonds, 3, 10, QLatin1Char('0')), did,
                                                        QStringLiteral("部门%1").arg(did)};
                                })
           && bench::InsertRows(db, "INSERT INTO S_USER VALUES", 5, kUsers,
                                [](int i) {
                                    // DIDs begin at 2 because 1 belongs to ROOT, inserted last
                                    // with PID -1, which matches no group. The modulus puts 25
                                    // users in each group.
                                    return QVariantList{i + 2, i % kGroups + 1, QStringLiteral("user%1").arg(i),
                                                        QStringLiteral("用户%1").arg(i), QStringLiteral("x")};
                                })
           && db.exec("INSERT INTO S_USER VALUES(1,-1,'ROOT','超级用户','x')") && t.commit();
}

std::unique_ptr<Fixture> made[2];
// One per database, indexed like made. Static storage keeps the pointer in session->state valid
// between benchmarks.
AppState states[2];

// Returns null once the run is marked as skipped. Otherwise it signs in the ROOT user that fill()
// created, before a benchmark uses the session.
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

// Both benchmarks fill their model through this function, so that cost is the same on either side.
// The model takes ownership of the items.
void addRow(QStandardItemModel& model, const QString& name, const QString& department, const QString& code, int did)
{
    model.appendRow({new QStandardItem(name), new QStandardItem(department), new QStandardItem(code),
                     new QStandardItem(QString::number(did))});
}

void BM_UserSearchBareSelects(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        // A new model per iteration, so rows do not pile up; building and freeing it is part of
        // the time in both benchmarks.
        QStandardItemModel model(0, 4);
        QHash<int, QString> groups;
        {
            // The block ends the group query before the user query opens and lets both be called
            // q.
            Query q(db);
            q.open("SELECT DID,PID,GNAME,QZH FROM S_GROUP");
            for (; !q.eof(); q.next())
                groups.insert(q.value(0).toInt(), q.value(2).toString());
        }
        Query q(db);
        // The department is looked up by the user's PID. ROOT's -1 is not in the hash, so value()
        // returns an empty string and the row is still listed.
        q.open("SELECT PID,USERCODE,USERNAME,DID FROM S_USER");
        for (; !q.eof(); q.next())
            addRow(model, q.value(2).toString(), groups.value(q.value(0).toInt()), q.value(1).toString(),
                   q.value(3).toInt());
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_UserSearchList(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    // Declared outside the loop so that the counter below can report the last iteration's row
    // count.
    int listed = 0;
    for (auto _ : state) {
        QStandardItemModel model(0, 4);
        // A new directory each time, so the load and its department labels are worked out again in
        // each iteration.
        UserDirectory d;
        if (!d.Load(*f->session)) {
            state.SkipWithError("load failed");
            return;
        }
        for (const DirectoryUser& u : d.Users())
            addRow(model, u.name, u.department, u.code, u.did);
        listed = model.rowCount();
        benchmark::DoNotOptimize(listed);
    }
    state.counters["users"] = listed;
}

}  // namespace

// Argument 0 runs on SQLite and 1 on PostgreSQL, as ready() reads it.
BENCHMARK(BM_UserSearchBareSelects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UserSearchList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
