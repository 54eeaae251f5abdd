// SPDX-License-Identifier: GPL-3.0-or-later
// 开始排序 over a file grid of 10,000 rows (the keys written, the rows sorted on them, the
// current row kept) beside the bare key UPDATEs (of 500 rows each) in one transaction, on SQLite and (when the
// test command's PostgreSQL server is reachable) on PostgreSQL.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "archive/ordering/ManualOrdering.h"
#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Times writing an order key to every row of a file grid, once by plain UPDATE statements and once
// through ManualOrdering. Both benchmarks take the same shared archive and load the grid before
// the clock starts, refusing to run unless it holds exactly this many rows.
constexpr int kRows = 10000;

ArchiveFixture* archive(bool postgres)
{
    return bench::SharedArchive(postgres, bench::ArchiveSize{1, 100, kRows}, [](ArchiveFixture& a) {
        return bench::RegisterArchiveCatalogue(a, {"S_TBLCODE", "S_XTPXZD", "S_DAWJKZDDY", "S_UPDATECRRP",
                                                   "S_UPDATEEXP"});
    });
}

// Declares a in the calling function and returns from it when there is no database, so it has to
// stand at the top of a void benchmark.
#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

// Member order matters: the session points at st and the grids are built on s, so destruction in
// reverse order takes the grids first and the state last.
struct Grids {
    AppState st;
    Session s;
    ArchiveGrid pro, vol, file;
    explicit Grids(ArchiveFixture& a) : s(a.session()), pro(s), vol(s), file(s)
    {
        st.CurrentUser.DID = QStringLiteral("1");
        st.CurrentUser.UserCode = QStringLiteral("ROOT");
        s.state = &st;
        // Only the file grid gets a connection and a table. The other two exist because
        // ArchiveWorkspace takes three grids.
        file.SetCon(&s.db());
        file.SetTbname(QString::fromLatin1(ArchiveFixture::kFiles));
        file.Auser = QStringLiteral("ROOT");
        // A condition that is true for each row, so the whole table is loaded.
        file.Alimit = QStringLiteral("1=1");
    }
};

void BM_BareKeyUpdates(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Grids g(*a);
    if (!g.file.LoadData() || g.file.Adq().recordCount() != kRows) {
        state.SkipWithError("not loaded");
        return;
    }
    // Collected before timing and in grid order, so the row at index i receives the key for
    // position i + 1.
    std::vector<qint64> keys;
    for (int i = 0; i < kRows; ++i)
        keys.push_back(g.file.Adq().keyAt(i));
    Database& db = g.s.db();
    // The same keys by the same statements: 500 rows each, CASE DID WHEN … THEN … END.
    constexpr int kPer = 500;
    for (auto _ : state) {
        bool ok = db.begin();
        // 10,000 rows make 20 statements per iteration, all in one transaction; a failed one ends
        // the loop and the commit is skipped.
        for (int from = 0; from < kRows && ok; from += kPer) {
            QString cases, ids;
            QVariantList binds, idBinds;
            for (int i = from; i < std::min(kRows, from + kPer); ++i) {
                cases += QStringLiteral(" WHEN ? THEN ?");
                ids += i == from ? QStringLiteral("?") : QStringLiteral(",?");
                // Values are bound by position, so the DID and key pairs of the CASE come first
                // and the IN list after them: 1,000 + 500 values per statement.
                binds << keys[size_t(i)] << OrderKey(i + 1, 5, false);
                idBinds << keys[size_t(i)];
            }
            // The WHERE is essential: the CASE has no ELSE, so a row outside the batch would have
            // its DELTOR set to NULL.
            ok = db.exec(QStringLiteral("UPDATE D_FILE1 SET DELTOR=CASE DID") + cases + QStringLiteral(" END WHERE DID IN (")
                             + ids + QLatin1Char(')'),
                         binds + idBinds);
        }
        if (!ok || !db.commit()) {
            state.SkipWithError("not written");
            break;
        }
    }
}

void BM_BeginSort(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Grids g(*a);
    if (!g.file.LoadData() || g.file.Adq().recordCount() != kRows) {
        state.SkipWithError("not loaded");
        return;
    }
    ArchiveWorkspace ws(g.s, ArchiveProfile(), g.pro, g.vol, g.file);
    // Makes the file grid the workspace's current one before the ordering is begun.
    ws.CurrentGrid = &g.file;
    ManualOrdering ordering(g.s, ws);
    // Starts in the middle, at record 5,000, so that keeping the current row is more than staying
    // on the first.
    g.file.Adq().setRecNo(kRows / 2);
    for (auto _ : state) {
        if (!ordering.Begin()) {
            state.SkipWithError("not begun");
            break;
        }
        // Takes the workspace out of sorting again, so that each Begin() starts from the same
        // mode.
        ws.SortMode = false;
    }
}

}  // namespace

BENCHMARK(BM_BareKeyUpdates)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BeginSort)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Run while app still exists, as the shared archives hold database connections.
    bench::DropSharedArchives();
    return 0;
}
