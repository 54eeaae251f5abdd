// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ConnString.h"
#include "core/RowNumbers.h"
#include "core/TDM_Conn.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace pelor;
using namespace pelor::test;

namespace {

class RowNumbers : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE T1 (DID int not null PRIMARY KEY, TAG varchar(8))");
    }
};

bool insertTagged(Database& db, int id, const char* tag)
{
    return db.exec(QStringLiteral("INSERT INTO T1(DID,TAG) VALUES(?,?)"), {id, QString::fromUtf8(tag)});
}

}  // namespace

TEST_P(RowNumbers, LargestPlusOne)
{
    EXPECT_EQ(InsertNumberedRow(db(), "T1", [&](int id) { return insertTagged(db(), id, "a"); }), 1);
    run("INSERT INTO T1 VALUES(10,'gap')");
    EXPECT_EQ(InsertNumberedRow(db(), "T1", [&](int id) { return insertTagged(db(), id, "b"); }), 11);
    EXPECT_EQ(InsertNumberedRows(db(), "T1", 3, [&](int first) {
                  return insertTagged(db(), first, "c") && insertTagged(db(), first + 1, "c")
                         && insertTagged(db(), first + 2, "c");
              }),
              12);
    EXPECT_EQ(count("T1"), 6);
}

TEST_P(RowNumbers, FailedInsertWritesNothing)
{
    EXPECT_EQ(InsertNumberedRows(db(), "T1", 2, [&](int first) {
                  return insertTagged(db(), first, "a") && insertTagged(db(), first, "dup");
              }),
              -1);
    EXPECT_EQ(count("T1"), 0);
    EXPECT_EQ(InsertNumberedRow(db(), "MISSING", [](int) { return true; }), -1);
}

TEST_P(RowNumbers, InsideTheCallersTransaction)
{
    Transaction tx(db());
    EXPECT_EQ(InsertNumberedRow(db(), "T1", [&](int id) { return insertTagged(db(), id, "a"); }), 1);
    EXPECT_EQ(InsertNumberedRow(db(), "T1", [&](int id) { return insertTagged(db(), id, "b"); }), 2);
    tx.rollback();
    EXPECT_EQ(count("T1"), 0);
}

