// SPDX-License-Identifier: GPL-3.0-or-later
// Attaching files to records over a file server (pyftpdlib on loopback) and over storage
// databases, the index rows and log rows the runs write, and two clients attaching at once.
#include "attach_fixture.h"
#include "efiles/attach/AttachEFile.h"
#include "efiles/attach/UploadProgress.h"
#include "efiles/store/FileServerUpload.h"
#include "support/FtpTestServer.h"

#include <QDirIterator>
#include <QProcess>
#include <QSet>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs AttachEFile and its silent twin against a loopback file server and against storage
// databases, then checks what a run leaves in each place: index rows in E_FILE3, the log row in
// S_LOG, the stored copies, the messages and the calls made on the upload window. Requests carry a
// flat list of triples: record DID, file path, title. AttachFtpDb and AttachStoreDb each prepare a
// configuration and records on top of AttachDb, and their tests share the window and prompter of
// the fixture.
const char* kPartly = "部分文件挂接成功.";
const char* kDone = "挂接成功.";
const char* kFailed = "挂接失败,请检查文件服务器配置";

// The server member starts with the fixture object, ahead of SetUp, so SetUp can check it and put
// its port into the configuration.
class AttachFtpDb : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok()) << "pyftpdlib did not start";
        // This folder is the dbName of the configuration below, and onServer looks for the files
        // under it.
        ASSERT_TRUE(server.makeFolder("arch"));
        StorageConfig c;
        c.name = "ftp";
        c.ccfs = kStorageFileServer;
        c.server = "127.0.0.1";
        c.port = QString::number(server.port());
        c.user = "keeper";
        // User and password must equal the pair given to the server member. The semicolon has to
        // come through saving and reading the configuration unchanged, or the login fails.
        c.password = "p;w";
        c.dbName = "/arch";
        config = addConfig(c);
        setEncryption(0);
        record(1, "案卷A", "A-1");
        record(2, "案卷B", "B-1");
    }
    // The seed is the length of the name, so "a.pdf" and "b.pdf" hold the same bytes; tell such
    // files apart by name and not by content.
    QString file(const QString& name, int size = 1000)
    {
        const QString path = programPath(name);
        writeFile(path, Patterned(size, int(name.size())));
        return path;
    }
    // PATHNAME may hold backslashes, which become slashes here: path "x\y" and name "f.pdf" give
    // arch/x/y/f.pdf under the server's root.
    QString onServer(const QString& pathName, const QString& name) const
    {
        return QDir(server.root()).filePath("arch/" + QString(pathName).replace('\\', '/') + "/" + name);
    }
    // Sends the triples to library 3 under the configuration "ftp". No thumbnail maker is set, and
    // the window is the fixture's own, so its counts and flags stay readable after the call.
    bool attach(const QStringList& list, AttachOutcome* out = nullptr)
    {
        AttachRequest r;
        r.libCode = "3";
        r.configName = "ftp";
        r.list = list;
        return AttachEFile(s(), r, window, out);
    }
    FtpTestServer server{"keeper", "p;w", "gbk"};
    TFWQPZ config;
    SilentUploadProgress window;
};

}  // namespace

