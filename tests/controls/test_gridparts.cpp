// SPDX-License-Identifier: GPL-3.0-or-later
#include "grid_fixture.h"

#include "core/TDM_Conn.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The empty subclass gives these tests a suite name of their own over the shared fixture.
class GridParts : public GridDb {};

}  // namespace

TEST(GridRoutines, ZeroPadFillsToTheWidthAndKeepsLongerNumbers)
{
    // The width is a minimum: 1234 at width 3 stays whole, and width 0 adds nothing.
    struct Case { int number, width; const char* want; } cases[] = {
        {7, 3, "007"}, {1234, 3, "1234"}, {0, 1, "0"}, {42, 0, "42"}};
    for (const auto& c : cases)
        EXPECT_EQ(ArchiveGrid::ZeroPad(c.number, c.width), QString::fromUtf8(c.want));
}

TEST_P(GridParts, TheTableSetterReadsTheCatalogueAndTheUpdateRules)
{
    run(QStringLiteral("INSERT INTO S_UPDATECRRP(DID,PID,SRCTBL,SCTBLNAME,SFIELD,DSTTBL,DSTTBLNAME,DFIELD) "
                       "VALUES(1,7,'D_FILE1','文件','YS','D_VOL1','案卷','BZ')"));
    const QString exp = QStringLiteral("INSERT INTO S_UPDATEEXP(DID,PID,UPDATEFIELD,EXPRESSIONVALUE,"
                                       "EXPRESSIONCAPTION,issum,ISNEWRELATE) VALUES(?,7,'BZ','x','x','0',?)");
    // The two expressions differ only in DID and ISNEWRELATE. Just number 3, with '1', may turn up
    // in UpdateRules; number 4, with '0', must be left out.
    run(exp, {3, QStringLiteral("1")});
    run(exp, {4, QStringLiteral("0")});
    auto g = grid(QStringLiteral("D_VOL1"));
    ASSERT_EQ(g->UpdateRules.size(), 1);
    // CrrpId is the PID 7 that the rule shares with its expressions, not the rule's own DID 1.
    EXPECT_EQ(g->UpdateRules.first().CrrpId, 7);
    EXPECT_EQ(g->UpdateRules.first().ExpId, 3);
    EXPECT_EQ(g->FieldNames.size(), 17);
    EXPECT_EQ(g->FieldNames.last(), QStringLiteral("BZ"));
    EXPECT_EQ(g->ChNames.last(), QStringLiteral("备注"));
    // An empty name clears nothing; a name outside the catalogue reads nothing.
    EXPECT_TRUE(g->SetTbname(QString()));
    EXPECT_EQ(g->FieldNames.size(), 17);
    EXPECT_FALSE(g->SetTbname(QStringLiteral("D_VOL1 WHERE 1=1")));
    EXPECT_TRUE(g->FieldNames.isEmpty());
    // The refused name is stored all the same, so after a false return Tbname and the emptied
    // FieldNames no longer describe a loaded table.
    EXPECT_EQ(g->Tbname(), QStringLiteral("D_VOL1 WHERE 1=1"));

    // The lookup takes its table as an argument and still works while the grid holds a refused
    // name.
    EXPECT_EQ(g->LookupChName(QStringLiteral("TITLE"), QStringLiteral("F_D_VOL1")), QStringLiteral("题名"));
    // The quote has to be matched as plain text. Spliced into the SQL, the condition would be true
    // for every row and return some caption instead of an empty string.
    EXPECT_TRUE(g->LookupChName(QStringLiteral("TITLE' OR '1'='1"), QStringLiteral("F_D_VOL1")).isEmpty());
    // A setting that is not stored reads as 1.
    EXPECT_EQ(g->ReadSetting(QStringLiteral("nowhere"), QStringLiteral("none")), 1);
}

TEST_P(GridParts, TheConnectionSetterTouchesNothingForTheSameValue)
{
    addRow(QStringLiteral("D_VOL1"), 1, -1, QStringLiteral("A"), QStringLiteral("t"));
    auto g = grid(QStringLiteral("D_VOL1"));
    ASSERT_TRUE(g->LoadData());
    // Taken after the load, so a single statement issued by SetCon would show as a difference.
    const quint64 before = db().statementCount();
    g->SetCon(&db());
    EXPECT_TRUE(g->Adq().isOpen());
    EXPECT_EQ(db().statementCount(), before);
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    // A different connection closes the data set and binds it to the new database, which is
    // compared by address.
    g->SetCon(&other.DBServer);
    EXPECT_FALSE(g->Adq().isOpen());
    EXPECT_EQ(&g->Adq().database(), &other.DBServer);
    // Locals are destroyed in reverse order, so the second connection goes before the grid.
    // Switching back keeps the grid from pointing at a destroyed database.
    g->SetCon(&db());
}