// Two client processes inserting into one table at the same time never take the same number
// and lose no row.
TEST_P(RowNumbers, TwoClientsAtOnce)
{
    const int n = 150;
    QProcess a, b;
    const QStringList args = {testDb->connString(), testDb->programDir(), QString::number(n)};
    a.start(QStringLiteral(PELOR_ROW_WORKER), args + QStringList{QStringLiteral("a")});
    b.start(QStringLiteral(PELOR_ROW_WORKER), args + QStringList{QStringLiteral("b")});
    ASSERT_TRUE(a.waitForFinished(300000));
    ASSERT_TRUE(b.waitForFinished(300000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardOutput().constData();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardOutput().constData();
    EXPECT_EQ(count("T1"), 2 * n);
    EXPECT_EQ(count("T1", "TAG='a'"), n);
    EXPECT_EQ(count("T1", "TAG='b'"), n);
    bool ok = false;
    EXPECT_EQ(db().scalar("SELECT MAX(DID) FROM T1", {}, &ok).toInt(), 2 * n);
}

// A large block is taken at once: above the table's numbers, consecutive, and never handed out
// again, neither to the next block nor to a single number (on PostgreSQL outside any transaction;
// SQLite takes numbers only under its write lock, inside the caller's transaction).
TEST_P(RowNumbers, ALargeBlockIsTakenOnceAndNeverAgain)
{
    run("INSERT INTO T1 VALUES(10,'gap')");
    auto take = [&](int count) {
        if (isPostgres())
            return TakeRowNumbers(db(), "T1", count);
        Transaction tx(db());
        const int first = TakeRowNumbers(db(), "T1", count);
        for (int i = 0; first > 0 && i < count; ++i)
            EXPECT_TRUE(insertTagged(db(), first + i, "blk"));
        EXPECT_TRUE(tx.commit());
        return first;
    };
    if (!isPostgres())
        EXPECT_EQ(TakeRowNumbers(db(), "T1", 500), -1) << "no write lock held";
    EXPECT_EQ(take(500), 11);
    EXPECT_EQ(take(1000), 511);
    EXPECT_EQ(InsertNumberedRow(db(), "T1", [&](int id) { return insertTagged(db(), id, "one"); }), 1511);
    // Rows written past the numbers handed out (by a program numbering them itself) move the
    // next block past them.
    run("INSERT INTO T1 VALUES(3000,'past')");
    EXPECT_EQ(take(200), 3001);
}

// A client whose role may not lock the sequence takes its block one number at a time, and still
// gets numbers no other client has.
TEST_P(RowNumbers, ABlockWithoutTheSequencesLockStillComesWhole)
{
    if (!isPostgres())
        GTEST_SKIP() << "a PostgreSQL sequence's owner";
    ASSERT_EQ(TakeRowNumbers(db(), "T1", 300), 1);  // makes the sequence, owned by this role
    run("DO $$ BEGIN CREATE ROLE pelor_not_owner; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
    run("GRANT SELECT, INSERT ON T1 TO pelor_not_owner");
    run("GRANT USAGE, SELECT, UPDATE ON SEQUENCE T1_DID_SEQ TO pelor_not_owner");
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    ASSERT_TRUE(other.DBServer.exec("SET ROLE pelor_not_owner"));
    EXPECT_EQ(TakeRowNumbers(other.DBServer, "T1", 300), 301) << qPrintable(other.DBServer.lastError());
    EXPECT_EQ(TakeRowNumbers(other.DBServer, "T1", 300), 601);
    EXPECT_EQ(TakeRowNumbers(db(), "T1", 300), 901);
    ASSERT_TRUE(other.DBServer.exec("RESET ROLE"));
    run("REVOKE ALL ON T1 FROM pelor_not_owner");
    run("REVOKE ALL ON SEQUENCE T1_DID_SEQ FROM pelor_not_owner");
}

// Clients taking blocks of numbers at once and a client numbering its rows one by one, all at
// the same time: every number is taken once and no row is lost.
TEST_P(RowNumbers, BlocksAndSingleNumbersAtOnce)
{
    const int n = 600;
    QProcess a, b, c;
    const QStringList args = {testDb->connString(), testDb->programDir(), QString::number(n)};
    a.start(QStringLiteral(PELOR_ROW_WORKER), args + QStringList{QStringLiteral("a"), QStringLiteral("150")});
    b.start(QStringLiteral(PELOR_ROW_WORKER), args + QStringList{QStringLiteral("b"), QStringLiteral("200")});
    c.start(QStringLiteral(PELOR_ROW_WORKER), {testDb->connString(), testDb->programDir(), QStringLiteral("150"), QStringLiteral("c")});
    for (QProcess* p : {&a, &b, &c}) {
        ASSERT_TRUE(p->waitForFinished(300000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().constData();
    }
    EXPECT_EQ(count("T1"), 2 * n + 150);
    EXPECT_EQ(count("T1", "TAG='a'"), n);
    EXPECT_EQ(count("T1", "TAG='b'"), n);
    EXPECT_EQ(count("T1", "TAG='c'"), 150);
}

// A client holding its transaction open after numbering a row does not make another client's
// numbered row wait: the second runs under a two-second lock timeout and succeeds. (SQLite lets
// one writer at a time by design.)
TEST_P(RowNumbers, HeldTransactionDoesNotMakeAnotherClientWait)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite serialises writers by its write lock";
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    ASSERT_TRUE(other.DBServer.exec("SET lock_timeout = '2s'"));
    for (bool firstUse : {true, false}) {
        Transaction held(db());
        ASSERT_TRUE(held.ok());
        const int mine = InsertNumberedRow(db(), "T1", [&](int id) { return insertTagged(db(), id, "held"); });
        ASSERT_GT(mine, 0) << firstUse;
        const int theirs = InsertNumberedRow(other.DBServer, "T1", [&](int id) {
            return insertTagged(other.DBServer, id, "other");
        });
        EXPECT_GT(theirs, mine) << qPrintable(other.DBServer.lastError());
        EXPECT_TRUE(held.commit());
    }
    EXPECT_EQ(count("T1"), 4);
}

PELOR_BOTH_BACKENDS(RowNumbers);

// A data source name (or a driver other than PostgreSQL's) goes through unixODBC and psqlODBC:
// a client naming one numbers and writes its rows there too.
TEST(RowNumbersOdbc, ClientOfADataSourceName)
{
    if (!PostgresAvailable())
        GTEST_SKIP() << "no PostgreSQL server (run the test command)";
    TestDatabase pg(Backend::Postgres);
    ASSERT_TRUE(pg.ok());
    TDM_Conn dm;
    ASSERT_TRUE(dm.Connect(pg.connString(), pg.programDir()));
    ASSERT_TRUE(dm.DBServer.exec("CREATE TABLE T1 (DID int not null PRIMARY KEY, TAG varchar(8))"));
    ASSERT_TRUE(dm.DBServer.exec("INSERT INTO T1 VALUES(5,'old')"));
    // The data source and a private copy of the driver list, for the client alone.
    QTemporaryDir dir;
    const QString sysDir = qEnvironmentVariable("ODBCSYSINI", QStringLiteral("/etc"));
    ASSERT_TRUE(QFile::copy(sysDir + QStringLiteral("/odbcinst.ini"), dir.filePath("odbcinst.ini")));
    QFile f(dir.filePath(QStringLiteral("odbc.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[pelor_archive]\nDriver=PostgreSQL Unicode\nServername=%1\nPort=%2\n"
                           "Database=%3\nUsername=%4\n")
                .arg(qEnvironmentVariable("PELOR_PG_HOST"), qEnvironmentVariable("PELOR_PG_PORT"),
                     ConnValue(ParseConnString(pg.connString()), QStringLiteral("DATABASE")),
                     qEnvironmentVariable("PELOR_PG_USER"))
                .toUtf8());
    f.close();
    const QString conn = QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Data Source=pelor_archive;");
    ASSERT_EQ(MakeConnectTarget(DbKind::Odbc, conn, {}).driver, QStringLiteral("QODBC"));
    QProcess worker;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ODBCSYSINI"), dir.path());
    worker.setProcessEnvironment(env);
    worker.start(QStringLiteral(PELOR_ROW_WORKER), {conn, dir.path(), QStringLiteral("20"), QStringLiteral("odbc")});
    ASSERT_TRUE(worker.waitForFinished(120000));
    EXPECT_EQ(worker.exitCode(), 0) << worker.readAllStandardOutput().constData()
                                    << worker.readAllStandardError().constData();
    bool ok = false;
    EXPECT_EQ(dm.DBServer.scalar("SELECT COUNT(*) FROM T1 WHERE TAG='odbc' AND DID>5", {}, &ok).toInt(), 20);
    EXPECT_EQ(dm.DBServer.scalar("SELECT MAX(DID) FROM T1", {}, &ok).toInt(), 25);
}
