// SPDX-License-Identifier: GPL-3.0-or-later
#include "PushTargets.h"

#include "controls/trees/UserPickers.h"
#include "core/Database.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QHash>

namespace pelor {

// Reads whom a push can go to and turns the chosen users into the texts a push carries. Both
// loaders empty their output first, so a list left from an earlier call does not survive a failed
// read. FindReceivers returns indexes into the list it was given, which therefore hold only while
// that list is unchanged.
bool LoadPendingRequests(Session& session, QList<PushRequest>& requests)
{
    requests.clear();
    Query q(session.db());
    if (!q.open(QStringLiteral("Select DID, RequestUserName, REQUESTUSERCODE, RequestDate, UrgencyDegree "
                               "From S_TBLREQUESTINFO Where ISSEND=0 Order by DID")))
        return false;
    for (; !q.eof(); q.next())
        requests.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                         AsDateTime(q.value(3)), q.value(4).toString()});
    return true;
}

QString RequestDetail(Session& session, int did)
{
    return session.db()
        .scalar(QStringLiteral("Select REQUESTDETAILINFO From S_TBLREQUESTINFO Where DID=?"), {did})
        .toString();
}

bool LoadPushReceivers(Session& session, QList<PushReceiver>& receivers)
{
    receivers.clear();
    QHash<int, QString> paths;
    if (!LoadTopGroupPaths(session, paths))
        return false;
    // A user whose code is null is left out as well, since UPPER of null compared with <> is not
    // true in SQL.
    Query q(session.db());
    // The super user's code is the system's own; bound all the same. Ordered, so that the list and
    // the receivers' text joined in its order are the same on every kind of database.
    if (!q.open(QStringLiteral("Select S_USER.PID, S_USER.USERCODE, S_USER.USERNAME, S_GROUP.GNAME From S_USER "
                               "Left join S_GROUP ON S_USER.PID=S_GROUP.DID Where S_USER.USERNAME IS NOT NULL "
                               "And UPPER(S_USER.USERCODE) <> ? Order by S_USER.DID"),
                {QStringLiteral("ROOT")}))
        return false;
    for (; !q.eof(); q.next()) {
        const int group = q.value(0).toInt();
        // The path is looked up by the user's PID, with the group's name as the fallback. The left
        // join keeps a user whose group row does not exist; without a path, that user's group text
        // is empty.
        receivers.append({q.value(2).toString(), paths.value(group, q.value(3).toString()), q.value(1).toString()});
    }
    return true;
}

QList<int> FindReceivers(const QList<PushReceiver>& receivers, const QString& text)
{
    const QString wanted = text.trimmed();
    QList<int> rows;
    // The match is case-sensitive, and a user is listed once even when both name and group hold
    // the text.
    for (int i = 0; i < receivers.size(); ++i)
        if (wanted.isEmpty() || receivers[i].name.contains(wanted) || receivers[i].group.contains(wanted))
            rows.append(i);
    return rows;
}

ChosenReceivers JoinReceivers(const QList<PushReceiver>& chosen)
{
    QStringList codes, names;
    for (const PushReceiver& r : chosen) {
        codes << r.code;
        names << r.name;
    }
    // Codes A1 and B2 give "$A1,B2$"; an empty choice gives "$$" and empty names.
    return {QLatin1Char('$') + codes.join(QLatin1Char(',')) + QLatin1Char('$'), names.join(QLatin1Char(','))};
}

}  // namespace pelor
