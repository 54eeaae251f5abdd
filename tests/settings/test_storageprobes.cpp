// SPDX-License-Identifier: GPL-3.0-or-later
// 测试配置 against real servers: pyftpdlib on a port other than 21, and the PostgreSQL test
// server reached as a KingBase storage database.
#include "core/ConnString.h"
#include "fake_views.h"
#include "settings/SettingsTexts.h"
#include "settings_fixture.h"
#include "support/FtpTestServer.h"

#include "core/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the storage settings' Test command against live servers and compares what the user is told
// with the expected message. probe() empties the prompter, sends Test through command() with a
// configuration, and joins the boxes it left with '|', so one box too many fails a comparison as
// surely as a wrong text. FtpStorageProbe adds an FTP server holding the folder 档案/2010 and builds
// configurations for it. Each suite is instantiated for both database backends at the end.
class StorageProbe : public StorageWindowDb {
protected:
    QString probe(const StorageConfig& c)
    {
        prompter.clear();
        command(c, &StorageConfigLogic::Test);
        return prompter.texts().join('|');
    }
};

class FtpStorageProbe : public StorageProbe {
protected:
    void SetUp() override
    {
        StorageProbe::SetUp();
        // A failed ASSERT or a skip in the base leaves just the base's SetUp, so it has to be
        // looked for here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(server.ok()) << "pyftpdlib did not start";
        ASSERT_TRUE(server.makeFolder("档案/2010"));
    }
    // Password and folder are the two values a test varies; the rest matches the running server,
    // so a failed probe can be traced to one of those two.
    StorageConfig config(const QString& password, const QString& folder) const
    {
        StorageConfig c;
        c.ccfs = kStorageFileServer;
        c.server = "127.0.0.1";
        c.port = QString::number(server.port());
        c.user = "keeper";
        c.password = password;
        c.dbName = folder;
        return c;
    }
    // Names travel in GBK unless 设置.ini says UTF-8.
    FtpTestServer server{"keeper", "p@ss;x", "gbk"};
};

}  // namespace

TEST_P(FtpStorageProbe, TheFileServerIsTriedOnItsConfiguredPort)
{
    // On port 21 the probe would also succeed if the configured port were ignored, so the test
    // means nothing there.
    ASSERT_NE(server.port(), 21);
    // The folder was made as 档案/2010; backslashes and a leading separator must lead to the same
    // place. An empty folder is accepted too.
    EXPECT_EQ(probe(config("p@ss;x", "\\档案\\2010")), settingstexts::kFtpOk);
    EXPECT_EQ(probe(config("p@ss;x", "")), settingstexts::kFtpOk);
    EXPECT_EQ(probe(config("wrong", "档案")), settingstexts::kFtpFailed);
    // The login is right here, so the missing folder alone has to turn the result into a failure.
    EXPECT_EQ(probe(config("p@ss;x", "档案\\missing")), settingstexts::kFtpFailed);
}

TEST_P(FtpStorageProbe, ASavedConfigurationIsTriedWithItsSealedPassword)
{
    // The configuration goes in through the view, is stored by Add and brought back by Show, so
    // Test works with the stored password and not with one just typed.
    view.fields = config("p@ss;x", "档案");
    view.fields.name = "ftp";
    logic->Add();
    logic->Show();
    ASSERT_EQ(view.fields.name, "ftp");
    // Drops whatever Add and Show reported, so that the list compared below holds Test's box
    // alone.
    prompter.clear();
    logic->Test();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kFtpOk});
}

