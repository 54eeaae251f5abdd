// SPDX-License-Identifier: GPL-3.0-or-later
// The checker of conditions that travel as text, the literals the builders write and the pieces
// they read back from a row, without a database.
#include "controls/conditions/ConditionBuilder.h"
#include "controls/conditions/ConditionGrammar.h"
#include "controls/conditions/ConditionLiterals.h"
#include "controls/conditions/QueryLog.h"
#include "core/Dialect.h"

#include <gtest/gtest.h>

using namespace pelor;

// Fixes the text rules that the query dialogs share: which conditions the checker lets through,
// how typed values become literals, how a list row is read back into its parts, and which code a
// table name carries. The literal writers and the row reader mirror each other, so a change to
// quoting or escaping on one side has to be matched on the other and in the checker. Most tests
// walk a table of cases and print the failing input.
TEST(ConditionGrammar, AcceptsWhatTheDialogsWrite)
{
    // Uneven runs of spaces, signed numbers, a bare leading dot and a lower-case "and" must all
    // pass. In the last sample the semicolon and dashes stand inside quotes, where they are plain
    // text.
    const char* const accepted[] = {
        "1=1",
        "D_FILE3.TITLE IS   NULL",
        "D_FILE3.TITLE IS NOT   NULL  AND STATUS=0",
        "D_FILE3.TITLE LIKE '%a''b%' ",
        "(D_FILE3.TITLE IS NOT NULL AND D_FILE3.TITLE<>'')",
        "D_FILE3.YS > -3.5",
        "D_FILE3.JE <= .5 OR D_FILE3.JE >= +2",
        "D_FILE3.TITLE NOT LIKE '%a\\\\b%' ESCAPE '\\'",
        "( D_FILE3.YS = 1 OR D_FILE3.YS = 2 ) AND NOT D_FILE3.GDRQ > '2024-03-05 23:59:59'",
        "D_FILE3.YS = 1 AND  NOT D_FILE3.YS = 2",
        "NOT (D_FILE3.YS IS NULL)",
        "(TITLE LIKE '%x%' OR CAST(YS AS varchar(4000)) LIKE '%x%') AND STATUS=0",
        "(\"title\" LIKE '%x%' OR CAST(\"ys\" AS varchar(4000)) LIKE '%x%') and STATUS=0",
        "\"题名\" LIKE '%x%' OR TO_CHAR(\"页数\") LIKE '%x%'",
        "D_FILE3.GDRQ > to_date('2024-3-5 23:59:59','YYYY-MM-DD HH24:MI:SS')",
        "TITLE = '全角　文字；--'",
    };
    for (const char* c : accepted) {
        const ConditionCheck r = CheckCondition(QString::fromUtf8(c));
        EXPECT_TRUE(r.ok) << c << ": " << r.error.toStdString();
    }
}

TEST(ConditionGrammar, RefusesWhatIsNoWholeCondition)
{
    // The checker takes far less than SQL allows: besides unfinished or unbalanced text it refuses
    // comments, a second statement, IN, EXISTS and subqueries. An ESCAPE text must be exactly one
    // character, so both '' and 'ab' fail.
    const char* const refused[] = {
        "",
        "   ",
        "D_FILE3.YS = 1 AND ",
        "D_FILE3.YS = 1 AND OR D_FILE3.YS = 2",
        "( D_FILE3.YS = 1",
        "D_FILE3.YS = 1 )",
        "( )",
        "D_FILE3.YS = 1 D_FILE3.YS = 2",
        "D_FILE3.TITLE LIKE ",
        "D_FILE3.TITLE IS",
        "D_FILE3.TITLE =",
        "D_FILE3.TITLE = 'a'; DROP TABLE D_FILE3",
        "D_FILE3.TITLE = 'a' -- comment",
        "D_FILE3.TITLE = 'a' /* comment */",
        "D_FILE3.TITLE = 'unterminated",
        "D_FILE3.TITLE LIKE '%a%' ESCAPE ''",
        "D_FILE3.TITLE LIKE '%a%' ESCAPE 'ab'",
        "D_FILE3.YS = 12a",
        "D_FILE3.YS IN (1,2)",
        "EXISTS (SELECT 1 FROM S_USER)",
        "D_FILE3.YS = (SELECT 1)",
        "AND D_FILE3.YS = 1",
        "NOT",
        "D_FILE3. = 1",
        "\"\" = 1",
    };
    for (const char* c : refused)
        EXPECT_FALSE(CheckCondition(QString::fromUtf8(c)).ok) << c;
    // This case cannot sit in the table, because a plain C string ends at its first NUL.
    EXPECT_FALSE(CheckCondition(QStringLiteral("TITLE = 'a") + QChar(0) + QStringLiteral("b'")).ok);
}

