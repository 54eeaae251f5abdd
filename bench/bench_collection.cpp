// SPDX-License-Identifier: GPL-3.0-or-later
// The collection workspace over the million-row archive (its rows collected, ATTR 1), on SQLite
// and (when the test command's PostgreSQL server is reachable) on PostgreSQL:
// - choosing the type's node in display mode "11" beside the three grids' own loads of the same
//   limits plus the same rights and row-filter questions;
// - a scroll of the file grid (read-only rule, hint with the e-file titles) beside the grid's
//   own scroll plus one title select.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "collection/workspace/CollectionWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/Query.h"
#include "core/RowFilter.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Times two things a user does in the collection workspace, choosing a node and moving through the
// file grid, each beside a bare version built from plain grids and queries. All benchmarks share
// one prepared archive per database, in which a user with a role and its rights has been entered.
// The bare versions first let a real workspace choose the node once, outside the timed loop, and
// copy the limits it gave to its grids, so both sides load the same rows. Every round checks that
// rows or titles arrived, so that an empty load cannot pass for a fast one.
const QString kFonds = QStringLiteral("Q001");

ArchiveFixture* archive(bool postgres)
{
    // The function passed here prepares the archive, and a false result leaves the benchmarks
    // without one. The catalogue tables have to be registered first, since the inserts below go
    // into them.
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_QZH", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE",
                                                 "S_ROLERIGHT", "S_XTGN", "S_GZOPER", "S_MROPER", "S_LOG", "S_HSZ",
                                                 "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP",
                                                 "S_UPDATEEXP"}))
            return false;
        Database& db = a.db();
        // From here on each step is joined by &&, so the first failure stops the rest. User 900 is
        // tied to role 900 by S_USERROLE (YHID and JSID), and the role's right hangs on the same
        // JSID. `User` below signs in with this DID, so the numbers have to stay in step.
        bool ok =
            db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                                   "VALUES(1,1,'工程档案',1,1,0,0,0)"))
            && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(900,0,'u1','u1')"))
            && db.exec(QStringLiteral("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(900,'录入员',0)"))
            && db.exec(QStringLiteral("INSERT INTO S_USERROLE(DID,YHID,JSID) VALUES(900,900,900)"))
            && db.exec(QStringLiteral("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) VALUES(900,900,0,1,99996,'')"))
            && db.exec(QStringLiteral("INSERT INTO S_MROPER(DID,GID,LIBCODE,DBTYPE,QX,ISUSER) VALUES(1,0,1,0,'11111',0)"));
        // The rows are collected rows; the files in state 0.
        for (const char* t : {"D_PRJ1", "D_VOL1", "D_FILE1"})
            ok = ok && db.exec(QStringLiteral("UPDATE %1 SET ATTR=1").arg(QLatin1String(t)));
        // CREATOR is set to the user code that `User` signs in with. E_FILE1 gets its index on PID
        // because the titles are looked up by that column for each row scrolled to.
        ok = ok && db.exec(QStringLiteral("UPDATE D_FILE1 SET ATTREX=0, CREATOR='u1'"))
             && db.exec(QStringLiteral("CREATE TABLE E_FILE1 (DID integer, PID varchar(20), TITLE varchar(200), "
                                       "STATUS integer)"))
             && db.exec(QStringLiteral("CREATE INDEX E_FILE1_PID ON E_FILE1(PID)"));
        // Two e-files for each of the first volume's files.
        ok = ok && db.exec(QStringLiteral("INSERT INTO E_FILE1(DID,PID,TITLE,STATUS) SELECT DID, "
                                          "CAST(DID AS varchar(20)), 'a.pdf', 0 FROM D_FILE1 WHERE PID=1"))
             && db.exec(QStringLiteral("INSERT INTO E_FILE1(DID,PID,TITLE,STATUS) SELECT DID+2000000, "
                                       "CAST(DID AS varchar(20)), 'b.doc', 0 FROM D_FILE1 WHERE PID=1"));
        // Gives PostgreSQL's planner fresh statistics after every row of three tables was updated.
        // Its result does not count towards `ok`.
        if (ok && postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return ok;
    });
}

// A signed-in user with a session of its own. The session holds a pointer to the `state` beside
// it, so an object of this type must stay where it was built: in a copy the pointer would still
// lead to the first one's state.
struct User {
    AppState state;
    Session session;
    explicit User(ArchiveFixture& a) : session(a.session())
    {
        state.CurrentUser.DID = QStringLiteral("900");
        state.CurrentUser.UserCode = QStringLiteral("u1");
        state.CurrentUser.QZH = kFonds;
        session.state = &state;
    }
};

// Declares `a` in the calling function and returns from that function when there is no archive. It
// is more than one statement, so it belongs at the top level of a function body, not under a bare
// `if`. The benchmark argument 1 means PostgreSQL, anything else SQLite.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// The project, volume and file level of one display. In the benchmarks it is declared after the
// user and before the workspace, so the workspace is destroyed first, then the grids, then the
// session they refer to.
struct Grids {
    ArchiveGrid pro, vol, file;
    explicit Grids(Session& s) : pro(s), vol(s), file(s) {}
};

