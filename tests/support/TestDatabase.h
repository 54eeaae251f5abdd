// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh database for one test: an SQLite file in a temporary program folder, or a new
// database on the PostgreSQL server that the test command started (reached through unixODBC).
#pragma once

#include "core/Session.h"
#include "platform/ScriptedPrompter.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace pelor::test {

enum class Backend { Sqlite, Postgres };

inline std::ostream& operator<<(std::ostream& os, Backend b)
{
    return os << (b == Backend::Sqlite ? "SQLite" : "PostgreSQL");
}

std::string BackendName(const ::testing::TestParamInfo<Backend>& info);

// True when the test command exported the PostgreSQL server's address.
bool PostgresAvailable();

class TestDatabase {
public:
    explicit TestDatabase(Backend backend);
    ~TestDatabase();

    Backend backend() const { return m_backend; }
    // The connection string a client of this database names in its connection file.
    QString connString() const { return m_connString; }
    QString programDir() const { return m_dir.path(); }
    bool ok() const { return m_ok; }

private:
    Backend m_backend;
    QTemporaryDir m_dir;
    QString m_connString;
    QString m_pgName;
    bool m_ok = false;
};

// A connected session over a fresh database, with a scripted prompter and a fake clock.
class DbTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    Backend backend() const { return GetParam(); }
    bool isPostgres() const { return GetParam() == Backend::Postgres; }
    Database& db() { return dm->DBServer; }
    Session session();
    // Runs a statement that must succeed.
    void run(const QString& sql, const QVariantList& binds = {});
    int count(const QString& table, const QString& where = {});

    std::unique_ptr<TestDatabase> testDb;
    std::unique_ptr<TDM_Conn> dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd programEnd;
};

#define PELOR_BOTH_BACKENDS(Suite)                                                          \
    INSTANTIATE_TEST_SUITE_P(                                                               \
        Backends, Suite,                                                                    \
        ::testing::Values(::pelor::test::Backend::Sqlite, ::pelor::test::Backend::Postgres), \
        ::pelor::test::BackendName)

}  // namespace pelor::test
