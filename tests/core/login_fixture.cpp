// SPDX-License-Identifier: GPL-3.0-or-later
#include "login_fixture.h"

#include "core/DbRoutines.h"
#include "core/schema/SuperUser.h"

#include <QDir>
#include <QFile>

namespace pelor::test {

// Prepares the database, the settings file and the scripted collaborators for login tests. SetUp
// empties the user table and writes settings with the domain login off, so a test adds its
// accounts with addLoginUser before logging in. makeLogic ties a LoginLogic to the fixture's view
// and directory, and tryLogin fills that same view and reads the outcome.
void LoginDb::SetUp()
{
    RightsDb::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    defineTables({"S_LOGIN", "S_TBLSETTIME"});
    if (HasFatalFailure())
        return;
    run("DELETE FROM S_USER");
    addFonds(1, "1", "第一全宗");
    addGroup(1, 0, "1", 7, "总部");
    addGroup(12, 1, "1", 5, "档案科");
    writeSettings(QString());
}

void LoginDb::addLoginUser(int did, int group, const QString& code, const QString& password,
                           bool digest)
{
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,PASSWD,ISLSYH,CHECKMAC) VALUES(?,?,?,?,?,0,0)",
        {did, group, code, code + QStringLiteral("名"), LoginPasswordForm(password, digest)});
}

void LoginDb::writeSettings(const QString& text)
{
    QFile f(QDir(testDb->programDir()).filePath(QStringLiteral("设置.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString all = text;
    // Text without this section gets one that turns the domain login off; text that has it is kept
    // as written.
    if (!all.contains(QStringLiteral("[AD用户认证]")))
        all += QStringLiteral("\n[AD用户认证]\nAD用户认证=无效\n");
    f.write(all.toUtf8());
}

QDateTime LoginDb::serverNow() { return GetServerTime(db(), clock); }

void LoginDb::addLockout(const QString& code, int minutesAgo)
{
    const int did = count("S_LOGIN") + 1;
    // Counted from the server's time: 5 minutes ago is addSecs(-300).
    run("INSERT INTO S_LOGIN(DID,DLLX,USERCODE,LOGINTIME) VALUES(?,?,?,?)",
        {did, QStringLiteral("锁定帐户"), code, serverNow().addSecs(-60 * minutesAgo)});
}

std::unique_ptr<LoginLogic> LoginDb::makeLogic()
{
    auto logic = std::make_unique<LoginLogic>(s(), view);
    logic->directory = &directory;
    logic->logonUserName = [] { return QStringLiteral("u1"); };
    // Reads mac at each call, so a test may change it after makeLogic; the logic must not outlive
    // the fixture.
    logic->macAddress = [this] { return mac; };
    return logic;
}

bool LoginDb::tryLogin(LoginLogic& logic, const QString& code, const QString& password)
{
    view.user = code;
    view.password = password;
    logic.img1Click();
    return logic.LoginOk();
}

}  // namespace pelor::test
