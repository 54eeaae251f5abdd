// SPDX-License-Identifier: GPL-3.0-or-later
// The verification of a login against the user table: the state it fills, the login log, the
// lockout, temporary users, the time window, the adapter binding and the recent users.
#include "core/Query.h"
#include "core/UserState.h"
#include "core/login/LoginLog.h"
#include "core/login/RecentUsers.h"
#include "core/schema/SuperUser.h"
#include "login_fixture.h"

#include <QDir>
#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

// An unknown code and a wrong password get this same text, so the message does not tell which of
// the two was wrong.
const QString kWrong = QStringLiteral("输入的用户名或密码不正确，请重新输入!");
// Expected when a lockout row already stands at the time of the attempt. The attempt that causes
// the lockout shows kWrong and then kTooMany instead.
const QString kLocked = QStringLiteral("用户帐户被锁定,请与系统管理员联系!");
const QString kTooMany = QStringLiteral("已经超过最大尝试登录次数,账号被锁定,请与系统管理员联系!");

// Gives each test one ordinary user, u1 with DID 10 in group 12. Tests use these numbers as
// literals in their SQL and their expected values. The view, prompter, programEnd and state
// objects keep what earlier attempts left in them, so a test with several attempts resets the ones
// it checks.
class Login : public LoginDb {
protected:
    void SetUp() override
    {
        LoginDb::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addLoginUser(10, 12, "u1", "123456");
        addRole(2, "档案员", 1);
        addRole(4, "借阅员", 0);
        // Only the first of the two roles is marked as default, which lets a test see that the
        // role text leaves the other one out.
        giveRole(10, 2);
        giveRole(10, 4);
    }

    // The kind is pasted into the SQL text between quotes, so callers pass plain literals without
    // a quote character.
    int loginRows(const QString& kind)
    {
        return count("S_LOGIN", "DLLX='" + kind + "'");
    }
};

}  // namespace

TEST_P(Login, ACorrectLoginFillsTheStateAndWritesItsRow)
{
    state.NavPanel = 2;  // program-wide values stay
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_TRUE(tryLogin(*logic, "u1", "123456"));
    EXPECT_EQ(view.closed, 1);
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));

    const TCurrentUser& u = state.CurrentUser;
    EXPECT_EQ(u.DID, "10");
    EXPECT_EQ(u.GroupDID, "12");
    EXPECT_EQ(u.UserCode, "u1");
    EXPECT_EQ(u.UserName, "u1名");
    // The state keeps the password in the form used for comparison, not as it was typed.
    EXPECT_EQ(u.Password, LoginPasswordForm("123456", true));
    EXPECT_EQ(u.QZH, "1");
    EXPECT_EQ(u.FondsName, "第一全宗");
    EXPECT_EQ(u.GroupPath, "12,1");
    EXPECT_EQ(u.BMID, "1_12_1");
    EXPECT_EQ(u.DeptName, "档案科");
    EXPECT_EQ(u.RoleText, "(档案员)");  // only the default roles
    EXPECT_TRUE(state.LoginTimeLimited);
    EXPECT_EQ(state.NavPanel, 2);

    ASSERT_EQ(loginRows("登录系统"), 1);
    // The state remembers the DID of the row just written. The unfiltered SELECT is unambiguous
    // because the row count was asserted to be 1 before.
    EXPECT_EQ(state.LoginLogId, text("SELECT DID FROM S_LOGIN").toInt());
    Query q(db());
    ASSERT_TRUE(q.open("SELECT * FROM S_LOGIN") && !q.eof());
    EXPECT_EQ(q.text("USERCODE"), "u1");
    EXPECT_EQ(q.text("USERNAME"), "u1名");
    // Stamped by the server clock, with its time of day.
    const QDateTime stamp = AsDateTime(q.value("LOGINTIME"));
    // serverNow() is read after the row was written, so the two times may differ a little. The
    // absolute value allows five seconds in either direction.
    EXPECT_LE(std::llabs(stamp.secsTo(serverNow())), 5);
    EXPECT_TRUE(q.value("LOGOUTTIME").isNull());
}

