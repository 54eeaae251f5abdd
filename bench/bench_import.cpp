// SPDX-License-Identifier: GPL-3.0-or-later
// The data-conversion import on SQLite and (when the test command's PostgreSQL server is
// reachable) on PostgreSQL, over the archive of PELOR_BENCH_FILES files (a million unless set),
// each beside the same work done bare:
// - 10,000 rows of a SQLite source imported into D_FILE1 through the target grid (five mapped
//   columns, the stamps, the entry checks, numbers in blocks, batches under savepoints) beside
//   reading the source forward and inserting the same columns by one prepared statement in one
//   transaction;
// - those rows linked to their volumes by a link field and rolled up into the 100 volumes (a sum,
//   a maximum and the file count) beside the bare set statements of the same updates.
#include "ArchiveFixture.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Query.h"
#include "core/schema/ArchiveTypeTables.h"
#include "dataexchange/conversion/ConversionImport.h"
#include "dataexchange/conversion/ConversionRows.h"
#include "dataexchange/conversion/ImportFollowUps.h"
#include "platform/Progress.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Must stay a multiple of kVolumes for equal shares: 10,000 / 100 gives each volume 100 files.
constexpr int kRows = 10000;
constexpr int kVolumes = 100;

// Created on the first call and removed with its contents when the program's statics are
// destroyed, so the source database lasts for the whole run.
QTemporaryDir& sourceDir()
{
    static QTemporaryDir dir;
    return dir;
}

// The source: TM, ND, ZRZ, YS and the volume's code VOL, 100 rows for each of the first 100 volumes.
Database* source()
{
    // Built once and then reused by all the benchmarks. Null means the build failed, and the
    // preparation in archive() then returns false.
    static std::unique_ptr<Database> db;
    if (db)
        return db.get();
    db = std::make_unique<Database>();
    ConnectTarget t;
    t.kind = DbKind::Sqlite;
    t.driver = QStringLiteral("QSQLITE");
    t.databaseName = sourceDir().filePath(QStringLiteral("src.db"));
    // The transaction opened here covers all the inserts below; without it SQLite would commit
    // each of the 10,000 rows on its own.
    bool ok = db->open(t) && db->exec(QStringLiteral("CREATE TABLE src (TM varchar(60), ND varchar(4), ZRZ varchar(30), "
                                                     "YS int, VOL varchar(20))"))
              && db->begin();
    // Row i = 123 gets ND 2000 + 123 % 20 = 2003, YS 123 % 30 + 1 = 4 and VOL 123 % 100 + 1 = 24,
    // padded to six digits: Q001-000024. VOL has to equal the KEYWORD of a volume, because the
    // link benchmarks match on it.
    for (int i = 0; ok && i < kRows; ++i)
        ok = db->exec(QStringLiteral("INSERT INTO src VALUES (?,?,?,?,?)"),
                      {QStringLiteral("转入的第%1号文件").arg(i), QString::number(2000 + i % 20),
                       QStringLiteral("档案室"), i % 30 + 1,
                       QStringLiteral("Q001-%1").arg(i % kVolumes + 1, 6, 10, QLatin1Char('0'))});
    ok = ok && db->commit();
    if (!ok)
        db.reset();
    return db.get();
}

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        bool ready = bench::RegisterArchiveCatalogue(
            a, {"S_USER", "S_GROUP", "S_DALX", "S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_ZDDYFZB", "S_UPDATECRRP",
                "S_UPDATEEXP", "S_DEFAULTVALUEDY", "S_REPEATFIELDVALUE", "P_MJ", "P_BGQX", "S_LOG", "S_ZZZDSZ",
                "S_SHJZHHDY"});
        Database& db = a.db();
        // S_DALX is emptied before its row goes in, so it describes archive type 1 and nothing
        // else. The two S_DAWJKZDDY rows are the roll-up rules: YS summed into ZYS, and the
        // largest ND into ND. BM_LinkRollUp_Bare spells out the same two in SQL, so a rule changed
        // here has to change there too. The indexes serve the lookup of a volume by KEYWORD and of
        // a volume's files by PID; without them each lookup could scan a whole table.
        ready = ready && CreateArchiveTypeTables(a.session(), QStringLiteral("1"), QStringLiteral("工程档案"))
                && db.exec(QStringLiteral("DELETE FROM S_DALX"))
                && db.exec(QStringLiteral("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) "
                                          "VALUES(1,1,'工程档案',1,1,0,0,0)"))
                && db.exec(QStringLiteral("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES"
                                          "(1,'D_FILE1','D_VOL1','YS','ZYS','求和'),(2,'D_FILE1','D_VOL1','ND','ND','最大值')"))
                && db.exec(QStringLiteral("CREATE INDEX IX_D_VOL1_KEYWORD ON D_VOL1(KEYWORD)"))
                && db.exec(QStringLiteral("CREATE INDEX IX_D_FILE1_PID ON D_FILE1(PID)"));
        // Refreshes the planner's statistics after the bulk load. A failure here is ignored, since
        // it affects plans and not results.
        if (postgres)
            db.exec(QStringLiteral("ANALYZE"));
        // Building the source here keeps its cost out of the timed loops, and lets importOnce()
        // dereference source() without a check.
        return ready && source();
    });
}

