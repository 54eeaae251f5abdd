// SPDX-License-Identifier: GPL-3.0-or-later
// File servers: pyftpdlib on a free loopback port, names on the wire in GBK as the installations'
// file servers take them, the dated and the rule layouts, fetches and their failures.
#include "efiles/store/FetchEFile.h"
#include "efiles/store/FileServerUpload.h"
#include "efiles/store/StoreEFile.h"
#include "settings/SaveRules.h"
#include "store_fixture.h"
#include "support/FtpTestServer.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs stores and fetches against a live local FTP server and checks both ends: the files in the
// server's folder and the bytes that come back. The fixture starts a server for the test, and its
// store() helper follows a successful StoreEFile with the index row by which the fetches find the
// file, so the row has to exist before a fetch. In the dated layout an UploadRun carries one
// connection from store to store, which is why connections are counted. Messages gather in the
// shared prompter, which is cleared before failing steps whose exact texts are compared.
const char* kFetchFailed = "文件下载失败,请检查文件服务器配置";

class StoreFtpDb : public StoreDb {
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it is
        // tested here before the server is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok()) << "pyftpdlib did not start";
        ASSERT_TRUE(server.makeFolder("arch"));
    }
    // Port 0 stands for the fixture's own server, and the default password is the one that server
    // was started with. A test passes another port or password to get a configuration that cannot
    // connect or log in.
    StorageConfig ftpConfig(const QString& name, const QString& root, int port = 0, const QString& password = "p;w")
    {
        StorageConfig c;
        c.name = name;
        c.ccfs = kStorageFileServer;
        c.server = "127.0.0.1";
        c.port = QString::number(port ? port : server.port());
        c.user = "keeper";
        c.password = password;
        // For a file server the root folder travels in the field that is otherwise a database
        // name.
        c.dbName = root;
        return c;
    }
    // Maps a path on the server to the local disk, so a test can look at stored bytes without
    // going through FTP.
    QString onServer(const QString& path) const { return QDir(server.root()).filePath(path); }
    // Stores the file for record 7 of library 3 and writes its index row.
    bool store(UploadRun& run, const TFWQPZ& c, const QString& file, int did, QString* name = nullptr,
               QString* location = nullptr)
    {
        QString n, l;
        const bool ok = StoreEFile(s(), run, n, l, c, file, "3", "7", nullptr);
        // The row is written on success only. The two empty arguments are the places where a file
        // kept in a database has its location and name.
        if (ok)
            indexRow(did, 7, c.name, "", "", n, l);
        // Name and location are handed out after a failure as well, so a caller can look at what
        // StoreEFile left in them.
        if (name)
            *name = n;
        if (location)
            *location = l;
        return ok;
    }
    FtpTestServer server{"keeper", "p;w", "gbk"};
};

}  // namespace