TEST_P(AttachFtpDb, AMissingFileAmongThreeLeavesTwoRowsAPartialMessageAndOneLogRow)
{
    // Nine strings are three triples, all for record 1. The second path was not written to disk,
    // and the third title is empty, so it is to come from the file name.
    const QStringList list{"1", file("一.pdf"), "第一", "1", programPath("没有.pdf"), "", "1", file("三.TIF"), ""};
    AttachOutcome out;
    // The run counts as a success although one file failed, because two were attached; the loss
    // shows in failed and in the message.
    EXPECT_TRUE(attach(list, &out));
    EXPECT_EQ(out.attached, 2);
    EXPECT_EQ(out.failed, 1);
    Query q(db());
    ASSERT_TRUE(q.open("SELECT DID, PID, STATUS, ATTR, ATTREX, PZM, EXT, TITLE, EFILENAME, PATHNAME, EFILEDB, "
                       "CREATOR, CREATETIME FROM E_FILE3 ORDER BY DID"));
    QStringList exts, titles;
    // A set, so that two rows sharing a DID would make its size 1 and fail the check below.
    QSet<int> dids;
    for (; !q.eof(); q.next()) {
        dids.insert(q.integer("DID"));
        EXPECT_EQ(q.integer("PID"), 1);
        EXPECT_EQ(q.integer("STATUS"), 0);
        EXPECT_EQ(q.integer("ATTR"), 0);
        EXPECT_EQ(q.integer("ATTREX"), 0);
        EXPECT_EQ(q.text("PZM").trimmed(), "ftp");
        EXPECT_EQ(q.text("CREATOR").trimmed(), "ROOT");
        // A file on a file server is found by PATHNAME and EFILENAME, so the row names no store
        // table.
        EXPECT_TRUE(q.value("EFILEDB").isNull());
        EXPECT_TRUE(AsDateTime(q.value("CREATETIME")).isValid());
        // The row names the file the server holds.
        EXPECT_TRUE(QFileInfo::exists(onServer(q.text("PATHNAME").trimmed(), q.text("EFILENAME").trimmed())))
            << qPrintable(q.text("EFILENAME"));
        exts << q.text("EXT").trimmed();
        titles << q.text("TITLE").trimmed();
    }
    EXPECT_EQ(dids.size(), 2);
    EXPECT_EQ(exts, QStringList({"pdf", "TIF"}));
    // The given title stays as it is, and the empty one becomes "三", the name of the file without
    // its extension.
    EXPECT_EQ(titles, QStringList({"第一", "三"}));
    EXPECT_EQ(prompter.texts(), QStringList{kPartly});
    // One row for the run, not one per file.
    EXPECT_EQ(count("S_LOG"), 1);
    EXPECT_EQ(text("SELECT OPERATION FROM S_LOG"), "挂接");
    EXPECT_EQ(text("SELECT DETAIL FROM S_LOG"), "电子文件挂接");
    EXPECT_EQ(text("SELECT TITLE FROM S_LOG"), "案卷A");
    // The log names the table of the record, D_FILE3, and not the index table that received the
    // rows.
    EXPECT_EQ(text("SELECT SRCTENNAME FROM S_LOG"), "D_FILE3");
    // The window was sized for a file server, counted all three and saw the bytes of the last.
    EXPECT_TRUE(window.opened && window.closed && window.forFileServer);
    EXPECT_EQ(window.total, 3);
    // The missing file is counted too, so the progress reaches its total even when a file fails.
    EXPECT_EQ(window.filesDone, 3);
    EXPECT_EQ(window.shown, QStringList({"1 一.pdf", "2 没有.pdf", "3 三.TIF"}));
    EXPECT_EQ(window.byteTotal, 1000);
    EXPECT_EQ(window.bytesDone, 1000);
}

TEST_P(AttachFtpDb, RecordsAThenBThenAAreABatchAndUntitledFilesTakeTheirNames)
{
    const QStringList list{"1", file("report.final.pdf"), "", "2", file("b.doc"), "", "1", file("noext"), ""};
    AttachOutcome out;
    EXPECT_TRUE(attach(list, &out));
    // Two distinct records give 3 here, since record 1 counts again when it returns after record
    // 2.
    EXPECT_EQ(out.records, 3);
    EXPECT_EQ(prompter.texts(), QStringList{kDone});
    // Just the last extension is cut off: "report.final.pdf" gives the title "report.final".
    EXPECT_EQ(text("SELECT TITLE FROM E_FILE3 WHERE EXT='pdf'"), "report.final");
    EXPECT_EQ(text("SELECT PID FROM E_FILE3 WHERE EXT='doc'"), "2");
    EXPECT_EQ(text("SELECT TITLE FROM E_FILE3 WHERE PID=1 AND TITLE='noext'"), "noext");
    EXPECT_EQ(count("S_LOG"), 1);
    EXPECT_EQ(text("SELECT OPERATION FROM S_LOG"), "批量挂接");
    EXPECT_EQ(text("SELECT DETAIL FROM S_LOG"), "电子文件批量挂接");
    // The log row of a batch carries no record title. COALESCE makes a NULL and an empty text read
    // alike.
    EXPECT_EQ(text("SELECT COALESCE(TITLE, '') FROM S_LOG"), "");
}

