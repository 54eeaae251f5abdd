// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/AdminLog.h"
#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/OperLog.h"
#include "core/RecycleBin.h"
#include "records_fixture.h"

using namespace pelor;
using namespace pelor::test;

// Checks the rows that the log writers leave in the database: the operation log S_LOG, the recycle
// bin S_HSZ and the administrator's log tables, which are made when first needed. Single rows are
// passed as structures; the grid functions build one row for each selected grid row. The TEST_P
// cases share the OperLogs fixture and read the stored cells back by DID, so they rely on
// numbering that starts at 1 in an empty table. Library codes take the same path in both S_LOG and
// S_HSZ: StoredLibCode turns them into the stored form.
TEST(LogCodes, StoredLibCode)
{
    // A leading QT becomes a minus sign, so QT12 is stored as -12 and stays apart from library 12;
    // plain numbers and the empty code pass unchanged.
    const struct {
        const char* code;
        const char* stored;
    } cases[] = {{"QT3", "-3"}, {"QT12", "-12"}, {"12", "12"}, {"", ""}, {"3", "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(StoredLibCode(c.code), c.stored) << c.code;
}

namespace {

// Adds to the records database a grid that matches its rows, and access to the server's time.
class OperLogs : public RecordsDb {
protected:
    // A file grid over D_FILE3 rows 1 to 3 (as its dataset names the columns).
    void fileGrid(MemoryGrid& g)
    {
        // Each record goes into the table and into the grid under the same DID. Grid rows count
        // from 0 and DIDs from 1, so grid row 2 is DID 3 with the number A-3.
        for (int i = 1; i <= 3; ++i) {
            addRecord("D_FILE3", i, -1, QStringLiteral("A-%1").arg(i), QStringLiteral("题名%1").arg(i));
            g.addRow({{"DID", i}, {"档号", QStringLiteral("A-%1").arg(i)}, {"题名", QStringLiteral("题名%1").arg(i)}});
        }
    }
    // The time as the log writers get it, from the database server; tests take it before and after
    // a write and expect the stamp to lie between the two.
    QDateTime serverNow() { return GetServerTime(db(), clock); }
};

}  // namespace

TEST_P(OperLogs, OneRowWithTheUserAndTheServerTime)
{
    const QDateTime before = serverNow();
    // The braces fill the row by position, so the order of the fields in the structure matters: a
    // field inserted in the middle would shift every text behind it. The cells below pin each
    // position to its column.
    ASSERT_TRUE(WriteOperLog(s(), {"QT3", "D_FILE3", "文书档案文件", "删除一条", "A-1", "题名", "删除", "批准人", "备注"}));
    const QDateTime after = serverNow();
    EXPECT_EQ(count("S_LOG"), 1);
    EXPECT_EQ(cell("S_LOG", 1, "LIBCODE"), "-3");
    EXPECT_EQ(cell("S_LOG", 1, "SRCTENNAME"), "D_FILE3");
    EXPECT_EQ(cell("S_LOG", 1, "SRCTCHNAME"), "文书档案文件");
    EXPECT_EQ(cell("S_LOG", 1, "DETAIL"), "删除一条");
    EXPECT_EQ(cell("S_LOG", 1, "KEYWORD"), "A-1");
    EXPECT_EQ(cell("S_LOG", 1, "TITLE"), "题名");
    EXPECT_EQ(cell("S_LOG", 1, "OPERATION"), "删除");
    EXPECT_EQ(cell("S_LOG", 1, "FQR"), "批准人");
    EXPECT_EQ(cell("S_LOG", 1, "BZ"), "备注");
    EXPECT_EQ(cell("S_LOG", 1, "USERCODE"), "clerk");
    EXPECT_EQ(cell("S_LOG", 1, "USERNAME"), "张三");
    const QDateTime stamp = AsDateTime(db().scalar("SELECT OPERTIME FROM S_LOG"));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    if (!isPostgres()) {
        // SQLite keeps the stamp as comparable text of whole seconds.
        EXPECT_EQ(cell("S_LOG", 1, "OPERTIME"), stamp.toString("yyyy-MM-dd HH:mm:ss"));
    }
}

// A time given in the row is stored as it is instead of the server's. Numbering goes on from the
// rows already present: after DID 40 comes 41, and the two later rows lie above that.
TEST_P(OperLogs, GivenTimeAndNextNumber)
{
    run("INSERT INTO S_LOG(DID,OPERATION) VALUES(40,'earlier')");
    const QDateTime t(QDate(2025, 3, 4), QTime(5, 6, 7));
    OperLogRow row;
    row.LibCode = "12";
    row.Operation = "登录系统";
    row.OperTime = t;
    ASSERT_TRUE(WriteOperLog(s(), row));
    EXPECT_EQ(AsDateTime(db().scalar("SELECT OPERTIME FROM S_LOG WHERE DID=41")), t);
    EXPECT_EQ(cell("S_LOG", 41, "LIBCODE"), "12");
    // An empty code stays empty; a register's code, not a number, too (the column is numeric).
    row.LibCode = "";
    // The same row is written again with only the code changed, so the operation and the time stay
    // as set above.
    ASSERT_TRUE(WriteOperLog(s(), row));
    row.LibCode = "SW";
    ASSERT_TRUE(WriteOperLog(s(), row));
    // Both codes end up as NULL, neither as 0 nor as a failed insert.
    EXPECT_EQ(count("S_LOG", "DID>41 AND LIBCODE IS NULL"), 2);
}

// Each table has its own limit: from 300 characters S_LOG keeps 254 and S_HSZ keeps 250. The cut
// counts characters, not bytes, and the write still succeeds.
TEST_P(OperLogs, TextsLongerThanTheirColumnAreCut)
{
    const QString title(300, QChar(0x6587));
    ASSERT_TRUE(WriteOperLog(s(), {"3", "D_FILE3", "", "", "", title, "删除"})) << qPrintable(db().lastError());
    EXPECT_EQ(cell("S_LOG", 1, "TITLE"), title.left(254));
    ASSERT_TRUE(WriteRecycleBin(s(), {"删除", "3", "", "", title, "1", "", "D_FILE3", "clerk"}));
    EXPECT_EQ(cell("S_HSZ", 1, "TITLE"), title.left(250));
}

// The failure is told by the return value alone; no message box may appear.
TEST_P(OperLogs, NothingWrittenWhenTheTableCannotBeRead)
{
    run("DROP TABLE S_LOG");
    EXPECT_FALSE(WriteOperLog(s(), {"3", "D_FILE3"}));
    EXPECT_EQ(prompter.shown().size(), 0);
}

// Log rows follow the order of the selection, not of the grid: 2, 0, 1 gives the keywords A-3, A-1
// and A-2.
TEST_P(OperLogs, GridRowsInSelectionOrder)
{
    MemoryGrid g;
    fileGrid(g);
    g.select({2, 0, 1});
    ASSERT_TRUE(WriteGridOperLog(s(), &g, "3", "D_FILE3", "文件", "删除", "删除", "", ""));
    EXPECT_EQ(dids("SELECT DID FROM S_LOG ORDER BY DID"), (QList<int>{1, 2, 3}));
    EXPECT_EQ(cell("S_LOG", 1, "KEYWORD"), "A-3");
    EXPECT_EQ(cell("S_LOG", 2, "KEYWORD"), "A-1");
    EXPECT_EQ(cell("S_LOG", 3, "TITLE"), "题名2");
    // All rows of one call share a single time, so they can be recognised as one operation.
    EXPECT_EQ(count("S_LOG", "OPERTIME=(SELECT OPERTIME FROM S_LOG WHERE DID=1)"), 3);
    // The grid is suspended once around the whole loop, not once for each row.
    EXPECT_EQ(g.suspended, 1);
    EXPECT_EQ(g.resumed, 1);
}

// The second insert is made to fail. The row written before it stays, the third is not tried, and
// the call answers false; so false does not mean that nothing was logged.
TEST_P(OperLogs, GridStopsAtTheFirstFailingRow)
{
    MemoryGrid g;
    fileGrid(g);
    g.select({0, 1, 2});
    failAt("S_LOG", "INSERT", 2);
    EXPECT_FALSE(WriteGridOperLog(s(), &g, "3", "D_FILE3", "", "删除", "删除", "", ""));
    EXPECT_EQ(count("S_LOG"), 1);
    // The grid must be resumed on the failing path too, or it would stay suspended after the
    // error.
    EXPECT_EQ(g.resumed, g.suspended);
}

// A missing grid and a grid with nothing selected are treated alike: the answer is false and no
// row is written.
TEST_P(OperLogs, GridWithoutSelection)
{
    MemoryGrid g;
    fileGrid(g);
    EXPECT_FALSE(WriteGridOperLog(s(), nullptr, "3", "D_FILE3", "", "删除", "删除", "", ""));
    EXPECT_FALSE(WriteGridOperLog(s(), &g, "3", "D_FILE3", "", "删除", "删除", "", ""));
    EXPECT_FALSE(WriteGridRecycleBin(s(), nullptr, "删除", "3", "", "", "D_FILE3", "clerk", ""));
    EXPECT_FALSE(WriteGridRecycleBin(s(), &g, "删除", "3", "", "", "D_FILE3", "clerk", ""));
    EXPECT_EQ(count("S_LOG") + count("S_HSZ"), 0);
}

// A project grid has no 档号 or 题名 column; the keyword and the title come from 项目代号 and 项目名称
// instead, in the log as well as in the recycle bin.
TEST_P(OperLogs, ProjectGridLogsCodeAndName)
{
    addProject("D_PRJ3", 4, "P-4", "大楼工程");
    MemoryGrid g;
    g.addRow({{"DID", 4}, {"项目代号", "P-4"}, {"项目名称", "大楼工程"}});
    g.select({0});
    ASSERT_TRUE(WriteGridOperLog(s(), &g, "3", "D_PRJ3", "", "删除", "删除", "", ""));
    EXPECT_EQ(cell("S_LOG", 1, "KEYWORD"), "P-4");
    EXPECT_EQ(cell("S_LOG", 1, "TITLE"), "大楼工程");
    ASSERT_TRUE(WriteGridRecycleBin(s(), &g, "删除", "3", "", "", "D_PRJ3", "clerk", ""));
    EXPECT_EQ(cell("S_HSZ", 1, "KEYWORD"), "P-4");
    EXPECT_EQ(cell("S_HSZ", 1, "TITLE"), "大楼工程");
}

TEST_P(OperLogs, RecycleBinRow)
{
    const QDateTime t(QDate(2025, 1, 2), QTime(3, 4, 5));
    // QT7 is converted as in the log and stored as -7. SRCID holds the DID of the deleted record,
    // which is what leads back to the source row.
    ASSERT_TRUE(WriteRecycleBin(s(), {"删除文件", "QT7", "收文库", "A-1", "题名", "15", "文件", "W_QT7", "clerk", "注", t}));
    EXPECT_EQ(cell("S_HSZ", 1, "LB"), "删除文件");
    EXPECT_EQ(cell("S_HSZ", 1, "LIBCODE"), "-7");
    EXPECT_EQ(cell("S_HSZ", 1, "LIBNAME"), "收文库");
    EXPECT_EQ(cell("S_HSZ", 1, "SRCID"), "15");
    EXPECT_EQ(cell("S_HSZ", 1, "SRCTCHNAME"), "文件");
    EXPECT_EQ(cell("S_HSZ", 1, "SRCTENNAME"), "W_QT7");
    EXPECT_EQ(cell("S_HSZ", 1, "DELTOR"), "clerk");
    EXPECT_EQ(cell("S_HSZ", 1, "BZ"), "注");
    EXPECT_EQ(AsDateTime(db().scalar("SELECT DELTIME FROM S_HSZ")), t);
    // Without a time the server's.
    const QDateTime before = serverNow();
    // Only the first field is given, so the others keep their defaults and must not make the
    // insert fail.
    ASSERT_TRUE(WriteRecycleBin(s(), {"删除"}));
    EXPECT_GE(AsDateTime(db().scalar("SELECT DELTIME FROM S_HSZ WHERE DID=2")), before);
}

// Grid rows 1 and 2 are the records 2 and 3, and these numbers go into SRCID, while the bin's own
// DIDs start at 1.
TEST_P(OperLogs, GridRecycleBinRowsAndReadOnlyGrid)
{
    MemoryGrid g;
    fileGrid(g);
    g.select({1, 2});
    ASSERT_TRUE(WriteGridRecycleBin(s(), &g, "删除", "3", "", "文件", "D_FILE3", "clerk", ""));
    EXPECT_EQ(dids("SELECT SRCID FROM S_HSZ ORDER BY DID"), (QList<int>{2, 3}));
    EXPECT_EQ(cell("S_HSZ", 1, "KEYWORD"), "A-2");
    EXPECT_EQ(cell("S_HSZ", 2, "TITLE"), "题名3");
    // A read-only grid counts as success with nothing to do: the answer is true, yet the count
    // stays at 2. A caller cannot conclude from true that rows were written.
    g.setReadOnly(true);
    EXPECT_TRUE(WriteGridRecycleBin(s(), &g, "删除", "3", "", "文件", "D_FILE3", "clerk", ""));
    EXPECT_EQ(count("S_HSZ"), 2);
}

// The first write creates the table, the second finds it and goes on with DID 2.
TEST_P(OperLogs, AdminLogCreatesItsTableOnce)
{
    EXPECT_FALSE(TableExists(db(), "S_CREATEAdminLOG"));
    ASSERT_TRUE(WriteAdminLog(s(), "创建用户", "S_USER", "用户表", "新用户 u1", "root", "超级用户", "创建成功"));
    EXPECT_EQ(count("S_CREATEAdminLOG"), 1);
    EXPECT_EQ(cell("S_CREATEAdminLOG", 1, "CZLX"), "创建用户");
    EXPECT_EQ(cell("S_CREATEAdminLOG", 1, "CZBYWM"), "S_USER");
    EXPECT_EQ(cell("S_CREATEAdminLOG", 1, "CZBZWM"), "用户表");
    EXPECT_EQ(cell("S_CREATEAdminLOG", 1, "CZNR"), "新用户 u1");
    EXPECT_EQ(cell("S_CREATEAdminLOG", 1, "YHDM"), "root");
    EXPECT_EQ(cell("S_CREATEAdminLOG", 1, "YHMC"), "超级用户");
    EXPECT_EQ(cell("S_CREATEAdminLOG", 1, "BZ"), "创建成功");
    // CZSJ is the local clock.
    EXPECT_EQ(AsDateTime(db().scalar("SELECT CZSJ FROM S_CREATEAdminLOG")), clock.now());
    ASSERT_TRUE(WriteAdminLog(s(), "修改用户", "S_USER", "用户表", "u1", "root", "超级用户", "修改成功"));
    EXPECT_EQ(dids("SELECT DID FROM S_CREATEAdminLOG ORDER BY DID"), (QList<int>{1, 2}));
    // On a table that exists this answers true and leaves its rows alone.
    EXPECT_TRUE(EnsureAdminLogTable(s(), "S_CREATEAdminLOG"));
    EXPECT_EQ(count("S_CREATEAdminLOG"), 2);
}

// S_ALL lists the tables, but its row may be missing while the table itself is still there. The
// next write must then add to the existing table, not replace it: both rows are found afterwards.
TEST_P(OperLogs, AdminLogKeepsATableThatLostItsCatalogueRow)
{
    ASSERT_TRUE(WriteAdminLog(s(), "创建用户", "S_USER", "用户表", "u1", "root", "", ""));
    run("DELETE FROM S_ALL WHERE TBLENNAME='S_CREATEAdminLOG'");
    ASSERT_TRUE(WriteAdminLog(s(), "修改用户", "S_USER", "用户表", "u1", "root", "", ""));
    EXPECT_EQ(count("S_CREATEAdminLOG"), 2);
}

TEST_P(OperLogs, OnDemandLogTables)
{
    // The name asked for and the name created can differ: s_createUserLog becomes S_CREATEUSERLOG,
    // while the other two keep their spelling.
    const struct {
        const char* asked;
        const char* table;
        const char* caption;
    } made[] = {
        {"s_createUserLog", "S_CREATEUSERLOG", "系统管理员创建用户日志"},
        {"S_QXLOG", "S_QXLOG", "系统管理员给用户赋权"},
        {"S_DeleteLOG", "S_DeleteLOG", "日志管理员操作日志"},
    };
    for (const auto& m : made) {
        ASSERT_TRUE(CreateAdminLogTable(s(), m.asked)) << m.asked << ": " << qPrintable(db().lastError());
        EXPECT_TRUE(TableExists(db(), m.table)) << m.table;
        EXPECT_EQ(text("SELECT TBLCHNAME FROM S_ALL WHERE TBLENNAME=?", {m.table}), m.caption);
        // The name of the field table is the table's name behind F_, so S_QXLOG gives F_S_QXLOG.
        EXPECT_EQ(text("SELECT FIELDTBL FROM S_ALL WHERE TBLENNAME=?", {m.table}), QString("F_") + m.table);
        EXPECT_EQ(text("SELECT TBLATTR FROM S_ALL WHERE TBLENNAME=?", {m.table}), "0");
        EXPECT_EQ(text("SELECT TBLTYPE FROM S_ALL WHERE TBLENNAME=?", {m.table}), "0");
        // Proves that the columns exist, and leaves a row that the refused second creation must
        // not remove.
        run(QString("INSERT INTO ") + m.table
            + "(DID,IP,USERCODE,USERNAME,CREATETIME,CREATENAME) VALUES('1','127.0.0.1','u','用户','2025-01-01 08:00:00','root')");
        // Made once: a second creation fails and leaves one catalogue row.
        EXPECT_FALSE(CreateAdminLogTable(s(), m.asked)) << m.asked;
        EXPECT_EQ(count("S_ALL", QString("TBLENNAME='") + m.table + "'"), 1);
        EXPECT_EQ(count(m.table), 1);
    }
    // The other two names are compared exactly; any other name is refused.
    EXPECT_FALSE(CreateAdminLogTable(s(), "s_qxlog"));
    EXPECT_FALSE(CreateAdminLogTable(s(), "S_USER"));
}

// Without S_ALL the new table cannot be registered, so the call has to take it away again;
// otherwise a table would remain that the catalogue does not know.
TEST_P(OperLogs, OnDemandLogTableIsNotLeftWhenItCannotBeRegistered)
{
    run("DROP TABLE S_ALL");
    EXPECT_FALSE(CreateAdminLogTable(s(), "S_QXLOG"));
    EXPECT_FALSE(TableExists(db(), "S_QXLOG"));
}

// Gives the TEST_P cases their backends; without an instantiation they would not run at all.
PELOR_BOTH_BACKENDS(OperLogs);
