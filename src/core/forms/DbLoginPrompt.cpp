// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbLoginPrompt.h"

#include "core/Text.h"
#include "core/UserState.h"
#include "core/forms/WindowRoutines.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelor {

namespace {

// Builds a login dialog in code and runs it in three variants. Each prompt function creates a
// fresh TLoginDialog, adjusts it and hands it to runPrompt, which fills in the name, runs the
// dialog modally and writes the boxes back to the caller's variables only after OK.
// InstallDbLoginPrompts connects these functions to the hook table, through which other code
// reaches them.
const QString kDatabaseLine = QStringLiteral("数据库连接....");

// The plain and the extended prompt share everything but the read-only name and the copy.
bool runPrompt(TLoginDialog& dlg, QString& userName, QString& password)
{
    dlg.UserName->setText(userName);
    // With a name already given only the password is left to type, so the focus starts there.
    FocusAndSelect(userName.isEmpty() ? static_cast<QWidget*>(dlg.UserName) : dlg.Password);
    if (dlg.exec() != QDialog::Accepted)
        return false;
    userName = dlg.UserName->text();
    password = dlg.Password->text();
    return true;
}

}  // namespace

TLoginDialog::TLoginDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(QStringLiteral("数据库登陆"));
    // The parts sit at fixed pixel positions without a layout, so the window must not be resized;
    // MakeRemote moves them by hand on the same assumption.
    setFixedSize(290, 190);

    Panel = new QWidget(this);
    Panel->setObjectName(QStringLiteral("Panel"));
    Panel->setGeometry(8, 8, 274, 136);
    Label3 = new QLabel(QStringLiteral("数据库:"), Panel);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(10, 8, 60, 20);
    DatabaseName = new QLabel(Panel);
    DatabaseName->setObjectName(QStringLiteral("DatabaseName"));
    DatabaseName->setGeometry(76, 8, 190, 20);
    Bevel = new QFrame(Panel);
    Bevel->setObjectName(QStringLiteral("Bevel"));
    Bevel->setFrameShape(QFrame::HLine);
    Bevel->setFrameShadow(QFrame::Sunken);
    Bevel->setGeometry(4, 34, 266, 4);

    // Holds the name and password rows, whose positions are relative to it, so MakeRemote can
    // shift both rows with one move.
    Panel1 = new QWidget(Panel);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(0, 42, 274, 90);
    Label1 = new QLabel(QStringLiteral("用户名:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 10, 60, 22);
    UserName = new QLineEdit(Panel1);
    UserName->setObjectName(QStringLiteral("UserName"));
    UserName->setGeometry(76, 8, 186, 24);
    Label2 = new QLabel(QStringLiteral("密  码:"), Panel1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 48, 60, 22);
    Password = new QLineEdit(Panel1);
    Password->setObjectName(QStringLiteral("Password"));
    Password->setEchoMode(QLineEdit::Password);
    Password->setGeometry(76, 46, 186, 24);

    OKButton = new QPushButton(QStringLiteral("确定"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(112, 152, 80, 28);
    // Enter in either box presses this button.
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("取消"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(200, 152, 80, 28);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void TLoginDialog::MakeRemote()
{
    setWindowTitle(QStringLiteral("Remote Login"));
    Label3->hide();
    DatabaseName->hide();
    Bevel->hide();
    // A hidden widget keeps its position, so this is still 34. Panel1 then goes from 42 to 8, the
    // panel's height from 136 to 102, the buttons from 152 to 118 and the window's height from 190
    // to 156. A second call would shift everything again, so call it once per dialog.
    const int shift = Bevel->y();
    Panel1->move(Panel1->x(), Panel1->y() - shift);
    Panel->resize(Panel->width(), Panel->height() - shift);
    for (QPushButton* b : {OKButton, CancelButton})
        b->move(b->x(), b->y() - shift);
    setFixedSize(width(), height() - shift);
}

void TLoginDialog::FormShow()
{
    // With the constructor's sizes the edge is 76 + 190 = 266 in a panel of 274, and nothing
    // changes. A label 200 wide would reach 276 and be cut to 274 - 5 - 76 = 193.
    const int right = DatabaseName->x() + DatabaseName->width();
    if (right >= Panel->width())
        DatabaseName->resize(Panel->width() - 5 - DatabaseName->x(), DatabaseName->height());
}

void TLoginDialog::showEvent(QShowEvent* event)
{
    FormShow();
    QDialog::showEvent(event);
}

bool DbLoginPrompt(const QString& databaseName, QString& userName, QString& password)
{
    // The prompt names no database: the line only says that a connection is being made.
    Q_UNUSED(databaseName);
    TLoginDialog dlg;
    dlg.DatabaseName->setText(kDatabaseLine);
    return runPrompt(dlg, userName, password);
}

bool DbLoginPromptEx(AppState* state, const QString& databaseName, QString& userName,
                     QString& password, bool nameReadOnly)
{
    Q_UNUSED(databaseName);
    TLoginDialog dlg;
    dlg.DatabaseName->setText(kDatabaseLine);
    // A disabled box still returns its text, so runPrompt hands the given name back.
    dlg.UserName->setEnabled(!nameReadOnly);
    if (!runPrompt(dlg, userName, password))
        return false;
    // Without a state the prompt still succeeds; the values are just not kept.
    if (state) {
        state->DbLoginUser = TrimLow(userName);
        state->DbLoginPassword = TrimLow(password);
    }
    return true;
}

bool RemoteLoginPrompt(QString& userName, QString& password)
{
    TLoginDialog dlg;
    dlg.MakeRemote();
    return runPrompt(dlg, userName, password);
}

void SetScreenCursor(ScreenCursor cursor)
{
    // Override cursors form a stack. Emptying it first means that at most one entry remains after
    // this call, and none for Default; entries pushed by other code are dropped too.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    switch (cursor) {
    case ScreenCursor::Default:
        break;
    case ScreenCursor::Wait:
    case ScreenCursor::SqlWait:
        QApplication::setOverrideCursor(Qt::WaitCursor);
        break;
    case ScreenCursor::Arrow:
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        break;
    }
}

void InstallDbLoginPrompts(AppState* state)
{
    DbLoginHooks& hooks = DbLoginPromptHooks();
    // A hook that is already set stays, so a second installation with a different state leaves
    // loginEx bound to the first one.
    if (!hooks.login)
        hooks.login = &DbLoginPrompt;
    if (!hooks.loginEx) {
        // The state is captured as a plain pointer and has to outlive the hook.
        hooks.loginEx = [state](const QString& db, QString& user, QString& password, bool ro) {
            return DbLoginPromptEx(state, db, user, password, ro);
        };
    }
    if (!hooks.remoteLogin)
        hooks.remoteLogin = &RemoteLoginPrompt;
    hooks.setScreenCursor = &SetScreenCursor;
}

}  // namespace pelor
