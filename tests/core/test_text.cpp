// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Text.h"

#include <gtest/gtest.h>

using namespace pelor;

// Pins the results of the text helpers at their edges: which blanks are trimmed, what passes as a
// number, how long a text is in GBK bytes and where it is cut, and how bytes of either encoding
// are read back.
TEST(Text, TrimKeepsFullWidthSpace)
{
    EXPECT_EQ(TrimLow(QStringLiteral(" \t\r\nabc \n")), QStringLiteral("abc"));
    EXPECT_EQ(TrimLow(QStringLiteral("\u3000档案\u3000 ")), QStringLiteral("\u3000档案\u3000"));
    EXPECT_EQ(TrimLow(QString()), QString());
}

TEST(Text, ReadsAsNumber)
{
    // Sign, decimal point and outer blanks are accepted; exponents, hex, inner blanks and quotes
    // are not.
    struct Case { const char* text; bool number; } cases[] = {
        {"12", true}, {" -3.5 ", true}, {"+7", true}, {".5", true}, {"1.", true},
        {"", false}, {"1e5", false}, {"12a", false}, {"0x10", false}, {"1 2", false},
        {"1;DROP TABLE S_USER", false}, {"'1'", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadsAsNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(Text, GbkLengthAndCut)
{
    // Two bytes for each Chinese character and one for the letter: 2 + 2 + 1.
    EXPECT_EQ(GbkByteLength(QStringLiteral("档案a")), 5);
    // Cut at a character boundary: a Chinese character never loses half its bytes.
    EXPECT_EQ(CutToGbkBytes(QStringLiteral("ab档案"), 3), QStringLiteral("ab"));
    EXPECT_EQ(CutToGbkBytes(QStringLiteral("ab档案"), 4), QStringLiteral("ab档"));
    // 127 characters of two bytes fill 254 exactly, so one more letter is dropped.
    const QString exact(127, QChar(0x6863));
    EXPECT_EQ(CutToGbkBytes(exact, 254), exact);
    EXPECT_EQ(CutToGbkBytes(exact + QStringLiteral("x"), 254), exact);
}

TEST(Text, GbkEncodesTellsWhatGbkCannotSpell)
{
    struct Case {
        const char* text;
        bool encodes;
    } cases[] = {{"Ab1", true}, {"密码€x", true}, {"", true}, {"密码😀x", false}, {"かな", true}, {"한국", false}, {"\u0e01", false}};
    for (const Case& c : cases)
        EXPECT_EQ(GbkEncodes(QString::fromUtf8(c.text)), c.encodes) << c.text;
    // "€" is the single byte 0x80 of GBK.
    EXPECT_EQ(ToGbk(QStringLiteral("€")), QByteArray("\x80"));
}

TEST(Text, LocalTextReadsUtf8OrGbk)
{
    const QString text = QStringLiteral("数据库密码加密=有效");
    EXPECT_EQ(DecodeLocalText(text.toUtf8()), text);
    EXPECT_EQ(DecodeLocalText(ToGbk(text)), text);
    // A leading byte order mark must not become part of the text.
    EXPECT_EQ(DecodeLocalText(QByteArray("\xEF\xBB\xBF") + text.toUtf8()), text);
}
