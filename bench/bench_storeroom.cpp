// SPDX-License-Identifier: GPL-3.0-or-later
// One side of 6 layers × 8 cells × 50 cm holding 2,000 boxes and 20,000 archives: opening it
// (the joined select, the loan select and the slot map) beside the bare joined select, and a put
// beside its bare statements. build/bench/pelor_bench_storeroom
#include "BenchSession.h"
#include "archive/storeroom/StoreroomPut.h"
#include "core/Database.h"

#include <QCoreApplication>

using namespace pelor;
using namespace pelor::storeroom;

namespace {

constexpr int kBoxes = 2000, kArchives = 20000, kLayers = 6, kCells = 8, kWidth = 50;
// 48 cells of 42 boxes hold 2,016, just enough for 2,000; the last cell gets 26. A smaller number
// would push boxes past the sixth layer, and one above 50 would overfill a cell. At 42, each cell
// keeps at least 8 cm free for a put.
constexpr int kBoxesPerCell = 42;  // 1 cm boxes, packed from the left

using Fixture = bench::SessionFixture;

const char* const kTables[] = {"S_MIJIJIADATA", "S_KFDADUIYING1", "D_VOL1", "S_BORROW"};

bool fill(Database& db)
{
    // The result is ignored, because on a fresh database there is nothing to drop.
    for (const char* t : kTables)
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    const QStringList ddl{
        "CREATE TABLE S_MIJIJIADATA (DID int not null PRIMARY KEY, PID int, CODE varchar(10), TITLE varchar(256), "
        "AUTOTITLE int, COUNT int, POSITION int, WIDTH int)",
        "CREATE INDEX IX_BENCH_BOXES ON S_MIJIJIADATA(PID,CODE)",
        "CREATE TABLE S_KFDADUIYING1 (DID int not null PRIMARY KEY, PID int, STATUS int)",
        "CREATE INDEX IX_S_KFDADUIYING1 ON S_KFDADUIYING1(PID)",
        "CREATE TABLE D_VOL1 (DID int not null PRIMARY KEY, TITLE varchar(254))",
        "CREATE TABLE S_BORROW (DID int not null PRIMARY KEY, PID int, LIBCODE int, VOLORFILE varchar(16), "
        "JYRQ timestamp, SJGHSJ timestamp)",
    };
    for (const QString& s : ddl)
        if (!db.exec(s))
            return false;
    Transaction t(db);
    // These inserts name no columns, so each value list must follow the column order of its CREATE
    // TABLE above. The commit is the last link of the chain and is reached only when all four
    // fills succeeded.
    return bench::InsertRows(db, "INSERT INTO S_MIJIJIADATA VALUES", 8, kBoxes,
                             [](int i) {
                                 // Cells are filled one after another, layer by layer. Box i = 400
                                 // falls in cell 400 / 42 = 9, which is layer 9 / 8 + 1 = 2 and
                                 // cell 9 % 8 + 1 = 2, at position 400 % 42 + 1 = 23.
                                 const int cell = i / kBoxesPerCell;
                                 // The stored COUNT is 20,000 / 2,000 = 10, which agrees with the
                                 // links inserted next: they deal the archives out to the boxes in
                                 // turn, 10 to each.
                                 return QVariantList{i + 1, 1, BoxCodeOf(cell / kCells + 1, cell % kCells + 1),
                                                     QStringLiteral("盒%1").arg(i), 1, kArchives / kBoxes,
                                                     i % kBoxesPerCell + 1, 1};
                             })
           && bench::InsertRows(db, "INSERT INTO S_KFDADUIYING1 VALUES", 3, kArchives,
                                [](int i) { return QVariantList{i + 1, i % kBoxes + 1, 0}; })
           && bench::InsertRows(db, "INSERT INTO D_VOL1 VALUES", 2, kArchives,
                                [](int i) { return QVariantList{i + 1, QStringLiteral("案卷题名%1").arg(i)}; })
           && bench::InsertRows(db, "INSERT INTO S_BORROW VALUES", 6, 500, [](int i) {
                  // Every fortieth archive gets a loan, from 1 up to 499 * 40 + 1 = 19,961. The
                  // last value is a null that still carries the date-time type of its column.
                  return QVariantList{i + 1, i * 40 + 1, 1, QStringLiteral("案卷"),
                                      QDateTime(QDate(2026, 1, 1), QTime(9, 0)), QVariant(QMetaType(QMetaType::QDateTime))};
              })
           && t.commit();
}

// Static, so left alone these would be destroyed after main's application object; main therefore
// resets both before it returns.
std::unique_ptr<Fixture> made[2];

Fixture* fixture(bool postgres) { return bench::SessionOf(made, postgres, fill); }

// Must agree with what fill() writes: the table D_VOL1, library code 1 as in the loans, boxes 1
// wide, and the same layers, cells and width. Both did and kSide carry the 1 that is the PID of
// every box.
TKuFangNodeData room()
{
    TKuFangNodeData d;
    d.did = 1;
    d.hasVol = true;
    d.libCode = 1;
    d.table = QStringLiteral("D_VOL1");
    d.rowCount = kLayers;
    d.colCount = kCells;
    d.cellCount = kWidth;
    d.boxWidth = 1;
    d.code = QStringLiteral("K1");
    return d;
}

const Side kSide{1, QStringLiteral("1"), QStringLiteral("文书档案")};

void BM_SideBareJoinedSelect(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::ReadAll(
            f->dm.DBServer, "SELECT B.DID AS BOXDID,B.CODE,B.POSITION,B.WIDTH,B.COUNT,L.DID AS ADID,A.TITLE "
                            "FROM S_MIJIJIADATA B LEFT OUTER JOIN S_KFDADUIYING1 L ON L.PID=B.DID "
                            "LEFT OUTER JOIN D_VOL1 A ON A.DID=L.DID WHERE B.PID=1 ORDER BY B.CODE,B.POSITION,L.DID"));
}

