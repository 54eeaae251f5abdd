// SPDX-License-Identifier: GPL-3.0-or-later
// Archiving serial numbers over the archive's volume table, on SQLite and (when the test command's
// PostgreSQL server is reachable) PostgreSQL: 5,000 selected collected volumes in 10 retention
// groups numbered by SetArchiveSerialNumbers, beside the grid's own saves of the same values plus
// one bare MAX and one UPDATE per row.
#include "ArchiveFixture.h"
#include "BenchSession.h"
#include "archive/editor/ArchiveSerialNumbers.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/GridAccess.h"
#include "core/UserState.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using bench::ArchiveFixture;

namespace {

// Compares the numbering of selected volumes through SetArchiveSerialNumbers with a handwritten
// loop that does one MAX, one UPDATE and one grid save per row. Both work through a `Client`,
// which loads the collected volumes into a grid and selects them all, and both write to the same
// shared table. The constant below sets the size of the job and ties the parts together: the
// archive marks that many volumes as collected, and `load` refuses any other count.
constexpr int kSelected = 5000;

ArchiveFixture* archive(bool postgres)
{
    // Prepares the archive once for each database; a false result leaves the benchmarks with no
    // database to run on.
    return bench::SharedArchive(postgres, bench::BenchArchiveSize(), [postgres](ArchiveFixture& a) {
        if (!bench::RegisterArchiveCatalogue(a, {"S_DALX", "S_QZH", "S_USER", "S_LOG", "S_TBLCODE"}))
            return false;
        Database& db = a.db();
        // The first 5,000 volumes are collected; the others archived with numbers per group.
        bool ok = db.exec(QStringLiteral("CREATE TABLE D_PATHCONFIG1 (DID integer, PATHNAME varchar(20), "
                                         "PATHVALUE varchar(50))"))
                  && db.exec(QStringLiteral("INSERT INTO D_PATHCONFIG1 VALUES(1,'2_ZZ','AJH')"))
                  && db.exec(QStringLiteral("INSERT INTO D_PATHCONFIG1 VALUES(2,'2_FL','BGQX')"))
                  && db.exec(QStringLiteral("UPDATE D_VOL1 SET STATUS=0, BGQX='G'||CAST(DID-(DID/10)*10 AS varchar(2)), "
                                            "ATTR=CASE WHEN DID<=%1 THEN 1 ELSE 0 END, "
                                            "AJH=CAST(DID AS varchar(20))")
                                 .arg(kSelected))
                  && db.exec(QStringLiteral("CREATE INDEX D_VOL1_BGQX ON D_VOL1(BGQX)"));
        // Refreshes the planner's statistics after the update of the whole table; a failure here
        // is not counted.
        if (ok && postgres)
            db.exec(QStringLiteral("ANALYZE"));
        return ok;
    });
}

// The order of the members matters: the grid is built from the session, so the session has to be
// declared before it. The session also points to `state` in the same object, which therefore must
// not be copied or moved.
struct Client {
    AppState state;
    Session session;
    ArchiveGrid grid;
    explicit Client(ArchiveFixture& a) : session(a.session()), grid(session)
    {
        state.CurrentUser.UserCode = QStringLiteral("ROOT");
        state.CurrentModule = QStringLiteral("收集整编");
        session.state = &state;
        grid.SetCon(&session.db());
        grid.Auser = QStringLiteral("ROOT");
        grid.SetTbname(QStringLiteral("D_VOL1"));
        grid.DAlxdm = 1;
        grid.attr = 1;
        // Far above the 5,000 rows wanted, so the display limit does not cut the selection short.
        grid.MaxShow = 500000;
        // Lets in only the collected volumes, the ones the archive gave ATTR 1.
        grid.Alimit = QStringLiteral("STATUS=0 AND ATTR=1");
    }
    bool load()
    {
        if (!grid.LoadData())
            return false;
        grid.SelectAll();
        // Makes sure that both benchmarks work on the full number of rows; a shorter load would
        // look like a faster one.
        return grid.Access().SelectedCount() == kSelected;
    }
};

#define NEED_ARCHIVE(state)                           \
    ArchiveFixture* a = archive(state.range(0) == 1); \
    if (!a) {                                         \
        state.SkipWithError("no database");           \
        return;                                       \
    }

void BM_BareSerialSaves(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Client c(*a);
    if (!c.load()) {
        state.SkipWithError("not loaded");
        return;
    }
    Database& db = c.session.db();
    GridAccess& access = c.grid.Access();
    // The save goes by the grid's column, the reading of the group by its heading. Both are looked
    // up once, outside the timing.
    const QString column = c.grid.ColumnOf(c.grid.GetChName(QStringLiteral("AJH")));
    const QString group = c.grid.GetChName(QStringLiteral("BGQX"));
    for (auto _ : state) {
        for (int i = 0; i < kSelected; ++i) {
            // Moves the grid's current row. DID and the group are read after it, and the save
            // below goes to this same row.
            access.GoToSelected(i);
            const QVariant did = access.CurrentValue(QStringLiteral("DID"));
            // Takes the largest number among the archived volumes of the group only. The rows
            // written by this loop have ATTR 1, so they do not change the result. For a group with
            // no archived volume the MAX is null, which reads as 0 and gives the number 1.
            const QString largest = db.scalar(QStringLiteral("SELECT MAX(AJH) FROM D_VOL1 WHERE BGQX=? AND ATTR=0 AND STATUS=0"),
                                              {access.CurrentValue(group)})
                                        .toString();
            const QString number = QString::number(largest.toLongLong() + 1);
            db.exec(QStringLiteral("UPDATE D_VOL1 SET AJH=? WHERE DID=?"), {number, did});
            GridDataSet& q = c.grid.Adq();
            // Writes the same number a second time, through the grid, so that the cost of its own
            // save is part of the bare figure.
            q.edit();
            q.setValue(column, number);
            if (!q.post()) {
                state.SkipWithError("not saved");
                return;
            }
        }
    }
}

void BM_SetArchiveSerialNumbers(benchmark::State& state)
{
    NEED_ARCHIVE(state)
    Client c(*a);
    if (!c.load()) {
        state.SkipWithError("not loaded");
        return;
    }
    for (auto _ : state)
        SetArchiveSerialNumbers(c.session, c.grid, QStringLiteral("D_VOL1"));
    // Looked at once after the loop, outside the timing. The archive gave each collected volume
    // its DID as number, at most 5000, so 10002 is not among the starting values.
    if (c.session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM D_VOL1 WHERE ATTR=1 AND AJH='10002'")).toInt() < 1)
        state.SkipWithError("not numbered");
}

}  // namespace

// One round only, because a round changes the numbers in the table and a second would start from
// other data.
BENCHMARK(BM_BareSerialSaves)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SetArchiveSerialNumbers)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    // Set before Qt and the connections start, so that the whole run uses one zone.
    bench::ZoneAsTheProgramSetsIt();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closes the shared connections while the application object still exists.
    bench::DropSharedArchives();
    return 0;
}
