// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>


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

// Each failing step among many undoes only its own work, also after steps that went through
// and whose savepoints were ended without a round trip of their own; the rest commits.
TEST_P(Transactions, ManyStepsEachFailureUndoesOnlyItsOwnWork)
{
    Transaction tx(db());
    ASSERT_TRUE(tx.ok());
    int kept = 0;
    for (int i = 1; i <= 300; ++i) {
        const bool fails = i % 7 == 0;
        const bool done = TryStep(db(), [&] {
            if (!db().exec(QStringLiteral("INSERT INTO T1 VALUES(?,'step')"), {i}))
                return false;
            // The step's own row is in when its second statement fails.
            return !fails || db().exec(QStringLiteral("INSERT INTO T1 VALUES(?,'again')"), {i});
        });
        EXPECT_EQ(done, !fails) << i;
        kept += fails ? 0 : 1;
    }
    EXPECT_EQ(db().transactionDepth(), 1);
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("T1"), kept);
    EXPECT_EQ(count("T1", "DID=7"), 0);
    EXPECT_EQ(count("T1", "DID=8"), 1);
}

// A scope that was committed inside another is undone with it: the inner savepoint's end leaves
// the outer one's rollback whole, and the transaction goes on.
TEST_P(Transactions, CommittedInnerScopeIsUndoneWithItsOuterScope)
{
    Transaction tx(db());
    run("INSERT INTO T1 VALUES(1,'kept')");
    {
        Transaction outer(db());
        run("INSERT INTO T1 VALUES(2,'undone')");
        {
            Transaction inner(db());
            run("INSERT INTO T1 VALUES(3,'undone too')");
            EXPECT_TRUE(inner.commit());
        }
        {
            Transaction inner(db());
            run("INSERT INTO T1 VALUES(4,'undone too')");
            EXPECT_TRUE(inner.commit());
        }
        outer.rollback();
    }
    // A scope in which nothing ran, rolled back and committed.
    {
        Transaction empty(db());
    }
    {
        Transaction empty(db());
        EXPECT_TRUE(empty.commit());
    }
    EXPECT_TRUE(TryStep(db(), [&] { return db().exec("INSERT INTO T1 VALUES(5,'kept too')"); }));
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count("T1"), 2);
    EXPECT_EQ(count("T1", "DID IN (1,5)"), 2);
}

// A statement run on the driver's connection directly, inside a transaction and a savepoint
// of the connection, belongs to them.
TEST_P(Transactions, StatementOnTheDriversConnectionRunsInsideTheTransaction)
{
    {
        Transaction tx(db());
        Transaction scope(db());
        QSqlQuery q(db().handle());
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO T1 VALUES(1,'raw')")));
        EXPECT_TRUE(scope.commit());
    }  // rolled back
    EXPECT_EQ(count("T1"), 0);
}

// A transaction in which nothing ran sends nothing to a server, where every statement is a
// round trip; a savepoint's release waits for the next savepoint or the commit.
TEST_P(Transactions, StatementsOfTheTransactionAreSentOnlyWithWork)
{
    if (!isPostgres())
        GTEST_SKIP() << "a file database has no round trips to save";
    const quint64 before = db().statementCount();
    {
        Transaction tx(db());
        Transaction inner(db());
        EXPECT_TRUE(inner.commit());
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(db().statementCount(), before);
    const quint64 start = db().statementCount();
    {
        Transaction tx(db());
        for (int i = 1; i <= 3; ++i)
            EXPECT_TRUE(TryStep(db(), [&] { return db().exec(QStringLiteral("INSERT INTO T1 VALUES(?,'a')"), {i}); }));
        EXPECT_TRUE(tx.commit());
    }
    // Three savepoints and three inserts; two releases went with the next savepoints, the last
    // was ended by the commit.
    EXPECT_EQ(db().statementCount() - start, 8u);
    EXPECT_EQ(count("T1"), 3);
}

PELOR_BOTH_BACKENDS(Transactions);