// A macro, not a function, because it declares "a" in the benchmark's own scope and returns from
// the benchmark when there is no database. Argument 0 selects SQLite, 1 PostgreSQL.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// Rows with a larger DID count as imported. -1 means not read yet. The one value serves both
// databases, so it relies on their archives ending at the same DID.
qint64 g_base = -1;  // the archive's largest DID before any import

// Puts the file table back to its state before any import. The first call has to come before the
// first import, because it fixes g_base; read later, the maximum would include imported rows and
// they would never be deleted.
void clearImported(ArchiveFixture& a)
{
    Database& db = a.db();
    if (g_base < 0)
        g_base = db.scalar(QStringLiteral("SELECT MAX(DID) FROM D_FILE1")).toLongLong();
    db.exec(QStringLiteral("DELETE FROM D_FILE1 WHERE DID>?"), {g_base});
    db.exec(QStringLiteral("DELETE FROM S_LOG"));
}

// The pairs name a source column and the caption of the target field. They match the columns that
// BM_Import_Bare fills: TM to TITLE, ND, ZRZ and YS to their namesakes, VOL to BZ, the field
// BM_LinkRollUp_Import later links by. The creator, department and fonds values are also the
// constants bound there, so both sides write comparable rows.
ImportOptions importOptions()
{
    ImportOptions o;
    o.kind = ImportKind::Plain;
    o.target = TNodeInfo{1, QStringLiteral("文件库"), QString::fromLatin1(ArchiveFixture::kFiles)};
    o.pairs = {{QStringLiteral("TM"), QStringLiteral("题名")},
               {QStringLiteral("ND"), QStringLiteral("年度")},
               {QStringLiteral("ZRZ"), QStringLiteral("责任者")},
               {QStringLiteral("YS"), QStringLiteral("页数")},
               {QStringLiteral("VOL"), QStringLiteral("备注")}};
    o.range = 0;
    o.fonds = QStringLiteral("Q001");
    o.stamp = true;
    o.creator = QStringLiteral("ROOT");
    o.bmid = QStringLiteral("0101");
    o.qzh = QStringLiteral("Q001");
    return o;
}

std::unique_ptr<ArchiveGrid> targetGrid(ArchiveFixture& a, Session& s)
{
    auto g = std::make_unique<ArchiveGrid>(s);
    g->SetCon(&a.db());
    g->Auser = QStringLiteral("ROOT");
    g->SetTbname(QLatin1String(ArchiveFixture::kFiles));
    // A condition that is never true: the grid loads its columns without fetching any of the
    // archive's rows.
    g->Awhere = QStringLiteral("1=0");
    if (!g->LoadData())
        return nullptr;
    return g;
}

