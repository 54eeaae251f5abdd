// SPDX-License-Identifier: GPL-3.0-or-later
// The archived-data workspace over the million-row archive, on SQLite and (when the test
// command's PostgreSQL server is reachable) on PostgreSQL, for an ordinary user whose rights and
// row filters are asked of the rights tables:
// - choosing the type's node in display mode "11" beside the three grids' own loads of the same
//   limits plus the same rights and row-filter questions;
// - deleting 1,000 selected files (ten volumes' worth, found by a search) beside the shared
//   deletion routine on the same selection.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/FunctionRights.h"
#include "core/LogicalDelete.h"
#include "core/RowFilter.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Both the row range and every success check rest on this count: restore revives this many files,
// showSearched expects this many marked, and allDeleted expects this many with STATUS=1.
constexpr int kDeleted = 1000;
// Whole volumes from the middle of the archive (100 files a volume in the full archive).
const int kFirstFile = (bench::BenchArchiveSize().files / 2 / 100) * 100 + 1;
// Serves both as the user's QZH and as the fonds passed to each ChooseNode call, so the node
// chosen lies in the user's own fonds.
const QString kFonds = QStringLiteral("Q001");

// The benchmarks below get their database here, and must handle a null result. The lambda adds to
// the archive what the rights questions and the workspace read: type 1, user 900, role 900 and the
// link between them. Its return value reports whether that succeeded, and the && chain stops at
// the first statement that fails.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_QZH", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE",
                                                 "S_ROLERIGHT", "S_XTGN", "S_GZOPER", "S_MROPER", "S_LOG", "S_HSZ",
                                                 "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP",
                                                 "S_UPDATEEXP"}))
            return false;
        Database& db = a.db();
        const bool ok =
            db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                                   "VALUES(1,1,'工程档案',1,1,0,0,0)"))
            && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(900,0,'u1','u1')"))
            && db.exec(QStringLiteral("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(900,'录入员',0)"))
            && db.exec(QStringLiteral("INSERT INTO S_USERROLE(DID,YHID,JSID) VALUES(900,900,900)"))
            && db.exec(QStringLiteral("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) VALUES(900,900,0,1,99996,'')"))
            && db.exec(QStringLiteral("INSERT INTO S_MROPER(DID,GID,LIBCODE,DBTYPE,QX,ISUSER) VALUES(1,0,1,0,'11111',0)"))
            && db.exec(QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) "
                                      "VALUES(1,'D_FILE1','D_VOL1','DID','WJJS','总数量')"));
        // The statistics are refreshed after the rows are in, so PostgreSQL plans with the real
        // table sizes. The result is not checked: a failed ANALYZE does not fail the setup.
        if (ok && postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return ok;
    });
}

// An ordinary user's session: the ids match the rows archive() inserts. The session points at the
// state held in the same object, so a User must stay where it was built and outlive the grids and
// workspaces made on its session; a copy would still point at the first one's state.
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

// The grant of every maintainer's right asked below, once per database.
bool grantMaintainer(Session& s)
{
    // For each right: register the function, look up the number it received in S_XTGN, then grant
    // that number to role 900 unless a grant already exists. The check makes a second call
    // harmless, which matters because both deletion benchmarks call this on the same shared
    // database.
    for (const char* name : {"数据管理-数据维护(增、改)", "数据管理-删除数据"}) {
        const QString n = QString::fromUtf8(name);
        if (!RegisterFunction(s, n, kAnyLibrary))
            return false;
        const int did = s.db().scalar(QStringLiteral("SELECT DID FROM S_XTGN WHERE GNMC=?"), {n}).toInt();
        // The new DID is taken from MAX(DID)+1, which would be NULL on an empty table; the row 900
        // from archive() guarantees a number. The grant is stored under library -99 rather than
        // under type 1.
        if (s.db().scalar(QStringLiteral("SELECT COUNT(*) FROM S_ROLERIGHT WHERE GNID=?"), {did}).toInt() == 0
            && !s.db().exec(QStringLiteral("INSERT INTO S_ROLERIGHT(DID,JSID,GNLX,LIBCODE,GNID,BZ) "
                                           "SELECT MAX(DID)+1,900,1,-99,?,'' FROM S_ROLERIGHT"),
                            {did}))
            return false;
    }
    return true;
}

// A macro rather than a function because it declares a in the caller and returns from the caller.
// The benchmark's first argument picks the database: 1 is PostgreSQL, anything else SQLite. An
// unavailable database marks the run as skipped with an error and lets the other benchmarks go on.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// The three levels on one session, in the order project, volume, file. The workspace takes them by
// reference, so a Grids must be declared before the workspace that uses it.
struct Grids {
    ArchiveGrid pro, vol, file;
    explicit Grids(Session& s) : pro(s), vol(s), file(s) {}
};

