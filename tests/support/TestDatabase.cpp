// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDatabase.h"

#include "core/DbRoutines.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDateTime>
#include <QRandomGenerator>

namespace pelor::test {

namespace {

// Gives each database test a fresh database on one of two backends, plus an open connection to it.
// SetUp builds the TestDatabase first and then connects dm to it, and TearDown goes the other way
// round. PostgreSQL databases are created and dropped over a separate connection to the server's
// maintenance database, whose address comes from environment variables.
QString env(const char* name) { return qEnvironmentVariable(name); }

QString pgConnString(const QString& database)
{
    return BuildConnString(2, env("PELOR_PG_HOST"), database, env("PELOR_PG_USER"), QString(),
                           env("PELOR_PG_PORT"));
}

// Statements on the server's maintenance database (creating and dropping test databases).
bool onMaintenance(const QString& sql)
{
    // PostgreSQL refuses to drop the database a session is connected to, so these statements run
    // on a connection of their own that ends with the call.
    TDM_Conn admin;
    if (!admin.Connect(pgConnString(QStringLiteral("postgres")), QString()))
        return false;
    const bool ok = admin.DBServer.exec(sql);
    // A refused statement marks the test as failed here; a failed connect only returns false.
    if (!ok)
        ADD_FAILURE() << qPrintable(admin.DBServer.lastError());
    return ok;
}

}  // namespace

std::string BackendName(const ::testing::TestParamInfo<Backend>& info)
{
    // GoogleTest accepts only letters, digits and underscores in a parameter name.
    return info.param == Backend::Sqlite ? "SQLite" : "PostgreSQL";
}

bool PostgresAvailable() { return !env("PELOR_PG_PORT").isEmpty(); }

TestDatabase::TestDatabase(Backend backend) : m_backend(backend)
{
    // m_pgName stays empty on this path, which tells the destructor that there is nothing to drop.
    if (backend == Backend::Sqlite) {
        m_connString = QStringLiteral("Provider=SQLite;Data Source=archive.db");
        m_ok = m_dir.isValid();
        return;
    }
    // Process id and random number keep parallel runs apart. The name is all lower case, digits
    // and underscores, so it needs no quoting in SQL.
    m_pgName = QStringLiteral("pelor_t%1_%2")
                   .arg(QCoreApplication::applicationPid())
                   .arg(QRandomGenerator::global()->generate() % 100000000);
    m_connString = pgConnString(m_pgName);
    m_ok = onMaintenance(QStringLiteral("CREATE DATABASE ") + m_pgName);
}

TestDatabase::~TestDatabase()
{
    // FORCE ends sessions still open on the database, which would otherwise block the drop.
    if (!m_pgName.isEmpty() && m_ok)
        onMaintenance(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_pgName));
}

void DbTest::SetUp()
{
    // The skip returns from this SetUp only, so a derived fixture must test IsSkipped() before
    // going on.
    if (isPostgres() && !PostgresAvailable())
        GTEST_SKIP() << "no PostgreSQL server (run the test command)";
    testDb = std::make_unique<TestDatabase>(GetParam());
    ASSERT_TRUE(testDb->ok());
    dm = std::make_unique<TDM_Conn>();
    ASSERT_TRUE(dm->Connect(testDb->connString(), testDb->programDir()))
        << qPrintable(dm->DBServer.lastError());
}

void DbTest::TearDown()
{
    // The connection closes before its database is dropped or its folder deleted.
    dm.reset();
    testDb.reset();
}

Session DbTest::session()
{
    return Session{*dm, prompter, clock, programEnd, testDb->programDir()};
}

void DbTest::run(const QString& sql, const QVariantList& binds)
{
    // A failure leaves run() but not its caller; check HasFatalFailure() where later steps depend
    // on the statement.
    ASSERT_TRUE(db().exec(sql, binds)) << qPrintable(sql) << ": " << qPrintable(db().lastError());
}

int DbTest::count(const QString& table, const QString& where)
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + table;
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    bool ok = false;
    const int n = db().scalar(sql, {}, &ok).toInt();
    EXPECT_TRUE(ok) << qPrintable(db().lastError());
    return n;
}

}  // namespace pelor::test
