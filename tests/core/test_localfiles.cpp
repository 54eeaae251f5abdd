// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LocalFiles.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Fixture with a temporary folder for each test. Files are written and read back as raw bytes, so
// the checks see the exact line breaks and encoding that the functions leave or meet.
class LocalFiles : public ::testing::Test {
protected:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray bytes(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(LocalFiles, WriteTextFileLeavesOneLine)
{
    // Much longer than the new text: any of the old 80 bytes left over would show up after "99".
    QByteArray ten;
    for (int i = 0; i < 10; ++i)
        ten += "line " + QByteArray::number(i) + "\r\n";
    write(QStringLiteral("t.txt"), ten);
    EXPECT_TRUE(WriteTextFile(path(QStringLiteral("t.txt")), QStringLiteral("99")));
    EXPECT_EQ(bytes(QStringLiteral("t.txt")), QByteArray("99\n"));
    EXPECT_TRUE(WriteTextFile(path(QStringLiteral("new.txt")), QStringLiteral("档案")));
    EXPECT_EQ(QString::fromUtf8(bytes(QStringLiteral("new.txt"))), QStringLiteral("档案\n"));
    // Missing folders are not created; the write fails.
    EXPECT_FALSE(WriteTextFile(path(QStringLiteral("no/such/folder.txt")), QStringLiteral("x")));
}

TEST_F(LocalFiles, AppendLineToFileOnlyToExistingFiles)
{
    // Without the file there is no log: the call returns false and must not create one.
    EXPECT_FALSE(AppendLineToFile(dir.path(), QStringLiteral("SysError.LOG"), QStringLiteral("x")));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("SysError.LOG"))));

    write(QStringLiteral("SysError.LOG"), "first\n");
    EXPECT_TRUE(AppendLineToFile(dir.path(), QStringLiteral("SysError.LOG"), QStringLiteral("second")));
    EXPECT_EQ(bytes(QStringLiteral("SysError.LOG")), QByteArray("first\nsecond\n"));

    // A last line without its break gets one, so the new line stands alone.
    write(QStringLiteral("a.log"), "first");
    // A break inside the text becomes a blank, so one call always adds one line.
    EXPECT_TRUE(AppendLineToFile(dir.path(), QStringLiteral("a.log"), QStringLiteral("two\nparts")));
    EXPECT_EQ(bytes(QStringLiteral("a.log")), QByteArray("first\ntwo parts\n"));
}

TEST_F(LocalFiles, AppendLineCreatesWhenAsked)
{
    // The last argument allows creation: the first call makes the file and the second appends to
    // it.
    EXPECT_TRUE(AppendLine(path(QStringLiteral("b.log")), QStringLiteral("one"), true));
    EXPECT_TRUE(AppendLine(path(QStringLiteral("b.log")), QStringLiteral("two"), true));
    EXPECT_EQ(bytes(QStringLiteral("b.log")), QByteArray("one\ntwo\n"));
}

TEST_F(LocalFiles, GetFileDateTimeKeepsTwoSeconds)
{
    write(QStringLiteral("p"), "x");
    QFile f(path(QStringLiteral("p")));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Times are rounded down to an even second: 31.7 s becomes 30 s, and 30.1 s below loses only
    // its fraction.
    const QDateTime odd(QDate(2024, 3, 5), QTime(10, 20, 31, 700));
    ASSERT_TRUE(f.setFileTime(odd, QFileDevice::FileModificationTime));
    // Closed before the time is read back, and also because the same QFile is opened again below.
    f.close();
    EXPECT_EQ(GetFileDateTime(path(QStringLiteral("p"))), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));

    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30, 100)),
                              QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(GetFileDateTime(path(QStringLiteral("p"))), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));

    EXPECT_FALSE(GetFileDateTime(path(QStringLiteral("missing"))).isValid());
}

TEST_F(LocalFiles, ReadWindowTitle)
{
    // Without title.txt the built-in title applies.
    EXPECT_EQ(ReadWindowTitle(dir.path()), QStringLiteral("沐原澜川电子档案信息管理系统"));
    write(QStringLiteral("title.txt"), "A\r\nB\r\n");
    // Line breaks are removed and the parts joined with nothing between them.
    EXPECT_EQ(ReadWindowTitle(dir.path()), QStringLiteral("AB"));
    write(QStringLiteral("title.txt"), ToGbk(QStringLiteral("档案\n管理")));
    EXPECT_EQ(ReadWindowTitle(dir.path()), QStringLiteral("档案管理"));
    write(QStringLiteral("title.txt"), "");
    // An empty file counts as a title of its own, so the built-in one does not return.
    EXPECT_EQ(ReadWindowTitle(dir.path()), QString());
}
