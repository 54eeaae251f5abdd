// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own prompts for the user name and password of an outside database
// ("数据库登陆"), installed in the hooks the connections ask (core/login/DbLoginHooks).
#pragma once

#include "core/login/DbLoginHooks.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelor {

struct AppState;

class TLoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit TLoginDialog(QWidget* parent = nullptr);

    QWidget* Panel = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* DatabaseName = nullptr;
    QFrame* Bevel = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* UserName = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* Password = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The remote-login layout: no database line, everything moved up by the bevel's top.
    void MakeRemote();
    // A database label reaching the panel's right edge ends 5 pixels inside it.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
};

// The prompts. OK sets userName and password to the boxes (unchanged, blanks kept) and
// answers true; a cancel changes nothing.
bool DbLoginPrompt(const QString& databaseName, QString& userName, QString& password);
// As DbLoginPrompt; with nameReadOnly the user box is disabled; OK also keeps the trimmed
// values in the state's DbLoginUser and DbLoginPassword.
bool DbLoginPromptEx(AppState* state, const QString& databaseName, QString& userName,
                     QString& password, bool nameReadOnly);
bool RemoteLoginPrompt(QString& userName, QString& password);
void SetScreenCursor(ScreenCursor cursor);

// Installs the prompts in the hooks that are still empty, and the cursor in any case; the
// extended prompt keeps its values in state.
void InstallDbLoginPrompts(AppState* state);

}  // namespace pelor
