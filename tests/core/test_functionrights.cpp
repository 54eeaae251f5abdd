// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FunctionRights.h"
#include "core/Query.h"
#include "core/TDM_Conn.h"
#include "rights_fixture.h"

#include <QThread>
#include <atomic>
#include <barrier>
#include <thread>

using namespace pelor;
using namespace pelor::test;

namespace {

class FunctionRights : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addGroup(1, 0, "1", 1, "总部");
        addUser(10, 1, "clerk");
        addUser(11, 1, "root");
        addRole(5, "档案员");
        giveRole(10, 5);
        logIn(10);
    }

    int didOf(const QString& name)
    {
        return text("SELECT DID FROM S_XTGN WHERE GNMC=?", {name}).toInt();
    }
    int rowsNamed(const QString& name) { return count("S_XTGN", "GNMC='" + name + "'"); }
};

}  // namespace

TEST_P(FunctionRights, FirstAskRegistersModuleAndFunction)
{
    bool ok = false;
    EXPECT_FALSE(HasFunctionRight(s(), "10", "数据管理-删除数据", kAnyLibrary, &ok));
    EXPECT_TRUE(ok);
    ASSERT_EQ(rowsNamed("数据管理"), 1);
    ASSERT_EQ(rowsNamed("数据管理-删除数据"), 1);
    const int module = didOf("数据管理");
    EXPECT_EQ(text("SELECT PID FROM S_XTGN WHERE DID=?", {module}).toInt(), 0);
    EXPECT_EQ(text("SELECT PID FROM S_XTGN WHERE GNMC='数据管理-删除数据'").toInt(), module);
    EXPECT_EQ(text("SELECT ISXTGN FROM S_XTGN WHERE GNMC='数据管理-删除数据'").toInt(), 1);

    // A second ask adds nothing; a function of a known module adds only itself, per type.
    EXPECT_FALSE(HasFunctionRight(s(), "10", "数据管理-删除数据", kAnyLibrary));
    EXPECT_FALSE(HasFunctionRight(s(), "10", "数据管理-打印", 3));
    EXPECT_EQ(count("S_XTGN"), 3);
    EXPECT_EQ(text("SELECT PID FROM S_XTGN WHERE GNMC='数据管理-打印'").toInt(), module);
    EXPECT_EQ(text("SELECT ISXTGN FROM S_XTGN WHERE GNMC='数据管理-打印'").toInt(), 0);

    // A name without "-" is a top-level function.
    EXPECT_FALSE(HasFunctionRight(s(), "10", "统计", kAnyLibrary));
    EXPECT_EQ(text("SELECT PID FROM S_XTGN WHERE GNMC='统计'").toInt(), 0);
    EXPECT_EQ(count("S_XTGN"), 4);
}

TEST_P(FunctionRights, RegistrationNumbers)
{
    struct Case {
        int largest;  // the largest DID before
        const char* name;
        int module;   // the DID the module part gets
    } cases[] = {
        {5, "报表", 6},
        {99996, "报表", 99997},
        {99997, "报表", 100000},                // 99998 is the fonds-scope right's number
        {99998, "报表", 100000},                // 99999 stays reserved
        {99999, "报表", 100000},
        {5, "查看所有部门数据", 99999},         // the reserved function takes it
        {100004, "查看所有部门数据", 99999},
    };
    // Emptying the table starts the numbers anew: PostgreSQL's numbers of deleted rows are
    // not handed out again until their sequence goes.
    auto empty = [&] {
        run("DELETE FROM S_XTGN");
        if (isPostgres())
            run("DROP SEQUENCE IF EXISTS S_XTGN_DID_SEQ");
    };
    for (const Case& c : cases) {
        empty();
        addFunction(c.largest, 0, "已有", 1);
        ASSERT_TRUE(RegisterFunction(s(), QString::fromUtf8(c.name), kAnyLibrary)) << c.name;
        EXPECT_EQ(didOf(QString::fromUtf8(c.name)), c.module) << c.largest << " " << c.name;
    }
    // The child of a module registered at 99997 skips the reserved numbers as well.
    empty();
    addFunction(99996, 0, "已有", 1);
    ASSERT_TRUE(RegisterFunction(s(), "综合-导出", kAnyLibrary));
    EXPECT_EQ(didOf("综合"), 99997);
    EXPECT_EQ(didOf("综合-导出"), 100000);
    EXPECT_EQ(count("S_XTGN", "DID=99998"), 0);
    EXPECT_EQ(count("S_XTGN", "DID=99999"), 0);
}

