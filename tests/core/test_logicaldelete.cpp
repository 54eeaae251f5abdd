// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/LogicalDelete.h"
#include "records_fixture.h"

#include <QProcess>

using namespace pelor;
using namespace pelor::test;

TEST(TableLevels, TableLevelOf)
{
    const struct {
        const char* table;
        int level;
    } cases[] = {{"D_PRJ3", 1}, {"D_P_PRJ2", 1}, {"D_D_PRJ4", 1}, {"X_D_PRJ3", 1}, {"D_VOL3", 2},
                 {"X_D_VOL3", 2}, {"D_P_VOL1", 2}, {"D_FILE12", 3}, {"D_D_FILE2", 3}, {"E_FILE3", 4},
                 {"S_USER", 4}, {"", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(TableLevelOf(c.table), c.level) << c.table;
}

TEST(TableLevels, CodeAfterPrefixAndSiblings)
{
    const struct {
        const char* table;
        const char* code;
    } codes[] = {{"D_PRJ3", "3"}, {"X_D_PRJ3", "3"}, {"D_VOL15", "15"}, {"D_FILE2", "2"},
                 {"E_FILE7", "7"}, {"W_QT5", "5"}, {"W_FW", ""}, {"E_FILEQT4", "QT4"}, {"S_USER", ""}};
    for (const auto& c : codes)
        EXPECT_EQ(TableCodeAfterPrefix(c.table), c.code) << c.table;
    EXPECT_EQ(SiblingTable("D_PRJ3", "VOL"), "D_VOL3");
    EXPECT_EQ(SiblingTable("X_D_PRJ3", "FILE"), "X_D_FILE3");
    EXPECT_EQ(SiblingTable("D_VOL3", "FILE"), "D_FILE3");
    EXPECT_EQ(SiblingTable("S_USER", "FILE"), "");
}

namespace {

const QDateTime kEarlier(QDate(2024, 5, 6), QTime(7, 8, 9));

class LogicalDelete : public RecordsDb {
protected:
    void SetUp() override
    {
        RecordsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Project 1: live volume 11 with a live and an earlier deleted file, volume 12 deleted
        // earlier with a live file. Project 2: volume 21 with file 201.
        addProject("D_PRJ3", 1, "P-1", "一号工程");
        addProject("D_PRJ3", 2, "P-2", "二号工程");
        addRecord("D_VOL3", 11, 1, "V-11", "卷11");
        addRecord("D_VOL3", 12, 1, "V-12", "卷12", 1);
        addRecord("D_VOL3", 21, 2, "V-21", "卷21");
        addRecord("D_FILE3", 101, 11, "F-101", "件101");
        addRecord("D_FILE3", 102, 11, "F-102", "件102", 1);
        addRecord("D_FILE3", 103, 12, "F-103", "件103");
        addRecord("D_FILE3", 201, 21, "F-201", "件201");
        run("UPDATE D_VOL3 SET DELTOR='old',DELTIME=? WHERE STATUS=1", {kEarlier});
        run("UPDATE D_FILE3 SET DELTOR='old',DELTIME=? WHERE STATUS=1", {kEarlier});
        projects.addRow({{"DID", 1}, {"项目代号", "P-1"}, {"项目名称", "一号工程"}, {"CREATOR", "clerk"}});
        projects.addRow({{"DID", 2}, {"项目代号", "P-2"}, {"项目名称", "二号工程"}, {"CREATOR", "other"}});
    }

    QStringList everything()
    {
        QStringList all;
        for (const char* t : {"D_PRJ3", "D_VOL3", "D_FILE3", "S_HSZ", "S_LOG"})
            all << t << snapshot(t);
        return all;
    }
    QList<int> deleted(const QString& table) { return dids("SELECT DID FROM " + table + " WHERE STATUS=1 ORDER BY DID"); }

    MemoryGrid projects;
};

}  // namespace

TEST_P(LogicalDelete, ProjectWithVolumesIsDeletedWithItsLiveRows)
{
    projects.select({0});
    prompter.queueAnswers({true});
    const QDateTime before = GetServerTime(db(), clock);
    ASSERT_TRUE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", true)) << qPrintable(db().lastError());
    EXPECT_EQ(prompter.texts(), (QStringList{"确定要删除选中的数据吗!", "删除成功"}));

    EXPECT_EQ(deleted("D_PRJ3"), (QList<int>{1}));
    EXPECT_EQ(deleted("D_VOL3"), (QList<int>{11, 12}));
    EXPECT_EQ(deleted("D_FILE3"), (QList<int>{101, 102}));
    // One user and one time for all the rows deleted now.
    const QString stamp = cell("D_PRJ3", 1, "DELTIME");
    EXPECT_GE(AsDateTime(db().scalar("SELECT DELTIME FROM D_PRJ3 WHERE DID=1")), before);
    for (const auto& [table, did] : QList<QPair<QString, int>>{{"D_PRJ3", 1}, {"D_VOL3", 11}, {"D_FILE3", 101}}) {
        EXPECT_EQ(cell(table, did, "DELTOR"), "clerk") << qPrintable(table) << did;
        EXPECT_EQ(cell(table, did, "DELTIME"), stamp) << qPrintable(table) << did;
    }
    // Rows deleted earlier keep who and when; a live file under a volume deleted earlier stays.
    for (const auto& [table, did] : QList<QPair<QString, int>>{{"D_VOL3", 12}, {"D_FILE3", 102}}) {
        EXPECT_EQ(cell(table, did, "DELTOR"), "old") << qPrintable(table) << did;
        EXPECT_EQ(AsDateTime(db().scalar("SELECT DELTIME FROM " + table + " WHERE DID=?", {did})), kEarlier);
    }
    EXPECT_EQ(cell("D_FILE3", 103, "STATUS"), "0");
    EXPECT_EQ(cell("D_VOL3", 21, "STATUS"), "0");
    EXPECT_EQ(cell("D_FILE3", 201, "STATUS"), "0");

    ASSERT_EQ(count("S_HSZ"), 1);
    EXPECT_EQ(cell("S_HSZ", 1, "LB"), "删除");
    EXPECT_EQ(cell("S_HSZ", 1, "SRCID"), "1");
    EXPECT_EQ(cell("S_HSZ", 1, "SRCTENNAME"), "D_PRJ3");
    EXPECT_EQ(cell("S_HSZ", 1, "KEYWORD"), "P-1");
    EXPECT_EQ(cell("S_HSZ", 1, "TITLE"), "一号工程");
    EXPECT_EQ(cell("S_HSZ", 1, "DELTOR"), "clerk");
    EXPECT_EQ(cell("S_HSZ", 1, "LIBCODE"), "3");
    ASSERT_EQ(count("S_LOG"), 1);
    EXPECT_EQ(cell("S_LOG", 1, "OPERATION"), "删除");
    EXPECT_EQ(cell("S_LOG", 1, "DETAIL"), "删除");
    EXPECT_EQ(cell("S_LOG", 1, "KEYWORD"), "P-1");
    EXPECT_EQ(cell("S_LOG", 1, "USERCODE"), "clerk");
    // The top grid recomputes the volume sums of the deleted row.
    EXPECT_EQ(projects.recalculated, (QList<int>{1}));
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_P(LogicalDelete, FailureInTheMiddleLeavesEveryRowAsItWas)
{
    const QStringList before = everything();
    projects.select({0, 1});
    failAt("D_FILE3", "UPDATE", 201);  // the second project's file, after the first project is done
    EXPECT_FALSE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", false));
    EXPECT_EQ(everything(), before);
    // The project cascade names the failing statement; the caller's report follows only with messages.
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.texts().first().contains("Update D_FILE3")) << qPrintable(prompter.texts().first());
    EXPECT_EQ(db().transactionDepth(), 0);

    prompter.clear();
    prompter.queueAnswers({true});
    EXPECT_FALSE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", true));
    EXPECT_EQ(prompter.texts().last(), "删除失败");
    EXPECT_EQ(everything(), before);
}

// The failing statement of a project cascade is shown once nothing is held: after the routine's
// own rollback, or handed to a caller whose transaction is open.
TEST_P(LogicalDelete, TheFailingStatementShowsAfterTheRollback)
{
    const QStringList before = everything();
    projects.select({0, 1});
    failAt("D_FILE3", "UPDATE", 201);
    QList<bool> heldAtBox;
    prompter.whileShown = [&](const ShownBox&) { heldAtBox << db().inTransaction(); };
    EXPECT_FALSE(UpdateSelectedRecords(s(), &projects, "D_PRJ3", "Set ATTR=5", "STATUS=0"));
    EXPECT_EQ(heldAtBox, QList<bool>{false});
    EXPECT_TRUE(prompter.texts().value(0).contains("Update D_FILE3")) << qPrintable(prompter.texts().join(" | "));
    EXPECT_EQ(everything(), before);

    prompter.clear();
    heldAtBox.clear();
    QString failed = "stale";
    {
        Transaction tx(db());
        ASSERT_TRUE(tx.ok());
        EXPECT_FALSE(UpdateSelectedRecords(s(), &projects, "D_PRJ3", "Set ATTR=5", "STATUS=0", {}, &failed));
    }
    EXPECT_TRUE(heldAtBox.isEmpty());
    EXPECT_TRUE(failed.contains("Update D_FILE3")) << qPrintable(failed);
    EXPECT_EQ(everything(), before);
    // A volume's cascade names nothing; a success clears the text.
    MemoryGrid volumes;
    volumes.addRow({{"DID", 11}});
    volumes.select({0});
    EXPECT_TRUE(UpdateSelectedRecords(s(), &volumes, "D_VOL3", "Set ATTR=6", "STATUS=0", {}, &failed));
    EXPECT_TRUE(failed.isEmpty());
    prompter.whileShown = nullptr;
}

// More rows than one list holds: every selected row and its children change, each list by one
// statement per level, and rows outside the condition keep their state.
TEST_P(LogicalDelete, ManySelectedRowsInListsOfFiveHundred)
{
    MemoryGrid many;
    QList<int> rows;
    {
        Transaction tx(db());
        for (int i = 0; i < 1203; ++i) {
            const int v = 5000 + i;
            addRecord("D_VOL3", v, -1, QString(), QStringLiteral("卷%1").arg(v), i == 700 ? 1 : 0);
            addRecord("D_FILE3", 20000 + i, v, QString(), QStringLiteral("件%1").arg(i));
            many.addRow({{"DID", v}});
            rows << i;
        }
        ASSERT_TRUE(tx.commit());
    }
    many.select(rows);
    ASSERT_TRUE(UpdateSelectedRecords(s(), &many, "D_VOL3", "Set ATTR=?", "STATUS=0", {8}));
    EXPECT_EQ(count("D_VOL3", "ATTR=8"), 1202);
    EXPECT_EQ(count("D_FILE3", "ATTR=8"), 1203);
    EXPECT_EQ(count("D_VOL3", "DID=5700 AND ATTR=0"), 1);
    EXPECT_EQ(count("D_VOL3", "DID<5000 AND ATTR=8"), 0);
}

TEST_P(LogicalDelete, InsideACallersTransaction)
{
    const QStringList before = everything();
    projects.select({1});
    {
        Transaction outer(db());
        ASSERT_TRUE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", false));
        EXPECT_EQ(db().transactionDepth(), 1);
        EXPECT_EQ(deleted("D_FILE3"), (QList<int>{102, 201}));
    }  // the caller gives up: its rollback takes the deletion back
    EXPECT_EQ(everything(), before);
}

TEST_P(LogicalDelete, TypeWithoutVolumesDeletesTheProjectsFiles)
{
    addProject("D_PRJ5", 1, "P-1", "相册");
    addRecord("D_FILE5", 51, 1, "Z-1", "照片1");
    addRecord("D_FILE5", 52, 1, "Z-2", "照片2");
    addRecord("D_FILE5", 53, 9, "Z-3", "别的项目");
    MemoryGrid g;
    g.addRow({{"DID", 1}});
    g.select({0});
    ASSERT_TRUE(DeleteSelectedRecords(s(), &g, "D_PRJ5", "5", "", false));
    EXPECT_EQ(deleted("D_PRJ5"), (QList<int>{1}));
    EXPECT_EQ(deleted("D_FILE5"), (QList<int>{51, 52}));
}

TEST_P(LogicalDelete, PrefixedTablesCascadeWithinTheirFamily)
{
    for (const char* t : {"X_D_PRJ3", "X_D_VOL3", "X_D_FILE3"})
        defineRecordTable(t);
    addProject("X_D_PRJ3", 1, "P-1", "鉴定");
    addRecord("X_D_VOL3", 11, 1, "V-11", "卷");
    addRecord("X_D_FILE3", 101, 11, "F-101", "件");
    ASSERT_TRUE(UpdateRecordCascade(s(), 1, "X_D_PRJ3", "Set ATTR=7", "STATUS=0"));
    EXPECT_EQ(cell("X_D_PRJ3", 1, "ATTR"), "7");
    EXPECT_EQ(cell("X_D_VOL3", 11, "ATTR"), "7");
    EXPECT_EQ(cell("X_D_FILE3", 101, "ATTR"), "7");
    // The live tables of the type are not touched.
    EXPECT_EQ(count("D_VOL3", "ATTR=7") + count("D_FILE3", "ATTR=7"), 0);
}

TEST_P(LogicalDelete, CascadeByLevelWithBoundValues)
{
    ASSERT_TRUE(UpdateRecordCascade(s(), 11, "D_VOL3", "Set BMID=?", "", {"部门'一"}));
    EXPECT_EQ(cell("D_VOL3", 11, "BMID"), "部门'一");
    EXPECT_EQ(count("D_FILE3", "BMID IS NOT NULL"), 2);  // 101 and 102: an empty condition is 1=1
    ASSERT_TRUE(UpdateRecordCascade(s(), 201, "D_FILE3", "Set PAGES=9", "STATUS=0"));
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE PAGES=9"), (QList<int>{201}));
    EXPECT_FALSE(UpdateRecordCascade(s(), 1, "D_PRJ3;DROP", "Set PAGES=9", ""));
}

TEST_P(LogicalDelete, TheConditionTakesItsBindsAtEveryPlaceItStands)
{
    // Rows marked by one user with a quote in the code; rows of another user stay as they are.
    run("UPDATE D_VOL3 SET DELTOR='a''b'");
    run("UPDATE D_FILE3 SET DELTOR='a''b' WHERE DID<>101");
    run("UPDATE D_FILE3 SET DELTOR='other' WHERE DID=101");
    const QString cond = "DELTOR=? AND PAGES=?";
    const QVariantList binds{"a'b", 3};
    // A project's cascade carries the condition twice in its files' statement.
    run("UPDATE D_PRJ3 SET DELTOR='a''b'");
    ASSERT_TRUE(UpdateRecordCascade(s(), 1, "D_PRJ3", "Set ATTR=?", cond, {5}, binds));
    EXPECT_EQ(cell("D_PRJ3", 1, "ATTR"), "5");
    EXPECT_EQ(dids("SELECT DID FROM D_VOL3 WHERE ATTR=5 ORDER BY DID"), (QList<int>{11, 12}));
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE ATTR=5 ORDER BY DID"), (QList<int>{102, 103}));
    ASSERT_TRUE(UpdateRecordCascade(s(), 21, "D_VOL3", "Set ATTR=6", cond, {}, binds));
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE ATTR=6"), (QList<int>{201}));
    ASSERT_TRUE(UpdateRecordCascade(s(), 101, "D_FILE3", "Set ATTR=7", cond, {}, binds));
    EXPECT_EQ(count("D_FILE3", "ATTR=7"), 0);  // another user's row
    ASSERT_TRUE(UpdateRecordCascade(s(), 101, "D_FILE3", "Set ATTR=7", cond, {}, {"other", 3}));
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE ATTR=7"), (QList<int>{101}));
}

TEST_P(LogicalDelete, StoppedOrContinuedWhenTheRecycleBinFails)
{
    // A number taken by a failed insert may stay unused (PostgreSQL's sequence): the next
    // attempt fails too.
    failAt("S_HSZ", "INSERT", 1);
    failAt("S_HSZ", "INSERT", 2);
    const QStringList before = everything();
    projects.select({1});
    prompter.queueAnswers({true, false});  // delete: yes; go on without the bin: no
    EXPECT_FALSE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", true));
    EXPECT_EQ(prompter.texts(), (QStringList{"确定要删除选中的数据吗!", "写入回收站出错，删除后数据将丢失，要继续删除吗？", "删除失败"}));
    EXPECT_EQ(everything(), before);

    prompter.clear();
    prompter.queueAnswers({true});  // without messages only the bin question is asked
    ASSERT_TRUE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", false));
    EXPECT_EQ(prompter.texts(), (QStringList{"写入回收站出错，删除后数据将丢失，要继续删除吗？"}));
    EXPECT_EQ(deleted("D_PRJ3"), (QList<int>{2}));
    EXPECT_EQ(count("S_HSZ"), 0);
    EXPECT_EQ(count("S_LOG"), 1);
}

TEST_P(LogicalDelete, ReadOnlyGridDeletesWithoutRecycleBinRows)
{
    projects.select({1});
    projects.setReadOnly(true);
    ASSERT_TRUE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", false));
    EXPECT_EQ(deleted("D_PRJ3"), (QList<int>{2}));
    EXPECT_EQ(count("S_HSZ"), 0);
}

TEST_P(LogicalDelete, NothingSelectedOrNotConfirmed)
{
    EXPECT_FALSE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", false));
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(DeleteSelectedRecords(s(), nullptr, "D_PRJ3", "3", "", true));
    EXPECT_EQ(prompter.texts(), (QStringList{"请先选择数据!"}));
    prompter.clear();
    EXPECT_FALSE(UpdateSelectedRecords(s(), &projects, "D_PRJ3", "Set ATTR=1", ""));
    EXPECT_EQ(prompter.texts(), (QStringList{"请先选择数据!"}));
    projects.select({0});
    prompter.queueAnswers({false});
    EXPECT_FALSE(DeleteSelectedRecords(s(), &projects, "D_PRJ3", "3", "", true));
    EXPECT_TRUE(deleted("D_PRJ3").isEmpty());
}

TEST_P(LogicalDelete, CollectionModuleWidensTheConditionForOwnRows)
{
    // Handed-over volumes with ATTREX 1 under both projects, not live.
    run("UPDATE D_VOL3 SET STATUS=1, ATTREX=1 WHERE DID IN (11,21)");
    projects.select({0, 1});  // project 1 created by the clerk, project 2 by someone else
    ASSERT_TRUE(UpdateSelectedRecords(s(), &projects, "D_PRJ3", "Set ATTR=5", "STATUS=0"));
    EXPECT_EQ(dids("SELECT DID FROM D_VOL3 WHERE ATTR=5"), QList<int>{});  // outside the collection module

    run("UPDATE D_PRJ3 SET ATTR=0");
    state.CurrentModule = "收集整编";
    ASSERT_TRUE(UpdateSelectedRecords(s(), &projects, "D_PRJ3", "Set ATTR=5", "STATUS=0"));
    EXPECT_EQ(dids("SELECT DID FROM D_PRJ3 WHERE ATTR=5 ORDER BY DID"), (QList<int>{1, 2}));
    EXPECT_EQ(dids("SELECT DID FROM D_VOL3 WHERE ATTR=5 ORDER BY DID"), (QList<int>{11}));
    // A SET text without STATUS recomputes nothing.
    EXPECT_TRUE(projects.recalculated.isEmpty());
}

TEST_P(LogicalDelete, DetailGridRecomputesItsParentOnce)
{
    MemoryGrid volumes;
    volumes.addRow({{"DID", 11}});
    volumes.addRow({{"DID", 21}});
    volumes.select({0, 1});
    volumes.setParent(&projects);
    projects.setCurrent(1);  // the parent grid stands on project 2
    ASSERT_TRUE(UpdateSelectedRecords(s(), &volumes, "D_VOL3", "Set STATUS=1", "STATUS=0"));
    EXPECT_TRUE(volumes.recalculated.isEmpty());
    EXPECT_EQ(projects.recalculated, (QList<int>{2}));
    EXPECT_EQ(deleted("D_FILE3"), (QList<int>{101, 102, 201}));
    EXPECT_EQ(volumes.suspended, 1);
    EXPECT_EQ(volumes.resumed, 1);
}

TEST_P(LogicalDelete, SoftDeleteProjectWithLog)
{
    run("UPDATE D_FILE3 SET ATTR=1 WHERE DID=101");  // not archived: outside the condition
    ASSERT_TRUE(SoftDeleteProjectRows(s(), 1, "D_PRJ3", " ATTR=0  AND STATUS<>1 ", 0, 0, 1, true));
    EXPECT_EQ(deleted("D_PRJ3"), (QList<int>{1}));
    EXPECT_EQ(deleted("D_VOL3"), (QList<int>{11, 12}));
    EXPECT_EQ(deleted("D_FILE3"), (QList<int>{102}));
    EXPECT_EQ(cell("D_PRJ3", 1, "DELTOR"), "clerk");
    EXPECT_EQ(cell("D_VOL3", 12, "DELTOR"), "old");
    EXPECT_EQ(cell("S_LOG", 1, "DETAIL"), "删除");
    EXPECT_EQ(cell("S_LOG", 1, "KEYWORD"), "P-1");
    EXPECT_EQ(cell("S_LOG", 1, "TITLE"), "一号工程");
    EXPECT_EQ(cell("S_LOG", 1, "LIBCODE"), "3");
    EXPECT_EQ(cell("S_HSZ", 1, "LB"), "删除项目");
    EXPECT_EQ(cell("S_HSZ", 1, "SRCID"), "1");
    EXPECT_EQ(cell("S_HSZ", 1, "KEYWORD"), "P-1");
}

TEST_P(LogicalDelete, SoftDeleteVolumeAndFile)
{
    ASSERT_TRUE(SoftDeleteVolumeRows(s(), 11, "D_VOL3", "", 2, 3, 1, true));
    EXPECT_EQ(cell("D_VOL3", 11, "ATTR"), "2");
    EXPECT_EQ(cell("D_VOL3", 11, "ATTREX"), "3");
    EXPECT_EQ(deleted("D_FILE3"), (QList<int>{101, 102}));
    EXPECT_EQ(cell("D_FILE3", 102, "DELTOR"), "clerk");  // the empty condition is 1=1
    EXPECT_EQ(cell("S_HSZ", 1, "LB"), "删除案卷");
    EXPECT_EQ(cell("S_LOG", 1, "KEYWORD"), "V-11");
    // The file variant ignores the condition.
    ASSERT_TRUE(SoftDeleteFileRows(s(), 201, "D_FILE3", "1=0", 0, 0, 1, true));
    EXPECT_EQ(cell("D_FILE3", 201, "STATUS"), "1");
    EXPECT_EQ(cell("S_LOG", 2, "DETAIL"), "删除文件");
    EXPECT_EQ(cell("S_HSZ", 2, "LB"), "删除文件");
    EXPECT_EQ(cell("S_HSZ", 2, "TITLE"), "件201");
    // Without Log nothing is logged.
    ASSERT_TRUE(SoftDeleteFileRows(s(), 103, "D_FILE3", "", 0, 0, 1, false));
    EXPECT_EQ(count("S_LOG") + count("S_HSZ"), 4);
}

TEST_P(LogicalDelete, SoftDeleteIsAllOrNothing)
{
    const QStringList before = everything();
    failAt("D_FILE3", "UPDATE", 101);
    EXPECT_FALSE(SoftDeleteProjectRows(s(), 1, "D_PRJ3", "", 0, 0, 1, true));
    EXPECT_EQ(everything(), before);  // the log rows went with the updates
    run("DROP TABLE S_HSZ");
    EXPECT_FALSE(SoftDeleteFileRows(s(), 201, "D_FILE3", "", 0, 0, 1, true));
    EXPECT_EQ(cell("D_FILE3", 201, "STATUS"), "0");
    EXPECT_EQ(count("S_LOG"), 0);
}

// Two clients deleting at once, each by the single-row deletion (its log row, then its
// recycle-bin row) and by the grid deletion (recycle bin, then log) in opposite orders: neither
// waits for the other's numbering, nothing fails, every log and recycle-bin row is there.
TEST_P(LogicalDelete, TwoClientsDeletingAtOnce)
{
    const int pairs = 200;
    run("DELETE FROM D_FILE3");
    for (int did = 1; did <= 4 * pairs; ++did)
        addRecord("D_FILE3", did, 0, QStringLiteral("K%1").arg(did), QStringLiteral("T%1").arg(did));
    QProcess a, b;
    const QStringList args = {testDb->connString(), testDb->programDir()};
    a.start(QStringLiteral(PELOR_DELETE_WORKER),
            args + QStringList{"1", QString::number(pairs), "soft"});
    b.start(QStringLiteral(PELOR_DELETE_WORKER),
            args + QStringList{QString::number(2 * pairs + 1), QString::number(pairs), "grid"});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().constData() << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().constData() << b.readAllStandardError().constData();
    EXPECT_EQ(count("D_FILE3", "STATUS=1"), 4 * pairs);
    EXPECT_EQ(count("S_LOG"), 4 * pairs);
    EXPECT_EQ(count("S_HSZ"), 4 * pairs);
    // Every deleted row has its own recycle-bin row.
    EXPECT_EQ(count("S_HSZ", "SRCTENNAME='D_FILE3'"), 4 * pairs);
    bool ok = false;
    EXPECT_EQ(db().scalar("SELECT COUNT(DISTINCT SRCID) FROM S_HSZ", {}, &ok).toInt(), 4 * pairs);
}

PELOR_BOTH_BACKENDS(LogicalDelete);
