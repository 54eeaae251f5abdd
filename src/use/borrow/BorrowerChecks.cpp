// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/BorrowerChecks.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "use/borrow/BorrowSettings.h"
#include "use/borrow/LoanTerms.h"

namespace pelor {

namespace {

// Decides whether a borrower may take the records in the borrow list, and looks up borrower,
// period and loan data for the registration. confirm tests the entered fields, then overdue loans,
// card and limits, stopping at the first check that says no. These checks walk the list by archive
// type and read each type's own settings, so one strict type blocks the whole list. Whoever
// refuses also gives the operator the reason.
const QString kGroupOfUser = QStringLiteral("SELECT GNAME FROM S_GROUP WHERE DID =(SELECT PID FROM S_USER WHERE USERCODE=?)");

// Returns the first value of the first row. Failure, no row and an empty value all give empty
// text; a caller that must tell a failure apart passes ok.
QString one(Session& s, const QString& sql, const QVariantList& binds, bool* ok = nullptr)
{
    Query q(s.db());
    const bool opened = q.open(sql, binds);
    if (ok)
        *ok = opened;
    return opened && !q.eof() ? q.value(0).toString().trimmed() : QString();
}

}  // namespace

BorrowerChecks::BorrowerChecks(Session& session, const BorrowList& list) : m_session(session), m_list(list) {}

int BorrowerChecks::settingsTypeCode() const
{
    // In a list of mixed types the first row's type supplies the default period. An empty list
    // gives code 0.
    return m_list.isEmpty() ? 0 : m_list.row(0)[kTypeCode].toInt();
}

int BorrowerChecks::defaultPeriod() const
{
    const QString text = ReadBorrowSetting(m_session, settingsTypeCode(), QStringLiteral("MRJYSJ"));
    const int days = text.isEmpty() ? 0 : BorrowPeriodDays(text);
    // A missing, unreadable or non-positive period becomes one day, so the result is at least 1.
    return days > 0 ? days : 1;
}

std::optional<ReservationTerms> BorrowerChecks::reservation(qint64 did) const
{
    Query q(m_session.db());
    if (!q.open(QStringLiteral("SELECT JYRXM,JYRDM,GNAME,JYMD,BZ,YYSJ,YJGHSJ FROM S_BORROW WHERE DID=?"), {did})
        || q.eof())
        return std::nullopt;
    ReservationTerms t{q.text("JYRXM"), q.text("JYRDM"), q.text("GNAME"), q.text("JYMD"), q.text("BZ")};
    const QDateTime from = AsDateTime(q.value("YYSJ"));
    const QDateTime due = AsDateTime(q.value("YJGHSJ"));
    // Needs both dates; otherwise periodDays keeps its initial value. Division drops part days: 36
    // hours are 129600 seconds and give 1.
    if (!q.value("YYSJ").isNull() && !q.value("YJGHSJ").isNull() && from.isValid() && due.isValid())
        t.periodDays = int(from.secsTo(due) / 86400);
    return t;
}

QString BorrowerChecks::groupOf(const QString& code, bool inOperatorsFonds) const
{
    const TCurrentUser& me = m_session.state->CurrentUser;
    // Limits the search to groups of the operator's own QZH, unless the caller did not ask for it,
    // the operator has no QZH or the role text holds the multi-fonds mark.
    if (inOperatorsFonds && !me.QZH.isEmpty() && !me.RoleText.contains(QStringLiteral("(多全宗管理员)")))
        return one(m_session,
                   QStringLiteral("SELECT GNAME FROM S_GROUP WHERE QZH=? AND DID =(SELECT PID FROM S_USER WHERE USERCODE=?)"),
                   {me.QZH, code});
    return one(m_session, kGroupOfUser, {code});
}

bool BorrowerChecks::findByCard(const QString& card, BorrowerEntry& entry) const
{
    const QString text = card.trimmed();
    Query q(m_session.db());
    // When several users share a card number, the lowest DID is taken. If none is found, entry
    // keeps its previous contents.
    if (!q.open(QStringLiteral("SELECT USERCODE,USERNAME FROM S_USER WHERE CARD=? ORDER BY DID"), {text}) || q.eof()) {
        MsgInfo(m_session.prompter, QStringLiteral("卡号:") + text + QStringLiteral(" 在用户库中未登记,请重新确认卡号!"));
        return false;
    }
    entry.code = q.text("USERCODE").trimmed();
    entry.name = q.text("USERNAME").trimmed();
    // Uses the code just stored and trimmed, so it has to follow that assignment.
    entry.department = groupOf(entry.code);
    return true;
}

bool BorrowerChecks::confirm(const BorrowerEntry& entry) const
{
    if (entry.name.trimmed().isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("请填写借阅人."));
        return false;
    }
    if (entry.temporary && entry.department.trimmed().isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("如是临时借阅用户必须填写借阅处室."));
        return false;
    }
    // Short-circuiting keeps later checks from running after a refusal. A yes to the overdue
    // question still leaves the card and limit checks to pass.
    return overdueAllowed(entry) && cardsAllowed(entry) && limitsAllowed(entry);
}