TEST_P(StorageProbe, KingBaseReachesTheTestServerThroughTheConnectionLayer)
{
    if (!isPostgres())
        GTEST_SKIP() << "the storage database is the PostgreSQL test server";
    // A login role that must give its password (the test server trusts everyone else).
    const QString role = QStringLiteral("pelor_store_%1").arg(QRandomGenerator::global()->generate() % 100000000);
    // The semicolon and the closing brace both have a meaning in ODBC connection strings, so the
    // password arrives whole only if it is quoted properly. The wrong password tried later is the
    // same text without the brace.
    const QString password = "p@ss;x}";
    // PostgreSQL roles belong to the whole server and not to one database, so the random number
    // keeps runs that share the server apart.
    run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2' IN ROLE pelor_password_users").arg(role, password));
    StorageConfig c;
    c.dbType = kStoreKingBase;
    c.server = qEnvironmentVariable("PELOR_PG_HOST");
    c.port = qEnvironmentVariable("PELOR_PG_PORT");
    c.dbName = ConnValue(ParseConnString(testDb->connString()), "DATABASE");
    c.user = role;
    c.password = password;
    // EXPECT and not ASSERT from here on: a failed check must still reach the DROP ROLE at the
    // end, or the role would stay on the server.
    EXPECT_EQ(probe(c), settingstexts::kDbOk);
    c.password = "p@ss;x";
    EXPECT_EQ(probe(c), settingstexts::kDbFailed);
    // Looks for the start of the password, so a box quoting just a part of it is caught as well.
    for (const QString& box : prompter.texts())
        EXPECT_FALSE(box.contains("p@ss"));
    run(QStringLiteral("DROP ROLE %1").arg(role));
}

TEST_P(StorageProbe, UnicodeNamesWhen设置IniSaysSo)
{
    FtpTestServer utf8{"keeper", "pw"};
    ASSERT_TRUE(utf8.ok());
    ASSERT_TRUE(utf8.makeFolder("档案"));
    StorageConfig c;
    c.ccfs = kStorageFileServer;
    c.server = "127.0.0.1";
    c.port = QString::number(utf8.port());
    c.user = "keeper";
    c.password = "pw";
    c.dbName = "档案";
    // The server is the same in both probes and so is the configuration; the ini value written in
    // between is what turns failure into success, so it has to be read when Test runs.
    EXPECT_EQ(probe(c), settingstexts::kFtpFailed);
    ASSERT_TRUE(WriteIniValue(QDir(testDb->programDir()).filePath("设置.ini"), "FTP文件名UTF8", "FTP文件名UTF8",
                              1, "有效", 0, false));
    EXPECT_EQ(probe(c), settingstexts::kFtpOk);
}

TEST_P(StorageProbe, ASqliteStoreFileIsOpenedInAnExistingFolderOnly)
{
    StorageConfig c;
    c.dbType = kStoreSqlite;
    struct {
        const char* file;
        const char* box;
        bool made;
    } cases[] = {
        {"store.db", settingstexts::kDbOk, true},        // beside the program
        {"sub/store.db", settingstexts::kDbFailed, false},  // no such folder: nothing is made
    };
    for (const auto& k : cases) {
        c.dbName = k.file;
        EXPECT_EQ(probe(c), k.box) << k.file;
        // The relative name is looked up in the program folder. The box and the file must agree: a
        // reported failure leaves no file behind.
        EXPECT_EQ(QFileInfo::exists(QDir(testDb->programDir()).filePath(k.file)), k.made) << k.file;
        EXPECT_FALSE(QFileInfo::exists(QDir(testDb->programDir()).filePath("sub")));
    }
}

TEST_P(StorageProbe, KindsWithoutAReachableDriverReportAFailedConnection)
{
    StorageConfig c;
    c.server = "127.0.0.1";
    c.user = "u";
    c.password = "p";
    c.dbName = "store";
    // The other fields are filled in, so the kind decides the result; a store without a kind gets
    // the same message as the three servers.
    for (int kind : {kStoreSqlServer, kStoreOracle, kStoreDb2, kStoreNone}) {
        c.dbType = kind;
        EXPECT_EQ(probe(c), settingstexts::kDbFailed) << kind;
    }
}

PELOR_BOTH_BACKENDS(StorageProbe);
PELOR_BOTH_BACKENDS(FtpStorageProbe);
