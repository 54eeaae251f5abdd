// SPDX-License-Identifier: GPL-3.0-or-later
// The trees of the user workspace as each administrator sees them, and what its actions write:
// deleting users, groups and roles with every row that names them, copying a role, moving a
// user, each as one transaction that a failure leaves undone.
#include "admin/users/OrgActions.h"
#include "admin/users/OrgTexts.h"
#include "admin/users/OrgTree.h"
#include "core/FunctionRights.h"
#include "core/RowFilter.h"
#include "core/UserState.h"
#include "org_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The nodes as "caption[tag]", one per line, indented by two blanks per level.
QStringList dump(const TreeNodes& nodes, int depth = 0)
{
    QStringList out;
    for (const TreeNode& n : nodes) {
        out << QString(depth * 2, QLatin1Char(' ')) + n.caption + "[" + n.condition + "]";
        out << dump(n.children, depth + 1);
    }
    return out;
}

class OrgTrees : public OrgDb {
protected:
    QStringList orgTree(bool expectOk = true)
    {
        TreeNodes nodes;
        EXPECT_EQ(FillOrgTree(s(), nodes), expectOk);
        return dump(nodes);
    }
    QStringList roleTree()
    {
        TreeNodes nodes;
        EXPECT_TRUE(FillRoleTree(s(), nodes));
        return dump(nodes);
    }
    QStringList usersOf(int group)
    {
        QList<OrgListItem> items;
        EXPECT_TRUE(ReadGroupUsers(s(), group, items));
        QStringList out;
        for (const OrgListItem& i : items)
            out << i.caption + "[" + i.tag + "]";
        return out;
    }
    void setName(int user, const QString& name) { run("UPDATE S_USER SET USERNAME=? WHERE DID=?", {name, user}); }
};

const QStringList kFonds001{
    "  001{总部档案馆}[Q001]", "    总部[G1]", "      办公室[G3]", "        档案科[G7]",
};
const QStringList kFonds002{"  002{分部档案馆}[Q002]", "    财务部[G9]"};

}  // namespace

