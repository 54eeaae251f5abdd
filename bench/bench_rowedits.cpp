// SPDX-License-Identifier: GPL-3.0-or-later
// Row operations of the archived-data workspace on an archive of 1,000 volumes and 100,000 files
// (PELOR_BENCH_FILES scales it), on SQLite and (when the test command's PostgreSQL server is
// reachable) on PostgreSQL, each beside the bare statements it runs:
// - 移交 of 1,000 selected volumes through the workspace's step (its empty-volume check and reload
//   included) and through the shared cascade routine alone, beside the cascade UPDATEs over DID
//   lists of 500;
// - 移交档案 (hand-over to another fonds) of the same volumes with their files beside the
//   INSERT … SELECT and UPDATE statements of its levels;
// - batch edit of 5,000 file rows beside the grid's own saves of the same values.
#include "ArchiveFixture.h"
#include "archive/operations/BatchEdit.h"
#include "archive/operations/HandOver.h"
#include "archive/operations/TransferStates.h"
#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/LogicalDelete.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/UserState.h"
#include "core/schema/ArchiveTypeTables.h"

#include <QCoreApplication>
#include <QHash>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Both the signed-in user of Root and the node that Volumes::select chooses use this fonds, so the
// two have to change together.
const QString kFonds = QStringLiteral("Q001");
// Serves twice in EditedFiles: as the highest DID the grid loads and as the number of rows that
// must end up marked. That holds only while the archive numbers its files from 1 without gaps and
// has at least this many; with PELOR_BENCH_FILES below 5,000 load() returns false and the batch
// edit benchmarks report an error.
constexpr int kEdited = 5000;

// Read again on every call: the archive is built from it, select() compares its marked count with
// it, and dropCopies takes it as the border between source rows and copies. The variable must
// therefore keep its value for the whole process.
bench::ArchiveSize size()
{
    if (!qEnvironmentVariable("PELOR_BENCH_FILES").isEmpty())
        return bench::BenchArchiveSize();
    return bench::ArchiveSize{10, 1000, 100000};
}

// The lambda prepares the archive for these benchmarks, and its false return reports a failed
// preparation. A null result is what NEED_ARCHIVE turns into a skipped benchmark.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, size(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_QZH", "S_GROUP", "S_USER", "S_ROLE", "S_USERROLE",
                                                 "S_ROLERIGHT", "S_XTGN", "S_GZOPER", "S_MROPER", "S_LOG", "S_HSZ",
                                                 "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP",
                                                 "S_UPDATEEXP", "S_ZDDYFZB", "S_ZZZDSZ"}))
            return false;
        Database& db = a.db();
        Session s = a.session();
        // The chain stops at the first failure. Group 30 (fonds Q002, GID 9) and the user taker
        // under it are the receiving side of the hand-over; BM_HandOver_Bare writes the same
        // identity by hand as Q002, taker and Q002_9, so a change here needs the same change
        // there.
        const bool ok =
            db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                                   "VALUES(1,1,'工程档案',1,1,0,0,0)"))
            && db.exec(QStringLiteral("INSERT INTO S_GROUP(DID,PID,QZH,GID,GNAME) VALUES(30,0,'Q002',9,'外单位')"))
            && db.exec(QStringLiteral("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(20,30,'taker','taker')"))
            && CreateArchiveTypeTables(s, QStringLiteral("1"), QStringLiteral("工程档案"));
        // PostgreSQL plans from gathered statistics, so they are refreshed after the bulk load and
        // before anything is timed. The result is left out of ok, since the data is complete
        // without it.
        if (ok && postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return ok;
    });
}

// A macro rather than a function because it declares the variable a in the benchmark and has to
// return from it. Benchmark argument 0 selects SQLite and 1 PostgreSQL.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// The session holds a pointer to the state member beside it. A copied or moved Root would carry a
// session that still points into the old object, so keep it as a local variable in place, declared
// before the grids that use its session.
struct Root {
    AppState state;
    Session session;
    explicit Root(ArchiveFixture& a) : session(a.session())
    {
        state.CurrentUser.DID = QStringLiteral("1");
        state.CurrentUser.UserCode = QStringLiteral("ROOT");
        state.CurrentUser.QZH = kFonds;
        session.state = &state;
    }
};

