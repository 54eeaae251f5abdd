// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/returns/ReturnManagement.h"

#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "use/borrow/FondsScope.h"

namespace pelor {

namespace {

// Longer selections are returned in lists of this many DIDs (both kinds take far more binds).
constexpr int kDidsPerStatement = 1000;

// The kind's loan-out term, parenthesised so that it can be joined with AND.
QString outTerm(const Session& session)
{
    return QLatin1Char('(') + session.dialect().loanOutTerm() + QLatin1Char(')');
}

}  // namespace

// Every step that can report failure comes before the first fonds is added, so fail() returns an
// empty list. The scope, the number of live types and the user's right are read once, ahead of the
// loop, because they are the same for all rows.
QList<ManagedFonds> ReadManagedFonds(Session& session, bool* ok)
{
    if (ok)
        *ok = true;
    QList<ManagedFonds> out;
    const AppState& state = StateOf(session);
    const QString user = state.CurrentUser.DID;
    Query q(session.db());
    const auto fail = [&] {
        if (ok)
            *ok = false;
        return out;
    };
    QString scope;
    if (!ReadFondsScope(session, scope))
        return fail();
    bool read = true;
    const int liveTypes = session.db().scalar(QStringLiteral("SELECT COUNT(*) FROM S_DALX WHERE STATUS=0"), {}, &read).toInt();
    if (!read)
        return fail();
    const int openRights = session.db()
                               .scalar(QStringLiteral("SELECT COUNT(*) FROM S_ROLERIGHT WHERE JSID IN (SELECT JSID FROM "
                                                      "S_USERROLE WHERE YHID=?) AND GNID=?"),
                                       {user, kSeeAllDepartmentsFunction}, &read)
                               .toInt();
    if (!read)
        return fail();
    const bool super = IsSuperUser(state);
    if (!q.open(QStringLiteral("SELECT DID,QZH,QZMC FROM S_QZH WHERE ISDEF=0 ORDER BY DID")))
        return fail();
    for (; !q.eof(); q.next()) {
        const QString qzh = q.text(QStringLiteral("QZH")).trimmed();
        if (!super && !FondsInScope(scope, qzh))
            continue;
        // The last value does not depend on the fonds, so all nodes get the same answer. With
        // liveTypes 0 and openRights 0 the nodes stay closed even for a super user; openRights
        // above 0 opens them for anyone.
        out.append({qzh, q.text(QStringLiteral("QZMC")), (super && liveTypes > 0) || openRights > 0});
    }
    return out;
}

QStringList ReturnFunctionNodes()
{
    return {QStringLiteral("归还管理"), QStringLiteral("催还管理"), QStringLiteral("借阅统计")};
}

NodeActions ActionsForNode(const QString& nodeText)
{
    NodeActions a;
    // The words are searched for anywhere in the text and the first match wins, so the order
    // counts if a text holds two of them. A text with none leaves all actions off.
    if (nodeText.contains(QStringLiteral("归还")))
        a.find = a.giveBack = a.renew = true;
    else if (nodeText.contains(QStringLiteral("催还")))
        a.remindQuery = a.remind = true;
    else if (nodeText.contains(QStringLiteral("统计")))
        a.count = a.chart = true;
    return a;
}

QString LibraryCodeList(Session& session)
{
    // The fixed first and last entries keep the list valid for IN when the user holds no right or
    // the read fails: it is then (9999,9998 ). Each code brings its own comma and 9998 follows the
    // last one, so codes 3 and 7 give (9999,3,7,9998 ).
    QString list = QStringLiteral("(9999,");
    Query q(session.db());
    if (q.open(QStringLiteral("SELECT CODE FROM S_DALX WHERE STATUS=0"))) {
        const QString user = StateOf(session).CurrentUser.DID;
        for (; !q.eof(); q.next()) {
            const int code = q.integer(QStringLiteral("CODE"));
            if (HasLibraryRight(session, user, QStringLiteral("档案类型权限"), code))
                list += QString::number(code) + QLatin1Char(',');
        }
    }
    return list + QStringLiteral("9998 )");
}

QString ReturnListStartCondition(const Session& session, const QString& codeList)
{
    return QStringLiteral("(") + outTerm(session) + QStringLiteral(" and (JYRQ IS NOT NULL) and LIBCODE IN ") + codeList
           + QLatin1Char(')');
}

QString ReminderListStartCondition(const Session& session)
{
    return outTerm(session) + QStringLiteral(" and (JYRQ IS NOT NULL) ");
}

QString ReturnListCondition(const Session& session, const QString& fonds, const QString& codeList)
{
    return QStringLiteral("(") + outTerm(session) + QStringLiteral(" and (JYRQ is  not null) and qzh= ")
           + session.dialect().textLiteral(fonds) + QStringLiteral(" and LIBCODE IN ") + codeList + QLatin1Char(')');
}

QString ReturnQueryCondition(const Session& session, const QString& condition, const QString& fonds,
                             const QString& codeList)
{
    return condition + QStringLiteral("and QZH=") + session.dialect().textLiteral(fonds) + QStringLiteral(" and (")
           + outTerm(session) + QStringLiteral(" and LIBCODE IN ") + codeList + QLatin1Char(')');
}

QString CardCondition(const Session& session, const QString& card, const QString& fonds, const QString& codeList)
{
    const Dialect& d = session.dialect();
    // One arg call with all four values fills the places in a single pass, so a %2 inside a card
    // number stays plain text. Chained calls would replace it.
    return QStringLiteral("(JYRDM in (SELECT USERCODE FROM S_USER WHERE CARD=%1)) and QZH=%2 and (%3) and (LIBCODE IN %4)")
        .arg(d.textLiteral(card), d.textLiteral(fonds), d.loanOutTerm(), codeList);
}

// Builds one LIKE test per named field row and joins them with OR. The brackets and the leading "
// and " let the result be put straight after another condition.
QString FilterCondition(Session& session, const QString& table, const QString& text, bool* ok)
{
    if (ok)
        *ok = true;
    const Dialect& d = session.dialect();
    // The field rows name the columns; only names of the catalogue reach the statement.
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME,FIELDTYPE FROM ") + d.sqlName(QStringLiteral("F_") + table)
                + QStringLiteral(" ORDER BY DID"))) {
        if (ok)
            *ok = false;
        return {};
    }
    // The % at both ends matches the text anywhere in a column. The ESCAPE clause names a single
    // backslash and must stay in step with the character EscapeLikeText puts before wildcards.
    const QString pattern = d.textLiteral(QLatin1Char('%') + EscapeLikeText(text) + QLatin1Char('%'))
                            + QStringLiteral(" ESCAPE '\\'");
    QStringList terms;
    for (; !q.eof(); q.next()) {
        const QString name = q.text(QStringLiteral("FIELDNAME")).trimmed();
        if (name.isEmpty())
            continue;
        const QString column = d.sqlName(name);
        const bool isText = q.integer(QStringLiteral("FIELDTYPE")) == 1;
        // Only a column of FIELDTYPE 1 is compared as it stands; the others go through
        // likeOperand, because LIKE works on text.
        terms << (isText ? column : d.likeOperand(column)) + QStringLiteral(" like ") + pattern;
    }
    // Brackets with nothing in them would break the statement this is added to. *ok stays true in
    // this case.
    if (terms.isEmpty())
        return {};
    return QStringLiteral(" and (") + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