// The baseline for BM_ChooseNode. A workspace chooses the node once, untimed, only to find out
// which tables and limits it gives its grids; the loop then times the same loads and questions
// without the workspace.
void BM_BareNodeLoads(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    ArchiveWorkspace probe(s, ArchiveProfile(), g.pro, g.vol, g.file);
    probe.Show(QStringLiteral("数据管理"));
    if (!probe.ChooseNode(QStringLiteral("11"), QStringLiteral("D_PRJ1"), 1, kFonds, QString())) {
        // The prompter's collected messages and the last database error go to stderr, since the
        // skip text alone would not tell why the node was refused.
        fprintf(stderr, "%s | %s\n", qPrintable(a->prompter().texts().join(" | ")), qPrintable(s.db().lastError()));
        state.SkipWithError("no load");
        return;
    }
    // The limits the workspace gave, on three grids of their own chained as it chains them.
    Grids bare(s);
    // The links have to be in place before the loop, because only the project grid is loaded there
    // and the volume and file grids are expected to follow through SonGrid.
    bare.pro.SonGrid = &bare.vol;
    bare.vol.ParentGrid = &bare.pro;
    bare.vol.SonGrid = &bare.file;
    bare.file.ParentGrid = &bare.vol;
    for (auto [mine, theirs] : {std::pair{&bare.pro, &g.pro}, {&bare.vol, &g.vol}, {&bare.file, &g.file}}) {
        mine->SetCon(&s.db());
        mine->SetTbname(theirs->Tbname());
        mine->Alimit = theirs->Alimit;
        mine->Auser = theirs->Auser;
    }
    const QString did = u.state.CurrentUser.DID;
    for (auto _ : state) {
        // Closing all three grids first makes each pass start without the data of the pass before.
        // This is part of the measured time.
        for (ArchiveGrid* grid : {&bare.pro, &bare.vol, &bare.file})
            grid->CloseData();
        bool ok = HasLibraryRight(s, did, QStringLiteral("档案类型权限"), 1)
                  && HasLibraryEditRight(s, did, QStringLiteral("档案类型修改权限"), 1);
        // The answer is not part of ok, as the user may well lack this right; DoNotOptimize keeps
        // the otherwise unused result, so the question stays in the measurement.
        benchmark::DoNotOptimize(HasFunctionRight(s, did, QStringLiteral("查看所有部门数据"), 1));
        for (const char* t : {"D_PRJ1", "D_VOL1", "D_FILE1"}) {
            QString filter;
            // The call stands to the left of ok so that it runs even after an earlier failure, and
            // each pass asks for all three filters. LoadData below is written the same way.
            ok = BuildRowFilter(s, 900, QString::fromLatin1(t), filter, QStringLiteral("0"), false) && ok;
        }
        ok = bare.pro.LoadData() && ok;
        // An empty file grid counts as a failure: it shows that the load did not get down the
        // chain, and its time would mean nothing.
        if (!ok || bare.file.Adq().isEmpty()) {
            state.SkipWithError("not loaded");
            break;
        }
    }
}

// Times the whole choice of the node through the workspace, with the same arguments as the probe
// in BM_BareNodeLoads, so the difference between the two is what the workspace adds. Creating and
// showing the workspace stay outside the loop.
void BM_ChooseNode(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    Grids g(s);
    ArchiveWorkspace ws(s, ArchiveProfile(), g.pro, g.vol, g.file);
    ws.Create();
    ws.Show(QStringLiteral("数据管理"));
    for (auto _ : state) {
        if (!ws.ChooseNode(QStringLiteral("11"), QStringLiteral("D_PRJ1"), 1, kFonds, QString())
            || g.file.Adq().isEmpty()) {
            state.SkipWithError("not loaded");
            break;
        }
    }
}

// The files live again, without their bin and log rows (paused).
bool restore(ArchiveFixture& a)
{
    // One transaction covers all three statements, and commit comes last in the chain, so it is
    // reached only when each of them succeeded. S_HSZ and S_LOG are emptied completely, which
    // keeps them from growing from pass to pass and slowing the later ones.
    Database& db = a.db();
    Transaction t(db);
    return t.ok()
           && db.exec(QStringLiteral("UPDATE D_FILE1 SET STATUS=0, DELTOR=NULL, DELTIME=NULL WHERE DID>=? AND DID<?"),
                      {kFirstFile, kFirstFile + kDeleted})
           && db.exec(QStringLiteral("DELETE FROM S_HSZ")) && db.exec(QStringLiteral("DELETE FROM S_LOG")) && t.commit();
}