// The workspace on the volumes of type 1 (display mode "01"), every volume selected.
struct Volumes {
    // The workspace takes references to the three grids, so they are declared first: they are
    // constructed before it and destroyed after it.
    ArchiveGrid pro, vol, file;
    ArchiveWorkspace ws;
    explicit Volumes(Session& s) : pro(s), vol(s), file(s), ws(s, ArchiveProfile(), pro, vol, file)
    {
        ws.Create();
        ws.Show(QStringLiteral("数据管理"));
    }
    // Goes through the workspace as a user would: choose the node, enter the volume grid, mark
    // everything. It returns true only if every volume of the archive is marked, so a partial
    // selection can't pass as a fast run.
    bool select()
    {
        if (!ws.ChooseNode(QStringLiteral("01"), QStringLiteral("D_VOL1"), 1, kFonds, QString()))
            return false;
        ws.EnterGrid(vol);
        vol.SelectAll();
        return vol.MarkedCount() == size().volumes;
    }
};

// The transfer statements touch only rows with ATTREX=2 and leave them at 1. Without this reset
// before each pass, the second pass would find nothing to change and time an empty update.
bool resetStates(Database& db)
{
    return db.exec(QStringLiteral("UPDATE D_VOL1 SET ATTREX=2")) && db.exec(QStringLiteral("UPDATE D_FILE1 SET ATTREX=2"));
}

// The ascending order matters to BM_HandOver_Bare, which pairs the k-th volume of a chunk with the
// k-th number that ROW_NUMBER() OVER (ORDER BY DID) gives.
QList<int> volumeDids(Database& db)
{
    QList<int> dids;
    Query q(db);
    if (q.open(QStringLiteral("SELECT DID FROM D_VOL1 ORDER BY DID")))
        for (; !q.eof(); q.next())
            dids << q.value(0).toInt();
    return dids;
}

// Text for an IN list: 3 and 7 give "3,7". The values are integers, so they can stand in the
// statement without quoting. Callers pass chunks of at least one DID, because their loops end
// before an empty one.
QString listOf(const QList<int>& dids)
{
    QStringList s;
    for (int d : dids)
        s << QString::number(d);
    return s.join(QLatin1Char(','));
}

// Resetting the states and selecting the volumes again happen while the clock is paused; only the
// step itself is timed.
void BM_Transfer_Workspace(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Root u(*a);
    Volumes g(u.session);
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = resetStates(a->db()) && g.select();
        state.ResumeTiming();
        if (!ready || !RunTransferStep(u.session, g.vol, 1, TransferStep::Transfer, nullptr)) {
            // Shows what the step asked or reported through the prompter together with the last
            // database error, since the benchmark's own message doesn't tell why it stopped.
            fprintf(stderr, "%d %d %s | %s\n", int(ready), g.vol.MarkedCount(), qPrintable(a->prompter().texts().join(" | ")), qPrintable(a->db().lastError()));
            state.SkipWithError("transfer failed");
            // SkipWithError only marks the run as failed and doesn't leave the loop, so the break
            // is needed.
            break;
        }
    }
}

// The shared cascade routine alone on the same selection, in its transaction.
void BM_Transfer_Cascade(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Root u(*a);
    Volumes g(u.session);
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = resetStates(a->db()) && g.select();
        state.ResumeTiming();
        // The transaction opens after the clock resumes and the commit falls before the next
        // pause, so both are part of the measured time, as in BM_Transfer_Bare.
        bool ok = ready && a->db().begin();
        // The arguments are the table, the SET clause and the condition on the old state. They
        // must stay equal to the literals in BM_Transfer_Bare, or the two no longer do the same
        // work.
        ok = ok && UpdateSelectedRecords(u.session, &g.vol.Access(), QStringLiteral("D_VOL1"), QStringLiteral("Set ATTREX=1"),
                                         QStringLiteral("ATTREX=2"));
        if (!(ok && a->db().commit())) {
            a->db().rollback();
            state.SkipWithError("cascade failed");
            break;
        }
    }
}

