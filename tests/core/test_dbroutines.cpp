// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "support/TestDatabase.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class DbRoutines : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE T1 (DID int not null PRIMARY KEY, NAME varchar(32), N int)");
    }
};

}  // namespace

// Names that go into statement text unquoted: a name or a qualified name of ASCII letters,
// digits and underscores, nothing else.
TEST(PlainIdentifiers, OnlyPlainAsciiNamesPass)
{
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"D_FILE1", true},  {"_x9", true},        {"s.D_VOL1", true},   {"a", true},
        {"", false},        {"1abc", false},      {"a.b.c", false},     {"a.", false},
        {".a", false},      {"a.1b", false},      {"a-b", false},       {"a b", false},
        {"abc\n", false},  {"a;DROP", false},    {"a'", false},        {"名称", false},
        {"Ａbc", false},     {"a\"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainIdentifier(QString::fromUtf8(c.name)), c.plain) << c.name;
}

TEST_P(DbRoutines, OpenSqlTellsSelectsFromStatements)
{
    Query q(db());
    struct Case { const char* sql; bool want; } cases[] = {
        {"SELECT * FROM T1", false},                              // a select without rows
        {"INSERT INTO T1(DID,NAME) VALUES(1,'a')", true},
        {"UPDATE T1 SET NAME='b' WHERE DID=99", true},            // touches no row
        {"SELECT NAME FROM T1", true},                            // capitals: still a select
        {"select name from T1 where DID=1", true},
        {"SELECT * FROM NO_SUCH_TABLE", false},                   // fails
        {"DELETE FROM NO_SUCH_TABLE", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenSql(QString::fromUtf8(c.sql), q), c.want) << c.sql;

    // A leading line break hides the select: the text is executed instead, and answers true.
    EXPECT_TRUE(OpenSql(QStringLiteral("\nselect * from T1"), q));
    EXPECT_FALSE(q.isOpen());

    ASSERT_TRUE(OpenSql(QStringLiteral("SELECT did, name FROM T1"), q));
    EXPECT_EQ(q.value(QStringLiteral("DID")).toInt(), 1);  // case-blind column lookup
    EXPECT_EQ(q.text(QStringLiteral("Name")), QStringLiteral("a"));

    // An empty select stays open and empty.
    EXPECT_FALSE(OpenSql(QStringLiteral("SELECT * FROM T1 WHERE DID=5"), q));
    EXPECT_TRUE(q.isOpen());
    EXPECT_TRUE(q.eof());
}

TEST_P(DbRoutines, OpenSqlPreparedTellsEmptyFromFailed)
{
    Query q(db());
    EXPECT_TRUE(OpenSqlPrepared(QStringLiteral("SELECT * FROM T1 WHERE DID=?"), q, {7}));
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(OpenSqlPrepared(QStringLiteral("SELECT * FROM MISSING"), q));
}

TEST_P(DbRoutines, GetMaxId)
{
    EXPECT_EQ(GetMaxId(db(), "T1", "DID"), 0);  // empty: the first row gets 1
    EXPECT_EQ(GetMaxId(db(), "MISSING", "DID"), -1);
    run("INSERT INTO T1(DID,NAME,N) VALUES(3,'x',1)");
    run("INSERT INTO T1(DID,NAME,N) VALUES(8,'y',2)");
    EXPECT_EQ(GetMaxId(db(), "T1", "DID"), 8);
    EXPECT_EQ(GetMaxId(*dm, "T1", "DID", "N=1"), 3);
    EXPECT_EQ(GetMaxId(db(), "T1", "DID", "NAME=?", {QStringLiteral("y")}), 8);
    EXPECT_EQ(GetMaxId(db(), "T1", "DID", "N=9"), 0);
    EXPECT_EQ(GetMaxId(db(), "T1", "DID) FROM T1; DROP TABLE T1; --"), -1);
    EXPECT_TRUE(TableExists(db(), "T1"));
}

TEST_P(DbRoutines, TableAndValueProbes)
{
    run("INSERT INTO T1(DID,NAME,N) VALUES(1,'O''Brien',5)");
    EXPECT_TRUE(TableExists(db(), "T1"));
    EXPECT_TRUE(TableExists(db(), "t1"));
    EXPECT_FALSE(TableExists(db(), "T2"));
    EXPECT_FALSE(TableExists(db(), "T1 where 1=1; --"));

    EXPECT_TRUE(ValueExists(db(), "T1", "NAME", QStringLiteral("O'Brien")));
    EXPECT_FALSE(ValueExists(db(), "T1", "NAME", QStringLiteral("x' OR '1'='1")));
    EXPECT_TRUE(ValueExists(db(), "T1", "N", QStringLiteral("5")));
    EXPECT_FALSE(ValueExists(db(), "T1", "N", QStringLiteral("6")));
    EXPECT_TRUE(ValueExists(db(), "MISSING", "NAME", QStringLiteral("a")));  // cannot be opened
}

TEST_P(DbRoutines, DropTableIgnoresErrors)
{
    DropTable(db(), "MISSING");
    DropTable(db(), "T1");
    EXPECT_FALSE(TableExists(db(), "T1"));
}

TEST_P(DbRoutines, FreeTableNameSkipsCatalogueAndTables)
{
    run("CREATE TABLE S_ALL (DID int not null PRIMARY KEY,TBLENNAME varchar(64) not null,"
        "TBLCHNAME varchar(254) not null,TBLATTR int not null,TBLTYPE int not null,"
        "FIELDTBL varchar(64),BZ varchar(64))");
    EXPECT_EQ(GetFreeTableName(db(), "D_FILE"), QStringLiteral("D_FILE0"));
    run("INSERT INTO S_ALL VALUES(1,'D_FILE0','a',1,1,'F_D_FILE0',NULL)");
    run("INSERT INTO S_ALL VALUES(2,'D_FILE1','b',1,1,'F_D_FILE1',NULL)");
    run("CREATE TABLE D_FILE2 (DID int)");
    EXPECT_EQ(GetFreeTableName(db(), "D_FILE"), QStringLiteral("D_FILE3"));
}

TEST_P(DbRoutines, ServerTimeComesFromTheServer)
{
    clock.set(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6)));
    const QDateTime t = GetServerTime(db(), clock);
    EXPECT_TRUE(t.isValid());
    EXPECT_LT(qAbs(t.secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_EQ(t.time().msec(), 0);

    // Without a server the local clock answers.
    Database closed;
    EXPECT_EQ(GetServerTime(closed, clock), clock.now());
}

TEST_P(DbRoutines, ChineseTextRoundTripsAndSortsInPinyin)
{
    run("INSERT INTO T1(DID,NAME) VALUES(?,?)", {1, QStringLiteral("张三")});
    run("INSERT INTO T1(DID,NAME) VALUES(?,?)", {2, QStringLiteral("阿四")});
    run("INSERT INTO T1(DID,NAME) VALUES(?,?)", {3, QStringLiteral("李五")});
    Query q(db());
    ASSERT_TRUE(q.open(QStringLiteral("SELECT NAME FROM T1 ORDER BY ")
                       + db().dialect().orderText(QStringLiteral("NAME"))));
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.text(QStringLiteral("NAME"));
    EXPECT_EQ(names, (QStringList{QStringLiteral("阿四"), QStringLiteral("李五"), QStringLiteral("张三")}));
}

TEST_P(DbRoutines, DateTimesKeepTheTimeOfDay)
{
    run("CREATE TABLE T2 (DID int not null PRIMARY KEY, T" + db().dialect().columnType(11, {}) + ")");
    const QDateTime stamp(QDate(2026, 5, 6), QTime(7, 8, 9));
    run("INSERT INTO T2(DID,T) VALUES(?,?)", {1, stamp});
    Query q(db());
    ASSERT_TRUE(q.open(QStringLiteral("SELECT T FROM T2 WHERE T>?"), {stamp.addSecs(-1)}));
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(AsDateTime(q.value(QStringLiteral("T"))), stamp);
}

TEST_P(DbRoutines, ErrorsNeverShowThePassword)
{
    TDM_Conn other;
    const QString s = isPostgres()
        ? BuildConnString(2, qEnvironmentVariable("PELOR_PG_HOST"), "no_such_db", "nobody",
                          "Geheim-9917", qEnvironmentVariable("PELOR_PG_PORT"))
        : QStringLiteral("Provider=SQLite;Data Source=/no/such/folder/Geheim-9917/a.db");
    EXPECT_FALSE(other.Connect(s, testDb->programDir()));
    if (isPostgres()) {
        EXPECT_FALSE(other.DBServer.lastError().contains(QStringLiteral("Geheim-9917")));
    }
    EXPECT_FALSE(other.Connect(QStringLiteral("Provider=Unknown;PWD=x"), QString()));
}

PELOR_BOTH_BACKENDS(DbRoutines);

TEST(AsDateTime, ReadsEveryStoredFormAndRefusesImpossibleDays)
{
    const QDateTime want(QDate(2026, 3, 4), QTime(5, 6, 7));
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-03-04 05:06:07", want},
        {" 2026-03-04 05:06:07 ", want},
        {"2026-03-04T05:06:07", want},
        {"2026-03-04 05:06:07.250", want.addMSecs(250)},
        {"2026-03-04", QDateTime(QDate(2026, 3, 4), QTime(0, 0))},
        {"2026-02-30 05:06:07", QDateTime()},
        {"2026-03-04 25:06:07", QDateTime()},
        {"2026-0a-04 05:06:07", QDateTime()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
    EXPECT_EQ(AsDateTime(want), want);
    EXPECT_TRUE(AsDateTime(QVariant()).isNull());
}

TEST(StampText, WritesTheStoredFormThatAsDateTimeReadsBack)
{
    const QDateTime cases[] = {
        QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),  // the fraction is not kept
        QDateTime(QDate(1000, 1, 1), QTime(0, 0)),
        QDateTime(QDate(9999, 12, 31), QTime(12, 0, 1)),
        QDateTime(QDate(812, 7, 9), QTime(1, 2, 3)),  // beyond four digits' reach: as Qt writes it
        QDateTime(QDate(-44, 3, 15), QTime(1, 2, 3)),
    };
    for (const QDateTime& t : cases)
        EXPECT_EQ(StampText(t), t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))) << qPrintable(t.toString());
    EXPECT_EQ(StampText(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), QStringLiteral("2026-03-04 05:06:07"));
    EXPECT_EQ(AsDateTime(StampText(cases[1])), cases[1].addMSecs(-999));
    EXPECT_EQ(StampText(QDateTime()), QString());
}
