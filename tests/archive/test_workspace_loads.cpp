// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing catalogue nodes on both databases: the rows each display mode shows with its chained
// grids and labels, the data range, the node, fonds and class limits.
#include "archive/workspace/WorkspaceTexts.h"
#include "workspace_fixture.h"

#include "core/UserState.h"

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = workspacetexts;

// Adds nothing to the shared fixture; the type of its own gives these cases their own suite name.
// The usual order is addRow, makeWorkspace, fixFilter where a fixed row filter is wanted, then
// ChooseNode.
class WorkspaceLoads : public WorkspaceDb {};

}  // namespace

// Rows 4 to 7 each differ from row 1 in what should hide them: the STATUS value, the flag after
// it, or the fonds. All of them belong to u1, so the own range cannot be what hides them.
TEST_P(WorkspaceLoads, FilesOnlyModeShowsTheLiveArchivedRowsOfTheFondsAndOfTheOwnRange)
{
    // Live archived rows of fonds 001: u1's 1 and 2, u2's 3; then rows that must never show.
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 0, "001_5");
    addRow("D_FILE3", 2, -1, "001", "u1", 0, 0, 2, "001_5");
    addRow("D_FILE3", 3, -1, "001", "u2", 0, 0, 0, "001_5");
    addRow("D_FILE3", 4, -1, "001", "u1", 1, 0, 0, "001_5");
    addRow("D_FILE3", 5, -1, "001", "u1", 0, 1, 0, "001_5");
    addRow("D_FILE3", 6, -1, "0'1", "u1", 0, 0, 0, "001_5");
    addRow("D_FILE3", 7, -1, "002", "u1", 0, 0, 0, "001_5");
    makeWorkspace(kU1);
    // Sets a filter that lets every row through, so only the conditions under test decide.
    fixFilter(" 1=1 ");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    EXPECT_EQ(ws->CurrentGrid, file.get());
    EXPECT_EQ(file->Tbname(), "D_FILE3");
    EXPECT_EQ(file->ParentGrid, nullptr);
    // An empty node condition becomes a neutral one, which can be joined with others by AND.
    EXPECT_EQ(ws->NodeCondition, "(1=1)");
    ws->ChooseRange(DataRange::Own);
    // Rows 1 and 2 are u1's; row 3 passes the fonds limit but was created by u2.
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2}));
    EXPECT_TRUE(file->Alimit.contains("CREATOR='u1'")) << qPrintable(file->Alimit);

    // A row filter that names the department drops the data range from the limit.
    fixFilter("BMID like '001_%'");
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    ws->ChooseRange(DataRange::Own);
    EXPECT_FALSE(file->Alimit.contains("CREATOR")) << qPrintable(file->Alimit);
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2, 3}));

    // The fonds with a quote is found as typed, and selects nothing else.
    fixFilter(" 1=1 ");
    // An unescaped quote would end the text literal in the statement. Row 6 is u1's, so the own
    // range lets it through.
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "0'1", ""));
    ws->ChooseRange(DataRange::Own);
    EXPECT_EQ(rowsOf(*file), (QList<int>{6}));
}

// Leaves out fixFilter, so the filter is the one the workspace works out itself. The node's
// condition DID>1 still applies and removes row 1, which shows that both are joined.
TEST_P(WorkspaceLoads, TheRealRowFilterOfTheSuperUserLoadsEveryLiveRow)
{
    addRow("D_FILE3", 1, -1, "001", "u1");
    addRow("D_FILE3", 2, -1, "001", "u2");
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", "D_FILE3.DID>1"));
    EXPECT_EQ(ws->FileFilter, " 1=1 ");
    EXPECT_EQ(rowsOf(*file), (QList<int>{2}));
}

