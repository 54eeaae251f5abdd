// SPDX-License-Identifier: GPL-3.0-or-later
// The domain login: only a bind the directory verified with the typed password makes a domain
// user; the user is then looked up by the code that was bound, and users the table lacks are
// added with the initial password of domain users.
#include "core/Query.h"
#include "core/UserState.h"
#include "core/schema/SuperUser.h"
#include "login_fixture.h"
#include "platform/CompanionLauncher.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Ends with a newline inside the [AD用户认证] section, so a test can append either further keys of
// that section or a new section header.
const QString kDomainOn =
    QStringLiteral("[AD用户认证]\nAD用户认证=有效\nAD域名=corp.example\nbase=dc=corp,dc=example\n");
const QString kRefused = QStringLiteral("WINDOWS域验证用户名或密码错误!");

// Replaces just launch(), so the base class's own steps before a start still run while no process
// is created. Returning true makes a recorded start look successful. An entry is the program, a
// blank and the arguments joined by blanks, so "a" with b and c is kept as "a b c".
class RecordingLauncher : public CompanionLauncher {
public:
    using CompanionLauncher::CompanionLauncher;
    QStringList started;

protected:
    bool launch(const QString& program, const QStringList& arguments, const QString&) override
    {
        started << program + QLatin1Char(' ') + arguments.join(QLatin1Char(' '));
        return true;
    }
};

class DomainLogin : public LoginDb {
protected:
    void SetUp() override
    {
        LoginDb::SetUp();
        // GTEST_SKIP and ASSERT leave only the function they stand in, so the base SetUp returns
        // here even when it gave up. Without this check the lines below would work on a fixture
        // that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        addLoginUser(10, 12, "u1", "local-pw");
        writeSettings(kDomainOn + QStringLiteral("\n[域用户初始密码]\n域用户初始密码=初始123\n"));
        // Pairs of full bind name and password. The directory password of u1 differs from the
        // "local-pw" in the table, so a test can tell which of the two decided.
        directory.accepted = {{"u1@corp.example", "domain-pw"}, {"newbie@corp.example", "n-pw"}};
    }
};

}  // namespace

TEST_P(DomainLogin, TheSessionNameOnlyFillsTheUserBox)
{
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_EQ(directory.probes, 1);
    EXPECT_EQ(view.user, "u1");
    EXPECT_EQ(view.password, "");  // never a stored value
    EXPECT_EQ(view.focus, "password");
    EXPECT_EQ(logic->WindowsUserName(), "u1");
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_FALSE(logic->LoginOk());
    EXPECT_TRUE(directory.binds.isEmpty());
    EXPECT_EQ(count("S_LOGIN"), 0);

    // Nor does the name log in without a password the directory accepts.
    logic->img1Click();
    // The password box is still empty here, as FormShow left it, so this click is a login attempt
    // with a name alone.
    EXPECT_FALSE(logic->LoginOk());
    EXPECT_EQ(prompter.texts(), QStringList{kRefused});
    EXPECT_TRUE(directory.binds.isEmpty());  // an empty password never reaches the directory
    EXPECT_TRUE(state.CurrentUser.DID.isEmpty());
}

TEST_P(DomainLogin, AnUnreachableDomainAtShowIsReported)
{
    // Has to be set before FormShow, because the probe runs there.
    directory.probeAnswer = false;
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_EQ(prompter.texts(),
              QStringList{"当前用户没有登陆到WINDOWS域,请重新输入用户名和密码"});
    EXPECT_EQ(view.user, "");
}