void BM_Transfer_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Database& db = a->db();
    // Read once, before the loop: a transfer changes states but adds and removes no rows, so the
    // list stays valid for all passes.
    const QList<int> dids = volumeDids(db);
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = resetStates(db);
        state.ResumeTiming();
        bool ok = ready && db.begin();
        // With 1,000 volumes there are two passes, from 0 and from 500, which makes four UPDATEs.
        // mid() shortens the last chunk when the count is no multiple of 500.
        for (qsizetype i = 0; ok && i < dids.size(); i += 500) {
            const QString list = listOf(dids.mid(i, 500));
            // Volumes are matched by their own DID and files by PID, which holds the DID of their
            // volume, so one list serves both levels. The ATTREX=2 condition leaves rows in other
            // states alone.
            ok = db.exec(QStringLiteral("Update D_VOL1 Set ATTREX=1 Where (ATTREX=2) And (DID IN (") + list + QStringLiteral("))"))
                 && db.exec(QStringLiteral("Update D_FILE1 Set ATTREX=1 Where(ATTREX=2) AND (PID IN (") + list + QStringLiteral("))"));
        }
        if (!(ok && db.commit())) {
            db.rollback();
            state.SkipWithError("bare statements failed");
            break;
        }
    }
}

// The copies of a run removed and the sources' states reset (not timed).
bool dropCopies(Database& db)
{
    // Source rows are numbered from 1 up to the archive's size and copies take later numbers. With
    // 1,000 volumes, every D_VOL1 row from 1001 on is a copy.
    const bench::ArchiveSize n = size();
    return db.exec(QStringLiteral("DELETE FROM D_VOL1 WHERE DID>?"), {n.volumes})
           && db.exec(QStringLiteral("DELETE FROM D_FILE1 WHERE DID>?"), {n.files}) && resetStates(db);
}

void BM_HandOver_Workspace(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Root u(*a);
    Volumes g(u.session);
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = dropCopies(a->db()) && g.select();
        // The prompter is shared by all benchmarks on this archive, so old texts and answers go
        // first. The two answers queued then are both yes; queueing them again for each pass keeps
        // one pass from using up those of the next.
        a->prompter().clear();
        a->prompter().queueAnswers({true, true});
        state.ResumeTiming();
        // The callback supplies the receiving user's code and accepts, so no dialog is needed. The
        // code has to match the USERCODE inserted in archive().
        const bool done = ready && RunHandOver(u.session, g.ws, [](QString& code, QString&) {
            code = QStringLiteral("taker");
            return true;
        }, nullptr);
        if (!done) {
            fprintf(stderr, "%s | %s\n", qPrintable(a->prompter().texts().join(" | ")), qPrintable(a->db().lastError()));
            state.SkipWithError("hand-over failed");
            break;
        }
    }
    // Leaves the shared archive as it was found, after a failed pass too, because break ends up
    // here. BM_HandOver_Bare reads its volume list before its first dropCopies and would otherwise
    // take these copies for sources.
    dropCopies(a->db());
}

// The copied columns of a table, as the hand-over lists them.
QString columnsOf(Database& db, const QString& table)
{
    // Each name is added with a comma before it, so the result can be appended directly to a fixed
    // column list. Fields title, PID and nd give ",TITLE,ND". An empty catalogue gives an empty
    // text, which still leaves a valid list.
    QString s;
    Query q(db);
    if (q.open(QStringLiteral("SELECT FIELDNAME FROM F_") + table + QStringLiteral(" ORDER BY DID")))
        for (; !q.eof(); q.next()) {
            // Trimmed and put in upper case before the comparison, so that spelling in the
            // catalogue can't let one of the six excluded columns through. Those are set
            // explicitly by the INSERT, and a second mention would make the statement fail.
            const QString f = q.value(0).toString().trimmed().toUpper();
            if (!QStringList{"CREATOR", "QZH", "BMID", "PID", "DID", "ATTREX"}.contains(f))
                s += QLatin1Char(',') + f;
        }
    return s;
}