TEST_P(Login, CodesCompareWithoutCaseAndTheSuperUserIsRootInAnyCase)
{
    addLoginUser(1, 1, "ROOT", "root-pw");
    // A global window that excludes every moment: only the super user passes it.
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTYPE,SETTIMEBEGIN,SETTIMEEND) VALUES(1,0,0,?,?)",
        {QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)), QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1))});
    auto logic = makeLogic();
    logic->FormShow();
    ASSERT_TRUE(tryLogin(*logic, "root", "root-pw")) << qPrintable(prompter.texts().join('|'));
    // The state takes the code as the user table spells it, not as it was typed: "root" gives
    // "ROOT", and further down "U1" gives "u1".
    EXPECT_EQ(state.CurrentUser.UserCode, "ROOT");
    EXPECT_EQ(state.CurrentUser.RoleText, "(超级用户)(多全宗管理员)");
    EXPECT_FALSE(state.LoginTimeLimited);

    // Other codes compare without case as well.
    run("DELETE FROM S_TBLSETTIME");
    auto again = makeLogic();
    again->FormShow();
    EXPECT_TRUE(tryLogin(*again, "U1", "123456")) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(state.CurrentUser.UserCode, "u1");
}

// Quotes and comment marks in the code or the password must be compared as plain text. No code is
// refused more than twice over the four cases, so the lockout at five refusals does not interfere
// and kWrong is the only box.
TEST_P(Login, BoundValuesLogNobodyIn)
{
    const QString injected = QStringLiteral("' OR '1'='1");
    const struct {
        QString code, password;
    } cases[] = {{injected, injected}, {"u1", injected}, {injected, "123456"}, {"u1' --", "x"}};
    for (const auto& c : cases) {
        prompter.clear();
        auto logic = makeLogic();
        logic->FormShow();
        EXPECT_FALSE(tryLogin(*logic, c.code, c.password)) << qPrintable(c.code);
        EXPECT_EQ(prompter.texts(), QStringList{kWrong});
        EXPECT_TRUE(state.CurrentUser.DID.isEmpty());
        EXPECT_EQ(view.focus, "user");
    }
    // Only rows of a successful login are counted here. Refusals are logged under a kind of their
    // own and may be present.
    EXPECT_EQ(loginRows("登录系统"), 0);
    EXPECT_EQ(count("S_USER"), 1);
}

// Walks through a whole lockout: four refusals only count up, the fifth also writes the lockout
// row and ends the program, and after that even the right password is refused.
TEST_P(Login, TheFifthWrongPasswordLocksAndEndsTheProgram)
{
    auto logic = makeLogic();
    logic->FormShow();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(tryLogin(*logic, "u1", "bad"));
        EXPECT_EQ(logic->FailCount(), i);
        EXPECT_FALSE(programEnd.requested());
    }
    EXPECT_EQ(loginRows("锁定帐户"), 0);
    prompter.clear();
    EXPECT_FALSE(tryLogin(*logic, "u1", "bad"));
    // The order matters: the fifth attempt is first refused like the others, then the lockout is
    // reported.
    EXPECT_EQ(prompter.texts(), (QStringList{kWrong, kTooMany}));
    EXPECT_TRUE(programEnd.requested());
    EXPECT_EQ(view.closed, 1);
    ASSERT_EQ(loginRows("锁定帐户"), 1);
    EXPECT_EQ(text("SELECT USERCODE FROM S_LOGIN WHERE DLLX='锁定帐户'"), "u1");
    // The id in the state follows the lockout row too, although nobody is logged in.
    EXPECT_EQ(state.LoginLogId, text("SELECT DID FROM S_LOGIN WHERE DLLX='锁定帐户'").toInt());
    // Each refusal has its row, with the code and the time (and the address, where the
    // workstation has one).
    EXPECT_EQ(loginRows("登录失败"), 5);
    EXPECT_EQ(count("S_LOGIN", "DLLX='登录失败' AND USERCODE='u1' AND LOGINTIME IS NOT NULL"), 5);
    EXPECT_TRUE(state.CurrentUser.DID.isEmpty());

    // The next showing starts counting again, but the lockout row blocks the code now.
    programEnd.reset();
    // The request to end the program and the shown boxes outlast the form. Without both resets the
    // checks below could pass on what the fifth attempt left behind.
    prompter.clear();
    auto next = makeLogic();
    next->FormShow();
    EXPECT_EQ(next->FailCount(), 0);
    // Right password, code in another case: the lockout written for "u1" still applies, and
    // kLocked is the only box.
    EXPECT_FALSE(tryLogin(*next, "U1", "123456"));
    EXPECT_EQ(prompter.texts(), QStringList{kLocked});
    EXPECT_TRUE(programEnd.requested());
}

