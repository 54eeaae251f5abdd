// SPDX-License-Identifier: GPL-3.0-or-later
// 移交, 接收, 打回 and 打回整编库 through the workspace's actions on both databases: the states of
// the selection and its children, the empty-children questions, the reason and the rollback.
#include "archive/operations/TransferStates.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class TransferStates : public SavingDb {
protected:
    // The workspace as ROOT on a type's node with the transfer steps bound; the reason dialog
    // answers reason (nothing: Cancel) and counts how often it was shown.
    void openWith(const QString& mode, const QString& table, int code, std::optional<QString> reason = {})
    {
        open(mode, table, code);
        m_reason = std::move(reason);
        BindTransferSteps(s(), *ws, [this] {
            ++asked;
            return m_reason;
        });
    }
    // Runs an action on the grid after checking the workspace enables it there.
    void run(const char* action, ArchiveGrid& g)
    {
        ws->EnterGrid(g);
        g.SelectAll();
        ASSERT_TRUE(ws->Actions().value(QString::fromLatin1(action)).enabled) << action;
        ASSERT_TRUE(ws->RunBound(QString::fromLatin1(action)));
    }
    using SavingDb::run;
    QString attrex(const QString& table, int did)
    {
        return text(QStringLiteral("SELECT ATTREX FROM %1 WHERE DID=?").arg(table), {did});
    }
    QStringList attrexOf(const QString& table, const QList<int>& dids)
    {
        QStringList out;
        for (int did : dids)
            out << attrex(table, did);
        return out;
    }
    // Project 1 (ATTREX 2) with volume 11 holding file 101 and a deleted empty volume 12;
    // project 2 (ATTREX 1) with volume 21 holding file 201.
    void addProjects()
    {
        addRow("D_PRJ1", 1, -1, "001", "u1", 0, 0, 2);
        addRow("D_VOL1", 11, 1, "001", "u1", 0, 0, 2);
        addRow("D_VOL1", 12, 1, "001", "u1", 1, 0, 2);
        addRow("D_FILE1", 101, 11, "001", "u1", 0, 0, 2);
        addRow("D_PRJ1", 2, -1, "001", "u1", 0, 0, 1);
        addRow("D_VOL1", 21, 2, "001", "u1", 0, 0, 1);
        addRow("D_FILE1", 201, 21, "001", "u1", 0, 0, 1);
    }
    int asked = 0;

private:
    std::optional<QString> m_reason;
};

}  // namespace

TEST_P(TransferStates, TransferChangesOnlyUntransferredRowsAndTheirChildren)
{
    addProjects();
    openWith("11", "D_PRJ1", 1);
    prompter.clear();
    run("yj", *pro);
    // The deleted empty volume does not count: no question, and project 2 keeps its state.
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(attrexOf("D_PRJ1", {1, 2}), (QStringList{"1", "1"}));
    EXPECT_EQ(attrexOf("D_VOL1", {11, 12, 21}), (QStringList{"1", "1", "1"}));
    EXPECT_EQ(attrexOf("D_FILE1", {101, 201}), (QStringList{"1", "1"}));

    // 接收 takes the transferred rows on: 1 becomes 0 down the chain.
    run("js", *pro);
    EXPECT_EQ(attrexOf("D_PRJ1", {1, 2}), (QStringList{"0", "0"}));
    EXPECT_EQ(attrexOf("D_FILE1", {101, 201}), (QStringList{"0", "0"}));
    EXPECT_EQ(rowsOf(*pro), (QList<int>{1, 2}));
}

TEST_P(TransferStates, AProjectWithoutLiveVolumeAsksOnceAndNoChangesNothing)
{
    addProjects();
    addRow("D_PRJ1", 3, -1, "001", "u1", 0, 0, 2);
    addRow("D_VOL1", 31, 3, "001", "u1", 1, 0, 2);
    openWith("11", "D_PRJ1", 1);
    prompter.clear();
    prompter.queueAnswers({false});
    run("yj", *pro);
    EXPECT_EQ(prompter.texts(), (QStringList{"所选择的项目中有空项目，确定要移交吗？"}));
    EXPECT_EQ(attrexOf("D_PRJ1", {1, 2, 3}), (QStringList{"2", "1", "2"}));
    EXPECT_EQ(attrex("D_FILE1", 101), "2");

    // A project whose live volume holds no file asks the empty-volume question; yes goes on.
    run("UPDATE D_VOL1 SET STATUS=0 WHERE DID=31");
    prompter.clear();
    prompter.queueAnswers({true});
    run("yj", *pro);
    EXPECT_EQ(prompter.texts(), (QStringList{"所选择的项目中有空案卷，确定要移交吗？"}));
    EXPECT_EQ(attrexOf("D_PRJ1", {1, 3}), (QStringList{"1", "1"}));
    EXPECT_EQ(attrex("D_VOL1", 31), "1");
}

