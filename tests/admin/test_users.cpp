// SPDX-License-Identifier: GPL-3.0-or-later
// The user dialog's record over the administration database: the password as the login
// compares it, the checks that write nothing, the one role and its effect on a fresh login,
// the administration log, temporary and bound users at the login, and the group dialog.
#include "users_fixture.h"

#include "admin/users/GroupRecord.h"
#include "admin/users/RolePicker.h"
#include "admin/users/UserTexts.h"
#include "core/AdminLog.h"
#include "core/FunctionRights.h"
#include "core/schema/SuperUser.h"

#include <QDir>
#include <QFile>

using namespace pelor;
using namespace pelor::test;

namespace {

class Users : public UsersDb {
protected:
    // The super user's state, without a login (whose password compare follows the switch).
    void asRoot() { logIn(1, "(超级用户)(多全宗管理员)"); }
    void removeSettings() { QFile::remove(QDir(testDb->programDir()).filePath("设置.ini")); }
    bool loginWith(const QString& code, const QString& password)
    {
        auto logic = makeLogic();
        logic->FormShow();
        return tryLogin(*logic, code, password);
    }
    // A new user of group 7 with code and password, saved.
    UserRecord::SaveResult createUser(const QString& code, const QString& password, const QList<UserRole>& roles = {})
    {
        auto r = openUser({}, "7");
        r->Code = code;
        r->SetText("USERNAME", code + "名");
        r->Roles = roles;
        return r->Save(password, password);
    }
};

}  // namespace

TEST_P(Users, UserPasswordRoundTrip)
{
    const QString digest = "c99f1621ddb8d08a4cac6ee4b6989349";
    ASSERT_EQ(LoginPasswordForm("Ab1", true), digest);
    struct Case {
        const char* name;
        const char* settings;  // null: no 设置.ini at all
        bool digests;
    } cases[] = {
        {"switch on", "[用户登录密码加密]\n用户登录密码加密=有效\n", true},
        {"no settings file", nullptr, true},
        {"switch off", "[用户登录密码加密]\n用户登录密码加密=无效\n", false},
    };
    int user = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QStringLiteral("u4_%1").arg(++user);
        if (c.settings)
            writeSettings(QString::fromUtf8(c.settings));
        else
            removeSettings();
        asRoot();
        ASSERT_EQ(createUser(code, "Ab1"), UserRecord::SaveResult::Saved) << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(passwd(code), c.digests ? digest : QString("Ab1"));
        // The login reads the same switch (without a file it would ask the domain first).
        if (!c.settings)
            writeSettings(QString());
        EXPECT_TRUE(loginWith(code, "Ab1")) << qPrintable(prompter.texts().join('|'));
        EXPECT_FALSE(loginWith(code, "ab1"));
    }
}

