// SPDX-License-Identifier: GPL-3.0-or-later
// The disc layout: folders by name, auto.ini, the export log, the template and the viewer files.
#include "core/IniFile.h"
#include "dataexchange/discs/DiscLayout.h"
#include "dataexchange/discs/DiscStructure.h"
#include "dataexchange/discs/DiscSummary.h"
#include "platform/Progress.h"
#include "platform/exchange/ExchangeFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Checks how a disc package is laid out on disk, with a temporary folder per test and no workspace
// database. Two small helpers write the input files and read the results back as UTF-8. The tests
// go from folder and path rules to auto.ini, the export log, the data.mdb template and the viewer
// files. Several call a function twice on the same disc, because a disc can be continued by a
// later run and what it already holds decides the outcome. A missing file reads as an empty string
// here, so expectations compare with actual content.
QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeText(const QString& path, const QByteArray& text)
{
    // QFile::open() creates no folders, so the parents are made first; tests can then name nested
    // paths directly.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Writes the byte array by its length and not up to the first NUL, which the template test
    // needs for its 19 bytes that begin with one.
    f.write(text);
}

class DiscFolders : public ::testing::Test {
protected:
    // Each test gets its own folder, so the DISK1 of one cannot affect another.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& rel) const { return QDir(dir.path()).filePath(rel); }
    QTemporaryDir dir;
};

TEST_F(DiscFolders, DiscFoldersAndTheirContents)
{
    EXPECT_EQ(DiscFolderName(1), QStringLiteral("DISK1"));
    EXPECT_EQ(DiscFolder(dir.path(), 12), path(QStringLiteral("DISK12")));
    const QString disc = DiscFolder(dir.path(), 1);
    ASSERT_TRUE(MakeDiscFolders(disc));
    for (const char* sub : {"mdb", "file", "DLL"})
        EXPECT_TRUE(QFileInfo(QDir(disc).filePath(QLatin1String(sub))).isDir()) << sub;
    // The path is put together from the folder names; no data.mdb has been created at this point.
    EXPECT_EQ(DiscDatabasePath(disc), QDir(disc).filePath(QStringLiteral("mdb/data.mdb")));
    EXPECT_EQ(DiscFilePath(disc, QStringLiteral("3"), QStringLiteral("41"), QStringLiteral("pdf")),
              QDir(disc).filePath(QStringLiteral("file/3/41.pdf")));

    // A split's disc already holding "MDB" and "FILE": the same folders, no second spelling.
    const QString second = DiscFolder(dir.path(), 2);
    // Upper-case names are made first, so that MakeDiscFolders() has existing folders to
    // recognise.
    QDir().mkpath(QDir(second).filePath(QStringLiteral("MDB")));
    QDir().mkpath(QDir(second).filePath(QStringLiteral("FILE")));
    ASSERT_TRUE(MakeDiscFolders(second));
    // An exact listing is needed: on a case-sensitive file system an extra mdb or file folder
    // would appear here as a further entry.
    EXPECT_EQ(QDir(second).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{"DLL", "FILE", "MDB"}));
    // The path takes the spelling found on the disc, MDB, and not the default one.
    EXPECT_EQ(DiscDatabasePath(second), QDir(second).filePath(QStringLiteral("MDB/data.mdb")));
}

