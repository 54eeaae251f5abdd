// SPDX-License-Identifier: GPL-3.0-or-later
// 文件迁移 through the workspace on both databases: the counts, levels and roll-ups of every
// volume touched, the log rows, the refusals, and the rollback of a failing roll-up.
#include "archive/operations/FileMigration.h"
#include "core/Query.h"
#include "saving_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class FileMigration : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"P_MJ"});
        run("DELETE FROM P_MJ");
        run("INSERT INTO P_MJ(MJDM,MJMC) VALUES(1,'内部'),(2,'秘密'),(3,'机密')");
        addField("D_VOL2", "YMFW", "页码范围", 40);
        // V1 with f1 (3 pages, 秘密) and f2 (7, 内部); V2 with f3 (12, 内部); V3 with f4 (5, 机密).
        addRow("D_VOL2", 1, -1, "001", "u1");
        addRow("D_VOL2", 2, -1, "001", "u1");
        addRow("D_VOL2", 3, -1, "001", "u1");
        file(11, 1, 3, "秘密");
        file(12, 1, 7, "内部");
        file(21, 2, 12, "内部");
        file(31, 3, 5, "机密");
        run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(1,'D_FILE2','D_VOL2','YS','YMFW',"
            "'最小值-最大值')");
        open("01", "D_VOL2", 2);
        prompter.clear();
    }
    void file(int did, int pid, int pages, const char* level)
    {
        addRow("D_FILE2", did, pid, "001", "u1");
        run("UPDATE D_FILE2 SET YS=?, MJ=?, KEYWORD=?, TITLE=? WHERE DID=?",
            {pages, QString::fromUtf8(level), QStringLiteral("K%1").arg(did), QStringLiteral("T%1").arg(did), did});
    }
    // Marks the files of the current volume whose DIDs are given (a search shows files of
    // several volumes: the file grid's rows are then those of the row filter).
    void markFiles(const QList<int>& dids)
    {
        file_().Marks().clear();
        const QList<int> rows = rowsOf(file_());
        for (int did : dids)
            file_().Marks().mark(int(rows.indexOf(did)));
        ws->EnterGrid(file_());
    }
    ArchiveGrid& file_() { return *SavingDb::file; }
    bool migrate(int target)
    {
        return RunFileMigration(s(), *ws, [target](ArchiveGrid&) { return target; });
    }
    QString volValue(int did, const char* field)
    {
        return text(QStringLiteral("SELECT %1 FROM D_VOL2 WHERE DID=?").arg(QString::fromLatin1(field)), {did});
    }
};

}  // namespace

TEST_P(FileMigration, MovingAFileRecomputesBothVolumesAndLogsTheMove)
{
    ASSERT_EQ(rowsOf(file_()), (QList<int>{11, 12}));
    markFiles({11});
    ASSERT_TRUE(migrate(2));
    EXPECT_EQ(text("SELECT PID FROM D_FILE2 WHERE DID=11"), "2");
    EXPECT_EQ(volValue(2, "WJJS"), "2");
    EXPECT_EQ(volValue(2, "YMFW"), "3-12");
    EXPECT_EQ(volValue(2, "MJ"), "秘密");
    EXPECT_EQ(volValue(1, "WJJS"), "1");
    EXPECT_EQ(volValue(1, "YMFW"), "7-7");
    EXPECT_EQ(volValue(1, "MJ"), "内部");
    EXPECT_EQ(count("S_LOG", "OPERATION='文件迁移'"), 1);
    EXPECT_EQ(text("SELECT DETAIL FROM S_LOG WHERE OPERATION='文件迁移'"), "DID为11的文件从DID为1的案卷转移到DID为2的案卷内");
    EXPECT_EQ(text("SELECT KEYWORD FROM S_LOG WHERE OPERATION='文件迁移'"), "K11");
    EXPECT_EQ(text("SELECT TITLE FROM S_LOG WHERE OPERATION='文件迁移'"), "T11");
    EXPECT_EQ(prompter.texts().last(), "文件迁移成功.");
    EXPECT_EQ(rowsOf(file_()), (QList<int>{12}));
}