void BM_HandOver_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Database& db = a->db();
    // The list must hold source volumes only, which relies on earlier benchmarks having removed
    // their copies.
    const QList<int> volumes = volumeDids(db);
    const QString volColumns = columnsOf(db, QStringLiteral("D_VOL1"));
    const QString fileColumns = columnsOf(db, QStringLiteral("D_FILE1"));
    const QString indexColumns = columnsOf(db, QStringLiteral("E_FILE1"));
    // Bound in the order of the question marks in both INSERTs: QZH, CREATOR, BMID. PID, DID and
    // ATTREX are written into the statement text between them.
    const QVariantList head{QStringLiteral("Q002"), QStringLiteral("taker"), QStringLiteral("Q002_9")};
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = dropCopies(db);
        state.ResumeTiming();
        bool ok = ready && db.begin();
        // Maps the DID of each source file to the DID of its copy, collected over all chunks for
        // the electronic-file lookup that follows.
        QHash<int, int> fileCopies;
        for (qsizetype i = 0; ok && i < volumes.size(); i += 500) {
            const QList<int> chunk = volumes.mid(i, 500);
            const QString list = listOf(chunk);
            // The copies' numbers as every insert takes them (a block of the table's numbers).
            const int nextVol = TakeRowNumbers(db, QStringLiteral("D_VOL1"), int(chunk.size()));
            // ROW_NUMBER() starts at 1, hence the offset nextVol - 1: with a block starting at
            // 1001, the first volume of the chunk becomes 1000 + 1 = 1001. As the order is fixed
            // by DID, chunk[k] is known to become nextVol + k without reading the copies back.
            ok = nextVol > 0 && db.exec(QStringLiteral("INSERT INTO D_VOL1(QZH,PID,DID,ATTREX,CREATOR,BMID") + volColumns
                             + QStringLiteral(") SELECT ?,-1,%1+ROW_NUMBER() OVER (ORDER BY DID),1,?,?").arg(nextVol - 1)
                             + volColumns + QStringLiteral(" FROM D_VOL1 WHERE DID IN (") + list + ')',
                         head)
                 && db.exec(QStringLiteral("UPDATE D_VOL1 SET ATTREX=1 WHERE DID IN (") + list + ')');
            // Builds the change from old volume to new volume for the file copies. With a block
            // starting at 1001 it reads CASE PID WHEN 1 THEN 1001 WHEN 2 THEN 1002 and so on; the
            // closing END is added in the file INSERT.
            QString pid = QStringLiteral("CASE PID");
            for (int k = 0; k < chunk.size(); ++k)
                pid += QStringLiteral(" WHEN %1 THEN %2").arg(chunk[k]).arg(nextVol + k);
            Query q(db);
            // The files are read before they are copied because their count sets the size of the
            // number block, and their DID order must equal that of the ROW_NUMBER() below for the
            // pairing in fileCopies.
            ok = ok && q.open(QStringLiteral("SELECT DID FROM D_FILE1 WHERE PID IN (") + list + QStringLiteral(") ORDER BY DID"));
            QList<int> files;
            for (; ok && !q.eof(); q.next())
                files << q.value(0).toInt();
            q.close();
            const int nextFile = ok ? TakeRowNumbers(db, QStringLiteral("D_FILE1"), int(files.size())) : -1;
            // The UPDATE that follows selects by the old volumes' DIDs. The copies already carry
            // the new volumes in PID, so only source files match it.
            ok = ok && nextFile > 0
                 && db.exec(QStringLiteral("INSERT INTO D_FILE1(QZH,PID,DID,ATTREX,CREATOR,BMID") + fileColumns
                                + QStringLiteral(") SELECT ?,") + pid + QStringLiteral(" END,%1+ROW_NUMBER() OVER (ORDER BY DID),1,?,?").arg(nextFile - 1)
                                + fileColumns + QStringLiteral(" FROM D_FILE1 WHERE PID IN (") + list + ')',
                            head)
                 && db.exec(QStringLiteral("UPDATE D_FILE1 SET ATTREX=1 WHERE PID IN (") + list + ')');
            for (int k = 0; ok && k < files.size(); ++k)
                fileCopies.insert(files[k], nextFile + k);
        }
        // The files' electronic-file rows (none in this archive), 500 files at a time.
        QList<int> files = fileCopies.keys();
        // QHash returns its keys in no particular order; sorting makes each list of 500 a run of
        // ascending DIDs.
        std::sort(files.begin(), files.end());
        for (qsizetype i = 0; ok && i < files.size(); i += 500) {
            Query q(db);
            ok = q.open(QStringLiteral("SELECT DID FROM E_FILE1 WHERE PID IN (") + listOf(files.mid(i, 500))
                        + QStringLiteral(") ORDER BY DID"));
        }
        // Nothing in the loop uses the third column list, since there are no rows to copy with it;
        // handing it over here marks it as used.
        benchmark::DoNotOptimize(indexColumns);
        if (!(ok && db.commit())) {
            fprintf(stderr, "%s\n", qPrintable(db.lastError()));
            db.rollback();
            state.SkipWithError("bare statements failed");
            break;
        }
    }
    dropCopies(db);
}

