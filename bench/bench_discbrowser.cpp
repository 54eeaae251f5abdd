// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing a catalogue node of show mode "11" in the disc-package browser over the benchmark
// archive (a million files, read as the super user): the browser's own work (the department right, the three row
// filters, the type's S_DALX row, the limits of the node) and the loads of the three chained
// grids, beside the three grids' own loads with the same limits set. SQLite and (when the test
// command's PostgreSQL server is reachable) PostgreSQL.
#include "ArchiveFixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/Query.h"
#include "core/RowFilter.h"
#include "core/UserState.h"
#include "dataexchange/discs/DiscBrowser.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Runs as the set-up callback handed to SharedArchive. The catalogue registration and the two
// inserts decide the result; the index and ANALYZE statements run without their outcome being
// looked at.
bool ready(ArchiveFixture& a)
{
    if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_XTGN", "S_ROLERIGHT", "S_USERROLE", "S_USER", "S_GROUP",
                                             "S_TMPRIGHT", "S_GZOPER", "S_DAOPER", "S_MROPER", "S_TBLCODE",
                                             "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP", "S_UPDATEEXP"}))
        return false;
    a.db().exec(QStringLiteral("CREATE INDEX IX_D_FILE1_PID ON D_FILE1(PID)"));
    a.db().exec(QStringLiteral("CREATE INDEX IX_D_VOL1_PID ON D_VOL1(PID)"));
    // PostgreSQL plans from stored statistics, which a fresh bulk load and new indexes may not
    // have yet, so they are gathered before anything is timed.
    if (a.postgres())
        a.db().exec(QStringLiteral("ANALYZE"));
    // The type row's CODE 1 is the value chooseNode selects by and the grids carry in DAlxdm. The
    // user row goes in only if the type row did.
    return a.db().exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                                      "VALUES(1,1,'工程档案',1,1,1,0,0)"))
           && a.db().exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(22,1,'u2','张二')"));
}

// Three grids chained project, volume, file on one session. The session is declared first, so it
// is destroyed after the grids built on it.
struct Grids {
    explicit Grids(ArchiveFixture& a, AppState& state) : session(a.session())
    {
        // Only a pointer is kept, so the caller's AppState must outlive this object; the
        // benchmarks declare it first.
        session.state = &state;
        pro = std::make_unique<ArchiveGrid>(session);
        vol = std::make_unique<ArchiveGrid>(session);
        file = std::make_unique<ArchiveGrid>(session);
        for (ArchiveGrid* g : {pro.get(), vol.get(), file.get()}) {
            g->SetCon(&a.db());
            g->MaxShow = 50;
            g->Auser = QStringLiteral("ROOT");
            g->Aqzh = QStringLiteral("Q001");
            g->DAlxdm = 1;
        }
        pro->SetTbname(QStringLiteral("D_PRJ1"));
        vol->SetTbname(QStringLiteral("D_VOL1"));
        file->SetTbname(QStringLiteral("D_FILE1"));
        // The chain is linked both ways. load() leans on it, as it starts only the project grid.
        pro->SonGrid = vol.get();
        vol->ParentGrid = pro.get();
        vol->SonGrid = file.get();
        file->ParentGrid = vol.get();
    }
    void set(const DiscGridLimits& l)
    {
        pro->Alimit = pro->Awhere = l.project;
        vol->Alimit = vol->Awhere = l.volume;
        file->Alimit = file->Awhere = l.file;
    }
    bool load()
    {
        // All three are closed first, so an open file grid afterwards can only come from this
        // round's load and not from the previous one.
        for (ArchiveGrid* g : {pro.get(), vol.get(), file.get()})
            g->CloseData();
        // The file grid is never loaded by name here: its being open shows that the load ran down
        // the whole chain.
        return pro->LoadData() && file->Adq().isOpen();
    }
    Session session;
    std::unique_ptr<ArchiveGrid> pro, vol, file;
};

AppState userState()
{
    AppState s;
    s.CurrentUser.UserCode = QStringLiteral("ROOT");
    s.CurrentUser.DID = QStringLiteral("1");
    s.CurrentUser.QZH = QStringLiteral("Q001");
    return s;
}

// The browser's step of a node: rights, row filters, the type's row, the limits, the loads.
DiscGridLimits chooseNode(Grids& g)
{
    Session& s = g.session;
    // Asked once and handed to all three filters, so the cost of the right counts once per node.
    const bool seeAll = HasFunctionRight(s, QStringLiteral("1"), QStringLiteral("查看所有部门数据"), 1);
    // A false return or blank text becomes 1=1, so the caller always gets something that can stand
    // as a condition.
    auto filter = [&](const QString& table) {
        QString f;
        return BuildRowFilter(s, 1, table, f, QStringLiteral("0"), seeAll) && !f.trimmed().isEmpty() ? f : QStringLiteral("1=1");
    };
    Query q(s.db());
    q.open(QStringLiteral("Select HASCATTABLE,GLMS From S_DALX Where CODE=?"), {1});
    DiscBrowserFilters filters(s.dialect());
    return filters.ChooseNode(QStringLiteral("11"), QStringLiteral("Q001"), QString(), filter(QStringLiteral("D_PRJ1")),
                              filter(QStringLiteral("D_VOL1")), filter(QStringLiteral("D_FILE1")));
}

// Declares a in the calling function and returns from it on failure, so it must come before the
// timed loop of a function returning void.
#define NEED_ARCHIVE(state)                                                                   \
    ArchiveFixture* a = bench::SharedArchive(state.range(0) == 1, bench::BenchArchiveSize(), ready); \
    if (!a) {                                                                                 \
        state.SkipWithError("no database");                                                   \
        return;                                                                               \
    }

void BM_NodeMode11_Browser(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    AppState user = userState();
    Grids g(*a, user);
    for (auto _ : state) {
        // The limits are worked out anew each round; the time above BM_NodeMode11_GridLoads is the
        // price of this line.
        g.set(chooseNode(g));
        if (!g.load())
            state.SkipWithError("no rows");
    }
    state.counters["files"] = g.file->Adq().recordCount();
}

void BM_NodeMode11_GridLoads(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    AppState user = userState();
    Grids g(*a, user);
    // The same limits as in the browser's benchmark, made once outside the timing.
    g.set(chooseNode(g));
    for (auto _ : state) {
        if (!g.load())
            state.SkipWithError("no rows");
    }
    state.counters["files"] = g.file->Adq().recordCount();
}

}  // namespace

#define BOTH(b) BENCHMARK(b)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)
BOTH(BM_NodeMode11_Browser);
BOTH(BM_NodeMode11_GridLoads);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Done while the application object still exists, since Qt's SQL drivers expect one.
    bench::DropSharedArchives();
    return 0;
}
