// SPDX-License-Identifier: GPL-3.0-or-later
// The login window's logic: the verification of a user against S_USER (lockout, password
// digest, temporary users, the login time window, the adapter binding), the filling of the
// logged-in user state, the login log, the recent users, the domain login through the
// directory and the login request of other programs. The window (forms/TfrmLogin) holds the
// widgets and reaches this through LoginView.
//
// A domain user is one the directory verified by a bind with the typed password; the name the
// operating system reports for this session only fills the user box.
#pragma once

#include "core/login/LoginSettings.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelor {

class CompanionLauncher;
class DirectoryService;
struct Session;

inline constexpr int kMaxLoginFailures = 5;
inline constexpr int kLockoutHours = 4;

// The window's side of the login.
class LoginView {
public:
    virtual ~LoginView() = default;
    // The user box (cmbUserLst): its text and its items.
    virtual QString UserText() const = 0;
    virtual void SetUserText(const QString& text) = 0;
    virtual QStringList UserItems() const = 0;
    // Replaces the items; with selectFirst the first item becomes the box text, otherwise the
    // text stays.
    virtual void SetUserItems(const QStringList& items, bool selectFirst) = 0;
    // The password box (Edit_pass).
    virtual QString PasswordText() const = 0;
    virtual void SetPasswordText(const QString& text) = 0;
    // The focus into a box, its text selected, so that what is typed next replaces it.
    virtual void FocusUserBox() = 0;
    virtual void FocusPasswordBox() = 0;
    virtual void CloseWindow() = 0;
    // The title the program shows for itself (the application title).
    virtual void SetApplicationTitle(const QString& title) = 0;
};

class LoginLogic {
public:
    LoginLogic(Session& session, LoginView& view);
    ~LoginLogic();

    // The directory of the domain login; without one a domain login reports that the
    // directory cannot be reached.
    DirectoryService* directory = nullptr;
    // Starts "ldapupdate" after a domain user was added; none starts nothing.
    CompanionLauncher* launcher = nullptr;
    // The operating system's name of this session's user (LogonUserName by default).
    std::function<QString()> logonUserName;
    // This workstation's adapter address (GetMacAddress by default).
    std::function<QString()> macAddress;
    // A user code put into the user box at show (the re-login's current user).
    QString presetUserCode;

    const LoginSettings& settings() const { return m_settings; }
    // The settings are read from 设置.ini when the logic is made and again at show.
    void setSettings(const LoginSettings& settings) { m_settings = settings; }

    // Handlers of the window.
    void FormShow();
    void img1Click();      // the login button
    void img2Click();      // the cancel button
    void Label1Click();    // closes the window
    void lblClearListClick();
    void cmbUserLstEnter();  // Enter in the user box
    void Edit_passEnter();   // Enter in the password box
    // A request of another program: code 2258 fills the boxes from its text, records the
    // navigation request and runs the login button. A text that does not parse does nothing.
    void WMCopyData(quint32 code, const QString& text);

    // Verifies the typed user code and password; true when the user is logged in (the state
    // and the login log written). Ends the program on a lockout and on the fifth failure.
    bool CheckUser();
    QString GetGroupQZH(const QString& groupDid);
    // The recent users into the user box; the number of them.
    int LoadUserList();
    void SaveUserList();

    // The domain paths. CheckDomain with an empty user name probes the directory at path (a
    // container that has entries below it); with a name it binds (LdapBind).
    bool CheckDomain(const QString& userName, const QString& password, const QString& base,
                     const QString& path);
    bool LdapBind(const QString& userName, const QString& password, const QString& base,
                  const QString& path);
    // The login button while domain authentication is on.
    void DomainLogin(const QString& path, const QString& base);
    // Adds a domain user with the initial password of domain users, group 1 and role 100.
    bool AddDomainUser(const QString& userCode);

    bool LoginOk() const { return m_loginOk; }
    // The refusals of the code tried last, counted over every start within the lockout period.
    int FailCount() const { return m_failCount; }
    QString WindowsUserName() const { return m_windowsUserName; }
    QString ApplicationTitle() const { return m_title; }
    // The window has nothing more to do: a user logged in, or the program is to end.
    bool Finished() const;

private:
    enum class Proof { Password, DirectoryBind };
    enum class DomainCheck { Verified, Refused, Failed };

    bool checkUser(const QString& code, const QString& password, Proof proof);
    // Whether a lockout row younger than the lockout period blocks the code; false with
    // *failed set when the log cannot be read.
    bool lockedOut(const QString& code, bool* failed);
    // Records a refused password of the code and answers how many refusals of the code lie
    // within the lockout period since its last login or lockout, this one included.
    int recordFailure(const QString& code);
    DomainCheck checkDomain(const QString& userName, const QString& password, const QString& base,
                            const QString& path);
    // The initial password of domain users in its stored form; asked for once when the
    // installation sets none. No value when the user cancels.
    std::optional<QString> domainUserPassword();
    void succeeded();

    Session& m_s;
    LoginView& m_view;
    LoginSettings m_settings;
    bool m_loginOk = false;
    bool m_busy = false;
    int m_failCount = 0;
    // Refusals per upper-cased code within this showing of the window.
    QHash<QString, int> m_windowFailures;
    QString m_windowsUserName;
    QString m_title;
    std::optional<QString> m_domainPassword;
};

}  // namespace pelor
