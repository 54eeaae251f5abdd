// SPDX-License-Identifier: GPL-3.0-or-later
// The appraisal library on one project of 100 volumes and 100,000 files, on SQLite and (when the
// test command's PostgreSQL server is reachable) PostgreSQL, each step beside the bare set
// statements of the same levels: 复制到鉴定库 of the project, 销毁标记数据 and 还原到档案库 of its
// batch, and 标记 of 10,000 files. What a step leaves is undone outside the timing.
#include "ArchiveFixture.h"
#include "archive/appraisal/AppraisalLibrary.h"
#include "core/Database.h"
#include "core/Query.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Drives copy, destroy, restore and mark through the library and through hand-written SQL, all
// over one shared archive per database. For the first three, run() rebuilds the starting state
// with the timer paused, using reset, bareCopy and markAll for both sides, so library and bare
// versions start from equal rows. mark() prepares once and then switches the same rows on and off.
// The steps meet in the X_D_ tables, which hold the copies, and in the DELTOR and DELTIME stamp
// that bareCopy writes and kBatch selects by. Both drivers end with a reset, because the next
// benchmark uses the same archive.
constexpr int kMarked = 10000;
const QString kFonds = QStringLiteral("Q001");
// Has to name the same two values that bareCopy stamps; if one changes alone, the restore finds no
// copies. The parentheses let further conditions be joined on with AND.
const QString kBatch = QStringLiteral("(DELTOR='' and DELTIME='2000-01-01 00:00:00')");

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::ArchiveSize{1, 100, 100000}, [](ArchiveFixture& a) {
        return bench::RegisterArchiveCatalogue(a, {"S_USER", "S_MLS", "P_BGQX"});
    });
}

// The library emptied and the archive rows unmarked and live again.
bool reset(Database& db)
{
    // The copies have to go first of all between runs: bareCopy passes over every DID already
    // present in an X_D_ table, so a leftover row would shrink the next copy.
    for (const char* t : {"X_D_FILE1", "X_D_VOL1", "X_D_PRJ1"})
        if (!db.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t)))
            return false;
    // The WHERE keeps the update to rows a step has touched, so resetting an archive that is
    // already clean rewrites nothing.
    for (const char* t : {"D_FILE1", "D_VOL1", "D_PRJ1"})
        if (!db.exec(QStringLiteral("UPDATE ") + QLatin1String(t)
                     + QStringLiteral(" SET STATUS=0, ATTR=0, ATTREX=0, DELTOR=NULL, DELTIME=NULL WHERE ATTREX<>0 OR STATUS<>0 OR ATTR<>0 OR DELTOR IS NOT NULL")))
            return false;
    return db.exec(QStringLiteral("DELETE FROM S_MLS"));
}

// Asks for the same rows as bareCopy: project DID 1, its volumes with STATUS=0 and their files
// with STATUS=0. The two have to be changed together, or the timings no longer compare equal work.
CopyRequest projectCopy()
{
    CopyRequest r;
    r.typeCode = 1;
    r.level = CopyLevel::Projects;
    r.dids = {1};
    r.withVolumes = true;
    r.fileLimit = QStringLiteral("STATUS=0");
    r.volumeLimit = QStringLiteral("STATUS=0");
    r.fonds = kFonds;
    r.nodeText = QStringLiteral("工程档案");
    return r;
}

