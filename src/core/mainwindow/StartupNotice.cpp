// SPDX-License-Identifier: GPL-3.0-or-later
#include "StartupNotice.h"

#include "core/Database.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleEntries.h"

#include <QtDebug>

namespace pelor {

namespace {

// Counts three kinds of pending work with one query each, turns the counts into texts and passes
// them to a presenter supplied by the caller. The line chosen there decides which registry entry
// is called. A query that fails is logged and counts 0, so it neither blocks the other counts nor
// brings up the notice by itself.
int countOf(Session& session, const QString& sql, const QVariantList& binds = {})
{
    bool ok = false;
    const QVariant v = session.db().scalar(sql, binds, &ok);
    if (!ok) {
        qWarning().noquote() << "pelor: start-up notice:" << session.db().lastError();
        return 0;
    }
    return v.isNull() ? 0 : v.toInt();
}

}  // namespace

StartupNoticeCounts CountStartupNotice(Session& session)
{
    StartupNoticeCounts c;
    // A loan is overdue when SJGHSJ is still null and the database's current time is past YJGHSJ.
    c.overdue = countOf(session,
                        QStringLiteral("SELECT COUNT(*) AS CC FROM S_BORROW WHERE (SJGHSJ IS NULL) "
                                       "AND (%1 > YJGHSJ)")
                            .arg(session.dialect().nowExpression()));
    // Only this count is limited to the current user, whose code is passed as a bound value; the
    // other two cover all rows.
    c.requests = countOf(session,
                         QStringLiteral("SELECT COUNT(*) AS CC FROM S_TMPRIGHT WHERE (CLSJ IS NULL) "
                                        "AND %1")
                             .arg(session.dialect().equalsIgnoringCase(QStringLiteral("FQR"))),
                         {StateOf(session).CurrentUser.UserCode});
    c.reservations = countOf(session,
                             QStringLiteral("SELECT COUNT(*) AS CC FROM S_BORROW WHERE (JYRQ IS "
                                            "NULL) AND (ISYY=1)"));
    return c;
}

StartupNoticeTexts StartupNoticeTextsOf(const StartupNoticeCounts& c)
{
    const QString unit = QStringLiteral(" 条");
    // The order must follow the struct's fields, since all three are strings and a swap would
    // compile. A count of 3 ends in "3 条".
    return {QStringLiteral("档案到期未还信息 ") + QString::number(c.overdue) + unit,
            QStringLiteral("申请赋权信息 ") + QString::number(c.requests) + unit,
            QStringLiteral("申请预约信息 ") + QString::number(c.reservations) + unit};
}

void ShowStartupNotice(Session& session, const NoticePresenter& present,
                       const ModuleRegistry& registry, ModuleHost& host)
{
    const StartupNoticeCounts counts = CountStartupNotice(session);
    // An empty presenter is caught here because calling an empty std::function throws.
    if (!counts.any() || !present)
        return;
    switch (present(StartupNoticeTextsOf(counts))) {
    // Overdue and Reservations call the same entry; only the caption passed along tells them
    // apart.
    case NoticeChoice::Overdue:
        registry.Call(QLatin1String(kBorrowRegistrationEntry), session, host,
                      QStringLiteral("归还管理"));
        break;
    case NoticeChoice::Reservations:
        registry.Call(QLatin1String(kBorrowRegistrationEntry), session, host,
                      QStringLiteral("借阅登记"));
        break;
    case NoticeChoice::Requests:
        registry.Call(QLatin1String(kRightApprovalEntry), session, host);
        break;
    case NoticeChoice::None:
        break;
    }
}

}  // namespace pelor