TEST_P(OrgTrees, TheOrganisationAsEachAdministratorSeesIt)
{
    const struct {
        const char* user;
        QStringList tree;
    } cases[] = {
        {"ROOT", QStringList{"{PELOR}[G0]"} + kFonds001 + kFonds002},
        {"a2", QStringList{"{PELOR}[G0]"} + kFonds001 + kFonds002},  // 多全宗管理员
        {"a1", QStringList{"{PELOR}[G0]"} + kFonds001},              // 单全宗管理员 of 001
    };
    for (const auto& c : cases) {
        loginAs(c.user);
        EXPECT_EQ(orgTree(), c.tree) << c.user;
    }
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(OrgTrees, GroupsGoByTheirCodeAndACycleOfParentsEnds)
{
    loginAs("ROOT");
    // Two more top groups of 002, numbered against their codes; 9's code 9 puts it between.
    addGroup(20, 0, "002", 1, "后加的甲");
    addGroup(21, 0, "002", 50, "后加的乙");
    addGroup(22, 9, "002", 2, "财务部下乙");
    addGroup(23, 9, "002", 1, "财务部下甲");
    // A group numbered 0 under the root of its fonds is its own child; 24 and 25 are each
    // other's parent and hang under no top group.
    addGroup(0, 0, "001", 99, "零号组");
    addGroup(24, 25, "001", 1, "环甲");
    addGroup(25, 24, "001", 2, "环乙");
    const QStringList tree = orgTree();
    EXPECT_EQ(tree, (QStringList{"{PELOR}[G0]"} + kFonds001
                     + QStringList{"    零号组[G0]", "  002{分部档案馆}[Q002]", "    后加的甲[G20]", "    财务部[G9]",
                                   "      财务部下甲[G23]", "      财务部下乙[G22]", "    后加的乙[G21]"}));
    // A cycle through the top: 总部 becomes the child of 档案科, and the chain hangs nowhere.
    run("UPDATE S_GROUP SET PID=7 WHERE DID=1");
    EXPECT_FALSE(orgTree().contains("    总部[G1]"));
}

TEST_P(OrgTrees, TheRootWithoutItsRowAndTheUsersOfANode)
{
    loginAs("ROOT");
    run("DELETE FROM S_QZH WHERE DID=0");
    EXPECT_EQ(orgTree().first(), "{}[G0]");
    // The root lists the users whose group is 0; a group its own, by name.
    addUser(30, 0, "free");
    setName(30, "无组用户");
    setName(5, "王五");
    addUser(31, 7, "u31");
    setName(31, "李四");
    EXPECT_EQ(usersOf(0), QStringList{"无组用户[U30]"});
    EXPECT_EQ(usersOf(7), (QStringList{"李四[U31]", "王五[U5]"}));
}

TEST_P(OrgTrees, AFondsThatCannotBeReadIsSaid)
{
    loginAs("ROOT");
    run("DROP TABLE S_QZH");
    EXPECT_TRUE(orgTree(false).isEmpty());
    EXPECT_EQ(prompter.texts(), QStringList{orgtexts::kFondsOpenError});
}

TEST_P(OrgTrees, QuotesInFondsAndGroupsAreShownAndFoundAsTyped)
{
    addFonds(3, "0'1", "引号'全宗");
    addGroup(40, 0, "0'1", 1, "a'b");
    addLoginUser(41, 40, "q1", kPassword);
    giveRole(41, 3);  // 单全宗管理员 of his own fonds
    addRole(12, "引号角色");
    addRoleRight(12, kFondsScopeRight, 0, 99, "asdad,0'1,");
    loginAs("q1");
    EXPECT_EQ(StateOf(s()).CurrentUser.QZH, "0'1");
    EXPECT_EQ(orgTree(), (QStringList{"{PELOR}[G0]", "  0'1{引号'全宗}[Q0'1]", "    a'b[G40]"}));
    EXPECT_TRUE(roleTree().contains("  引号角色[12]"));
    setName(41, "引'号");
    EXPECT_EQ(usersOf(40), QStringList{"引'号[U41]"});
}

TEST_P(OrgTrees, RolesAsEachAdministratorSeesThem)
{
    // A role of two fonds is no role of either's administrator.
    addRole(12, "两全宗角色");
    addRoleRight(12, kFondsScopeRight, 0, 99, "asdad,001,002,");
    const QStringList all{"默认角色[-1]", "  单全宗管理员[3]", "  多全宗管理员[1]", "用户定义角色[-1]",
                          "  财务员[11]",  "  档案员[10]",     "  两全宗角色[12]"};
    loginAs("a2");
    EXPECT_EQ(roleTree(), all);
    loginAs("ROOT");
    EXPECT_EQ(roleTree(), all);
    loginAs("a1");
    EXPECT_EQ(roleTree(), (QStringList{"默认角色[-1]", "  单全宗管理员[3]", "用户定义角色[-1]", "  档案员[10]"}));
}

TEST_P(OrgTrees, FunctionsUnderTheirParents)
{
    loginAs("ROOT");
    TreeNodes nodes;
    ASSERT_TRUE(FillFunctionTree(s(), nodes));
    const QStringList all = dump(nodes);
    EXPECT_EQ(all.first(), "所有功能[0]");
    EXPECT_TRUE(all.contains("  数据管理[1]"));
    EXPECT_TRUE(all.contains("    " + kMaintenanceName + "[2]"));
    // 12's parent 20 comes after it: left out; 20 itself stands.
    EXPECT_FALSE(all.join('\n').contains("[12]"));
    EXPECT_TRUE(all.contains("  后来的模块[20]"));
    // A user with a fonds sees the functions of his roles, by name, each under its parent.
    loginAs("u1");
    ASSERT_TRUE(FillFunctionTree(s(), nodes));
    EXPECT_EQ(dump(nodes), (QStringList{"所有功能[0]", "  档案管理[4]", "    档案管理-只能看个人数据[5]", "  全宗范围[99998]",
                                        "  数据管理[1]", "    " + kMaintenanceName + "[2]"}));
}

TEST(OrgTags, TagsAreReadAsWholeNumbersOnly)
{
    const struct {
        const char* tag;
        char kind;
        std::optional<int> number;
    } cases[] = {
        {"G7", 'G', 7},         {"G0", 'G', 0},          {"U12", 'U', 12},       {"Q001", 'G', std::nullopt},
        {"G", 'G', std::nullopt}, {"", 'G', std::nullopt}, {"G-1", 'G', std::nullopt}, {"G 7", 'G', std::nullopt},
        {"G7 OR 1=1", 'G', std::nullopt}, {"U7", 'G', std::nullopt}, {"G99999999999", 'G', std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TagNumber(QString::fromUtf8(c.tag), QLatin1Char(c.kind)), c.number) << c.tag;
    EXPECT_EQ(TagNumber(QStringLiteral("G٣"), QLatin1Char('G')), std::nullopt);
}

TEST(OrgTags, TheRoleQueryFindsTheFirstNodeContainingTheText)
{
    const QStringList nodes{"默认角色", "单全宗管理员", "用户定义角色", "Abc", "abc"};
    EXPECT_EQ(FindRoleNode(nodes, "角色"), 0);
    EXPECT_EQ(FindRoleNode(nodes, "全宗"), 1);
    EXPECT_EQ(FindRoleNode(nodes, "abc"), 4);  // case counts
    EXPECT_EQ(FindRoleNode(nodes, "ABC"), -1);
}

// ---- the actions ----

class OrgWrites : public OrgDb {
protected:
    QList<int> usersOf(int group) { return dids("SELECT DID FROM S_USER WHERE PID=? ORDER BY DID", {group}); }
    int rowsOf(const QString& table, const QString& column, int value)
    {
        return count(table, QStringLiteral("%1=%2").arg(column).arg(value));
    }
    // Everything that names user 5 (u1) but his request.
    void expectNothingOfUser5()
    {
        EXPECT_EQ(rowsOf("S_USERROLE", "YHID", 5), 0);
        EXPECT_EQ(rowsOf("S_TBLSETTIME", "USERDID", 5), 0);
        for (const QString& row : memberRows())
            EXPECT_FALSE(row.startsWith("S_DAOPER/5/1") || row.startsWith("S_GZOPER/5/1")
                         || row == "S_TMPRIGHT/5/1/0")
                << qPrintable(row);
        // His approval request stays.
        EXPECT_TRUE(memberRows().contains("S_TMPRIGHT/5/1/1"));
    }
    OrgActions actions() { return OrgActions(s()); }
};

TEST_P(OrgWrites, DeletingAUserTakesEveryRowThatNamesHim)
{
    loginAs("ROOT");
    prompter.queueAnswers({false});
    EXPECT_FALSE(actions().DeleteUser(5));
    EXPECT_EQ(prompter.texts(), QStringList{orgtexts::kAskDeleteUser});
    EXPECT_EQ(rowsOf("S_USER", "DID", 5), 1);
    EXPECT_EQ(rowsOf("S_USERROLE", "YHID", 5), 1);

    // u1's window closed long ago: a user who took it over could not log in.
    run("UPDATE S_TBLSETTIME SET SETTIMEEND=SETTIMEBEGIN WHERE USERDID=5");
    const QStringList before = memberRows();
    prompter.queueAnswers({true});
    EXPECT_TRUE(actions().DeleteUser(5));
    EXPECT_EQ(rowsOf("S_USER", "DID", 5), 0);
    expectNothingOfUser5();
    // u3's rows and the group's are untouched.
    QStringList expected = before;
    expected.removeAll("S_DAOPER/5/1");
    expected.removeAll("S_GZOPER/5/1");
    expected.removeAll("S_TMPRIGHT/5/1/0");
    EXPECT_EQ(memberRows(), expected);
    EXPECT_EQ(rowsOf("S_TBLSETTIME", "USERDID", 7), 1);

    // A new user numbered 5, as a program numbering by the largest DID would give him, holds
    // nothing of the old one: he logs in (no stale window), with no role and no right.
    addLoginUser(5, 7, "u5", kPassword);
    loginAs("u5");
    EXPECT_TRUE(StateOf(s()).CurrentUser.RoleText.isEmpty());
    EXPECT_FALSE(HasFunctionRight(s(), "5", "数据管理", kAnyLibrary));
    QString filter;
    ASSERT_TRUE(BuildRowFilter(s(), 5, "D_FILE3", filter, "0", false));
    EXPECT_FALSE(filter.contains("u1 的文件")) << qPrintable(filter);
}

TEST_P(OrgWrites, DeletingAGroupTakesItsUsersAndTheirRowsButNotItsSubGroups)
{
    loginAs("ROOT");
    prompter.queueAnswers({true});
    EXPECT_TRUE(actions().DeleteGroup(7));
    EXPECT_EQ(prompter.texts(), QStringList{orgtexts::kAskDeleteGroup});
    EXPECT_EQ(rowsOf("S_GROUP", "DID", 7), 0);
    EXPECT_EQ(rowsOf("S_USER", "DID", 5), 0);
    expectNothingOfUser5();
    // Group 7's own rows are gone; u3's (user 7) stay.
    EXPECT_EQ(memberRows(), (QStringList{"S_DAOPER/7/1", "S_GZOPER/7/1", "S_TMPRIGHT/5/1/1", "S_TMPRIGHT/6/1/1",
                                         "S_TMPRIGHT/7/1/0"}));
    EXPECT_EQ(rowsOf("S_TBLSETTIME", "USERDID", 7), 1);

    // 办公室 takes u2 with it, not its sub-group 档案科's users.
    addGroup(7, 3, "001", 7, "档案科");
    addUser(5, 7, "u1");
    prompter.queueAnswers({true});
    EXPECT_TRUE(actions().DeleteGroup(3));
    EXPECT_TRUE(usersOf(3).isEmpty());
    EXPECT_EQ(rowsOf("S_USER", "DID", 6), 0);
    EXPECT_EQ(rowsOf("S_GROUP", "DID", 7), 1);
    EXPECT_EQ(usersOf(7), QList<int>{5});
}

TEST_P(OrgWrites, AFailingStatementLeavesTheGroupAndItsUsers)
{
    loginAs("ROOT");
    for (const char* table : {"S_USER", "S_GROUP"}) {
        refuseDeletes(table);
        const QStringList members = memberRows();
        prompter.clear();
        prompter.queueAnswers({true});
        EXPECT_FALSE(actions().DeleteGroup(3)) << table;
        EXPECT_EQ(rowsOf("S_GROUP", "DID", 3), 1) << table;
        EXPECT_EQ(usersOf(3), QList<int>{6}) << table;
        EXPECT_EQ(rowsOf("S_USERROLE", "YHID", 6), 0);
        EXPECT_EQ(memberRows(), members);
        // The question, then the database's message after the rollback.
        ASSERT_EQ(prompter.shown().size(), 2) << table;
        EXPECT_TRUE(prompter.shown()[1].text.contains("forced failure")) << qPrintable(prompter.shown()[1].text);
        run("DROP TRIGGER refused" + QString(isPostgres() ? " ON " + QString(table).toLower() : ""));
    }
    // A user whose delete fails keeps his roles too.
    refuseDeletes("S_USER");
    prompter.queueAnswers({true});
    EXPECT_FALSE(actions().DeleteUser(5));
    EXPECT_EQ(rowsOf("S_USERROLE", "YHID", 5), 1);
    EXPECT_EQ(rowsOf("S_TBLSETTIME", "USERDID", 5), 1);
}

TEST_P(OrgWrites, DeletingARoleTakesItsRightsAndItsUsersLinks)
{
    loginAs("ROOT");
    EXPECT_FALSE(actions().DeleteRole(3, true));
    EXPECT_EQ(prompter.texts(), QStringList{orgtexts::kNoDefaultRoleDelete});
    EXPECT_EQ(rowsOf("S_ROLE", "DID", 3), 1);
    prompter.clear();
    prompter.queueAnswers({true});
    EXPECT_TRUE(actions().DeleteRole(10, false));
    EXPECT_EQ(prompter.texts(), QStringList{orgtexts::kAskDeleteRole});
    EXPECT_EQ(rowsOf("S_ROLE", "DID", 10), 0);
    EXPECT_TRUE(roleRows(10).isEmpty());
    EXPECT_EQ(rowsOf("S_USERROLE", "JSID", 10), 0);
    EXPECT_EQ(roleRows(11).size(), 1);
    // A new role numbered 10 gives u1 nothing.
    addRole(10, "新角色");
    loginAs("u1");
    EXPECT_FALSE(HasFunctionRight(s(), "5", "数据管理", kAnyLibrary));
}

TEST_P(OrgWrites, ACopiedRoleHoldsTheSameRights)
{
    loginAs("ROOT");
    EXPECT_EQ(actions().CopyRole(3, true), -1);
    EXPECT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].text, orgtexts::kNoDefaultRoleCopy);
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Warning);
    const int before = count("S_ROLE");
    const int copy = actions().CopyRole(10, false);
    ASSERT_GT(copy, 11);
    EXPECT_EQ(count("S_ROLE"), before + 1);
    EXPECT_EQ(text("SELECT JSMC FROM S_ROLE WHERE DID=?", {copy}), " ");
    EXPECT_EQ(text("SELECT ISXTMR FROM S_ROLE WHERE DID=?", {copy}), "0");
    EXPECT_EQ(roleRows(copy), roleRows(10));
    EXPECT_TRUE(roleRows(copy).contains("0/99/99998/asdad,001,"));
    // Row numbers above every other.
    EXPECT_EQ(count("S_ROLERIGHT", QStringLiteral("JSID=%1 AND DID<=6").arg(copy)), 0);

    // Given to u2, the copy answers as the original answers u1.
    giveRole(6, copy);
    const struct {
        const char* name;
        int lib;
    } rights[] = {{"数据管理", kAnyLibrary}, {"数据管理-数据维护(个人数据增、改)", 3}, {"数据管理-数据维护(个人数据增、改)", 5},
                  {"档案管理-只能看个人数据", kAnyLibrary}, {"收集整编", kAnyLibrary}};
    QList<bool> ofU1;
    loginAs("u1");
    for (const auto& r : rights)
        ofU1 << HasFunctionRight(s(), "5", QString::fromUtf8(r.name), r.lib);
    loginAs("u2");
    for (int i = 0; i < int(std::size(rights)); ++i)
        EXPECT_EQ(HasFunctionRight(s(), "6", QString::fromUtf8(rights[i].name), rights[i].lib), ofU1[i]) << rights[i].name;
    EXPECT_TRUE(ofU1[0]);
    EXPECT_FALSE(ofU1[4]);
}