// The copy's statements written out by hand: mark and copy each level, children first, each
// guarded as the copy guards it (no row twice, no child of a parent copied already).
bool bareCopy(Database& db)
{
    // Ends in WHERE so that each level's condition can be appended directly. The SET touches only
    // columns that those conditions do not read, so the INSERT after each UPDATE finds the same
    // rows again.
    const QString m = QStringLiteral(" SET DELTOR='',DELTIME='2000-01-01 00:00:00',ATTREX=3 WHERE ");
    const QString project = QStringLiteral("SELECT DID FROM D_PRJ1 WHERE DID=1 AND DID NOT IN (SELECT DID FROM X_D_PRJ1)");
    // A file qualifies only while neither its volume nor its project has a copy. This forces files
    // to go first: once X_D_VOL1 holds the 100 volumes, the inner SELECT rejects all of them and
    // no file would match.
    const QString files = QStringLiteral("PID IN (SELECT DID FROM D_VOL1 WHERE STATUS=0 AND DID NOT IN (SELECT DID FROM X_D_VOL1) AND PID IN (")
                          + project + QStringLiteral(")) AND STATUS=0 AND DID NOT IN (SELECT DID FROM X_D_FILE1)");
    const QString vols = QStringLiteral("PID IN (") + project + QStringLiteral(") AND STATUS=0 AND DID NOT IN (SELECT DID FROM X_D_VOL1)");
    const QString own = QStringLiteral("DID=1 AND DID NOT IN (SELECT DID FROM X_D_PRJ1)");
    Transaction tx(db);
    // Each level is stamped before it is copied, so SELECT * carries the stamp into the X_D_ row
    // as well. The && chain stops at the first failure and then never reaches commit.
    return tx.ok() && db.exec(QStringLiteral("UPDATE D_FILE1") + m + files)
           && db.exec(QStringLiteral("INSERT INTO X_D_FILE1 SELECT * FROM D_FILE1 WHERE ") + files)
           && db.exec(QStringLiteral("UPDATE D_VOL1") + m + vols)
           && db.exec(QStringLiteral("INSERT INTO X_D_VOL1 SELECT * FROM D_VOL1 WHERE ") + vols)
           && db.exec(QStringLiteral("UPDATE D_PRJ1") + m + own)
           && db.exec(QStringLiteral("INSERT INTO X_D_PRJ1 SELECT * FROM D_PRJ1 WHERE ") + own) && tx.commit();
}

bool markAll(Database& db)
{
    // 10 is the ATTR value that bareDestroy filters on; copies without it are left alone there.
    return db.exec(QStringLiteral("UPDATE X_D_FILE1 SET ATTR=10")) && db.exec(QStringLiteral("UPDATE X_D_VOL1 SET ATTR=10"))
           && db.exec(QStringLiteral("UPDATE X_D_PRJ1 SET ATTR=10"));
}

// Selects the copied batch by its stamp, from the projects page. It expects that the copies exist
// and have been through markAll.
DestroyRequest destroyRequest()
{
    DestroyRequest r;
    r.typeCode = 1;
    r.mode = QStringLiteral("11");
    r.page = AppraisalPage::Projects;
    r.fonds = kFonds;
    r.nodeCondition = kBatch;
    return r;
}

// Works in two steps per level: marked copies get STATUS=1, then the archive rows whose copy now
// has STATUS=1 and ATTR=10 follow. The second statement reads what the first wrote, so they cannot
// be swapped.
bool bareDestroy(Database& db)
{
    Transaction tx(db);
    bool ok = tx.ok();
    for (const char* t : {"FILE1", "VOL1", "PRJ1"}) {
        const QString x = QStringLiteral("X_D_") + QLatin1String(t), d = QStringLiteral("D_") + QLatin1String(t);
        ok = ok && db.exec(QStringLiteral("UPDATE ") + x + QStringLiteral(" SET STATUS=1 WHERE ATTR=10 AND STATUS<>1"))
             && db.exec(QStringLiteral("UPDATE ") + d + QStringLiteral(" SET STATUS=1,ATTR=10 WHERE DID IN (SELECT DID FROM ") + x
                        + QStringLiteral(" WHERE STATUS=1 AND ATTR=10)"));
    }
    return ok && tx.commit();
}

