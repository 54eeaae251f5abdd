// SPDX-License-Identifier: GPL-3.0-or-later
// 加入 through the workspace on both databases: loose volumes joined to a project take its state
// and its non-empty follow-the-parent values; loose files joined to a volume.
#include "archive/operations/JoinToParent.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class Joining : public SavingDb {
protected:
    // The child grid lists every row within its limits, its parent link set aside for the load
    // (as a search over all rows shows loose ones).
    void listLoose(ArchiveGrid& child)
    {
        ws->EnterGrid(child);
        ArchiveGrid* parent = std::exchange(child.ParentGrid, nullptr);
        child.Awhere = child.Alimit;
        child.CloseData();
        child.LoadData();
        child.ParentGrid = parent;
    }
};

}  // namespace

TEST_P(Joining, VolumesTakeTheProjectsStateAndItsNonEmptyFollowValues)
{
    addRow("D_PRJ1", 1, -1, "001", "u1", 0, 0, 1, "001_20");
    addRow("D_VOL1", 11, 1, "001", "u1", 0, 0, 1);
    addRow("D_VOL1", 91, -1, "001", "u1", 0, 0, 2, "001_30");
    addRow("D_VOL1", 92, -1, "001", "u1", 0, 0, 2, "");
    open("11", "D_PRJ1", 1);
    listLoose(*vol);
    const QList<int> shown = rowsOf(*vol);
    ASSERT_TRUE(shown.contains(91) && shown.contains(92)) << shown.size();
    vol->Marks().clear();
    vol->Marks().mark(int(shown.indexOf(91)));
    vol->Marks().mark(int(shown.indexOf(92)));
    prompter.clear();
    ASSERT_TRUE(::pelor::JoinToParent(s(), *ws)) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(count("D_VOL1", "PID=1 AND ATTREX=1"), 3);
    // 所属部门 follows the project where the project has a value.
    EXPECT_EQ(text("SELECT BMID FROM D_VOL1 WHERE DID=91"), "001_20");
    EXPECT_EQ(text("SELECT BMID FROM D_VOL1 WHERE DID=92"), "001_20");
    EXPECT_EQ(count("D_VOL1", "DID=11 AND ATTREX=1"), 1);
}

TEST_P(Joining, FilesJoinTheCurrentVolume)
{
    addRow("D_VOL2", 1, -1, "001", "u1");
    addRow("D_FILE2", 11, 1, "001", "u1");
    addRow("D_FILE2", 99, -1, "001", "u1");
    open("01", "D_VOL2", 2);
    listLoose(*file);
    const QList<int> shown = rowsOf(*file);
    ASSERT_TRUE(shown.contains(99));
    file->Marks().clear();
    file->Marks().mark(int(shown.indexOf(99)));
    ASSERT_TRUE(::pelor::JoinToParent(s(), *ws)) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(count("D_FILE2", "PID=1"), 2);
    EXPECT_FALSE(db().inTransaction());
}

PELOR_BOTH_BACKENDS(Joining);