TEST_P(Users, UntouchedBoxesKeepThePasswordAndTypedOnesAreChecked)
{
    for (const char* setting : {"有效", "无效"}) {
        SCOPED_TRACE(setting);
        writeSettings(QStringLiteral("[用户登录密码加密]\n用户登录密码加密=%1\n").arg(QString::fromUtf8(setting)));
        asRoot();
        const QString before = passwd("u1");
        auto r = openUser("5");
        const QString mask = r->PasswordMask();
        EXPECT_FALSE(mask.isEmpty());
        EXPECT_FALSE(mask.contains(before));
        r->SetText("TEL_O", QStringLiteral("010-%1").arg(QString::fromUtf8(setting)));
        ASSERT_EQ(r->Save(mask, mask), UserRecord::SaveResult::Saved) << qPrintable(prompter.texts().join('|'));
        EXPECT_EQ(passwd("u1"), before);
        EXPECT_EQ(text("SELECT TEL_O FROM S_USER WHERE DID=5"), QStringLiteral("010-%1").arg(QString::fromUtf8(setting)));
    }

    // Refusals write nothing: neither the row nor the log.
    writeSettings("[用户登录密码加密]\n用户登录密码加密=有效\n");
    const QStringList row = userRow(5);
    const QStringList log = adminLog();
    struct Refusal {
        const char* password;
        const char* confirm;
        UserRecord::SaveResult result;
        QString box;
    } refusals[] = {
        {"new1", "new2", UserRecord::SaveResult::PasswordsDiffer, usertexts::kPasswordsDiffer},
        {"密码😀x", "密码😀x", UserRecord::SaveResult::UnknownCharacter, usertexts::kUnknownCharacter},
        {nullptr, "Ab2", UserRecord::SaveResult::PasswordsDiffer, usertexts::kPasswordsDiffer},
    };
    for (const Refusal& c : refusals) {
        SCOPED_TRACE(c.confirm);
        prompter.clear();
        auto r = openUser("5");
        r->SetText("TEL_O", "999");
        // A null password leaves its box untouched: the stored digest is not the typed text.
        const QString password = c.password ? QString::fromUtf8(c.password) : r->PasswordMask();
        EXPECT_EQ(r->Save(password, QString::fromUtf8(c.confirm)), c.result);
        EXPECT_EQ(prompter.texts(), QStringList{c.box});
        EXPECT_EQ(userRow(5), row);
        EXPECT_EQ(adminLog(), log);
    }

    // "€" is GBK 0x80: such a password is kept in the login's form.
    auto r = openUser("5");
    ASSERT_EQ(r->Save("密码€x", "密码€x"), UserRecord::SaveResult::Saved);
    EXPECT_EQ(passwd("u1"), LoginPasswordForm("密码€x", true));
    EXPECT_TRUE(loginWith("u1", "密码€x")) << qPrintable(prompter.texts().join('|'));
}

TEST_P(Users, CodesAreUniqueWithoutRegardToCase)
{
    loginAs("ROOT");
    const int roleRows = count("S_USERROLE");
    const int users = count("S_USER");
    for (const char* code : {"U1", "root", "Root"}) {
        SCOPED_TRACE(code);
        prompter.clear();
        EXPECT_EQ(createUser(code, "x", {{10, "档案员"}}), UserRecord::SaveResult::CodeExists);
        EXPECT_EQ(prompter.texts(), QStringList{usertexts::kCodeExists});
        // u2 renamed to the code of another user, with a role that would replace his.
        auto u2 = openUser("6");
        u2->Code = code;
        u2->Roles = {{11, "财务员"}};
        EXPECT_EQ(u2->Save(u2->PasswordMask(), u2->PasswordMask()), UserRecord::SaveResult::CodeExists);
    }
    EXPECT_EQ(count("S_USERROLE"), roleRows);
    EXPECT_EQ(count("S_USER"), users);
    EXPECT_TRUE(rolesOf(6).isEmpty());
    EXPECT_TRUE(adminLog().isEmpty());

    // Two rows differing only in case: neither saves unchanged until one is renamed.
    addLoginUser(40, 7, "Abc", kPassword);
    addLoginUser(41, 7, "abc", kPassword);
    auto upper = openUser("40");
    EXPECT_EQ(upper->Save(upper->PasswordMask(), upper->PasswordMask()), UserRecord::SaveResult::CodeExists);
    auto lower = openUser("41");
    lower->Code = "abc2";
    EXPECT_EQ(lower->Save(lower->PasswordMask(), lower->PasswordMask()), UserRecord::SaveResult::Saved);
    upper = openUser("40");
    EXPECT_EQ(upper->Save(upper->PasswordMask(), upper->PasswordMask()), UserRecord::SaveResult::Saved);
    // The new code of an existing row is logged as a creation, the unchanged one as a change.
    EXPECT_EQ(adminLog(), (QStringList{"创建用户/S_USER/用户表/新建/ROOT/创建成功", "修改用户/S_USER/用户表/修改/ROOT/修改成功"}));
}

