// SPDX-License-Identifier: GPL-3.0-or-later
// A user's personal settings: the INI text of the S_USER row, held in memory while the grid and
// the settings forms read and change it, and written back to the row.
#pragma once

#include "core/Database.h"
#include "core/IniFile.h"

#include <QString>

namespace pelor {

class UserSettingsStore {
public:
    // Per-user settings are on when [个性设置] 个人个性设置 of 设置.ini is exactly "有效";
    // otherwise every user works with ROOT's.
    static bool PerUserSettings(const QString& programDir);
    // The section of a grid's settings: owner "_" mode "_" table "_" volume type.
    static QString SectionKey(const QString& owner, int modeType, const QString& table,
                              int volType);

    // Reads the settings of user (of ROOT when per-user settings are off): the owner's own row
    // wins, else whichever row of the two there is. False when the statement failed.
    bool Load(Database& db, const QString& user, bool perUser);
    // The code whose sections are read and written: the user, or ROOT.
    QString owner() const { return m_owner; }
    // True when a row with settings was read.
    bool found() const { return m_found; }
    IniFile& ini() { return m_ini; }
    const IniFile& ini() const { return m_ini; }
    // Writes the text into the owner's row; false when it failed or the owner has no row.
    bool Save(Database& db) const;

private:
    QString m_owner;
    bool m_found = false;
    IniFile m_ini;
};

}  // namespace pelor
