// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing the files of records (recycle-bin and log rows, the question after a recycle-bin
// failure asked with nothing held) and purging recycled files, which keeps a stored file that a
// copied record's index row still names.
#include "attach_fixture.h"
#include "efiles/attach/ClearEFiles.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreEFile.h"
#include "platform/Progress.h"
#include "support/FtpTestServer.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs clearing and purging on both database backends and then compares rows, prompts and stored
// files with what each case should leave. ClearDb seeds two records and a grid that selects both;
// its tests queue the prompter's answers before the call, because the questions come up while the
// clear is running. PurgeDb uploads files to a loopback server first, so that a purge can be
// judged by what is still on disk. Both build on AttachDb, which supplies the session, the
// prompter and the row helpers.
class ClearDb : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        record(1, "有文件", "K-1", 1);
        record(2, "无文件", "K-2", 1);
        indexRow(10, 1, "ftp", "", "", "a.pdf", "E_File3\\20090305");
        indexRow(11, 1, "ftp", "", "", "b.pdf", "E_File3\\20090305");
        indexRow(12, 2, "ftp", "", "", "old.pdf", "E_File3\\20090305");
        // Record 2 is left with no live file. DELTOR stays NULL here, which later tells this
        // earlier deletion from the rows the clear marks itself.
        run("UPDATE E_FILE3 SET STATUS=1 WHERE DID=12");
        grid.addRow({{"DID", 1}, {"题名", "有文件"}, {"ATTACHED", 1}});
        grid.addRow({{"DID", 2}, {"题名", "无文件"}, {"ATTACHED", 1}});
        grid.select({0, 1});
        clock.set(QDateTime(QDate(2010, 5, 6), QTime(7, 8, 9)));
    }
    RowsGrid grid;
    SilentProgress progress;
};

}  // namespace

TEST_P(ClearDb, ClearingTheSelectionSoftDeletesLiveFilesWithRecycleAndLogRowsPerRow)
{
    prompter.queueAnswers({true});
    ASSERT_TRUE(ClearSelectedEFiles(s(), "3", "D_FILE3", &grid, progress));
    EXPECT_EQ(prompter.texts(), QStringList({"确定要清空选中条目下挂接的所有电子文件吗?", "清空电子文件成功"}));
    // Rows 10 and 11 are newly marked and row 12 was marked in SetUp, which makes 3.
    EXPECT_EQ(count("E_FILE3", "STATUS=1"), 3);
    EXPECT_EQ(count("E_FILE3", "DELTOR='ROOT' AND DID IN (10,11)"), 2);
    // The row cleared before keeps its own deletion.
    EXPECT_EQ(count("E_FILE3", "DELTOR IS NULL AND DID=12"), 1);
    EXPECT_EQ(count("D_FILE3", "ATTACHED=0"), 2);
    // The row without live files is cleared all the same: a recycle and a log row each.
    EXPECT_EQ(count("S_HSZ"), 2);
    EXPECT_EQ(count("S_HSZ", "LB='清空电子文件' AND SRCID=2"), 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='清空电子文件' AND FQR='清空电子文件'"), 2);
    EXPECT_EQ(count("S_LOG", "TITLE='无文件'"), 1);
    // Progress counts selected records, not index rows: 2 records against 3 rows in E_FILE3.
    EXPECT_EQ(progress.total(), 2);
    EXPECT_EQ(progress.position(), 2);
    EXPECT_EQ(grid.suspended, grid.resumed);
}

TEST_P(ClearDb, ARecycleBinFailureAnsweredNoChangesNothingAndIsAskedWithNoTransactionOpen)
{
    // The whole table is compared afterwards, so a change in any column shows, not just one in
    // STATUS.
    const QStringList before = snapshot("E_FILE3");
    run("DROP TABLE S_HSZ");
    QList<bool> inTransaction;
    // Runs for each box shown. A transaction left open while a user thinks would keep its locks
    // for that whole time, so all three boxes must record false.
    prompter.whileShown = [&](const ShownBox&) { inTransaction << db().inTransaction(); };
    // Yes to clearing, then no to going on without the recycle bin.
    prompter.queueAnswers({true, false});
    EXPECT_FALSE(ClearSelectedEFiles(s(), "3", "D_FILE3", &grid, progress));
    EXPECT_EQ(prompter.texts(), QStringList({"确定要清空选中条目下挂接的所有电子文件吗?",
                                             "写入回收站出错，清空后数据将丢失，要继续清空吗？", "清空电子文件出错"}));
    EXPECT_EQ(inTransaction, QList<bool>({false, false, false}));
    EXPECT_EQ(snapshot("E_FILE3"), before);
    EXPECT_EQ(count("S_LOG"), 0);
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 2);
}