// The restore's statements by hand, each level's copies chosen by the batch condition as the
// restore chooses them.
bool bareRestore(Database& db)
{
    // Projects are chosen by batch and fonds; the Q001 here is the value of kFonds written out.
    const QString own = kBatch + QStringLiteral(" AND QZH='Q001'");
    const QString prj = QStringLiteral("SELECT DID FROM X_D_PRJ1 WHERE ") + own;
    const QString vol = QStringLiteral("PID IN (") + prj + QLatin1Char(')');
    // Goes down through the copies: files whose volume copy is in the batch and lies under a
    // chosen project copy. The files' own stamps are not tested.
    const QString file = QStringLiteral("PID IN (SELECT DID FROM X_D_VOL1 WHERE ") + own + QStringLiteral(" AND ") + vol + QLatin1Char(')');
    // Listed children first, an order the deletion of the copies further down depends on.
    const QList<std::pair<QString, QString>> levels{{"FILE1", file}, {"VOL1", vol}, {"PRJ1", own}};
    Transaction tx(db);
    bool ok = tx.ok();
    for (const auto& [t, where] : levels) {
        const QString x = QStringLiteral("X_D_") + t, d = QStringLiteral("D_") + t;
        const QString chosen = QStringLiteral(" WHERE DID IN (SELECT DID FROM ") + x + QStringLiteral(" WHERE ") + where + QLatin1Char(')');
        // The archive row is deleted before its copy is inserted, so no DID occurs twice. The copy
        // brings its marks along, hence the final UPDATE that puts ATTR and ATTREX back to 0.
        ok = ok && db.exec(QStringLiteral("DELETE FROM ") + d + chosen)
             && db.exec(QStringLiteral("INSERT INTO ") + d + QStringLiteral(" SELECT * FROM ") + x + QStringLiteral(" WHERE ") + where)
             && db.exec(QStringLiteral("UPDATE ") + d + QStringLiteral(" SET ATTR=0,ATTREX=0") + chosen);
    }
    // The copies can go only after every level is back. Files go before volumes and volumes before
    // projects, since each condition looks up the parents' copies: with the projects gone first,
    // the volume condition would match nothing and leave its rows behind.
    for (const auto& [t, where] : levels)
        ok = ok && db.exec(QStringLiteral("DELETE FROM X_D_") + t + QStringLiteral(" WHERE ") + where);
    return ok && tx.commit();
}

enum class Step { Copy, Destroy, Restore };

// The benchmark's first argument picks the database, 0 for SQLite and 1 for PostgreSQL; a missing
// database skips the benchmark instead of ending the program.
void run(benchmark::State& state, Step step, bool bare)
{
    ArchiveFixture* a = archive(state.range(0) == 1);
    if (!a) {
        state.SkipWithError("no database");
        return;
    }
    Session s = a->session();
    Database& db = a->db();
    for (auto _ : state) {
        state.PauseTiming();
        bool ready = reset(db);
        // Copy starts from the reset state alone, Restore also needs the copies, and Destroy needs
        // copies that are marked. All of this is built while the timer is paused.
        if (step != Step::Copy)
            ready = ready && bareCopy(db) && (step != Step::Destroy || markAll(db));
        state.ResumeTiming();
        // A failed preparation passes over the step and is reported below in the same way as a
        // failed step.
        bool ok = ready;
        if (ok) {
            switch (step) {
            case Step::Copy:
                ok = bare ? bareCopy(db) : !CopyToAppraisal(s, projectCopy(), {}).failed;
                break;
            case Step::Destroy:
                ok = bare ? bareDestroy(db) : DestroyMarked(s, destroyRequest());
                break;
            case Step::Restore:
                ok = bare ? bareRestore(db) : RestoreBatch(s, 1, QStringLiteral("11"), AppraisalPage::Projects, kFonds, kBatch);
                break;
            }
        }
        if (!ok)
            state.SkipWithError(qPrintable(QStringLiteral("step failed: ") + db.lastError()));
    }
    reset(db);
}

void BM_Appraisal_Copy(benchmark::State& state) { run(state, Step::Copy, false); }
void BM_Appraisal_CopyBare(benchmark::State& state) { run(state, Step::Copy, true); }
void BM_Appraisal_Destroy(benchmark::State& state) { run(state, Step::Destroy, false); }
void BM_Appraisal_DestroyBare(benchmark::State& state) { run(state, Step::Destroy, true); }
void BM_Appraisal_Restore(benchmark::State& state) { run(state, Step::Restore, false); }
void BM_Appraisal_RestoreBare(benchmark::State& state) { run(state, Step::Restore, true); }