TEST_P(StoreFtpDb, ADatedEncryptedStoreLandsInTheDayFolderAndComesBackDecrypted)
{
    const TFWQPZ c = addConfig(ftpConfig("ftp", "/arch"));
    // 204803 bytes is an odd length, so work done in blocks of an even size ends with a partial
    // block.
    const QByteArray bytes = Patterned(200 * 1024 + 3);
    writeFile(programPath("报告.pdf"), bytes);
    // The day folder comes from this clock: 5 March 2009 gives 200935, without leading zeros.
    clock.set(QDateTime(QDate(2009, 3, 5), QTime(10, 0)));
    UploadRun run;
    QString name, location;
    ASSERT_TRUE(store(run, c, programPath("报告.pdf"), 1, &name, &location));
    EXPECT_TRUE(QRegularExpression("^ENCRYPT_\\{[0-9A-F-]{36}\\}\\.pdf$").match(name).hasMatch()) << qPrintable(name);
    EXPECT_EQ(location, "E_File3\\200935");
    // The location is kept with a backslash, while on the server it is two nested folders below
    // the root.
    const QString stored = onServer("arch/E_File3/200935/" + name);
    ASSERT_TRUE(QFileInfo::exists(stored));
    EXPECT_NE(ReadAll(stored), bytes);
    EXPECT_TRUE(workFiles("ENCRYPT_").isEmpty());
    // The trace tells the upload got to its end, every step on the way written.
    const QString trace =
        QDir(workDir()).filePath(QDir(workDir()).entryList({"pelor-*"}, QDir::Dirs).value(0) + "/ftperror.ini");
    // The first step has the configured root after its number; the later ones hold their number
    // alone.
    EXPECT_EQ(ReadIniString(trace, "提示", "提示1"), "1/arch");
    for (int step = 2; step <= 7; ++step)
        EXPECT_EQ(ReadIniString(trace, "提示", QString("提示%1").arg(step)), QString::number(step)) << step;

    // Two days of one folder, on the run's one connection.
    for (QDate day : {QDate(2010, 1, 11), QDate(2010, 11, 1)}) {
        clock.set(QDateTime(day, QTime(9, 0)));
        // 11 January and 1 November both shorten to 2010111, so the two days share a folder. Rows
        // 2 and 3 are told apart by their GUID names, and both files must survive there.
        ASSERT_TRUE(store(run, c, programPath("报告.pdf"), day.month() == 1 ? 2 : 3, &name, &location));
        EXPECT_EQ(location, "E_File3\\2010111");
    }
    EXPECT_EQ(QDir(onServer("arch/E_File3/2010111")).entryList(QDir::Files).size(), 2);
    // Counted before the fetches below, so the figure covers just the three stores.
    EXPECT_EQ(server.connections(), 1);
    run.end();

    const EFileListItem item{"报告", "pdf", "ftp", "1"};
    // The cache fetch decrypts, hence the comparison with the source file. A null item yields an
    // empty path.
    const QString cached = FetchEFileToCache(s(), &item, "3");
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_EQ(Sha256Of(cached), Sha256Of(programPath("报告.pdf")));
    EXPECT_EQ(FetchEFileToCache(s(), nullptr, "3"), "");
    // The fetch itself hands the encrypted file to its caller under the ENCRYPT_ name.
    QString path = QDir(workDir()).filePath("x.pdf");
    // The path is passed by reference and rewritten: x.pdf goes in, ENCRYPT_x.pdf comes out, and
    // the caller must go on with the new name.
    ASSERT_TRUE(FetchEFile(s(), "3", "2", path));
    EXPECT_EQ(QFileInfo(path).fileName(), "ENCRYPT_x.pdf");
    EXPECT_NE(ReadAll(path), bytes);
    int code = -1;
    // Unlike FetchEFile, the quiet fetch writes decrypted bytes under exactly the name it was
    // given and reports through the code.
    ASSERT_TRUE(FetchEFileQuiet(s(), "3", "3", QDir(workDir()).filePath("q.pdf"), code));
    EXPECT_EQ(code, kFetched);
    EXPECT_EQ(ReadAll(QDir(workDir()).filePath("q.pdf")), bytes);
    ClearEFileCache();
    EXPECT_TRUE(QDir(EFileCacheDir()).entryList(QDir::Files).isEmpty());
}

TEST_P(StoreFtpDb, RootsWithOrWithoutTheirBackslashAndALeadingBackslashMeetTheFile)
{
    ASSERT_TRUE(server.makeFolder("arch/E_File3/2010111"));
    writeFile(onServer("arch/E_File3/2010111/f.bin"), "bytes");
    const struct {
        const char* root;
        const char* path;
    } cases[] = {{"arch", "E_File3\\2010111"}, {"arch\\", "E_File3\\2010111"}, {"arch", "\\E_File3\\2010111"},
                 {"/arch/", "E_File3\\2010111"}};
    int did = 0;
    for (const auto& k : cases) {
        SCOPED_TRACE(k.root);
        // An index row finds its root through the configuration's name, so every root needs a
        // configuration of its own.
        const QString name = QString("c%1").arg(++did);
        addConfig(ftpConfig(name, k.root));
        indexRow(did, 7, name, "", "", "f.bin", k.path);
        QString path = QDir(workDir()).filePath(name);
        ASSERT_TRUE(FetchEFile(s(), "3", QString::number(did), path));
        EXPECT_EQ(ReadAll(path), "bytes");
        int code = -1;
        EXPECT_TRUE(FetchEFileQuiet(s(), "3", QString::number(did), path + "q", code));
        EXPECT_EQ(code, kFetched);
    }
}

