// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Dialect.h"

#include <gtest/gtest.h>

using namespace pelor;

// Pins the exact SQL text that Dialect builds for each kind of database, with no connection behind
// it. Each test gets a dialect from Dialect::forKind and compares the output of one group of
// builders with fixed strings, blanks included. The tests share no state and can run in any order.
// Where a kind has no form for a request, the expected answer is an empty string, so callers have
// to look before they run the result.
TEST(Dialect, ColumnTypesByKind)
{
    // The type text starts with a blank so that it can follow a column name directly. All cases
    // pass the length 32, but only type 1 shows it; types 0 and 16 give no text on the kinds
    // asked.
    struct Case { DbKind kind; int type; const char* want; } cases[] = {
        {DbKind::SqlServer, 1, " varchar(32)"}, {DbKind::SqlServer, 11, " datetime"},
        {DbKind::SqlServer, 15, " image"},      {DbKind::Oracle, 11, " date"},
        {DbKind::Oracle, 15, " blob"},          {DbKind::Odbc, 11, " timestamp"},
        {DbKind::Odbc, 15, " bytea"},           {DbKind::Odbc, 3, " int"},
        {DbKind::Db2, 15, " blob(10M)"},        {DbKind::Db2, 6, " float"},
        {DbKind::Sqlite, 11, " datetime"},      {DbKind::Sqlite, 15, " blob"},
        {DbKind::Sqlite, 16, ""},               {DbKind::Odbc, 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dialect::forKind(c.kind).columnType(c.type, QStringLiteral("32")),
                  QString::fromUtf8(c.want))
            << toInt(c.kind) << "/" << c.type;
}

TEST(Dialect, ConcatAndNullByKind)
{
    // The constant already carries its quotes: concat joins finished SQL parts and adds no quoting
    // of its own.
    const QStringList parts = {QStringLiteral("'复制'"), QStringLiteral("KEYWORD")};
    EXPECT_EQ(Dialect::forKind(DbKind::SqlServer).concat(parts), QStringLiteral("'复制'+KEYWORD"));
    for (DbKind k : {DbKind::Oracle, DbKind::Odbc, DbKind::Db2, DbKind::Sqlite})
        EXPECT_EQ(Dialect::forKind(k).concat(parts), QStringLiteral("'复制'||KEYWORD"));
    EXPECT_EQ(Dialect::forKind(DbKind::SqlServer).ifNull("A", "0"), QStringLiteral("ISNULL(A,0)"));
    EXPECT_EQ(Dialect::forKind(DbKind::Oracle).ifNull("A", "0"), QStringLiteral("NVL(A,0)"));
    EXPECT_EQ(Dialect::forKind(DbKind::Odbc).ifNull("A", "0"), QStringLiteral("COALESCE(A,0)"));
}

TEST(Dialect, ServerTimeAndLimits)
{
    EXPECT_EQ(Dialect::forKind(DbKind::SqlServer).serverTimeStatement(), "SELECT GETDATE()");
    EXPECT_EQ(Dialect::forKind(DbKind::Oracle).serverTimeStatement(), "SELECT SYSDATE FROM DUAL");
    EXPECT_EQ(Dialect::forKind(DbKind::Odbc).serverTimeStatement(), "SELECT NOW()");
    EXPECT_TRUE(Dialect::forKind(DbKind::Db2).serverTimeStatement().isEmpty());
    // SQL Server takes TOP only after DISTINCT, so the limit cannot simply be put behind the word
    // SELECT.
    EXPECT_EQ(Dialect::forKind(DbKind::SqlServer).limitRows("SELECT DISTINCT A FROM T", 5),
              QStringLiteral("SELECT DISTINCT TOP 5 A FROM T"));
    EXPECT_EQ(Dialect::forKind(DbKind::Odbc).limitRows("SELECT A FROM T", 5),
              QStringLiteral("SELECT A FROM T LIMIT 5"));
    // Oracle gives out ROWNUM before it sorts, so the statement is wrapped and the limit stands
    // outside it.
    EXPECT_EQ(Dialect::forKind(DbKind::Oracle).limitRows("SELECT A FROM T", 5),
              QStringLiteral("SELECT * FROM (SELECT A FROM T) WHERE ROWNUM<=5"));
}

TEST(Dialect, LiteralsAreSafe)
{
    const Dialect& d = Dialect::forKind(DbKind::Odbc);
    EXPECT_EQ(d.textLiteral(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    // Text that reads as a number goes in trimmed and bare. Other text is quoted whole, so "1 OR
    // 1=1" stays one value and does not become a condition.
    EXPECT_EQ(d.valueLiteral(QStringLiteral(" 12 ")), QStringLiteral("12"));
    EXPECT_EQ(d.valueLiteral(QStringLiteral("1 OR 1=1")), QStringLiteral("'1 OR 1=1'"));
    // NOTNULL is a keyword in PostgreSQL and cannot stand bare as a column name.
    EXPECT_EQ(d.quoteIdentifier(QStringLiteral("NOTNULL")), QStringLiteral("\"NOTNULL\""));
    EXPECT_EQ(d.quoteAlias(QStringLiteral("题\"名")), QStringLiteral("\"题\"\"名\""));
    // Every part except the year has one digit, so a missing leading zero would show in all three
    // forms.
    const QDateTime t(QDate(2026, 3, 4), QTime(5, 6, 7));
    EXPECT_EQ(d.dateTimeLiteral(t), QStringLiteral("TIMESTAMP '2026-03-04 05:06:07'"));
    EXPECT_EQ(Dialect::forKind(DbKind::Sqlite).dateTimeLiteral(t), QStringLiteral("'2026-03-04 05:06:07'"));
    EXPECT_EQ(Dialect::forKind(DbKind::Oracle).dateTimeLiteral(t),
              QStringLiteral("to_date('2026-03-04 05:06:07','yyyy-mm-dd hh24:mi:ss')"));
}

TEST(Dialect, AlterForms)
{
    // PostgreSQL wants the word TYPE before the new type. The blank that leads the type text
    // serves as the separator, so none is added.
    EXPECT_EQ(Dialect::forKind(DbKind::Odbc).alterColumnType("T", "C", " varchar(80)"),
              QStringLiteral("ALTER TABLE T ALTER COLUMN C TYPE varchar(80)"));
    EXPECT_EQ(Dialect::forKind(DbKind::SqlServer).alterColumnType("T", "C", " varchar(80)"),
              QStringLiteral("ALTER TABLE T ALTER COLUMN C varchar(80)"));
    // SQLite has no statement that changes a column's type, which the empty text tells the caller.
    EXPECT_TRUE(Dialect::forKind(DbKind::Sqlite).alterColumnType("T", "C", " varchar(80)").isEmpty());
}