TEST_P(GridParts, EveryLiveGridStandsInTheListUntilItGoes)
{
    const qsizetype before = GridList().size();
    auto a = grid(QStringLiteral("D_VOL1"));
    auto b = grid(QStringLiteral("D_FILE1"));
    a->SonGrid = b.get();
    b->ParentGrid = a.get();
    EXPECT_EQ(GridList().size(), before + 2);
    // The parent goes first here, so its destruction has to clear the child's ParentGrid, which
    // would otherwise dangle.
    a.reset();
    EXPECT_EQ(b->ParentGrid, nullptr);
    // The comparison is with the whole list, so it also needs no other grid to be alive when the
    // test starts.
    EXPECT_EQ(GridList(), QList<ArchiveGrid*>({b.get()}));
    b.reset();
    EXPECT_EQ(GridList().size(), before);
}

TEST_P(GridParts, AFailedSaveShowsTheDatabasesMessageAndKeepsTheRowInEdit)
{
    addRow(QStringLiteral("D_VOL1"), 1, -1, QStringLiteral("A"), QStringLiteral("t"));
    addRow(QStringLiteral("D_VOL1"), 2, -1, QStringLiteral("A"), QStringLiteral("u"));
    auto g = grid(QStringLiteral("D_VOL1"));
    ASSERT_TRUE(g->LoadData());
    bool askedBeforePost = false;
    g->Ondbbeforepost = [&](ArchiveGrid&) { askedBeforePost = true; };
    // A new row is numbered whatever DID it was given: a taken title makes the insert fail.
    run(QStringLiteral("CREATE UNIQUE INDEX D_VOL1_TITLE ON D_VOL1(TITLE)"));
    ASSERT_TRUE(g->Adq().append());
    // Row 2 already has the title "u", so the unique index refuses the insert.
    g->Adq().setValue(QStringLiteral("题名"), QStringLiteral("u"));
    EXPECT_FALSE(g->Adq().post());
    // The form's hook ran and raised no objection, so the refusal comes from the database write
    // itself.
    EXPECT_TRUE(askedBeforePost);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().caption, QStringLiteral("提示"));
    EXPECT_EQ(prompter.shown().first().icon, BoxIcon::Information);
    EXPECT_TRUE(g->Adq().inserting());
    // A load gives up the pending row without another box.
    ASSERT_TRUE(g->LoadData());
    EXPECT_EQ(prompter.shown().size(), 1);
    // The two stored rows are left; the pending one is gone.
    EXPECT_EQ(g->Adq().recordCount(), 2);
}

TEST_P(GridParts, EditingInTheGridSparesTheBookkeepingColumnsAndCanBeSwitchedOff)
{
    addRow(QStringLiteral("D_VOL1"), 1, -1, QStringLiteral("A"), QStringLiteral("t"));
    // A null setting means that no row is written, so that case must come first: later passes
    // leave a stored value behind in the same database.
    struct Case { const char* setting; bool titleEditable; } cases[] = {{nullptr, true}, {"0", false}, {"1", true}};
    for (const auto& c : cases) {
        if (c.setting)
            setting(QStringLiteral("网格编辑"), QStringLiteral("是否允许网格编辑"), QString::fromUtf8(c.setting));
        // Each pass builds a new grid after the setting is written, so no state carries over from
        // the previous grid.
        auto g = grid(QStringLiteral("D_VOL1"));
        ASSERT_TRUE(g->LoadData());
        for (const auto& col : g->Columns) {
            // Bookkeeping columns stay read-only even when the setting is "1"; the other columns
            // follow the setting.
            const bool want = c.titleEditable && !ArchiveGrid::IsBookkeeping(col.name);
            EXPECT_EQ(col.editable, want) << qPrintable(col.name) << " " << (c.setting ? c.setting : "-");
            // The flag on the column and the lookup by name must give the same answer.
            EXPECT_EQ(g->ColumnEditable(col.name), want) << qPrintable(col.name);
        }
    }
}

// TEST_P bodies run only once their suite is instantiated, here for both backends. The plain TEST
// on ZeroPad needs no database and runs without it.
PELOR_BOTH_BACKENDS(GridParts);