TEST_P(FunctionRights, GrantsBySystemAndPerTypeFunctions)
{
    addFunction(100, 0, "系统功能", 1);
    addFunction(101, 0, "类型功能", 0);
    struct Case {
        const char* name;
        int rightLib;   // LIBCODE of the role's right row
        int rightGnlx;  // GNLX of the role's right row
        int askLib;
        bool want;
    } cases[] = {
        {"系统功能", 7, 1, kAnyLibrary, true},  // a system function: any LIBCODE
        {"系统功能", 7, 1, 3, true},
        {"系统功能", 7, 0, kAnyLibrary, false}, // GNLX must equal ISXTGN
        {"类型功能", 3, 0, 3, true},           // a per-type function: only the asked LIBCODE
        {"类型功能", 3, 0, 4, false},
        {"类型功能", 3, 0, kAnyLibrary, false},
        {"类型功能", 3, 1, 3, false},
    };
    for (const Case& c : cases) {
        run("DELETE FROM S_ROLERIGHT");
        const QString name = QString::fromUtf8(c.name);
        addRoleRight(5, name == "系统功能" ? 100 : 101, c.rightGnlx, c.rightLib);
        bool ok = false;
        EXPECT_EQ(HasFunctionRight(s(), "10", name, c.askLib, &ok), c.want)
            << c.name << " lib " << c.rightLib << " gnlx " << c.rightGnlx << " ask " << c.askLib;
        EXPECT_TRUE(ok);
    }
    // The right belongs to the user's roles only.
    run("DELETE FROM S_ROLERIGHT");
    addRoleRight(6, 100, 1, 0);
    EXPECT_FALSE(HasFunctionRight(s(), "10", "系统功能", kAnyLibrary));
    EXPECT_EQ(count("S_XTGN"), 2);
}

TEST_P(FunctionRights, SuperUsers)
{
    struct Case {
        const char* code;
        const char* roles;
        bool super;
    } cases[] = {
        {"ROOT", "", true},
        {"root", "", true},
        {"Root", "", true},
        {"clerk", "(多全宗管理员)", true},
        {"clerk", "(单全宗管理员)(档案员)", true},
        {"clerk", "(档案员)", false},
        {"rooted", "", false},
    };
    for (const Case& c : cases) {
        state.CurrentUser.UserCode = QString::fromUtf8(c.code);
        state.CurrentUser.RoleText = QString::fromUtf8(c.roles);
        EXPECT_EQ(IsSuperUser(state), c.super) << c.code << c.roles;
        const QString name = QStringLiteral("模块-") + QString::fromUtf8(c.code) + QString::fromUtf8(c.roles);
        EXPECT_EQ(HasFunctionRight(s(), "10", name, kAnyLibrary), c.super) << c.code << c.roles;
        EXPECT_EQ(rowsNamed(name), 1) << "every ask registers the name";
        EXPECT_EQ(HasLibraryRight(s(), "10", name, 3), c.super);
        EXPECT_EQ(HasLibraryEditRight(s(), "10", name, 3), c.super);
    }
}

TEST_P(FunctionRights, DuplicateRowsDenyOrdinaryUsers)
{
    addFunction(100, 0, "重复", 1);
    addFunction(101, 0, "重复", 1);
    addRoleRight(5, 100, 1, 0);
    addRoleRight(5, 101, 1, 0);
    EXPECT_FALSE(HasFunctionRight(s(), "10", "重复", kAnyLibrary));
    EXPECT_EQ(rowsNamed("重复"), 2);
    state.CurrentUser.UserCode = "ROOT";
    EXPECT_TRUE(HasFunctionRight(s(), "10", "重复", kAnyLibrary));
}

TEST_P(FunctionRights, RenameFunction)
{
    addFunction(100, 0, "旧名", 1);
    addFunction(101, 0, "已占用", 1);
    EXPECT_TRUE(RenameFunction(s(), "旧名", "已占用"));  // the new name is taken: nothing
    EXPECT_EQ(rowsNamed("旧名"), 1);
    EXPECT_TRUE(RenameFunction(s(), "旧名", "新名"));
    EXPECT_EQ(didOf("新名"), 100);
    EXPECT_EQ(rowsNamed("旧名"), 0);
    EXPECT_TRUE(RenameFunction(s(), "没有", "另一个"));  // nothing to rename
    EXPECT_EQ(count("S_XTGN"), 2);
}

