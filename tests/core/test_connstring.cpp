// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ConnString.h"
#include "core/DbRoutines.h"

#include <gtest/gtest.h>

using namespace pelor;

TEST(ConnString, KindDetectionInOrder)
{
    struct Case { const char* text; int kind; } cases[] = {
        {"Provider=sqloledb.1;Data Source=srv", 0},
        {"Provider=MSDAORA.1;Data Source=orcl", 1},
        {"Provider=OraOLEDB.Oracle.1;Data Source=orcl", 1},
        {"Provider=MSDASQL.1;DRIVER={IBM DB2};", 2},  // the ODBC test comes before IBM
        {"Provider=IBMDADB2.1;Data Source=db", 3},
        {"Provider=SQLite;Data Source=C:/IBM/archive.db", 4},  // SQLite is tested first
        {"provider = sqlite ; data source=archive.db\r\n", 4},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb", -1},
        {"", -1},
    };
    for (const auto& c : cases) {
        const auto k = DetectDbKind(QString::fromUtf8(c.text));
        EXPECT_EQ(k ? toInt(*k) : -1, c.kind) << c.text;
    }
}

TEST(ConnString, ParsesQuotedAndBracedValues)
{
    const auto p = ParseConnString(QStringLiteral(
        "Provider=MSDASQL.1;Extended Properties=\"DSN=a;UID=b\";DRIVER={x;y};PWD=p=q"));
    EXPECT_EQ(ConnValue(p, QStringLiteral("extended properties")), QStringLiteral("\"DSN=a;UID=b\""));
    EXPECT_EQ(ConnValue(p, QStringLiteral("DRIVER")), QStringLiteral("{x;y}"));
    EXPECT_EQ(ConnValue(p, QStringLiteral("PWD")), QStringLiteral("p=q"));
    // A doubled "}" inside braces ends nothing, so a ";" after it stays in the value.
    const auto d = ParseConnString(QStringLiteral("UID=u;PWD={a}};b}}};SERVER=s"));
    EXPECT_EQ(ConnValue(d, QStringLiteral("PWD")), QStringLiteral("{a}};b}}}"));
    EXPECT_EQ(ConnValue(d, QStringLiteral("SERVER")), QStringLiteral("s"));
    EXPECT_EQ(d.size(), 3);
}

// PostgreSQL's and KingBase's drivers are reached through libpq, whatever keys name the user.
TEST(ConnString, PostgresDriverOpensThroughLibpq)
{
    struct Case { const char* text; const char* host; int port; const char* db; const char* user;
                  const char* password; } cases[] = {
        {"Provider=MSDASQL.1;Persist Security Info=False;Extended Properties='';"
         "DRIVER={Kingbase ODBC driver};DATABASE=arc;SERVER=db1;PORT=54321;GID=sa;PWD=pa'ss;"
         "Protocol=7.4-1;", "db1", 54321, "arc", "sa", "pa'ss"},
        {"Provider=MSDASQL.1;DRIVER={PostgreSQL Unicode};DATABASE=d;SERVER=h;UID=u;PWD={p;w};",
         "h", -1, "d", "u", "p;w"},
        {"Provider=MSDASQL.1;DRIVER={PostgreSQL Unicode};DATABASE=d;SERVER=h;UID=u;PWD={a}};b}}};",
         "h", -1, "d", "u", "a};b}"},
        {"Provider=MSDASQL.1;Extended Properties=\"DRIVER={PostgreSQL ANSI};SERVER=x;PORT=5;"
         "DATABASE=y;UID=z\"", "x", 5, "y", "z", ""},
    };
    for (const auto& c : cases) {
        const ConnectTarget t = MakeConnectTarget(DbKind::Odbc, QString::fromUtf8(c.text), QString());
        EXPECT_EQ(t.kind, DbKind::Odbc) << c.text;
        EXPECT_EQ(t.driver, QStringLiteral("QPSQL")) << c.text;
        EXPECT_EQ(t.host, QString::fromUtf8(c.host)) << c.text;
        EXPECT_EQ(t.port, c.port) << c.text;
        EXPECT_EQ(t.databaseName, QString::fromUtf8(c.db)) << c.text;
        EXPECT_EQ(t.user, QString::fromUtf8(c.user)) << c.text;
        EXPECT_EQ(t.password, QString::fromUtf8(c.password)) << c.text;
        EXPECT_EQ(t.secret, t.password) << c.text;
    }
}

