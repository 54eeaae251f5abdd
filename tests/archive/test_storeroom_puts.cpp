// SPDX-License-Identifier: GPL-3.0-or-later
// One side at centimetre resolution: the slot map and selection, the side's lines and loans, the
// puts with their refusals and moves, box edits, the record's place and the picker's memory.
#include "storeroom_fixture.h"

#include "core/DbRoutines.h"
#include "core/Query.h"

#include <QThread>
#include <atomic>

namespace pelor::test {
namespace {

using namespace storeroom;

TEST(StoreroomSlotMap, SelectionOffersTheFreeRunAfterPackedBoxes)
{
    SideMap map(2, 3, 50);
    map.place(0, 1, 1, 1, 5);
    map.place(1, 1, 1, 6, 5);
    EXPECT_EQ(map.freeStart(1, 1), 11);
    EXPECT_EQ(map.freeStart(1, 2), 1);
    struct Case {
        int layer, cell, pos, first, last, line;
    } cases[] = {
        {1, 1, 3, 1, 5, 0},     // inside the first box: the whole box
        {1, 1, 6, 6, 10, 1},    // the second box from its first centimetre
        {1, 1, 30, 11, 50, -1}, // free space: from the first free centimetre to the end
        {1, 1, 11, 11, 50, -1},
        {2, 3, 50, 1, 50, -1},  // an empty cell of the last layer
    };
    for (const Case& c : cases) {
        const SlotRun run = map.select(c.layer, c.cell, c.pos);
        ASSERT_TRUE(run.valid());
        EXPECT_EQ(run.first, c.first) << c.pos;
        EXPECT_EQ(run.last, c.last) << c.pos;
        EXPECT_EQ(run.line, c.line) << c.pos;
    }
    EXPECT_FALSE(map.select(3, 1, 1).valid());
    EXPECT_FALSE(map.select(1, 4, 1).valid());
    EXPECT_FALSE(map.select(1, 1, 51).valid());
    // A box reaching past its cell never marks the next one.
    map.place(2, 1, 2, 48, 5);
    EXPECT_EQ(map.lineAt(1, 3, 1), -1);
    EXPECT_EQ(map.lineAt(1, 2, 50), 2);
    // A full cell offers nothing on free space.
    SideMap full(1, 1, 10);
    full.place(0, 1, 1, 1, 10);
    EXPECT_EQ(full.freeStart(1, 1), 11);
    EXPECT_EQ(full.select(1, 1, 4).line, 0);
}

TEST(StoreroomSlotMap, SlotIndexFollowsLayerCellAndCentimetre)
{
    SideMap map(3, 4, 50);
    EXPECT_EQ(map.slotOf(1, 1, 1), 0);
    EXPECT_EQ(map.slotOf(1, 2, 1), 50);
    EXPECT_EQ(map.slotOf(2, 1, 1), 200);
    EXPECT_EQ(map.slotOf(3, 4, 50), 599);
    EXPECT_EQ(map.slotOf(0, 1, 1), -1);
}

TEST(StoreroomPicker, AnotherTypeForgetsTheLastPosition)
{
    PickerMemory m;
    m.startCall("2");
    m.remember("K-1-1A-2-3", 11);
    QString room, side;
    int layer = 0, cell = 0, pos = 0;
    ASSERT_TRUE(m.last(room, side, layer, cell, pos));
    EXPECT_EQ(room, "K-1");
    EXPECT_EQ(side, "1A");
    EXPECT_EQ(layer, 2);
    EXPECT_EQ(cell, 3);
    EXPECT_EQ(pos, 11);
    m.startCall("2");
    EXPECT_TRUE(m.last(room, side, layer, cell, pos));
    m.startCall("3");
    EXPECT_FALSE(m.last(room, side, layer, cell, pos));
}

class StoreroomPuts : public StoreroomDb {};

TEST_P(StoreroomPuts, SideOpensWithTitlesLocationsAndLoans)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    const Side side = firstSide(room);
    for (int i = 1; i <= 3; ++i)
        addVolume(i, QStringLiteral("卷%1").arg(i));
    addBox(100, side.did, "1-1", 1, 5, {1, 2});
    addBox(101, side.did, "2-3", 6, 5, {3});
    addBox(102, side.did, "2-3", 1, 5, {});
    // Volume 2 is out; volume 3's loan came back; a file loan of the same DID does not count.
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ) VALUES(1,2,2,'案卷',?)", {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ,SJGHSJ) VALUES(2,3,2,'案卷',?,?)",
        {QDateTime(QDate(2026, 3, 1), QTime(9, 0)), QDateTime(QDate(2026, 3, 2), QTime(9, 0))});
    run("INSERT INTO S_BORROW(DID,PID,LIBCODE,VOLORFILE,JYRQ) VALUES(3,3,2,'文件',?)", {QDateTime(QDate(2026, 3, 1), QTime(9, 0))});
    const OpenedSide o = OpenSide(s(), room, side);
    ASSERT_TRUE(o.ok) << qPrintable(o.error);
    QStringList lines;
    for (const BoxLine& l : o.lines)
        lines << QStringLiteral("%1|%2|%3|%4").arg(l.title, l.location).arg(l.count).arg(l.onLoan);
    EXPECT_EQ(lines, (QStringList{"卷1|K1-1-1-1|2|1", "卷2|K1-1-1-1|2|1", "|K1-1-2-3|0|0", "卷3|K1-1-2-3|1|0"}));
    EXPECT_EQ(BoxDisplayText(o.lines[1]), "借出|卷2");
    EXPECT_EQ(BoxDisplayText(o.lines[3]), "卷3");
    // The map points at the lines; a record in cell 1 is found at its place.
    EXPECT_EQ(o.map.lineAt(1, 1, 5), 0);
    EXPECT_EQ(o.map.lineAt(2, 3, 6), 3);
    EXPECT_EQ(o.map.freeStart(2, 3), 11);
    const RecordPlace p = FindRecordPlace(s(), 2, 1);
    ASSERT_TRUE(p.found);
    EXPECT_EQ(p.roomCode, "K1");
    EXPECT_EQ(p.sideCode, side.code);
    EXPECT_EQ(p.layer, 1);
    EXPECT_EQ(p.cell, 1);
    EXPECT_EQ(p.position, 1);
    EXPECT_FALSE(FindRecordPlace(s(), 2, 99).found);
}