TEST_F(DiscFolders, ReadersFindTheFoldersWithoutRegardToCase)
{
    const QString root = path(QStringLiteral("pkg"));
    writeText(QDir(root).filePath(QStringLiteral("MDB/DATA.MDB")), "x");
    writeText(QDir(root).filePath(QStringLiteral("File/3/41.PDF")), "y");
    // Folder and file name are both matched without regard to case, and the result has the
    // spelling on disk. That is what makes it usable on a case-sensitive file system.
    EXPECT_EQ(FindPackageDatabase(root), QDir(root).filePath(QStringLiteral("MDB/DATA.MDB")));
    EXPECT_EQ(FindPackageFile(root, QStringLiteral("3"), QStringLiteral("41"), QStringLiteral("pdf")),
              QDir(root).filePath(QStringLiteral("File/3/41.PDF")));
    // Nothing found gives an empty path, not a path to a file that does not exist.
    EXPECT_TRUE(FindPackageFile(root, QStringLiteral("3"), QStringLiteral("42"), QStringLiteral("pdf")).isEmpty());
    EXPECT_TRUE(FindPackageDatabase(path(QStringLiteral("none"))).isEmpty());

    // The root is the folder above mdb, in any case of letters, and backslashes come back as
    // slashes. The last database does not lie in an mdb folder, so it has no root.
    const QPair<const char*, const char*> roots[] = {
        {"/media/cd/DISK2/mdb/data.mdb", "/media/cd/DISK2"},
        {"C:\\export\\DISK1\\MDB\\data.mdb", "C:/export/DISK1"},
        {"/home/a/data.mdb", ""},
    };
    for (const auto& r : roots)
        EXPECT_EQ(PackageRootOfDatabase(QString::fromUtf8(r.first)), QString::fromUtf8(r.second)) << r.first;
}

TEST_F(DiscFolders, NamesFromRowsNeverLeaveTheirFolder)
{
    const QString disc = DiscFolder(dir.path(), 1);
    // Each row spoils one part: a step upwards in the type, the name or the extension, a name that
    // is just two dots, an empty type, and a backslash used as separator. The last matters because
    // Windows treats it as a path separator.
    const char* bad[][3] = {{"../3", "1", "pdf"}, {"3", "../../x", "pdf"}, {"3", "1", "pdf/../../x"},
                            {"3", "..", "pdf"},   {"", "1", "pdf"},        {"3", "1\\..\\x", "pdf"}};
    for (const auto& b : bad) {
        // Refusal shows as an empty path, so callers must test for that before they write.
        EXPECT_TRUE(DiscFilePath(disc, QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2])).isEmpty())
            << b[0] << " " << b[1] << " " << b[2];
        EXPECT_TRUE(FindPackageFile(disc, QString::fromUtf8(b[0]), QString::fromUtf8(b[1]), QString::fromUtf8(b[2])).isEmpty());
    }
}

TEST_F(DiscFolders, AutoIniKeysInOrderWithTheCountsBounded)
{
    const QString disc = DiscFolder(dir.path(), 1);
    ASSERT_TRUE(MakeDiscFolders(disc));
    const QString program = path(QStringLiteral("program"));
    // FilePath is left empty on purpose: the path key then falls back to c:\temp\tempauto.
    writeText(QDir(program).filePath(QStringLiteral("设置.ini")), "[光盘文件路径]\nFilePath=\n");
    // The numbers are volumes, files and electronic files. Five electronic files exceed the three
    // files, so 原文数 is written as 3.
    ASSERT_TRUE(WriteAutoIni(disc, {QStringLiteral("市档案馆"), 2, 3, 5}, program));
    const QString file = QDir(disc).filePath(QStringLiteral("auto.ini"));
    IniFile ini(file);
    // The order of the keys is part of the format, hence a list comparison and not a lookup per
    // key.
    EXPECT_EQ(ini.sectionKeys(QStringLiteral("info")),
              (QStringList{"全宗数", "全宗名称", "案卷数", "文件数", "原文数", "path"}));
    const QPair<const char*, const char*> values[] = {
        {"全宗数", "1"}, {"全宗名称", "市档案馆"}, {"案卷数", "2"}, {"文件数", "3"}, {"原文数", "3"},
        {"path", "c:\\temp\\tempauto"}};
    for (const auto& v : values)
        EXPECT_EQ(ini.readString(QStringLiteral("info"), QString::fromUtf8(v.first)), QString::fromUtf8(v.second)) << v.first;
    EXPECT_TRUE(readText(file).toUtf8().contains("全宗名称=市档案馆"));  // written as UTF-8

    // A disc closed by a split lacks the fonds names; a later run writes them in their place.
    writeText(QDir(program).filePath(QStringLiteral("设置.ini")), "[光盘文件路径]\nFilePath=d:\\光盘\n");
    // The last argument leaves 全宗名称 out. The key was in the file from the first call and is gone
    // afterwards, so the section is rewritten and not merely updated.
    ASSERT_TRUE(WriteAutoIni(disc, {QStringLiteral("市档案馆"), 4, 6, 2}, program, false));
    EXPECT_EQ(IniFile(file).sectionKeys(QStringLiteral("info")),
              (QStringList{"全宗数", "案卷数", "文件数", "原文数", "path"}));
    // The name returns as the second key instead of being appended at the end. Here 原文数 stays 2,
    // as it is below the six files.
    ASSERT_TRUE(WriteAutoIni(disc, {QStringLiteral("市档案馆"), 4, 6, 2}, program));
    IniFile again(file);
    EXPECT_EQ(again.sectionKeys(QStringLiteral("info")),
              (QStringList{"全宗数", "全宗名称", "案卷数", "文件数", "原文数", "path"}));
    EXPECT_EQ(again.readString(QStringLiteral("info"), QStringLiteral("原文数")), QStringLiteral("2"));
    // The path now comes from the changed settings file, so it is read again on each call.
    EXPECT_EQ(again.readString(QStringLiteral("info"), QStringLiteral("path")), QStringLiteral("d:\\光盘"));
}