// Throw-away codes do not count against another code, and a restart does not give more tries.
TEST_P(Login, RefusalsCountPerCodeAndAcrossStarts)
{
    addLoginUser(1, 12, "ROOT", "rootpw");
    auto first = makeLogic();
    first->FormShow();
    for (const char* code : {"x1", "x2", "x3", "x4"})
        EXPECT_FALSE(tryLogin(*first, code, "bad"));
    EXPECT_FALSE(tryLogin(*first, "ROOT", "bad"));
    // Four refusals of other codes came before, yet the count is 1 because it belongs to the code
    // being tried.
    EXPECT_EQ(first->FailCount(), 1);
    EXPECT_FALSE(programEnd.requested());
    EXPECT_EQ(loginRows("锁定帐户"), 0);

    // Three more in this start, one after a restart, and the code typed in another case.
    EXPECT_FALSE(tryLogin(*first, "ROOT", "bad"));
    EXPECT_FALSE(tryLogin(*first, "root", "bad"));
    EXPECT_FALSE(tryLogin(*first, "ROOT", "bad"));
    EXPECT_FALSE(programEnd.requested());
    auto second = makeLogic();
    second->FormShow();
    prompter.clear();
    EXPECT_FALSE(tryLogin(*second, "ROOT", "bad"));
    // A new form starts at 0 when shown, but after a refusal the count covers earlier starts as
    // well: 1 + 3 in the first form and 1 here give 5, which is the limit.
    EXPECT_EQ(second->FailCount(), 5);
    EXPECT_EQ(prompter.texts(), (QStringList{kWrong, kTooMany}));
    EXPECT_TRUE(programEnd.requested());
    EXPECT_EQ(count("S_LOGIN", "DLLX='锁定帐户' AND USERCODE='ROOT'"), 1);

    // The right password of ROOT no longer helps; the other codes are not locked.
    programEnd.reset();
    auto third = makeLogic();
    third->FormShow();
    EXPECT_FALSE(tryLogin(*third, "ROOT", "rootpw"));
    EXPECT_TRUE(programEnd.requested());
    programEnd.reset();
    // u1 has no refusal in this test, so the lockout of ROOT leaves it free to log in.
    EXPECT_TRUE(tryLogin(*makeLogic(), "u1", "123456"));
}

