// SPDX-License-Identifier: GPL-3.0-or-later
// A database with the user, rights and log tables of the login, a window stand-in that keeps
// the boxes as texts, and a directory that answers from a script.
#pragma once

#include "core/login/LoginLogic.h"
#include "platform/DirectoryService.h"
#include "rights_fixture.h"

#include <QList>
#include <QStringList>
#include <memory>

namespace pelor::test {

class FakeLoginView : public LoginView {
public:
    QString user;
    QString password;
    QStringList items;
    QString focus;  // "user" or "password"
    QString applicationTitle;
    int closed = 0;

    QString UserText() const override { return user; }
    void SetUserText(const QString& text) override { user = text; }
    QStringList UserItems() const override { return items; }
    void SetUserItems(const QStringList& list, bool selectFirst) override
    {
        items = list;
        if (selectFirst && !list.isEmpty())
            user = list.first();
    }
    QString PasswordText() const override { return password; }
    void SetPasswordText(const QString& text) override { password = text; }
    void FocusUserBox() override { focus = QStringLiteral("user"); }
    void FocusPasswordBox() override { focus = QStringLiteral("password"); }
    void CloseWindow() override { ++closed; }
    void SetApplicationTitle(const QString& title) override { applicationTitle = title; }
};

// Answers binds of name/password pairs it was given; everything else as told.
class FakeDirectory : public DirectoryService {
public:
    struct Bind {
        QString host;
        QString name;
        QString password;
        bool allowPlain = false;
    };

    bool probeAnswer = true;
    // The answer of a bind whose pair is not accepted.
    DirectoryStatus refusal = DirectoryStatus::InvalidCredentials;
    QList<std::pair<QString, QString>> accepted;
    QList<Bind> binds;
    int probes = 0;

    DirectoryAnswer probeContainer(const DirectoryTarget&, const QString&) override
    {
        ++probes;
        return {probeAnswer ? DirectoryStatus::Ok : DirectoryStatus::Failed, {}};
    }
    DirectoryAnswer bind(const DirectoryTarget& target, const QString& name,
                         const QString& password) override
    {
        binds.append({target.host, name, password, target.allowPlainBind});
        if (!password.isEmpty() && accepted.contains({name, password}))
            return {DirectoryStatus::Ok, {}};
        return {refusal, QStringLiteral("directory says no")};
    }
};

class LoginDb : public RightsDb {
protected:
    void SetUp() override;

    // A user with a password kept as the login keeps it (digest unless digest is false).
    void addLoginUser(int did, int group, const QString& code, const QString& password,
                      bool digest = true);
    // 设置.ini of the program folder; the domain login is off unless the text turns it on.
    void writeSettings(const QString& text);
    // A lockout row of code, minutes before the server's present time.
    void addLockout(const QString& code, int minutesAgo);
    // A fresh login window logic over the view.
    std::unique_ptr<LoginLogic> makeLogic();
    // Shows the window and logs in with the texts, as a user would.
    bool tryLogin(LoginLogic& logic, const QString& code, const QString& password);
    QDateTime serverNow();

    FakeLoginView view;
    FakeDirectory directory;
    QString mac = QStringLiteral("0A-1B-2C-3D-4E-5F");
};

}  // namespace pelor::test
