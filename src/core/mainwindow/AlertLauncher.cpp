// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlertLauncher.h"

#include "core/IniFile.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/CompanionLauncher.h"
#include "platform/LocalRequests.h"
#include "platform/NetworkInfo.h"

#include <QDir>

namespace pelor {

// Without a user code the section name would be just "USERNAME_", so that case is answered before
// the file is read. Only the value 1 asks for the program.
bool AlertWanted(const QString& programDir, const QString& userCode)
{
    if (userCode.isEmpty())
        return false;
    return ReadIniInteger(QDir(programDir).filePath(QStringLiteral("ALERT.INI")),
                          QStringLiteral("USERNAME_") + userCode, QStringLiteral("RUNWITHARCHIVE"))
           == 1;
}

QString AlertRequestText(const TCurrentUser& user)
{
    return user.Password + QLatin1Char('%') + user.UserCode;
}

AlertLauncher::AlertLauncher(CompanionLauncher& launcher, Sender sender, QObject* parent)
    : QObject(parent), m_launcher(launcher), m_send(std::move(sender))
{
    if (!m_send) {
        m_send = [](quint32 code, const QString& text) {
            // SendLocalRequest refuses a socket at that name that another user owns, so the
            // password never leaves this user's programs.
            return SendLocalRequest(AlertServerName(LogonUserName()), code, text, 1000);
        };
    }
    m_retry.setInterval(250);
    connect(&m_retry, &QTimer::timeout, this, &AlertLauncher::retry);
}

// Both values are raised to at least 1. A wait already running keeps its remaining count, since
// Launch copies m_attempts into m_left; the new interval applies to it at once.
void AlertLauncher::setRetry(int attempts, int intervalMs)
{
    m_attempts = qMax(1, attempts);
    m_retry.setInterval(qMax(1, intervalMs));
}

AlertLauncher::Outcome AlertLauncher::Launch(const Session& session)
{
    // Ends the wait of an earlier Launch, so that its retries cannot run on beside this one or for
    // a user who does not want the program.
    m_retry.stop();
    const TCurrentUser& user = StateOf(session).CurrentUser;
    if (!AlertWanted(session.programDir, user.UserCode))
        return Outcome::NotWanted;
    m_text = AlertRequestText(user);
    if (m_send(kAlertRequestCode, m_text))
        return Outcome::Informed;
    if (!m_launcher.start(QLatin1String(kAlertProgram)))
        return Outcome::Missing;
    // The defaults of 40 attempts at 250 ms give the started program about 10 seconds, plus the
    // time the sends take.
    m_left = m_attempts;
    m_retry.start();
    return Outcome::Started;
}

// The timer is stopped and the text, which holds the stored password, is cleared before either
// signal, so a connected slot may call Launch again without its new wait being undone here.
void AlertLauncher::retry()
{
    if (m_send(kAlertRequestCode, m_text)) {
        m_retry.stop();
        m_text.clear();
        emit delivered();
        return;
    }
    if (--m_left <= 0) {
        m_retry.stop();
        m_text.clear();
        emit gaveUp();
    }
}

}  // namespace pelor