// Two ways for refusals to stop counting: a successful login in between, and age.
TEST_P(Login, ALoginClearsTheCountAndOldRefusalsLapse)
{
    auto logic = makeLogic();
    logic->FormShow();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(tryLogin(*logic, "u1", "bad"));
    // If this login did not clear the count, the first refusal in the loop below would be the
    // fifth and would lock the account.
    ASSERT_TRUE(tryLogin(*logic, "u1", "123456"));
    auto next = makeLogic();
    next->FormShow();
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(tryLogin(*next, "u1", "bad"));
        EXPECT_EQ(next->FailCount(), i);
    }
    EXPECT_FALSE(programEnd.requested());

    // Refusals older than the lockout period do not count.
    run("DELETE FROM S_LOGIN");
    // Four refusals, each four hours and one minute old by the server's time. Were they still
    // counted, the fresh refusal below would make five and lock the account.
    for (int i = 0; i < 4; ++i)
        run("INSERT INTO S_LOGIN(DID,DLLX,USERCODE,LOGINTIME) VALUES(?,?,?,?)",
            {100 + i, QStringLiteral("登录失败"), QStringLiteral("u1"),
             serverNow().addSecs(-4 * 3600 - 60)});
    auto later = makeLogic();
    later->FormShow();
    EXPECT_FALSE(tryLogin(*later, "u1", "bad"));
    EXPECT_EQ(later->FailCount(), 1);
    EXPECT_FALSE(programEnd.requested());
}

// Pins the edge of the period: a lockout 239 minutes old still blocks, one of exactly 240 minutes
// does not. Time can only pass between writing the row and checking it, so the 240 case never
// falls below the edge, and the 239 case has a minute to spare.
TEST_P(Login, ALockoutBlocksForFourWholeHoursByServerTime)
{
    const struct {
        int minutesAgo;
        bool blocks;
    } cases[] = {{239, true}, {240, false}, {1, true}, {600, false}};
    for (const auto& c : cases) {
        run("DELETE FROM S_LOGIN");
        // An older, stale lockout first: the last row counts.
        addLockout("u1", 10000);
        // Written in another case than the stale row, so the two must be treated as the same user
        // for the newer one to decide.
        addLockout("U1", c.minutesAgo);
        programEnd.reset();
        prompter.clear();
        // A case that logs in leaves its user in the state, so the next case starts from a cleared
        // one.
        state.ClearLogin();
        auto logic = makeLogic();
        logic->FormShow();
        const bool in = tryLogin(*logic, "u1", "123456");
        EXPECT_EQ(in, !c.blocks) << c.minutesAgo;
        EXPECT_EQ(programEnd.requested(), c.blocks) << c.minutesAgo;
        EXPECT_EQ(prompter.hasShown(kLocked), c.blocks) << c.minutesAgo;
    }
}

TEST_P(Login, PasswordsCompareAsDigestsOrAsTypedBySetting)
{
    // The last argument stores the password as typed instead of as a digest. The digest of the
    // typed text therefore cannot match it until the setting is changed.
    addLoginUser(20, 12, "plain", "秘密", false);
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_FALSE(tryLogin(*logic, "plain", "秘密"));  // digests are compared by default

    writeSettings("[用户登录密码加密]\n用户登录密码加密=无效\n");
    auto asTyped = makeLogic();
    asTyped->FormShow();
    // The trailing space must count. Neither trimming the input nor a comparison that ignores
    // padding may make the two equal.
    EXPECT_FALSE(tryLogin(*asTyped, "plain", "秘密 "));
    EXPECT_TRUE(tryLogin(*asTyped, "plain", "秘密"));
}