TEST_P(StoreroomPuts, NewBoxesPackAndAreRefusedWithoutRoom)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2, "001", 50, false);
    const Side side = firstSide(room);
    addBox(100, side.did, "1-1", 1, 5, {1});
    addBox(101, side.did, "1-1", 6, 5, {2});
    PutResult r = put(room, 1, 1, 11, 3, 5);
    ASSERT_EQ(r.status, PutStatus::Done) << qPrintable(r.error);
    EXPECT_EQ(r.location, "K1-" + side.code + "-1-1");
    const QString newBox = text("SELECT DID FROM S_MIJIJIADATA WHERE POSITION=11");
    EXPECT_GT(newBox.toInt(), 101);
    EXPECT_EQ(text("SELECT TITLE FROM S_MIJIJIADATA WHERE POSITION=11"), "卷3");
    EXPECT_EQ(text("SELECT PID FROM S_KFDADUIYING2 WHERE DID=3"), newBox);
    // Fill to 46 cm; a box of 5 fits at 46, one of 6 does not, and the refusal writes nothing.
    addBox(110, side.did, "1-1", 16, 30, {4});
    r = put(room, 1, 1, 46, 5, 6);
    EXPECT_EQ(r.status, PutStatus::NoRoom);
    EXPECT_EQ(count("S_MIJIJIADATA"), 4);
    EXPECT_EQ(count("S_KFDADUIYING2"), 4);
    EXPECT_EQ(put(room, 1, 1, 46, 5, 5).status, PutStatus::Done);
    // A cancelled width ends the put.
    EXPECT_EQ(put(room, 1, 2, 1, 6, std::nullopt).status, PutStatus::Cancelled);
    EXPECT_EQ(count("S_MIJIJIADATA", "CODE='1-2'"), 0);
}

