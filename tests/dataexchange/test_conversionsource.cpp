// SPDX-License-Identifier: GPL-3.0-or-later
// The conversion wizard's sources: the data sources unixODBC lists from files the test writes,
// a PostgreSQL data source with a login that needs its password, a SQLite data source over a
// file with this system's catalogue, and exchange files read into the snapshot.
#include "archive/import/DataPreview.h"
#include "core/ConnString.h"
#include "core/Database.h"
#include "core/Query.h"
#include "core/UserState.h"
#include "dataexchange/conversion/ConversionSource.h"
#include "dataexchange/conversion/ConversionWizard.h"
#include "dataexchange/conversion/FileSource.h"
#include "platform/exchange/ExchangeFile.h"
#include "platform/odbc/OdbcSources.h"
#include "odbc_fixture.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace pelor::test {

namespace {

// Gives the first position of an exact name, or -1 when the list lacks it. Of two sources that
// share a name, such as dup, only the first can be reached this way.
int IndexOf(const ConversionSource& source, const QString& name)
{
    return static_cast<int>(source.dataSourceNames().indexOf(name));
}

// Each entry is compared as name=driver, since the name alone would not tell the two dup entries
// apart. A name found in two places is listed twice, and the order of the list is part of what is
// checked.
TEST(ConversionOdbc, DataSourcesSystemFirstThenUserThenFiles)
{
    OdbcFiles files;
    const QList<OdbcDataSource> listed = ListOdbcDataSources();
    QStringList names;
    for (const auto& s : listed)
        names << s.name + QLatin1Char('=') + s.driver;
    EXPECT_EQ(names, (QStringList{"srcpg=PostgreSQL Unicode", "srclite=SQLite3", "dup=SQLite3",
                                  "dup=PostgreSQL Unicode"}));
}

TEST(ConversionOdbc, ConnectStringBracesEveryValue)
{
    // The blanks around the name are deliberate: the DSN value has to come out trimmed.
    const OdbcDataSource pg{QStringLiteral(" srcpg "), QStringLiteral("PostgreSQL Unicode")};
    // Only the password is braced here, because it holds a semicolon and a closing brace; u and db
    // stand as they are. Inside the braces each } is doubled, so a;PWD=b}c becomes {a;PWD=b}}c}.
    EXPECT_EQ(OdbcConnectString(pg, QStringLiteral("u"), QStringLiteral("a;PWD=b}c"), QStringLiteral("db")),
              QStringLiteral("DSN=srcpg;UID=u;PWD={a;PWD=b}}c};DATABASE=db;Protocol=7.4-2"));
    const OdbcDataSource lite{QStringLiteral("srclite"), QStringLiteral("SQLite3")};
    // An empty user and password still write their keys, while an empty database leaves DATABASE
    // out. The Protocol setting belongs to the PostgreSQL string and must not appear for SQLite.
    EXPECT_EQ(OdbcConnectString(lite, {}, {}, {}), QStringLiteral("DSN=srclite;UID=;PWD="));
    // The braced password stays one value when the connection layer reads the string.
    const ConnPairs pairs = ParseConnString(OdbcConnectString(pg, "u", "a;PWD=b}c", "db"));
    // The parser hands the value back as written, with its outer braces and the doubled }. Had it
    // split at the inner semicolon, PWD would have ended after the a.
    EXPECT_EQ(ConnValue(pairs, QStringLiteral("PWD")), QStringLiteral("{a;PWD=b}}c}"));
    EXPECT_EQ(ConnValue(pairs, QStringLiteral("DATABASE")), QStringLiteral("db"));
    // SQL Server and Oracle share one kind, and a driver that matches none of the known ones, like
    // MySQL here, falls to Other.
    const struct {
        const char* driver;
        OdbcServerKind kind;
    } kinds[] = {{"SQL Server", OdbcServerKind::SqlServerOrOracle}, {"Oracle in XE", OdbcServerKind::SqlServerOrOracle},
                 {"PostgreSQL Unicode", OdbcServerKind::PostgreSql}, {"SQLite3", OdbcServerKind::Sqlite},
                 {"Microsoft Excel Driver", OdbcServerKind::FileDriver}, {"MySQL", OdbcServerKind::Other}};
    for (const auto& k : kinds)
        EXPECT_EQ(OdbcServerKindOf(QString::fromLatin1(k.driver)), k.kind) << k.driver;
}

// Fixture that adds ODBC files and a login to the database test. Sessions made by withLogin point
// into the fixture, so they must not outlive it.
class ConversionSourceTest : public DbTest {
protected:
    void SetUp() override
    {
        files = std::make_unique<OdbcFiles>();
        DbTest::SetUp();
    }
    // Puts the login into the shared app and returns a session that points at it. A second call
    // therefore also changes the login seen by a session made earlier, so finish with one source
    // before asking for the next login.
    Session withLogin(const QString& user, const QString& password)
    {
        app.DbLoginUser = user;
        app.DbLoginPassword = password;
        Session s = session();
        s.state = &app;
        return s;
    }
    std::unique_ptr<OdbcFiles> files;
    AppState app;
};

using ConversionSources = ConversionSourceTest;

// Walks the order a source needs: list, choose the data source, choose the database, open a table.
// It does so once with the right password and once with a shortened one.
TEST_P(ConversionSources, PostgreSqlDataSourceListsDatabasesAndOpensATable)
{
    if (!isPostgres())
        GTEST_SKIP() << "the data source is the PostgreSQL test server";
    // PostgreSQL roles belong to the whole server and not to the test database, so a fixed name
    // could clash with another run. The remainder keeps the suffix to eight digits at most.
    const QString role = QStringLiteral("pelor_conv_%1").arg(QRandomGenerator::global()->generate() % 100000000);
    // The semicolon and the brace make the login fail unless the password is quoted properly on
    // its way into the connection string. The CREATE ROLE statement below repeats the same text,
    // so change both together.
    const QString password = QStringLiteral("s3;cr}t");
    run(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD 's3;cr}t' IN ROLE pelor_password_users").arg(role));
    // The blank in the table name forces quoting wherever the name enters a statement.
    run(QStringLiteral("CREATE TABLE \"a b\" (id int, name varchar(20))"));
    run(QStringLiteral("INSERT INTO \"a b\" VALUES (1, 'O''Brien'), (2, '乙'), (3, NULL)"));
    // The new role does not own the table; without this grant its select would be refused.
    run(QStringLiteral("GRANT SELECT ON \"a b\" TO %1").arg(role));
    const QString dbName = ConnValue(ParseConnString(testDb->connString()), QStringLiteral("DATABASE"));
    {
        Session s = withLogin(role, password);
        ConversionSource source(s);
        source.listDataSources();
        // The index refers to the list filled by listDataSources, so that call has to come first.
        const SourceOutcome chosen = source.chooseDataSource(IndexOf(source, "srcpg"));
        ASSERT_TRUE(chosen.ok()) << qPrintable(chosen.message + source.lastError());
        EXPECT_FALSE(source.fileButtonShown());
        EXPECT_TRUE(source.databases().contains(dbName)) << qPrintable(source.databases().join(','));
        ASSERT_TRUE(source.chooseDatabase(dbName).ok());
        EXPECT_TRUE(source.tables().contains(QStringLiteral("a b")));
        EXPECT_EQ(source.testConnection().message, QStringLiteral("测试连接成功."));
        ASSERT_TRUE(source.openTable(QStringLiteral("a b")).ok());
        EXPECT_EQ(source.rowsLabel(), QStringLiteral("源数据 共 3 条"));
        EXPECT_EQ(source.fieldNames(), (QStringList{"id", "name"}));
        // No catalogue table was created beside "a b", in contrast to D_FILE1 in the SQLite test.
        EXPECT_FALSE(source.carriesCatalogue());
        EXPECT_EQ(source.previewName(), QStringLiteral("[%1].[a b] 表").arg(dbName));
        EXPECT_EQ(source.selectStatement(), QStringLiteral("select * from \"a b\""));
        // 预览 opens the same source through the landed preview with the braced password.
        PreviewRows preview;
        // The preview makes its own connection from the string, so this also proves that the
        // string carries a usable password and not just that the source's open connection works.
        ASSERT_TRUE(preview.Open(source.previewConnString(), testDb->programDir(), source.selectStatement()))
            << qPrintable(preview.lastError());
        EXPECT_EQ(preview.rowCount(), 3);
        // cr} is the part of the password behind its semicolon, which is what would surface in a
        // message if the value were cut there.
        EXPECT_FALSE(preview.lastError().contains(QStringLiteral("cr}")));
        EXPECT_EQ(source.openTable(QStringLiteral("none")).message, QStringLiteral("打开数据表失败,请检查ODBC配置."));
    }
    {
        // This is the real password up to its closing brace, the value a reader would get if it
        // took that brace for the end. The server must refuse it.
        Session s = withLogin(role, QStringLiteral("s3;cr"));
        ConversionSource source(s);
        source.listDataSources();
        // The result is left unchecked on purpose: the failure is looked for in the two calls that
        // follow.
        source.chooseDataSource(IndexOf(source, "srcpg"));
        const SourceOutcome test = source.testConnection();
        EXPECT_EQ(test.message, QStringLiteral("连接ODBC数据源失败."));
        EXPECT_TRUE(test.warning);
        const SourceOutcome db = source.chooseDatabase(dbName);
        EXPECT_EQ(db.message, QStringLiteral("连接数据库失败."));
        // A refused login does not clear the connection string.
        EXPECT_FALSE(source.sourceConnString().isEmpty());
    }
    // PostgreSQL will not drop a role that still holds privileges. DROP OWNED takes back the grant
    // on "a b" first, so the order of these two statements matters.
    run(QStringLiteral("DROP OWNED BY %1").arg(role));
    run(QStringLiteral("DROP ROLE %1").arg(role));
}

TEST_P(ConversionSources, SqliteDataSourceOpensTablesWithAndWithoutTheCatalogue)
{
    {
        // The block closes this connection before the source opens the same file through ODBC.
        Database lite;
        ConnectTarget t;
        t.kind = DbKind::Sqlite;
        t.driver = QStringLiteral("QSQLITE");
        t.databaseName = files->liteFile;
        ASSERT_TRUE(lite.open(t));
        // F_D_FILE1 describes the fields of D_FILE1 and gives TM its caption; plain has no such
        // companion. That pair is what carriesCatalogue has to tell apart.
        for (const char* sql :
             {"CREATE TABLE D_FILE1 (DID int, TM varchar(50))", "INSERT INTO D_FILE1 VALUES (1, '甲'), (2, '乙')",
              "CREATE TABLE F_D_FILE1 (DID int, FIELDNAME varchar(30), CHNAME varchar(60), FCATTR int)",
              "INSERT INTO F_D_FILE1 VALUES (1, 'TM', '题名', 1)", "CREATE TABLE plain (x text)",
              "INSERT INTO plain VALUES ('a')"})
            ASSERT_TRUE(lite.exec(QString::fromUtf8(sql))) << sql;
    }
    Session s = withLogin({}, {});
    ConversionSource source(s);
    source.listDataSources();
    ASSERT_TRUE(source.chooseDataSource(IndexOf(source, "srclite")).ok());
    EXPECT_TRUE(source.fileButtonShown());
    const SourceOutcome opened = source.chooseFile(files->liteFile);
    ASSERT_TRUE(opened.ok()) << qPrintable(opened.message + source.lastError());
    // For a file source the chosen file stands in as the only database, so no chooseDatabase call
    // is needed before openTable.
    EXPECT_EQ(source.databases(), QStringList{files->liteFile});
    EXPECT_TRUE(source.tables().contains(QStringLiteral("D_FILE1")));
    ASSERT_TRUE(source.openTable(QStringLiteral("D_FILE1")).ok());
    EXPECT_TRUE(source.carriesCatalogue());
    EXPECT_EQ(source.rowsLabel(), QStringLiteral("源数据 共 2 条"));
    ASSERT_TRUE(source.openTable(QStringLiteral("plain")).ok());
    // Opening a second table must replace the answer left by D_FILE1, not keep it.
    EXPECT_FALSE(source.carriesCatalogue());
    EXPECT_EQ(source.rowCount(), 1);
}

TEST_P(ConversionSources, ExchangeFilesListTheirTablesAndLoadTheirRows)
{
    QTemporaryDir out;
    const QList<ExchangeColumn> columns{{QStringLiteral("TM"), ExchangeType::Text, 20},
                                        {QStringLiteral("ND"), ExchangeType::Integer, 0}};
    // A failed ASSERT inside the lambda leaves only the lambda. The test is then marked failed but
    // runs on, so later errors may merely follow from a file that was not written.
    const auto write = [&](ExchangeFormat format, const QString& path, const QString& table) {
        auto w = CreateExchangeWriter(format, path);
        ASSERT_TRUE(w);
        ASSERT_TRUE(w->createTable(table, columns)) << qPrintable(w->error());
        ASSERT_TRUE(w->appendRow({QStringLiteral("O'Brien"), 2001}));
        ASSERT_TRUE(w->appendRow({QStringLiteral("档案"), 2002}));
        ASSERT_TRUE(w->close()) << qPrintable(w->error());
    };
    const QString dbf = out.filePath(QStringLiteral("rows.dbf"));
    const QString xlsx = out.filePath(QStringLiteral("book.xlsx"));
    const QString mdb = out.filePath(QStringLiteral("data.mdb"));
    const QString xls = out.filePath(QStringLiteral("old.xls"));
    write(ExchangeFormat::Dbase, dbf, QStringLiteral("rows"));
    write(ExchangeFormat::Xlsx, xlsx, QStringLiteral("Sheet1"));
    write(ExchangeFormat::Database, mdb, QStringLiteral("D_FILE3"));
    // The old .xls format is written by a Python script, so the machine needs python3 with xlwt;
    // without it the exit code check below fails. The path travels as an argument and needs no
    // quoting inside the script.
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"), QStringLiteral("import xlwt,sys\nb=xlwt.Workbook()\ns=b.add_sheet('Sheet1')\n"
                                                   "s.write(0,0,'TM');s.write(0,1,'ND')\n"
                                                   "s.write(1,0,\"O'Brien\");s.write(1,1,2001)\n"
                                                   "s.write(2,0,'档案');s.write(2,1,2002)\nb.save(sys.argv[1])"),
              xls});
    ASSERT_TRUE(py.waitForFinished(30000));
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().constData();

    Session s = withLogin({}, {});
    // The expected database differs by format: for dBASE it is the folder and the table is the
    // file's base name, while the others use the file itself. Excel sheets are listed with a
    // trailing $.
    const struct {
        const char* source;
        QString path;
        const char* table;
        QString database;
    } cases[] = {{"dBASE Files", dbf, "rows", out.path()},
                 {"Excel Files", xlsx, "Sheet1$", xlsx},
                 {"Excel Files", xls, "Sheet1$", xls},
                 {"MS Access Database", mdb, "D_FILE3", mdb}};
    for (const auto& c : cases) {
        ConversionSource source(s);
        source.listDataSources();
        ASSERT_TRUE(source.chooseDataSource(IndexOf(source, QString::fromLatin1(c.source))).ok()) << c.table;
        EXPECT_TRUE(source.fileButtonShown());
        ASSERT_TRUE(source.chooseFile(c.path).ok()) << qPrintable(c.path);
        // The dBASE case also shows that the other files in the same folder are not offered as
        // tables.
        EXPECT_EQ(source.tables(), QStringList{QString::fromLatin1(c.table)}) << qPrintable(c.path);
        EXPECT_EQ(source.databases(), QStringList{QDir::cleanPath(c.database)}) << qPrintable(c.path);
        ASSERT_TRUE(source.openTable(QString::fromLatin1(c.table)).ok()) << qPrintable(c.path);
        EXPECT_EQ(source.rowsLabel(), QStringLiteral("源数据 共 2 条")) << qPrintable(c.path);
        EXPECT_EQ(source.fieldNames(), (QStringList{"TM", "ND"})) << qPrintable(c.path);
        Query q(*source.source());
        // Column 2 is ND, so the row of 2001 comes first and the text compared below does not
        // depend on the order in which the rows were loaded.
        ASSERT_TRUE(q.open(source.selectStatement() + QStringLiteral(" order by 2")));
        ASSERT_FALSE(q.eof());
        EXPECT_EQ(q.text(QStringLiteral("TM")), QStringLiteral("O'Brien")) << qPrintable(c.path);
        // The second pair of the string holds the snapshot's path. Were there fewer pairs,
        // value(1) would give an empty one and the check would fail without reading out of range.
        const QString snapshot = ParseConnString(source.sourceConnString()).value(1).second;
        EXPECT_TRUE(snapshot.contains(QStringLiteral("conversion")));
    }

    // The extension is right but the content is not a database, so the failure must come from
    // reading the file. No tables may be listed afterwards.
    const QString fake = out.filePath(QStringLiteral("text.mdb"));
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("just text\n");
    f.close();
    ConversionSource source(s);
    source.listDataSources();
    source.chooseDataSource(IndexOf(source, "MS Access Database"));
    EXPECT_EQ(source.chooseFile(fake).message, QStringLiteral("连接数据库失败."));
    EXPECT_TRUE(source.tables().isEmpty());
}