TEST_P(StoreFtpDb, TheRuleLayoutNamesFoldersAndFilesAfterTheRecord)
{
    // Without encryption the names carry no ENCRYPT_ prefix and the stored bytes can be compared
    // directly.
    setEncryption(0);
    const TFWQPZ c = addConfig(ftpConfig("ftp", "arch\\"));
    // The BH value holds separators and a parent step. Used as it is, it would lead out of its
    // folder; it has to become the single component a_.._b.
    run("INSERT INTO D_FILE3 (DID, TITLE, ND, BH, STATUS) VALUES (7, '报告', '2009', 'a/../b', 0)");
    TDalx owner;
    owner.ownerDid = "1";
    owner.tableKey = "D_FILE3";
    // This switch puts the library's name, 文书档案, in front of the folders made by the rule.
    owner.rule.mainDirByName = true;
    owner.rule.folderRuleOn = true;
    owner.rule.folderRule = "年度\\编号";
    owner.rule.fileNameRuleOn = true;
    owner.rule.fileNameRule = "编号-题名";
    ASSERT_TRUE(WriteEFileSaveRule(s(), owner));
    writeFile(programPath("scan.pdf"), "pdf bytes");
    UploadRun run;
    QString name, location;
    ASSERT_TRUE(store(run, c, programPath("scan.pdf"), 1, &name, &location));
    EXPECT_EQ(name, "a_.._b-报告.pdf");
    EXPECT_EQ(location, "文书档案\\2009\\a_.._b\\");
    EXPECT_FALSE(run.client);  // the rule layout connects for each file
    ASSERT_TRUE(store(run, c, programPath("scan.pdf"), 2));
    // The suffix counts the index rows the record already has: none at the first store, two at
    // this one, hence "-2". It works only because store() adds a row after each file.
    ASSERT_TRUE(store(run, c, programPath("scan.pdf"), 3, &name));
    EXPECT_EQ(server.connections(), 3);
    EXPECT_EQ(name, "a_.._b-报告-2.pdf");
    EXPECT_EQ(ReadAll(onServer("arch/文书档案/2009/a_.._b/a_.._b-报告-2.pdf")), "pdf bytes");
    // Where the file or folder would have ended up had the ".." in BH been followed.
    EXPECT_FALSE(QFileInfo::exists(onServer("b")));
    QString path = QDir(workDir()).filePath("back.pdf");
    ASSERT_TRUE(FetchEFile(s(), "3", "3", path));
    EXPECT_EQ(ReadAll(path), "pdf bytes");

    // Only the folder rule (read by the next run: a run reads its rule once): a GUID name under
    // "\<values>".
    owner.rule.mainDirByName = false;
    owner.rule.fileNameRuleOn = false;
    ASSERT_TRUE(WriteEFileSaveRule(s(), owner));
    UploadRun next;
    ASSERT_TRUE(store(next, c, programPath("scan.pdf"), 4, &name, &location));
    // With no library folder in front the location begins with a backslash, and it still ends with
    // one.
    EXPECT_EQ(location, "\\2009\\a_.._b\\");
    EXPECT_TRUE(QRegularExpression("^\\{[0-9A-F-]{36}\\}\\.pdf$").match(name).hasMatch()) << qPrintable(name);
    EXPECT_TRUE(QFileInfo::exists(onServer("arch/2009/a_.._b/" + name)));
    // Name and location are given just as the store returned them; the root is found through the
    // configuration's name.
    ASSERT_TRUE(DeleteServerFile(s(), "ftp", name, location));
    EXPECT_FALSE(QFileInfo::exists(onServer("arch/2009/a_.._b/" + name)));
    prompter.clear();
    EXPECT_FALSE(DeleteServerFile(s(), "none", name, location));
    EXPECT_EQ(prompter.texts(), QStringList{"获取服务器配置名失败!"});
}