TEST_P(ClearDb, ARecycleBinFailureAnsweredYesClearsWithoutRecycleRows)
{
    run("DROP TABLE S_HSZ");
    // The second yes accepts the loss of the recycle rows only; the log still gets its 2 rows.
    prompter.queueAnswers({true, true});
    EXPECT_TRUE(ClearSelectedEFiles(s(), "3", "D_FILE3", &grid, progress));
    EXPECT_EQ(count("E_FILE3", "STATUS=1"), 3);
    EXPECT_EQ(count("S_LOG"), 2);
    EXPECT_TRUE(prompter.hasShown("清空电子文件成功"));
}

TEST_P(ClearDb, AFailingRowUndoesTheWholeRunAndARefusedQuestionOrRightDoNothing)
{
    const QStringList before = snapshot("E_FILE3");
    // No: nothing happens.
    prompter.queueAnswers({false});
    EXPECT_FALSE(ClearSelectedEFiles(s(), "3", "D_FILE3", &grid, progress));
    EXPECT_EQ(snapshot("E_FILE3"), before);
    EXPECT_EQ(count("S_HSZ"), 0);
    // A user without the right is told so.
    prompter.clear();
    state.CurrentUser.UserCode = "clerk";
    state.CurrentUser.DID = "7";
    EXPECT_FALSE(ClearSelectedEFiles(s(), "3", "D_FILE3", &grid, progress));
    // The refusal is the only box, so the right is checked before the question is asked and no
    // answer has to be queued.
    EXPECT_EQ(prompter.texts(), QStringList{"您的权限级别不够,请跟系统管理员联系!"});
    state.CurrentUser.UserCode = "ROOT";
    state.CurrentUser.DID = "1";
    // The second row's update fails: the first row's clearing, recycle and log rows go too.
    if (isPostgres())
        run("ALTER TABLE E_FILE3 ADD CONSTRAINT NOT_TWO CHECK (NOT (PID=2 AND DELTOR IS NOT NULL AND DID<>12))");
    else
        run("CREATE TRIGGER NOT_TWO BEFORE UPDATE ON E_FILE3 WHEN NEW.PID=2 BEGIN SELECT RAISE(ABORT, 'two'); END");
    // Gives record 2 a live file for the clear to update; row 12 alone would not do, as the clear
    // leaves it untouched. The insert itself passes the rule above, because DELTOR is still NULL.
    indexRow(13, 2, "ftp", "", "", "new.pdf", "E_File3\\20090305");
    // Row 13 is missing from the first snapshot, so a new one is needed to compare with.
    const QStringList withNew = snapshot("E_FILE3");
    prompter.clear();
    prompter.queueAnswers({true});
    EXPECT_FALSE(ClearSelectedEFiles(s(), "3", "D_FILE3", &grid, progress));
    EXPECT_TRUE(prompter.hasShown("清空电子文件出错"));
    EXPECT_EQ(snapshot("E_FILE3"), withNew);
    EXPECT_EQ(count("S_HSZ"), 0);
    EXPECT_EQ(count("S_LOG"), 0);
    // Record 1 was cleared before the failure, so its flag has to come back with the rollback.
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 2);
}