TEST_P(DomainLogin, AVerifiedBindLogsInTheBoundCode)
{
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_FALSE(tryLogin(*logic, "u1", "local-pw"));  // the directory decides, not the table
    EXPECT_EQ(prompter.texts(), QStringList{kRefused});
    // A refusal by the directory leaves the count of failed logins at 0.
    EXPECT_EQ(logic->FailCount(), 0);

    // The directory knows the name in any case; the table is asked the same way.
    directory.accepted << std::pair<QString, QString>{"U1@corp.example", "domain-pw"};
    prompter.clear();
    ASSERT_TRUE(tryLogin(*logic, "U1", "domain-pw")) << qPrintable(prompter.texts().join('|'));
    // Two binds: the refused "local-pw" and the accepted "domain-pw". The assertion also guards
    // the last() calls below, which need a list that is not empty.
    ASSERT_EQ(directory.binds.size(), 2);
    EXPECT_EQ(directory.binds.last().host, "corp.example");
    EXPECT_EQ(directory.binds.last().name, "U1@corp.example");
    EXPECT_EQ(directory.binds.last().password, "domain-pw");
    EXPECT_FALSE(directory.binds.last().allowPlain);
    // The code comes from the table row, so the typed "U1" becomes "u1", while the bind name above
    // keeps the typed case.
    EXPECT_EQ(state.CurrentUser.UserCode, "u1");
    EXPECT_EQ(state.CurrentUser.DID, "10");
    EXPECT_EQ(count("S_LOGIN", "DLLX='登录系统'"), 1);
    // The stored digest stayed where it was: in the table and in the state, never in the box.
    EXPECT_EQ(view.password, "domain-pw");
    EXPECT_EQ(state.CurrentUser.Password, LoginPasswordForm("local-pw", true));
}

TEST_P(DomainLogin, TheOtherChecksStillApplyAfterABind)
{
    // The password used below is one the directory accepts, so the refusal can come only from a
    // check made after the bind.
    addLockout("u1", 30);
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_FALSE(tryLogin(*logic, "u1", "domain-pw"));
    EXPECT_TRUE(prompter.hasShown("用户帐户被锁定,请与系统管理员联系!"));
    EXPECT_TRUE(programEnd.requested());
}

TEST_P(DomainLogin, AnUnknownDomainUserIsAddedWithTheInitialPassword)
{
    // Declared before logic, which is given its address, so it is destroyed after logic.
    RecordingLauncher launcher(testDb->programDir());
    auto logic = makeLogic();
    logic->launcher = &launcher;
    logic->FormShow();
    // The bind succeeds, yet the first attempt returns false: it adds the user and ends with the
    // message.
    EXPECT_FALSE(tryLogin(*logic, "newbie", "n-pw"));
    EXPECT_EQ(prompter.texts(),
              QStringList{"用户: newbie没有在档案系统登记，请确定登录档案管理系统，并请联系档案系统管理员给您赋予相应权限"});
    EXPECT_EQ(view.user, "newbie");
    EXPECT_EQ(view.password, "n-pw");

    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM S_USER WHERE USERCODE='newbie'") && !q.eof());
    const int did = q.integer("DID");
    // The fixture's u1 holds DID 10, so the added row gets 11.
    EXPECT_EQ(did, 11);
    EXPECT_EQ(q.integer("PID"), 1);
    EXPECT_EQ(q.text("USERNAME"), "新用户");
    // The stored form is made from the configured initial password, not from the typed "n-pw".
    EXPECT_EQ(q.text("PASSWD"), LoginPasswordForm("初始123", true));
    q.close();
    EXPECT_EQ(count("S_USERROLE", "YHID=11 AND JSID=100"), 1);
    // No ldapupdate in the program folder: nothing started.
    EXPECT_TRUE(launcher.started.isEmpty());

    // The next click binds again and logs the new user in.
    prompter.clear();
    // Nothing is typed again: the boxes still hold newbie and n-pw, as checked above.
    logic->img1Click();
    EXPECT_TRUE(logic->LoginOk()) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(state.CurrentUser.UserCode, "newbie");
    EXPECT_EQ(count("S_USER", "USERCODE='newbie'"), 1);
}

