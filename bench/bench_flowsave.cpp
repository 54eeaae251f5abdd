// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a flow of 500 activities, 1,000 connections and 1,000 approvers through the editor's
// save (checks, walk, chart stream, one transaction), beside the same update, deletes and
// inserts run bare in one transaction, on SQLite and (when the test command's PostgreSQL server
// is reachable: PELOR_PG_HOST/PORT/USER/DATABASE) on PostgreSQL.
#include "BenchSession.h"
#include "workflow/flowchart/WfView.h"
#include "workflow/flows/FlowPublic.h"
#include "workflow/flows/FlowSave.h"
#include "workflow/flows/FlowTables.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pelor;
using namespace pelor::flowchart;

namespace {

// Times saving one large flow through FlowSave and beside it the SQL statements alone, with values
// worked out beforehand. bigFlow builds the chart in memory, and ready pairs it with a FLOWDEF row
// and keeps both per database, so the two benchmarks work on the same flow and key. The bare side
// takes its rows from a FlowSave that has run its check. The tables are dropped at the end of
// main.
constexpr int kActivities = 500;

using Fixture = bench::SessionFixture;

// Indexed by database, 0 for SQLite and 1 for PostgreSQL, and filled through fixture when a
// benchmark first asks for it.
std::unique_ptr<Fixture> made[2];

bool dropTables(Database& db)
{
    for (const char* t : {"FLOWDEF", "FLOWUNITDEF", "FLOWUSERLIST"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    return true;
}

Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, dropTables); }

// S → A1 → … → A500 → E, with A(i) → A(i+2) beside the chain and A1 → A500: 1,000 connections,
// 998 of them between activities; two approvers an activity.
std::unique_ptr<TWfView> bigFlow()
{
    // The connections add up as 1 from S, 499 along the chain, 498 that skip one activity, 1 from
    // A1 to A500 and 1 to E, which makes 1,000. Leaving out the ones at S and E gives the 998 that
    // BM_BareStatements checks for.
    auto view = std::make_unique<TWfView>();
    auto add = [&view](int kind, const QString& text) {
        // The cast is unchecked and relies on TWfView creating its objects as TWfActiG. All
        // objects share one place and size, as the layout plays no part in the measurement.
        auto* obj = static_cast<TWfActiG*>(view->CreateObject(0, 0, 80, 40, fcsRectangle));
        obj->SetKind(quint8(kind));
        obj->SetText(text);
        return obj;
    };
    TdxFcObject* start = add(TWfActiG::Start, QStringLiteral("S"));
    std::vector<TdxFcObject*> acts;
    for (int i = 1; i <= kActivities; ++i) {
        TdxFcObject* a = add(TWfActiG::Activity, QStringLiteral("审批%1").arg(i));
        // The number in the code keeps approvers apart, zs1 and ls1 for the first activity, while
        // the two names repeat. This yields 1,000 different user codes.
        a->SetApprovers({{QStringLiteral("张三"), QStringLiteral("zs%1").arg(i)},
                         {QStringLiteral("李四"), QStringLiteral("ls%1").arg(i)}});
        acts.push_back(a);
    }
    TdxFcObject* end = add(TWfActiG::End, QStringLiteral("E"));
    view->CreateConnection(start, acts.front(), 0, 0);
    for (int i = 0; i + 1 < kActivities; ++i)
        view->CreateConnection(acts[size_t(i)], acts[size_t(i + 1)], 0, 0);
    for (int i = 0; i + 2 < kActivities; ++i)
        view->CreateConnection(acts[size_t(i)], acts[size_t(i + 2)], 0, 0);
    view->CreateConnection(acts.front(), acts.back(), 0, 0);
    view->CreateConnection(acts.back(), end, 0, 0);
    return view;
}

// A chart together with the GUID of the FLOWDEF row it is saved under.
struct Flow {
    QString key;
    std::unique_ptr<TWfView> view;
};

// Makes the flow on the first call for a database and hands out the same one afterwards. The
// static array keeps ownership, so callers must not delete the result; null means that a table or
// the row could not be made.
Flow* ready(Fixture* f)
{
    static std::unique_ptr<Flow> flows[2];
    const bool pg = f->dm.DBServer.kind() != DbKind::Sqlite;
    if (flows[pg])
        return flows[pg].get();
    Session& s = *f->session;
    auto flow = std::make_unique<Flow>();
    flow->key = NewGuidKey();
    flow->view = bigFlow();
    // The FLOWDEF row has to exist before any save, because the bare side updates it and demands
    // that exactly one row is hit.
    if (!EnsureFlowDefTable(s) || !EnsureFlowUnitDefTable(s) || !EnsureFlowUserListTable(s)
        || !s.db().exec(QStringLiteral("INSERT INTO FLOWDEF(GUID,QZH,CODE,NAME,LIBCODE,SORTID,KIND) "
                                       "VALUES(?,'001','F1','流程',3,1,'D_FILE')"),
                        {flow->key}))
        return nullptr;
    flows[pg] = std::move(flow);
    return flows[pg].get();
}

// Leaves f and flow in scope for the benchmark body, and returns from the benchmark when either is
// lacking.
#define SAVE_FIXTURE(state)                                \
    PELOR_BENCH_FIXTURE(state)                             \
    Flow* flow = ready(f);                                 \
    if (!flow) {                                           \
        state.SkipWithError("the flow could not be made"); \
        return;                                            \
    }

// The editor's 保存 of the whole flow.
void BM_SaveFlow(benchmark::State& state)
{
    // A new FlowSave in each iteration puts its whole work on the chart inside the timing, not
    // just the writing.
    SAVE_FIXTURE(state)
    for (auto _ : state)
        if (!FlowSave(*f->session, *flow->view, flow->key).actSaveAsExecute())
            state.SkipWithError("the save failed");
}

// The same statements with the same values, made beforehand, in one transaction.
void BM_BareStatements(benchmark::State& state)
{
    SAVE_FIXTURE(state)
    FlowSave plan(*f->session, *flow->view, flow->key);
    // The chart is streamed once, outside the loop, so the bare time holds only the database's
    // share.
    const QByteArray ini = flow->view->SaveToBytes();
    // CheckFlow has to come first in this condition, as units and users are read from its outcome.
    // The expected sizes are 1,498 unit rows and 1,000 user rows; any other count would make the
    // comparison meaningless.
    if (!plan.CheckFlow() || plan.units().size() != kActivities + 998 || plan.users().size() != 2 * kActivities) {
        state.SkipWithError("the flow is not the one measured");
        return;
    }
    Database& db = f->dm.DBServer;
    const QString insertUnit = QStringLiteral(
        "insert into FLOWUNITDEF(GUID, PARENTGUID, NEXTGUID, NAME, KIND, OWNERGUID, FLOWSTYLE, CANENDFLOW, DATADEPT, "
        "USERDEPT)  values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    const QString insertUser = QStringLiteral("insert into FLOWUSERLIST(FLOWGUID, TASKGUID, USERCODE) values(?, ?, ?)");
    // One iteration runs 2,501 statements: an update, two deletes, 1,498 unit inserts and 1,000
    // user inserts. The deletes clear what the previous iteration wrote, so the flow's row count
    // stays the same from one iteration to the next.
    for (auto _ : state) {
        Transaction tx(db);
        bool ok = tx.ok() && db.execCount(QStringLiteral("UPDATE FLOWDEF SET INI=? WHERE GUID=?"), {ini, flow->key}) == 1
                  && db.exec(QStringLiteral("delete from FLOWUNITDEF where ownerguid=?"), {flow->key})
                  && db.exec(QStringLiteral("delete from FLOWUSERLIST where FLOWGUID=?"), {flow->key});
        // Once ok is false the remaining inserts are skipped, and the commit below is not tried.
        for (const FlowUnitRow& r : plan.units())
            ok = ok
                 && db.exec(insertUnit, {r.guid, r.parentGuid, r.nextGuid, r.name, r.kind, flow->key, r.flowStyle,
                                         r.canEndFlow, r.dataDept, r.userDept});
        for (const FlowUserRow& r : plan.users())
            ok = ok && db.exec(insertUser, {flow->key, r.taskGuid, r.userCode});
        if (!ok || !tx.commit())
            state.SkipWithError("a statement failed");
    }
}

}  // namespace

BENCHMARK(BM_BareStatements)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveFlow)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& f : made)
        if (f && f->ok)
            dropTables(f->dm.DBServer);
    // The sessions must go before app does, which would not hold if static destruction released
    // them.
    made[0].reset();
    made[1].reset();
    return 0;
}
