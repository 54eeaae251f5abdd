// SPDX-License-Identifier: GPL-3.0-or-later
#include "Startup.h"

#include "core/DbRoutines.h"
#include "core/IniFile.h"
#include "core/LocalFiles.h"
#include "core/Messages.h"
#include "platform/ViewerEngine.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtDebug>

namespace pelor {

namespace {

// Takes the program from opening the database to a ready main window, and handles leaving it.
// Startup::run goes through its stages in a fixed order, and one that stops the start closes the
// connection through end and returns false. Much of the work lies in callbacks set on the object:
// an unset one is skipped or replaced by a simple test, but login is required, and so is
// createSystemDatabase when tables must be made. Logout times that cannot be written go to a file,
// which a later start works off.
const QString kValid = QStringLiteral("有效");

// Section and key carry the same name. A missing entry reads as "无效", so a switch is on only when
// the file says exactly "有效".
bool switchOn(const IniFile& ini, const QString& name)
{
    return ini.readString(name, name, QStringLiteral("无效")) == kValid;
}

const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString keptLogoutPath(const Session& s)
{
    return QDir(s.programDir).filePath(QLatin1String(kKeptLogoutFile));
}

// The database a kept time belongs to, so that a changed connection file never stamps a row
// of another database.
QString databaseIdentity(const Database& db)
{
    const ConnectTarget& t = db.target();
    return t.host + QLatin1Char(':') + QString::number(t.port) + QLatin1Char('/') + t.databaseName;
}

// A closed connection counts as a failed write, so the callers keep the time instead of losing it.
bool writeLogoutTime(Database& db, int loginId, const QDateTime& when, int waitMs)
{
    return db.isOpen()
           && db.execWaiting(QStringLiteral("UPDATE S_LOGIN SET LOGOUTTIME=? WHERE DID=?"),
                             {when, loginId}, waitMs);
}

}  // namespace

void Startup::end(int exitCode)
{
    m_session.dm.Close();
    m_session.programEnd.request(exitCode);
}

// True means the program may go on to its event loop; each false return has gone through end
// first. A callback can ask for the program's end and still return normally, so programEnd is
// tested after the stages that might do so.
bool Startup::run()
{
    Session& s = m_session;
    if (!s.dm.OpenDatabase(s.programDir, s.prompter)) {
        qWarning().noquote() << "pelor: no database connection:" << s.dm.lastProblem();
        MsgInfo(s.prompter, ConnectionMessage());
        end(1);
        return false;
    }
    // Nothing could be stored: no login row, no upgrade, no work. Said once, before any step
    // that would fail on it.
    if (s.db().readOnlyFile()) {
        qWarning().noquote() << "pelor: the database file cannot be written:"
                             << s.db().target().databaseName;
        MsgInfo(s.prompter, ReadOnlyDatabaseMessage());
        end(1);
        return false;
    }

    QString cause;
    // Without a probe only the presence of S_ALL is tested, so the answer is then Complete or
    // Empty and no other state.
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
            // Declining is the user's choice and no error, hence exit code 0.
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
    // Logout times an earlier run could not write.
    WriteKeptLogoutTimes(s);

    if (!login || !login(s) || s.programEnd.requested()) {
        // A cancelled login ends with 0; an exit code that was already requested is passed on
        // unchanged.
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
        // The notice may itself ask for the program's end, and then the version check is left out.
        if (!s.programEnd.requested() && switchOn(settings, QStringLiteral("软件自动更新"))
            && checkUpdateVersion)
            checkUpdateVersion(s, versionStamp());
    } catch (...) {
    }
    // Tested outside the try block, so an end requested before an exception was thrown still takes
    // effect.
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

// True means the exit may go on. The logout time needs the open connection, so this has to run
// before the database is closed.
bool Startup::confirmExit(int loginLogId, Progress* progress)
{
    Session& s = m_session;
    if (!MsgAsk(s.prompter, QStringLiteral("确认要退出系统吗?")))
        return false;
    if (freeCurrentModule) {
        // An exception from the module must not stop the logout time from being recorded.
        try {
            freeCurrentModule();
        } catch (...) {
        }
    }
    // -1 stands for no login row, so there is nothing to stamp.
    if (loginLogId != -1) {
        // Another client's write may hold the database for a while: the window says so.
        if (progress)
            progress->start({}, 0);
        RecordLogoutTime(s, loginLogId, logoutWaitMs);
        if (progress)
            progress->finish();
    }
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

// Makes a single plain attempt; unlike RecordLogoutTime it neither takes a waiting time nor keeps
// a failed time in the file.
bool SetLogoutTime(Database& db, const Clock& clock, int loginId)
{
    if (!db.isOpen())
        return false;
    return db.exec(QStringLiteral("UPDATE S_LOGIN SET LOGOUTTIME=? WHERE DID=?"),
                   {GetServerTime(db, clock), loginId});
}

void RecordLogoutTime(Session& s, int loginId, int waitMs)
{
    Database& db = s.db();
    // Taken once before the write, so a kept line holds the moment of logout and not the moment
    // the waiting ended.
    const QDateTime when = GetServerTime(db, s.clock);
    if (writeLogoutTime(db, loginId, when, waitMs))
        return;
    // Three fields parted by tabs: login number, time and database. WriteKeptLogoutTimes reads
    // them by position, so both must change together.
    const QString line = QString::number(loginId) + QLatin1Char('\t') + when.toString(kStampFormat)
                         + QLatin1Char('\t') + databaseIdentity(db);
    const bool kept = AppendLine(keptLogoutPath(s), line, true);
    qWarning().noquote() << "pelor: the logout time of login" << loginId
                         << "could not be written:" << db.scrub(db.lastError())
                         << (kept ? "- kept in " + keptLogoutPath(s) + " for the next start"
                                  : "- and it could not be kept in " + keptLogoutPath(s));
}

// Goes through the kept lines once. Those written drop out, those that fail or belong to another
// database stay for a later start, and unreadable ones are discarded.
void WriteKeptLogoutTimes(Session& s)
{
    const QString path = keptLogoutPath(s);
    const auto bytes = ReadRegularFile(path);
    if (!bytes)
        return;
    Database& db = s.db();
    const QString here = databaseIdentity(db);
    QStringList left;
    for (const QString& line : QString::fromUtf8(*bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.trimmed().split(QLatin1Char('\t'));
        bool ok = false;
        // value() gives an empty text for a missing field, so a short line fails the checks below
        // instead of reading past the list.
        const int loginId = parts.value(0).toInt(&ok);
        const QDateTime when = QDateTime::fromString(parts.value(1), kStampFormat);
        if (!ok || !when.isValid())
            continue;  // not a line this program wrote
        if (parts.value(2) != here) {
            left << line.trimmed();
            continue;
        }
        if (!writeLogoutTime(db, loginId, when, 30000)) {
            qWarning().noquote() << "pelor: the kept logout time of login" << loginId
                                 << "could not be written:" << db.scrub(db.lastError());
            left << line.trimmed();
        }
    }
    if (left.isEmpty()) {
        QFile::remove(path);
        return;
    }
    // QSaveFile replaces the old file only on commit, so a failed rewrite leaves it whole. Lines
    // already written are then applied again at the next start, which sets the same time once
    // more.
    QSaveFile f(path);
    const QByteArray text = (left.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit())
        qWarning().noquote() << "pelor: cannot rewrite" << path;
}

// The message follows the stamp directly, so the first 19 characters of a line are its time.
QString ExceptionLogLine(const QDateTime& when, const QString& message)
{
    return when.toString(QStringLiteral("yyyy-MM-dd-HH-mm-ss")) + message;
}

}  // namespace pelor
