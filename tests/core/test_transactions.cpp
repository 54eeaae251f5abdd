// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "support/TestDatabase.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class Transactions : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE T1 (DID int not null PRIMARY KEY, NAME varchar(32))");
    }
};

}  // namespace

TEST_P(Transactions, InnerScopeIsASavepoint)
{
    {
        Transaction outer(db());
        ASSERT_TRUE(outer.ok());
        run("INSERT INTO T1 VALUES(1,'kept')");
        {
            Transaction inner(db());
            ASSERT_TRUE(inner.ok());
            EXPECT_EQ(db().transactionDepth(), 2);
            run("INSERT INTO T1 VALUES(2,'undone')");
        }  // not committed: back to the savepoint
        {
            Transaction inner(db());
            run("INSERT INTO T1 VALUES(3,'kept too')");
            EXPECT_TRUE(inner.commit());
        }
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count("T1"), 2);
    EXPECT_EQ(count("T1", "DID=2"), 0);
}

TEST_P(Transactions, UncommittedWorkIsUndone)
{
    {
        Transaction tx(db());
        run("INSERT INTO T1 VALUES(1,'a')");
    }
    EXPECT_EQ(count("T1"), 0);
}

// A failing statement is undone alone and the transaction goes on (statement-level rollback):
// the steps that ignore errors depend on it, and a commit must then really commit.
TEST_P(Transactions, FailingStatementLeavesTheTransactionUsable)
{
    Transaction tx(db());
    run("INSERT INTO T1 VALUES(1,'a')");
    EXPECT_FALSE(db().exec("INSERT INTO T1 VALUES(1,'duplicate')"));
    EXPECT_FALSE(db().exec("SELECT * FROM MISSING"));
    run("INSERT INTO T1 VALUES(2,'b')");
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("T1"), 2);
}

PELOR_BOTH_BACKENDS(Transactions);
