// SPDX-License-Identifier: GPL-3.0-or-later
// The states of the loan and reservation rows of S_BORROW as conditions, with the current time
// of the session's clock bound: a loan out, renewed, returned, overdue; a reservation waiting,
// active now, done; and the whole days since a time. The forms that differ by database kind
// come from the dialect.
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace pelor {

struct Session;

// A condition or expression with the values its placeholders take, in order.
struct SqlTerm {
    QString sql;
    QVariantList binds;
};

class LoanTerms {
public:
    // The current time is read from the session's clock once, here.
    explicit LoanTerms(const Session& session);
    LoanTerms(const Session& session, const QDateTime& now);

    QDateTime now() const { return m_now; }

    // ISYY NULL and the actual return time unset.
    QString loanOut() const;
    // Out, with a renewal time.
    QString renewed() const;
    // ISYY NULL and the actual return time set.
    QString returned() const;
    // Out and past its due time, and past its renewal time when renewed.
    SqlTerm overdue() const;
    QString reservationWaiting() const;
    // Waiting, and now within its start and the end of its validity.
    SqlTerm reservationActive() const;
    QString reservationDone() const;
    // Whole calendar days from the date of the column's time to today's (1 for yesterday 23:00).
    SqlTerm daysSince(const QString& column) const;
    // The current date as the kind's conditions compare it.
    SqlTerm currentDate() const;

private:
    SqlTerm withNow(const QString& sql) const;

    const Session& m_session;
    QDateTime m_now;
};

}  // namespace pelor