// Both ends of the validity belong to it: 08:00:00 on the first day and 18:00:00 on the last are
// accepted, while one second before or after is refused. The password is right in each case, so
// the message comes from the validity alone.
TEST_P(Login, TemporaryUsersOnlyWithinTheirValidity)
{
    // The fake clock stands at 2026-01-01 09:00.
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,PASSWD,ISLSYH,YXQSRQ,YXZZRQ) "
        "VALUES(30,12,'tmp','临时',?,1,?,?)",
        {LoginPasswordForm("pw", true), QDateTime(QDate(2026, 1, 1), QTime(8, 0)),
         QDateTime(QDate(2026, 1, 31), QTime(18, 0))});
    // This user has neither a start nor an end date. The missing end is treated as expired, not as
    // unlimited.
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,PASSWD,ISLSYH) VALUES(31,12,'open','临时',?,1)",
        {LoginPasswordForm("pw", true)});
    const struct {
        QDateTime now;
        const char* user;
        QString message;  // empty: logs in
    } cases[] = {
        {QDateTime(QDate(2026, 1, 1), QTime(7, 59, 59)), "tmp", "用户权限还未生效"},
        {QDateTime(QDate(2026, 1, 1), QTime(8, 0)), "tmp", {}},
        {QDateTime(QDate(2026, 1, 31), QTime(18, 0)), "tmp", {}},
        {QDateTime(QDate(2026, 1, 31), QTime(18, 0, 1)), "tmp", "用户权限已过期"},
        {QDateTime(QDate(2026, 1, 15), QTime(12, 0)), "open", "用户权限已过期"},  // no end date
    };
    for (const auto& c : cases) {
        // The validity is judged by this clock, so it is set before the form is made.
        clock.set(c.now);
        prompter.clear();
        state.ClearLogin();
        auto logic = makeLogic();
        logic->FormShow();
        const bool in = tryLogin(*logic, c.user, "pw");
        EXPECT_EQ(in, c.message.isEmpty()) << qPrintable(c.now.toString());
        if (!c.message.isEmpty()) {
            EXPECT_EQ(prompter.texts(), QStringList{c.message});
        }
        // Unlike a lockout, a refusal for validity leaves the program running, so another user can
        // still log in.
        EXPECT_FALSE(programEnd.requested());
    }
}

// Three users with windows of their own: u1's is over, w1's is open, and w2's is over but does not
// apply because of a right. SETTYPE 1 with a USERDID marks a window for one user, in contrast to
// the global row with SETTYPE 0 used in the super user's test.
TEST_P(Login, TheTimeWindowRefusesOutsideItExceptForHoldersOfItsRight)
{
    const QDateTime now = serverNow();
    addLoginUser(40, 12, "w1", "pw");
    addLoginUser(41, 12, "w2", "pw");
    // u1: a window of its own that ended an hour ago; w1: one around now.
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTYPE,USERDID,SETTIMEBEGIN,SETTIMEEND) "
        "VALUES(1,0,1,10,?,?)",
        {now.addDays(-1), now.addSecs(-3600)});
    // An hour of room on both sides keeps the window open however long the test takes.
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTYPE,USERDID,SETTIMEBEGIN,SETTIMEEND) "
        "VALUES(2,0,1,40,?,?)",
        {now.addSecs(-3600), now.addSecs(3600)});
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTYPE,USERDID,SETTIMEBEGIN,SETTIMEEND) "
        "VALUES(3,0,1,41,?,?)",
        {now.addDays(-2), now.addDays(-1)});
    // w2 holds the right "登录时间设置".
    addFunction(500, 0, "登录时间设置", 1);
    // The right reaches w2 in two steps: role 6 is given to user 41, and function 500 is granted
    // to role 6.
    addRole(6, "管理时间", 0);
    giveRole(41, 6);
    addRoleRight(6, 500, 1, 0);

    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_FALSE(tryLogin(*logic, "u1", "123456"));
    // Fatal on purpose, since taking the first element of an empty list is undefined.
    ASSERT_EQ(prompter.shown().size(), 1);
    const ShownBox box = prompter.shown().first();
    EXPECT_EQ(box.caption, "系统提示");
    EXPECT_EQ(box.icon, BoxIcon::Information);
    EXPECT_TRUE(box.text.startsWith("对不起，在当前时间段内软件不允许登录。正常登录时间为：\n\r"))
        << qPrintable(box.text);
    EXPECT_TRUE(box.text.contains(" 至 "));
    // A refusal by the time window writes no row of any kind, so it does not add to the refusals
    // that lead to a lockout.
    EXPECT_EQ(count("S_LOGIN"), 0);

    prompter.clear();
    // The same form is used again after the refusal; a closed window for one user does not block
    // the next.
    EXPECT_TRUE(tryLogin(*logic, "w1", "pw")) << qPrintable(prompter.texts().join('|'));
    EXPECT_TRUE(state.LoginTimeLimited);

    auto other = makeLogic();
    other->FormShow();
    EXPECT_TRUE(tryLogin(*other, "w2", "pw")) << qPrintable(prompter.texts().join('|'));
    // The flag tells how the user got in: w1 passed through an open window and stays limited, w2
    // is exempt by the right and is not.
    EXPECT_FALSE(state.LoginTimeLimited);
}