TEST_P(AttachFtpDb, AnEmptyListOrAMissingConfigurationShowsNoWindowAndFails)
{
    EXPECT_FALSE(attach({}));
    EXPECT_FALSE(window.opened);
    EXPECT_EQ(prompter.texts(), QStringList{kFailed});
    // Cleared so that the next check sees the message of the second call alone.
    prompter.clear();
    AttachRequest r;
    r.libCode = "3";
    r.configName = "无此配置";
    // The list is valid this time, which leaves the unknown configuration name as the reason for
    // failing.
    r.list = QStringList{"1", file("a.pdf"), ""};
    EXPECT_FALSE(AttachEFile(s(), r, window));
    EXPECT_FALSE(window.opened);
    EXPECT_EQ(prompter.texts(), QStringList{kFailed});
    EXPECT_EQ(count("E_FILE3"), 0);
    EXPECT_EQ(count("S_LOG"), 0);
}

TEST_P(AttachFtpDb, AnIndexRowThatCannotBeWrittenRemovesItsStoredCopyAndEndsTheRun)
{
    // Both statements make the database refuse a row titled 'bad', by a check constraint on
    // PostgreSQL and by a trigger on SQLite. The file is therefore already stored when writing its
    // index row fails.
    if (isPostgres())
        run("ALTER TABLE E_FILE3 ADD CONSTRAINT NO_BAD CHECK (TITLE <> 'bad')");
    else
        run("CREATE TRIGGER NO_BAD BEFORE INSERT ON E_FILE3 WHEN NEW.TITLE='bad' BEGIN SELECT RAISE(ABORT, 'bad'); END");
    // The refused file stands in the middle: a.pdf shows that earlier work is kept, c.pdf that the
    // run stops after the failure.
    const QStringList list{"1", file("a.pdf"), "", "1", file("b.pdf"), "bad", "1", file("c.pdf"), ""};
    AttachOutcome out;
    EXPECT_TRUE(attach(list, &out));
    EXPECT_EQ(out.attached, 1);
    EXPECT_EQ(prompter.texts(), QStringList{kPartly});
    EXPECT_EQ(count("E_FILE3"), 1);
    // Only the file with a row is left on the server; c.pdf was not sent at all.
    QStringList left;
    // Searches the subfolders as well, because files are stored in a PATHNAME folder below arch.
    QDirIterator it(QDir(server.root()).filePath("arch"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        left << it.next();
    ASSERT_EQ(left.size(), 1) << qPrintable(left.join(','));
    EXPECT_TRUE(left[0].endsWith(text("SELECT EFILENAME FROM E_FILE3")));
}

TEST_P(AttachFtpDb, TheSilentTwinShowsNoMessageAndDoesNotAdvanceTheWindow)
{
    AttachRequest r;
    r.libCode = "3";
    r.configName = "ftp";
    r.list = QStringList{"1", file("a.pdf"), "", "1", programPath("missing.pdf"), ""};
    // A maker is supplied on purpose: SWT staying NULL below shows that this call does not store
    // its picture.
    r.thumbnail = [](const QString&) { return QByteArray("picture"); };
    EXPECT_TRUE(AttachEFilesBatch(s(), r, window));
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_TRUE(window.opened && window.closed);
    EXPECT_TRUE(window.shown.isEmpty());
    EXPECT_EQ(window.filesDone, 0);
    EXPECT_EQ(count("E_FILE3"), 1);
    EXPECT_EQ(count("E_FILE3", "SWT IS NOT NULL"), 0);
    // The log row is written even though no message is shown.
    EXPECT_EQ(count("S_LOG"), 1);
}

TEST_P(AttachFtpDb, AThumbnailIsStoredInSwtWhenTheCallerMakesOne)
{
    AttachRequest r;
    r.libCode = "3";
    r.configName = "ftp";
    r.list = QStringList{"1", file("p.jpg"), "", "1", file("q.jpg"), ""};
    int asked = 0;
    // Counts its calls and returns a picture for p.jpg but an empty array for q.jpg, which must
    // leave SWT NULL.
    r.thumbnail = [&](const QString& path) {
        ++asked;
        return path.endsWith("p.jpg") ? QByteArray("\xff\xd8small", 7) : QByteArray();
    };
    // Without a maker no picture is asked for.
    EXPECT_TRUE(attach(r.list));
    EXPECT_EQ(count("E_FILE3", "SWT IS NOT NULL"), 0);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(AttachEFile(s(), r, window));
    EXPECT_EQ(asked, 2);
    Query q(db());
    ASSERT_TRUE(q.open("SELECT SWT FROM E_FILE3 WHERE SWT IS NOT NULL"));
    ASSERT_FALSE(q.eof());
    // Four rows exist by now, two from each run, and one of them has a picture.
    EXPECT_EQ(count("E_FILE3", "SWT IS NOT NULL"), 1);
    EXPECT_EQ(q.value(0).toByteArray(), QByteArray("\xff\xd8small", 7));
}

TEST_P(AttachFtpDb, TwoProcessesAttaching200FilesEachToOneLibraryGet400DistinctRows)
{
    const QString folder = programPath("many");
    ASSERT_TRUE(QDir().mkpath(folder));
    // Both workers read these same 200 files; their rows are told apart by the PID ranges starting
    // at 1000 and 2000.
    for (int i = 0; i < 200; ++i)
        writeFile(QDir(folder).filePath(QString("%1.txt").arg(i)), QByteArray::number(i));
    // Both processes start before either is waited for, so their runs can overlap and compete for
    // DIDs in E_FILE3.
    QProcess a, b;
    a.start(PELOR_ATTACH_WORKER, {testDb->connString(), testDb->programDir(), "ftp", folder, "1000", "200"});
    b.start(PELOR_ATTACH_WORKER, {testDb->connString(), testDb->programDir(), "ftp", folder, "2000", "200"});
    // The limit is in milliseconds, five minutes for each wait.
    ASSERT_TRUE(a.waitForFinished(300000) && b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().constData();
    EXPECT_EQ(count("E_FILE3"), 400);
    // If two workers took the same DID, this count would fall below 400.
    EXPECT_EQ(text("SELECT COUNT(DISTINCT DID) FROM E_FILE3"), "400");
    EXPECT_EQ(count("E_FILE3", "PID>=1000 AND PID<1200"), 200);
    EXPECT_EQ(count("E_FILE3", "PID>=2000 AND PID<2200"), 200);
}

PELOR_BOTH_BACKENDS(AttachFtpDb);

namespace {

// Uses storage databases in place of the file server. SetUp adds no configuration, so a test adds
// its own before it attaches.
class AttachStoreDb : public AttachDb {
protected:
    void SetUp() override
    {
        AttachDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        setEncryption(0);
        record(1, "案卷A");
    }
    // Expects configName to exist already. It attaches two files of different size and content to
    // record 1, then checks message, window and index rows; its ASSERT lines end this helper and
    // not the calling test.
    void attachTwo(const QString& configName)
    {
        writeFile(programPath("a.pdf"), Patterned(5000, 1));
        writeFile(programPath("b.tif"), Patterned(7000, 2));
        AttachRequest r;
        r.libCode = "3";
        r.configName = configName;
        r.list = QStringList{"1", programPath("a.pdf"), "", "1", programPath("b.tif"), ""};
        ASSERT_TRUE(AttachEFile(s(), r, window));
        EXPECT_EQ(prompter.texts(), QStringList{kDone});
        EXPECT_TRUE(window.opened);
        EXPECT_FALSE(window.forFileServer);
        Query q(db());
        ASSERT_TRUE(q.open("SELECT EFILENAME, EFILEDB, EFILEID, PATHNAME, EXT FROM E_FILE3 ORDER BY DID"));
        QStringList names;
        for (; !q.eof(); q.next()) {
            names << q.text("EFILENAME").trimmed();
            // A stored file is found by table and row number, EFILEDB and EFILEID, and PATHNAME
            // stays NULL. Rows of a file server are the other way round.
            EXPECT_TRUE(q.text("EFILEDB").startsWith("E_DB"));
            EXPECT_GT(q.integer("EFILEID"), 0);
            EXPECT_TRUE(q.value("PATHNAME").isNull());
        }
        EXPECT_EQ(names, QStringList({"a.pdf", "b.tif"}));
    }
    SilentUploadProgress window;
};

}  // namespace

TEST_P(AttachStoreDb, AStoreFileKeepsTheFilesUnderTheirNamesWithTheirSlots)
{
    // Saves the configuration first, since attachTwo passes on nothing but its name.
    addConfig(sqliteStore("库", programPath("store.db")));
    attachTwo("库");
}

TEST_P(AttachStoreDb, AStoreDatabaseOnTheServerKeepsTheFilesUnderTheirNamesWithTheirSlots)
{
    const std::optional<StorageConfig> c = postgresStore("服务器库");
    // Without a usable PostgreSQL server the test is skipped and not failed, whichever backend
    // holds the main database.
    if (!c)
        GTEST_SKIP() << "no PostgreSQL test server";
    addConfig(*c);
    attachTwo("服务器库");
}

TEST_P(AttachStoreDb, AnIndexRowThatCannotBeWrittenTakesItsFileOutOfTheStore)
{
    addConfig(sqliteStore("库", programPath("store.db")));
    if (isPostgres())
        run("ALTER TABLE E_FILE3 ADD CONSTRAINT NO_BAD CHECK (TITLE <> 'bad')");
    else
        run("CREATE TRIGGER NO_BAD BEFORE INSERT ON E_FILE3 WHEN NEW.TITLE='bad' BEGIN SELECT RAISE(ABORT, 'bad'); END");
    writeFile(programPath("a.pdf"), Patterned(5000, 1));
    writeFile(programPath("b.pdf"), Patterned(6000, 2));
    AttachRequest r;
    r.libCode = "3";
    r.configName = "库";
    r.list = QStringList{"1", programPath("a.pdf"), "", "1", programPath("b.pdf"), "bad"};
    EXPECT_TRUE(AttachEFile(s(), r, window));
    EXPECT_EQ(prompter.texts(), QStringList{kPartly});
    // A connection of the test's own to the store file, so the check does not rely on the code
    // that wrote it.
    Database store;
    ConnectTarget t;
    t.kind = DbKind::Sqlite;
    t.driver = "QSQLITE";
    t.databaseName = programPath("store.db");
    ASSERT_TRUE(store.open(t));
    // Only the file with its index row is left in the store.
    EXPECT_EQ(store.scalar("SELECT COUNT(*) FROM E_DB1").toInt(), 1);
    // The row left in the store must be the one the index row points at: its DID equals EFILEID.
    EXPECT_EQ(store.scalar("SELECT DID FROM E_DB1").toString(), text("SELECT EFILEID FROM E_FILE3"));
}

PELOR_BOTH_BACKENDS(AttachStoreDb);