TEST(ConditionGrammar, AnswersItsLiteralsDecoded)
{
    const ConditionCheck r = CheckCondition(
        QStringLiteral("T.A = 'O''Neil' OR T.B LIKE '%a\\\\b\\%%' ESCAPE '\\' OR \"列\" = 'x'"));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Three literals, not four: the ESCAPE character is kept with its pattern instead of being
    // listed on its own.
    ASSERT_EQ(r.literals.size(), 3);
    EXPECT_EQ(r.literals[0].text, QStringLiteral("O'Neil"));
    EXPECT_FALSE(r.literals[0].pattern);
    EXPECT_TRUE(r.literals[1].pattern);
    EXPECT_EQ(r.literals[1].escape, QStringLiteral("\\"));
    // Decoding applies the escape character: the doubled backslash becomes one, and the escaped
    // percent sign becomes a plain one before the closing wildcard.
    EXPECT_EQ(PatternText(r.literals[1]), QStringLiteral("%a\\b%%"));
    // Columns come in the order they appear, and a quoted name keeps its quotes.
    EXPECT_EQ(r.columns, (QStringList{"T.A", "T.B", "\"列\""}));
}

TEST(ConditionLiterals, NumbersAreWrittenFromTheirDigits)
{
    // The text is rebuilt from the digits, not copied: +007.50 loses its sign and leading zeros
    // but keeps the last zero, .5 gains a zero, and -0 becomes 0. Full-width digits, exponents,
    // separators and anything trailing such as "1 OR 1=1" give the empty answer.
    const struct {
        const char* typed;
        const char* written;  // empty: no number
    } cases[] = {{"-3.5", "-3.5"}, {"  12 ", "12"}, {"+007.50", "7.50"}, {".5", "0.5"}, {"5.", "5"},
                 {"-0", "0"}, {"１２", ""}, {"12a", ""}, {"1 OR 1=1", ""}, {"1e5", ""}, {"", ""},
                 {"--1", ""}, {"0x10", ""}, {"1,000", ""}, {"'1'", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(NumberLiteral(QString::fromUtf8(c.typed)), QString::fromUtf8(c.written)) << c.typed;
}

TEST(ConditionLiterals, PatternsAndDayBounds)
{
    const Dialect& d = Dialect::forKind(DbKind::Sqlite);
    // A typed percent sign is not escaped, so it works as a wildcard inside the pattern.
    EXPECT_EQ(ContainsPattern(d, "50%").sql(), "'%50%%'");
    EXPECT_EQ(ContainsPattern(d, "O'Neil").sql(), "'%O''Neil%'");
    // A backslash is doubled, and only a value that holds one brings the ESCAPE clause with it.
    EXPECT_EQ(ContainsPattern(d, "a\\b").sql(), "'%a\\\\b%' ESCAPE '\\'");
    EXPECT_EQ(ConditionText(d, QStringLiteral("a") + QChar(0) + QStringLiteral("b")), "'ab'");
    const QDate day(2024, 3, 5);
    // The last argument picks the end of the day, 23:59:59, over its start at midnight. The form
    // of the date depends on the database kind and, for Oracle, also on the flag given to
    // DayFormOf.
    EXPECT_EQ(DayBoundLiteral(DayFormOf(DbKind::Sqlite, true), day, true), "'2024-03-05 23:59:59'");
    EXPECT_EQ(DayBoundLiteral(DayFormOf(DbKind::Odbc, true), day, false), "'2024-03-05 00:00:00'");
    EXPECT_EQ(DayBoundLiteral(DayFormOf(DbKind::SqlServer, true), day, true), "'3/5/2024 23:59:59'");
    EXPECT_EQ(DayBoundLiteral(DayFormOf(DbKind::Oracle, false), day, false), "'3/5/2024 0:00:00'");
    EXPECT_EQ(DayBoundLiteral(DayFormOf(DbKind::Oracle, true), day, true),
              "to_date('2024-3-5 23:59:59','YYYY-MM-DD HH24:MI:SS')");
    // The checker has to accept the to_date call too, or a date condition in that form would be
    // refused.
    EXPECT_TRUE(CheckCondition("T.D > " + DayBoundLiteral(DayForm::OracleToDate, day, true)).ok);
}

TEST(ConditionRows, TakenApartAsTheBuilderWroteThem)
{
    // Quotes decide the meaning: a bare 空 stands for the empty value, while '空调' is ordinary text,
    // and a pair of quotes with nothing between comes back as two quote characters. Percent signs
    // are stripped only for "contains", so '50%' after "equals" keeps its own. The brackets let a
    // column title hold a space.
    const struct {
        const char* row;
        const char* name;
        const char* op;
        const char* value;
    } cases[] = {
        {"[题名] 包含 '%a''b%'", "题名", "包含", "a'b"},
        {"[题名] 包含 '%a\\\\b%'", "题名", "包含", "a\\b"},
        {"[题名] 等于 '50%'", "题名", "等于", "50%"},
        {"[题名] 等于 空", "题名", "等于", ""},
        {"[题名] 等于 '空调'", "题名", "等于", "空调"},
        {"[题名] 等于 ''", "题名", "等于", "''"},
        {"[页数] 大于 -3.5", "页数", "大于", "-3.5"},
        {"[题名] 为空", "题名", "为空", ""},
        {"[归档 日期] 迟于 '2024-03-05 23:59:59'", "归档 日期", "迟于", "2024-03-05 23:59:59"},
    };
    for (const auto& c : cases) {
        const ParsedRow p = ParseConditionRow(QString::fromUtf8(c.row));
        EXPECT_EQ(p.name, QString::fromUtf8(c.name)) << c.row;
        EXPECT_EQ(p.op, QString::fromUtf8(c.op)) << c.row;
        EXPECT_EQ(p.value, QString::fromUtf8(c.value)) << c.row;
    }
    // The day is read both from the quoted form with a time and from a bare 2024/3/5.
    EXPECT_EQ(ParseConditionRow(QStringLiteral("[归档日期] 迟于 '2024-03-05 23:59:59'")).date, QDate(2024, 3, 5));
    EXPECT_EQ(ParseConditionRow(QStringLiteral("[归档日期] 迟于 2024/3/5")).date, QDate(2024, 3, 5));
}

TEST(QueryLog, LibraryCodeOfATableName)
{
    // The prefix may stand inside the name and in either case, and at most five digits count, so
    // D_VOL12345678 gives 12345. Without a digit straight after the prefix, as in D_FILEX or
    // D_FILE-3, the answer is -99.
    const struct {
        const char* table;
        int code;
    } cases[] = {{"D_FILE12", 12}, {"W_QT3", -3}, {"S_USER", -99}, {"W_FW", -1}, {"W_SW2", -2},
                 {"D_PRJ7", 7},    {"D_VOL12345678", 12345}, {"D_FILE3_TMP", 3}, {"X_D_FILE5", 5},
                 {"D_FILEX", -99}, {"d_file4", 4}, {"D_FILE-3", -99}};
    for (const auto& c : cases) {
        int code = -99;
        // Starting from a non-empty name proves that the call clears it.
        QString name = QStringLiteral("stale");
        LibCodeOfTable(QString::fromLatin1(c.table), code, name);
        EXPECT_EQ(code, c.code) << c.table;
        EXPECT_TRUE(name.isEmpty());
    }
}
