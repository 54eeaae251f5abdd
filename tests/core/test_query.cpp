// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Query.h"
#include "core/TDM_Conn.h"
#include "support/TestDatabase.h"

#include <vector>

using namespace pelor;
using namespace pelor::test;

namespace {

class QueryRead : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const Dialect& d = db().dialect();
        run("CREATE TABLE Q1 (DID int not null PRIMARY KEY, NAME" + d.columnType(1, QStringLiteral("64"))
            + ", N" + d.columnType(3, {}) + ", F" + d.columnType(6, {}) + ", T" + d.columnType(11, {})
            + ", B" + d.columnType(15, {}) + ")");
        const QDateTime stamp(QDate(2026, 5, 6), QTime(7, 8, 9));
        const QByteArray bytes("\x00\xff\x01z", 4);
        const QVariant null;
        struct Row {
            QVariant name, n, f, t, b;
        } rows[] = {
            {QStringLiteral("张三"), 1, 1.5, stamp, bytes},
            {null, null, null, null, null},                          // nulls of every type
            {QString(QLatin1String("")), 0, 0.0, stamp.addDays(-400), QByteArray("", 0)},
            {QStringLiteral("a'b\"c\n😀 é"), -2147483647, -0.25, stamp.addSecs(1), QByteArray("x")},
            {QStringLiteral("  padded  "), 2147483647, 1e-300, null, null},
        };
        int did = 0;
        for (const auto& r : rows)
            run("INSERT INTO Q1(DID,NAME,N,F,T,B) VALUES(?,?,?,?,?,?)", {++did, r.name, r.n, r.f, r.t, r.b});
    }

    // Every value of the rows from the current one on, read one by one.
    static std::vector<QVariant> byValue(Query& q)
    {
        std::vector<QVariant> out;
        for (; !q.eof(); q.next()) {
            for (int i = 0; i < q.columnCount(); ++i)
                out.push_back(q.value(i));
        }
        return out;
    }

    static void expectSame(const std::vector<QVariant>& want, const std::vector<QVariant>& got)
    {
        ASSERT_EQ(got.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(got[i].metaType(), want[i].metaType());
            EXPECT_EQ(got[i].isNull(), want[i].isNull());
            EXPECT_EQ(got[i], want[i]);
            EXPECT_EQ(got[i].toString().isNull(), want[i].toString().isNull());
        }
    }
};

const QString kAll = QStringLiteral("SELECT DID, NAME, N, F, T, B, 'k' AS K, 2.5 AS L FROM Q1 ORDER BY DID");

}  // namespace

TEST_P(QueryRead, TheRestOfTheRowsComeAsTheirValuesDo)
{
    Query q(db());
    ASSERT_TRUE(q.open(kAll));
    const std::vector<QVariant> want = byValue(q);
    ASSERT_EQ(want.size(), size_t(5 * 8));

    ASSERT_TRUE(q.open(kAll));
    std::vector<QVariant> got;
    ASSERT_TRUE(q.readRest(got)) << qPrintable(q.lastError());
    EXPECT_TRUE(q.eof());
    EXPECT_FALSE(q.next());
    expectSame(want, got);

    // From a row further on, appended after what out holds.
    ASSERT_TRUE(q.open(kAll));
    ASSERT_TRUE(q.next());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 3);
    got.assign(1, QVariant(7));
    ASSERT_TRUE(q.readRest(got));
    ASSERT_EQ(got.size(), 1 + size_t(3 * 8));
    EXPECT_EQ(got[0], QVariant(7));
    expectSame(std::vector<QVariant>(want.begin() + 2 * 8, want.end()),
               std::vector<QVariant>(got.begin() + 1, got.end()));

    // The statement, kept, runs again from its start, with its values bound.
    ASSERT_TRUE(q.open(QStringLiteral("SELECT DID, NAME FROM Q1 WHERE DID>? ORDER BY DID"), {3}));
    got.clear();
    ASSERT_TRUE(q.readRest(got));
    ASSERT_EQ(got.size(), size_t(2 * 2));
    EXPECT_EQ(got[0].toInt(), 4);
    ASSERT_TRUE(q.open(QStringLiteral("SELECT DID, NAME FROM Q1 WHERE DID>? ORDER BY DID"), {1}));
    got.clear();
    ASSERT_TRUE(q.readRest(got));
    ASSERT_EQ(got.size(), size_t(4 * 2));
    EXPECT_EQ(got[0].toInt(), 2);
    EXPECT_EQ(got[6].toInt(), 5);
}