// 标记 of 10,000 files on the volume page (their volumes settled) beside the bare UPDATEs of the
// files over DID lists of 500.
void mark(benchmark::State& state, bool bare)
{
    ArchiveFixture* a = archive(state.range(0) == 1);
    if (!a) {
        state.SkipWithError("no database");
        return;
    }
    Session s = a->session();
    Database& db = a->db();
    // One copy serves all iterations, because marking changes only ATTR in the X_D_ tables and can
    // be repeated on the same rows.
    if (!reset(db) || !bareCopy(db)) {
        state.SkipWithError("copy failed");
        return;
    }
    QList<int> dids;
    for (int i = 1; i <= kMarked; ++i)
        dids << i;
    bool on = false;
    for (auto _ : state) {
        // Alternates on, off, on, off, so each iteration really changes ATTR on its files, between
        // 10 and 0, instead of writing the value already there.
        on = !on;
        bool ok = true;
        if (bare) {
            Transaction tx(db);
            // 10,000 DIDs make 20 statements, the last from index 9,500, all inside one
            // transaction whose commit is timed too.
            for (qsizetype i = 0; ok && i < dids.size(); i += 500) {
                QStringList part;
                for (int d : dids.mid(i, 500))
                    part << QString::number(d);
                ok = db.exec(QStringLiteral("UPDATE X_D_FILE1 SET ATTR=%1 WHERE DID IN (%2)").arg(on ? 10 : 0).arg(part.join(',')));
            }
            // The volumes settled as the mark settles them, when the benchmark asks for it.
            if (ok && state.range(1) == 1) {
                QStringList all;
                for (int d : dids)
                    all << QString::number(d);
                // Has to follow the file updates, whose new ATTR it reads. When marking, %1 is 0
                // and %2 is 10: a volume that still has an unmarked file with STATUS<>1 gets 11,
                // otherwise 10. When unmarking, %1 is 10 and %2 is 0: a volume with a file still
                // marked gets 11, otherwise 0.
                ok = db.exec(QStringLiteral("UPDATE X_D_VOL1 SET ATTR=CASE WHEN EXISTS(SELECT 1 FROM X_D_FILE1 f WHERE "
                                            "f.PID=X_D_VOL1.DID AND f.STATUS<>1 AND f.ATTR=%1) THEN 11 ELSE %2 END "
                                            "WHERE DID IN (SELECT PID FROM X_D_FILE1 WHERE DID IN (%3))")
                                 .arg(on ? 0 : 10)
                                 .arg(on ? 10 : 0)
                                 .arg(all.join(',')));
            }
            ok = ok && tx.commit();
        } else {
            ok = MarkRows(s, MarkRequest{1, QStringLiteral("X_D_FILE1"), dids, true}, on);
        }
        if (!ok)
            state.SkipWithError("mark failed");
    }
    reset(db);
}

void BM_Appraisal_Mark(benchmark::State& state) { mark(state, false); }
void BM_Appraisal_MarkBare(benchmark::State& state) { mark(state, true); }

}  // namespace

// The count is fixed at one, so the library does not repeat the step to fill its minimum time;
// every repeat would also pay for the untimed reset and preparation.
BENCHMARK(BM_Appraisal_Copy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Appraisal_CopyBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Appraisal_Destroy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Appraisal_DestroyBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Appraisal_Restore)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Appraisal_RestoreBare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
// Second argument of the bare mark: 0 the file UPDATEs alone, 1 with the volumes' statement.
BENCHMARK(BM_Appraisal_Mark)->Args({0, 0})->Args({1, 0})->Unit(benchmark::kMillisecond)->Iterations(4);
// Four iterations hold two marks and two unmarks, so the average covers both directions. Only the
// runs with 1 as second argument include the volume work.
BENCHMARK(BM_Appraisal_MarkBare)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(4);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ZoneAsTheProgramSetsIt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The archives are dropped while the application object still exists.
    bench::DropSharedArchives();
    benchmark::Shutdown();
    return 0;
}