ReturnOutcome ReturnLoans(Session& session, const QStringList& dids, const QDateTime& when, const QString& effect)
{
    // Only the days are compared, so an earlier hour of today is accepted.
    if (!when.isValid() || session.clock.now().date() > when.date())
        return ReturnOutcome::Ignored;
    Database& db = session.db();
    // A selection of one statement is whole by itself; more statements share one transaction.
    const bool oneStatement = dids.size() <= kDidsPerStatement;
    if (!oneStatement && !db.begin())
        return ReturnOutcome::Failed;
    // The loan-out term is part of the UPDATE itself, so a loan already returned keeps its SJGHSJ
    // and JYXG even if the selection is out of date.
    const QString head = QStringLiteral("UPDATE S_BORROW SET SJGHSJ=?,JYXG=? WHERE ") + outTerm(session)
                         + QStringLiteral(" AND DID IN (");
    // 2500 DIDs make three statements of 1000, 1000 and 500. An empty list runs none and yields
    // Returned, so GiveBackSelected turns it away beforehand.
    for (qsizetype at = 0; at < dids.size(); at += kDidsPerStatement) {
        const QStringList part = dids.mid(at, kDidsPerStatement);
        // The two SET values come first because their marks stand before those of the DIDs.
        QVariantList binds{when, effect};
        QStringList marks;
        for (const QString& did : part) {
            binds << did.toLongLong();
            marks << QStringLiteral("?");
        }
        if (!db.exec(head + marks.join(QLatin1Char(',')) + QLatin1Char(')'), binds)) {
            if (!oneStatement)
                db.rollback();
            return ReturnOutcome::Failed;
        }
    }
    // The condition is (oneStatement || db.commit()): a single statement opened no transaction
    // above, so commit is not called for it.
    return oneStatement || db.commit() ? ReturnOutcome::Returned : ReturnOutcome::Failed;
}