// Columns of each type the rows are read in (large and negative whole numbers, truth values,
// dates with fractions of a second, text of fixed length), whole and as they come one by one.
TEST_P(QueryRead, EveryTypeOfColumnComesAsItsValueDoes)
{
    const QString big = isPostgres() ? QStringLiteral("CAST(DID AS bigint) * 3000000000") : QStringLiteral("DID * 3000000000");
    const QStringList lists = {
        "DID, NAME, N, F, T, B",
        big + " AS BIG, -" + big + " AS NBIG, DID > 2 AS GT, N / 2 AS N2, F / 3 AS F3",
        isPostgres() ? "CAST(NAME AS char(12)) AS C, CAST(NAME AS text) AS X, T + interval '250 milliseconds' AS TF, "
                       "CAST(DID AS real) / 3 AS R, CAST('NaN' AS float) AS NAN_"
                     : "NAME || 'x' AS C, T AS TF",
        "DID, 2.5 AS L, NAME",  // a type left to the driver
    };
    for (const QString& list : lists) {
        for (bool streamed : {false, true}) {
            SCOPED_TRACE(list.toStdString() + (streamed ? " streamed" : ""));
            const QString sql = "SELECT " + list + " FROM Q1 ORDER BY DID";
            Query q(db());
            ASSERT_TRUE(q.open(sql)) << qPrintable(q.lastError());
            std::vector<QVariant> want = byValue(q);
            ASSERT_FALSE(want.empty());
            ASSERT_TRUE(streamed ? q.openStreamed(sql) : q.open(sql));
            std::vector<QVariant> got;
            ASSERT_TRUE(q.readRest(got)) << qPrintable(q.lastError());
            EXPECT_TRUE(q.eof());
            // NaN is no value equal to itself.
            for (size_t i = 0; i < want.size() && i < got.size(); ++i) {
                if (want[i].typeId() == QMetaType::Double && qIsNaN(want[i].toDouble())) {
                    EXPECT_TRUE(qIsNaN(got[i].toDouble()));
                    got[i] = want[i] = QVariant(0.0);
                }
            }
            expectSame(want, got);
            // From the third row on.
            ASSERT_TRUE(streamed ? q.openStreamed(sql) : q.open(sql));
            ASSERT_TRUE(q.next());
            ASSERT_TRUE(q.next());
            got.clear();
            ASSERT_TRUE(q.readRest(got));
            EXPECT_EQ(got.size(), want.size() / 5 * 3);
        }
    }
}

TEST_P(QueryRead, WholeNumbersOfOneColumnComeAsTheirValuesDo)
{
    // Keys, a column with nulls, text that reads as a number and text that does not, a real, a
    // number past 32 bits; read whole and as the rows come one by one (a key list).
    const QString sql = QStringLiteral("SELECT NAME, DID, N, '12' AS S, F, DID * 3000000000 AS BIG FROM Q1 ORDER BY DID");
    for (bool streamed : {false, true}) {
        for (int column : {1, 2, 3, 0, 4, 5}) {
            SCOPED_TRACE(std::to_string(column) + (streamed ? " streamed" : ""));
            Query q(db());
            ASSERT_TRUE(q.open(sql));
            std::vector<qint64> want;
            for (; !q.eof(); q.next())
                want.push_back(q.value(column).toLongLong());
            for (int run = 0; run < 2; ++run) {  // the kept statement runs again
                ASSERT_TRUE(streamed ? q.openStreamed(sql) : q.open(sql));
                ASSERT_TRUE(q.next());
                std::vector<qint64> got{99};
                ASSERT_TRUE(q.readRestIntegers(column, got)) << qPrintable(q.lastError());
                EXPECT_TRUE(q.eof());
                EXPECT_FALSE(q.next());
                std::vector<qint64> passedOver = want;
                passedOver[0] = 99;  // the first row was passed over, and out kept what it held
                EXPECT_EQ(got, passedOver);
            }
            EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM Q1")).toInt(), 5);
        }
    }
    Query q(db());
    ASSERT_TRUE(q.open(sql));
    std::vector<qint64> got;
    EXPECT_TRUE(q.readRestIntegers(6, got));  // no such column: nothing read
    EXPECT_TRUE(got.empty());
}