TEST_P(OrgWrites, ACopyThatFailsLeavesNoRole)
{
    loginAs("ROOT");
    if (isPostgres()) {
        run("CREATE OR REPLACE FUNCTION refused_insert() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION "
            "'forced failure'; END $$ LANGUAGE plpgsql");
        run("CREATE TRIGGER refused_insert BEFORE INSERT ON s_roleright FOR EACH ROW EXECUTE FUNCTION "
            "refused_insert()");
    } else {
        run("CREATE TRIGGER refused_insert BEFORE INSERT ON S_ROLERIGHT BEGIN SELECT RAISE(ABORT, 'forced "
            "failure'); END");
    }
    const int roles = count("S_ROLE");
    EXPECT_EQ(actions().CopyRole(10, false), -1);
    EXPECT_EQ(count("S_ROLE"), roles);
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_TRUE(prompter.shown()[0].text.contains("forced failure"));
}

TEST_P(OrgWrites, MovingAUserAsksAndTakesHisRoles)
{
    loginAs("ROOT");
    prompter.queueAnswers({false});
    EXPECT_FALSE(actions().MoveUser(5, 3));
    EXPECT_EQ(usersOf(7), QList<int>{5});
    EXPECT_EQ(rowsOf("S_USERROLE", "YHID", 5), 1);
    prompter.queueAnswers({true});
    EXPECT_TRUE(actions().MoveUser(5, 3));
    EXPECT_EQ(prompter.texts(), (QStringList{orgtexts::kAskMoveUser, orgtexts::kAskMoveUser}));
    EXPECT_EQ(usersOf(3), (QList<int>{5, 6}));
    EXPECT_EQ(rowsOf("S_USERROLE", "YHID", 5), 0);
    EXPECT_EQ(rowsOf("S_USERROLE", "YHID", 7), 1);
}

TEST_P(OrgWrites, ANewRoleIsOneBlankNumberedAboveTheOthers)
{
    loginAs("ROOT");
    const int did = actions().AddBlankRole();
    EXPECT_EQ(did, 12);
    EXPECT_EQ(text("SELECT JSMC FROM S_ROLE WHERE DID=?", {did}), " ");
}

PELOR_BOTH_BACKENDS(OrgTrees);
PELOR_BOTH_BACKENDS(OrgWrites);
