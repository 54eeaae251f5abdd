// SPDX-License-Identifier: GPL-3.0-or-later
// The replaceable prompts a connection to an outside database asks when its settings lack a
// user name or password (the data-conversion import works this way). The logic calls the
// hooks; the program installs its dialogs in them (forms/DbLoginPrompt), tests install
// scripted answers. A hook left empty answers "cancelled".
#pragma once

#include <QString>
#include <functional>

namespace pelor {

enum class ScreenCursor { Default, Wait, SqlWait, Arrow };

struct DbLoginHooks {
    // The plain prompt: on OK the two boxes into userName and password, true.
    std::function<bool(const QString& databaseName, QString& userName, QString& password)> login;
    // The extended prompt: also keeps the typed values for further connections; with
    // nameReadOnly the user name cannot be changed.
    std::function<bool(const QString& databaseName, QString& userName, QString& password,
                       bool nameReadOnly)>
        loginEx;
    // The prompt of a remote login (no database line).
    std::function<bool(QString& userName, QString& password)> remoteLogin;
    // Shows the cursor while a connection is made.
    std::function<void(ScreenCursor)> setScreenCursor;
};

// The hooks of this program.
DbLoginHooks& DbLoginPromptHooks();

// What the logic calls; false when no prompt is installed or the user cancelled (the values
// are then unchanged).
bool AskDbLogin(const QString& databaseName, QString& userName, QString& password);
bool AskDbLoginEx(const QString& databaseName, QString& userName, QString& password,
                  bool nameReadOnly);
bool AskRemoteLogin(QString& userName, QString& password);
void SetDbScreenCursor(ScreenCursor cursor);

}  // namespace pelor
