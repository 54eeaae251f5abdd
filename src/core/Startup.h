// SPDX-License-Identifier: GPL-3.0-or-later
// The program's entry sequence and its end: connect, create the schema on first use, log in,
// create the main window, run the start-up checks and the schema upgrade, then hand over to
// the message loop; ask before the program is left; record unhandled exceptions.
//
// The later steps belong to other units and reach the sequence through hooks. A hook ends the
// program by requesting the end (ProgramEnd); the sequence then closes the connection and
// runs no later step.
#pragma once

#include "core/Session.h"
#include "platform/Progress.h"

#include <QDateTime>
#include <QString>
#include <functional>

namespace pelor {

// What a start finds of the schema.
enum class SchemaAtStart {
    Complete,       // nothing to do
    TablesDropped,  // complete, but tables of the first use were dropped since: made again
    Incomplete,     // a first use that stopped, or its tables without S_ALL: completed on a yes
    Empty,          // no S_ALL and none of its tables: a first use on a yes
    Unreadable,     // locked, busy, damaged or no database: the connection message
};

class Startup {
public:
    explicit Startup(Session session) : m_session(std::move(session)) {}

    // Creates the system tables of first use, or the rest of them after a first use that
    // stopped half way; true when all were made.
    std::function<bool(Session&)> createSystemDatabase;
    // What the database holds; without it the start looks for S_ALL alone. The cause of an
    // unreadable database goes to *cause.
    std::function<SchemaAtStart(Session&, QString* cause)> probeSchema;
    // Makes the first-use tables again that were dropped since; true when all were made.
    std::function<bool(Session&)> remakeDroppedTables;
    // Shows the login window; true when a user logged in.
    std::function<bool(Session&)> login;
    std::function<void(Session&)> createMainWindow;
    std::function<void(Session&)> showStartupNotice;
    std::function<void(Session&, const QString& versionStamp)> checkUpdateVersion;
    std::function<void(Session&)> upgradeSchema;
    std::function<void(Session&)> checkAutoUpdate;
    // Frees the module form in use, if any.
    std::function<void()> freeCurrentModule;

    // The version this build compares with the stored one.
    static QString versionStamp() { return QStringLiteral("2008-05-08"); }

    // Runs the sequence up to the message loop. True when the loop should run now; otherwise
    // the end of the program has been requested.
    bool run();

    // The exit question. Yes frees the module in use and stamps the logout time of the login
    // row loginLogId (none for -1), with progress shown while the write waits for another
    // client's lock (RecordLogoutTime); true when the main window may close.
    bool confirmExit(int loginLogId, Progress* progress = nullptr);
    // How long the logout write waits for another client's lock before the time is kept for
    // the next start.
    int logoutWaitMs = 30000;
    // What the main window does as it goes: releases the viewer engine.
    void shutDown();

    // Appends the exception's line to SysError.LOG in the program folder. When the log cannot
    // be written the message is shown instead; false then.
    bool recordUnhandledException(const QString& message);

    Session& session() { return m_session; }

private:
    // Closes the connection and requests the end.
    void end(int exitCode);

    Session m_session;
};

// Stamps LOGOUTTIME of the S_LOGIN row loginId with the server time; errors leave the row as
// it was and show nothing. False when it was not written.
bool SetLogoutTime(Database& db, const Clock& clock, int loginId);

// The file in the program folder that keeps the logout times the database would not take.
inline constexpr const char* kKeptLogoutFile = "pelor-logout.txt";

// Stamps the logout time of loginId, waiting at most waitMs for another client's lock. When
// the write fails the time is kept in the program folder, to be written at the next start,
// and stderr says why: an audit record is never lost without a word.
void RecordLogoutTime(Session& s, int loginId, int waitMs = 30000);
// Writes the logout times kept for this database; those written leave the file.
void WriteKeptLogoutTimes(Session& s);

// One line of SysError.LOG: the time as "YYYY-MM-DD-HH-NN-SS" directly followed by the message.
QString ExceptionLogLine(const QDateTime& when, const QString& message);

}  // namespace pelor
