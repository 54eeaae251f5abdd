// SPDX-License-Identifier: GPL-3.0-or-later
// The reminder program (Alert) runs beside the client for users whose section of ALERT.INI in
// the program folder says so (RUNWITHARCHIVE=1 in [USERNAME_<user code>]). It is told who is
// working through the request 1124 on its local socket ("pelor-alert-<system user>"): the
// user's stored password, "%", the user code.
//
// A reminder program that already listens gets the request at once and so takes the new user;
// otherwise the program is started from the program folder and the request is repeated until
// its socket answers or the wait is over.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

namespace pelor {

class CompanionLauncher;
struct Session;
struct TCurrentUser;

// The reminder program's name in the program folder (with or without ".exe").
inline constexpr char kAlertProgram[] = "Alert.exe";

// True when ALERT.INI in programDir asks for the reminder program for this user code.
bool AlertWanted(const QString& programDir, const QString& userCode);
// The text of the request 1124 for a user.
QString AlertRequestText(const TCurrentUser& user);

class AlertLauncher : public QObject {
    Q_OBJECT
public:
    // Sends a request to the reminder program's socket; false when nobody took it.
    using Sender = std::function<bool(quint32 code, const QString& text)>;

    enum class Outcome {
        NotWanted,  // ALERT.INI does not ask for it (or nobody is logged in)
        Informed,   // a running reminder program took the request
        Started,    // started; the request follows once its socket answers
        Missing,    // not running, and not found in the program folder (or not startable)
    };

    // By default the request goes to "pelor-alert-<system user>".
    explicit AlertLauncher(CompanionLauncher& launcher, Sender sender = {},
                           QObject* parent = nullptr);

    Outcome Launch(const Session& session);

    // While a started program's socket is awaited.
    bool waiting() const { return m_retry.isActive(); }
    // How often and how far apart the request is repeated after a start.
    void setRetry(int attempts, int intervalMs);

signals:
    // The started program took the request, or the wait ended without it.
    void delivered();
    void gaveUp();

private:
    void retry();

    CompanionLauncher& m_launcher;
    Sender m_send;
    QTimer m_retry;
    QString m_text;
    int m_attempts = 40;
    int m_left = 0;
};

}  // namespace pelor