TEST_F(DiscFolders, ExportLogBlocksWithTitleLinesPerRecord)
{
    const QString file = path(QStringLiteral("ExportLog.txt"));
    // Text from before must survive: the log is appended to, never started afresh.
    writeText(file, "earlier run\n");
    ExportLog log(file);
    // The last number selects the reason line. 1, 2 and 3 each have a text, while 4 has none and
    // its block goes without that line.
    const ExportFailure failures[] = {
        {"10", "甲文件", "A-1", "101", "pdf", 1}, {"10", "甲文件", "A-1", "102", "tif", 2},
        {"11", "乙文件", "A-2", "103", "doc", 3}, {"11", "乙文件", "A-2", "104", "jpg", 4}};
    for (const auto& f : failures)
        ASSERT_TRUE(log.append(f));
    // The title line is written when the record differs from the one logged just before. Record 10
    // has two files but one title; record 11 then starts a new one.
    EXPECT_EQ(readText(file), QStringLiteral("earlier run\n"
                                             "标题为：甲文件    档号为：A-1 的记录原文下载失败。\n"
                                             "原文名称为： 101.pdf\n"
                                             "原因为： 数据库中无电子原文信息。\n"
                                             "\n"
                                             "原文名称为： 102.tif\n"
                                             "原因为： 文件服务器连接失败。\n"
                                             "\n"
                                             "标题为：乙文件    档号为：A-2 的记录原文下载失败。\n"
                                             "原文名称为： 103.doc\n"
                                             "原因为： 在服务器上未找到电子原文。\n"
                                             "\n"
                                             "原文名称为： 104.jpg\n"
                                             "\n"));
    // Back to the first record: it differs from the last one logged, so its title comes again.
    ASSERT_TRUE(log.append({"10", "甲文件", "A-1", "105", "pdf", 3}));
    // Only the last record is remembered, not all earlier ones, so returning to record 10 after 11
    // repeats its title.
    EXPECT_EQ(readText(file).count(QStringLiteral("标题为：甲文件")), 2);
    // The folder is not created for the log; the failure comes back as false.
    EXPECT_FALSE(ExportLog(path(QStringLiteral("no/such/folder/log.txt"))).append(failures[0]));
}

