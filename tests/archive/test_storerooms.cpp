// SPDX-License-Identifier: GPL-3.0-or-later
// Storerooms: the dialog's checks, creation with its sides, the fonds a user sees, deletion.
#include "storeroom_fixture.h"

#include "core/DbRoutines.h"
#include "core/Query.h"

namespace pelor::test {
namespace {

using namespace storeroom;

TEST(StoreroomSides, CodesByNumberingKind)
{
    // Each row has two sides. Kind 0 numbers them straight through and ignores the letters, so 3
    // rows give 1 to 6; kind 1 repeats the row number with each letter, so row 2 gives 2A and 2B.
    EXPECT_EQ(SideCodes(0, 3, "A", "B"), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(SideCodes(1, 3, "A", "B"), (QStringList{"1A", "1B", "2A", "2B", "3A", "3B"}));
    EXPECT_TRUE(SideCodes(0, 0, "A", "B").isEmpty());
}

TEST(StoreroomDialog, ChecksInOrderAfterTrimming)
{
    struct Case {
        QString title, code;
        int libCode, bhfs;
        QString left, right, message;
    } cases[] = {
        {"  ", "1", 2, 0, "A", "B", "请输入库房名称"},
        {"一库", " ", 2, 0, "A", "B", "请输入库房编号"},
        {"一库", "1", -1, 0, "A", "B", "请选择库房中存放的档案类型"},
        {"一库", "1", 2, 1, " ", "B", "请输入左侧编号。"},
        {"一库", "1", 2, 1, "A", "", "请输入右侧编号。"},
        {"一库", "1", 2, 1, "A ", " A", "左侧编号与右侧编号不能相同。"},
        // Equal letters matter only when they are used.
        {"一库", "1", 2, 0, "A", "A", ""},
        {" 一库 ", " 1 ", 2, 1, "L", "R", ""},
    };
    for (const Case& c : cases) {
        NewStoreroom n;
        n.title = c.title;
        n.code = c.code;
        n.libCode = c.libCode;
        n.bhfs = c.bhfs;
        n.left = c.left;
        n.right = c.right;
        // The check answers with a message, empty when the input passes. It also trims the fields
        // of n in place, so "A " and " A" count as equal letters.
        EXPECT_EQ(CheckNewStoreroom(n), c.message) << qPrintable(c.title + "|" + c.left + "|" + c.right);
        if (c.message.isEmpty()) {
            // The caller goes on with the same object, so the spaces must be gone from n itself: "
            // 1 " has to read "1" afterwards.
            EXPECT_EQ(n.title, n.title.trimmed());
            EXPECT_EQ(n.code, "1");
        }
    }
}

TEST(StoreroomDialog, CellWidthAndMissingFieldText)
{
    NewStoreroom n;
    n.fixedBox = true;
    n.boxesPerCell = 10;
    n.boxWidth = 5;
    n.cellWidth = 80;
    // With fixed boxes the width is derived, 10 boxes of 5 giving 50, and the 80 in cellWidth is
    // ignored; without them the 80 holds.
    EXPECT_EQ(CellWidthOf(n), 50);
    n.fixedBox = false;
    EXPECT_EQ(CellWidthOf(n), 80);
    // The flag picks the level named in the advice: false asks for the field at file level, true
    // at volume or box level.
    EXPECT_EQ(MissingLocationMessage("照片档案", false),
              "库房已建立，为了能将照片档案放入库房,请在照片档案的文件级添加\"库房位置\"字段。");
    EXPECT_EQ(MissingLocationMessage("文书档案", true),
              "库房已建立，为了能将文书档案放入库房,请在文书档案的案卷级或盒级添加\"库房位置\"字段。");
}

class Storerooms : public StoreroomDb {};

TEST_P(Storerooms, CreationWritesStoreroomAndPairedSides)
{
    NewStoreroom n;
    n.title = "一号库";
    n.code = "K1";
    n.libCode = 2;
    n.rows = 3;
    n.bhfs = 1;
    n.fixedBox = true;
    n.boxesPerCell = 10;
    n.boxWidth = 5;
    ASSERT_TRUE(CheckNewStoreroom(n).isEmpty());
    const TKuFangNodeData d = CreateStoreroom(s(), n, "001");
    // A did of 0 is how CreateStoreroom reports failure, so the database's last error is printed
    // here.
    ASSERT_GT(d.did, 0) << qPrintable(db().lastError());
    EXPECT_EQ(d.table, "D_VOL2");
    EXPECT_EQ(d.locationField, "KFWZ");
    // CELLCOUNT receives the derived 10 × 5 = 50.
    EXPECT_EQ(text("SELECT CELLCOUNT FROM S_KUFANG WHERE DID=?", {d.did}), "50");
    // The column runs opposite to the flag: a room created with fixedBox true is stored with
    // BOXTYPE 0.
    EXPECT_EQ(text("SELECT BOXTYPE FROM S_KUFANG WHERE DID=?", {d.did}), "0");
    EXPECT_EQ(text("SELECT QZH FROM S_KUFANG WHERE DID=?", {d.did}), "001");
    const QList<Side> sides = ReadSides(s(), d.did);
    QStringList codes;
    for (const Side& side : sides) {
        codes << side.code;
        EXPECT_EQ(side.title, "文书档案");
    }
    EXPECT_EQ(codes, (QStringList{"1A", "1B", "2A", "2B", "3A", "3B"}));
    // Left and right of a row are neighbours in number.
    for (int i = 0; i + 1 < sides.size(); i += 2)
        EXPECT_EQ(sides[i + 1].did, sides[i].did + 1);
    // The link table carries the type code in its name and has to exist once a room of that type
    // is created.
    EXPECT_TRUE(TableExists(db(), "S_KFDADUIYING2"));

    // A second one continues the numbers.
    n.code = "K2";
    // Side codes start again at 1 in each storeroom, while the DIDs go on from the sides already
    // stored.
    n.bhfs = 0;
    const TKuFangNodeData e = CreateStoreroom(s(), n, "001");
    ASSERT_GT(e.did, d.did);
    QStringList second;
    for (const Side& side : ReadSides(s(), e.did)) {
        second << side.code;
        EXPECT_GT(side.did, sides.last().did);
    }
    EXPECT_EQ(second, (QStringList{"1", "2", "3", "4", "5", "6"}));
}

TEST_P(Storerooms, FailedSideInsertLeavesNothing)
{
    // Without the side table the sides cannot be inserted, and a storeroom row must not stay
    // behind without its sides. The link table must not be left either.
    run("DROP TABLE S_MIJIJIA");
    NewStoreroom n;
    n.title = "一号库";
    n.code = "K1";
    n.libCode = 2;
    n.rows = 2;
    EXPECT_EQ(CreateStoreroom(s(), n, "001").did, 0);
    EXPECT_EQ(count("S_KUFANG"), 0);
    EXPECT_FALSE(TableExists(db(), "S_KFDADUIYING2"));
}

TEST_P(Storerooms, UsersSeeTheirFondsOnlyAndTypeFilters)
{
    makeRoom("K1", "一号库", 2, "001");
    makeRoom("K2", "一号库", 3, "001");
    makeRoom("K3", "二号库", 2, "002");
    // An empty lib means no type filter. The rooms are loaded anew on each call, so the result
    // follows whoever is logged in at that moment.
    auto codes = [&](const QString& lib = {}) {
        QStringList out;
        for (const TKuFangNodeData& d : LoadStorerooms(s(), lib))
            out << d.code + "/" + d.title + "/" + d.locationField;
        return out;
    };
    // K2 ends in a bare slash because type 3 has no location field here. Equal titles do not merge
    // rooms: K1 and K2 differ in code and type.
    EXPECT_EQ(codes(), (QStringList{"K1/一号库/KFWZ", "K2/一号库/", "K3/二号库/KFWZ"}));
    EXPECT_EQ(codes("2"), (QStringList{"K1/一号库/KFWZ", "K3/二号库/KFWZ"}));
    logIn(kU1);
    EXPECT_EQ(codes(), (QStringList{"K1/一号库/KFWZ", "K2/一号库/"}));
    logIn(kU2);
    EXPECT_EQ(codes(), (QStringList{"K3/二号库/KFWZ"}));
}

TEST_P(Storerooms, DeletionEmptiesLocationsAndRemovesBoxesLinksAndSides)
{
    const TKuFangNodeData keep = makeRoom("K0", "一号库", 2);
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    addVolume(1, "卷一");
    addVolume(2, "卷二");
    // Both volumes get the same location text on purpose. Volume 2 keeping it shows that deletion
    // finds the volumes through the boxes of the room, not by comparing the text.
    run("UPDATE D_VOL2 SET KFWZ='K1-1-1-1'");
    const Side side = firstSide(room);
    const Side other = firstSide(keep);
    // Box 100 puts volume 1 in the room to be deleted, box 101 puts volume 2 in the one that
    // stays.
    addBox(100, side.did, "1-1", 1, 5, {1});
    addBox(101, other.did, "1-1", 1, 5, {2});
    ASSERT_TRUE(DeleteStoreroom(s(), room));
    EXPECT_EQ(text("SELECT KFWZ FROM D_VOL2 WHERE DID=1"), "");
    EXPECT_EQ(text("SELECT KFWZ FROM D_VOL2 WHERE DID=2"), "K1-1-1-1");
    EXPECT_EQ(count("S_MIJIJIADATA"), 1);
    EXPECT_EQ(count("S_KFDADUIYING2"), 1);
    EXPECT_EQ(count("S_MIJIJIA", QStringLiteral("PID=%1").arg(room.did)), 0);
    EXPECT_EQ(count("S_MIJIJIA", QStringLiteral("PID=%1").arg(keep.did)), 4);
    // The storeroom row itself is kept and marked with STATUS 1, the user and the time, whereas
    // its sides, boxes and links are really removed.
    EXPECT_EQ(text("SELECT STATUS FROM S_KUFANG WHERE DID=?", {room.did}), "1");
    EXPECT_EQ(text("SELECT DELTOR FROM S_KUFANG WHERE DID=?", {room.did}), "ROOT");
    EXPECT_FALSE(text("SELECT DELTIME FROM S_KUFANG WHERE DID=?", {room.did}).isEmpty());
    QStringList left;
    for (const TKuFangNodeData& d : LoadStorerooms(s()))
        left << d.code;
    EXPECT_EQ(left, QStringList{"K0"});
}

TEST_P(Storerooms, TypeWithoutLocationFieldIsDeletedWithBoxesAndLinks)
{
    const TKuFangNodeData room = makeRoom("P1", "照片库", 3);
    EXPECT_TRUE(room.locationField.isEmpty());
    const Side side = firstSide(room);
    addBox(100, side.did, "2-3", 1, 5, {7, 8}, 3);
    // There is no location column to empty for this type, and that must not stop the boxes, links
    // and sides from being removed.
    ASSERT_TRUE(DeleteStoreroom(s(), room));
    EXPECT_EQ(count("S_MIJIJIADATA"), 0);
    EXPECT_EQ(count("S_KFDADUIYING3"), 0);
    EXPECT_EQ(count("S_MIJIJIA"), 0);
}

TEST_P(Storerooms, SideEditsAreWritten)
{
    const TKuFangNodeData room = makeRoom("K1", "一号库", 2);
    Side side = firstSide(room);
    side.code = "9";
    side.title = "文书档案一";
    // The side is found by its did, so the code and title can both change in one edit.
    ASSERT_TRUE(UpdateSide(s(), side));
    EXPECT_EQ(text("SELECT CODE FROM S_MIJIJIA WHERE DID=?", {side.did}), "9");
    EXPECT_EQ(text("SELECT TITLE FROM S_MIJIJIA WHERE DID=?", {side.did}), "文书档案一");
}

PELOR_BOTH_BACKENDS(Storerooms);

}  // namespace
}  // namespace pelor::test
