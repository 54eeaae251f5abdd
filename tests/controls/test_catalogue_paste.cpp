// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_fixture.h"
#include "controls/catalogue/CataloguePaste.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Copies part of a tree and pastes it under another node, in two steps: CollectCopyList flattens
// the nested sources into a list, and PasteUnder writes that list with new DIDs in the target's
// fonds. The copied part is X with one child, and Y beside it; the target is node 30, the largest
// DID, so pasted rows start at 31.
class CataloguePaste : public CatalogueDb {
protected:
    void SetUp() override
    {
        CatalogueDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addNode(1, 0, "001", kJdsxFonds, -1, "一号全宗");
        addNode(2, 1, "001", kJdsxClass, -1, "来源");
        addNode(3, 2, "001", kJdsxClass, 3, "X", "D_FILE3.A='1'", "100003");
        addNode(4, 3, "001", kJdsxData, 9, "X 的子节点", "D_FILE3.B='2'");
        addNode(5, 2, "001", kJdsxClass, 4, "Y");
        addNode(30, 0, "002", kJdsxClass, -1, "目标");
    }
    // The copy of node 2's children as the tree collects them.
    TreeRecs copyOfSource()
    {
        CopySource x{rec(3), {CopySource{rec(4), {}}}};
        CopySource y{rec(5), {}};
        return CollectCopyList({x, y});
    }
    PasteTarget target() { return {30, -1, "002"}; }
};

}  // namespace

TEST_P(CataloguePaste, CopyListIsDepthFirstWithTopEntries)
{
    const TreeRecs list = copyOfSource();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].DID, 3);
    EXPECT_TRUE(list[0].TopEntry);
    EXPECT_EQ(list[1].DID, 4);
    EXPECT_FALSE(list[1].TopEntry);
    EXPECT_EQ(list[2].DID, 5);
    EXPECT_TRUE(list[2].TopEntry);
    // A loaded child whose PID is not its parent's DID is not collected.
    TreeRec stray = rec(5);
    stray.PID = 77;
    // Only the parent is left in the list.
    EXPECT_EQ(CollectCopyList({CopySource{rec(3), {CopySource{stray, {}}}}}).size(), 1);
}

TEST_P(CataloguePaste, PasteUnderATargetWithoutType)
{
    QList<PastedRow> rows;
    ASSERT_TRUE(PasteUnder(db(), copyOfSource(), target(), false, rows)) << qPrintable(db().lastError());
    ASSERT_EQ(rows.size(), 3);
    struct Expect {
        int did, pid, libCode;
        const char* name;
        const char* aw;
    };
    // The new parent is looked up through the old one: the child had PID 3, X became 31, so the
    // child gets PID 31. With no type on the target the child takes the type 3 of X in place of
    // its own 9.
    const Expect expected[] = {
        {31, 30, 3, "X", "D_FILE3.A='1'"},
        {32, 31, 3, "X 的子节点", "D_FILE3.B='2'"},
        {33, 30, 4, "Y", ""},
    };
    for (int i = 0; i < 3; ++i) {
        const Expect& e = expected[i];
        EXPECT_EQ(rows[i].rec.DID, e.did);
        EXPECT_EQ(rows[i].parentDid, e.pid);
        const TreeRec r = rec(e.did);
        EXPECT_EQ(r.PID, e.pid) << e.did;
        EXPECT_EQ(r.LIBCODE, e.libCode) << e.did;
        EXPECT_EQ(r.QZH, "002") << e.did;
        EXPECT_EQ(r.JDMC, e.name) << e.did;
        EXPECT_EQ(r.AW, e.aw) << e.did;
        // The key 100003 of X is not copied.
        EXPECT_EQ(r.BZ, "") << e.did;
        EXPECT_EQ(text("SELECT TYPE FROM S_MLS WHERE DID=?", {e.did}), "0");
        // Comparing with '' is not true for NULL, so this shows that an empty string was stored.
        EXPECT_EQ(text("SELECT COUNT(*) FROM S_MLS WHERE DID=? AND BZ=''", {e.did}), "1");
    }
}

TEST_P(CataloguePaste, TargetTypeAndFondsCopyLibCodes)
{
    QList<PastedRow> rows;
    // A type on the target replaces those of all pasted rows.
    ASSERT_TRUE(PasteUnder(db(), copyOfSource(), {30, 6, "002"}, false, rows));
    EXPECT_EQ(rec(31).LIBCODE, 6);
    EXPECT_EQ(rec(32).LIBCODE, 6);
    EXPECT_EQ(rec(33).LIBCODE, 6);
    // With the flag true each row keeps its own type, so the child stays at 9 here, unlike in the
    // plain paste above.
    ASSERT_TRUE(PasteUnder(db(), copyOfSource(), {30, -1, "002"}, true, rows));
    EXPECT_EQ(rec(34).LIBCODE, 3);
    EXPECT_EQ(rec(35).LIBCODE, 9);
    EXPECT_EQ(rec(35).PID, 34);
}

TEST_P(CataloguePaste, UntickedTopEntryPastesNeitherItNorItsChildren)
{
    TreeRecs list = copyOfSource();
    list.removeAt(0);  // the copy form takes X out, its child stays
    QList<PastedRow> rows;
    ASSERT_TRUE(PasteUnder(db(), list, target(), false, rows));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].rec.JDMC, "Y");
    // The child of X is still in the list, but its parent has no new DID, so it is left out as
    // well.
    EXPECT_EQ(count("S_MLS", "PID=30"), 1);
    EXPECT_EQ(count("S_MLS"), 7);
}

TEST_P(CataloguePaste, PasteFailingHalfwayLeavesTheTableAsItWas)
{
    // Both branches refuse Y in the target fonds. Y is the third row, so the failure comes after X
    // and its child have been inserted.
    if (isPostgres())
        run("ALTER TABLE S_MLS ADD CONSTRAINT no_y CHECK (NOT (QZH = '002' AND JDMC = 'Y'))");
    else
        run("CREATE TRIGGER no_y BEFORE INSERT ON S_MLS WHEN NEW.QZH='002' AND NEW.JDMC='Y' BEGIN SELECT RAISE(ABORT, 'no Y'); END");
    QList<PastedRow> rows;
    EXPECT_FALSE(PasteUnder(db(), copyOfSource(), target(), false, rows));
    // The caller gets no rows to show in the tree, since the inserts were rolled back.
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(count("S_MLS"), 6);
    EXPECT_EQ(GetMaxMlsDid(db()), 30);
    // An open transaction would keep holding its locks and take in later statements.
    EXPECT_FALSE(db().inTransaction());
}

PELOR_BOTH_BACKENDS(CataloguePaste);
