// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoginTimeWindow.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/SharedLookups.h"
#include "core/SqlBinds.h"
#include "core/mainwindow/MainTexts.h"

namespace pelor {

namespace {

// Keeps one login time window and judges clock readings against it. Load picks a row of
// S_TBLSETTIME, the user's before the global one, and hands it to Set, which prepares the bounds
// and the reminder minutes. Check then compares a time with that state and uses up the reminder
// when it falls due. Load or Set has to come first, because Check answers Nothing while no window
// is loaded.
struct WindowRow {
    QDateTime begin;
    QDateTime end;
    QString remindTime;
};

bool readRow(Session& session, const QString& sql, const QVariantList& binds, WindowRow& row)
{
    Query q(session.db());
    // Only the first row counts, so the ORDER BY DID in the queries decides between several; a
    // failed query and an empty result both answer false.
    if (!q.open(sql, binds) || q.eof())
        return false;
    row.begin = AsDateTime(q.value(QStringLiteral("SETTIMEBEGIN")));
    row.end = AsDateTime(q.value(QStringLiteral("SETTIMEEND")));
    row.remindTime = q.text(QStringLiteral("REMINDTIME"));
    return true;
}

}  // namespace

void LoginTimeWindow::Load(Session& session, const QString& userDid)
{
    // Cleared before the queries, so that a reload that finds no row does not leave the previous
    // window in force.
    m_loaded = false;
    m_reminderPending = false;
    m_kind = None;
    WindowRow row;
    if (readRow(session,
                QStringLiteral("Select SETTIMEBEGIN, SETTIMEEND, REMINDTIME From S_TBLSETTIME "
                               "Where SETTYPE=1  And LOGINTYPE=0 And USERDID=? ORDER BY DID"),
                {IntBind(userDid)}, row)) {
        Set(User, row.begin, row.end, row.remindTime);
    } else if (readRow(session,
                       QStringLiteral("Select SETTIMEBEGIN, SETTIMEEND, REMINDTIME From "
                                      "S_TBLSETTIME Where SETTYPE=0  And LOGINTYPE=0 ORDER BY DID"),
                       {}, row)) {
        Set(Global, row.begin, row.end, row.remindTime);
    }
}

void LoginTimeWindow::Set(Kind kind, const QDateTime& begin, const QDateTime& end,
                          const QString& remindTime)
{
    m_kind = kind;
    m_loaded = kind != None;
    const bool timeOfDay = kind == Global;
    // Global bounds are reduced in the same way as the time in Check, so the two compare without
    // their dates. An invalid bound is passed through and stays unset.
    m_begin = timeOfDay && begin.isValid() ? TimeOfDay(begin) : begin;
    m_end = timeOfDay && end.isValid() ? TimeOfDay(end) : end;
    m_reminderMinutes = remindTime.trimmed();
    // A reminder needs a whole, positive number of minutes; anything else gives none (rather
    // than an error at every tick).
    bool ok = false;
    m_minutes = m_reminderMinutes.toInt(&ok);
    if (!ok)
        m_minutes = 0;
    m_reminderPending = m_loaded && m_minutes > 0;
}

bool LoginTimeWindow::inside(const QDateTime& t) const
{
    // A bound that is not set does not bound.
    if (m_begin.isValid() && m_end.isValid())
        return IsInTimeWindow(t, m_begin, m_end);
    return (!m_begin.isValid() || m_begin <= t) && (!m_end.isValid() || t <= m_end);
}

LoginTimeWindow::Tick LoginTimeWindow::Check(const QDateTime& now)
{
    if (!m_loaded || m_kind == None)
        return Tick::Nothing;
    const QDateTime t = m_kind == Global ? TimeOfDay(now) : now;
    if (!inside(t))
        return Tick::End;
    // With an end of 18:00:00 and 10 minutes, 17:49:00 inside the window gives Nothing and
    // 17:50:00 gives Remind. Without an end there is nothing to count back from.
    if (m_reminderPending && m_end.isValid() && t.addSecs(60LL * m_minutes) >= m_end) {
        m_reminderPending = false;
        return Tick::Remind;
    }
    return Tick::Nothing;
}

QString LoginTimeWindow::ReminderText() const
{
    return maintexts::ReminderBefore() + m_reminderMinutes + maintexts::ReminderAfter();
}

QString LoginTimeWindow::EndTimeText() const
{
    return m_end.isValid() ? m_end.toString(QStringLiteral("HH:mm:ss")) : QString();
}

}  // namespace pelor