TEST_P(ClearDb, ClearingOneRecordWithLogWritesItsRowsEvenWithoutLiveFiles)
{
    // The last argument decides on the recycle and log rows: true writes one of each for record 2,
    // while false for record 1 below leaves S_HSZ at 1.
    ASSERT_TRUE(ClearRecordEFiles(s(), "3", "D_FILE3", 2, "2011-02-03 04:05:06", true));
    EXPECT_EQ(count("S_HSZ", "SRCID=2 AND LB='清空电子文件'"), 1);
    EXPECT_EQ(text("SELECT KEYWORD FROM S_HSZ"), "K-2");
    EXPECT_EQ(count("S_LOG", "TITLE='无文件' AND DETAIL='清空电子文件'"), 1);
    ASSERT_TRUE(ClearRecordEFiles(s(), "3", "D_FILE3", 1, "2011-02-03 04:05:06", false));
    EXPECT_EQ(count("E_FILE3", "STATUS=1 AND PID=1"), 2);
    // The deletion time is the 2011 text passed in, not the 2010 time of the fixture's clock.
    EXPECT_EQ(AsDateTime(db().scalar("SELECT DELTIME FROM E_FILE3 WHERE DID=10")),
              QDateTime(QDate(2011, 2, 3), QTime(4, 5, 6)));
    EXPECT_EQ(count("S_HSZ"), 1);
    // A library code that is no name part clears nothing.
    EXPECT_FALSE(ClearRecordEFiles(s(), "3 OR 1=1", "D_FILE3", 1, {}, false));
}

PELOR_BOTH_BACKENDS(ClearDb);

namespace {

class PurgeDb : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok());
        ASSERT_TRUE(server.makeFolder("arch"));
        StorageConfig c;
        c.name = "ftp";
        c.ccfs = kStorageFileServer;
        c.server = "127.0.0.1";
        c.port = QString::number(server.port());
        c.user = "keeper";
        c.password = "p;w";
        // Must name the folder made above, since onServer looks for the files under arch.
        c.dbName = "/arch";
        config = addConfig(c);
        setEncryption(0);
        SchemaBuilder builder(s());
        // A second library, for the case where another library's index names the same stored file.
        ASSERT_TRUE(CreateEFileIndexTable(builder, "E_FILE5"));
    }
    // Stores a file and answers its name and folder on the server.
    std::pair<QString, QString> stored(const QString& name)
    {
        writeFile(programPath(name), Patterned(300, 3));
        UploadRun run;
        QString n, l;
        // StoreEFile fills in the name and folder, and the index rows must be built from these
        // instead of the local name.
        EXPECT_TRUE(StoreEFile(s(), run, n, l, config, programPath(name), "3", "7", nullptr));
        run.end();
        return {n, l};
    }
    // Looks on the local disk under the server's root instead of asking over FTP. Index rows
    // separate folders with backslashes, so A\B is looked up as arch/A/B.
    bool onServer(const std::pair<QString, QString>& f) const
    {
        return QFileInfo::exists(
            QDir(server.root()).filePath("arch/" + QString(f.second).replace('\\', '/') + "/" + f.first));
    }
    // User and password must equal those in the configuration built in SetUp, or the uploads could
    // not log in.
    FtpTestServer server{"keeper", "p;w", "gbk"};
    TFWQPZ config;
};

}  // namespace

