// SPDX-License-Identifier: GPL-3.0-or-later
// The login time window the main window's timer enforces: the user's own window (full dates
// and times) or else the global one (times of day), with an optional reminder some minutes
// before its end. Loaded once when the main window is shown.
#pragma once

#include <QDateTime>
#include <QString>

namespace pelor {

struct Session;

class LoginTimeWindow {
public:
    enum Kind { None = -1, Global = 0, User = 1 };
    enum class Tick {
        Nothing,  // inside the window, or no window applies
        Remind,   // inside, and the reminder is due now (it is given once)
        End,      // outside: the program ends
    };

    // Reads the user's window, or else the global one. Nothing found leaves no window.
    void Load(Session& session, const QString& userDid);
    // Sets a window directly (as Load would from a row).
    void Set(Kind kind, const QDateTime& begin, const QDateTime& end, const QString& remindTime);

    // What a timer tick at the server time now means; a due reminder is given only once.
    Tick Check(const QDateTime& now);

    bool WindowLoaded() const { return m_loaded; }
    bool ReminderPending() const { return m_reminderPending; }
    Kind WindowKind() const { return m_kind; }
    QDateTime WindowBegin() const { return m_begin; }
    QDateTime WindowEnd() const { return m_end; }
    QString ReminderMinutes() const { return m_reminderMinutes; }

    // "系统将在" minutes "分钟后关闭，若有未保存内容，请及时保存。"
    QString ReminderText() const;
    // The end as "hh:mm:ss"; empty when no end is set.
    QString EndTimeText() const;

private:
    bool inside(const QDateTime& t) const;

    bool m_loaded = false;
    bool m_reminderPending = false;
    Kind m_kind = None;
    QDateTime m_begin;
    QDateTime m_end;
    QString m_reminderMinutes;
    int m_minutes = 0;
};

}  // namespace pelor