TEST_P(DomainLogin, AMissingInitialPasswordIsAskedOnceTypedTwice)
{
    writeSettings(kDomainOn);
    directory.accepted << std::pair<QString, QString>{"second@corp.example", "s-pw"};
    // One answer is queued for two new users, so the second has to be added with the answer given
    // for the first.
    prompter.queuePassword("问一次");
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_FALSE(tryLogin(*logic, "newbie", "n-pw"));
    EXPECT_FALSE(tryLogin(*logic, "second", "s-pw"));
    int asked = 0;
    for (const ShownBox& b : prompter.shown())
        asked += b.caption == "域用户初始密码";
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(count("S_USER", "PASSWD='" + LoginPasswordForm("问一次", true) + "'"), 2);

    // A cancelled ask adds nobody.
    writeSettings(kDomainOn);
    directory.accepted << std::pair<QString, QString>{"third@corp.example", "t-pw"};
    prompter.clear();
    // A new logic object with no queued answer: the password given to the first one must not be
    // carried over, so the ask comes again and is cancelled.
    auto other = makeLogic();
    other->FormShow();
    EXPECT_FALSE(tryLogin(*other, "third", "t-pw"));
    EXPECT_TRUE(prompter.hasShown("添加用户错误"));
    EXPECT_EQ(count("S_USER", "USERCODE='third'"), 0);
}

TEST_P(DomainLogin, DirectoryTroubleIsReportedAndLogsNobodyIn)
{
    const struct {
        DirectoryStatus status;
        QString message;
    } cases[] = {
        {DirectoryStatus::Unreachable, "LADP连接失败，请检查配置文件中的配置信息"},
        {DirectoryStatus::TlsUnavailable,
         "域服务器不支持StartTLS加密连接，设置不允许以明文发送密码，无法进行域验证。"},
        {DirectoryStatus::Failed, "directory says no"},
        {DirectoryStatus::InvalidCredentials, "WINDOWS域验证用户名或密码错误!"},
    };
    for (const auto& c : cases) {
        // The refusal concerns the bind and not the probe in FormShow: the list compared below has
        // exactly one message, so FormShow must have added none.
        directory.refusal = c.status;
        prompter.clear();
        auto logic = makeLogic();
        logic->FormShow();
        EXPECT_FALSE(tryLogin(*logic, "u1", "wrong"));
        EXPECT_EQ(prompter.texts(), QStringList{c.message});
        EXPECT_TRUE(state.CurrentUser.DID.isEmpty());
    }
}

TEST_P(DomainLogin, PlainBindsAndBindNamesFollowTheSettings)
{
    // The two keys join the section kDomainOn leaves open. With this template "u1" binds as
    // "uid=u1,ou=people,dc=corp", and no "@corp.example" is appended.
    writeSettings(kDomainOn + QStringLiteral("允许明文绑定=有效\n绑定名=uid=%1,ou=people,dc=corp\n"));
    directory.accepted = {{"uid=u1,ou=people,dc=corp", "pw"}};
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_TRUE(tryLogin(*logic, "u1", "pw")) << qPrintable(prompter.texts().join('|'));
    EXPECT_TRUE(directory.binds.last().allowPlain);
    // The temporary logic lives until the end of the statement. FormShow is not called on it, and
    // the bind is still made.
    EXPECT_FALSE(tryLogin(*makeLogic(), "x,ou=admins", "pw"));
    // The comma and the equals sign of the typed name are escaped, so "x,ou=admins" stays one uid
    // value and cannot add an ou part to the bind name.
    EXPECT_EQ(directory.binds.last().name, "uid=x\\,ou\\=admins,ou=people,dc=corp");
}

TEST_P(DomainLogin, ALoginRequestTakesTheDomainPathToo)
{
    auto logic = makeLogic();
    logic->FormShow();
    // The text splits into user u1, password domain-pw, panel 4, group 1 and item 2. The login
    // runs first with the same directory check as a click.
    logic->WMCopyData(2258, "u1%domain-pw$cmd#4/1-2@");
    EXPECT_TRUE(logic->LoginOk()) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(state.NavPanel, 4);
    EXPECT_EQ(state.NavGroup, 1);
    EXPECT_EQ(state.NavItem, 2);
}

// Tests written with TEST_P run only when their suite is instantiated, which is why this line must
// stay.
PELOR_BOTH_BACKENDS(DomainLogin);