void BM_SideOpen(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    const TKuFangNodeData r = room();
    for (auto _ : state) {
        const OpenedSide o = OpenSide(*f->session, r, kSide);
        // A lower bound rather than an exact count, because the put benchmarks link records 20,001
        // and 20,002 to boxes of this same side.
        if (!o.ok || o.lines.size() < kArchives) {
            state.SkipWithError("side not read");
            break;
        }
        benchmark::DoNotOptimize(o.lines.size());
    }
}

// A record moved between the first boxes of two cells and back: each put reads the record's box,
// counts its archives, reads the cell and writes the two boxes and the link.
void BM_PutBareStatements(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    Database& db = f->dm.DBServer;
    // Box 43 is the first box of the second cell and box 1 the first of the first cell. The swap
    // at the end of each iteration sends the record back the other way.
    int target = 1 + kBoxesPerCell, old = 1;
    for (auto _ : state) {
        // One transaction for each put, so the cost of the commit is part of the measure.
        Transaction t(db);
        Query q(db);
        q.open("SELECT B.DID,B.PID,B.CODE,B.POSITION,B.WIDTH FROM S_KFDADUIYING1 L INNER JOIN S_MIJIJIADATA B "
               "ON B.DID=L.PID WHERE L.DID=?", {kArchives + 1});
        q.close();
        db.scalar("SELECT COUNT(*) FROM S_KFDADUIYING1 WHERE PID=?", {old});
        q.open("SELECT DID,POSITION,WIDTH FROM S_MIJIJIADATA WHERE PID=? AND CODE=? ORDER BY POSITION", {1, QStringLiteral("1-2")});
        q.close();
        db.exec("UPDATE S_MIJIJIADATA SET COUNT=COUNT+1 WHERE DID=?", {target});
        db.exec("UPDATE S_MIJIJIADATA SET TITLE=? WHERE DID=? AND AUTOTITLE=1", {QStringLiteral("卷"), target});
        // Record 20,001 is not among the filled links, so the very first put updates no row and
        // inserts one; later puts find the link and only update it.
        if (db.execCount("UPDATE S_KFDADUIYING1 SET PID=?,STATUS=0 WHERE DID=?", {target, kArchives + 1}) == 0)
            db.exec("INSERT INTO S_KFDADUIYING1(DID,PID,STATUS) VALUES(?,?,0)", {kArchives + 1, target});
        // A fixed number stands in for the count taken above. The first put raises box 43 from 10
        // to 11 and sets box 1 to 9; the next raises box 1 to 10 and sets box 43 to 9.
        db.exec("UPDATE S_MIJIJIADATA SET COUNT=? WHERE DID=?", {9, old});
        t.commit();
        std::swap(target, old);
    }
}

void BM_Put(benchmark::State& state)
{
    PELOR_BENCH_FIXTURE(state);
    const TKuFangNodeData r = room();
    // The map of the side as the window holds it, read once.
    const OpenedSide o = OpenSide(*f->session, r, kSide);
    // Runs of the benchmark go on from where the last one left the record.
    static int cells[2] = {2, 2};
    // A reference, so that the change at the end of the loop lasts into the next call; each
    // database has its own entry, as each holds its own copy of the record.
    int& cell = cells[state.range(0)];
    for (auto _ : state) {
        // Record 20,002 differs from the 20,001 moved by the bare statements, so neither benchmark
        // touches the other's link.
        PutRequest p{1, cell, 1, kArchives + 2, QStringLiteral("卷"), {}};
        const PutResult res = PutRecord(*f->session, r, kSide, o.map, p);
        if (res.status != PutStatus::Done) {
            const std::string why = ("put refused: " + QString::number(int(res.status)) + " " + res.error).toStdString();
            state.SkipWithError(why.c_str());
            break;
        }
        // Reached only after a put that was done, so the remembered cell does not run ahead of the
        // record when one is refused.
        cell = cell == 2 ? 3 : 2;
    }
}

}  // namespace

BENCHMARK(BM_SideBareJoinedSelect)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SideOpen)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMillisecond);
// No iteration count is fixed, so the library may call a function several times while it settles
// on one; the tables keep their state between those calls.
BENCHMARK(BM_PutBareStatements)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Put)->Arg(0)->Arg(1)->ArgName("postgres")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // A slot is empty when its database was not used, and only a fixture that is ok has its tables
    // dropped. Dropping needs the connection, so it comes before the resets.
    for (auto& f : made)
        if (f && f->ok)
            for (const char* t : kTables)
                f->dm.DBServer.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
    made[0].reset();
    made[1].reset();
    return 0;
}