TEST_P(QueryRead, AnEmptyOrEndedResultReadsNothing)
{
    Query q(db());
    std::vector<QVariant> got;
    ASSERT_TRUE(q.open(QStringLiteral("SELECT DID FROM Q1 WHERE DID>99")));
    EXPECT_TRUE(q.readRest(got));
    ASSERT_TRUE(q.open(kAll));
    ASSERT_TRUE(q.readRest(got));
    const size_t once = got.size();
    EXPECT_TRUE(q.readRest(got));
    EXPECT_EQ(got.size(), once);
    Query closed(db());
    EXPECT_TRUE(closed.readRest(got));
    EXPECT_EQ(got.size(), once);
}

// A connection that ends while its rows still come one by one: the keys before, and the reason.
// (On PostgreSQL a prepared statement's rows are all computed before the first is sent, so
// only the connection can fail part-way; SQLite's rows fail part-way in the test below.)
TEST_P(QueryRead, AStreamedReadCutOffPartWayIsReported)
{
    if (!isPostgres())
        GTEST_SKIP() << "an embedded database has no connection to lose";
    const int pid = db().scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
    Query q(db());
    ASSERT_TRUE(q.openStreamed(QStringLiteral("SELECT g FROM generate_series(1,3000000) g")))
        << qPrintable(q.lastError());
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    ASSERT_TRUE(other.DBServer.exec(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid}));
    std::vector<qint64> keys;
    EXPECT_FALSE(q.readRestIntegers(0, keys));
    EXPECT_FALSE(q.lastError().isEmpty());
    ASSERT_FALSE(keys.empty());
    EXPECT_LT(keys.size(), size_t(3000000));
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(keys[i], qint64(i + 1));
    EXPECT_TRUE(q.eof());
}

// SQLite computes a row when it is stepped to, so a row can fail after the first ones were read.
TEST_P(QueryRead, AFailureAfterTheFirstRowsIsReported)
{
    if (isPostgres())
        GTEST_SKIP() << "the server computes the whole result before the first row";
    Query q(db());
    ASSERT_TRUE(q.open(QStringLiteral("SELECT DID, CASE WHEN DID=3 THEN abs(-9223372036854775807-1) ELSE 0 END "
                                      "FROM Q1 ORDER BY DID")));
    std::vector<QVariant> got;
    EXPECT_FALSE(q.readRest(got));
    const QString error = q.lastError();
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(got.size(), size_t(2 * 2));
    EXPECT_TRUE(q.eof());
    // The kept statement runs again, from its start, and fails where it failed.
    const QString failing = q.sql();
    q.close();
    {
        Query again(db());
        ASSERT_TRUE(again.open(failing)) << qPrintable(again.lastError());
        got.clear();
        EXPECT_FALSE(again.readRest(got));
        EXPECT_EQ(again.lastError(), error);
        EXPECT_EQ(got.size(), size_t(2 * 2));
    }
    ASSERT_TRUE(q.open(QStringLiteral("SELECT CASE WHEN DID=4 THEN abs(-9223372036854775807-1) ELSE DID END "
                                      "FROM Q1 ORDER BY DID")));
    std::vector<qint64> keys;
    EXPECT_FALSE(q.readRestIntegers(0, keys));
    EXPECT_FALSE(q.lastError().isEmpty());
    EXPECT_EQ(keys, (std::vector<qint64>{1, 2, 3}));
    // The connection goes on.
    ASSERT_TRUE(q.open(kAll));
    got.clear();
    EXPECT_TRUE(q.readRest(got));
    EXPECT_EQ(got.size(), size_t(5 * 8));
}

PELOR_BOTH_BACKENDS(QueryRead);