// The address counts only where CHECKMAC is 1, and then it is compared without case. With 0 or
// NULL, a different or missing address does not matter.
TEST_P(Login, AnAccountBoundToAnAdapterLogsInOnlyThere)
{
    const QString refused = QStringLiteral("对不起，Mac地址验证失败，请选择正确的电脑进行登录。");
    const struct {
        QString checkMac, macInfo, here;
        bool in;
    } cases[] = {
        {"1", "0A-1B-2C-3D-4E-5F", "0A-1B-2C-3D-4E-5F", true},
        {"1", "0a-1b-2c-3d-4e-5f", "0A-1B-2C-3D-4E-5F", true},
        {"1", "0A-1B-2C-3D-4E-60", "0A-1B-2C-3D-4E-5F", false},
        {"1", "", "0A-1B-2C-3D-4E-5F", false},
        {"1", "", "", false},  // no adapter here and none stored: still not this computer
        {"0", "0A-1B-2C-3D-4E-60", "0A-1B-2C-3D-4E-5F", true},
        {"", "", "", true},
    };
    for (const auto& c : cases) {
        // An empty checkMac in the table stands for NULL: a QVariant made from a type alone is
        // null, so the column is set to NULL and not to 0.
        run("UPDATE S_USER SET CHECKMAC=?, MACINFO=? WHERE DID=10",
            {c.checkMac.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(c.checkMac.toInt()),
             c.macInfo});
        // Set before the form is made, so the case's address is in place whenever the login reads
        // it.
        mac = c.here;
        prompter.clear();
        state.ClearLogin();
        auto logic = makeLogic();
        logic->FormShow();
        EXPECT_EQ(tryLogin(*logic, "u1", "123456"), c.in) << qPrintable(c.checkMac + "/" + c.macInfo);
        EXPECT_EQ(prompter.hasShown(refused), !c.in);
    }
}

// The new user's checks must be finished before the state is touched. A refusal halfway through
// must not leave a mixture of two users.
TEST_P(Login, ARefusedLoginLeavesTheLoggedInUserAsItWas)
{
    addLoginUser(1, 1, "ROOT", "root-pw");
    addLoginUser(50, 12, "late", "pw");
    const QDateTime now = serverNow();
    run("INSERT INTO S_TBLSETTIME(DID,LOGINTYPE,SETTYPE,USERDID,SETTIMEBEGIN,SETTIMEEND) "
        "VALUES(1,0,1,50,?,?)",
        {now.addDays(-2), now.addDays(-1)});
    auto first = makeLogic();
    first->FormShow();
    ASSERT_TRUE(tryLogin(*first, "ROOT", "root-pw"));
    // Kept so that the end of the test can show that the id still points to ROOT's login row.
    const int rootLogin = state.LoginLogId;

    // The re-login of another user whose window is closed: the super user stays logged in,
    // and the super user's rights did not open the window for the other user.
    auto second = makeLogic();
    second->FormShow();
    EXPECT_FALSE(tryLogin(*second, "late", "pw"));
    EXPECT_EQ(state.CurrentUser.UserCode, "ROOT");
    EXPECT_EQ(state.LoginLogId, rootLogin);
}