// Walks one workspace through modes 11 and 01 and back to a root node, checking after each choice
// that links, tables, labels and rows have all been set anew.
TEST_P(WorkspaceLoads, DisplayModesChainTheirGridsWithTheirLabels)
{
    // Project 1 with volumes 11 and 12; volume 11 with files 101 and 102, volume 12 with 121.
    addRow("D_PRJ1", 1, -1, "001", "u1");
    addRow("D_PRJ1", 2, -1, "001", "u1");
    addRow("D_VOL1", 11, 1, "001", "u1");
    addRow("D_VOL1", 12, 1, "001", "u1");
    // Volume 21 belongs to project 2 and must stay out of the volume grid while project 1 is
    // current.
    addRow("D_VOL1", 21, 2, "001", "u1");
    addRow("D_FILE1", 101, 11, "001", "u1");
    addRow("D_FILE1", 102, 11, "001", "u1");
    addRow("D_FILE1", 121, 12, "001", "u1");
    addRow("D_VOL2", 31, -1, "001", "u1");
    addRow("D_FILE2", 301, 31, "001", "u1");
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    // The topmost grid of the mode becomes the current one: the project grid in mode 11, the
    // volume grid in mode 01.
    EXPECT_EQ(ws->CurrentGrid, pro.get());
    EXPECT_EQ(pro->SonGrid, vol.get());
    EXPECT_EQ(vol->ParentGrid, pro.get());
    EXPECT_EQ(vol->SonGrid, file.get());
    EXPECT_EQ(file->ParentGrid, vol.get());
    // Only the two detail grids can be dragged, not the top grid.
    EXPECT_TRUE(vol->CanDrag && file->CanDrag && !pro->CanDrag);
    EXPECT_EQ(rowsOf(*pro), (QList<int>{1, 2}));
    EXPECT_EQ(rowsOf(*vol), (QList<int>{11, 12}));
    EXPECT_EQ(rowsOf(*file), (QList<int>{101, 102}));
    EXPECT_TRUE(ws->Layout.projectPanel && ws->Layout.volumePanel && ws->Layout.filePanel);
    EXPECT_TRUE(ws->Layout.volumeBesideFiles);
    EXPECT_EQ(ws->Layout.volumeLabel, t::kProjectVolumes);
    EXPECT_EQ(ws->Layout.fileLabel, t::kVolumeFiles);
    EXPECT_TRUE(ws->Layout.classTab);
    // The parent's scroll reloads the chain.
    ASSERT_TRUE(vol->Adq().setRecNo(2));
    EXPECT_EQ(rowsOf(*file), (QList<int>{121}));

    // The labels depend on GLMS of the type as well as on the mode. With 2 the top grid is
    // labelled as volumes and the others move down one step; the node is chosen again to pick up
    // the change.
    run("UPDATE S_DALX SET GLMS=2 WHERE CODE=1");
    ASSERT_TRUE(ws->ChooseNode("11", "D_PRJ1", 1, "001", ""));
    EXPECT_EQ(ws->Layout.projectLabel, t::kVolume);
    EXPECT_EQ(ws->Layout.volumeLabel, t::kVolumeFiles);
    EXPECT_EQ(ws->Layout.fileLabel, t::kGroupNote);

    ASSERT_TRUE(ws->ChooseNode("01", "D_VOL2", 2, "001", ""));
    EXPECT_EQ(ws->CurrentGrid, vol.get());
    // The project link left from mode 11 has to go, or the volumes would still be limited by a
    // project.
    EXPECT_EQ(vol->ParentGrid, nullptr);
    EXPECT_EQ(file->ParentGrid, vol.get());
    EXPECT_EQ(file->Tbname(), "D_FILE2");
    EXPECT_FALSE(ws->Layout.projectPanel);
    EXPECT_DOUBLE_EQ(ws->Layout.topShare, 0.4);
    EXPECT_EQ(ws->Layout.volumeLabel, t::kVolume);
    EXPECT_EQ(ws->Layout.fileLabel, t::kVolumeFiles);
    EXPECT_FALSE(ws->Layout.classTab);
    // Volume 31 has the parent -1 and is at the top here, so it is found without a project.
    EXPECT_EQ(rowsOf(*vol), (QList<int>{31}));
    EXPECT_EQ(rowsOf(*file), (QList<int>{301}));
    run("UPDATE S_DALX SET GLMS=1 WHERE CODE=2");
    ASSERT_TRUE(ws->ChooseNode("01", "D_VOL2", 2, "001", ""));
    EXPECT_EQ(ws->Layout.volumeLabel, t::kBox);
    EXPECT_EQ(ws->Layout.fileLabel, t::kBoxFiles);

    // A root node closes the grids.
    ws->RootNodeChosen();
    EXPECT_FALSE(vol->Adq().isOpen() || file->Adq().isOpen());
    EXPECT_EQ(ws->CurrentGrid, nullptr);
    EXPECT_EQ(ws->TypeCode, -1);
}