TEST_P(StoreroomPuts, MovesRemoveEmptiedBoxesAndCountOthers)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    const Side side = firstSide(room);
    addBox(100, side.did, "1-1", 1, 5, {1});
    addBox(101, side.did, "1-1", 6, 5, {2, 3, 4});
    addBox(102, side.did, "1-1", 11, 5, {5});
    addBox(103, side.did, "1-2", 1, 5, {6});
    // The only archive of a box moves: the box goes and the gap closes.
    ASSERT_EQ(put(room, 1, 2, 6, 1).status, PutStatus::Done);
    EXPECT_EQ(cellBoxes(side.did, "1-1"), (QStringList{"101:1:3", "102:6:1"}));
    // One of three: the box keeps two.
    ASSERT_EQ(put(room, 1, 2, 1, 2).status, PutStatus::Done);
    EXPECT_EQ(cellBoxes(side.did, "1-1"), (QStringList{"101:1:2", "102:6:1"}));
    EXPECT_EQ(text("SELECT COUNT FROM S_MIJIJIADATA WHERE DID=103"), "2");
    EXPECT_EQ(text("SELECT PID FROM S_KFDADUIYING2 WHERE DID=2"), "103");
    // The same place writes nothing.
    const QStringList before = cellBoxes(side.did, "1-2");
    const PutResult same = put(room, 1, 2, 1, 2);
    EXPECT_EQ(same.status, PutStatus::Same);
    EXPECT_EQ(cellBoxes(side.did, "1-2"), before);
    EXPECT_EQ(count("S_KFDADUIYING2", "PID=103"), 2);
}

TEST_P(StoreroomPuts, AStaleViewCannotOverlapABoxPutMeanwhile)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    const Side side = firstSide(room);
    const OpenedSide stale = OpenSide(s(), room, side);
    ASSERT_EQ(put(room, 1, 1, 1, 1).status, PutStatus::Done);
    PutRequest r{1, 1, 1, 2, "卷2", {}};
    EXPECT_EQ(PutRecord(s(), room, side, stale.map, r).status, PutStatus::NoRoom);
    EXPECT_EQ(cellBoxes(side.did, "1-1").size(), 1);
    EXPECT_EQ(count("S_KFDADUIYING2"), 1);
}

TEST_P(StoreroomPuts, TwoClientsPuttingIntoOneCellNeverOverlap)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    const Side side = firstSide(room);
    const OpenedSide opened = OpenSide(s(), room, side);
    ASSERT_TRUE(opened.ok);
    constexpr int kClients = 2;
    std::atomic<int> ready{0};
    PutStatus status[kClients];
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < kClients; ++i) {
        threads.emplace_back(QThread::create([&, i] {
            status[i] = PutStatus::Failed;
            TDM_Conn conn;
            if (!conn.Connect(testDb->connString(), testDb->programDir()))
                return;
            ScriptedPrompter p;
            FakeClock clk;
            ProgramEnd end;
            AppState st = state;
            Session client{conn, p, clk, end, testDb->programDir(), &st};
            ++ready;
            while (ready < kClients)
                QThread::yieldCurrentThread();
            PutRequest r{1, 1, 1, 10 + i, "卷", {}};
            status[i] = PutRecord(client, room, side, opened.map, r).status;
        }));
        threads.back()->start();
    }
    for (auto& t : threads)
        t->wait();
    const int done = int(status[0] == PutStatus::Done) + int(status[1] == PutStatus::Done);
    const int refused = int(status[0] == PutStatus::NoRoom) + int(status[1] == PutStatus::NoRoom);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(cellBoxes(side.did, "1-1").size(), 1);
    EXPECT_EQ(count("S_KFDADUIYING2"), 1);
}

TEST_P(StoreroomPuts, EmptyingAndRenamingBoxes)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    const Side side = firstSide(room);
    addBox(100, side.did, "1-1", 1, 5, {1, 2});
    addBox(101, side.did, "1-1", 6, 5, {3});
    ASSERT_TRUE(RenameBox(s(), 101, "  手写盒  "));
    EXPECT_EQ(text("SELECT TITLE FROM S_MIJIJIADATA WHERE DID=101"), "手写盒");
    EXPECT_EQ(text("SELECT AUTOTITLE FROM S_MIJIJIADATA WHERE DID=101"), "0");
    // A hand-set title stays when a record joins the box.
    addVolume(4, "卷四");
    ASSERT_EQ(put(room, 1, 1, 6, 4).status, PutStatus::Done);
    EXPECT_EQ(text("SELECT TITLE FROM S_MIJIJIADATA WHERE DID=101"), "手写盒");
    EXPECT_EQ(text("SELECT COUNT FROM S_MIJIJIADATA WHERE DID=101"), "2");
    ASSERT_TRUE(EmptyBox(s(), 2, 100));
    EXPECT_EQ(count("S_KFDADUIYING2", "PID=100"), 0);
    EXPECT_EQ(count("S_KFDADUIYING2"), 2);
    // The other boxes keep their places.
    EXPECT_EQ(cellBoxes(side.did, "1-1"), (QStringList{"101:6:2"}));
}

PELOR_BOTH_BACKENDS(StoreroomPuts);

}  // namespace
}  // namespace pelor::test
