// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/WorkFolder.h"
#include "platform/CompanionLauncher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

class Launcher : public ::testing::Test {
protected:
    void program(const QString& name, const QByteArray& body = "#!/bin/sh\nexit 0\n", bool executable = true)
    {
        const QString path = QDir(dir.path()).filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(body);
        f.close();
        if (executable) {
            ASSERT_TRUE(f.setPermissions(f.permissions() | QFileDevice::ExeOwner));
        }
    }
    QString fileOf(const CompanionLauncher& l, const QString& name)
    {
        const QString path = l.locate(name);
        return path.isEmpty() ? QString() : QDir(dir.path()).relativeFilePath(path);
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Launcher, FindsTheNameWithAndWithoutExe)
{
    program("AutoUpdate.exe");
    program("Alert");
    program("GetDwg/GetDwgNo.exe");
    const CompanionLauncher l(dir.path());
    EXPECT_EQ(fileOf(l, "AutoUpdate.exe"), "AutoUpdate.exe");
    EXPECT_EQ(fileOf(l, "AutoUpdate"), "AutoUpdate.exe");
    EXPECT_EQ(fileOf(l, "Alert.exe"), "Alert");
    EXPECT_EQ(fileOf(l, "Alert"), "Alert");
    EXPECT_EQ(fileOf(l, "GetDwg\\GetDwgNo.exe"), "GetDwg/GetDwgNo.exe");
    EXPECT_EQ(fileOf(l, "AutoUpdateFTP.exe"), QString());
}

TEST_F(Launcher, PrefersTheNativeNameWhenBothExist)
{
    program("AutoUpdate.exe");
    program("AutoUpdate");
    const CompanionLauncher l(dir.path());
    EXPECT_EQ(fileOf(l, "AutoUpdate.exe"), "AutoUpdate");
}

TEST_F(Launcher, OnlyExecutableFilesInTheProgramFolderCount)
{
    program("ldapupdate.exe", "data", false);
    QDir(dir.path()).mkdir("Alert.exe");
    const CompanionLauncher l(dir.path());
    EXPECT_FALSE(l.exists("ldapupdate.exe"));
    EXPECT_FALSE(l.exists("Alert"));
    program("../outside");
    EXPECT_FALSE(l.exists("../outside"));
    EXPECT_FALSE(l.exists("/bin/sh"));
    EXPECT_FALSE(l.exists(""));
    EXPECT_FALSE(CompanionLauncher(QString()).exists("sh"));
}

TEST_F(Launcher, StartsTheProgramInTheProgramFolder)
{
    program("Alert", "#!/bin/sh\npwd > started.txt\necho \"$1\" >> started.txt\n");
    CompanionLauncher l(dir.path());
    ASSERT_TRUE(l.start("Alert.exe", {"root"}));
    const QString marker = QDir(dir.path()).filePath("started.txt");
    QElapsedTimer t;
    t.start();
    QByteArray text;
    while (t.elapsed() < 10000) {
        QFile f(marker);
        if (f.open(QIODevice::ReadOnly) && (text = f.readAll()).count('\n') >= 2)
            break;
        QThread::msleep(20);
    }
    EXPECT_EQ(text, (QFileInfo(dir.path()).canonicalFilePath() + "\nroot\n").toUtf8());
    EXPECT_FALSE(l.start("AutoUpdate.exe"));
}

TEST(WorkFolder, PrivateToTheUser)
{
    const QString dir = EnsureWorkTempDir();
    ASSERT_FALSE(dir.isEmpty());
    const QFileInfo info(dir);
    EXPECT_TRUE(info.isDir());
    EXPECT_EQ(info.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    const QString efile = EnsureWorkTempSubDir("Efile");
    EXPECT_EQ(efile, QDir(dir).filePath("Efile"));
    EXPECT_TRUE(QFileInfo(efile).isDir());
    EXPECT_EQ(EnsureWorkTempSubDir("../Efile"), QString());
    EXPECT_EQ(EnsureWorkTempSubDir(".."), QString());
    EXPECT_EQ(EnsureWorkTempSubDir(""), QString());
}