// Checks both halves of a plain search: the statement it returns can be run against the source,
// and one log row is written for the chosen target.
TEST_P(ConversionSources, PlainSearchReopensWithTheConditionAndLogsIt)
{
    Session s = withLogin({}, {});
    // The log table is created by the test because the search writes to it; only the type of
    // OPERTIME differs between the backends.
    run(QStringLiteral("CREATE TABLE S_LOG (DID int, LIBCODE int, SRCTENNAME varchar(50), SRCTCHNAME varchar(50), "
                       "DETAIL varchar(250), KEYWORD varchar(100), TITLE varchar(250), USERCODE varchar(30), "
                       "USERNAME varchar(30), OPERTIME %1, OPERATION varchar(30), FQR varchar(30), BZ varchar(250))")
            .arg(isPostgres() ? QStringLiteral("timestamp") : QStringLiteral("datetime")));
    QTemporaryDir out;
    const QString dbf = out.filePath(QStringLiteral("rows.dbf"));
    auto w = CreateExchangeWriter(ExchangeFormat::Dbase, dbf);
    ASSERT_TRUE(w && w->createTable(QStringLiteral("rows"), {{QStringLiteral("TM"), ExchangeType::Text, 20}}));
    ASSERT_TRUE(w->appendRow({QStringLiteral("甲")}) && w->appendRow({QStringLiteral("档案")}) && w->close());

    ConversionWizard wizard(s, QStringLiteral("数据转换"));
    wizard.source.listDataSources();
    wizard.source.chooseDataSource(IndexOf(wizard.source, "dBASE Files"));
    ASSERT_TRUE(wizard.source.chooseFile(dbf).ok());
    ASSERT_TRUE(wizard.source.openTable(QStringLiteral("rows")).ok());
    // The target's table name is what the log row must show in SRCTENNAME, although the search
    // itself runs on the dBASE rows.
    wizard.chooseTarget(TNodeInfo{1, QStringLiteral("文件库"), QStringLiteral("D_FILE3")});

    const QString statement = wizard.plainSearch(QStringLiteral("\"TM\"='档案'"));
    ASSERT_FALSE(statement.isEmpty());
    Query rows(*wizard.source.source());
    ASSERT_TRUE(rows.open(statement));
    QStringList found;
    for (; !rows.eof(); rows.next())
        found << rows.text(QStringLiteral("TM"));
    EXPECT_EQ(found, QStringList{"档案"});
    EXPECT_EQ(count(QStringLiteral("S_LOG"), QStringLiteral("DETAIL='转入模糊查询' AND OPERATION='查询' AND SRCTENNAME='D_FILE3'")), 1);

    // A condition the source cannot run tells the error and writes nothing.
    prompter.clear();
    // An empty statement is how the caller learns of the failure. The unfiltered count below still
    // finds only the first search's row.
    EXPECT_TRUE(wizard.plainSearch(QStringLiteral("NOSUCH=1")).isEmpty());
    EXPECT_EQ(prompter.texts().size(), 1);
    EXPECT_EQ(count(QStringLiteral("S_LOG")), 1);
}

// Instantiates the TEST_P cases of this fixture, which would not run without it. The plain TEST
// cases further up run once and need no database.
PELOR_BOTH_BACKENDS(ConversionSources);

}  // namespace

}  // namespace pelor::test
