// SPDX-License-Identifier: GPL-3.0-or-later
// Whom a push goes to: a pending request of the companion's users, or users chosen by the
// archivist from the user list with their group paths.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

// A request not yet answered.
struct PushRequest {
    int did = 0;
    QString name;      // 请求人
    QString code;      // the requester's user code
    QDateTime date;    // 请求时间
    QString urgency;   // 紧急程度
};

// Every request not yet answered, of any receiver, by DID. False when the read failed.
bool LoadPendingRequests(Session& session, QList<PushRequest>& requests);
// The detail text of a request (empty when there is none).
QString RequestDetail(Session& session, int did);

// A user who may receive a push.
struct PushReceiver {
    QString name;   // 姓名
    QString group;  // 部门: the group's path, or its name when it has no path
    QString code;
};

// Every named user but the super user, in one joined select, with the group paths. False when
// a read failed.
bool LoadPushReceivers(Session& session, QList<PushReceiver>& receivers);
// The rows of the list whose name or group holds the trimmed text; every row for an empty one.
QList<int> FindReceivers(const QList<PushReceiver>& receivers, const QString& text);

// The chosen receivers of an active push: "$" codes joined by "," "$", and the names joined by ",".
struct ChosenReceivers {
    QString codes;
    QString names;
};
ChosenReceivers JoinReceivers(const QList<PushReceiver>& chosen);

}  // namespace pelor