// Every kind checks, with the overdue term that honours renewals. A type of the list whose GQ
// is "1" refuses; otherwise the operator is asked.
bool BorrowerChecks::overdueAllowed(const BorrowerEntry& entry) const
{
    const SqlTerm overdue = LoanTerms(m_session, GetServerTime(m_session.db(), m_session.clock)).overdue();
    bool ok = false;
    // The overdue term stands first in the statement, so its binds must come before the borrower's
    // code.
    const QString n = one(m_session, QStringLiteral("SELECT COUNT(*) FROM S_BORROW WHERE ") + overdue.sql
                                         + QStringLiteral(" AND JYRDM=?"),
                          overdue.binds + QVariantList{entry.code}, &ok);
    // A failed count reads as empty text and would convert to 0, letting the borrower through as
    // having nothing overdue.
    if (!ok) {
        MsgWarn(m_session.prompter, m_session.db().lastError());
        return false;
    }
    if (n.toInt() <= 0)
        return true;
    // All types are tried before the operator is asked, so a refusing type further down the list
    // cannot be overridden by a yes.
    for (const BorrowList::TypeCount& t : m_list.types())
        if (ReadBorrowSetting(m_session, t.code, QStringLiteral("GQ")) == QLatin1String("1")) {
            MsgInfo(m_session.prompter, QStringLiteral("当前借阅用户有过期未还档案,不能借阅"));
            return false;
        }
    return MsgAsk(m_session.prompter, QStringLiteral("当前借阅用户有过期未还档案,确认再次借阅吗"));
}

// A borrower without a user row (a temporary one) counts as one without a card.
bool BorrowerChecks::cardsAllowed(const BorrowerEntry& entry) const
{
    for (const BorrowList::TypeCount& t : m_list.types()) {
        if (ReadBorrowSetting(m_session, t.code, QStringLiteral("CANORDER")) != QLatin1String("1"))
            continue;
        // An empty result covers a blank card, no user row and a failed read alike; each of them
        // refuses.
        if (one(m_session, QStringLiteral("SELECT CARD FROM S_USER WHERE USERCODE=?"), {entry.code}).isEmpty()) {
            MsgInfo(m_session.prompter, cardMessage(t.name));
            return false;
        }
    }
    return true;
}

// A LIMITNUM missing or not a number reads as 0.
bool BorrowerChecks::limitsAllowed(const BorrowerEntry& entry) const
{
    for (const BorrowList::TypeCount& t : m_list.types()) {
        if (ReadBorrowSetting(m_session, t.code, QStringLiteral("ISLIMIT")) != QLatin1String("1"))
            continue;
        const int limit = ReadBorrowSetting(m_session, t.code, QStringLiteral("LIMITNUM")).toInt();
        // The list alone is tested first, which saves the count query and gives its own message.
        // With a limit of 5, six rows are refused here.
        if (limit < t.rows) {
            MsgInfo(m_session.prompter, listLimitMessage(t.name, t.rows, limit));
            return false;
        }
        const LoanTerms terms(m_session);
        bool ok = false;
        // Counts waiting reservations as well as loans still out, for this type only. The brackets
        // around the OR keep the borrower and type conditions applied to both halves.
        const int held = one(m_session,
                             QStringLiteral("SELECT COUNT(*) FROM S_BORROW WHERE JYRDM=? AND LIBCODE=? AND (ISYY=1 OR ")
                                 + terms.loanOut() + QLatin1Char(')'),
                             {entry.code, t.code}, &ok)
                             .toInt();
        if (!ok) {
            MsgWarn(m_session.prompter, m_session.db().lastError());
            return false;
        }
        // Reaching the limit is allowed, exceeding it is not: with a limit of 5 and three rows,
        // two already held pass and three are refused with a sum of 6.
        if (limit < held + t.rows) {
            MsgInfo(m_session.prompter, sumLimitMessage(t.name, held + t.rows, limit));
            return false;
        }
    }
    return true;
}

QString BorrowerChecks::cardMessage(const QString& typeName)
{
    return QStringLiteral("“") + typeName + QStringLiteral("”设定了无磁卡号码不能借阅及预约档案，\r")
           + QStringLiteral("当前借阅用户无磁卡号码不能借阅，请确认！");
}

QString BorrowerChecks::listLimitMessage(const QString& typeName, int rows, int limit)
{
    return QStringLiteral("“") + typeName + QStringLiteral("”借阅失败，原因为：\r当前借阅人需借阅的份数为“")
           + QString::number(rows) + QStringLiteral("份”，\r设定的借阅及预约最大份数限制为“") + QString::number(limit)
           + QStringLiteral("份”，请确认！");
}

QString BorrowerChecks::sumLimitMessage(const QString& typeName, int sum, int limit)
{
    return QStringLiteral("“") + typeName
           + QStringLiteral("”借阅失败，原因为：\r该借阅人已经借阅及预约的份数与当前需借阅的份数总和为“")
           + QString::number(sum) + QStringLiteral("份”，\r设定的借阅及预约最大份数限制“") + QString::number(limit)
           + QStringLiteral("份”，请确认！");
}

// Matches record number and trimmed title together and returns the loans by DID. A failed query
// gives the same empty list as a record without loans.
QList<RecordLoan> LoansOfRecord(Session& session, const QString& did, const QString& title)
{
    QList<RecordLoan> out;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT JYRXM,GNAME,JYRQ,YJGHSJ,SJGHSJ FROM S_BORROW WHERE PID=? AND TITLE=? ORDER BY DID"),
                {did.toLongLong(), title.trimmed()}))
        return out;
    // Reads from the row q stands on, so it must be called before q.next(). A null date stays
    // empty text instead of being formatted.
    const auto stamp = [&](const char* c) {
        const QVariant v = q.value(QLatin1String(c));
        return v.isNull() ? QString() : AsDateTime(v).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    };
    for (; !q.eof(); q.next())
        out << RecordLoan{q.text("JYRXM"), q.text("GNAME"), stamp("JYRQ"), stamp("YJGHSJ"), stamp("SJGHSJ")};
    return out;
}

}  // namespace pelor