// The same half-open range that restore and allDeleted bind as parameters, here as text because a
// search condition is text. With 1,000,000 files kFirstFile is 500001, and the range covers 500001
// to 501000. The three must stay in step.
QString searched() { return QStringLiteral("DID>=%1 AND DID<%2").arg(kFirstFile).arg(kFirstFile + kDeleted); }

// Checks the rows themselves rather than trusting the routine's return value: all 1,000 must have
// STATUS=1, which restore had set to 0.
bool allDeleted(ArchiveFixture& a)
{
    return a.db().scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE1 WHERE STATUS=1 AND DID>=? AND DID<?"),
                         {kFirstFile, kFirstFile + kDeleted}).toInt() == kDeleted;
}

// The workspace in mode "01" with its file grid showing the searched files, all selected.
bool showSearched(ArchiveWorkspace& ws, Grids& g)
{
    if (!ws.ChooseNode(QStringLiteral("01"), QStringLiteral("D_VOL1"), 1, kFonds, QString()))
        return false;
    // The file grid is entered before the search, and the search routine is replaced by one that
    // hands over the condition and the scope at once, so no dialog waits for input.
    ws.EnterGrid(g.file);
    ws.routines.search = [](const QString&, QString& condition, QString& scope) {
        condition = searched();
        scope = QStringLiteral("All");
        return true;
    };
    ws.Search();
    g.file.SelectAll();
    // A different number of marked rows would make the two deletion benchmarks measure different
    // work, so it counts as a failure.
    return g.file.MarkedCount() == kDeleted;
}

// The baseline for BM_WorkspaceDeletion: the workspace only prepares the selection and supplies
// the limit, and the timed part is the shared routine alone.
void BM_CoreDeletion(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    if (!grantMaintainer(s)) {
        state.SkipWithError("no rights");
        return;
    }
    Grids g(s);
    ArchiveWorkspace ws(s, ArchiveProfile(), g.pro, g.vol, g.file);
    ws.Show(QStringLiteral("数据管理"));
    for (auto _ : state) {
        state.PauseTiming();
        // A deletion uses up its rows, so every pass revives them and selects them again while the
        // clock is stopped.
        bool ok = restore(*a) && showSearched(ws, g);
        // The prompter is cleared before one "yes" is queued, so each pass starts with exactly one
        // answer and no messages of the previous pass.
        a->prompter().clear();
        a->prompter().queueAnswers({true});
        state.ResumeTiming();
        ok = ok && DeleteSelectedRecords(s, &g.file.Access(), QStringLiteral("D_FILE1"), QStringLiteral("1"),
                                         ws.BaseLimit + ws.profile().deleteTerm, true);
        state.PauseTiming();
        // The check runs with the clock stopped. After SkipWithError the loop has to be left
        // explicitly, since the library does not end the pass by itself.
        if (!ok || !allDeleted(*a)) {
            state.SkipWithError("not deleted");
            break;
        }
        state.ResumeTiming();
    }
}

// The same preparation and check as BM_CoreDeletion; only the timed call differs, so the
// difference in time is the cost of deleting through the workspace.
void BM_WorkspaceDeletion(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    User u(*a);
    Session& s = u.session;
    if (!grantMaintainer(s)) {
        state.SkipWithError("no rights");
        return;
    }
    Grids g(s);
    ArchiveWorkspace ws(s, ArchiveProfile(), g.pro, g.vol, g.file);
    ws.Show(QStringLiteral("数据管理"));
    for (auto _ : state) {
        state.PauseTiming();
        bool ok = restore(*a) && showSearched(ws, g);
        a->prompter().clear();
        a->prompter().queueAnswers({true});
        state.ResumeTiming();
        ok = ok && ws.Delete();
        state.PauseTiming();
        if (!ok || !allDeleted(*a)) {
            state.SkipWithError("not deleted");
            break;
        }
        state.ResumeTiming();
    }
}

}  // namespace

// Each benchmark is registered twice, and the argument's name appears in the report: postgres:0 is
// the SQLite run, postgres:1 the PostgreSQL run.
BENCHMARK(BM_BareNodeLoads)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChooseNode)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoreDeletion)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WorkspaceDeletion)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The archives are shared by all benchmarks, so they are dropped only after the last one has
    // run, and while the application object still exists.
    bench::DropSharedArchives();
    return 0;
}