TEST_P(FileMigration, RefusalsChangeNothing)
{
    struct Case {
        bool onFiles;
        QList<int> marked;
        int target;
        QString message;
    } cases[] = {
        {false, {}, 2, "只允许做卷内文件的迁移."},
        {true, {}, 2, "请选择要迁移的数据."},
        {true, {11}, 1, "同一案卷内不允许操作."},
        {true, {11}, 0, ""},  // no volume chosen
    };
    for (const Case& c : cases) {
        prompter.clear();
        if (c.onFiles)
            markFiles(c.marked);
        else
            ws->EnterGrid(*vol);
        EXPECT_FALSE(migrate(c.target));
        EXPECT_EQ(prompter.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message}) << c.target;
    }
    EXPECT_EQ(text("SELECT PID FROM D_FILE2 WHERE DID=11"), "1");
    EXPECT_EQ(count("S_LOG", "OPERATION='文件迁移'"), 0);
}

TEST_P(FileMigration, FilesOfTwoVolumesRecomputeBoth)
{
    // f2 of V1 and f3 of V2 (as a search shows them) into V3.
    ASSERT_TRUE(MoveFilesToVolume(s(), file_(), vol.get(), 2, 3, {12, 21}));
    EXPECT_EQ(volValue(3, "WJJS"), "3");
    EXPECT_EQ(volValue(3, "MJ"), "机密");
    EXPECT_EQ(volValue(1, "WJJS"), "1");
    EXPECT_EQ(volValue(1, "YMFW"), "3-3");
    EXPECT_EQ(volValue(1, "MJ"), "秘密");
    // A volume left without files: no count, no range, no level.
    EXPECT_EQ(volValue(2, "WJJS"), "0");
    EXPECT_EQ(volValue(2, "YMFW"), "");
    EXPECT_EQ(volValue(2, "MJ"), "");
    EXPECT_EQ(count("S_LOG", "OPERATION='文件迁移' AND DETAIL LIKE '%DID为2的案卷转移%'"), 1);
}

// The log rows follow the order the files were given in, numbered without gaps: a file given
// twice is moved and logged once, a file that is gone is neither.
TEST_P(FileMigration, LogRowsFollowTheGivenOrderOneAFile)
{
    run("DELETE FROM S_LOG");
    run("INSERT INTO S_LOG(DID,OPERATION) VALUES(40,'其他')");
    run("UPDATE D_FILE2 SET KEYWORD=NULL WHERE DID=12");
    ASSERT_TRUE(MoveFilesToVolume(s(), file_(), vol.get(), 2, 3, {21, 11, 999, 12, 21}));
    QStringList logged;
    Query q(db());
    ASSERT_TRUE(q.open("SELECT DID,DETAIL,KEYWORD,TITLE,LIBCODE,OPERATION FROM S_LOG WHERE OPERATION='文件迁移' ORDER BY DID"));
    for (; !q.eof(); q.next()) {
        QStringList row;
        for (int i = 0; i < 6; ++i)
            row << q.value(i).toString();
        logged << row.join('|');
    }
    EXPECT_EQ(logged,
              (QStringList{"41|DID为21的文件从DID为2的案卷转移到DID为3的案卷内|K21|T21|2|文件迁移",
                           "42|DID为11的文件从DID为1的案卷转移到DID为3的案卷内|K11|T11|2|文件迁移",
                           "43|DID为12的文件从DID为1的案卷转移到DID为3的案卷内||T12|2|文件迁移"}));
    EXPECT_EQ(count("S_LOG", "OPERATION='文件迁移' AND OPERTIME IS NOT NULL AND KEYWORD IS NULL"), 1);
    EXPECT_EQ(count("D_FILE2", "PID=3"), 4);
    EXPECT_EQ(volValue(3, "WJJS"), "4");
    EXPECT_EQ(volValue(2, "WJJS"), "0");
}

TEST_P(FileMigration, AFailingRollUpTakesBackTheMovesAndTheLogRows)
{
    // The destination of a second rule is gone from the table but still catalogued.
    run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD,DYGZ) VALUES(2,'D_FILE2','D_VOL2','YS','ZYS','求和')");
    run("ALTER TABLE D_VOL2 RENAME COLUMN ZYS TO ZYS_GONE");
    const QString countBefore = volValue(2, "WJJS");
    markFiles({11, 12});
    EXPECT_FALSE(migrate(2));
    EXPECT_EQ(prompter.texts().last(), "文件迁移失败.");
    EXPECT_EQ(count("D_FILE2", "PID=1"), 2);
    EXPECT_EQ(count("S_LOG", "OPERATION='文件迁移'"), 0);
    EXPECT_EQ(volValue(2, "WJJS"), countBefore);
    EXPECT_EQ(volValue(2, "YMFW"), "");
    EXPECT_FALSE(db().inTransaction());
}

PELOR_BOTH_BACKENDS(FileMigration);
