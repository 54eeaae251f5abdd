// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FtpClient.h"
#include "support/FtpTestServer.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

// Runs the FTP client against a live local test server, after two checks of the pure text helpers.
// The probe tests only log in and change folder, while the session tests also move files and
// compare the server's disk with the local one. Session tests are run once for each file name
// encoding, and the fixture gives the same encoding to server and client. Failure tests look at
// what is left behind: the client's folder, local files and the error text.
TEST(FtpClient, PortTextFallsBackTo21)
{
    const struct {
        const char* text;
        // Surrounding blanks are trimmed, so " 990 " is 990. Text that is no number, and numbers
        // outside 1 to 65535 such as 0, 70000 and -5, give 21.
        int port;
    } cases[] = {{"2121", 2121}, {" 990 ", 990}, {"", 21}, {"abc", 21}, {"0", 21}, {"70000", 21}, {"-5", 21}};
    for (const auto& c : cases)
        EXPECT_EQ(FtpPortOf(QString::fromUtf8(c.text)), c.port) << c.text;
}

TEST(FtpClient, FolderSegmentsReadBackslashesAsSlashes)
{
    EXPECT_EQ(FtpFolderSegments("\\档案\\2010\\"), (QStringList{"档案", "2010"}));
    EXPECT_EQ(FtpFolderSegments("a/b\\c"), (QStringList{"a", "b", "c"}));
    // Leading, trailing and lone separators yield no empty segments, so a single backslash means
    // the login folder.
    EXPECT_TRUE(FtpFolderSegments("\\").isEmpty());
}

class FtpProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server is a member and so is started before SetUp runs. A fatal failure here keeps
        // the test body from running without a server.
        ASSERT_TRUE(server.ok()) << "pyftpdlib did not start";
        // The space, the hash and the Chinese characters all need percent-encoding in a URL; a
        // bare hash would end the path there.
        ASSERT_TRUE(server.makeFolder("files/电子 文件#1"));
    }
    FtpLogin login(const QString& password = "s3cret;pw") const
    {
        return {"127.0.0.1", server.port(), "keeper", password};
    }
    FtpTestServer server{"keeper", "s3cret;pw"};
};

TEST_F(FtpProbe, LogsInAndChangesIntoAnEncodedFolderOnTheGivenPort)
{
    // Port 21 is the fallback, so a server on it would let the probe pass even if the given port
    // were ignored.
    ASSERT_NE(server.port(), 21);
    QString error;
    EXPECT_TRUE(FtpProbeFolder(login(), "", &error)) << qPrintable(error);
    EXPECT_TRUE(FtpProbeFolder(login(), "files\\电子 文件#1", &error)) << qPrintable(error);
    EXPECT_TRUE(FtpProbeFolder(login(), "/files/电子 文件#1/", &error)) << qPrintable(error);
}

TEST_F(FtpProbe, WrongPasswordMissingFolderOrWrongPortFail)
{
    QString error;
    EXPECT_FALSE(FtpProbeFolder(login("wrong"), "", &error));
    // Error text may be shown or logged, so the password must not appear in it, neither the wrong
    // one here nor the right one below.
    EXPECT_FALSE(error.contains("wrong"));
    EXPECT_FALSE(FtpProbeFolder(login(), "files\\missing", &error));
    EXPECT_FALSE(error.contains("s3cret"));
    FtpLogin other = login();
    other.port = 21;
    EXPECT_FALSE(FtpProbeFolder(other, ""));
}

TEST_F(FtpProbe, AHostThatIsNoPlainNameIsRefusedBeforeConnecting)
{
    FtpLogin l = login();
    // In a URL, the slash would end the host and the at sign would separate user from host. The
    // exact error text shows that the name itself was rejected, not a connection that failed.
    l.host = "127.0.0.1/evil@other";
    QString error;
    EXPECT_FALSE(FtpProbeFolder(l, "", &error));
    EXPECT_EQ(error, "invalid server address");
}

