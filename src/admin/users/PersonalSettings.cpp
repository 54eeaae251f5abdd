// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/PersonalSettings.h"

#include "admin/users/PersonalTexts.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/login/LoginSettings.h"
#include "core/schema/SuperUser.h"
#include "platform/InputMethodList.h"

namespace pelor {

namespace {

// Keeps the user's input method, file path and font as entries of the INI text in his S_USER row,
// and changes his password. StageUserIni reads that text into m_ini and LoadPersonalSettings takes
// the values from there without a database read, so staging has to come first.
// SavePersonalSettings reads the row afresh inside its transaction, sets its own entries and
// renews m_ini after the commit. ChangePassword does not touch the INI; it checks against the
// password held in the session state.
const QString kIme = QStringLiteral("IME");
const QString kImeKey = QStringLiteral("USERIME");
const QString kPath = QStringLiteral("EFILEPATH");
const QString kPathKey = QStringLiteral("USEREFILEPATH");
const QString kFont = QStringLiteral("FONTINFO");
const QString kFontName = QStringLiteral("FONTNAME");
const QString kFontSize = QStringLiteral("FONTSIZE");

void box(Session& s, const QString& text)
{
    s.prompter.message(personaltexts::kCaption, text, BoxIcon::Information);
}

}  // namespace

PersonalSettings::PersonalSettings(Session& session, const InputMethodList& methods)
    : m_session(session), m_methods(methods)
{
}

bool PersonalSettings::readRow(IniFile& into, QString* error)
{
    Query q(m_session.db());
    if (!q.open(QStringLiteral("Select INI From S_USER Where DID=?"),
                {IntBind(StateOf(m_session).CurrentUser.DID)})) {
        if (error)
            *error = m_session.db().lastError();
        return false;
    }
    // A missing row and a null INI both become an empty text and count as a successful read.
    const QVariant stored = q.eof() ? QVariant() : q.value(0);
    into.setText(stored.isNull() ? QString() : DecodeLocalText(stored.toByteArray()));
    return true;
}

bool PersonalSettings::StageUserIni() { return readRow(m_ini, nullptr); }

void PersonalSettings::LoadPersonalSettings()
{
    // The blank item in front shifts the methods by one: the first of them has index 1, and index
    // 0 means none.
    m_imeItems = QStringList{QString()} + m_methods.Names();
    // Starts from the defaults, so a font name that is empty and a size of 0 or less leave them in
    // place.
    m_values = PersonalValues();
    m_values.ime = m_ini.readUntrimmed(kIme, kImeKey);
    // Without the test for empty, indexOf would find the blank item at 0. A stored method that is
    // not in the list also gives -1.
    m_imeIndex = m_values.ime.isEmpty() ? -1 : int(m_imeItems.indexOf(m_values.ime));
    m_values.efilePath = m_ini.readUntrimmed(kPath, kPathKey);
    const int size = m_ini.readInteger(kFont, kFontSize, 9);
    if (size > 0)
        m_values.fontSize = size;
    const QString name = m_ini.readString(kFont, kFontName);
    if (!name.isEmpty())
        m_values.fontName = name;
}

QString PersonalSettings::ImeToSave(int index) const
{
    if (index >= 0 && index < m_imeItems.size())
        return m_imeItems.at(index);
    // With no valid selection the stored name is kept, so a method this machine does not list
    // survives a save.
    return m_values.ime;
}

bool PersonalSettings::SavePersonalSettings(const PersonalValues& values, QString* error)
{
    Database& db = m_session.db();
    const QVariant did = IntBind(StateOf(m_session).CurrentUser.DID);
    IniFile now;
    bool written = false;
    {
        Transaction t(db);
        // The row is locked before it is read, so that no grid's save comes between the read
        // and the write.
        const int rows = t.ok() ? db.execCount(QStringLiteral("UPDATE S_USER SET INI=INI WHERE DID=?"), {did})
                                : -1;
        if (rows > 0 && readRow(now, error)) {
            // The entries go into the text just read, not into m_ini, so whatever else was written
            // to the row since staging is preserved.
            now.setValue(kIme, kImeKey, values.ime);
            now.setValue(kPath, kPathKey, values.efilePath);
            now.setValue(kFont, kFontName, values.fontName);
            now.setValue(kFont, kFontSize, QString::number(values.fontSize));
            written = db.execCount(QStringLiteral("Update S_USER Set INI=? Where DID=?"),
                                   {now.text().toUtf8(), did})
                          == 1
                      && t.commit();
        }
        // A message that readRow has already put there is kept. Here rows 0 means the user has no
        // row, while -1 stands for a transaction that did not begin.
        if (!written && error && error->isEmpty())
            *error = rows == 0 ? personaltexts::kNoUserRow : db.lastError();
    }
    if (written) {
        m_ini.setText(now.text());
        m_values = values;
    }
    return written;
}

PersonalSettings::PasswordResult PersonalSettings::ChangePassword(const QString& oldPassword,
                                                                  const QString& newPassword,
                                                                  const QString& repeated)
{
    AppState* state = m_session.state;
    const bool digest = PasswordDigestSwitch(m_session.programDir);
    const QString current = state ? state->CurrentUser.Password : QString();
    // The typed password is brought into the stored form before comparing, with the same digest
    // switch as the new one below. Without a session state the answer is WrongOld as well, and
    // this check comes before the two new entries are compared.
    if (!state || LoginPasswordForm(oldPassword, digest) != current) {
        box(m_session, personaltexts::kWrongOld);
        return PasswordResult::WrongOld;
    }
    if (newPassword != repeated) {
        box(m_session, personaltexts::kMismatch);
        return PasswordResult::Mismatch;
    }
    const QString stored = LoginPasswordForm(newPassword, digest);
    // By the row number, so that exactly the logged-in user's row changes.
    const int rows = m_session.db().execCount(QStringLiteral("Update S_USER Set PASSWD=? Where DID=?"),
                                              {stored, IntBind(state->CurrentUser.DID)});
    // Any count other than one is a failure, and the session then keeps its old password.
    if (rows != 1) {
        box(m_session, personaltexts::kFailed);
        return PasswordResult::Failed;
    }
    // Changed only after the row was written, because the next change in this session is checked
    // against this value.
    state->CurrentUser.Password = stored;
    box(m_session, personaltexts::kChanged);
    return PasswordResult::Changed;
}

}  // namespace pelor
