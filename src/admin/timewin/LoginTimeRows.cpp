// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/timewin/LoginTimeRows.h"

#include "admin/timewin/LoginTimeTexts.h"
#include "core/Database.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"

#include <algorithm>

namespace pelor {

namespace {

// An invalid time gives an empty text, which fromStamp turns back into an invalid time;
// ApplySpecial relies on this to find missing times.
QString stamp(const QDateTime& t) { return t.toString(timetexts::kStampFormat); }

QDateTime fromStamp(const QString& text)
{
    return QDateTime::fromString(text.trimmed(), timetexts::kStampFormat);
}

// A reminder as the edit holds it: a whole number from 0 to 100.
bool reminderMinutes(const QString& text, int* minutes)
{
    // " 15 " gives 15, while an empty text, "1.5" and "101" are refused. On refusal the target is
    // not written, so a caller's default survives.
    bool ok = false;
    const int m = text.trimmed().toInt(&ok);
    if (!ok || m < 0 || m > 100)
        return false;
    *minutes = m;
    return true;
}

// The picker keeps its own date and takes the row's time of day.
QDateTime withTimeOf(const QDateTime& picker, const QDateTime& row)
{
    // A row time of 08:30 sets the picker to 08:30 on the date it already shows; an invalid row
    // time gives midnight.
    return QDateTime(picker.date(), row.isValid() ? row.time() : QTime(0, 0));
}

}  // namespace

// Replaces a setting by deleting the old row and inserting a new one. It opens no transaction
// itself, so the caller must hold one: otherwise a failed insert would leave the old setting
// deleted.
bool WriteTimeRow(Database& db, const TSetTimeRecord& r)
{
    // A special setting (SetType 1) is one user's, so the delete names the user too; without that
    // it would remove the settings of the other users. A general one is replaced per login type.
    const bool deleted =
        r.SetType == 1
            ? db.exec(QStringLiteral("Delete From S_TBLSETTIME Where SETTYPE=? And LOGINTYPE=? And USERDID=?"),
                      {r.SetType, r.LoginType, r.UserDid})
            : db.exec(QStringLiteral("Delete From S_TBLSETTIME Where SETTYPE=? And LOGINTYPE=?"),
                      {r.SetType, r.LoginType});
    if (!deleted)
        return false;
    return InsertNumberedRow(db, QStringLiteral("S_TBLSETTIME"), [&](int did) {
               return db.exec(QStringLiteral("Insert into S_TBLSETTIME(DID, LOGINTYPE, SETTIMEBEGIN, "
                                             "SETTIMEEND, REMINDTIME, SETTYPE, USERDID, GROUPNAME, BZ) "
                                             "Values(?,?,?,?,?,?,?,?,?)"),
                              {did, r.LoginType, r.SetTimeBegin, r.SetTimeEnd, r.RemindTime, r.SetType,
                               r.UserDid, r.GroupName, r.Memo});
           })
           > 0;
}

LoginTimeSettings::LoginTimeSettings(Session& session) : m_session(session)
{
    // The pickers start on today's date at midnight.
    const QDateTime today(session.clock.now().date(), QTime(0, 0));
    cs.begin = cs.end = bs.begin = bs.end = today;
}

void LoginTimeSettings::box(const QString& text)
{
    m_session.prompter.message(timetexts::kCaption, text, BoxIcon::Information);
}

// Fills the two general windows, then the user list. False means a query failed; if it was the
// second, the windows are already loaded and the list is empty.
bool LoginTimeSettings::LoadTimeSettings()
{
    Query q(m_session.db());
    if (!q.open(QStringLiteral("Select LOGINTYPE, SETTIMEBEGIN, SETTIMEEND, REMINDTIME, BZ From "
                               "S_TBLSETTIME Where SETTYPE=0 ORDER BY DID")))
        return false;
    for (; !q.eof(); q.next()) {
        // Login type 0 goes to cs and anything else to bs. Should a type have several rows, the
        // one with the highest DID wins.
        GeneralTimeWindow& w = q.integer(QStringLiteral("LOGINTYPE")) != 0 ? bs : cs;
        // The presence of a row is what switches a window on, which is why ApplyGeneral deletes
        // the row of a window that is off. A window without a row keeps the state it had.
        w.on = true;
        w.remind = q.text(QStringLiteral("REMINDTIME"));
        w.begin = withTimeOf(w.begin, AsDateTime(q.value(QStringLiteral("SETTIMEBEGIN"))));
        w.end = withTimeOf(w.end, AsDateTime(q.value(QStringLiteral("SETTIMEEND"))));
        w.memo = q.text(QStringLiteral("BZ"));
    }
    items.clear();
    // The left join keeps settings whose user is not found in S_USER; they are listed without a
    // name and can still be deleted.
    if (!q.open(QStringLiteral("Select USERDID, LOGINTYPE, SETTIMEBEGIN, SETTIMEEND, REMINDTIME, GROUPNAME, "
                               "USERNAME, S_TBLSETTIME.BZ AS BZ From S_TBLSETTIME Left Join S_USER on "
                               "S_TBLSETTIME.USERDID=S_USER.DID Where S_TBLSETTIME.SETTYPE=1 "
                               "ORDER BY S_TBLSETTIME.DID")))
        return false;
    for (; !q.eof(); q.next()) {
        UserTimeItem item;
        item.name = q.text(QStringLiteral("USERNAME"));
        item.dept = q.text(QStringLiteral("GROUPNAME"));
        item.begin = stamp(AsDateTime(q.value(QStringLiteral("SETTIMEBEGIN"))));
        item.end = stamp(AsDateTime(q.value(QStringLiteral("SETTIMEEND"))));
        item.remind = q.text(QStringLiteral("REMINDTIME"));
        item.memo = q.text(QStringLiteral("BZ"));
        item.did = q.integer(QStringLiteral("USERDID"));
        items << item;
    }
    return true;
}

bool LoginTimeSettings::ApplyGeneral()
{
    struct Kind {
        const GeneralTimeWindow& w;
        int loginType;
    };
    // References to the windows, not copies, with the login types that LoadTimeSettings maps back.
    const Kind kinds[] = {{cs, 0}, {bs, 1}};
    QList<TSetTimeRecord> records;
    bool valid = true;
    for (const Kind& k : kinds) {
        if (!k.w.on)
            continue;
        TSetTimeRecord r;
        r.LoginType = k.loginType;
        r.SetType = 0;
        // No user belongs to a general setting; -1 fills the column.
        r.UserDid = -1;
        // Only windows that are on are checked. Once one reminder is refused the rest are not
        // parsed, which does not matter because nothing is written then.
        valid = valid && reminderMinutes(k.w.remind, &r.RemindTime);
        r.SetTimeBegin = k.w.begin;
        r.SetTimeEnd = k.w.end;
        r.Memo = k.w.memo;
        records << r;
    }
    bool saved = false;
    // A bad reminder opens no transaction and ends in the same message as a database failure. The
    // block also ends the transaction before the box waits for the user.
    if (valid) {
        Database& db = m_session.db();
        Transaction t(db);
        bool ok = t.ok();
        for (const Kind& k : kinds) {
            // With cs on and bs off, the row of login type 1 is deleted here and that of type 0 is
            // rewritten below, both in one transaction.
            if (ok && !k.w.on)
                ok = db.exec(QStringLiteral("Delete From S_TBLSETTIME Where SETTYPE=0 And LOGINTYPE=?"),
                             {k.loginType});
        }
        for (const TSetTimeRecord& r : records)
            ok = ok && WriteTimeRow(db, r);
        saved = ok && t.commit();
    }
    box(saved ? timetexts::kSaved : timetexts::kSaveFailed);
    return saved;
}

int LoginTimeSettings::AddUsers(const QList<PickedUser>& users)
{
    int added = 0;
    for (const PickedUser& u : users) {
        // Looks at the growing list, so a user picked twice is added once: picks 4, 4 and 9 with 9
        // already listed add one user.
        const bool listed = std::any_of(items.cbegin(), items.cend(),
                                        [&](const UserTimeItem& i) { return i.did == u.did; });
        if (listed)
            continue;
        UserTimeItem item;
        item.name = u.name;
        item.dept = u.dept;
        item.did = u.did;
        items << item;
        ++added;
    }
    return added;
}

SpecialTimes LoginTimeSettings::TimesOf(int row) const
{
    SpecialTimes t;
    const QDateTime now = m_session.clock.now();
    // Cuts the fraction of the second: 14:03:27.512 becomes 14:03:27.
    t.begin = t.end = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    if (row < 0 || row >= items.size())
        return t;
    const UserTimeItem& item = items.at(row);
    const QDateTime begin = fromStamp(item.begin);
    const QDateTime end = fromStamp(item.end);
    // Each field falls back by itself: a row with only a valid begin still gets the current time
    // as its end.
    if (begin.isValid())
        t.begin = begin;
    if (end.isValid())
        t.end = end;
    // The result is ignored on purpose, as a refused text leaves the default reminder in place.
    reminderMinutes(item.remind, &t.remind);
    t.memo = item.memo;
    return t;
}

// Changes the list in memory only; ApplySpecial writes it. Row numbers outside the list are
// skipped.
void LoginTimeSettings::SetTimes(const QList<int>& rows, const SpecialTimes& times)
{
    for (int row : rows) {
        if (row < 0 || row >= items.size())
            continue;
        UserTimeItem& item = items[row];
        item.begin = stamp(times.begin);
        item.end = stamp(times.end);
        item.remind = QString::number(times.remind);
        item.memo = times.memo;
    }
}

// Checks the whole list before it writes anything, so one user without valid times stops the save
// with the database untouched. An empty list passes the check and writes no rows.
bool LoginTimeSettings::ApplySpecial()
{
    QList<TSetTimeRecord> records;
    for (const UserTimeItem& item : items) {
        TSetTimeRecord r;
        // Special settings are written under login type 0, and WriteTimeRow looks for the row to
        // replace under the same type.
        r.LoginType = 0;
        r.SetType = 1;
        r.UserDid = item.did;
        r.SetTimeBegin = fromStamp(item.begin);
        r.SetTimeEnd = fromStamp(item.end);
        r.Memo = item.memo;
        r.GroupName = item.dept;
        if (!r.SetTimeBegin.isValid() || !r.SetTimeEnd.isValid() || !reminderMinutes(item.remind, &r.RemindTime)) {
            box(timetexts::kTimesMissing);
            return false;
        }
        records << r;
    }
    bool saved = false;
    {
        Database& db = m_session.db();
        Transaction t(db);
        bool ok = t.ok();
        // One transaction covers all users; after the first failure the remaining rows are skipped
        // and nothing is committed.
        for (const TSetTimeRecord& r : records)
            ok = ok && WriteTimeRow(db, r);
        saved = ok && t.commit();
    }
    box(saved ? timetexts::kSpecialSaved : timetexts::kSpecialFailed);
    return saved;
}

bool LoginTimeSettings::DeleteUsers(QList<int> rows)
{
    std::sort(rows.begin(), rows.end());
    // Removing duplicates keeps a row named twice from also deleting the user who moves up into
    // its place.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    bool all = true;
    // From the highest row down, so that removals do not shift rows still to come: for rows 4, 1,
    // 4 it takes 4, then 1. Going upwards, removing 1 would turn row 4 into row 3.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const int row = *it;
        if (row < 0 || row >= items.size())
            continue;
        // Each user is deleted by a statement of its own, with no transaction around the loop. A
        // failure leaves that user listed while the others are still tried, so the list follows
        // the table.
        if (m_session.db().exec(QStringLiteral("Delete From S_TBLSETTIME Where USERDID=?"), {items.at(row).did}))
            items.removeAt(row);
        else
            all = false;
    }
    if (!all)
        MsgWarn(m_session.prompter, m_session.db().lastError());
    return all;
}

bool LoginTimeSettings::ClearUsers()
{
    items.clear();
    // Limited to SETTYPE 1, so the two general windows keep their rows.
    if (m_session.db().exec(QStringLiteral("Delete From S_TBLSETTIME Where SETTYPE=1")))
        return true;
    MsgWarn(m_session.prompter, m_session.db().lastError());
    return false;
}

}  // namespace pelor
