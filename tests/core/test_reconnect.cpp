// SPDX-License-Identifier: GPL-3.0-or-later
// A PostgreSQL server restarted under a logged-in session and under the login window: while it
// is down the user is told that the database cannot be reached; once it is back the next action
// works on the same connection string.
#include "core/Messages.h"
#include "login_fixture.h"
#include "mainwindow_fixture.h"
#include "own_server.h"

#include <stdexcept>

using namespace pelor;
using namespace pelor::test;

namespace {

class Reconnection : public OwnServer<MainDb> {
protected:
    bool tickThrows()
    {
        try {
            frame->TimerTick();
        } catch (const std::runtime_error&) {
            return true;
        }
        return false;
    }
};

class LoginReconnection : public OwnServer<LoginDb> {};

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

    ASSERT_TRUE(halt());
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

    ASSERT_TRUE(resume());
    prompter.clear();
    EXPECT_FALSE(tickThrows()) << qPrintable(db().lastError());
    EXPECT_FALSE(db().connectionLost());
    frame->ItemClick(2, 1);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join('|'));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.last(), "ShowInfoLibraries|");

    // A restart between two actions: the next one works at once.
    ASSERT_TRUE(halt());
    ASSERT_TRUE(resume());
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
        ASSERT_TRUE(halt());
        EXPECT_FALSE(db().exec("INSERT INTO T1 VALUES(2)"));
        EXPECT_EQ(db().lastFailure(), DbFailure::ConnectionLost);
        EXPECT_EQ(db().transactionDepth(), 0);
        ASSERT_TRUE(resume());
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(count("T1"), 0);
    run("INSERT INTO T1 VALUES(3)");
    EXPECT_EQ(count("T1"), 1);
}

// The login log that cannot be read for want of the server says so, not that the log table is
// broken; once the server is back the login goes through.
TEST_P(LoginReconnection, ServerRestartedUnderTheLoginWindow)
{
    addLoginUser(10, 12, "u1", "123456");
    auto logic = makeLogic();
    logic->FormShow();
    prompter.clear();
    ASSERT_TRUE(halt());
    EXPECT_FALSE(tryLogin(*logic, "u1", "123456"));
    EXPECT_EQ(prompter.texts(), QStringList{ConnectionMessage()});
    EXPECT_EQ(view.closed, 0);
    ASSERT_TRUE(resume());
    prompter.clear();
    EXPECT_TRUE(tryLogin(*logic, "u1", "123456")) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(view.closed, 1);
}

PELOR_BOTH_BACKENDS(Reconnection);
PELOR_BOTH_BACKENDS(LoginReconnection);