ImportOutcome importOnce(ArchiveFixture& a, Session& s)
{
    auto g = targetGrid(a, s);
    QueryRows rows(*source(), QStringLiteral("select * from src"));
    SilentProgress progress;
    // A grid that failed to load gives a default outcome, which the caller compares with kRows.
    // Building the grid and opening the source query are part of the measured import.
    return g ? RunConversionImport(s, *g, rows, progress, importOptions()) : ImportOutcome{};
}

void BM_Import_Grid(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session s = a->session();
    for (auto _ : state) {
        // Deleting the previous run's rows is not timed. The prompter is cleared too, so that the
        // error text below holds this run's messages alone.
        state.PauseTiming();
        clearImported(*a);
        a->prompter().clear();
        state.ResumeTiming();
        const ImportOutcome out = importOnce(*a, s);
        if (out.imported != kRows) {
            state.SkipWithError(qPrintable(a->prompter().texts().join(QLatin1Char('|'))));
            return;
        }
    }
}

// The same rows read forward and inserted by one prepared statement in one transaction, numbered
// from the table's largest DID read once.
void BM_Import_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Database& db = a->db();
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state) {
        state.PauseTiming();
        clearImported(*a);
        state.ResumeTiming();
        db.begin();
        // With a largest DID of 1,000,000 the new rows take 1,000,001 to 1,010,000. Nothing else
        // may insert into the table during the run, as the number is not read again.
        qint64 did = db.scalar(QStringLiteral("SELECT MAX(DID) FROM D_FILE1")).toLongLong();
        QSqlQuery insert(db.handle());
        insert.prepare(QStringLiteral("INSERT INTO D_FILE1(DID,PID,STATUS,ATTR,ATTREX,ATTACHED,QZH,TITLE,ND,ZRZ,YS,BZ,"
                                      "CREATOR,CREATETIME,BMID,EDITOR,EDITTIME) VALUES(?,-1,0,0,0,0,?,?,?,?,?,?,?,?,?,?,?)"));
        Query q(*source());
        q.open(QStringLiteral("select * from src"));
        for (; !q.eof(); q.next()) {
            // The twelve values are bound by position, so their order has to follow the question
            // marks of the statement: DID first, then QZH to EDITTIME. PID is the literal -1, a
            // file without a volume.
            const QVariantList v{++did, QStringLiteral("Q001"), q.value(0).toString().trimmed(),
                                 q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                                 q.value(3).toLongLong(), q.value(4).toString().trimmed(), QStringLiteral("ROOT"), now,
                                 QStringLiteral("0101"), QStringLiteral("ROOT"), now};
            for (int i = 0; i < v.size(); ++i)
                insert.bindValue(i, db.bindable(v[i]));
            db.sendHeld();
            if (!insert.exec()) {
                state.SkipWithError(qPrintable(insert.lastError().text()));
                // Drops the rows inserted so far, so no partial import is left for a later
                // benchmark.
                db.rollback();
                return;
            }
        }
        db.commit();
    }
}

// The imported rows (whichever run imported them), unlinked again for each run.
QList<qint64> imported(ArchiveFixture& a, Session& s)
{
    // Rows left by an earlier benchmark are reused if exactly 10,000 are there. When a link
    // benchmark runs alone, g_base is still -1 and the count covers the whole table; with a
    // million files that differs from 10,000, so clearImported() sets g_base and a fresh import
    // follows.
    if (a.db().scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE1 WHERE DID>?"), {g_base}).toInt() != kRows) {
        clearImported(a);
        importOnce(a, s);
    }
    // Both link benchmarks start from unlinked rows. The bare link statement updates only rows
    // with PID -1, so without this reset the second iteration would link nothing.
    a.db().exec(QStringLiteral("UPDATE D_FILE1 SET PID=-1 WHERE DID>?"), {g_base});
    QList<qint64> dids;
    Query q(a.db());
    q.open(QStringLiteral("SELECT DID FROM D_FILE1 WHERE DID>? ORDER BY DID"), {g_base});
    for (; !q.eof(); q.next())
        dids << q.value(0).toLongLong();
    return dids;
}