TEST_P(StoreFtpDb, QuietFetchTellsAMissingRowAnUnreachableServerAndAMissingFolderApart)
{
    ASSERT_TRUE(server.makeFolder("arch/d"));
    writeFile(onServer("arch/d/f.bin"), "x");
    // Starting and stopping a second server yields a port where nothing listens any more, so the
    // connection fails at once.
    FtpTestServer stopped{"keeper", "p;w", "gbk"};
    ASSERT_TRUE(stopped.ok());
    const int deadPort = stopped.port();
    stopped.stop();
    addConfig(ftpConfig("up", "arch"));
    addConfig(ftpConfig("down", "arch", deadPort));
    indexRow(1, 7, "down", "", "", "f.bin", "d");
    indexRow(2, 7, "up", "", "", "f.bin", "missing");
    indexRow(3, 7, "up", "", "", "gone.bin", "d");
    // A missing index row counts as success with a code of its own. A missing folder and a missing
    // file share one code, since both fail after the connection stands.
    const struct {
        const char* did;
        bool result;
        int code;
    } cases[] = {{"99", true, kNoIndexRow}, {"1", false, kServerUnreachable}, {"2", false, kTransferFailed},
                 {"3", false, kTransferFailed}};
    for (const auto& k : cases) {
        int code = -1;
        const QString path = QDir(workDir()).filePath("q.bin");
        EXPECT_EQ(FetchEFileQuiet(s(), "3", k.did, path, code), k.result) << k.did;
        EXPECT_EQ(code, k.code) << k.did;
        EXPECT_FALSE(QFileInfo::exists(path)) << k.did;
        // The download goes through a .part file, which must not stay behind either.
        EXPECT_FALSE(QFileInfo::exists(path + ".part")) << k.did;
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(StoreFtpDb, AWrongPasswordAStoppedServerOrACutFileFailWithTheirMessagesAndLeaveNoFile)
{
    // 48 MiB keeps the last upload going long enough for the server to be stopped in the middle of
    // it.
    const QByteArray bytes = Patterned(48 * 1024 * 1024);
    writeFile(programPath("big.pdf"), bytes);
    // A wrong password: nothing stored, the fetch says the server cannot be reached.
    const TFWQPZ wrong = addConfig(ftpConfig("wrong", "arch", 0, "bad"));
    UploadRun run;
    QString name, location;
    EXPECT_FALSE(StoreEFile(s(), run, name, location, wrong, programPath("big.pdf"), "3", "7", nullptr));
    EXPECT_EQ(name, "-1");
    EXPECT_FALSE(run.client);
    indexRow(1, 7, "wrong", "", "", "f.bin", "d");
    QString path = QDir(workDir()).filePath("w.bin");
    prompter.clear();
    EXPECT_FALSE(FetchEFile(s(), "3", "1", path));
    // Two messages in this order: first the cause, then the general failure of the fetch.
    EXPECT_EQ(prompter.texts(), (QStringList{"连接FTP服务器发生错误！", kFetchFailed}));
    EXPECT_FALSE(QFileInfo::exists(path));

    // A file the server does not have.
    const TFWQPZ c = addConfig(ftpConfig("ftp", "arch"));
    ASSERT_TRUE(server.makeFolder("arch/d"));
    indexRow(2, 7, "ftp", "", "", "none.bin", "d");
    prompter.clear();
    path = QDir(workDir()).filePath("n.bin");
    EXPECT_FALSE(FetchEFile(s(), "3", "2", path));
    EXPECT_EQ(prompter.texts(), (QStringList{"文件不存在！", kFetchFailed}));
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(path + ".part"));

    // A cut encrypted file is refused by the cache and the quiet fetch alike.
    clock.set(QDateTime(QDate(2012, 5, 6), QTime(8, 0)));
    writeFile(programPath("small.pdf"), Patterned(100000));
    ASSERT_TRUE(store(run, c, programPath("small.pdf"), 3, &name, &location));
    run.end();
    {
        QFile f(onServer("arch/E_File3/201256/" + name));
        // The shortened file still transfers without an FTP error, so the loss of ten bytes can be
        // noticed only when it is decrypted.
        ASSERT_TRUE(f.resize(f.size() - 10));
    }
    const EFileListItem item{"t", ".pdf", "ftp", "3"};
    EXPECT_EQ(FetchEFileToCache(s(), &item, "3"), "");
    EXPECT_TRUE(QDir(EFileCacheDir()).entryList(QDir::Files).isEmpty());
    int code = -1;
    path = QDir(workDir()).filePath("cut.pdf");
    EXPECT_FALSE(FetchEFileQuiet(s(), "3", "3", path, code));
    EXPECT_EQ(code, kTransferFailed);
    EXPECT_FALSE(QFileInfo::exists(path));

    // The server stopped in the middle of an upload: a failure, the run's client gone, no
    // encrypted copy left behind.
    run.progress = [this](qint64 done, qint64) {
        // Waiting for the first bytes puts the failure inside the transfer, not in the connecting.
        // The fixture's server is gone afterwards, so this step has to come last.
        if (done > 0)
            server.stop();
    };
    EXPECT_FALSE(StoreEFile(s(), run, name, location, c, programPath("big.pdf"), "3", "7", nullptr));
    EXPECT_EQ(name, "-1");
    EXPECT_FALSE(run.client);
    EXPECT_TRUE(workFiles("ENCRYPT_").isEmpty());
}

// Runs the tests above on both database backends, PostgreSQL and SQLite.
PELOR_BOTH_BACKENDS(StoreFtpDb);
