// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/DbRoutines.h"
#include "core/StatementCache.h"
#include "core/TDM_Conn.h"
#include "support/TestDatabase.h"

#include <QSqlQuery>

using namespace pelor;
using namespace pelor::test;

TEST(StatementCache, LeastRecentlyUsedGoFirstAndOneInUseIsNotHandedOut)
{
    StatementCache cache(2);
    auto a = std::make_shared<QSqlQuery>(), b = std::make_shared<QSqlQuery>(),
         c = std::make_shared<QSqlQuery>();
    cache.keep("a", a);
    cache.keep("b", b);
    a.reset();
    EXPECT_TRUE(cache.take("a"));  // a is the most recent now
    cache.keep("c", c);
    EXPECT_EQ(cache.size(), 2);
    EXPECT_FALSE(cache.take("b"));
    c.reset();
    auto held = cache.take("c");
    ASSERT_TRUE(held);
    EXPECT_FALSE(cache.take("c"));  // still being used
    held.reset();
    EXPECT_TRUE(cache.take("c"));
    cache.clear();
    EXPECT_EQ(cache.size(), 0);
}

namespace {

class KeptStatements : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE T1 (DID int not null PRIMARY KEY, NAME varchar(32))");
        run("INSERT INTO T1 VALUES(1,'a')");
        run("INSERT INTO T1 VALUES(2,'b')");
        run("INSERT INTO T1 VALUES(3,'c')");
    }
};

}  // namespace

// A statement still being read is not handed out again: a nested read of the same text gets a
// statement of its own, and the outer read goes on where it was.
TEST_P(KeptStatements, NestedUseOfOneText)
{
    const QString sql = QStringLiteral("SELECT DID FROM T1 WHERE DID>=? ORDER BY DID");
    Query outer(db());
    ASSERT_TRUE(outer.open(sql, {1}));
    QList<int> seen, inner;
    while (!outer.eof()) {
        seen << outer.integer("DID");
        Query nested(db());
        ASSERT_TRUE(nested.open(sql, {outer.integer("DID")}));
        int n = 0;
        for (; !nested.eof(); nested.next())
            ++n;
        inner << n;
        outer.next();
    }
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(inner, (QList<int>{3, 2, 1}));
    // Run again, the kept statement answers with the new values.
    EXPECT_TRUE(OpenSql(sql, outer, {3}));
    EXPECT_EQ(outer.integer("DID"), 3);
}

// Another client's schema change makes the kept plan stale: it is prepared anew.
TEST_P(KeptStatements, PlanMadeStaleByAnotherClient)
{
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM T1 WHERE DID=?", {1}));
    EXPECT_EQ(q.columnCount(), 2);
    q.close();
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    ASSERT_TRUE(other.DBServer.exec("ALTER TABLE T1 ADD EXTRA int"));
    ASSERT_TRUE(q.open("SELECT * FROM T1 WHERE DID=?", {1})) << qPrintable(q.lastError());
    EXPECT_EQ(q.columnCount(), 3);
    EXPECT_TRUE(q.hasColumn("EXTRA"));
}

// The connection's own schema change lets go of what it kept, inside a transaction too.
TEST_P(KeptStatements, OwnSchemaChange)
{
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM T1 WHERE DID=?", {1}));
    EXPECT_EQ(q.columnCount(), 2);
    q.close();
    Transaction tx(db());
    run("ALTER TABLE T1 ADD EXTRA int");
    ASSERT_TRUE(q.open("SELECT * FROM T1 WHERE DID=?", {1})) << qPrintable(q.lastError());
    EXPECT_EQ(q.columnCount(), 3);
    q.close();
    EXPECT_TRUE(tx.commit());
}

PELOR_BOTH_BACKENDS(KeptStatements);