TEST_P(TransferStates, AVolumeWhoseFilesAreAllDeletedCountsAsEmpty)
{
    // Volume 41 holds a live and a deleted file, volume 42 only a deleted one; a file of another
    // volume outside the selection does not fill 42.
    addRow("D_VOL2", 41, -1, "001", "u1", 0, 0, 2);
    addRow("D_VOL2", 42, -1, "001", "u1", 0, 0, 2);
    addRow("D_FILE2", 411, 41, "001", "u1", 0, 0, 2);
    addRow("D_FILE2", 412, 41, "001", "u1", 1, 0, 2);
    addRow("D_FILE2", 421, 42, "001", "u1", 1, 0, 2);
    addRow("D_FILE2", 431, 43, "001", "u1", 0, 0, 2);
    openWith("01", "D_VOL2", 2);
    prompter.clear();
    prompter.queueAnswers({false});
    run("yj", *vol);
    EXPECT_EQ(prompter.texts(), (QStringList{"所选择的案卷中有空案卷，确定要移交吗？"}));
    EXPECT_EQ(attrexOf("D_VOL2", {41, 42}), (QStringList{"2", "2"}));
    EXPECT_EQ(attrexOf("D_FILE2", {411, 421}), (QStringList{"2", "2"}));

    // Every selected volume filled: no question, the volumes and all their files change.
    run("UPDATE D_FILE2 SET STATUS=0 WHERE DID=421");
    prompter.clear();
    run("yj", *vol);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(attrexOf("D_VOL2", {41, 42}), (QStringList{"1", "1"}));
    EXPECT_EQ(attrexOf("D_FILE2", {411, 412, 421, 431}), (QStringList{"1", "1", "1", "2"}));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransferStates, AFailingChildUpdateLeavesEverythingAsItWas)
{
    addProjects();
    openWith("11", "D_PRJ1", 1);
    // The file table is gone under the loaded grids: the files' statement of the cascade fails.
    run("ALTER TABLE D_FILE1 RENAME TO D_FILE1X");
    prompter.clear();
    // Every box, the failing statement's too, waits for the rollback.
    QList<bool> heldAtBox;
    prompter.whileShown = [&](const ShownBox&) { heldAtBox << db().inTransaction(); };
    run("yj", *pro);
    prompter.whileShown = nullptr;
    EXPECT_FALSE(heldAtBox.contains(true));
    EXPECT_EQ(prompter.texts().filter("Update D_FILE1").size(), 1) << qPrintable(prompter.texts().join(" | "));
    EXPECT_TRUE(prompter.hasShown("移交失败！")) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(prompter.texts().last(), "移交失败！");
    EXPECT_EQ(attrexOf("D_PRJ1", {1, 2}), (QStringList{"2", "1"}));
    EXPECT_EQ(attrexOf("D_VOL1", {11, 21}), (QStringList{"2", "1"}));
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransferStates, ReturnResetsTheChainAndWritesTheReasonOnTheSelectedRowsOnly)
{
    addField("D_VOL2", "DHYY", "打回原因", 40);
    addField("D_FILE2", "DHYY", "打回原因", 40);
    addRow("D_VOL2", 31, -1, "001", "u1", 0, 0, 0);
    addRow("D_VOL2", 32, -1, "001", "u1", 0, 0, 1);
    addRow("D_FILE2", 301, 31, "001", "u1", 0, 0, 0);
    addRow("D_FILE2", 321, 32, "001", "u1", 0, 0, 1);
    openWith("01", "D_VOL2", 2, QStringLiteral("装订有误"));
    run("dh", *vol);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(attrexOf("D_VOL2", {31, 32}), (QStringList{"2", "2"}));
    EXPECT_EQ(attrexOf("D_FILE2", {301, 321}), (QStringList{"2", "2"}));
    EXPECT_EQ(count("D_VOL2", "DHYY='装订有误'"), 2);
    EXPECT_EQ(count("D_FILE2", "DHYY IS NOT NULL AND DHYY<>''"), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(TransferStates, ReturnWithoutAReasonColumnAsksNothing)
{
    addRow("D_FILE3", 1, -1, "001", "u1", 0, 0, 0);
    addRow("D_FILE3", 2, -1, "001", "u1", 0, 0, 1);
    openWith("00", "D_FILE3", 3, QStringLiteral("理由"));
    run("dh", *file);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(attrexOf("D_FILE3", {1, 2}), (QStringList{"2", "2"}));
}

TEST_P(TransferStates, ReturnToCollectionCancelledAfterTheQuestionsChangesNothing)
{
    addField("D_VOL2", "DHYY", "打回原因", 40);
    addRow("D_VOL2", 31, -1, "001", "u1", 0, 0, 0);
    addRow("D_VOL2", 33, -1, "001", "u1", 0, 0, 0);
    addRow("D_FILE2", 301, 31, "001", "u1", 0, 0, 0);
    openWith("01", "D_VOL2", 2);
    prompter.clear();
    prompter.queueAnswers({true});
    run("Actdhzbk", *vol);
    EXPECT_EQ(prompter.texts(), (QStringList{"所选择的案卷中有空案卷，确定要打回吗？"}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(count("D_VOL2", "ATTR=0"), 2);
    EXPECT_EQ(count("D_FILE2", "ATTR=0"), 1);

    // With a reason the rows leave the workspace for the collection library.
    ws->bound.clear();
    openWith("01", "D_VOL2", 2, QStringLiteral("补充材料"));
    prompter.queueAnswers({true});
    run("Actdhzbk", *vol);
    EXPECT_EQ(count("D_VOL2", "ATTR=1 AND DHYY='补充材料'"), 2);
    EXPECT_EQ(count("D_FILE2", "ATTR=1"), 1);
    EXPECT_EQ(attrex("D_VOL2", 31), "0");
    EXPECT_TRUE(rowsOf(*vol).isEmpty());
}

PELOR_BOTH_BACKENDS(TransferStates);
