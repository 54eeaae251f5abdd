// SPDX-License-Identifier: GPL-3.0-or-later
// The states of loan and reservation rows as the borrowing conditions read them, with the
// session's clock as now.
#include "loan_fixture.h"
#include "core/schema/Ensure.h"
#include "use/borrow/LoanTerms.h"

using namespace pelor;
using namespace pelor::test;

namespace {

class LoanTermsDb : public LoanDb {
protected:
    // The term becomes the whole WHERE condition, so its binds are the only ones of the statement.
    // Sorting by DID lets the result be compared with a plain list.
    QList<int> rowsOf(const SqlTerm& t) { return dids("SELECT DID FROM S_BORROW WHERE " + t.sql + " ORDER BY DID", t.binds); }
    // For conditions that come as bare text without binds.
    QList<int> rowsOf(const QString& condition) { return rowsOf(SqlTerm{condition, {}}); }
};

// A null that still carries the date-time type, for a return time that is not set.
const QVariant kNotReturned(QMetaType(QMetaType::QDateTime));

}  // namespace

TEST_P(LoanTermsDb, EachRowIsInTheStatesItsColumnsSay)
{
    const QDateTime t = now();
    const QDateTime hourAgo = t.addSecs(-3600);
    const QVariant loan;  // ISYY NULL
    // After the id and ISYY come the due time, the return time, the renewed due time, and the
    // start and end of the reservation.
    addLoan(1, loan, hourAgo, kNotReturned);                             // out, overdue
    addLoan(2, loan, hourAgo, QVariant(t.addSecs(-60)));                 // returned
    // The first due time has passed for rows 3 and 4 alike. The renewed one decides: row 3 is not
    // overdue, row 4 is.
    addLoan(3, loan, hourAgo, kNotReturned, t.addDays(1));               // renewed to tomorrow
    addLoan(4, loan, t.addDays(-2), kNotReturned, hourAgo);              // renewed, that too passed
    addLoan(5, loan, t.addSecs(3600), kNotReturned);                     // due in an hour
    addLoan(6, 1, {}, kNotReturned, {}, t.addDays(-1), t.addDays(1));    // reservation active
    // Still counted as waiting, since its ISYY is 1; only the active state looks at the period.
    // Row 8 is the reverse, within its period but done.
    addLoan(7, 1, {}, kNotReturned, {}, t.addDays(-3), t.addDays(-1));   // reservation expired
    addLoan(8, 0, {}, kNotReturned, {}, t.addDays(-3), t.addDays(1));    // reservation done
    const LoanTerms terms(s());
    // The terms must use the session's clock, or the offsets from t would not decide the states.
    EXPECT_EQ(terms.now(), t);

    // States overlap: row 4 is out, renewed and overdue at once.
    const struct {
        const char* state;
        QList<int> rows;
        QList<int> got;
    } cases[] = {
        {"out", {1, 3, 4, 5}, rowsOf(terms.loanOut())},
        {"renewed", {3, 4}, rowsOf(terms.renewed())},
        {"returned", {2}, rowsOf(terms.returned())},
        {"overdue", {1, 4}, rowsOf(terms.overdue())},
        {"waiting", {6, 7}, rowsOf(terms.reservationWaiting())},
        {"active", {6}, rowsOf(terms.reservationActive())},
        {"done", {8}, rowsOf(terms.reservationDone())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(c.got, c.rows);
    }
}

TEST_P(LoanTermsDb, AnEmptyReturnTimeIsOutWhereTheColumnCanHoldIt)
{
    // The skip leaves the test here, so the insert below is not tried on that database.
    if (isPostgres())
        GTEST_SKIP() << "a timestamp holds no empty text";
    addLoan(1, QVariant(), now().addSecs(-3600), QVariant(QString()));
    const LoanTerms terms(s());
    // The row must land in the same states as a loan whose return time is NULL.
    EXPECT_EQ(rowsOf(terms.loanOut()), QList<int>{1});
    EXPECT_EQ(rowsOf(terms.overdue()), QList<int>{1});
    EXPECT_TRUE(rowsOf(terms.returned()).isEmpty());
}

TEST_P(LoanTermsDb, DaysSinceCountCalendarDays)
{
    const QDateTime t = now();  // 09:00
    // Dates are subtracted, not hours: 23:00 yesterday is only ten hours back and counts 1, while
    // 08:00 today counts 0. A due date ahead gives a negative number.
    const struct {
        const char* what;
        QDateTime due;
        int days;
    } cases[] = {
        {"five days ago", t.addDays(-5), 5},
        {"an hour ago", t.addSecs(-3600), 0},
        {"yesterday 23:00", QDateTime(t.date().addDays(-1), QTime(23, 0)), 1},
        {"tomorrow", t.addDays(1), -1},
    };
    for (int i = 0; i < int(std::size(cases)); ++i)
        addLoan(i + 1, QVariant(), cases[i].due, kNotReturned);
    const LoanTerms terms(s());
    const SqlTerm days = terms.daysSince("YJGHSJ");
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].what);
        // The term stands in the select list, ahead of the DID condition, so its binds must come
        // before the id.
        QVariantList binds = days.binds;
        binds << i + 1;
        EXPECT_EQ(text("SELECT " + days.sql + " FROM S_BORROW WHERE DID=?", binds), QString::number(cases[i].days));
    }
    // A time that is not set has no days.
    QVariantList binds = terms.daysSince("XJSJ").binds;
    binds << 1;
    bool ok = false;
    // The ok flag tells a NULL result from a statement that failed.
    const QVariant none = db().scalar("SELECT " + terms.daysSince("XJSJ").sql + " FROM S_BORROW WHERE DID=?", binds, &ok);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(none.isNull());
    // The current date compares with due times.
    const SqlTerm today = terms.currentDate();
    // Row 2 fell due at 08:00 today and is included, so the value carries the time of day;
    // midnight would leave it out.
    EXPECT_EQ(rowsOf(SqlTerm{today.sql + ">YJGHSJ", today.binds}), (QList<int>{1, 2, 3}));
}

TEST_P(LoanTermsDb, TheLoanIndexesAreMadeOnce)
{
    // Asks the database anew at each call and adds up the three names, so 3 means that each index
    // exists once.
    const auto indexes = [this] {
        int n = 0;
        for (const char* name : {"IX_S_BORROW_PID_LIBCODE", "IX_S_BORROW_JYRDM", "IX_S_BORROW_QZH_JYRQ"})
            n += db().scalar(db().dialect().indexCountStatement(), {name}).toInt();
        return n;
    };
    EXPECT_EQ(indexes(), 0);
    EXPECT_TRUE(EnsureBorrowIndexes(s()));
    EXPECT_EQ(indexes(), 3);
    // The second call finds the indexes in place and must still report success.
    EXPECT_TRUE(EnsureBorrowIndexes(s()));
    EXPECT_EQ(indexes(), 3);
    // The loans are read through them as before.
    addLoan(1, QVariant(), now().addSecs(-3600), kNotReturned);
    EXPECT_EQ(rowsOf(LoanTerms(s()).overdue()), QList<int>{1});
}

PELOR_BOTH_BACKENDS(LoanTermsDb);
