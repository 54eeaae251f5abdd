// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/returns/Reminders.h"

#include "core/Dialect.h"
#include "core/Query.h"
#include "core/Session.h"

#include <cmath>

namespace pelor {

namespace {

// The due time at least the days ago: the current time less the days, as the kind compares
// dates with due times (for 0 days a due time that has passed, not merely one of today).
QString dueAtLeastDaysAgo(const Session& session, const LoanTerms& terms, int days)
{
    // The clock of the terms is moved back instead of doing date arithmetic in SQL. With days 3 on
    // the 10th the bound is taken on the 7th, so a loan due on the 8th is left out.
    const LoanTerms then(session, terms.now().addDays(-days));
    return QStringLiteral("YJGHSJ<=") + LiteralTerm(session.dialect(), then.currentDate());
}

// The overdue loans, the test of the loans out first: most loans of a fonds are back, and the
// time comparisons need not be made for them.
SqlTerm overdueLoans(const LoanTerms& terms)
{
    const SqlTerm overdue = terms.overdue();
    // The outer brackets let callers join further terms with AND. The loan-out test is plain text,
    // so the binds are those of the overdue term alone.
    return {QLatin1Char('(') + terms.loanOut() + QStringLiteral(" AND ") + overdue.sql + QLatin1Char(')'), overdue.binds};
}

}  // namespace

QString LiteralTerm(const Dialect& dialect, const SqlTerm& term)
{
    QString out;
    qsizetype bind = 0;
    for (const QChar c : term.sql) {
        // Marks take the binds from left to right, and a mark beyond the last bind is copied as it
        // is. Quotes are not looked at, so a term given here may hold ? only as a placeholder.
        if (c == QLatin1Char('?') && bind < term.binds.size())
            out += dialect.dateTimeLiteral(term.binds.at(bind++).toDateTime());
        else
            out += c;
    }
    return out;
}

QString ReminderListCondition(const Session& session, const LoanTerms& terms, const QString& fonds,
                              const QString& codeList)
{
    const Dialect& d = session.dialect();
    // The code list must bring its own brackets, as the one built by LibraryCodeList does.
    return QLatin1Char(' ') + LiteralTerm(d, overdueLoans(terms)) + QStringLiteral(" and (LIBCODE IN ") + codeList
           + QStringLiteral(")  and qzh=") + d.textLiteral(fonds);
}

QList<OverdueEntry> ReadOverdueList(Session& session, const LoanTerms& terms, const QString& fonds, bool* ok)
{
    const SqlTerm sinceDue = terms.daysSince(QStringLiteral("YJGHSJ"));
    const SqlTerm sinceRenewal = terms.daysSince(QStringLiteral("XJSJ"));
    const SqlTerm overdue = overdueLoans(terms);
    const QString sql = QStringLiteral("SELECT JYRDM,JYRXM,") + sinceDue.sql + QStringLiteral(" AS A,") + sinceRenewal.sql
                        + QStringLiteral(" AS XJRQ,YJGHSJ FROM S_BORROW WHERE ") + overdue.sql
                        + QStringLiteral(" AND QZH=? ORDER BY DID");
    // Placeholders are filled by position, so the binds must follow the order of the terms in the
    // statement: the two day counts of the select list, the overdue test, then QZH.
    const QVariantList binds = sinceDue.binds + sinceRenewal.binds + overdue.binds + QVariantList{fonds};
    QList<OverdueEntry> out;
    Query q(session.db());
    const bool opened = q.open(sql, binds);
    if (ok)
        *ok = opened;
    for (; opened && !q.eof(); q.next()) {
        const QVariant renewal = q.value(QStringLiteral("XJRQ"));
        const QVariant days = renewal.isNull() ? q.value(QStringLiteral("A")) : renewal;
        // A day count with a fraction is rounded to the nearest whole day: 2.6 becomes 3 and 2.4
        // becomes 2.
        out.append({q.text(QStringLiteral("JYRDM")), q.text(QStringLiteral("JYRXM")),
                    int(std::lround(days.toDouble())), AsDateTime(q.value(QStringLiteral("YJGHSJ")))});
    }
    return out;
}

QStringList ReadOverdueNames(Session& session, const LoanTerms& terms, bool* ok)
{
    const SqlTerm overdue = overdueLoans(terms);
    QStringList out;
    Query q(session.db());
    // A borrower with several overdue loans has a row for each, hence DISTINCT. Borrowers who
    // share a name become one entry, and OverdueOfBorrowerCondition, which also selects by JYRXM,
    // lists their loans together.
    const bool opened = q.open(QStringLiteral("SELECT DISTINCT JYRXM FROM S_BORROW WHERE ") + overdue.sql
                                   + QStringLiteral(" ORDER BY JYRXM"),
                               overdue.binds);
    if (ok)
        *ok = opened;
    for (; opened && !q.eof(); q.next())
        out << q.text(QStringLiteral("JYRXM"));
    return out;
}

QString OverdueOfBorrowerCondition(const Session& session, const LoanTerms& terms, const QString& name)
{
    const Dialect& d = session.dialect();
    return QLatin1Char(' ') + LiteralTerm(d, overdueLoans(terms)) + QStringLiteral(" And JYRXM=") + d.textLiteral(name);
}

QString ReminderQueryCondition(const Dialect& dialect, const QString& condition, const QString& fonds)
{
    return condition + QStringLiteral(" AND (QZH=") + dialect.textLiteral(fonds) + QLatin1Char(')');
}

QString ReminderConditionText(const Session& session, const LoanTerms& terms, const ReminderChoice& choice,
                              QString* message)
{
    const Dialect& d = session.dialect();
    // The day count matters only with byDays; otherwise 0 is used, whatever number choice.days
    // still holds.
    const QString due = dueAtLeastDaysAgo(session, terms, choice.byDays ? choice.days : 0);
    // Trimmed before the tests below, so a value of nothing but blanks is treated as no choice.
    const QString value = choice.value.trimmed();
    // Sets the message and returns the empty condition. The condition built for a complete choice
    // always holds text, so the two can be told apart.
    const auto missing = [&](const char* text) {
        if (message)
            *message = QString::fromUtf8(text);
        return QString();
    };
    switch (choice.tab) {
    case ReminderTab::Borrower:
        if (value.isEmpty())
            return missing("请选择借阅人!");
        return QStringLiteral(" JYRXM=") + d.textLiteral(value) + QStringLiteral(" and ") + due;
    // choice.value is not read here, so this tab has no missing choice to report.
    case ReminderTab::Time: return QLatin1Char(' ') + due;
    case ReminderTab::ArchiveType:
        if (value.isEmpty())
            return missing("请选择档案类型!");
        return QStringLiteral(" LIBMC=") + d.textLiteral(value) + QStringLiteral(" and ") + due;
    case ReminderTab::Group:
        if (value.isEmpty())
            return missing("请选择借阅组!");
        // Group names repeat between fonds: the users of every group of the name.
        return QStringLiteral("JYRDM in (select USERCODE from S_USER where PID IN (select DID from S_GROUP where GNAME=")
               + d.textLiteral(value) + QStringLiteral(")) and ") + due;
    }
    return {};
}

QStringList ReminderGroupNames(Session& session)
{
    QStringList out;
    Query q(session.db());
    // The two reads are independent: if one statement fails, its names are left out and those of
    // the other are still returned. The same Query object is opened again for the second.
    if (q.open(QStringLiteral("SELECT GNAME FROM S_GROUP ORDER BY DID")))
        for (; !q.eof(); q.next())
            out << q.text(QStringLiteral("GNAME"));
    if (q.open(QStringLiteral("SELECT DISTINCT GNAME FROM S_BORROW WHERE JYRDM=''")))
        for (; !q.eof(); q.next())
            out << q.text(QStringLiteral("GNAME")).trimmed();
    return out;
}

}  // namespace pelor
