// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/returns/LoanConditions.h"

#include "core/Dialect.h"
#include "core/Query.h"
#include "core/Session.h"

namespace pelor {

namespace {

// Makes the SQL condition on loans from the dialog's choice and reads the lists the dialog offers.
// Each tab maps to a rule, a column with the message for a missing choice, and LoanConditionText
// joins the test on that column to the range of loan times. The database lists share one reader,
// which returns plain trimmed texts.
struct TabRule {
    const char* column;   // the column the choice is compared with; null for none
    const char* missing;  // the message when the choice is missing
};

TabRule ruleOf(LoanConditionTab tab)
{
    switch (tab) {
    case LoanConditionTab::Borrower: return {"JYRXM", "请选择借阅人!"};
    case LoanConditionTab::ArchiveType: return {"LIBMC", "请选择档案类型!"};
    case LoanConditionTab::Operator: return {"OPERATOR", "请选择操作者!"};
    case LoanConditionTab::Purpose: return {"JYMD", "请选择借阅利用目的!"};
    case LoanConditionTab::Retention: return {"WBXFIELD", "请选择保管期限!"};
    // Time and Frequency come here: neither compares a column with a chosen value.
    default: return {nullptr, nullptr};
    }
}

QStringList column(Session& session, const QString& sql, const QString& name)
{
    QStringList out;
    Query q(session.db());
    // A failed read gives an empty list, which the caller cannot tell from a table without rows.
    // The name passed in must be that of the selected column, as the value is fetched by it.
    if (!q.open(sql))
        return out;
    for (; !q.eof(); q.next())
        out << q.text(name).trimmed();
    return out;
}

}  // namespace

QString LoanConditionText(const Dialect& dialect, const LoanConditionChoice& choice, QString* message)
{
    const TabRule rule = ruleOf(choice.tab);
    // Both bounds are included. The leading space lets the range stand alone or follow the " and"
    // added below.
    const QString range = QStringLiteral(" JYRQ>=") + dialect.dateTimeLiteral(choice.from) + QStringLiteral(" and JYRQ<=")
                          + dialect.dateTimeLiteral(choice.to);
    // Frequency returns an empty text without touching the message, so an empty result alone does
    // not mean that a choice is missing.
    if (!rule.column)
        return choice.tab == LoanConditionTab::Time ? range : QString();
    // Blanks alone count as no choice, but a value with blanks around it is compared as given. The
    // message pointer may be null.
    if (choice.value.trimmed().isEmpty()) {
        if (message)
            *message = QString::fromUtf8(rule.missing);
        return {};
    }
    // For the operator A the text reads " OPERATOR='A' and JYRQ>=... and JYRQ<=...".
    QString text = QLatin1Char(' ') + QLatin1String(rule.column) + QLatin1Char('=') + dialect.textLiteral(choice.value)
                   + QStringLiteral(" and") + range;
    // Only the archive type tab takes this extra term. An empty moreText gives the pattern "%%",
    // which still leaves out rows whose column is null.
    if (choice.tab == LoanConditionTab::ArchiveType && choice.more)
        text += QStringLiteral(" And ") + QLatin1String(choice.moreOnTitle ? "TITLE" : "KEYWORD") + QStringLiteral(" Like ")
                + dialect.textLiteral(QLatin1Char('%') + choice.moreText + QLatin1Char('%'));
    return text;
}

// The two lists are simply joined, so a name found in both appears twice.
QStringList LoanBorrowerNames(Session& session)
{
    // The users, then the borrowers from outside, who have no user code.
    return column(session, QStringLiteral("SELECT USERNAME FROM S_USER ORDER BY DID"), QStringLiteral("USERNAME"))
           + column(session, QStringLiteral("SELECT DISTINCT JYRXM FROM S_BORROW WHERE JYRDM=''"), QStringLiteral("JYRXM"));
}

QStringList LoanOperatorNames(Session& session)
{
    return column(session, QStringLiteral("SELECT DISTINCT OPERATOR FROM S_BORROW"), QStringLiteral("OPERATOR"));
}

QStringList RetentionPeriodNames(Session& session)
{
    return column(session, QStringLiteral("SELECT DISTINCT BGQXMC FROM P_BGQX"), QStringLiteral("BGQXMC"));
}

QStringList LiveArchiveTypeNames(Session& session)
{
    return column(session, QStringLiteral("SELECT CHNAME FROM S_DALX WHERE STATUS=0 ORDER BY DID"), QStringLiteral("CHNAME"));
}

QStringList LoanPurposes()
{
    // A purpose chosen here is compared with JYMD by equality, so a reworded entry no longer finds
    // loans stored under the old words.
    return {QStringLiteral("编史修志"), QStringLiteral("工作考察"), QStringLiteral("学术研究"), QStringLiteral("经济建设"),
            QStringLiteral("研究目的"), QStringLiteral("编研目的"), QStringLiteral("室内阅读"), QStringLiteral("复印"),
            QStringLiteral("外借"), QStringLiteral("整理"), QStringLiteral("查证"), QStringLiteral("其他")};
}

}  // namespace pelor
