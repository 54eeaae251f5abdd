// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoginLog.h"

#include "core/DbRoutines.h"
#include "core/RowNumbers.h"
#include "core/Session.h"

namespace pelor {

int WriteLoginLog(Session& session, const QString& kind, const QString& note,
                  const QString& userName, const QString& userCode)
{
    Database& db = session.db();
    const QString address = GetLocalIp();
    const QDateTime when = GetServerTime(db, session.clock);
    return InsertNumberedRow(db, QStringLiteral("S_LOGIN"), [&](int did) {
        return db.exec(QStringLiteral("INSERT INTO S_LOGIN(DID,DLLX,LOGINIP,USERCODE,USERNAME,BZ,"
                                      "LOGINTIME) VALUES(?,?,?,?,?,?,?)"),
                       {did, kind, address, userCode, userName, note, when});
    });
}

}  // namespace pelor