TEST_P(Users, TheRoleGivenInTheDialogTakesEffectAtTheNextLogin)
{
    loginAs("ROOT");
    const QString u2Passwd = passwd("u2");
    {
        RolePicker picker(s());
        picker.Load();
        QStringList shown;
        for (const RolePickerNode& n : picker.Nodes())
            shown << n.text + "/" + n.tag;
        // ROOT is a multi-fonds administrator: every role.
        EXPECT_EQ(shown, (QStringList{"默认角色/-1", "多全宗管理员/1", "单全宗管理员/3", "用户定义角色/-1", "财务员/11",
                                      "档案员/10"}));
        EXPECT_FALSE(picker.Click(0));  // a top node has no check
        ASSERT_TRUE(picker.Click(5));
        picker.Ok();
        ASSERT_TRUE(picker.Accepted);
        auto r = openUser("6");
        EXPECT_TRUE(r->Roles.isEmpty());
        r->Roles = picker.CheckedRoles();
        ASSERT_EQ(r->Save(r->PasswordMask(), r->PasswordMask()), UserRecord::SaveResult::Saved);
    }
    EXPECT_EQ(rolesOf(6), QList<int>{10});
    EXPECT_EQ(adminLog(), QStringList{"修改用户/S_USER/用户表/修改用户CODE=u2赋权角色ID=10;角色名称变更为：档案员/ROOT/修改成功"});
    // No password in any column of the log.
    EXPECT_EQ(count("S_CREATEAdminLOG", QStringLiteral("CZNR LIKE '%%1%' OR BZ LIKE '%%1%' OR CZLX LIKE '%%1%'").arg(u2Passwd)), 0);
    EXPECT_EQ(count("S_CREATEAdminLOG", "CZNR LIKE '%Ab1%'"), 0);

    loginAs("u2");
    bool ok = false;
    EXPECT_TRUE(HasFunctionRight(s(), state.CurrentUser.DID, "数据管理", kAnyLibrary, &ok) && ok);
    EXPECT_TRUE(HasFunctionRight(s(), state.CurrentUser.DID, kMaintenanceName, 3, &ok) && ok);
    EXPECT_FALSE(HasFunctionRight(s(), state.CurrentUser.DID, kMaintenanceName, 5, &ok));
    EXPECT_FALSE(HasFunctionRight(s(), state.CurrentUser.DID, "收集整编", kAnyLibrary, &ok));

    // A default role shows in the role text of the next login.
    loginAs("ROOT");
    auto r = openUser("6");
    EXPECT_EQ(r->Roles, (QList<UserRole>{{10, "档案员"}}));
    r->Roles = {{3, "单全宗管理员"}};
    ASSERT_EQ(r->Save(r->PasswordMask(), r->PasswordMask()), UserRecord::SaveResult::Saved);
    loginAs("u2");
    EXPECT_EQ(state.CurrentUser.RoleText, "(单全宗管理员)");

    // Two roles: the picker refuses them, and so does the dialog.
    loginAs("ROOT");
    RolePicker picker(s());
    picker.Load();
    picker.Click(2);
    picker.Click(4);
    prompter.clear();
    picker.Ok();
    EXPECT_FALSE(picker.Accepted);
    EXPECT_EQ(prompter.texts(), QStringList{usertexts::kPickOneRole});
    r = openUser("6");
    r->Roles = picker.CheckedRoles();
    ASSERT_EQ(r->Roles.size(), 2);
    prompter.clear();
    EXPECT_EQ(r->Save(r->PasswordMask(), r->PasswordMask()), UserRecord::SaveResult::TooManyRoles);
    EXPECT_EQ(prompter.texts(), QStringList{usertexts::kTooManyRoles});
    EXPECT_EQ(rolesOf(6), QList<int>{3});
}

