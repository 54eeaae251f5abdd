// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/LoanTerms.h"

#include "core/Session.h"

namespace pelor {

// Builds SQL conditions over S_BORROW as text, with the current time supplied as bound values
// wherever a term has placeholders. The time is fixed at construction and cut to whole seconds, so
// terms from one object agree on the same moment. ISYY divides the rows: null for loans, 1 for
// waiting reservations, 0 for finished ones.
LoanTerms::LoanTerms(const Session& session) : LoanTerms(session, session.clock.now()) {}

LoanTerms::LoanTerms(const Session& session, const QDateTime& now) : m_session(session)
{
    // The stamps of the loan rows carry whole seconds.
    m_now = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

// Every ? of a loan term stands for the current time.
SqlTerm LoanTerms::withNow(const QString& sql) const
{
    SqlTerm t{sql, {}};
    // One bind goes in per question mark, so reservationActive carries m_now twice. Question marks
    // inside quoted text would be counted too, so terms passed here must contain none.
    for (qsizetype i = sql.count(QLatin1Char('?')); i > 0; --i)
        t.binds << m_now;
    return t;
}

QString LoanTerms::loanOut() const
{
    return QStringLiteral("(ISYY IS NULL AND ") + m_session.dialect().loanOutTerm() + QLatin1Char(')');
}

QString LoanTerms::renewed() const
{
    return QStringLiteral("(") + loanOut() + QStringLiteral(" AND XJSJ IS NOT NULL)");
}

QString LoanTerms::returned() const
{
    return QStringLiteral("(ISYY IS NULL AND NOT (") + m_session.dialect().loanOutTerm() + QStringLiteral("))");
}

SqlTerm LoanTerms::overdue() const
{
    return withNow(QStringLiteral("(ISYY IS NULL AND ") + m_session.dialect().overdueTerm() + QLatin1Char(')'));
}

QString LoanTerms::reservationWaiting() const { return QStringLiteral("(ISYY=1)"); }

SqlTerm LoanTerms::reservationActive() const
{
    return withNow(QStringLiteral("(ISYY=1 AND YYSJ<=? AND ?<=YYYXSJ)"));
}

QString LoanTerms::reservationDone() const { return QStringLiteral("(ISYY=0)"); }

SqlTerm LoanTerms::daysSince(const QString& column) const
{
    return withNow(m_session.dialect().daysSinceTerm(column));
}

SqlTerm LoanTerms::currentDate() const { return withNow(m_session.dialect().currentDateTerm()); }

}  // namespace pelor
