// SPDX-License-Identifier: GPL-3.0-or-later
// 还原 of the recycle bin over the million-row archive, on SQLite and (when the test command's
// PostgreSQL server is reachable) on PostgreSQL: 1,000 marked bin rows of deleted files restored
// as the window restores them, with the checks of each bin row, beside the bare statements (the act's update and the
// bin row's delete) in 1,000 transactions.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "admin/recycle/RecycleActions.h"
#include "core/Database.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <vector>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

constexpr int kRestored = 1000;
// Files from the middle of the archive.
const int kFirstFile = bench::BenchArchiveSize().files / 2 + 1;
constexpr int kFirstBin = 1;
const QDateTime kDeleted(QDate(2026, 3, 4), QTime(5, 6, 7));

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_HSZ"}))
            return false;
        if (postgres)
            a.db().exec(QStringLiteral("ANALYZE D_FILE1"));
        return true;
    });
}

// The files deleted by one act with their bin rows, as the deletion leaves them.
bool deleteFiles(ArchiveFixture& a)
{
    Database& db = a.db();
    Transaction t(db);
    return t.ok()
           && db.exec(QStringLiteral("UPDATE D_FILE1 SET STATUS=1, DELTOR='bench', DELTIME=? WHERE DID>=? AND DID<?"),
                      {db.bindable(kDeleted), kFirstFile, kFirstFile + kRestored})
           && db.exec(QStringLiteral("DELETE FROM S_HSZ"))
           && bench::InsertRows(db, "INSERT INTO S_HSZ(DID,LB,LIBCODE,SRCID,SRCTENNAME,DELTOR,DELTIME) VALUES", 7,
                                kRestored,
                                [&](int i) {
                                    return QVariantList{kFirstBin + i, QStringLiteral("删除"), 1, kFirstFile + i,
                                                        QStringLiteral("D_FILE1"), QStringLiteral("bench"),
                                                        db.bindable(kDeleted)};
                                })
           && t.commit();
}

bool allLive(ArchiveFixture& a)
{
    return a.db().scalar(QStringLiteral("SELECT COUNT(*) FROM D_FILE1 WHERE STATUS=1 AND DID>=? AND DID<?"),
                         {kFirstFile, kFirstFile + kRestored})
                   .toInt()
               == 0
           && a.db().scalar(QStringLiteral("SELECT COUNT(*) FROM S_HSZ")).toInt() == 0;
}

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

void BM_BareRestore(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Database& db = a->db();
    const QVariant from = db.bindable(kDeleted);
    const QVariant to = db.bindable(kDeleted.addSecs(1));
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = deleteFiles(*a);
        state.ResumeTiming();
        bool ok = ready;
        for (int i = 0; ok && i < kRestored; ++i) {
            Transaction t(db);
            ok = t.ok()
                 && db.exec(QStringLiteral("Update D_FILE1 Set STATUS=0 Where (DELTOR=? AND DELTIME>=? AND DELTIME<?) "
                                           "And (DID=?)"),
                            {QStringLiteral("bench"), from, to, kFirstFile + i})
                 && db.exec(QStringLiteral("DELETE FROM S_HSZ WHERE DID=?"), {kFirstBin + i}) && t.commit();
        }
        state.PauseTiming();
        if (!ok || !allLive(*a)) {
            state.SkipWithError("not restored");
            break;
        }
        state.ResumeTiming();
    }
}

void BM_RestoreBinRows(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Session s = a->session();
    // The marked bin rows, restored as 还原 restores them: read by blocks, one transaction each.
    std::vector<qint64> marked;
    for (int i = 0; i < kRestored; ++i)
        marked.push_back(kFirstBin + i);
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = deleteFiles(*a);
        state.ResumeTiming();
        const bool ok = ready && RestoreBinRows(s, marked) == kRestored;
        state.PauseTiming();
        if (!ok || !allLive(*a)) {
            state.SkipWithError("not restored");
            break;
        }
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_BareRestore)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestoreBinRows)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench::DropSharedArchives();
    return 0;
}
