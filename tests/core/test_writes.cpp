// SPDX-License-Identifier: GPL-3.0-or-later
// Writes through the connection layer store every kind of value as a statement prepared on the
// driver stores it, count the rows they change, and leave the kept statement fit for the driver.
#include "core/Query.h"
#include "core/TDM_Conn.h"
#include "support/TestDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace pelor;
using namespace pelor::test;

namespace {

class Writes : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const Dialect& d = db().dialect();
        run("CREATE TABLE W1 (DID int not null PRIMARY KEY, S" + d.columnType(1, QStringLiteral("64")) + ", N"
            + d.columnType(3, {}) + ", F" + d.columnType(6, {}) + ", T" + d.columnType(11, {}) + ", B"
            + d.columnType(15, {}) + ")");
    }

    // The column's stored value and, on SQLite, its storage class.
    QVariantList stored(const QString& column, int did)
    {
        const QString kind = isPostgres() ? QStringLiteral("'-'") : QStringLiteral("typeof(") + column + QLatin1Char(')');
        Query q(db());
        EXPECT_TRUE(q.open("SELECT " + column + ", " + kind + " FROM W1 WHERE DID=?", {did})) << qPrintable(q.lastError());
        return q.eof() ? QVariantList{} : QVariantList{q.value(0), q.value(1)};
    }
};

}  // namespace

TEST_P(Writes, EveryKindOfValueIsStoredAsTheDriverStoresIt)
{
    const QDateTime stamp(QDate(2026, 5, 6), QTime(7, 8, 9, 250));
    const struct {
        const char* column;
        QVariant value;
    } cases[] = {
        {"S", QStringLiteral("张三")},
        {"S", QString(QLatin1String(""))},  // empty, not null
        {"S", QString()},
        {"S", QVariant()},
        {"S", QStringLiteral("a'b\"c\n😀 é")},
        {"S", QVariant(QMetaType::fromType<QString>())},
        {"N", 7},
        {"N", QVariant(QMetaType::fromType<int>())},
        {"N", true},  // SQLite only: PostgreSQL takes no truth value for a number
        {"N", qlonglong(-2147483647)},
        {"N", uint(2147483647)},
        {"N", QStringLiteral("12")},
        {"F", 1.5},
        {"F", -0.25f},
        {"F", 1e-300},
        {"T", stamp},
        {"T", stamp.date()},
        {"T", QDateTime()},
        {"B", QByteArray("\x00\xff\x01z", 4)},
        {"B", QByteArray("", 0)},
        {"B", QByteArray()},
    };
    int did = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + (c.value.isValid() ? c.value.metaType().name() : "none") + " "
                     + c.value.toString().toStdString());
        if (isPostgres() && c.value.typeId() == QMetaType::Bool)
            continue;
        const QString column = QString::fromLatin1(c.column);
        // Through the connection layer, and through a statement the driver binds.
        ASSERT_TRUE(db().exec("INSERT INTO W1(DID," + column + ") VALUES(?,?)", {++did, c.value})) << qPrintable(db().lastError());
        QSqlQuery raw(db().handle());
        ASSERT_TRUE(raw.prepare("INSERT INTO W1(DID," + column + ") VALUES(?,?)"));
        raw.bindValue(0, ++did);
        raw.bindValue(1, db().bindable(c.value));
        ASSERT_TRUE(raw.exec()) << qPrintable(raw.lastError().text());
        raw.finish();
        const QVariantList ours = stored(column, did - 1), drivers = stored(column, did);
        ASSERT_EQ(ours.size(), 2);
        ASSERT_EQ(drivers.size(), 2);
        EXPECT_EQ(ours[0].isNull(), drivers[0].isNull());
        EXPECT_EQ(ours[0], drivers[0]);
        EXPECT_EQ(ours[1], drivers[1]);
    }
}

TEST_P(Writes, ChangedRowsAreCountedAndTheStatementStaysFitForTheDriver)
{
    for (int did = 1; did <= 5; ++did)
        ASSERT_TRUE(db().exec(QStringLiteral("INSERT INTO W1(DID,N) VALUES(?,?)"), {did, did % 2}));
    const QString update = QStringLiteral("UPDATE W1 SET S=? WHERE N=?");
    EXPECT_EQ(db().execCount(update, {QStringLiteral("odd"), 1}), 3);
    EXPECT_EQ(db().execCount(update, {QStringLiteral("none"), 9}), 0);
    EXPECT_EQ(db().execCount(QStringLiteral("DELETE FROM W1 WHERE DID>?"), {4}), 1);

    // A key taken: a failure told by its kind; the same statement then writes the next row.
    const QString insert = QStringLiteral("INSERT INTO W1(DID,S) VALUES(?,?)");
    EXPECT_EQ(db().execCount(insert, {2, QStringLiteral("again")}), -1);
    EXPECT_EQ(db().lastFailure(), DbFailure::KeyCollision);
    EXPECT_FALSE(db().lastError().isEmpty());
    EXPECT_EQ(db().execCount(insert, {6, QStringLiteral("six")}), 1);

    // Another number of values than the statement has places fails as on the driver (on
    // PostgreSQL the driver keeps the values of the run before).
    if (!isPostgres()) {
        EXPECT_EQ(db().execCount(insert, {7}), -1);
        EXPECT_EQ(count(QStringLiteral("W1"), QStringLiteral("DID=7")), 0);
    }

    // The statement run by the driver after the connection layer ran it, and a statement with
    // rows given to a write.
    EXPECT_EQ(db().row(QStringLiteral("SELECT S FROM W1 WHERE N=?"), {0}).value(0).toString(), QString());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM W1 WHERE S=?"), {QStringLiteral("odd")}).toInt(), 2);
    EXPECT_TRUE(db().exec(QStringLiteral("SELECT DID FROM W1 WHERE DID=?"), {1}));
    QSqlQuery raw(db().handle());
    ASSERT_TRUE(raw.prepare(insert));
    raw.bindValue(0, 8);
    raw.bindValue(1, QStringLiteral("eight"));
    ASSERT_TRUE(raw.exec());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT S FROM W1 WHERE DID=?"), {8}).toString(), QStringLiteral("eight"));
    EXPECT_EQ(count(QStringLiteral("W1")), 6);  // 1 to 4, 6 and 8

    // Another client sees the writes at once: no statement was left holding the database.
    TDM_Conn other;
    ASSERT_TRUE(other.Connect(testDb->connString(), testDb->programDir()));
    ASSERT_TRUE(other.DBServer.exec(QStringLiteral("UPDATE W1 SET S=? WHERE DID=?"), {QStringLiteral("x"), 1}))
        << qPrintable(other.DBServer.lastError());
}

PELOR_BOTH_BACKENDS(Writes);