TEST(ConnString, OtherOdbcTargetSpeaksOdbc)
{
    const QString s = QStringLiteral(
        "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties='';"
        "DSN=archive;User ID=sa;Password=pa'ss;Protocol=7.4-1;");
    const ConnectTarget t = MakeConnectTarget(DbKind::Odbc, s, QString());
    EXPECT_EQ(t.driver, QStringLiteral("QODBC"));
    // Qt's driver puts "DSN=" in front of a string without a driver or server.
    EXPECT_TRUE(t.databaseName.startsWith(QStringLiteral("archive;"))) << qPrintable(t.databaseName);
    const auto p = ParseConnString(QStringLiteral("DSN=") + t.databaseName);
    EXPECT_EQ(ConnValue(p, QStringLiteral("DSN")), QStringLiteral("archive"));
    EXPECT_EQ(ConnValue(p, QStringLiteral("UID")), QStringLiteral("sa"));
    EXPECT_TRUE(ConnValue(p, QStringLiteral("User ID")).isEmpty());
    EXPECT_TRUE(ConnValue(p, QStringLiteral("Provider")).isEmpty());
    // Statement-level rollback always, whatever the file asked for.
    EXPECT_EQ(ConnValue(p, QStringLiteral("Protocol")), QStringLiteral("7.4-2"));
    EXPECT_EQ(t.databaseName.count(QStringLiteral("Protocol")), 1);
    EXPECT_EQ(t.secret, QStringLiteral("pa'ss"));
}

TEST(ConnString, OdbcTargetFromExtendedProperties)
{
    const ConnectTarget t = MakeConnectTarget(
        DbKind::Odbc, QStringLiteral("Provider=MSDASQL.1;Extended Properties=\"DSN=archive;UID=u;PWD=x\""),
        QString());
    const auto p = ParseConnString(QStringLiteral("DSN=") + t.databaseName);
    EXPECT_EQ(ConnValue(p, QStringLiteral("DSN")), QStringLiteral("archive"));
    EXPECT_EQ(ConnValue(p, QStringLiteral("UID")), QStringLiteral("u"));
}

TEST(ConnString, SqliteFileRelativeToProgramFolder)
{
    const auto rel = MakeConnectTarget(DbKind::Sqlite,
                                       QStringLiteral("Provider=SQLite;Data Source=archive.db\r\n\r\n"),
                                       QStringLiteral("/opt/pelor"));
    EXPECT_EQ(rel.driver, QStringLiteral("QSQLITE"));
    EXPECT_EQ(rel.databaseName, QStringLiteral("/opt/pelor/archive.db"));
    const auto abs = MakeConnectTarget(DbKind::Sqlite,
                                       QStringLiteral("Provider=SQLite;Data Source=/data/IBM/a.db"),
                                       QStringLiteral("/opt/pelor"));
    EXPECT_EQ(abs.databaseName, QStringLiteral("/data/IBM/a.db"));
}

TEST(BuildConnString, ByKind)
{
    struct Case { int kind; const char* want; } cases[] = {
        {0, "Provider=SQLOLEDB.1;Password=pw;Persist Security Info=false;User ID=us;"
            "Initial Catalog=db;Data Source=srv"},
        {1, "Provider=OraOLEDB.Oracle.1;Password=pw;Persist Security Info=True;User ID=us;"
            "Data Source=db"},
        {2, "Provider=MSDASQL.1;Persist Security Info=False;Extended Properties='';"
            "DRIVER={PostgreSQL Unicode};DATABASE=db;SERVER=srv;PORT=5432;UID=us;PWD=pw;"},
        {3, ""},
        {4, "Provider=SQLite;Data Source=db"},
        {7, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildConnString(c.kind, "srv", "db", "us", "pw", "5432"), QString::fromUtf8(c.want))
            << c.kind;
    // What it builds is what the connection module reads back.
    EXPECT_EQ(toInt(*DetectDbKind(BuildConnString(2, "s", "d", "u", "p", "1"))), 2);
    EXPECT_EQ(toInt(*DetectDbKind(BuildConnString(4, "", "a.db", "", "", ""))), 4);
}