namespace {

// Repeatable bytes whose i / 251 term breaks the 256-byte cycle that i * 7 has alone: byte 0 is 0,
// but byte 256 is 1793 & 0xff = 1. A block shifted by 256 bytes therefore shows up in a
// comparison.
QByteArray patterned(qint64 n)
{
    QByteArray b(n, '\0');
    for (qint64 i = 0; i < n; ++i)
        b[i] = char((i * 7 + i / 251) & 0xff);
    return b;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A connected client on a server whose names travel in the encoding of the parameter.
class FtpSession : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << "pyftpdlib did not start";
        ASSERT_TRUE(local.isValid());
    }
    bool utf8() const { return QByteArray(GetParam()) == "utf8"; }
    FtpLogin login(bool passive = true) const
    {
        FtpLogin l{"127.0.0.1", server.port(), "keeper", "pw"};
        l.passive = passive;
        // Must agree with the encoding the server was started with, or names outside ASCII would
        // be read differently at the two ends.
        l.utf8Names = utf8();
        return l;
    }
    QString localPath(const QString& name) const { return QDir(local.path()).filePath(name); }
    void writeLocal(const QString& name, const QByteArray& bytes) const
    {
        QFile f(localPath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    FtpTestServer server{"keeper", "pw", QString::fromLatin1(GetParam())};
    QTemporaryDir local;
};

}  // namespace

TEST_P(FtpSession, MakesFoldersSendsListsSizesFetchesAndDeletesInOneConnection)
{
    for (bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        FtpClient c(login(passive));
        ASSERT_TRUE(c.connect()) << qPrintable(c.lastError());
        // Both passes share one server, so they need different folder names: makeDir fails on a
        // folder that exists.
        const QString folder = passive ? "档案 文件" : "active";
        ASSERT_TRUE(c.makeDir(folder)) << qPrintable(c.lastError());
        EXPECT_FALSE(c.makeDir(folder));  // it exists
        ASSERT_TRUE(c.changeDir(folder)) << qPrintable(c.lastError());
        ASSERT_TRUE(c.makeDir("2010111"));
        ASSERT_TRUE(c.changeDir("2010111"));
        EXPECT_EQ(c.folder(), (QStringList{folder, "2010111"}));

        const QByteArray bytes = patterned(3 * 1024 * 1024 + 17);
        writeLocal("src.bin", bytes);
        qint64 lastDone = 0, lastTotal = 0;
        ASSERT_TRUE(c.put(localPath("src.bin"), "{GUID}电子.pdf", [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
        })) << qPrintable(c.lastError());
        // The last progress call has to report the full 3145745 bytes as both done and total.
        EXPECT_EQ(lastDone, bytes.size());
        EXPECT_EQ(lastTotal, bytes.size());
        // On the server's disk under the Unicode name, whatever the wire carried.
        EXPECT_EQ(readAll(QDir(server.root()).filePath(folder + "/2010111/{GUID}电子.pdf")), bytes);
        EXPECT_EQ(c.size("{GUID}电子.pdf"), bytes.size());
        // -1 marks a missing file, which keeps it apart from an empty one of size 0.
        EXPECT_EQ(c.size("missing.pdf"), -1);

        const auto names = c.listNames();
        ASSERT_TRUE(names);
        EXPECT_EQ(*names, QStringList{"{GUID}电子.pdf"});

        // Back to the login folder and down again; backslashes are folder steps.
        ASSERT_TRUE(c.changeDir(""));
        EXPECT_TRUE(c.folder().isEmpty());
        ASSERT_TRUE(c.changeDir(folder + "\\2010111"));
        // Old content at the destination makes sure that a download replaces an existing file.
        writeLocal("back.bin", "stale");
        ASSERT_TRUE(c.get("{GUID}电子.pdf", localPath("back.bin"))) << qPrintable(c.lastError());
        EXPECT_EQ(readAll(localPath("back.bin")), bytes);
        EXPECT_FALSE(QFile::exists(localPath("back.bin.part")));

        ASSERT_TRUE(c.remove("{GUID}电子.pdf")) << qPrintable(c.lastError());
        EXPECT_FALSE(QFile::exists(QDir(server.root()).filePath(folder + "/2010111/{GUID}电子.pdf")));
        // An empty folder gives a list with no names. A failed listing would hold no list at all
        // and compare unequal.
        EXPECT_EQ(c.listNames(), QStringList());
    }
}

TEST_P(FtpSession, FailuresLeaveTheFolderAndNoLocalFile)
{
    FtpClient wrong(FtpLogin{"127.0.0.1", server.port(), "keeper", "bad", true, utf8()});
    EXPECT_FALSE(wrong.connect());
    EXPECT_FALSE(wrong.lastError().contains("bad"));

    FtpClient c(login());
    ASSERT_TRUE(c.connect());
    EXPECT_FALSE(c.changeDir("none\\deeper"));
    // A failed change must not leave the client believing it is partway down the path.
    EXPECT_TRUE(c.folder().isEmpty());
    EXPECT_FALSE(c.get("missing.bin", localPath("x.bin")));
    EXPECT_FALSE(QFile::exists(localPath("x.bin")));
    EXPECT_FALSE(QFile::exists(localPath("x.bin.part")));
    EXPECT_FALSE(c.remove("missing.bin"));
    EXPECT_FALSE(c.put(localPath("no-such-file"), "a.bin"));
}

TEST_P(FtpSession, AServerStoppedMidTransferFailsAndLeavesNoPartialDownload)
{
    // 96 MiB is far more than socket buffers hold, so the transfer is still under way when the
    // callback stops the server.
    const QByteArray bytes = patterned(96 * 1024 * 1024);
    ASSERT_TRUE(server.makeFolder("f"));
    {
        // The inner block closes the file, so its content is completely on disk before the client
        // asks for it.
        QFile f(QDir(server.root()).filePath("f/big.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    FtpClient c(login());
    ASSERT_TRUE(c.connect());
    ASSERT_TRUE(c.changeDir("f"));
    EXPECT_FALSE(c.get("big.bin", localPath("big.bin"), [&](qint64 done, qint64) {
        // Waits for the first received bytes, so that the failure falls inside the transfer and
        // not before it.
        if (done > 0)
            server.stop();
    }));
    EXPECT_FALSE(QFile::exists(localPath("big.bin")));
    EXPECT_FALSE(QFile::exists(localPath("big.bin.part")));
}

INSTANTIATE_TEST_SUITE_P(Names, FtpSession, ::testing::Values("utf8", "gbk"));
