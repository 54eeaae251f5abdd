// SPDX-License-Identifier: GPL-3.0-or-later
// 加入 in display mode "10" on both databases: loose files join the current project, also when
// the file grid has lost its link to the project grid.
#include "archive/operations/JoinToParent.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class JoinModeTen : public SavingDb {
protected:
    // Projects 1 and 2; file 11 under project 1; loose files 98 and 99.
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addRow("D_PRJ1", 1, -1, "001", "u1");
        addRow("D_PRJ1", 2, -1, "001", "u1");
        addRow("D_FILE1", 11, 1, "001", "u1");
        addRow("D_FILE1", 98, -1, "001", "u1");
        addRow("D_FILE1", 99, -1, "001", "u1");
        open("10", "D_PRJ1", 1);
        ASSERT_EQ(rowsOf(*pro), (QList<int>{1, 2}));
        // Every file within the limits, shown without the project link (as 列所有 shows them).
        ws->EnterGrid(*file);
        file->ParentGrid = nullptr;
        file->Awhere = file->Alimit;
        file->CloseData();
        file->LoadData();
        ASSERT_TRUE(rowsOf(*file).contains(99));
        prompter.clear();
    }
    void markFiles(const QList<int>& dids)
    {
        file->Marks().clear();
        const QList<int> rows = rowsOf(*file);
        for (int did : dids)
            file->Marks().mark(int(rows.indexOf(did)));
    }
};

}  // namespace

TEST_P(JoinModeTen, AFileGridWithoutParentIsChainedToTheProjectsAndItsFilesJoin)
{
    markFiles({98, 99});
    pro->Marks().clear();
    ASSERT_TRUE(JoinToParent(s(), *ws)) << qPrintable(prompter.texts().join(" | "));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(count("D_FILE1", "PID=1"), 3);
    // The file grid follows the project grid again and shows the project's files; the project
    // row stays marked.
    EXPECT_EQ(file->ParentGrid, pro.get());
    EXPECT_EQ(pro->SonGrid, file.get());
    EXPECT_TRUE(file->Awhere.isEmpty());
    EXPECT_EQ(rowsOf(*file), (QList<int>{11, 98, 99}));
    EXPECT_TRUE(pro->CurrentMarked());
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(JoinModeTen, AnEmptyProjectGridJoinsNothing)
{
    markFiles({99});
    run("UPDATE D_PRJ1 SET STATUS=1");
    pro->RefreshData();
    ASSERT_TRUE(rowsOf(*pro).isEmpty());
    EXPECT_FALSE(JoinToParent(s(), *ws));
    EXPECT_EQ(prompter.texts(), QStringList{"操作失败,请检查自动跟随上级的字段类型是否与上级一致"});
    EXPECT_EQ(count("D_FILE1", "PID=-1"), 2);
}

PELOR_BOTH_BACKENDS(JoinModeTen);
