// SPDX-License-Identifier: GPL-3.0-or-later
#include "storeroom_fixture.h"

#include "core/Query.h"

namespace pelor::test {

using namespace storeroom;

// Builds two archive types, two fonds and three users on the rights database and logs in as ROOT.
// The helpers then make a storeroom through the program's own functions, write volumes and boxes
// straight into the tables, put records on the first side, and read a cell back as text for
// comparison.
void StoreroomDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_DALX", "S_KUFANG", "S_MIJIJIA", "S_MIJIJIADATA", "S_BORROW"});
    // A fatal failure inside a helper only leaves that helper, so it is checked again before the
    // tables are used.
    if (HasFatalFailure())
        return;
    // Existing types are removed so that only types 2 and 3 are known.
    run("DELETE FROM S_DALX");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(1,2,'文书档案',0,1,0,0,0)");
    run("INSERT INTO S_DALX(DID,CODE,CHNAME,HASPRJ,HASVOL,HASCATTABLE,GLMS,STATUS) VALUES(2,3,'照片档案',0,0,0,0,0)");
    defineCatalogedTable("D_VOL2", {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"PID", "父ID", 3, 0, 0, 0, 1, 21, 0},
        {"TITLE", "题名", 1, 254, 0, 0, 0, 0, 0},
        {"KFWZ", "库房位置", 1, 64, 0, 0, 0, 0, 0},
        {"STATUS", "状态", 3, 0, 0, 0, 1, 21, 0},
    });
    defineArchiveTable("D_FILE3");
    if (HasFatalFailure())
        return;
    addFonds(1, "001", "一号全宗");
    addFonds(2, "002", "二号全宗");
    addGroup(20, 0, "001", 5, "档案室");
    addGroup(21, 0, "002", 6, "资料室");
    addUser(kRoot, 20, "ROOT");
    addUser(kU1, 20, "u1");
    addUser(kU2, 21, "u2");
    logIn(kRoot);
    // This memory is held outside the fixture and would carry one test's choices into the next.
    ProgramPickerMemory() = PickerMemory{};
}

TKuFangNodeData StoreroomDb::makeRoom(const QString& code, const QString& title, int libCode, const QString& qzh,
                                      int cellWidth, bool fixedBox, int rows)
{
    NewStoreroom n;
    n.code = code;
    n.title = title;
    n.libCode = libCode;
    n.rows = rows;
    n.layers = 3;
    n.cells = 4;
    n.fixedBox = fixedBox;
    n.boxWidth = 5;
    // Integer division: a cell of 50 takes 10 boxes of 5, and one of 52 would also take 10.
    n.boxesPerCell = cellWidth / 5;
    n.cellWidth = cellWidth;
    // CreateStoreroom is called even if this check fails; the failure is only recorded.
    EXPECT_TRUE(CheckNewStoreroom(n).isEmpty());
    const TKuFangNodeData d = CreateStoreroom(s(), n, qzh);
    EXPECT_GT(d.did, 0) << qPrintable(db().lastError());
    return d;
}

void StoreroomDb::addVolume(int did, const QString& title)
{
    run("INSERT INTO D_VOL2(DID,PID,TITLE,STATUS) VALUES(?,0,?,0)", {did, title});
}

void StoreroomDb::addBox(int did, int sideDid, const QString& code, int position, int width, const QList<int>& records,
                         int libCode)
{
    // COUNT is taken from the list, so it agrees with the link rows below: records {5, 6} give
    // COUNT 2 and two rows whose PID is the box.
    run("INSERT INTO S_MIJIJIADATA(DID,PID,CODE,TITLE,AUTOTITLE,COUNT,POSITION,WIDTH) VALUES(?,?,?,'',1,?,?,?)",
        {did, sideDid, code, int(records.size()), position, width});
    for (int r : records)
        run(QStringLiteral("INSERT INTO S_KFDADUIYING%1(DID,PID,STATUS) VALUES(?,?,0)").arg(libCode), {r, did});
}

Side StoreroomDb::firstSide(const TKuFangNodeData& room)
{
    const QList<Side> sides = ReadSides(s(), room.did);
    EXPECT_FALSE(sides.isEmpty());
    // value(0) yields a default Side when there are none, so the failed expectation is reported
    // without reading past the list.
    return sides.value(0);
}

PutResult StoreroomDb::put(const TKuFangNodeData& room, int layer, int cell, int position, int record,
                           std::optional<int> width)
{
    const Side side = firstSide(room);
    // The side is opened anew for each put, so the map includes boxes written since the last one.
    const OpenedSide opened = OpenSide(s(), room, side);
    EXPECT_TRUE(opened.ok) << qPrintable(opened.error);
    PutRequest r;
    r.layer = layer;
    r.cell = cell;
    r.position = position;
    r.recordDid = record;
    r.recordTitle = QStringLiteral("卷%1").arg(record);
    // Answers with the given width whatever is proposed; without one it returns an empty optional.
    r.askWidth = [width](int) { return width; };
    return PutRecord(s(), room, side, opened.map, r);
}

QStringList StoreroomDb::cellBoxes(int sideDid, const QString& code)
{
    QStringList out;
    Query q(db());
    EXPECT_TRUE(q.open("SELECT DID,POSITION,COUNT FROM S_MIJIJIADATA WHERE PID=? AND CODE=? ORDER BY POSITION",
                       {sideDid, code}));
    // A box with DID 7 at position 3 holding 2 records reads as "7:3:2".
    for (; !q.eof(); q.next())
        out << QStringLiteral("%1:%2:%3").arg(q.text("DID"), q.text("POSITION"), q.text("COUNT"));
    return out;
}

}  // namespace pelor::test
