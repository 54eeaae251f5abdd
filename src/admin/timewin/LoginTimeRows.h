// SPDX-License-Identifier: GPL-3.0-or-later
// The login time windows of S_TBLSETTIME as the settings dialog edits them: a daily window of
// the desktop client (CS) and one of the browser companion (BS), and a window of whole
// date-times for single users. Each 应用 writes all rows of its page in one transaction; the
// removal of users from the list is written at once.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace pelor {

class Database;
struct Session;

// One row to write.
struct TSetTimeRecord {
    int LoginType = 0;   // 0 desktop client, 1 browser companion
    int SetType = 0;     // 0 general, 1 one user
    int UserDid = -1;    // -1 in general rows
    int RemindTime = 0;  // minutes before the end; 0 for no warning
    QDateTime SetTimeBegin;
    QDateTime SetTimeEnd;
    QString Memo;
    QString GroupName;
};

// One kind of the general page: whether it is set, the two pickers (their date parts are
// whatever the pickers hold), the reminder as typed, the remark.
struct GeneralTimeWindow {
    bool on = false;
    QDateTime begin;
    QDateTime end;
    QString remind = QStringLiteral("0");
    QString memo;
};

// A line of the per-user list, its cells as shown (times "yyyy-MM-dd HH:mm:ss", blank until set).
struct UserTimeItem {
    QString name;
    QString dept;
    QString begin;
    QString end;
    QString remind;
    QString memo;
    int did = 0;
};

// What the sub-dialog "特殊时间设置" edits.
struct SpecialTimes {
    QDateTime begin;
    QDateTime end;
    int remind = 0;
    QString memo;
};

// Deletes the row of the kind (and of the user for a user row) and inserts the record, numbered
// above every row, within the caller's transaction; false when a statement failed.
bool WriteTimeRow(Database& db, const TSetTimeRecord& record);

class LoginTimeSettings {
public:
    explicit LoginTimeSettings(Session& session);

    // Fills both kinds of the general page and the per-user list from the rows. False when they
    // cannot be read.
    bool LoadTimeSettings();

    // 应用 of the general page: each checked kind written, each unchecked one deleted, in one
    // transaction; a reminder that is not a whole number 0-100 fails before anything runs. Its
    // box comes after the transaction ended.
    bool ApplyGeneral();

    // Appends the users not listed yet (four blank cells); answers how many were appended.
    struct PickedUser {
        int did = 0;
        QString name;
        QString dept;
    };
    int AddUsers(const QList<PickedUser>& users);
    // The sub-dialog's values from a line: blank times are now, a blank reminder 0.
    SpecialTimes TimesOf(int row) const;
    // The sub-dialog's 确定: the lines take the times, reminder and remark (nothing is written).
    void SetTimes(const QList<int>& rows, const SpecialTimes& times);
    // 应用 of the per-user page: refused while a line has no times; all lines in one transaction.
    bool ApplySpecial();
    // 删除: each line's row deleted at once, from the last line to the first; a line whose row
    // cannot be deleted stays (false then).
    bool DeleteUsers(QList<int> rows);
    // 清空: the list and every user row, at once.
    bool ClearUsers();

    GeneralTimeWindow cs;
    GeneralTimeWindow bs;
    QList<UserTimeItem> items;

private:
    void box(const QString& text);

    Session& m_session;
};

}  // namespace pelor
