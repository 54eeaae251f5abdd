// SPDX-License-Identifier: GPL-3.0-or-later
// 移交档案 through the workspace on both databases: the copies under their new parents with the
// receiving user, fonds and department, the marks of the sources, the rows a search takes, the
// questions before the transaction and the rollback of a failing copy.
#include "archive/operations/HandOver.h"
#include "core/Department.h"
#include "platform/Progress.h"
#include "core/Query.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class HandOverTest : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The receiving user "taker" in group 30 of fonds 002; "nofonds" in a group without one.
        addGroup(30, 0, "002", 9, "外单位");
        addUser(20, 30, "taker");
        addGroup(31, 0, "", 10, "无全宗");
        addUser(21, 31, "nofonds");
        // Volume 1 with files 11, 12, 13 (13 deleted); file 12 has two electronic files.
        addRow("D_VOL2", 1, -1, "001", "u1", 0, 0, 2);
        addRow("D_VOL2", 2, -1, "001", "u1", 0, 0, 2);
        addRow("D_VOL2", 3, -1, "001", "u1", 1, 0, 2);
        addRow("D_VOL2", 4, -1, "001", "u1", 0, 1, 2);
        for (int f : {11, 12, 13})
            addRow("D_FILE2", f, 1, "001", "u1", f == 13 ? 1 : 0, 0, 2);
        addRow("D_FILE2", 21, 2, "001", "u1", 0, 0, 2);
        run("UPDATE D_VOL2 SET TITLE='卷'||CAST(DID AS varchar(8))");
        run("UPDATE D_FILE2 SET TITLE='件'||CAST(DID AS varchar(8))");
        run("INSERT INTO E_FILE2(DID,PID,EFILENAME,STATUS,ATTR,ATTREX) VALUES(1,12,'a.pdf',0,0,0),(2,12,'b.pdf',0,0,0),"
            "(3,21,'c.pdf',0,0,0)");
        open("01", "D_VOL2", 2);
        prompter.clear();
    }
    bool handOver(const QString& user = QStringLiteral("taker"))
    {
        return RunHandOver(s(), *ws, [user](QString& code, QString&) {
            code = user;
            return !user.isEmpty();
        }, &progress);
    }
    void mark(ArchiveGrid& g, const QList<int>& dids)
    {
        g.Marks().clear();
        const QList<int> rows = rowsOf(g);
        for (int did : dids)
            g.Marks().mark(int(rows.indexOf(did)));
        ws->EnterGrid(g);
    }
    QList<int> dids(const QString& sql)
    {
        QList<int> out;
        for (const QString& t : texts(sql))
            out << t.toInt();
        return out;
    }
    QStringList texts(const QString& sql)
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open(sql)) << qPrintable(sql);
        for (; !q.eof(); q.next())
            out << q.value(0).toString();
        return out;
    }
    SilentProgress progress;
};

}  // namespace