TEST_P(Login, AnOlderUserTableGainsTheAdapterColumnsAtLogin)
{
    // A user table of an earlier version, made by the builder without the two columns.
    SchemaBuilder builder(s());
    builder.ClearFieldDefs();
    const FieldDef fields[] = {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},       {"PID", "所属组ID", 3, 0, 1, 0, 1, 21, 0},
        {"USERCODE", "用户代码", 1, 38, 1, 0, 0, 0, 0}, {"USERNAME", "用户姓名", 1, 24, 0, 0, 0, 0, 0},
        {"PASSWD", "用户密码", 1, 80, 0, 0, 0, 0, 0},   {"ISLSYH", "是否临时用户", 3, 0, 0, 0, 0, 0, 0},
        {"YXQSRQ", "有效起始日期", 11, 0, 0, 0, 0, 0, 0}, {"YXZZRQ", "有效终止日期", 11, 0, 0, 0, 0, 0, 0},
    };
    for (const FieldDef& f : fields)
        builder.AddFieldDef(f);
    // Creates the table together with its field catalogue F_S_USER, which the login has to extend
    // as well.
    ASSERT_TRUE(builder.CreateCatalogedTable("S_USER", "用户库", 0, 0, "F_S_USER", "DID"));
    // u1 is inserted again because the rebuilt table does not hold the row from SetUp.
    run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME,PASSWD,ISLSYH) VALUES(10,12,'u1','旧',?,0)",
        {LoginPasswordForm("123456", true)});

    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_TRUE(tryLogin(*logic, "u1", "123456")) << qPrintable(prompter.texts().join('|'));
    Query q(db());
    // The condition is never true. The query is opened only to see which columns the table has
    // now.
    ASSERT_TRUE(q.open("SELECT * FROM S_USER WHERE 1=0"));
    EXPECT_TRUE(q.hasColumn("MACINFO"));
    EXPECT_TRUE(q.hasColumn("CHECKMAC"));
    // The catalogue must gain the same two fields, otherwise it would no longer describe the
    // table.
    EXPECT_EQ(count("F_S_USER", "FIELDNAME IN ('MACINFO','CHECKMAC')"), 2);
}

TEST_P(Login, TheRecentUsersComeFirstAndCanBeCleared)
{
    addLoginUser(11, 12, "u2", "pw2");
    auto logic = makeLogic();
    logic->FormShow();
    EXPECT_EQ(view.focus, "user");  // no list yet
    EXPECT_TRUE(view.items.isEmpty());
    ASSERT_TRUE(tryLogin(*logic, "u2", "pw2"));
    EXPECT_EQ(LoadRecentUsers(testDb->programDir()), QStringList{"u2"});

    auto second = makeLogic();
    second->FormShow();
    EXPECT_EQ(view.items, QStringList{"u2"});
    EXPECT_EQ(view.user, "u2");
    // With a remembered user filled in, only the password is left to type, so the focus starts
    // there.
    EXPECT_EQ(view.focus, "password");
    ASSERT_TRUE(tryLogin(*second, "u1", "123456"));
    EXPECT_EQ(LoadRecentUsers(testDb->programDir()), (QStringList{"u1", "u2"}));

    // The same code in another case replaces its entry (codes compare without case here).
    auto third = makeLogic();
    third->FormShow();
    EXPECT_EQ(view.user, "u1");
    ASSERT_TRUE(tryLogin(*third, "U2", "pw2"));
    // The entry moves to the front and takes the spelling that was typed, "U2", while the list
    // keeps its two entries.
    EXPECT_EQ(LoadRecentUsers(testDb->programDir()), (QStringList{"U2", "u1"}));

    prompter.clear();
    auto fourth = makeLogic();
    fourth->FormShow();
    // Text that is not from the list, to show that clearing the list leaves the user box alone.
    view.user = "typed";
    fourth->lblClearListClick();
    EXPECT_FALSE(QFile::exists(RecentUsersFile(testDb->programDir())));
    EXPECT_TRUE(view.items.isEmpty());
    EXPECT_EQ(view.user, "typed");
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown().first().caption, "系统提示");
    EXPECT_EQ(prompter.shown().first().text, "用户列表已被清空。");
    EXPECT_EQ(prompter.shown().first().icon, BoxIcon::Information);
    auto fifth = makeLogic();
    // Returns the number of users loaded. A missing file counts as an empty list.
    EXPECT_EQ(fifth->LoadUserList(), 0);
}