TEST_P(FunctionRights, LibraryRights)
{
    addRoleRight(5, 40, 0, 3);
    addRoleRight(5, kLibraryEditRight, 0, 4);
    struct Case {
        int lib;
        bool any;
        bool edit;
    } cases[] = {{3, true, false}, {4, true, true}, {5, false, false}};
    for (const Case& c : cases) {
        bool ok = false;
        EXPECT_EQ(HasLibraryRight(s(), "999", "档案库", c.lib, &ok), c.any) << c.lib;
        EXPECT_TRUE(ok);
        EXPECT_EQ(HasLibraryEditRight(s(), "999", "档案库", c.lib, &ok), c.edit) << c.lib;
        EXPECT_TRUE(ok);
    }
    // The user DID argument is not the one asked about: the logged-in user's is.
    logIn(11);
    state.CurrentUser.UserCode = "someone";
    EXPECT_FALSE(HasLibraryRight(s(), "10", "档案库", 3));
    EXPECT_EQ(count("S_XTGN"), 0);  // ordinary users register nothing here
}

TEST_P(FunctionRights, AllDepartmentsRight)
{
    EXPECT_FALSE(HasAllDepartmentsRight(s()));
    addFunction(100, 0, "文件收集全部门数据权限", 1);
    EXPECT_FALSE(HasAllDepartmentsRight(s()));
    addRoleRight(5, 100, 1, 0);
    EXPECT_TRUE(HasAllDepartmentsRight(s()));
    state.CurrentUser.UserCode = "CLERK";  // user codes compare without regard to case
    EXPECT_TRUE(HasAllDepartmentsRight(s()));
    state.CurrentUser.UserCode = "x' OR '1'='1";
    EXPECT_FALSE(HasAllDepartmentsRight(s()));
}

TEST_P(FunctionRights, MissingCatalogueIsAnError)
{
    run("DROP TABLE S_XTGN");
    bool ok = true;
    EXPECT_FALSE(HasFunctionRight(s(), "10", "数据管理", kAnyLibrary, &ok));
    EXPECT_FALSE(ok);
    state.CurrentUser.UserCode = "ROOT";
    ok = true;
    EXPECT_FALSE(HasFunctionRight(s(), "10", "数据管理", kAnyLibrary, &ok));
    EXPECT_FALSE(ok);
    EXPECT_FALSE(RegisterFunction(s(), "数据管理", kAnyLibrary));
}

// Two clients, each with its own connection, asking for the same new names at the same moment
// leave one row per name.
TEST_P(FunctionRights, TwoClientsRegisterOneName)
{
    const int rounds = 25;
    std::barrier sync(2);
    std::atomic<int> failures{0};
    auto client = [&](int id) {
        TDM_Conn conn;
        if (!conn.Connect(testDb->connString(), testDb->programDir())) {
            ++failures;
            for (int i = 0; i < rounds; ++i)
                sync.arrive_and_drop();
            return;
        }
        ScriptedPrompter p;
        FakeClock c;
        ProgramEnd e;
        AppState st;
        st.CurrentUser.DID = QString::number(10);
        st.CurrentUser.UserCode = QStringLiteral("clerk");
        Session session{conn, p, c, e, testDb->programDir()};
        session.state = &st;
        for (int i = 0; i < rounds; ++i) {
            sync.arrive_and_wait();
            const QString name = QStringLiteral("并发模块%1-功能").arg(i);
            if (!RegisterFunction(session, name, kAnyLibrary))
                ++failures;
            // An ask of a name the other client registers meanwhile.
            HasFunctionRight(session, st.CurrentUser.DID, QStringLiteral("并发询问%1").arg(i), 3);
        }
        (void)id;
    };
    std::thread a(client, 1), b(client, 2);
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < rounds; ++i) {
        EXPECT_EQ(rowsNamed(QStringLiteral("并发模块%1").arg(i)), 1) << i;
        EXPECT_EQ(rowsNamed(QStringLiteral("并发模块%1-功能").arg(i)), 1) << i;
        EXPECT_EQ(rowsNamed(QStringLiteral("并发询问%1").arg(i)), 1) << i;
    }
    EXPECT_EQ(count("S_XTGN"), 3 * rounds);
    EXPECT_EQ(count("S_XTGN", "DID=99999"), 0);
}

PELOR_BOTH_BACKENDS(FunctionRights);