TEST_F(DiscFolders, TemplateDatabaseOrAnEmptyOne)
{
    const QString program = path(QStringLiteral("program"));
    QDir().mkpath(program);
    QString error;
    // No template: an empty exchange database.
    const QString first = path(QStringLiteral("DISK1/mdb/data.mdb"));
    // DISK1/mdb does not exist yet, so the call also has to create the folders of its target.
    ASSERT_TRUE(CopyTemplateDatabase(program, first));
    // An unreadable file could give an empty list too; the empty error text checked next tells the
    // two apart.
    EXPECT_TRUE(ExchangeTableNames(ExchangeFormat::Database, first, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
    // A template this client wrote: copied as it is, over what stood there.
    auto w = CreateExchangeWriter(ExchangeFormat::Database, QDir(program).filePath(QStringLiteral("db1.mdb")));
    ASSERT_TRUE(w->createTable(QStringLiteral("S_INFO"), {{QStringLiteral("NAME"), ExchangeType::Text, 20}}));
    ASSERT_TRUE(w->appendRow({QStringLiteral("x")}));
    // The writer is closed before the copy, so that the template on disk is complete.
    ASSERT_TRUE(w->close());
    // The target still holds the empty database from the first call, and finding S_INFO in it
    // afterwards proves that it was replaced.
    ASSERT_TRUE(CopyTemplateDatabase(program, first));
    EXPECT_EQ(ExchangeTableNames(ExchangeFormat::Database, first, &error), QStringList{QStringLiteral("S_INFO")});
    // A template this client cannot write (an Access file, here a stand-in): an empty one.
    writeText(QDir(program).filePath(QStringLiteral("db1.mdb")), QByteArray("\0\1\0\0Standard Jet DB", 19));
    // A fresh target is used, so S_INFO from the earlier copy cannot be mistaken for a result of
    // this one.
    const QString second = path(QStringLiteral("DISK2/mdb/data.mdb"));
    ASSERT_TRUE(CopyTemplateDatabase(program, second));
    EXPECT_TRUE(ExchangeTableNames(ExchangeFormat::Database, second, &error).isEmpty());
    EXPECT_TRUE(error.isEmpty()) << qPrintable(error);
}

TEST_F(DiscFolders, ViewerFilesCopiedWhereTheyExist)
{
    const QString program = path(QStringLiteral("program"));
    writeText(QDir(program).filePath(QStringLiteral("autorun.exe")), "exe");
    writeText(QDir(program).filePath(QStringLiteral("autorun.inf")), "[autorun]\n");
    writeText(QDir(program).filePath(QStringLiteral("DLL/a.dll")), "a");
    writeText(QDir(program).filePath(QStringLiteral("DLL/b.dll")), "b");
    const QString disc = DiscFolder(dir.path(), 1);
    ASSERT_TRUE(MakeDiscFolders(disc));
    // Different contents are placed on the disc beforehand, so that a replaced file can be told
    // from a kept one.
    writeText(QDir(disc).filePath(QStringLiteral("autorun.exe")), "old");
    writeText(QDir(disc).filePath(QStringLiteral("DLL/a.dll")), "kept");
    SilentProgress progress;
    CopyDiscViewer(program, disc, progress);
    // The viewer files are replaced, the DLL folder's entries already there kept.
    EXPECT_EQ(readText(QDir(disc).filePath(QStringLiteral("autorun.exe"))), QStringLiteral("exe"));
    EXPECT_EQ(readText(QDir(disc).filePath(QStringLiteral("autorun.inf"))), QStringLiteral("[autorun]\n"));
    EXPECT_EQ(readText(QDir(disc).filePath(QStringLiteral("DLL/a.dll"))), QStringLiteral("kept"));
    EXPECT_EQ(readText(QDir(disc).filePath(QStringLiteral("DLL/b.dll"))), QStringLiteral("b"));
    // The program folder had no cdv.exe: a missing viewer file is passed over and no empty one is
    // left in its place.
    EXPECT_FALSE(QFile::exists(QDir(disc).filePath(QStringLiteral("cdv.exe"))));
    // A program folder without DLL (and a file of another case) still gives the rest.
    const QString bare = path(QStringLiteral("bare"));
    // The name is in upper case here, yet the copy below is read as cdv.exe: the source is found
    // in any case and the disc gets the lower-case name.
    writeText(QDir(bare).filePath(QStringLiteral("CDV.EXE")), "cdv");
    const QString second = DiscFolder(dir.path(), 2);
    ASSERT_TRUE(MakeDiscFolders(second));
    CopyDiscViewer(bare, second, progress);
    EXPECT_EQ(readText(QDir(second).filePath(QStringLiteral("cdv.exe"))), QStringLiteral("cdv"));
}

}  // namespace
