// SPDX-License-Identifier: GPL-3.0-or-later
// 流程设计 listing a node of 2,000 flows (among 10,000 of other nodes) through the workspace,
// beside the bare select of the same rows, on SQLite and (when the test command's PostgreSQL
// server is reachable: PELOR_PG_HOST/PORT/USER/DATABASE) on PostgreSQL.
#include "BenchSession.h"
#include "workflow/flows/FlowTables.h"
#include "workflow/flows/FlowWorkspace.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;

namespace {

// Times the listing of one tree node's flows twice: as a bare select whose texts are all read, and
// through FlowWorkspace with a view that displays nothing. Both run on a session kept per database
// in made, whose tables are filled once by ready before the first timed loop. Each loop checks
// that it got exactly kNodeFlows rows, so the two times stand for the same result. The tables are
// dropped and the sessions released at the end of main.
constexpr int kNodeFlows = 2000;
constexpr int kOtherFlows = 10000;

using Fixture = bench::SessionFixture;

// A view that shows nothing: the benchmark measures the workspace's own work.
class SilentView : public FlowWorkspaceView {
public:
    void ShowTree(const QList<FlowNode>&) override {}
    void SelectNode(const QList<int>&) override {}
    void ShowFlows(const QList<FlowItem>& items) override { benchmark::DoNotOptimize(items.size()); }
    void ShowActions(const FlowActionStates&) override {}
    // An empty answer comes back at once, so no dialog can hold up a run.
    std::optional<FlowNodeAnswer> AskNodeData(bool, const QString&, const QString&) override { return {}; }
    std::optional<FlowFilterAnswer> AskFilter(FlowContext&, const QString&) override { return {}; }
};

// Slot 0 is for SQLite and slot 1 for PostgreSQL. The sessions outlive single benchmark calls,
// because the library may call a benchmark function several times while it settles the iteration
// count.
std::unique_ptr<Fixture> made[2];

// Results of the drops are ignored, since a table may not exist yet; the function therefore
// returns true in every case.
bool dropTables(Database& db)
{
    for (const char* t : {"FLOWDEF", "FLOWUNITDEF", "FLOWUSERLIST", "S_TMPFLOW", "S_TMPFLOWUNIT", "S_TMPMSG", "S_QZH",
                          "S_DALX"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    return true;
}

Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, dropTables); }

// Fills the database behind f on the first call and returns at once on later ones. The flag is set
// only after the commit, so true means that all rows are in place.
bool ready(Fixture* f)
{
    static bool done[2] = {false, false};
    const bool pg = f->dm.DBServer.kind() == DbKind::Odbc;
    if (done[pg])
        return true;
    Session& s = *f->session;
    Database& db = s.db();
    if (!EnsureFlowDefTable(s)
        || !db.exec(QStringLiteral("CREATE TABLE S_QZH(DID int, QZH varchar(16), QZMC varchar(64))"))
        || !db.exec(QStringLiteral("CREATE TABLE S_DALX(DID int, CODE int, CHNAME varchar(64), STATUS int, HASVOL int)"))
        || !db.exec(QStringLiteral("INSERT INTO S_QZH(DID,QZH,QZMC) VALUES(1,'001','一分公司')"))
        || !db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,STATUS,HASVOL) VALUES(1,3,'科技档案',0,0)")))
        return false;
    // One transaction spans all 12,000 rows, which spares SQLite a commit for each insert
    // statement.
    Transaction t(db);
    // The node's flows are every sixth row, the others belong to other types.
    if (!bench::InsertRows(db, "INSERT INTO FLOWDEF(GUID,QZH,CODE,NAME,LIBCODE,SORTID,FILTERCHNSQL,KIND) VALUES", 8,
                           kNodeFlows + kOtherFlows,
                           [](int i) {
                               // Of the indices 0 to 11,999, the 2,000 multiples of six get
                               // LIBCODE 3. The others get 10 to 14, for instance 11 for row 1, so
                               // they can't match the node. SORTID is i + 1, which gives the
                               // node's flows 1, 7, 13 and so on up to 11,995.
                               const bool mine = i % 6 == 0;
                               return QVariantList{NewGuidKey(), QStringLiteral("001"), QStringLiteral("F%1").arg(i),
                                                   QStringLiteral("流程%1").arg(i), mine ? 3 : 10 + i % 5, i + 1,
                                                   QStringLiteral(" [题名] 包含 '%x%'"), QStringLiteral("D_FILE")};
                           })
        || !t.commit())
        return false;
    // Gives PostgreSQL's planner statistics on the new rows now, rather than whenever autovacuum
    // gets to them.
    if (pg)
        db.exec(QStringLiteral("ANALYZE FLOWDEF"));
    done[pg] = true;
    return true;
}

// A macro and not a function, because its return has to leave the benchmark itself. It also relies
// on PELOR_BENCH_FIXTURE to bring f into scope.
#define FLOW_FIXTURE(state)                                \
    PELOR_BENCH_FIXTURE(state)                             \
    if (!ready(f)) {                                       \
        state.SkipWithError("the flows could not be made"); \
        return;                                            \
    }

// The same statement read as a list needs it: four texts per row.
void BM_BareSelectOfNode(benchmark::State& state)
{
    FLOW_FIXTURE(state)
    Database& db = f->dm.DBServer;
    for (auto _ : state) {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT GUID,CODE,NAME,FILTERCHNSQL FROM FLOWDEF WHERE LIBCODE=? AND QZH=? AND KIND=? "
                                   "ORDER BY SORTID"),
                    {3, QStringLiteral("001"), QStringLiteral("D_FILE")}))
            state.SkipWithError("the select failed");
        int n = 0;
        // Each value is turned into a QString, so the cost of making the texts is part of the bare
        // time too.
        for (; !q.eof(); q.next(), ++n)
            for (int c = 0; c < 4; ++c)
                benchmark::DoNotOptimize(q.value(c).toString());
        if (n != kNodeFlows)
            state.SkipWithError("wrong row count");
    }
}

// 文件 of 科技档案 chosen in the workspace's tree.
void BM_WorkspaceListsNode(benchmark::State& state)
{
    FLOW_FIXTURE(state)
    SilentView view;
    FlowWorkspace w(*f->session, view);
    // Static because the session keeps this pointer and lives on in made after the function
    // returns; a local would leave it dangling for the next run.
    static AppState root;
    root.CurrentUser.UserCode = QStringLiteral("ROOT");
    f->session->state = &root;
    // Runs before the loop, so that only choosing the node is timed.
    w.FormShow();
    for (auto _ : state) {
        w.tvArchiveChange({0, 0, 0});
        if (w.items().size() != kNodeFlows)
            state.SkipWithError("wrong item count");
    }
}

}  // namespace

BENCHMARK(BM_BareSelectOfNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkspaceListsNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& f : made)
        if (f && f->ok)
            dropTables(f->dm.DBServer);
    // Released here while app still exists; left to static destruction, the sessions would go
    // after it.
    made[0].reset();
    made[1].reset();
    return 0;
}