TEST_P(HandOverTest, AVolumeIsCopiedWithItsFilesAndTheirElectronicFiles)
{
    mark(*vol, {1});
    prompter.queueAnswers({true, true});
    ASSERT_TRUE(handOver()) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(prompter.texts(), (QStringList{"此操作将移交数据到所选的用户,是否继续?", "该操作将移交所有所选数据至所选单位，是否继续？",
                                             "移交完成"}));
    EXPECT_EQ(prompter.shown().at(1).caption, "系统提示");
    // One new volume, three new files (the deleted one too) under it, two index rows under the
    // copy of file 12.
    const QList<int> volumes = dids("SELECT DID FROM D_VOL2 WHERE QZH='002'");
    ASSERT_EQ(volumes.size(), 1);
    const int copy = volumes[0];
    EXPECT_GT(copy, 4);
    EXPECT_EQ(texts(QStringLiteral("SELECT TITLE FROM D_VOL2 WHERE DID=%1").arg(copy)), QStringList{"卷1"});
    EXPECT_EQ(texts(QStringLiteral("SELECT PID FROM D_VOL2 WHERE DID=%1").arg(copy)), QStringList{"-1"});
    EXPECT_EQ(texts(QStringLiteral("SELECT TITLE FROM D_FILE2 WHERE PID=%1 ORDER BY TITLE").arg(copy)),
              (QStringList{"件11", "件12", "件13"}));
    EXPECT_EQ(texts(QStringLiteral("SELECT STATUS FROM D_FILE2 WHERE PID=%1 ORDER BY TITLE").arg(copy)),
              (QStringList{"0", "0", "1"}));
    const QStringList file12 = texts(QStringLiteral("SELECT DID FROM D_FILE2 WHERE PID=%1 AND TITLE='件12'").arg(copy));
    ASSERT_EQ(file12.size(), 1);
    EXPECT_EQ(texts("SELECT EFILENAME FROM E_FILE2 WHERE PID=" + file12[0] + " ORDER BY EFILENAME"),
              (QStringList{"a.pdf", "b.pdf"}));
    EXPECT_EQ(count("E_FILE2"), 5);
    // The copies belong to the receiving user, fonds and department, handed over.
    const QString bmid = GetUserDeptCode(s(), "002", "taker");
    for (const char* t : {"D_VOL2", "D_FILE2"}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(count(t, QStringLiteral("QZH='002' AND CREATOR='taker' AND ATTREX=1 AND BMID='%1'").arg(bmid)),
                  count(t, "QZH='002'"));
    }
    EXPECT_EQ(count("E_FILE2", "CREATOR='taker' AND ATTREX=1 AND DID>3"), 2);
    // The sources stay where they are, marked handed over; the rest keep their state.
    EXPECT_EQ(texts("SELECT ATTREX FROM D_VOL2 WHERE DID IN (1,2,3,4) ORDER BY DID"), (QStringList{"1", "2", "2", "2"}));
    EXPECT_EQ(texts("SELECT ATTREX FROM D_FILE2 WHERE DID IN (11,12,13,21) ORDER BY DID"), (QStringList{"1", "1", "1", "2"}));
    EXPECT_EQ(texts("SELECT ATTREX FROM E_FILE2 WHERE DID IN (1,2,3) ORDER BY DID"), (QStringList{"1", "1", "0"}));
    EXPECT_EQ(texts("SELECT QZH FROM D_FILE2 WHERE DID=11"), QStringList{"001"});
    // One progress step per top-level row outside mode "11".
    EXPECT_EQ(progress.total(), 1);
    EXPECT_TRUE(progress.finished());
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(HandOverTest, ASearchTakesLiveArchivedRowsOfTheFondsOnly)
{
    vol->Awhere = QStringLiteral("TITLE LIKE '卷%'");
    vol->RefreshData();
    prompter.queueAnswers({true, true});
    ASSERT_TRUE(handOver());
    EXPECT_EQ(prompter.texts().at(1), "该操作将所有满足检索条件的数据移交到所选单位，是否继续?");
    // Volumes 3 (deleted) and 4 (not archived) meet the condition and stay.
    EXPECT_EQ(texts("SELECT TITLE FROM D_VOL2 WHERE QZH='002' ORDER BY TITLE"), (QStringList{"卷1", "卷2"}));
    EXPECT_EQ(texts("SELECT ATTREX FROM D_VOL2 WHERE DID IN (1,2,3,4) ORDER BY DID"), (QStringList{"1", "1", "2", "2"}));
    EXPECT_EQ(count("D_FILE2", "QZH='002'"), 4);
}

TEST_P(HandOverTest, QuestionsComeBeforeAnyChange)
{
    const QStringList before = texts("SELECT DID||':'||ATTREX FROM D_VOL2 ORDER BY DID");
    const struct {
        const char* user;
        std::initializer_list<bool> answers;
        QStringList shown;
    } cases[] = {
        {"taker", {false}, {"此操作将移交数据到所选的用户,是否继续?"}},
        {"", {true}, {"此操作将移交数据到所选的用户,是否继续?", "请选择接收的用户"}},
        // No fonds stops before any question about the rows.
        {"nofonds", {true}, {"此操作将移交数据到所选的用户,是否继续?", "所选用户全宗号为空!"}},
        {"taker", {true, false}, {"此操作将移交数据到所选的用户,是否继续?", "该操作将移交所有所选数据至所选单位，是否继续？"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.last().toStdString());
        mark(*vol, {1});
        prompter.clear();
        prompter.queueAnswers(c.answers);
        EXPECT_FALSE(handOver(QString::fromUtf8(c.user)));
        EXPECT_EQ(prompter.texts(), c.shown);
        EXPECT_EQ(texts("SELECT DID||':'||ATTREX FROM D_VOL2 ORDER BY DID"), before);
    }
}

TEST_P(HandOverTest, AFailingCopyRollsEverythingBackAndSaysSoAfterwards)
{
    mark(*vol, {1, 2});
    const int volumes = count("D_VOL2"), files = count("D_FILE2");
    // The index table is gone: the last level of the copy fails.
    run("ALTER TABLE E_FILE2 RENAME TO E_FILE2X");
    bool boxInTransaction = false;
    prompter.whileShown = [&](const ShownBox&) { boxInTransaction = boxInTransaction || db().inTransaction(); };
    prompter.queueAnswers({true, true});
    EXPECT_FALSE(handOver());
    prompter.whileShown = nullptr;
    EXPECT_EQ(prompter.texts().last(), "移交出错");
    EXPECT_FALSE(boxInTransaction);
    EXPECT_EQ(count("D_VOL2"), volumes);
    EXPECT_EQ(count("D_FILE2"), files);
    EXPECT_EQ(count("D_VOL2", "ATTREX=1"), 0);
    EXPECT_FALSE(db().inTransaction());
}

TEST_P(HandOverTest, AProjectInModeElevenTakesVolumesFilesAndIndexRows)
{
    addRow("D_PRJ1", 1, -1, "001", "u1", 0, 0, 2);
    addRow("D_VOL1", 11, 1, "001", "u1", 0, 0, 2);
    addRow("D_VOL1", 12, 1, "001", "u1", 0, 0, 2);
    addRow("D_FILE1", 111, 11, "001", "u1", 0, 0, 2);
    addRow("D_FILE1", 121, 12, "001", "u1", 0, 0, 2);
    run("INSERT INTO E_FILE1(DID,PID,EFILENAME,STATUS,ATTR,ATTREX) VALUES(1,121,'p.pdf',0,0,0)");
    open("11", "D_PRJ1", 1);
    mark(*pro, {1});
    // The file grid is current: the hand-over still works from the top grid.
    ws->EnterGrid(*file);
    prompter.clear();
    prompter.queueAnswers({true, true});
    ASSERT_TRUE(handOver());
    const QList<int> projects = dids("SELECT DID FROM D_PRJ1 WHERE QZH='002'");
    ASSERT_EQ(projects.size(), 1);
    const QList<int> volumes = dids(QStringLiteral("SELECT DID FROM D_VOL1 WHERE PID=%1 ORDER BY DID").arg(projects[0]));
    ASSERT_EQ(volumes.size(), 2);
    EXPECT_EQ(count("D_FILE1", QStringLiteral("PID IN (%1,%2) AND QZH='002'").arg(volumes[0]).arg(volumes[1])), 2);
    EXPECT_EQ(count("E_FILE1", "CREATOR='taker'"), 1);
    EXPECT_EQ(count("D_FILE1", "DID IN (111,121) AND ATTREX=1"), 2);
    // Mode "11" shows no progress.
    EXPECT_FALSE(progress.started());
}

PELOR_BOTH_BACKENDS(HandOverTest);