TEST_P(Users, ThePickerOffersAFondsAdministratorHisOwnRoles)
{
    loginAs("a1");  // 单全宗管理员 of 001
    RolePicker picker(s());
    picker.Load();
    QStringList shown;
    for (const RolePickerNode& n : picker.Nodes())
        shown << n.text;
    EXPECT_EQ(shown, (QStringList{"默认角色", "单全宗管理员", "用户定义角色", "档案员"}));
    // A click before the tree is filled only arms.
    RolePicker early(s());
    EXPECT_FALSE(early.Click(3));
    EXPECT_TRUE(early.ClickArmed);
    EXPECT_TRUE(picker.Click(3));
    EXPECT_EQ(picker.CheckedRoles(), (QList<UserRole>{{10, "档案员"}}));
}

TEST_P(Users, TemporaryAndBoundUsersAtTheLogin)
{
    loginAs("ROOT");
    const QDate today = clock.now().date();
    auto r = openUser({}, "7");
    r->Code = "t1";
    r->SetText("USERNAME", "临时");
    r->SetTemporaryText("是");
    EXPECT_EQ(r->TemporaryText(), "是");
    r->SetDate("YXQSRQ", today.addDays(1));
    r->SetDate("YXZZRQ", today.addDays(10));
    r->SetText("ISEMPOWER", "1");
    ASSERT_EQ(r->Save("Ab1", "Ab1"), UserRecord::SaveResult::Saved) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(text("SELECT ISLSYH FROM S_USER WHERE USERCODE='t1'"), "1");
    EXPECT_EQ(text("SELECT ISEMPOWER FROM S_USER WHERE USERCODE='t1'"), "1");
    EXPECT_EQ(r->UserDid, text("SELECT DID FROM S_USER WHERE USERCODE='t1'"));
    prompter.clear();
    EXPECT_FALSE(loginWith("t1", "Ab1"));
    EXPECT_TRUE(prompter.hasShown("用户权限还未生效")) << qPrintable(prompter.texts().join('|'));

    // Bound to another computer's adapter.
    loginAs("ROOT");
    r = openUser("5");
    r->SetText("CHECKMAC", "1");
    r->SetText("MACINFO", "11-22-33-44-55-66");
    ASSERT_EQ(r->Save(r->PasswordMask(), r->PasswordMask()), UserRecord::SaveResult::Saved);
    prompter.clear();
    EXPECT_FALSE(loginWith("u1", "Ab1"));
    EXPECT_TRUE(prompter.hasShown("对不起，Mac地址验证失败，请选择正确的电脑进行登录。")) << qPrintable(prompter.texts().join('|'));
    // Reopened, the record shows what was stored.
    r = openUser("5");
    EXPECT_EQ(r->Text("CHECKMAC"), "1");
    EXPECT_EQ(r->Text("MACINFO"), "11-22-33-44-55-66");
    EXPECT_EQ(r->TemporaryText(), "否");
}

TEST_P(Users, ANewUserIsWrittenOnlyByOk)
{
    loginAs("ROOT");
    const int users = count("S_USER");
    {
        auto r = openUser({}, "7");
        EXPECT_EQ(r->NewRowMark, "99");
        EXPECT_TRUE(r->PasswordMask().isEmpty());
        r->Code = "gone";
    }
    EXPECT_EQ(count("S_USER"), users);
    // An empty name and password are saved as typed.
    auto r = openUser({}, "3");
    r->Code = "n1";
    ASSERT_EQ(r->Save("", ""), UserRecord::SaveResult::Saved);
    const int did = r->UserDid.toInt();
    EXPECT_GT(did, 9);
    EXPECT_EQ(text("SELECT PID FROM S_USER WHERE DID=?", {did}), "3");
    // Both boxes as they opened: the new row keeps no password, as the placeholder row did.
    EXPECT_EQ(text("SELECT PASSWD FROM S_USER WHERE DID=?", {did}), "");
    EXPECT_TRUE(rolesOf(did).isEmpty());
    EXPECT_EQ(adminLog(), QStringList{"创建用户/S_USER/用户表/新建/ROOT/创建成功"});
}

