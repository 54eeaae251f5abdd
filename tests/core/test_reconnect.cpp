// SPDX-License-Identifier: GPL-3.0-or-later
// A PostgreSQL server restarted under a logged-in session: while it is down the user is told
// that the database cannot be reached; once it is back the next action works on the same
// connection string. The test runs a server of its own, so that stopping it bothers no other test.
#include "core/Messages.h"
#include "mainwindow_fixture.h"

#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

using namespace pelor;
using namespace pelor::test;

namespace {

bool pgServer(const QStringList& args, QString* out = nullptr)
{
    QProcess p;
    p.start(QStringLiteral(PELOR_PG_SERVER_SCRIPT), args);
    if (!p.waitForFinished(120000) || p.exitCode() != 0)
        return false;
    if (out)
        *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

class Reconnection : public MainDb {
protected:
    void SetUp() override
    {
        if (!isPostgres())
            GTEST_SKIP() << "only a database server can restart";
        if (!PostgresAvailable())
            GTEST_SKIP() << "no PostgreSQL server (run the test command)";
        QString env;
        ASSERT_TRUE(pgServer({QStringLiteral("start")}, &env));
        // The fixture's database is made on this server.
        static const QRegularExpression line(QStringLiteral("^export (\\w+)=(.*)$"),
                                             QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(env); it.hasNext();) {
            const auto m = it.next();
            m_saved.append({m.captured(1), qgetenv(m.captured(1).toLatin1().constData())});
            qputenv(m.captured(1).toLatin1().constData(), m.captured(2).toLocal8Bit());
        }
        m_dir = qEnvironmentVariable("PELOR_PG_DIR");
        MainDb::SetUp();
    }

    void TearDown() override
    {
        MainDb::TearDown();
        for (const auto& [name, value] : m_saved)
            qputenv(name.toLatin1().constData(), value);
        if (!m_dir.isEmpty())
            pgServer({QStringLiteral("stop"), m_dir});
    }

    bool tickThrows()
    {
        try {
            frame->TimerTick();
        } catch (const std::runtime_error&) {
            return true;
        }
        return false;
    }

    QList<QPair<QString, QByteArray>> m_saved;
    QString m_dir;
};

}  // namespace

TEST_P(Reconnection, ServerRestartedUnderALoggedInSession)
{
    addModule("ShowArchiveManagement");
    addModule("ShowInfoLibraries");
    grant("数据管理");
    grant("综合管理");
    logInClerk();
    frame->ItemClick(2, 0);
    ASSERT_EQ(calls.size(), 1) << qPrintable(prompter.texts().join('|'));

    ASSERT_TRUE(pgServer({QStringLiteral("halt"), m_dir}));
    prompter.clear();
    frame->ItemClick(2, 1);
    EXPECT_EQ(prompter.texts(), QStringList{ConnectionMessage()});
    EXPECT_EQ(calls.size(), 1);
    EXPECT_TRUE(db().connectionLost());
    // The keep-alive tick fails while the server is down, and nothing is opened in its place.
    EXPECT_TRUE(tickThrows());
    prompter.clear();
    frame->ItemClick(2, 1);
    EXPECT_EQ(prompter.texts(), QStringList{ConnectionMessage()});

    ASSERT_TRUE(pgServer({QStringLiteral("resume"), m_dir}));
    prompter.clear();
    EXPECT_FALSE(tickThrows()) << qPrintable(db().lastError());
    EXPECT_FALSE(db().connectionLost());
    frame->ItemClick(2, 1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.last(), "ShowInfoLibraries|");

    // A restart between two actions: the next one works at once.
    ASSERT_TRUE(pgServer({QStringLiteral("halt"), m_dir}));
    ASSERT_TRUE(pgServer({QStringLiteral("resume"), m_dir}));
    frame->ItemClick(2, 0);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    ASSERT_EQ(calls.size(), 3);
}

// A transaction open when the connection went is gone with it: nothing of it is replayed, and
// the scope that held it commits nothing.
TEST_P(Reconnection, OpenTransactionCountsAsRolledBack)
{
    run("CREATE TABLE T1 (DID int not null PRIMARY KEY)");
    {
        Transaction tx(db());
        run("INSERT INTO T1 VALUES(1)");
        ASSERT_TRUE(pgServer({QStringLiteral("halt"), m_dir}));
        EXPECT_FALSE(db().exec("INSERT INTO T1 VALUES(2)"));
        EXPECT_EQ(db().lastFailure(), DbFailure::ConnectionLost);
        EXPECT_EQ(db().transactionDepth(), 0);
        ASSERT_TRUE(pgServer({QStringLiteral("resume"), m_dir}));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(count("T1"), 0);
    run("INSERT INTO T1 VALUES(3)");
    EXPECT_EQ(count("T1"), 1);
}

PELOR_BOTH_BACKENDS(Reconnection);
