// SPDX-License-Identifier: GPL-3.0-or-later
#include "UpdateChecks.h"

#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/Text.h"
#include "platform/CompanionLauncher.h"

#include <QtDebug>

namespace pelor {

namespace {

const QString kUpdateQuestion =
    QStringLiteral("系统检测到服务器上已有新的程序发布，是否需要更新到新版本?");
const QString kUpdaterMissing =
    QStringLiteral("在程序目录下没有发现升级必须文件,如需升级请与系统管理员联系!");

struct Published {
    bool found = false;      // S_AUTOUPDATE has a row
    bool automatic = false;  // IAUTOUPDATE is 1
    QDateTime version;
};

// The first row of S_AUTOUPDATE; ok false when it cannot be read.
Published readPublished(Session& s, bool& ok)
{
    Published p;
    Query q(s.db());
    ok = q.open(QStringLiteral("SELECT * FROM S_AUTOUPDATE ORDER BY DID"));
    if (!ok || q.eof())
        return p;
    p.found = true;
    p.automatic = q.text(QStringLiteral("IAUTOUPDATE")).trimmed() == QLatin1String("1");
    p.version = AsDateTime(q.value(QStringLiteral("VERSION")));
    return p;
}

// A published version later than the build; a program file that cannot be dated counts as
// older than any version.
bool newerThanProgram(const Published& p, const QString& programFile)
{
    if (!p.found || !p.version.isValid())
        return false;
    const QDateTime built = GetFileDateTime(programFile);
    return !built.isValid() || p.version > built;
}

// Asks, and on yes starts the updater and ends the program.
void offerUpdate(UpdateContext& c, const QString& updater)
{
    Session& s = c.session;
    if (!MsgAsk(s.prompter, kUpdateQuestion))
        return;
    if (!c.launcher.exists(updater)) {
        MsgInfo(s.prompter, kUpdaterMissing);
        return;
    }
    if (!c.launcher.start(updater))
        return;  // it exists but did not start: the client goes on
    s.dm.DBServer.close();
    s.programEnd.request(0);
}

}  // namespace

void CheckUpdateVersion(UpdateContext& c, const QString& stamp)
{
    Session& s = c.session;
    try {
        Query q(s.db());
        if (!q.open(QStringLiteral("SELECT * FROM S_PATHCONFIG WHERE PATHNAME='UPDATEVER'")))
            return;
        QString stored;
        if (q.eof()) {
            Database& db = s.db();
            const int did = InsertNumberedRow(db, QStringLiteral("S_PATHCONFIG"), [&](int n) {
                return db.exec(QStringLiteral("INSERT INTO S_PATHCONFIG (DID,PATHNAME,PATHVALUE) "
                                              "VALUES (?,'UPDATEVER',?)"),
                               {n, stamp});
            });
            if (did == -1)
                return;
            stored = stamp;
        } else {
            stored = q.text(QStringLiteral("PATHVALUE")).trimmed();
        }
        q.close();

        const QByteArray mine = ToGbk(stamp);
        const QByteArray theirs = ToGbk(stored);
        if (mine > theirs) {
            s.db().exec(QStringLiteral("UPDATE S_PATHCONFIG SET PATHVALUE=? WHERE PATHNAME='UPDATEVER'"),
                        {stamp});
            return;
        }
        if (mine < theirs) {
            offerUpdate(c, QStringLiteral("AutoUpdate.exe"));
            return;
        }
        bool ok = false;
        const Published p = readPublished(s, ok);
        if (ok && newerThanProgram(p, c.programFile))
            offerUpdate(c, QStringLiteral("AutoUpdate.exe"));
    } catch (...) {
    }
}

void CheckAutoUpdate(UpdateContext& c)
{
    Session& s = c.session;
    bool ok = false;
    const Published p = readPublished(s, ok);
    if (!ok) {
        // An installation without the table (or an unreachable one) simply gets no offer.
        qWarning().noquote() << "pelor: automatic update settings unreadable:" << s.db().lastError();
        return;
    }
    if (!p.found || !p.automatic || !newerThanProgram(p, c.programFile))
        return;
    offerUpdate(c, QStringLiteral("AutoUpdateFTP.exe"));
}

}  // namespace pelor
