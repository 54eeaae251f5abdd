// SPDX-License-Identifier: GPL-3.0-or-later
#include "Decision.h"

#include "RequestList.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

namespace pelor {

namespace {

QString dayText(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    const QDateTime t = AsDateTime(v);
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd")) : v.toString();
}

}  // namespace

QString DecisionDetail(const QString& pid, const QString& kindWord, const QString& from,
                       const QString& to)
{
    return QStringLiteral("ID:") + pid + QStringLiteral(";权限类型:") + kindWord
           + QStringLiteral(";时间赋权：从") + from + QStringLiteral("到") + to;
}

DecisionOutcome DecideRequests(Session& session, const QList<qint64>& requestDids,
                               DecisionChoice choice, const QString& remark)
{
    DecisionOutcome out;
    if (choice == DecisionChoice::None)
        return out;
    Database& db = session.db();
    const bool approve = choice == DecisionChoice::Approve;
    const QString result = approve ? QStringLiteral("1") : QStringLiteral("2");
    const QString memo = remark.left(kRemarkLength);
    const QString update =
        approve ? QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=?, FQZT=?, CLSJ=?, SYCS=FQCS, SPYJ=? "
                                 "WHERE DID=? AND CLSJ IS NULL")
                : QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=?, FQZT=?, CLSJ=?, SPYJ=? "
                                 "WHERE DID=? AND CLSJ IS NULL");
    const QString approver = StateOf(session).CurrentUser.UserName;
    // The server's time, once for the selection: its decisions and their log rows carry the same.
    const QDateTime now = GetServerTime(db, session.clock);
    for (const qint64 did : requestDids) {
        Transaction t(db);
        Query q(db);
        if (!t.ok()
            || !q.open(QStringLiteral("SELECT PID, SRCTENNAME, TITLE, KEYWORD, SQRDM, SQRXM, BZ, "
                                      "LIBCODE, QXLX, FRMDATE, ENDDATE FROM S_TMPRIGHT WHERE DID=?"),
                       {did})) {
            out.failed = true;
            out.error = db.lastError();
            break;
        }
        if (q.eof()) {
            ++out.skipped;
            continue;
        }
        const int changed = db.execCount(update, {result.toInt(), result.toInt(), now, memo, did});
        if (changed < 0) {
            out.failed = true;
            out.error = db.lastError();
            break;
        }
        if (changed == 0) {  // decided meanwhile: left as it is
            ++out.skipped;
            continue;
        }
        // A null number reads as 0 on some drivers: the empty type is told by its null.
        const QVariant libValue = q.value(QStringLiteral("LIBCODE"));
        const QString lib = libValue.isNull() ? QString() : libValue.toString().trimmed();
        OperLogRow row;
        row.LibCode = lib.isEmpty() ? QStringLiteral("-99") : lib;
        row.SrcTEnName = q.text(QStringLiteral("SRCTENNAME"));
        row.Detail = DecisionDetail(q.text(QStringLiteral("PID")), KindWord(q.value(QStringLiteral("QXLX"))),
                                    dayText(q.value(QStringLiteral("FRMDATE"))),
                                    dayText(q.value(QStringLiteral("ENDDATE"))));
        row.Keyword = q.text(QStringLiteral("KEYWORD"));
        row.Title = q.text(QStringLiteral("TITLE"));
        row.Operation = approve ? QStringLiteral("赋权通过") : QStringLiteral("赋权否决");
        row.Fqr = approver;
        row.Bz = q.text(QStringLiteral("BZ"));
        row.OperTime = now;
        row.UserCode = q.text(QStringLiteral("SQRDM"));
        row.UserName = q.text(QStringLiteral("SQRXM"));
        if (!WriteOperLog(session, row) || !t.commit()) {
            out.failed = true;
            out.error = db.lastError();
            break;
        }
        ++out.decided;
    }
    return out;
}

}  // namespace pelor
