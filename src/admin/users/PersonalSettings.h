// SPDX-License-Identifier: GPL-3.0-or-later
// The logged-in user's own settings: his password, and the input method, grid font and
// attachment folder kept in the INI text of his S_USER row. The INI is held in memory (never in a
// work file another module or user could share) and written back by the user's row number, with
// only this dialog's four keys changed, so that what the grids wrote meanwhile survives.
#pragma once

#include "core/IniFile.h"

#include <QString>
#include <QStringList>

namespace pelor {

class InputMethodList;
struct Session;

struct PersonalValues {
    QString ime;        // [IME] USERIME
    QString efilePath;  // [EFILEPATH] USEREFILEPATH
    QString fontName = QStringLiteral("宋体");  // [FONTINFO] FONTNAME
    int fontSize = 9;   // [FONTINFO] FONTSIZE
};

class PersonalSettings {
public:
    enum class PasswordResult { Changed, WrongOld, Mismatch, Failed };

    PersonalSettings(Session& session, const InputMethodList& methods);

    // Reads the INI of the user's row (by DID); an empty INI when the row holds none. False when
    // the row cannot be read.
    bool StageUserIni();
    // The values shown: the input methods after an empty first entry, the stored one selected
    // (none when it is no longer installed), the path, the font (宋体 9 by default).
    void LoadPersonalSettings();
    QStringList ImeItems() const { return m_imeItems; }
    int ImeIndex() const { return m_imeIndex; }
    const PersonalValues& Values() const { return m_values; }
    // What a save writes for the list: the chosen entry, or the stored name while nothing is
    // chosen (an input method that is no longer installed is kept).
    QString ImeToSave(int index) const;

    // Writes the four keys into the user's INI as it stands in the row now and stores it by DID;
    // false with the database's message in *error.
    bool SavePersonalSettings(const PersonalValues& values, QString* error);

    // Checks the old password against the one the login stored, the repetition, and writes the
    // new one in the stored form by DID; every outcome has its box (caption "系统提示").
    PasswordResult ChangePassword(const QString& oldPassword, const QString& newPassword,
                                  const QString& repeated);

    const IniFile& Ini() const { return m_ini; }

private:
    bool readRow(IniFile& into, QString* error);

    Session& m_session;
    const InputMethodList& m_methods;
    IniFile m_ini;
    QStringList m_imeItems;
    int m_imeIndex = -1;
    PersonalValues m_values;
};

}  // namespace pelor