// Three grids of their own with the limits the workspace gave, chained as it chains them.
void bareCopy(Session& s, Grids& from, Grids& bare)
{
    // Both directions of the chain are set. The callers load only `pro` and rely on the links to
    // fill `vol` and `file` after it.
    bare.pro.SonGrid = &bare.vol;
    bare.vol.ParentGrid = &bare.pro;
    bare.vol.SonGrid = &bare.file;
    bare.file.ParentGrid = &bare.vol;
    // The first pair names its type so that the compiler can deduce the list; the others follow
    // it. `from` must already have been through ChooseNode, as the limits copied here are the ones
    // that call has set.
    for (auto [mine, theirs] : {std::pair{&bare.pro, &from.pro}, {&bare.vol, &from.vol}, {&bare.file, &from.file}}) {
        mine->SetCon(&s.db());
        mine->SetTbname(theirs->Tbname());
        mine->Alimit = theirs->Alimit;
        mine->Auser = theirs->Auser;
        mine->MaxShow = theirs->MaxShow;
    }
}

void BM_BareNodeLoads(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    // Serves only to set the limits on `g`. The timed loop works on `bare` and does not touch this
    // workspace.
    CollectionWorkspace probe(s, g.pro, g.vol, g.file);
    probe.Show(QStringLiteral("收集整编"));
    if (!probe.ChooseNode(QStringLiteral("11"), QStringLiteral("D_PRJ1"), 1, kFonds, QString())) {
        state.SkipWithError("no load");
        return;
    }
    Grids bare(s);
    bareCopy(s, g, bare);
    const QString did = u.state.CurrentUser.DID;
    for (auto _ : state) {
        // Closed in each round, so that the check for rows at the end cannot be met by those of
        // the round before.
        for (ArchiveGrid* grid : {&bare.pro, &bare.vol, &bare.file})
            grid->CloseData();
        // These two rights must be held, or the round counts as failed. The third answer only has
        // its cost measured and may be either way.
        bool ok = HasLibraryRight(s, did, QStringLiteral("档案类型权限"), 1)
                  && HasLibraryEditRight(s, did, QStringLiteral("档案类型修改权限"), 1);
        benchmark::DoNotOptimize(HasFunctionRight(s, did, QStringLiteral("查看所有部门数据"), 1));
        for (const char* t : {"D_PRJ1", "D_VOL1", "D_FILE1"}) {
            QString filter;
            // The call stands to the left of `&& ok`, so the filter is built for all three tables
            // even after a failure. The load below is written the same way.
            ok = BuildRowFilter(s, 900, QString::fromLatin1(t), filter, QStringLiteral("1"), false) && ok;
        }
        ok = bare.pro.LoadData() && ok;
        // The file grid is the last in the chain, so rows there show that the load went through
        // all three levels.
        if (!ok || bare.file.Adq().isEmpty()) {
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
    CollectionWorkspace ws(s, g.pro, g.vol, g.file);
    // The order is Create, Show, ChooseNode; the first two are done once and stay out of the
    // timing.
    ws.Create();
    ws.Show(QStringLiteral("收集整编"));
    for (auto _ : state) {
        if (!ws.ChooseNode(QStringLiteral("11"), QStringLiteral("D_PRJ1"), 1, kFonds, QString())
            || g.file.Adq().isEmpty()) {
            // SkipWithError only marks the run as failed; a ranged `for` goes on unless it is
            // left, hence the `break`.
            state.SkipWithError("not loaded");
            break;
        }
    }
}

// Scrolls the file grid between its first two rows.
void scroll(ArchiveGrid& grid, int& at)
{
    // Starting from 1, the first call goes to row 2, the next to row 1, and so on. Each call
    // therefore really changes the current row.
    at = at == 1 ? 2 : 1;
    grid.Adq().setRecNo(at);
}

void BM_BareScroll(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    CollectionWorkspace probe(s, g.pro, g.vol, g.file);
    probe.Show(QStringLiteral("收集整编"));
    if (!probe.ChooseNode(QStringLiteral("11"), QStringLiteral("D_PRJ1"), 1, kFonds, QString())) {
        state.SkipWithError("no load");
        return;
    }
    Grids bare(s);
    bareCopy(s, g, bare);
    bare.pro.LoadData();
    int at = 1;
    // The name the field has in the grid's result, looked up once because it stays the same while
    // scrolling.
    const QString did = bare.file.ResultName(QStringLiteral("DID"));
    for (auto _ : state) {
        scroll(bare.file, at);
        Query q(s.db());
        q.open(QStringLiteral("SELECT TITLE FROM E_FILE1 WHERE  status=0 and PID=?"), {bare.file.Adq().value(did)});
        int n = 0;
        for (; !q.eof(); q.next())
            ++n;
        // Each file of the first volume was given two e-files, a.pdf and b.doc, so any other count
        // means that the grid stands on a wrong row or the titles were not read.
        if (n != 2) {
            state.SkipWithError("no e-files");
            break;
        }
    }
}

void BM_WorkspaceScroll(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    CollectionWorkspace ws(s, g.pro, g.vol, g.file);
    ws.Create();
    ws.Show(QStringLiteral("收集整编"));
    if (!ws.ChooseNode(QStringLiteral("11"), QStringLiteral("D_PRJ1"), 1, kFonds, QString())) {
        state.SkipWithError("no load");
        return;
    }
    int at = 1;
    for (auto _ : state) {
        scroll(g.file, at);
        // The hint is kept per grid, under the grid's address. b.doc comes from the second set of
        // e-files, so finding it shows that the hint goes beyond the first title.
        if (!ws.Hints.value(&g.file).contains(QStringLiteral("b.doc"))) {
            state.SkipWithError("no hint");
            break;
        }
    }
}

}  // namespace

BENCHMARK(BM_BareNodeLoads)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
// Shown in microseconds, as a move to another row with one indexed select is far shorter than a
// load.
BENCHMARK(BM_BareScroll)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WorkspaceScroll)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // Done before the application object and the first connection exist, so that everything later
    // runs under the same zone.
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The shared archives hold open connections, which have to go before `app` does.
    bench::DropSharedArchives();
    return 0;
}
