// SPDX-License-Identifier: GPL-3.0-or-later
#include "Decision.h"

#include "RequestList.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/OperLog.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QHash>
#include <QStringList>

namespace pelor {

namespace {

// A date for the log text: null or blank gives an empty text, a readable date loses its time
// (2024-05-06 13:20 becomes 2024-05-06), and a value that cannot be read as a date is kept as it
// stands rather than lost.
QString dayText(const QVariant& v)
{
    if (v.isNull() || v.toString().trimmed().isEmpty())
        return {};
    const QDateTime t = AsDateTime(v);
    return t.isValid() ? t.toString(QStringLiteral("yyyy-MM-dd")) : v.toString();
}

}  // namespace

// For example "12", "下载", "2024-01-01" and "2024-01-31" give
// "ID:12;权限类型:下载;时间赋权：从2024-01-01到2024-01-31". Empty dates leave their places empty; the frame of
// the text stays.
QString DecisionDetail(const QString& pid, const QString& kindWord, const QString& from,
                       const QString& to)
{
    return QStringLiteral("ID:") + pid + QStringLiteral(";权限类型:") + kindWord
           + QStringLiteral(";时间赋权：从") + from + QStringLiteral("到") + to;
}

// Reads all the rows first, then updates, logs and commits request by request. Requests committed
// before a failure stay decided, so failed can come with decided above 0. A number listed twice is
// decided once: the second time CLSJ is already set and it counts as skipped.
DecisionOutcome DecideRequests(Session& session, const QList<qint64>& requestDids,
                               DecisionChoice choice, const QString& remark)
{
    DecisionOutcome out;
    if (choice == DecisionChoice::None)
        return out;
    Database& db = session.db();
    const bool approve = choice == DecisionChoice::Approve;
    const QString result = approve ? QStringLiteral("1") : QStringLiteral("2");
    // Cut before it is bound: of a remark of 130 characters the first 100 are stored.
    const QString memo = remark.left(kRemarkLength);
    // Approval also copies FQCS into SYCS; rejection leaves SYCS alone. Both texts take the same
    // five values in the same order, so one bind list serves both. The test CLSJ IS NULL is what
    // keeps a request from being decided twice.
    const QString update =
        approve ? QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=?, FQZT=?, CLSJ=?, SYCS=FQCS, SPYJ=? "
                                 "WHERE DID=? AND CLSJ IS NULL")
                : QStringLiteral("UPDATE S_TMPRIGHT SET CLJG=?, FQZT=?, CLSJ=?, SPYJ=? "
                                 "WHERE DID=? AND CLSJ IS NULL");
    const QString approver = StateOf(session).CurrentUser.UserName;
    // The server's time, once for the selection: its decisions and their log rows carry the same.
    const QDateTime now = GetServerTime(db, session.clock);
    // The selection's rows are read in sets, not one statement per request.
    QHash<qint64, QVariantList> rows;
    // Limits the placeholders of one statement: 1,200 requests are read as 500, 500 and 200.
    constexpr int kPerRead = 500;
    for (int from = 0; from < requestDids.size(); from += kPerRead) {
        const QList<qint64> part = requestDids.mid(from, kPerRead);
        QVariantList binds;
        for (const qint64 d : part)
            binds << d;
        Query q(db);
        if (!q.open(QStringLiteral("SELECT DID, PID, SRCTENNAME, TITLE, KEYWORD, SQRDM, SQRXM, BZ, LIBCODE, QXLX, "
                                   "FRMDATE, ENDDATE FROM S_TMPRIGHT WHERE DID IN (")
                        + QStringList(part.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')'),
                    binds)) {
            // Nothing has been written at this point, so a failed read leaves the whole selection
            // undecided.
            out.failed = true;
            out.error = db.lastError();
            return out;
        }
        for (; !q.eof(); q.next()) {
            QVariantList v;
            for (int i = 0; i < q.columnCount(); ++i)
                v << q.value(i);
            rows.insert(v.value(0).toLongLong(), v);
        }
    }
    // Positions in the SELECT list above, where DID is column 0: Pid is 1 and To is 11. A column
    // added or moved there must be moved here too.
    enum { Pid = 1, Table, Title, Keyword, Applicant, ApplicantName, Remark, Lib, Kind, From, To };
    for (const qint64 did : requestDids) {
        const auto found = rows.constFind(did);
        // The number has no row in S_TMPRIGHT; it is counted with the skipped ones and the loop
        // goes on.
        if (found == rows.constEnd()) {
            ++out.skipped;
            continue;
        }
        const QVariantList& r = *found;
        Transaction t(db);
        if (!t.ok()) {
            out.failed = true;
            out.error = db.lastError();
            break;
        }
        const int changed = db.execCount(update, {result.toInt(), result.toInt(), now, memo, did});
        // A negative count is a database error and ends the loop; 0 only means that no pending row
        // matched.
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
        const QVariant libValue = r.value(Lib);
        const QString lib = libValue.isNull() ? QString() : libValue.toString().trimmed();
        OperLogRow row;
        row.LibCode = lib.isEmpty() ? QStringLiteral("-99") : lib;
        row.SrcTEnName = r.value(Table).toString();
        row.Detail = DecisionDetail(r.value(Pid).toString(), KindWord(r.value(Kind)), dayText(r.value(From)),
                                    dayText(r.value(To)));
        row.Keyword = r.value(Keyword).toString();
        row.Title = r.value(Title).toString();
        row.Operation = approve ? QStringLiteral("赋权通过") : QStringLiteral("赋权否决");
        row.Fqr = approver;
        // This is the request's own BZ; the approver's remark went into SPYJ with the update.
        row.Bz = r.value(Remark).toString();
        row.OperTime = now;
        row.UserCode = r.value(Applicant).toString();
        row.UserName = r.value(ApplicantName).toString();
        // The commit is tried only after the log row is written, so a failed log leaves the update
        // uncommitted. The request is counted as decided only after both.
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
