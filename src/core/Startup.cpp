// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "platform/ViewerEngine.h"

#include <QDir>
#include <QtDebug>

namespace pelor {

namespace {

const QString kValid = QStringLiteral("有效");

bool switchOn(const IniFile& ini, const QString& name)
{
    return ini.readString(name, name, QStringLiteral("无效")) == kValid;
}

}  // namespace

void Startup::end(int exitCode)
{
    m_session.dm.DBServer.close();
    m_session.programEnd.request(exitCode);
}

bool Startup::run()
{
    Session& s = m_session;
    if (!s.dm.OpenDatabase(s.programDir, s.prompter)) {
        qWarning().noquote() << "pelor: no database connection:" << s.dm.lastProblem();
        MsgInfo(s.prompter, ConnectionMessage());
        end(1);
        return false;
    }

    QString cause;
    const SchemaAtStart found = probeSchema ? probeSchema(s, &cause)
                                : TableExists(s.db(), QStringLiteral("S_ALL")) ? SchemaAtStart::Complete
                                                                                : SchemaAtStart::Empty;
    switch (found) {
    case SchemaAtStart::Unreadable:
        // Busy, locked or no database: never a first use over data that may be there.
        qWarning().noquote() << "pelor: the database cannot be read:" << cause;
        MsgInfo(s.prompter, QStringLiteral("连接数据库失败，请检查服务器和网络设置!"));
        end(1);
        return false;
    case SchemaAtStart::TablesDropped:
        if (remakeDroppedTables && (!remakeDroppedTables(s) || s.programEnd.requested())) {
            end(1);
            return false;
        }
        break;
    case SchemaAtStart::Empty:
    case SchemaAtStart::Incomplete: {
        const QString question =
            found == SchemaAtStart::Incomplete
                ? QStringLiteral("系统检测到上次的数据表创建没有完成，需要补建其余的数据表，确认要继续吗")
                : QStringLiteral("系统检测到是第一次使用，需要删除并重建所有数据表，确认要继续吗");
        if (!MsgAsk(s.prompter, question)) {
            end(0);
            return false;
        }
        if (!createSystemDatabase) {
            qWarning("pelor: this build cannot create the system tables yet");
            end(1);
            return false;
        }
        // The failing table has reported itself; a half-made schema is no place to log into.
        if (!createSystemDatabase(s) || s.programEnd.requested()) {
            end(1);
            return false;
        }
        s.dm.Tag = 1000;
        break;
    }
    case SchemaAtStart::Complete:
        break;
    }

    if (!login || !login(s) || s.programEnd.requested()) {
        end(s.programEnd.requested() ? s.programEnd.exitCode() : 0);
        return false;
    }

    if (createMainWindow)
        createMainWindow(s);
    if (s.programEnd.requested()) {
        end(s.programEnd.exitCode());
        return false;
    }

    // The notice and the version check must never keep the program from starting.
    try {
        const IniFile settings(QDir(s.programDir).filePath(QStringLiteral("设置.ini")));
        if (switchOn(settings, QStringLiteral("登陆提示借阅信息")) && showStartupNotice)
            showStartupNotice(s);
        if (!s.programEnd.requested() && switchOn(settings, QStringLiteral("软件自动更新"))
            && checkUpdateVersion)
            checkUpdateVersion(s, versionStamp());
    } catch (...) {
    }
    if (s.programEnd.requested()) {
        end(s.programEnd.exitCode());
        return false;
    }

    if (upgradeSchema)
        upgradeSchema(s);
    if (!s.programEnd.requested() && checkAutoUpdate)
        checkAutoUpdate(s);
    if (s.programEnd.requested()) {
        end(s.programEnd.exitCode());
        return false;
    }
    return true;
}

bool Startup::confirmExit(int loginLogId)
{
    Session& s = m_session;
    if (!MsgAsk(s.prompter, QStringLiteral("确认要退出系统吗?")))
        return false;
    if (freeCurrentModule) {
        try {
            freeCurrentModule();
        } catch (...) {
        }
    }
    if (loginLogId != -1)
        SetLogoutTime(s.db(), s.clock, loginLogId);
    return true;
}

void Startup::shutDown()
{
    FreeViewerEngine(&m_session.prompter);
}

bool Startup::recordUnhandledException(const QString& message)
{
    Session& s = m_session;
    const QString path = QDir(s.programDir).filePath(QStringLiteral("SysError.LOG"));
    if (AppendLine(path, ExceptionLogLine(s.clock.now(), message), true))
        return true;
    MsgWarn(s.prompter, QStringLiteral("无法写入 SysError.LOG：") + message);
    return false;
}

void SetLogoutTime(Database& db, const Clock& clock, int loginId)
{
    if (!db.isOpen())
        return;
    db.exec(QStringLiteral("UPDATE S_LOGIN SET LOGOUTTIME=? WHERE DID=?"),
            {GetServerTime(db, clock), loginId});
}

QString ExceptionLogLine(const QDateTime& when, const QString& message)
{
    return when.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + message;
}

}  // namespace pelor
