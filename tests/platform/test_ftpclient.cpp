// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/FtpClient.h"
#include "support/FtpTestServer.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

TEST(FtpClient, PortTextFallsBackTo21)
{
    const struct {
        const char* text;
        int port;
    } cases[] = {{"2121", 2121}, {" 990 ", 990}, {"", 21}, {"abc", 21}, {"0", 21}, {"70000", 21}, {"-5", 21}};
    for (const auto& c : cases)
        EXPECT_EQ(FtpPortOf(QString::fromUtf8(c.text)), c.port) << c.text;
}

TEST(FtpClient, FolderSegmentsReadBackslashesAsSlashes)
{
    EXPECT_EQ(FtpFolderSegments("\\档案\\2010\\"), (QStringList{"档案", "2010"}));
    EXPECT_EQ(FtpFolderSegments("a/b\\c"), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(FtpFolderSegments("\\").isEmpty());
}

class FtpProbe : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.ok()) << "pyftpdlib did not start";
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
    l.host = "127.0.0.1/evil@other";
    QString error;
    EXPECT_FALSE(FtpProbeFolder(l, "", &error));
    EXPECT_EQ(error, "invalid server address");
}
