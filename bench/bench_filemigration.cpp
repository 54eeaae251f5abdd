// SPDX-License-Identifier: GPL-3.0-or-later
// 文件迁移 of 10,000 files between two volumes, on SQLite and (when the test command's PostgreSQL
// server is reachable) on PostgreSQL, beside the bare statements: the UPDATEs over DID lists of
// 500 and one prepared S_LOG insert per file, in one transaction. Each run moves the files to
// the other volume. The archive holds PELOR_BENCH_FILES files (20,000 unless set).
#include "ArchiveFixture.h"
#include "archive/operations/FileMigration.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/Query.h"

#include <QCoreApplication>
#include <QStringList>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// An upper limit: movedFiles stops at this many DIDs and returns fewer when D_FILE1 holds fewer
// rows.
constexpr int kMoved = 10000;

bench::ArchiveSize migrationSize()
{
    if (!qEnvironmentVariable("PELOR_BENCH_FILES").isEmpty())
        return bench::BenchArchiveSize();
    return bench::ArchiveSize{10, 200, 20000};
}

// Gives the archive that both benchmarks share for one kind of database, with its catalogue tables
// registered by the callback. The result can be null, so each caller tests it and skips its run.
ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, migrationSize(), [](ArchiveFixture& a) {
        return bench::RegisterArchiveCatalogue(a, {"S_USER", "S_DAWJKZDDY", "P_MJ", "S_LOG"});
    });
}

// Takes the lowest DIDs in order, so both benchmarks move the same files.
QList<int> movedFiles(Database& db)
{
    QList<int> dids;
    Query q(db);
    if (q.open(QStringLiteral("SELECT DID FROM D_FILE1 ORDER BY DID")))
        for (; !q.eof() && dids.size() < kMoved; q.next())
            dids << q.integer(QStringLiteral("DID"));
    return dids;
}

void BM_FileMove_Migration(benchmark::State& state)
{
    ArchiveFixture* a = archive(state.range(0) == 1);
    if (!a) {
        state.SkipWithError("no database");
        return;
    }
    Session s = a->session();
    ArchiveGrid files(s);
    files.SetCon(&a->db());
    const QList<int> dids = movedFiles(a->db());
    int target = 1;
    for (auto _ : state) {
        // The target flips before the move: starting from 1, the first iteration moves to volume 2
        // and the second back to volume 1.
        target = target == 1 ? 2 : 1;
        if (!MoveFilesToVolume(s, files, nullptr, 1, target, dids))
            state.SkipWithError("migration failed");
    }
}

void BM_FileMove_Bare(benchmark::State& state)
{
    ArchiveFixture* a = archive(state.range(0) == 1);
    if (!a) {
        state.SkipWithError("no database");
        return;
    }
    Database& db = a->db();
    const QList<int> dids = movedFiles(db);
    int target = 1;
    for (auto _ : state) {
        target = target == 1 ? 2 : 1;
        bool ok = db.begin();
        // With 10,000 DIDs this makes 20 UPDATEs, for i = 0, 500 up to 9500. A shorter last part
        // simply gets fewer placeholders.
        for (qsizetype i = 0; ok && i < dids.size(); i += 500) {
            const QList<int> part = dids.mid(i, 500);
            QStringList marks;
            // The target comes first because its placeholder stands in SET, before the IN list; a
            // full part binds 501 values.
            QVariantList binds{target};
            for (int did : part) {
                marks << QStringLiteral("?");
                binds << did;
            }
            ok = db.exec(QStringLiteral("UPDATE D_FILE1 SET PID=? WHERE DID IN (") + marks.join(QLatin1Char(',')) + ')', binds);
        }
        // COALESCE turns the NULL of an empty S_LOG into 0, so the first log row then gets DID 1.
        const int base = db.scalar(QStringLiteral("SELECT COALESCE(MAX(DID),0) FROM S_LOG")).toInt();
        const QString insert = QStringLiteral("INSERT INTO S_LOG(DID,LIBCODE,SRCTENNAME,DETAIL,KEYWORD,TITLE,USERCODE,"
                                              "USERNAME,OPERTIME,OPERATION) VALUES(?,?,?,?,?,?,?,?,?,?)");
        // The volume the file came from is computed as 3 - target: for target 2 it is 1, for
        // target 1 it is 2.
        for (int i = 0; ok && i < dids.size(); ++i)
            ok = db.exec(insert, {base + i + 1, 1, QStringLiteral("D_FILE1"),
                                  QStringLiteral("DID为%1的文件从DID为%2的案卷转移到DID为%3的案卷内").arg(dids[i]).arg(3 - target).arg(target),
                                  QString(), QString(), QStringLiteral("ROOT"), QStringLiteral("ROOT"),
                                  QDateTime::currentDateTime(), QStringLiteral("文件迁移")});
        // A failed commit also clears ok, so it takes the same rollback path as a failed
        // statement.
        ok = ok && db.commit();
        if (!ok) {
            db.rollback();
            state.SkipWithError("bare statements failed");
        }
    }
}

}  // namespace

// Arg 0 selects SQLite and Arg 1 PostgreSQL. The two iterations are one move in each direction.
BENCHMARK(BM_FileMove_Migration)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FileMove_Bare)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::ZoneAsTheProgramSetsIt();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // The shared archives are dropped only after the last benchmark, and while the application
    // object still exists.
    bench::DropSharedArchives();
    benchmark::Shutdown();
    return 0;
}