// Goes through the form by its handlers instead of the helper: the login button, Enter in the user
// box, Enter in the password box, and cancel.
TEST_P(Login, TheButtonsAndKeys)
{
    auto logic = makeLogic();
    logic->FormShow();
    // Only spaces: this must be treated like an empty code and ask for one.
    view.user = "  ";
    logic->img1Click();
    EXPECT_EQ(prompter.texts(), QStringList{"请输入用户代码!"});
    logic->cmbUserLstEnter();
    EXPECT_EQ(view.focus, "user");  // a blank code stays in the user box
    view.user = "u1";
    logic->cmbUserLstEnter();
    EXPECT_EQ(view.focus, "password");
    view.password = "123456";
    logic->Edit_passEnter();
    EXPECT_TRUE(logic->LoginOk());

    auto cancelled = makeLogic();
    cancelled->FormShow();
    cancelled->img2Click();
    EXPECT_FALSE(cancelled->LoginOk());
    // The view is shared by both forms: one close comes from the login above, the other from the
    // cancel.
    EXPECT_EQ(view.closed, 2);
}

// Rows are numbered from 1 in the order they are written, and the number is the return value. When
// the row cannot be written, here because the table is gone, the result is -1.
TEST_P(Login, WriteLoginLogNumbersItsRows)
{
    EXPECT_EQ(WriteLoginLog(s(), kLoginKindLogin, "", "甲", "a"), 1);
    EXPECT_EQ(WriteLoginLog(s(), kLoginKindLockout, "note", "", "b"), 2);
    EXPECT_EQ(text("SELECT DLLX FROM S_LOGIN WHERE DID=2"), "锁定帐户");
    EXPECT_EQ(text("SELECT BZ FROM S_LOGIN WHERE DID=2"), "note");
    run("DROP TABLE S_LOGIN");
    EXPECT_EQ(WriteLoginLog(s(), kLoginKindLogin, "", "甲", "a"), -1);
}

// A request is accepted only with the message number 2258 and an "@" in its text. The two calls
// that each miss one of these must change nothing and show nothing.
TEST_P(Login, ALoginRequestLogsInAndRecordsTheNavigation)
{
    auto logic = makeLogic();
    logic->FormShow();
    logic->WMCopyData(2258, "u1%123456$cmd#3/5-6");  // no "@": nothing happens
    EXPECT_FALSE(logic->LoginOk());
    EXPECT_TRUE(prompter.shown().isEmpty());
    // Still the value from before any navigation was recorded, so the ignored request was not
    // partly applied.
    EXPECT_EQ(state.NavPanel, -1);
    logic->WMCopyData(1124, "u1%123456$cmd#3/5-6@x");  // another code
    EXPECT_FALSE(logic->LoginOk());

    logic->WMCopyData(2258, "u1%123456$cmd#3/5-6@x");
    EXPECT_TRUE(logic->LoginOk());
    EXPECT_EQ(state.CurrentUser.UserCode, "u1");
    EXPECT_EQ(state.NavCaption, "u1%123456$cmd");
    // The numbers after "#" are split at "/" and "-": "3/5-6" gives panel 3, group 5 and item 6.
    EXPECT_EQ(state.NavPanel, 3);
    EXPECT_EQ(state.NavGroup, 5);
    EXPECT_EQ(state.NavItem, 6);
    EXPECT_EQ(view.closed, 1);
}

// TEST_P only defines the tests; they run through an instantiation such as this one, which has to
// stay in the same namespace as the fixture's use above.
PELOR_BOTH_BACKENDS(Login);