// The row is u3's own, so its creator cannot be the reason that nothing loads. ChooseNode gives
// false and leaves the grid closed without a message.
TEST_P(WorkspaceLoads, WithoutTheTypeRightNothingLoadsAndNothingIsSaid)
{
    addRow("D_FILE3", 1, -1, "001", "u3");
    // Removes the right to type 3 from role 2 before the workspace is made.
    run("DELETE FROM S_ROLERIGHT WHERE JSID=2 AND LIBCODE=3");
    makeWorkspace(kU3);
    fixFilter(" 1=1 ");
    EXPECT_FALSE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    EXPECT_FALSE(file->Adq().isOpen());
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// The department a_b% holds both wildcards of LIKE. Taken as a pattern it would also match a_bz
// and axb%1; taken as typed, only a_b%1 and a_b% itself begin with it.
TEST_P(WorkspaceLoads, DepartmentRangeMatchesOnlyTheOwnPrefix)
{
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 0, "a_b%1");
    addRow("D_FILE3", 2, -1, "001", "u1", 0, 0, 0, "a_bz");
    addRow("D_FILE3", 3, -1, "001", "u1", 0, 0, 0, "axb%1");
    addRow("D_FILE3", 4, -1, "001", "u1", 0, 0, 0, "a_b%");
    makeWorkspace(kU2);
    fixFilter(" 1=1 ");
    // The department is set after the workspace is made but before the node is chosen, as the
    // choice of the node already applies the range.
    state.CurrentUser.BMID = "a_b%";
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    // Without 查看所有部门数据 the own department is chosen at once.
    EXPECT_FALSE(ws->AllDepartmentsEnabled);
    EXPECT_EQ(ws->CheckedRange, DataRange::OwnDepartment);
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 4}));

    // A user without a department choosing 本部门数据 sees every department.
    makeWorkspace(kU3);
    fixFilter(" 1=1 ");
    ASSERT_TRUE(state.CurrentUser.BMID.isEmpty());
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    ws->ChooseRange(DataRange::OwnDepartment);
    // An empty department gives a condition that is always true, so all four rows are listed.
    EXPECT_EQ(ws->RangeCondition, "1=1");
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2, 3, 4}));
}

TEST_P(WorkspaceLoads, ClassCodesAreFoundAsTyped)
{
    run("UPDATE D_FILE3 SET FLH=NULL");
    // Each code tests one edge: the class itself, a subclass behind the separator, a longer code
    // without separator, one that fits only if % is a wildcard, and an unrelated class.
    const char* codes[] = {"A'%", "A'%-1", "A'%x", "A'x-1", "B"};
    for (int i = 0; i < 5; ++i) {
        addRow("D_FILE3", i + 1, -1, "001", "u1");
        // The code is bound as a parameter, so its quote needs no escaping here.
        run("UPDATE D_FILE3 SET FLH=? WHERE DID=?", {QString::fromUtf8(codes[i]), i + 1});
    }
    makeWorkspace(kRoot);
    ASSERT_TRUE(ws->ChooseNode("00", "D_FILE3", 3, "001", ""));
    ws->ShowClassTab();
    // With the separator "-" the class matches A'% itself and codes that begin with A'%-. Row 3,
    // A'%x, lacks the separator, and row 4, A'x-1, differs at the percent sign.
    ws->ChooseClass("A'%", "-");
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2}));
    // The root forgets the class again.
    ws->ChooseClass("%", "");
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2, 3, 4, 5}));
    // Back on the catalogue tab the class no longer limits.
    ws->ChooseClass("B", "");
    EXPECT_EQ(rowsOf(*file), (QList<int>{5}));
    ws->ShowTreeTab();
    EXPECT_EQ(rowsOf(*file), (QList<int>{1, 2, 3, 4, 5}));
}

// Runs the parameterised cases above; without an instantiation of the suite none of them would
// run.
PELOR_BOTH_BACKENDS(WorkspaceLoads);
