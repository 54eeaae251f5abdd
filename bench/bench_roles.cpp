// SPDX-License-Identifier: GPL-3.0-or-later
// The role dialog's reads and save beside the bare statements they stand on, on SQLite and
// (when the test command's PostgreSQL server is reachable) on PostgreSQL: building and marking
// a role over 600 catalogue rows (half of the functions granted per type) and 40 archive types,
// into a tree model, beside the four bare selects filling the same model; saving a role of 2,000
// checked nodes beside the bare update, delete and inserts in one transaction.
#include "BenchSession.h"
#include "admin/roles/RoleRightsStore.h"
#include "core/UserState.h"
#include "platform/Progress.h"

#include <QHash>
#include <QStandardItemModel>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

constexpr int kModules = 60;
// With the module's own row this makes ten rows per module, the perModule that fill() uses to work
// out DIDs and parents.
constexpr int kFunctionsPerModule = 9;  // 60 + 540 catalogue rows
constexpr int kTypes = 40;
constexpr int kFonds = 10;
// fill() writes this number literally in its S_ROLE insert, so the two must be changed together.
constexpr int kRole = 7;
constexpr int kSavedNodes = 2000;

using Fixture = bench::SessionFixture;

bool fill(Database& db)
{
    // Results are ignored, since on a new database there is nothing to drop. The creates below are
    // checked.
    for (const char* t : {"S_XTGN", "S_DALX", "S_QZH", "S_ROLE", "S_ROLERIGHT", "S_USERROLE"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_XTGN (DID int not null PRIMARY KEY, PID int, GNMC varchar(250), ISXTGN int, BZ varchar(64))",
        "CREATE TABLE S_DALX (DID int not null PRIMARY KEY, CODE int, CHNAME varchar(64), STATUS int)",
        "CREATE TABLE S_QZH (DID int not null PRIMARY KEY, QZH varchar(16), QZMC varchar(64))",
        "CREATE TABLE S_ROLE (DID int not null PRIMARY KEY, JSMC varchar(32), ISXTMR int)",
        "CREATE TABLE S_ROLERIGHT (DID int not null PRIMARY KEY, JSID int, GNLX int, LIBCODE int, GNID int, "
        "BZ varchar(245))",
        "CREATE TABLE S_USERROLE (DID int not null PRIMARY KEY, YHID int, JSID int)",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    Transaction t(db);
    const int perModule = kFunctionsPerModule + 1;
    // Row i belongs to module i / 10, and its first row is the module itself under PID 0. Row 23
    // is module 2, k 3: DID 24, PID 2 * 10 + 1 = 21. Odd k gives ISXTGN 1, so five functions of a
    // module are single nodes and four are repeated for each archive type.
    return bench::InsertRows(db, "INSERT INTO S_XTGN(DID,PID,GNMC,ISXTGN) VALUES", 4, kModules * perModule,
                             [&](int i) {
                                 const int module = i / perModule, k = i % perModule;
                                 const int did = i + 1;
                                 if (k == 0)
                                     return QVariantList{did, 0, QStringLiteral("模块%1").arg(module), 1};
                                 return QVariantList{did, module * perModule + 1,
                                                     QStringLiteral("模块%1-功能%2").arg(module).arg(k), k % 2};
                             })
           && bench::InsertRows(db, "INSERT INTO S_DALX VALUES", 4, kTypes, [](int i) {
                  return QVariantList{i + 1, i + 1, QStringLiteral("档案类型%1").arg(i + 1), 0};
              })
           && bench::InsertRows(db, "INSERT INTO S_QZH VALUES", 3, kFonds + 1, [](int i) {
                  // Codes are padded to three digits, 1 becoming 001, the form used in the list
                  // that grantRole() stores. One row more than kFonds is made because the row with
                  // DID 0 is left out by the bare select.
                  return QVariantList{i, QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("全宗%1").arg(i)};
              })
           && db.exec("INSERT INTO S_ROLE VALUES(7,'档案员',0)") && t.commit();
}

std::unique_ptr<Fixture> made[2];
// One state per database, in static storage because the session keeps a pointer to it after
// ready() has returned.
AppState states[2];

// The role's rights: the first 2,000 nodes of the tree, every type and half the fonds.
bool grantRole(Fixture& f, const RoleRights& tree)
{
    Database& db = f.dm.DBServer;
    Transaction t(db);
    if (!db.exec("DELETE FROM S_ROLERIGHT"))
        return false;
    QList<QVariantList> rows;
    // The second condition stops the loop early if the tree has fewer than 2,000 nodes.
    for (int i = 0; i < kSavedNodes && i < tree.Functions().size(); ++i) {
        const TGnjd& g = tree.Functions()[i].gnjd;
        rows.append({g.kind, g.libCode, g.functionId, QVariant()});
    }
    for (int i = 1; i <= kTypes; ++i)
        rows.append({0, i, kSeeAllDepartmentsFunction, QVariant()});
    // The fonds are held in one row as a comma-separated text. BM_RoleBareSelects searches it for
    // a code with a comma on both sides, so 001 needs the text before it and 009 the closing
    // comma. Five of the ten fonds are listed.
    rows.append({0, 99, kFondsScopeRight, QStringLiteral("asdad,001,003,005,007,009,")});
    // Each row has four values; the DID and the role are put in front to make the table's six
    // columns. With 2,000 nodes, 40 types and the fonds row that is 2,041 rows.
    return bench::InsertRows(db, "INSERT INTO S_ROLERIGHT VALUES", 6, int(rows.size()),
                             [&](int i) { return QVariantList{i + 1, kRole} + rows[i]; })
           && t.commit();
}

// Returns null once the benchmark is marked as skipped, so callers must check before using the
// fixture. The user's rights are set before the first read, which runs on this session.
Fixture* ready(benchmark::State& state)
{
    const bool postgres = state.range(0) == 1;
    Fixture* f = bench::SessionOf(made, postgres, fill);
    if (!f->ok) {
        state.SkipWithError("no database");
        return nullptr;
    }
    // The administrator who may hand out every function of every fonds.
    AppState& st = states[postgres ? 1 : 0];
    st.CurrentUser.DID = QStringLiteral("1");
    st.CurrentUser.UserCode = QStringLiteral("ROOT");
    st.CurrentUser.RoleText = QStringLiteral("(超级用户)(多全宗管理员)");
    f->session->state = &st;
    // Granting happens only while the rights table is empty, so later benchmarks on the same
    // database skip it. The first read finds no rights and serves just to obtain the tree whose
    // nodes grantRole() then grants.
    if (f->dm.DBServer.scalar("SELECT COUNT(*) FROM S_ROLERIGHT").toInt() == 0) {
        RoleRights tree;
        SilentProgress p;
        if (!ReadRoleRights(*f->session, kRole, tree, p, nullptr) || !grantRole(*f, tree)) {
            state.SkipWithError("the role cannot be granted");
            return nullptr;
        }
    }
    return f;
}

// The caller must append the item to a model, which then owns and deletes it.
QStandardItem* checkItem(const QString& text, bool checked)
{
    auto* item = new QStandardItem(text);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// The dialog's three pages as one model.
int fillModel(QStandardItemModel& model, const RoleRights& r)
{
    model.clear();
    QList<QStandardItem*> items;
    items.reserve(r.Functions().size());
    for (const FunctionNode& n : r.Functions()) {
        QStandardItem* item = checkItem(n.text, n.checked);
        (n.parent < 0 ? model.invisibleRootItem() : items[n.parent])->appendRow(item);
        items.append(item);
    }
    for (const QList<ScopeNode>* page : {&r.Types(), &r.Fonds()})
        for (const ScopeNode& s : *page)
            model.invisibleRootItem()->appendRow(checkItem(s.text, s.checked));
    // The figure serves only to give DoNotOptimize something that depends on the filled model.
    return model.rowCount() + int(items.size());
}

void BM_RoleBareSelects(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    Database& db = f->dm.DBServer;
    QStandardItemModel model;
    for (auto _ : state) {
        model.clear();
        // What the role holds.
        QSet<QPair<int, int>> granted;
        QString bz;
        {
            Query q(db);
            q.open("SELECT GNID,LIBCODE,BZ FROM S_ROLERIGHT WHERE JSID=? ORDER BY DID", {kRole});
            for (; !q.eof(); q.next()) {
                granted.insert({q.value(0).toInt(), q.value(1).toInt()});
                if (q.value(0).toInt() == kFondsScopeRight)
                    bz = q.value(2).toString();
            }
        }
        QList<QPair<QString, int>> types;
        {
            Query q(db);
            q.open("SELECT CODE,CHNAME FROM S_DALX WHERE STATUS=0 ORDER BY DID");
            for (; !q.eof(); q.next())
                types.append({q.value(1).toString(), q.value(0).toInt()});
        }
        // Maps a catalogue DID to its item. Key 0 is the root, which is where the modules with PID
        // 0 hang.
        QHash<int, QStandardItem*> parentOf;
        QStandardItem* root = checkItem("所有功能", granted.contains({0, -99}));
        model.invisibleRootItem()->appendRow(root);
        parentOf.insert(0, root);
        {
            Query q(db);
            // The order by DID matters: modules have lower DIDs than their functions, so the
            // parent of row 24, row 21, is already in the map. A row whose parent is not there is
            // passed over.
            q.open("SELECT DID,PID,GNMC,ISXTGN FROM S_XTGN WHERE DID<>99999 AND DID<>99998 ORDER BY DID");
            for (; !q.eof(); q.next()) {
                QStandardItem* under = parentOf.value(q.value(1).toInt());
                if (!under)
                    continue;
                const int did = q.value(0).toInt();
                const QString name = q.value(2).toString();
                if (q.value(3).toInt() != 0) {
                    // A function that does not depend on the archive type is looked up under
                    // library code -99.
                    QStandardItem* item = checkItem(name, granted.contains({did, -99}));
                    under->appendRow(item);
                    parentOf.insert(did, item);
                    continue;
                }
                // One node per archive type: 60 modules with 4 such functions and 40 types make
                // 9,600 nodes, by far the largest part of the model.
                for (const auto& t : types) {
                    QStandardItem* item = checkItem(name + '-' + t.first, granted.contains({did, t.second}));
                    under->appendRow(item);
                    parentOf.insert(did, item);
                }
            }
        }
        for (const auto& t : types)
            model.invisibleRootItem()->appendRow(checkItem(t.first, granted.contains({99999, t.second})));
        Query q(db);
        q.open("SELECT QZH,QZMC FROM S_QZH WHERE DID<>0 ORDER BY DID");
        for (; !q.eof(); q.next())
            model.invisibleRootItem()->appendRow(
                checkItem(q.value(1).toString(), bz.contains(',' + q.value(0).toString() + ',')));
        benchmark::DoNotOptimize(model.rowCount());
    }
}

void BM_RoleBuildAndMark(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    QStandardItemModel model;
    for (auto _ : state) {
        // Reading and filling are both timed, with a fresh RoleRights each pass, to match the
        // selects and the filling in BM_RoleBareSelects.
        RoleRights r;
        SilentProgress p;
        if (!ReadRoleRights(*f->session, kRole, r, p, nullptr)) {
            state.SkipWithError("read failed");
            return;
        }
        benchmark::DoNotOptimize(fillModel(model, r));
    }
}

// The role as the dialog holds it before its save: the granted rows checked.
RoleRights shownRole(Fixture& f)
{
    RoleRights r;
    SilentProgress p;
    ReadRoleRights(*f.session, kRole, r, p, nullptr);
    return r;
}

void BM_RoleBareSave(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    Database& db = f->dm.DBServer;
    // Taken before the loop, so working out the rows is not part of the bare time; BM_RoleSave
    // hands the whole rights object to the save instead.
    const QList<RightRow> rows = shownRole(*f).RowsToWrite();
    for (auto _ : state) {
        Transaction t(db);
        // Read before the delete, so new rows are numbered above the ones being replaced: if the
        // highest DID is 2,041, the next save starts at 2,042. The numbers keep climbing from one
        // iteration to the next.
        const int first = db.scalar("SELECT MAX(DID) FROM S_ROLERIGHT").toInt() + 1;
        bool ok = db.exec("UPDATE S_ROLE SET JSMC=? WHERE DID=?", {QStringLiteral("档案员"), kRole})
                  && db.exec("DELETE FROM S_ROLERIGHT WHERE JSID=?", {kRole});
        // Stops at the first failed insert, and the commit below is then never reached.
        for (int i = 0; ok && i < rows.size(); ++i)
            ok = db.exec("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) VALUES(?,?,?,?,?,?)",
                         {first + i, kRole, rows[i].gnlx, rows[i].libCode, rows[i].gnid, rows[i].bz});
        if (!ok || !t.commit()) {
            state.SkipWithError("bare save failed");
            return;
        }
    }
    state.counters["rows"] = double(rows.size());
}

void BM_RoleSave(benchmark::State& state)
{
    Fixture* f = ready(state);
    if (!f)
        return;
    // Read once and saved unchanged in each iteration, so each save writes the same rights.
    const RoleRights r = shownRole(*f);
    for (auto _ : state) {
        SilentProgress p;
        QString error;
        if (!SaveRoleRights(*f->session, kRole, QStringLiteral("档案员"), r, p, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    state.counters["rows"] = double(r.RowsToWrite().size());
}

}  // namespace

// Argument 0 runs on SQLite and 1 on PostgreSQL. The two reading benchmarks are registered ahead
// of the two that rewrite the role's rows.
BENCHMARK(BM_RoleBareSelects)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoleBuildAndMark)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoleBareSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoleSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
