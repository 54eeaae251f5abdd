// SPDX-License-Identifier: GPL-3.0-or-later
// The restrictions file, its send to a pyftpdlib server, and viewer packages through the file
// cipher.
#include "efiles/package/ViewerPackage.h"
#include "platform/FileCipher.h"
#include "settings/StorageConfig.h"
#include "store_fixture.h"
#include "support/FtpTestServer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// A file that cannot be opened gives an empty list, so callers see it as a wrong line count.
// Skipping empty parts drops the piece after a closing newline: sixteen terminated lines count as
// 16, not 17.
QStringList FileLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Makes the parent folders first, so a test can name a nested path such as EFILEVIEW/report.pdf in
// an empty temporary folder. A failed ASSERT leaves only this helper, and the calling test goes
// on.
void Write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

}  // namespace

TEST(ViewerRestrictionsFile, SixteenLinesForTheOptions)
{
    // The whole list is compared, so the order of the lines counts as well as their text. With no
    // option set, ViewComputerFirstOpen is still TRUE, and unset values are written as two single
    // quotes.
    const QStringList clear = SetFileLines({});
    EXPECT_EQ(clear, (QStringList{
                         "CopyScreenActive=FALSE", "CopyScreenValue=FALSE", "printFileActive=FALSE",
                         "printFileValue=FALSE", "SaveAsActive=FALSE", "SaveAsValue=FALSE",
                         "ViewNumActive=FALSE", "ViewNumValue=''", "ViewTimeIntervalActive=FALSE",
                         "ViewTimeIntervalBeginValue=''", "ViewTimeIntervalEndValue=''",
                         "ViewTimeIntervalLastViewValue=''", "ViewComputerActive=FALSE",
                         "ViewComputerFirstOpen=TRUE", "ViewComputerMacNo=''", "ViewComputerHardDisk=''"}));

    ViewerRestrictions r;
    r.print = true;
    r.oneComputer = true;
    r.viewCount = true;
    r.viewCountText = "3";
    r.viewPeriod = true;
    r.periodBegin = QDate(2010, 1, 1);
    r.periodEnd = QDate(2010, 1, 31);
    QTemporaryDir dir;
    // An older file is put in place first. If the writer appended instead of replacing, there
    // would be 17 lines and the stale one would still be found.
    Write(SetFilePath(dir.path()), "stale line\n");
    ASSERT_TRUE(WriteSetFileText(dir.path(), r));
    const QStringList lines = FileLines(SetFilePath(dir.path()));
    ASSERT_EQ(lines.size(), 16);
    // These are looked up in any order, since the order is fixed by the first comparison. The last
    // view value starts at the begin date, 2010-01-01, and the copy option, which was not set,
    // stays FALSE.
    for (const char* line : {"printFileActive=TRUE", "printFileValue=TRUE", "CopyScreenActive=FALSE",
                             "ViewNumActive=TRUE", "ViewNumValue=3", "ViewTimeIntervalActive=TRUE",
                             "ViewTimeIntervalBeginValue=2010-01-01", "ViewTimeIntervalEndValue=2010-01-31",
                             "ViewTimeIntervalLastViewValue=2010-01-01", "ViewComputerActive=TRUE",
                             "ViewComputerFirstOpen=TRUE"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
    EXPECT_FALSE(lines.contains("stale line"));
}

TEST(ViewerPackage, StagedFilesAreEncryptedUnderThePackageKey)
{
    // One folder plays the installation with its staged files, the other receives the finished
    // package.
    QTemporaryDir program, package;
    Write(QDir(program.path()).filePath("EFILEVIEW/report.pdf"), "%PDF-1.4 report bytes");
    Write(QDir(program.path()).filePath("EFileView.exe"), "viewer");
    Write(SetFilePath(program.path()), "x");
    EXPECT_TRUE(StagingHasFiles(program.path()));
    const PackageResult r = BuildViewerPackage(program.path(), package.path());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Encrypted files are listed by their path relative to the package folder: report.pdf becomes
    // EFILE/Encript_report.pdf.
    EXPECT_EQ(r.encrypted, QStringList{"EFILE/Encript_report.pdf"});
    const QString sealed = QDir(package.path()).filePath("EFILE/Encript_report.pdf");
    EXPECT_TRUE(HasCipherHeader(sealed));
    const QString back = QDir(package.path()).filePath("back.pdf");
    // The password is asked for again from the program folder, so getting the original bytes back
    // proves that the build encrypted under that same password.
    ASSERT_EQ(DecryptFile(sealed, back, FileCipherPassword(program.path(), CipherPassword::ViewerPackages)),
              CipherResult::Done);
    EXPECT_EQ(ReadAll(back), QByteArray("%PDF-1.4 report bytes"));
    // The viewer's files that the installation has are copied; the staging folder is gone.
    EXPECT_EQ(ReadAll(QDir(package.path()).filePath("EFILEVIEW.EXE")), QByteArray("viewer"));
    // The program folder of this test has no DLL folder, yet the package must have one.
    EXPECT_TRUE(QFileInfo(QDir(package.path()).filePath("DLL")).isDir());
    EXPECT_FALSE(QFileInfo::exists(StagingFolder(program.path())));
    // The restrictions file goes along with the staging folder, and a staging folder that does not
    // exist counts as holding no files.
    EXPECT_FALSE(QFileInfo::exists(SetFilePath(program.path())));
    EXPECT_FALSE(StagingHasFiles(program.path()));
}

TEST(ViewerPackage, AFailingEncryptionKeepsTheStagedFileAndTheFolder)
{
    QTemporaryDir program, package;
    Write(QDir(program.path()).filePath("EFILEVIEW/a.pdf"), "a");
    Write(QDir(program.path()).filePath("EFILEVIEW/b.pdf"), "b");
    // The library answers success for b without writing it: that is no success either.
    const PackageResult r = BuildViewerPackage(program.path(), package.path(),
                                               [](const QString& s, const QString& d) {
                                                   // Replaces the build's own encryption. Letting a.pdf
                                                   // through the real cipher gives one success and one
                                                   // failure in a single run, so the two result lists
                                                   // can be told apart. The key is never used to
                                                   // decrypt.
                                                   if (s.endsWith("a.pdf"))
                                                       return AESEncryptFile(s, d, "k");
                                                   return 1;
                                               });
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.encrypted, QStringList{"EFILE/Encript_a.pdf"});
    EXPECT_EQ(r.failed, QStringList{"b.pdf"});
    // Staged files are removed one by one, not as a batch: a.pdf is gone although the build as a
    // whole failed, while b.pdf keeps its bytes and is what StagingHasFiles still finds.
    EXPECT_FALSE(QFileInfo::exists(QDir(program.path()).filePath("EFILEVIEW/a.pdf")));
    EXPECT_EQ(ReadAll(QDir(program.path()).filePath("EFILEVIEW/b.pdf")), QByteArray("b"));
    EXPECT_TRUE(StagingHasFiles(program.path()));
}

class SetFileSend : public StoreDb {
protected:
    // The port is passed as text so that a row with an unusable one can be stored. User and
    // password must equal those given to the test server, and the semicolon in the password has to
    // survive storing and login.
    void addConfig(const QString& name, const QString& port)
    {
        StorageConfig c;
        c.name = name;
        c.ccfs = kStorageFileServer;
        c.server = "127.0.0.1";
        c.port = port;
        c.user = "keeper";
        c.password = "p;w";
        c.dbName = "arch";
        ASSERT_EQ(AddStorageRow(*sess, c), StorageWrite::Done);
    }
};

TEST_P(SetFileSend, ReplacesTheFileInTheServerRootAndFailsOnAStoppedServer)
{
    FtpTestServer server{"keeper", "p;w"};
    ASSERT_TRUE(server.ok());
    addConfig("ftp", QString::number(server.port()));
    addConfig("badport", "twenty-one");
    EXPECT_EQ(ConfigurationNames(*sess), (QStringList{"ftp", "badport"}));
    // The server root already holds a file of that name, so the send has to overwrite it.
    Write(QDir(server.root()).filePath("SetFile.txt"), "old");
    ViewerRestrictions r;
    r.saveAs = true;
    ASSERT_TRUE(WriteSetFileText(sess->programDir, r));
    SetFileSender sender(*sess);
    ASSERT_TRUE(sender.send("ftp", SetFilePath(sess->programDir)));
    EXPECT_EQ(ReadAll(QDir(server.root()).filePath("SetFile.txt")), ReadAll(SetFilePath(sess->programDir)));
    // Both failures are checked while the server is still running, so they come from the
    // configuration: badport has a row whose port is no number, nosuch has no row at all.
    EXPECT_FALSE(sender.send("badport", SetFilePath(sess->programDir)));
    EXPECT_FALSE(sender.send("nosuch", SetFilePath(sess->programDir)));
    // Stopped last, because the same sender and configuration succeeded above; only the server has
    // changed. The failed send must leave the local file in place.
    server.stop();
    EXPECT_FALSE(sender.send("ftp", SetFilePath(sess->programDir)));
    EXPECT_TRUE(QFileInfo::exists(SetFilePath(sess->programDir)));
}

PELOR_BOTH_BACKENDS(SetFileSend);
