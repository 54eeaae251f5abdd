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

// A step that may fail runs in a scope of its own: its failure is undone alone and the
// transaction goes on and commits.
TEST_P(Transactions, FailingStepInItsOwnScopeLeavesTheTransactionUsable)
{
    Transaction tx(db());
    run("INSERT INTO T1 VALUES(1,'a')");
    EXPECT_FALSE(TryStep(db(), [&] { return db().exec("INSERT INTO T1 VALUES(1,'duplicate')"); }));
    EXPECT_EQ(db().lastFailure(), DbFailure::KeyCollision);
    EXPECT_FALSE(TryStep(db(), [&] { return db().exec("SELECT * FROM MISSING"); }));
    EXPECT_NE(db().lastFailure(), DbFailure::KeyCollision);
    run("INSERT INTO T1 VALUES(2,'b')");
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("T1"), 2);
}

// A statement that fails in the caller's transaction outside such a scope fails the whole
// transaction: the commit rolls back and answers false, on every kind alike.
TEST_P(Transactions, FailedStatementWithoutAScopeFailsTheCommit)
{
    {
        Transaction tx(db());
        run("INSERT INTO T1 VALUES(1,'a')");
        EXPECT_FALSE(db().exec("INSERT INTO T1 VALUES(1,'duplicate')"));
        {
            Transaction inner(db());  // a later scope cannot mend the failure
            EXPECT_FALSE(inner.commit());
        }
        EXPECT_FALSE(tx.commit());
        EXPECT_FALSE(db().lastError().isEmpty());
    }
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(count("T1"), 0);
    // The next transaction starts clean.
    Transaction tx(db());
    run("INSERT INTO T1 VALUES(3,'c')");
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("T1"), 1);
}

TEST_P(Transactions, KeyCollisionIsToldByItsCode)
{
    run("INSERT INTO T1 VALUES(1,'a')");
    EXPECT_FALSE(db().exec("INSERT INTO T1 VALUES(1,'b')"));
    EXPECT_EQ(db().lastFailure(), DbFailure::KeyCollision);
    EXPECT_FALSE(db().lastErrorCode().isEmpty());
    EXPECT_FALSE(db().exec("INSERT INTO T1(NAME) VALUES('no key')"));
    EXPECT_EQ(db().lastFailure(), DbFailure::Other);
}

PELOR_BOTH_BACKENDS(Transactions);