QDate RenewalDate(const QDate& today, int term, bool months)
{
    // From 31 January, one month gives 28 or 29 February, while 30 days run into March.
    return months ? today.addMonths(term) : today.addDays(term);
}

RenewOutcome RenewLoan(Session& session, const QString& did, const QDate& date)
{
    if (!date.isValid() || session.clock.now().date() > date)
        return RenewOutcome::TooEarly;
    // Only XJSJ is written, as midnight of the date. The due time YJGHSJ stays as it was, but
    // ReadOverdueList counts its days from XJSJ once that is set.
    return session.db().exec(QStringLiteral("UPDATE S_BORROW SET XJSJ=? WHERE DID=?"),
                             {QDateTime(date, QTime(0, 0)), did.toLongLong()})
               ? RenewOutcome::Renewed
               : RenewOutcome::Failed;
}

ReturnOutcome GiveBackSelected(Session& session, const QStringList& dids, const QDateTime& when, const QString& effect)
{
    if (dids.isEmpty()) {
        MsgInfo(session.prompter, QStringLiteral("请至少选择一条记录再进行操作."));
        return ReturnOutcome::Ignored;
    }
    // The messages come after ReturnLoans has finished, so its transaction is not held open while
    // they are shown.
    const ReturnOutcome outcome = ReturnLoans(session, dids, when, effect);
    if (outcome == ReturnOutcome::Returned)
        MsgInfo(session.prompter, QStringLiteral("归还成功!"));
    else if (outcome == ReturnOutcome::Failed)
        MsgInfo(session.prompter, QStringLiteral("归还失败!"));
    return outcome;
}

RenewOutcome RenewCurrent(Session& session, const QString& did, const QDate& date)
{
    const RenewOutcome outcome = RenewLoan(session, did, date);
    switch (outcome) {
    // This text differs from the one for Failed only in its last character, 。 against !, which is
    // what tells the two cases apart on screen.
    case RenewOutcome::TooEarly: MsgInfo(session.prompter, QStringLiteral("续借操作失败。")); break;
    case RenewOutcome::Renewed: MsgInfo(session.prompter, QStringLiteral("续借操作成功!")); break;
    case RenewOutcome::Failed: MsgInfo(session.prompter, QStringLiteral("续借操作失败!")); break;
    }
    return outcome;
}

}  // namespace pelor
