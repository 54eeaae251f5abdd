// SPDX-License-Identifier: GPL-3.0-or-later
// The data-rights workbench over the million-row archive, on SQLite and (when the test command's
// PostgreSQL server is reachable) on PostgreSQL, for an ordinary administrator:
// - choosing the type's node in show mode "11" on 归档后 beside the three grids' own loads of the
//   same limits plus the same rights question;
// - 全选 and 档案权限's hand-over of 100,000 files beside reading their DIDs bare.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "admin/rights/WorkbenchState.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/Query.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <vector>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// The fonds of the user and of the chosen node. BM_BareDids spells the same value inside its
// statement, so the two must change together.
const QString kFonds = QStringLiteral("Q001");
// The number of DIDs in the range below, 200000 - 100000. Both hand-over benchmarks fail unless
// they get exactly this many, so the archive needs at least 200,000 files and the two constants
// must change together.
constexpr int kHanded = 100000;
const QString kHandedNode = QStringLiteral("(DID>100000 AND DID<=200000)");

// Gives the shared archive with the catalogue, one archive type and the user added, or null when
// it can't be had, which NEED_ARCHIVE turns into a skipped benchmark.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_QZH", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE",
                                                 "S_ROLERIGHT", "S_XTGN", "S_GZOPER", "S_MROPER"}))
            return false;
        Database& db = a.db();
        const bool ok =
            db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                                   "VALUES(1,1,'工程档案',1,1,0,0,0)"))
            && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(900,0,'a1','a1')"));
        // Gives PostgreSQL's planner statistics on the freshly filled tables now, rather than
        // whenever autovacuum gets to them. Its result is not checked, since the rows are usable
        // without it.
        if (ok && postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return ok;
    });
}

// A session for the user that the setup inserted with DID 900. session.state points at the member
// beside it, so a User must stay where it was built: a copy's session would still point into the
// first object.
struct User {
    AppState state;
    Session session;
    explicit User(ArchiveFixture& a) : session(a.session())
    {
        state.CurrentUser.DID = QStringLiteral("900");
        state.CurrentUser.UserCode = QStringLiteral("a1");
        state.CurrentUser.QZH = kFonds;
        session.state = &state;
    }
};

// A macro because it declares the variable a in the benchmark and returns from it when there is no
// archive. Argument 1 stands for PostgreSQL, 0 for SQLite.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

struct Grids {
    ArchiveGrid pro, vol, file;
    explicit Grids(Session& s) : pro(s), vol(s), file(s) {}
};

// Measures only the loads and the rights question. The workbench is used once before the loop, to
// learn which table, limit and user each grid ends up with.
void BM_BareNodeLoads(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    // This choice is not timed. It leaves its settings in g's grids, from which the bare ones are
    // set up below, so both benchmarks load under the same limits.
    WorkbenchState probe(s, g.pro, g.vol, g.file);
    probe.Show();
    probe.SetPostFiling(true);
    if (!probe.ChooseNode(QStringLiteral("11"), QString(), kFonds, 1)) {
        state.SkipWithError("no load");
        return;
    }
    Grids bare(s);
    // The links run pro, vol, file in both directions. The loop calls LoadData on pro alone and
    // then expects rows in file, so without them the lower grids would stay empty.
    bare.pro.SonGrid = &bare.vol;
    bare.vol.ParentGrid = &bare.pro;
    bare.vol.SonGrid = &bare.file;
    bare.file.ParentGrid = &bare.vol;
    for (auto [mine, theirs] : {std::pair{&bare.pro, &g.pro}, {&bare.vol, &g.vol}, {&bare.file, &g.file}}) {
        mine->SetCon(&s.db());
        mine->MaxShow = 50;
        mine->SetTbname(theirs->Tbname());
        mine->Alimit = theirs->Alimit;
        mine->Auser = theirs->Auser;
    }
    const QString did = u.state.CurrentUser.DID;
    for (auto _ : state) {
        // All three are closed first, so that rows left from the pass before can't satisfy the
        // check on the file grid.
        for (ArchiveGrid* grid : {&bare.pro, &bare.vol, &bare.file})
            grid->CloseData();
        // Asked for its cost alone; the answer doesn't change what is loaded here.
        benchmark::DoNotOptimize(HasFunctionRight(s, did, QStringLiteral("查看所有部门数据"), 1));
        if (!bare.pro.LoadData() || bare.file.Adq().isEmpty()) {
            state.SkipWithError("not loaded");
            break;
        }
    }
}

void BM_ChooseNode(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    WorkbenchState w(s, g.pro, g.vol, g.file);
    w.Show();
    w.SetPostFiling(true);
    for (auto _ : state) {
        // The same arguments as the untimed choice in BM_BareNodeLoads, which keeps the two times
        // comparable. An empty file grid counts as a failure, since choosing without rows would
        // look fast.
        if (!w.ChooseNode(QStringLiteral("11"), QString(), kFonds, 1) || g.file.Adq().isEmpty()) {
            state.SkipWithError("not loaded");
            break;
        }
    }
}

void BM_BareDids(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    // Written out in full so that no grid or workbench code takes part, only the statement and the
    // reading of one integer column.
    const QString sql = QStringLiteral("SELECT DID FROM D_FILE1 WHERE (STATUS=0 AND ATTR=0 AND QZH='Q001') And ")
                        + kHandedNode;
    for (auto _ : state) {
        Query q(s.db());
        std::vector<qint64> dids;
        // The vector is new in each pass, so its growth is part of the time. The count is compared
        // as well, because a short read would otherwise pass for a quick one.
        if (!q.openStreamed(sql) || !q.readRestIntegers(0, dids) || dids.size() != kHanded) {
            state.SkipWithError("not read");
            break;
        }
        benchmark::DoNotOptimize(dids.data());
    }
}

void BM_SelectAllAndHandOver(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    WorkbenchState w(s, g.pro, g.vol, g.file);
    w.Show();
    w.SetPostFiling(true);
    for (auto _ : state) {
        state.PauseTiming();
        // Chosen anew in each pass with the clock stopped, so that SelectAll starts from freshly
        // loaded rows and the load isn't counted. The node's condition narrows the files to the
        // 100,000 of kHandedNode.
        const bool loaded = w.ChooseNode(QStringLiteral("00"), kHandedNode, kFonds, 1);
        state.ResumeTiming();
        w.SelectAll();
        RecordRightsInput in;
        // RecordRights gives a text that is empty on success, so a message counts as a failure, as
        // does any count other than 100,000.
        if (!loaded || !w.RecordRights(in).isEmpty() || in.count != kHanded) {
            state.SkipWithError("not handed");
            break;
        }
        benchmark::DoNotOptimize(in.didLists.data());
    }
}

}  // namespace

BENCHMARK(BM_BareNodeLoads)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDids)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllAndHandOver)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The archives are shared between the benchmarks, so they can go only after the last one has
    // run, and while the application object still exists.
    bench::DropSharedArchives();
    return 0;
}