TEST_P(Users, AFailingSaveLeavesEveryRowAsItWas)
{
    loginAs("ROOT");
    giveRole(6, 11);
    const QStringList row = userRow(6);
    // The log row fails, after the user row and the role were written.
    ASSERT_TRUE(EnsureAdminLogTable(s(), "S_CREATEAdminLOG"));
    if (isPostgres()) {
        run("CREATE FUNCTION no_log() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'log refused'; END $$ LANGUAGE plpgsql");
        run("CREATE TRIGGER no_log BEFORE INSERT ON S_CREATEAdminLOG FOR EACH ROW EXECUTE FUNCTION no_log()");
    } else {
        run("CREATE TRIGGER no_log BEFORE INSERT ON S_CREATEAdminLOG BEGIN SELECT RAISE(ABORT, 'log refused'); END");
    }
    auto r = openUser("6");
    r->SetText("TEL_M", "13800000000");
    r->Roles = {{10, "档案员"}};
    prompter.clear();
    EXPECT_EQ(r->Save("new", "new"), UserRecord::SaveResult::Failed);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.contains("log refused")) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(userRow(6), row);
    EXPECT_EQ(rolesOf(6), QList<int>{11});
    const int users = count("S_USER");
    EXPECT_EQ(createUser("n2", "x", {{10, "档案员"}}), UserRecord::SaveResult::Failed);
    EXPECT_EQ(count("S_USER"), users);
}

TEST_P(Users, GroupDialog)
{
    loginAs("ROOT");
    run("DELETE FROM S_GROUP");
    GroupRecord g(s());
    g.FondsCode = "001";
    g.ParentDid = "0";
    ASSERT_TRUE(g.Load());
    EXPECT_FALSE(GroupRecord::OkEnabled("  "));
    EXPECT_TRUE(GroupRecord::OkEnabled(" 总部 "));
    for (const char* code : {"12a", "", "1.5"}) {
        prompter.clear();
        EXPECT_FALSE(g.Save("总部", "1950年成立", code));
        EXPECT_EQ(prompter.texts(), QStringList{usertexts::kGroupCodeNotInteger});
        EXPECT_EQ(prompter.shown()[0].caption, "警告");
    }
    EXPECT_EQ(count("S_GROUP"), 0);
    ASSERT_TRUE(g.Save("总部'", "1950年成立", "12"));
    EXPECT_EQ(g.GroupDid, "1");
    EXPECT_EQ(g.GroupName, "总部'");
    Query q(db());
    ASSERT_TRUE(q.open("SELECT DID,PID,QZH,GNAME,BZ,GID FROM S_GROUP"));
    EXPECT_EQ(QStringList({q.text("DID"), q.text("PID"), q.text("QZH"), q.text("GNAME"), q.text("BZ"), q.text("GID")}),
              (QStringList{"1", "0", "001", "总部'", "1950年成立", "12"}));
    q.close();

    // A sub-group, then the top group edited.
    GroupRecord sub(s());
    sub.FondsCode = "001";
    sub.ParentDid = "1";
    ASSERT_TRUE(sub.Save("办公室", "", "3"));
    EXPECT_EQ(text("SELECT PID FROM S_GROUP WHERE DID=2"), "1");
    GroupRecord edit(s());
    edit.GroupDid = "1";
    ASSERT_TRUE(edit.Load());
    EXPECT_EQ(edit.Name(), "总部'");
    EXPECT_EQ(edit.History(), "1950年成立");
    EXPECT_EQ(edit.Code(), "12");
    ASSERT_TRUE(edit.Save("总部", "改", "-4"));
    EXPECT_EQ(text("SELECT GNAME FROM S_GROUP WHERE DID=1"), "总部");
    EXPECT_EQ(text("SELECT GID FROM S_GROUP WHERE DID=1"), "-4");
    EXPECT_EQ(count("S_GROUP"), 2);
}

PELOR_BOTH_BACKENDS(Users);