TEST_P(PurgeDb, APurgeKeepsAStoredFileACopyStillNamesAndRemovesTheOthers)
{
    const auto shared = stored("shared.pdf");
    const auto own = stored("own.pdf");
    const auto handed = stored("handed.pdf");
    record(7, "回收", "", 1, 1);
    indexRow(1, 7, "ftp", "", "", shared.first, shared.second);
    indexRow(2, 7, "ftp", "", "", own.first, own.second);
    indexRow(3, 7, "ftp", "", "", handed.first, handed.second);
    run("UPDATE E_FILE3 SET STATUS=1 WHERE PID=7");
    // A copied record's row in the same library, a handed-over one's in another.
    indexRow(4, 8, "ftp", "", "", shared.first, shared.second);
    run("INSERT INTO E_FILE5 (DID, PID, PZM, EFILENAME, PATHNAME, STATUS, ATTR, ATTREX) VALUES (1, 9, 'ftp', ?, ?, 0, 0, 0)",
        {handed.first, handed.second});
    // Only own.pdf has no other row naming it. The check has to reach past the purged library, as
    // handed.pdf is named only in E_FILE5. The result is 1 although three index rows go, so it is
    // no count of rows or files.
    EXPECT_EQ(PurgeRecycledRecord(s(), "D_FILE3", "3", 7), 1);
    EXPECT_TRUE(onServer(shared));
    EXPECT_TRUE(onServer(handed));
    EXPECT_FALSE(onServer(own));
    EXPECT_EQ(count("E_FILE3", "PID=7"), 0);
    EXPECT_EQ(count("E_FILE3", "DID=4"), 1);
    EXPECT_EQ(count("D_FILE3", "DID=7"), 0);
}

TEST_P(PurgeDb, PurgingAnIndexEntryRemovesItsFilesButNeverTheRecord)
{
    const auto f = stored("only.pdf");
    record(7, "在用", "", 1, 0);
    run("UPDATE D_FILE3 SET STATUS=1 WHERE DID=7");
    indexRow(1, 7, "ftp", "", "", f.first, f.second);
    // This row has no folder, and PATHNAME becomes NULL below. The purge must still drop it,
    // though nothing was uploaded for it.
    indexRow(2, 7, "库", "E_DB1", "4", "in-store.pdf", "");
    run("UPDATE E_FILE3 SET STATUS=1, PATHNAME=NULL WHERE DID=2");
    run("UPDATE E_FILE3 SET STATUS=1 WHERE DID=1");
    // Added after the status updates, so it stays live and is the one row of record 7 that
    // survives.
    indexRow(3, 7, "ftp", "", "", "live.pdf", f.second);
    // Naming the index table instead of D_FILE3 limits the purge to the recycled files, even
    // though the record itself has STATUS 1 here.
    EXPECT_EQ(PurgeRecycledRecord(s(), "E_FILE3", "3", 7), 1);
    EXPECT_FALSE(onServer(f));
    EXPECT_EQ(text("SELECT COUNT(*) FROM E_FILE3 WHERE PID=7"), "1");
    EXPECT_EQ(count("E_FILE3", "DID=3"), 1);
    EXPECT_EQ(count("D_FILE3", "DID=7"), 1);
    // A live record is never removed by a purge of its table either.
    EXPECT_EQ(PurgeRecycledRecord(s(), "D_FILE3", "3", 1), 1);
    // Names that are no plain identifiers are refused.
    EXPECT_EQ(PurgeRecycledRecord(s(), "D_FILE3;DROP", "3", 7), 0);
}

PELOR_BOTH_BACKENDS(PurgeDb);

TEST_P(PurgeDb, IndexTablesHaveAnIndexOnPidAndTheUpgradeAddsItWhereMissing)
{
    // The statement counts indexes by a bound name, so anything above 0 means the index is there.
    const QString probe = db().dialect().indexCountStatement();
    auto indexed = [&](const QString& table) {
        return db().scalar(probe, {EFileParentIndexName(table)}).toInt() > 0;
    };
    EXPECT_TRUE(indexed("E_FILE3"));
    EXPECT_TRUE(indexed("E_FILE5"));
    // Puts the table in the state of one created without the index.
    run(db().dialect().dropIndex(EFileParentIndexName("E_FILE5"), "E_FILE5"));
    ASSERT_FALSE(indexed("E_FILE5"));
    // No table is passed: the upgrade has to find E_FILE5 by itself.
    EXPECT_TRUE(EnsureEFileParentIndexes(s()));
    EXPECT_TRUE(indexed("E_FILE5"));
    // Once there, the index is left as it is.
    EXPECT_TRUE(EnsureEFileParentIndexes(s()));
}
