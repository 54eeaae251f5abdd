// SPDX-License-Identifier: GPL-3.0-or-later
// The login window "用户登录": the user box with the recent users, the password box, the login
// and cancel pictures and the background. The decisions are LoginLogic's; while the window is
// shown it also answers the login requests of other programs on the local socket.
#pragma once

#include "core/login/LoginLogic.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace pelor {

class LocalRequestServer;
struct Session;

class TfrmLogin : public QDialog, public LoginView {
    Q_OBJECT
public:
    explicit TfrmLogin(Session& session, QWidget* parent = nullptr);
    ~TfrmLogin() override;

    LoginLogic& logic() { return m_logic; }
    // The listener whose login requests the window answers while it is shown.
    void setLocalRequests(LocalRequestServer* server);

    // Shows the window modally; true when a user logged in.
    bool Run();

    // Hover handlers.
    void img1MouseMove();
    void img2MouseMove();
    void Image1MouseMove();

    // LoginView
    QString UserText() const override;
    void SetUserText(const QString& text) override;
    QStringList UserItems() const override;
    void SetUserItems(const QStringList& items, bool selectFirst) override;
    QString PasswordText() const override;
    void SetPasswordText(const QString& text) override;
    void FocusUserBox() override;
    void FocusPasswordBox() override;
    void CloseWindow() override;
    void SetApplicationTitle(const QString& title) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void setPicture(QToolButton* button, const QLabel* picture);

    LoginLogic m_logic;

    QLabel* Image1 = nullptr;
    QLabel* lbl2 = nullptr;
    QLabel* lbl3 = nullptr;
    QComboBox* cmbUserLst = nullptr;
    QLineEdit* Edit_pass = nullptr;
    QLabel* lblClearList = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* img1 = nullptr;
    QToolButton* img2 = nullptr;
    QLabel* img3 = nullptr;
    QLabel* img4 = nullptr;
    QLabel* img5 = nullptr;
    QLabel* img6 = nullptr;
    // The hover picture shown last, so that a picture is set only when it changes.
    const QLabel* m_hoverShown = nullptr;
};

// The login of the program: the window with the program's directory service and companion
// launcher, the preset user code in its box; true when a user logged in.
bool ShowLoginWindow(Session& session, LocalRequestServer* requests,
                     const QString& presetUserCode = {});

}  // namespace pelor
