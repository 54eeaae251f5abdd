// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/IniFile.h"
#include "core/Text.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Fixture that gives each test its own temporary folder. Tests put a file there as raw bytes, run
// the INI functions on its path and compare values or the bytes left behind, so encoding, line
// breaks and blank lines all count.
class Ini : public ::testing::Test {
protected:
    QString path(const char* name = "设置.ini") const
    {
        return QDir(dir.path()).filePath(QString::fromUtf8(name));
    }
    // Must return void, because ASSERT_TRUE leaves the function with a plain return. Opening with
    // WriteOnly replaces the earlier content.
    void write(const QByteArray& bytes, const char* name = "设置.ini") const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A file that can't be opened reads as empty, the same as an empty one.
    QByteArray bytes(const char* name = "设置.ini") const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(Ini, SectionsAndKeysWithoutRegardToCaseValuesTrimmed)
{
    write("; local switches\r\n"
          "[AD用户认证]\r\n"
          "  AD用户认证 =  无效  \r\n"
          "[Paths]\r\n"
          "Temp = \"C:\\Temp\\ \" \r\n"
          "Empty=\r\n"
          ";hidden=1\r\n"
          "Name=first\r\n"
          "name=second\r\n"
          "[paths]\r\n"
          "Other=from the second section\r\n");
    const IniFile ini(path());
    // "<def>" is the fallback passed to each read, which tells a missing key from an empty value.
    // For Temp the blanks outside the quotes are trimmed first, then the quotes go, so the blank
    // inside them survives.
    struct Case { const char* section; const char* key; const char* want; } cases[] = {
        {"AD用户认证", "AD用户认证", "无效"},
        {" ad用户认证 ", "ad用户认证", "无效"},
        {"PATHS", "TEMP", "C:\\Temp\\ "},  // one pair of enclosing quotes goes
        {"Paths", "name", "first"},         // the first of two keys
        {"Paths", "Other", "<def>"},         // only the first of two sections is read
        {"Paths", "Empty", ""},              // present and empty: not the default
        {"Paths", "missing", "<def>"},
        {"nowhere", "AD用户认证", "<def>"},
        {"Paths", ";hidden", "<def>"},       // a comment line holds no key
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readString(QString::fromUtf8(c.section), QString::fromUtf8(c.key),
                                 QStringLiteral("<def>")),
                  QString::fromUtf8(c.want))
            << c.section << "/" << c.key;
    EXPECT_EQ(ReadIniString(path(), QStringLiteral("paths"), QStringLiteral("missing")), QString());
    // Keys come in file order with their own spelling, and a repeated key is listed twice. The
    // comment line and the second [paths] section add nothing.
    EXPECT_EQ(ReadIniSection(path(), QStringLiteral("PATHS")),
              QStringList({QStringLiteral("Temp"), QStringLiteral("Empty"), QStringLiteral("Name"),
                           QStringLiteral("name")}));
    EXPECT_TRUE(ReadIniSection(path(), QStringLiteral("nowhere")).isEmpty());
}

TEST_F(Ini, GbkFilesAreRead)
{
    write(ToGbk(QStringLiteral("[数据库密码加密]\n数据库密码加密=有效\n")));
    // U+FFFD appears where bytes are not valid UTF-8. Without it the read below would prove
    // nothing about GBK.
    ASSERT_TRUE(QString::fromUtf8(bytes()).contains(QChar(0xFFFD)));  // really not UTF-8
    EXPECT_EQ(ReadIniString(path(), QStringLiteral("数据库密码加密"), QStringLiteral("数据库密码加密")),
              QStringLiteral("有效"));
}

TEST_F(Ini, Utf8WithByteOrderMark)
{
    // The three bytes EF BB BF stand before the bracket and must be dropped, or the first line
    // would not be taken for a section header.
    write("\xEF\xBB\xBF[软件自动更新]\n软件自动更新=有效\n");
    EXPECT_EQ(ReadIniString(path(), QStringLiteral("软件自动更新"), QStringLiteral("软件自动更新")),
              QStringLiteral("有效"));
}

TEST_F(Ini, MissingFileGivesDefaults)
{
    IniFile ini;
    // A failed load leaves the object usable: each read then gives its default.
    EXPECT_FALSE(ini.load(path("none.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(ReadIniInteger(path("none.ini"), QStringLiteral("a"), QStringLiteral("b")), 0);
    EXPECT_EQ(ReadIniString(path("none.ini"), QStringLiteral("a"), QStringLiteral("b")), QString());
}

TEST_F(Ini, Integers)
{
    write("[n]\na=42\nb= -7 \nc=$1F\nd=0x10\ne=12.5\nf=abc\ng=99999999999\nh=\ni=+3\nj=--3\n");
    const IniFile ini(path());
    // Signs, "$1F" (31) and "0x10" (16) are accepted. A fraction, plain text, an empty value, a
    // double sign and 99999999999, which is beyond a 32-bit int, all give the default -1 and are
    // never cut down to a partial number.
    struct Case { const char* key; int want; } cases[] = {
        {"a", 42}, {"b", -7}, {"c", 31}, {"d", 16}, {"e", -1}, {"f", -1}, {"g", -1},
        {"h", -1}, {"i", 3}, {"j", -1}, {"missing", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.readInteger(QStringLiteral("N"), QString::fromLatin1(c.key), -1), c.want)
            << c.key;
    EXPECT_EQ(ReadIniInteger(path(), QStringLiteral("n"), QStringLiteral("f")), 0);
}

TEST_F(Ini, WritingKeepsTheRestOfTheFile)
{
    write("; kept\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
    // The fourth argument picks which value is written: 0 the integer, 1 the string, 2 the boolean
    // as 1 or 0. Any other number is refused, as the last call shows.
    EXPECT_TRUE(WriteIniValue(path(), QStringLiteral("a"), QStringLiteral("X"), 0, {}, 5, false));
    EXPECT_TRUE(WriteIniValue(path(), QStringLiteral("A"), QStringLiteral("z"), 1,
                              QStringLiteral("档案"), 0, false));
    EXPECT_TRUE(WriteIniValue(path(), QStringLiteral("C"), QStringLiteral("flag"), 2, {}, 0, true));
    EXPECT_TRUE(WriteIniValue(path(), QStringLiteral("C"), QStringLiteral("off"), 2, {}, 0, false));
    EXPECT_FALSE(WriteIniValue(path(), QStringLiteral("C"), QStringLiteral("k"), 3, {}, 0, false));
    // An existing key keeps its place and spelling: "X" in "a" changes x in [A] to 5. The new key
    // z goes before the blank line that ends its section, and the new section [C] follows at the
    // end after a blank line. Line breaks stay CRLF.
    EXPECT_EQ(QString::fromUtf8(bytes()),
              QStringLiteral("; kept\r\n[A]\r\nx=5\r\nz=档案\r\n\r\n[B]\r\ny=2\r\n\r\n"
                             "[C]\r\nflag=1\r\noff=0\r\n"));
    EXPECT_EQ(ReadIniInteger(path(), QStringLiteral("c"), QStringLiteral("FLAG")), 1);
}

TEST_F(Ini, ErasingASectionTakesItsKeysAndKeepsTheOthers)
{
    write("; kept\r\n[A]\r\nx=1\r\n\r\n[b#1]\r\ny=2\r\nz=3\r\n\r\n[C]\r\nw=4\r\n[B#1]\r\nv=5\r\n");
    IniFile ini(path());
    // One call removes both sections of that name, whatever their case, so the second call finds
    // nothing and returns false.
    EXPECT_TRUE(ini.eraseSection(QStringLiteral("B#1")));
    EXPECT_FALSE(ini.eraseSection(QStringLiteral("B#1")));
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("b#1"), QStringLiteral("y")));
    EXPECT_EQ(ini.readString(QStringLiteral("C"), QStringLiteral("w")), QStringLiteral("4"));
    // Erasing changes only the object in memory; the file follows with save().
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(QString::fromUtf8(bytes()), QStringLiteral("; kept\r\n[A]\r\nx=1\r\n\r\n[C]\r\nw=4\r\n"));
}

TEST_F(Ini, WritingAGbkFileLeavesUtf8)
{
    write(ToGbk(QStringLiteral("[登陆提示借阅信息]\n登陆提示借阅信息=无效\n")));
    ASSERT_TRUE(WriteIniValue(path(), QStringLiteral("登陆提示借阅信息"),
                              QStringLiteral("登陆提示借阅信息"), 1, QStringLiteral("有效"), 0, false));
    // The whole file is converted, section and key names included. Writing only the new value as
    // UTF-8 would leave two encodings in one file.
    EXPECT_EQ(QString::fromUtf8(bytes()), QStringLiteral("[登陆提示借阅信息]\n登陆提示借阅信息=有效\n"));
}

TEST_F(Ini, WritingCreatesAMissingFile)
{
    EXPECT_TRUE(WriteIniValue(path("new.ini"), QStringLiteral("S"), QStringLiteral("k"), 1,
                              QStringLiteral("v"), 0, false));
    // A new file gets plain "\n" breaks, as there are none to keep.
    EXPECT_EQ(bytes("new.ini"), QByteArray("[S]\nk=v\n"));
}

TEST_F(Ini, WritingRefusesWhatTheFormatCannotHold)
{
    write("[S]\nk=v\n");
    // Each of these would read back as something else: a line break splits the value, "=" cuts the
    // key short, "]" ends the section name early, "[T]" looks like a header and ";k" like a
    // comment. Empty names are refused too, and the file stays as it was.
    struct Case { const char* section; const char* key; const char* value; } cases[] = {
        {"S", "k", "two\nlines"}, {"S", "a=b", "v"}, {"S]x", "k", "v"},
        {"", "k", "v"}, {"S", "", "v"}, {"S", "[T]", "v"}, {"S", ";k", "v"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(WriteIniValue(path(), QString::fromUtf8(c.section), QString::fromUtf8(c.key), 1,
                                   QString::fromUtf8(c.value), 0, false))
            << c.section << "/" << c.key;
    EXPECT_EQ(bytes(), QByteArray("[S]\nk=v\n"));
}

TEST(IniText, SettingsHeldInMemoryReadAndWriteLikeAFile)
{
    IniFile ini;
    // The first section name is the beginning of the second, so names must match in full. The new
    // key has to land at the end of the first section, ahead of the longer name.
    ini.setText(QStringLiteral("[ROOT_0_D_VOL1_0]\r\n题名=1\r\n[ROOT_0_D_VOL1_0_字段宽度]\r\n题名 = 80 \r\n"));
    EXPECT_EQ(ini.readString(QStringLiteral("root_0_d_vol1_0_字段宽度"), QStringLiteral("题名")),
              QStringLiteral("80"));
    EXPECT_TRUE(ini.setValue(QStringLiteral("ROOT_0_D_VOL1_0"), QStringLiteral("档号"),
                             QStringLiteral("1")));
    // The line breaks of the text are kept; nothing touches a file.
    EXPECT_EQ(ini.text(), QStringLiteral("[ROOT_0_D_VOL1_0]\r\n题名=1\r\n档号=1\r\n"
                                         "[ROOT_0_D_VOL1_0_字段宽度]\r\n题名 = 80 \r\n"));
    EXPECT_TRUE(ini.path().isEmpty());
    // Setting an empty text drops all earlier sections.
    ini.setText(QString());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_TRUE(ini.text().isEmpty());
}