// The first 5,000 files in a grid of their own, every row selected.
struct EditedFiles {
    ArchiveGrid grid;
    explicit EditedFiles(Session& s) : grid(s)
    {
        // The connection, user, table and limit are set before load() reads the first data, which
        // depends on them.
        grid.SetCon(&s.db());
        grid.Auser = QStringLiteral("ROOT");
        grid.SetTbname(QStringLiteral("D_FILE1"));
        grid.Alimit = QStringLiteral("DID<=%1").arg(kEdited);
    }
    // Closes and reads again on each pass, because the pass before has changed the rows, and then
    // renews the selection. Any count other than kEdited is a failure.
    bool load()
    {
        grid.CloseData();
        if (!grid.LoadData())
            return false;
        grid.SelectAll();
        return grid.MarkedCount() == kEdited;
    }
};

void BM_BatchEdit_Dialog(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Root u(*a);
    EditedFiles f(u.session);
    // Goes into the prefix so that each pass writes values different from the last. With equal
    // values a row might not count as changed, and the check on Changed() expects all 5,000.
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = f.load();
        a->prompter().clear();
        a->prompter().queueAnswers({true});
        // Built anew for each pass, so the parts added below don't pile up on those of the pass
        // before. Together they give 题名1-00001 for the first row of the first pass.
        BatchEdit edit(u.session, f.grid, QStringLiteral("D_FILE1"));
        edit.AddString(QStringLiteral("题名%1-").arg(++run));
        edit.AddFormula(QStringLiteral("自动编号"), {}, 1, 5);
        BatchEdit::Request r;
        r.target = QStringLiteral("题名");
        state.ResumeTiming();
        if (!ready || edit.Apply(r) != BatchEdit::Outcome::Done || edit.Changed() != kEdited) {
            state.SkipWithError("batch edit failed");
            break;
        }
    }
}

void BM_BatchEdit_GridSaves(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Root u(*a);
    EditedFiles f(u.session);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = f.load();
        // The keys are gathered first, outside the timed part, so that moving the data set to each
        // row and saving it doesn't disturb the walk over the marked rows. Returning true keeps
        // the walk going.
        QList<GridDataSet::Bookmark> keys;
        f.grid.ForEachMarkedKey([&](GridDataSet::Bookmark k) {
            keys << k;
            return true;
        });
        const QString column = f.grid.ColumnOf(QStringLiteral("题名"));
        const QString prefix = QStringLiteral("题名%1-").arg(++run);
        state.ResumeTiming();
        bool ok = ready;
        GridDataSet& q = f.grid.Adq();
        for (int i = 0; ok && i < keys.size(); ++i) {
            ok = q.gotoBookmark(keys[i]);
            q.edit();
            f.grid.ReloadFlag = 1;
            // The number follows the position in the selection: i = 0 gives 00001 and i = 4999
            // gives 05000. Each row gets its own post, which is the cost the batch edit is
            // compared with.
            ok = ok && q.setValue(column, prefix + ArchiveGrid::ZeroPad(i + 1, 5)) && q.post();
        }
        if (!ok) {
            fprintf(stderr, "%d %d %s | %s\n", int(ready), f.grid.MarkedCount(), qPrintable(a->prompter().texts().join(" | ")), qPrintable(a->db().lastError()));
            state.SkipWithError("saves failed");
            break;
        }
    }
}

}  // namespace

// The iteration count is fixed because each pass needs a long untimed reset; left to itself, the
// library would repeat until enough timed work had added up.
BENCHMARK(BM_Transfer_Workspace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Transfer_Cascade)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Transfer_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HandOver_Workspace)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_HandOver_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BatchEdit_Dialog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BatchEdit_GridSaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    // Qt's SQL drivers need an application object, so it exists before the first archive is opened
    // and until the shared archives are dropped.
    QCoreApplication app(argc, argv);
    bench::ZoneAsTheProgramSetsIt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::DropSharedArchives();
    benchmark::Shutdown();
    return 0;
}
