// SPDX-License-Identifier: GPL-3.0-or-later
// Rows stored by insert statements of many rows: every row once and in order whatever the count,
// one statement per full batch and one for the rest, a failing batch reported.
#include "core/Query.h"
#include "settings/RowBatches.h"
#include "support/TestDatabase.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class RowBatchesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        run("CREATE TABLE T_BATCH (DID int not null PRIMARY KEY, NAME varchar(20), BZ varchar(20))");
    }
    // Every row as "DID/NAME/BZ" in DID order, a null shown as "-".
    QStringList rows()
    {
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open(QStringLiteral("SELECT DID,NAME,BZ FROM T_BATCH ORDER BY DID")));
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1/%2/%3").arg(q.value(0).toInt()).arg(
                       q.value(1).isNull() ? QStringLiteral("-") : q.value(1).toString(),
                       q.value(2).isNull() ? QStringLiteral("-") : q.value(2).toString());
        return out;
    }
};

TEST_P(RowBatchesTest, StoresEveryRowInOrderWithOneStatementPerBatch)
{
    struct Case {
        int rows;
        quint64 statements;  // with three rows a statement
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2, 1}, Case{3, 1}, Case{4, 2}, Case{7, 3}, Case{9, 3}}) {
        run("DELETE FROM T_BATCH");
        QStringList expected;
        const quint64 before = db().statementCount();
        {
            RowBatches batches(db(), QStringLiteral("T_BATCH"), {QStringLiteral("DID"), QStringLiteral("NAME"), QStringLiteral("BZ")}, 3);
            for (int i = 1; i <= c.rows; ++i) {
                // Every other row without a remark: nulls are bound as nulls.
                const QVariant bz = i % 2 ? QVariant(QStringLiteral("备%1").arg(i)) : QVariant();
                ASSERT_TRUE(batches.add({i, QStringLiteral("名%1").arg(i), bz})) << c.rows;
                expected << QStringLiteral("%1/名%1/%2").arg(i).arg(i % 2 ? QStringLiteral("备%1").arg(i) : QStringLiteral("-"));
            }
            ASSERT_TRUE(batches.flush()) << c.rows;
            ASSERT_TRUE(batches.flush()) << "a second flush has nothing to store";
        }
        EXPECT_EQ(db().statementCount() - before, c.statements) << c.rows;
        EXPECT_EQ(rows(), expected) << c.rows;
    }
}

TEST_P(RowBatchesTest, AFailingBatchIsReportedAndTheTransactionRollsBack)
{
    run("INSERT INTO T_BATCH(DID,NAME) VALUES(5,'旧')");
    ASSERT_TRUE(db().begin());
    RowBatches batches(db(), QStringLiteral("T_BATCH"), {QStringLiteral("DID"), QStringLiteral("NAME")}, 2);
    EXPECT_TRUE(batches.add({1, QStringLiteral("一")}));
    EXPECT_TRUE(batches.add({2, QStringLiteral("二")}));
    EXPECT_TRUE(batches.add({5, QStringLiteral("重")}));
    // The rest, holding the stored DID 5, fails when it is stored.
    EXPECT_FALSE(batches.flush());
    EXPECT_FALSE(db().lastError().isEmpty());
    db().rollback();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("5/旧/-")});
}

PELOR_BOTH_BACKENDS(RowBatchesTest);

}  // namespace