void BM_LinkRollUp_Import(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session s = a->session();
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> dids = imported(*a, s);
        a->prompter().clear();
        state.ResumeTiming();
        LinkOptions link;
        link.childTable = QString::fromLatin1(ArchiveFixture::kFiles);
        link.parentTable = QString::fromLatin1(ArchiveFixture::kVolumes);
        // A file belongs to the volume whose KEYWORD equals its BZ, for example Q001-000024.
        link.links = {{QStringLiteral("BZ"), QStringLiteral("KEYWORD")}};
        link.range = 0;
        link.fonds = QStringLiteral("Q001");
        link.dids = dids;
        SilentProgress busy;
        if (!LinkImportedRows(s, link) || !RollUpImportedVolumes(s, link.childTable, dids, busy)) {
            state.SkipWithError(qPrintable(a->prompter().texts().join(QLatin1Char('|'))));
            return;
        }
    }
    // Shows that the links were really made: it reads 10,000 when every imported file got a PID
    // from 1 to 100. It is read after the loop and adds nothing to the timing.
    state.counters["linked"] =
        a->db().scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE1 WHERE DID>? AND PID BETWEEN 1 AND ?"), {g_base, kVolumes})
            .toDouble();
}

// The same updates as bare set statements: the link by one statement, the sum, the maximum and
// the count of the 100 volumes by another.
void BM_LinkRollUp_Bare(benchmark::State& state)
{
    NEED_ARCHIVE(state);
    Session s = a->session();
    Database& db = a->db();
    for (auto _ : state) {
        state.PauseTiming();
        imported(*a, s);
        state.ResumeTiming();
        // A subquery template: %1 takes the aggregate, and the rest ties the files to the volume
        // being updated. It covers all files of that volume with STATUS 0, not just the imported
        // ones.
        const QString files = QStringLiteral("(SELECT %1 FROM D_FILE1 f WHERE f.PID=D_VOL1.DID AND f.STATUS=0)");
        // The link has to run first, since the second statement finds its volumes through the PIDs
        // just written. Each keyword may match one volume at most, as PostgreSQL rejects a scalar
        // subquery with several rows. A file without a match gets a NULL PID, which the test
        // PID<>-1 also leaves out.
        const bool ok =
            db.exec(QStringLiteral("UPDATE D_FILE1 SET PID=(SELECT b.DID FROM D_VOL1 b WHERE b.STATUS=0 AND b.ATTR=0 AND "
                                   "b.QZH='Q001' AND b.KEYWORD=D_FILE1.BZ) WHERE DID>? AND STATUS=0 AND PID=-1"),
                    {g_base})
            && db.exec(QStringLiteral("UPDATE D_VOL1 SET ZYS=") + files.arg(QStringLiteral("COALESCE(SUM(f.YS),0)"))
                           + QStringLiteral(",ND=") + files.arg(QStringLiteral("COALESCE(CAST(MAX(f.ND) AS VARCHAR(255)),'')"))
                           + QStringLiteral(",WJJS=") + files.arg(QStringLiteral("COUNT(*)"))
                           + QStringLiteral(" WHERE DID IN (SELECT DISTINCT PID FROM D_FILE1 WHERE DID>? AND PID<>-1)"),
                       {g_base});
        if (!ok) {
            state.SkipWithError(qPrintable(db.lastError()));
            return;
        }
    }
}

}  // namespace

// The imports are registered before the link benchmarks, so in a full run the latter find their
// 10,000 rows already in place.
BENCHMARK(BM_Import_Grid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Import_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkRollUp_Import)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LinkRollUp_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    // The application object comes first and outlives the archives, because Qt loads its SQL
    // drivers as plugins and needs it for that.
    QCoreApplication app(argc, argv);
    bench::ZoneAsTheProgramSetsIt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    bench::DropSharedArchives();
    benchmark::Shutdown();
    return 0;
}
