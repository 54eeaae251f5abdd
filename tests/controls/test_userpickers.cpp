// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/trees/UserPickers.h"
#include "trees_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the two trees built from fonds, groups and users, the department codes, the marks of
// picked users and the fonds a role opens. The fixture writes one set of rows, with spaces around
// some names and one user whose group does not exist, and the tests fill trees from it.
// FillUserAndGroupTree is compared as an indented outline, FillUserListTree by captions and keys.
// The tests of visible fonds first write a role right and log a user in, since the result depends
// on both.
template <typename Nodes>
QStringList captions(const Nodes& nodes)
{
    QStringList out;
    for (const auto& n : nodes)
        out << n.caption;
    return out;
}

// Every node depth first, as "caption" lines indented by depth.
void outline(const UserGroupNodes& nodes, QStringList& out, int depth = 0)
{
    for (const UserGroupNode& n : nodes) {
        out << QString(depth * 2, QLatin1Char(' ')) + n.caption;
        outline(n.children, out, depth + 1);
    }
}

// Collects users in the order the outline shows them, a node before its children, so tests can
// address them by index.
void usersOf(const UserGroupNodes& nodes, QList<tUserAndGroupRecord>& out)
{
    for (const UserGroupNode& n : nodes) {
        if (n.rec.kind == kUserNode)
            out << n.rec;
        usersOf(n.children, out);
    }
}

class UserPickers : public TreesDb {
protected:
    void SetUp() override
    {
        TreesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addFonds(0, "0", "全部");
        addFonds(1, "001", " 总局 ");
        addFonds(2, "002", "分局");
        addFonds(3, "003", "空局");
        addGroup(3, 0, "001", 1, "办公室");
        addGroup(7, 3, "001", 2, " 档案科 ");
        addGroup(8, 0, "002", 3, "综合科");
        addUser(21, 7, "u21");
        addUser(20, 3, "u20");
        addUser(22, 8, "u22");
        addUser(23, 99, "u23");  // its group is gone
        // The spaces around the name tell the trees apart: the picker keeps them in the caption,
        // the user list trims the caption but not USERNAME.
        run("UPDATE S_USER SET USERNAME=? WHERE DID=21", {" 张三 "});
    }
};

}  // namespace

TEST_P(UserPickers, TreeOfFondsGroupsAndUsers)
{
    UserGroupNodes nodes;
    ASSERT_TRUE(FillUserAndGroupTree(s(), nodes));
    QStringList lines;
    outline(nodes, lines);
    // Each depth adds two spaces, so the group at depth 3 has six plus the one from its own name.
    // Fonds names are trimmed in captions, users come before sub-groups, and u23 is absent because
    // group 99 does not exist.
    EXPECT_EQ(lines, (QStringList{"0{全部}", "  001{总局}", "    办公室", "      u20", "       档案科 ",
                                  "         张三 ", "  002{分局}", "    综合科", "      u22", "  003{空局}"}));
    QList<tUserAndGroupRecord> users;
    usersOf(nodes, users);
    ASSERT_EQ(users.size(), 3);
    const tUserAndGroupRecord& zhang = users[1];
    EXPECT_EQ(zhang.DID, 21);
    EXPECT_EQ(zhang.PID, 7);
    EXPECT_EQ(zhang.USERCODE, "u21");
    EXPECT_EQ(zhang.USERNAME, " 张三 ");
    EXPECT_EQ(zhang.QZH, "001");
    EXPECT_EQ(zhang.QZMC, " 总局 ");
    // The code is the fonds number, the user's own group, then its parents going up: group 7 lies
    // in group 3, whose parent 0 ends the walk.
    EXPECT_EQ(zhang.DeptCode, "001_7_3");
    EXPECT_EQ(zhang.name, "0{全部}-001{总局}-办公室- 档案科 ");
    EXPECT_EQ(users[0].DeptCode, "001_3");
    const tUserAndGroupRecord& fonds = nodes[0].children[0].rec;
    EXPECT_EQ(fonds.kind, kFondsNode);
    EXPECT_EQ(fonds.DID, 1);
    EXPECT_EQ(fonds.QZH, "001");
    EXPECT_EQ(nodes[0].children[0].children[0].rec.kind, kGroupNode);
    EXPECT_EQ(nodes[0].children[0].children[0].rec.DID, 3);
}

TEST_P(UserPickers, DepartmentCodes)
{
    // A marker value: asking for a code must not change the logged-in user's own department.
    state.CurrentUser.BMID = "keep";
    EXPECT_EQ(UserDepartmentCode(s(), "7", "001"), "001_7_3");
    EXPECT_EQ(UserDepartmentCode(s(), "99", "001"), "");
    EXPECT_EQ(UserDepartmentCode(s(), "7", "002"), "");  // not a group of that fonds
    EXPECT_EQ(state.CurrentUser.BMID, "keep");
}

TEST_P(UserPickers, CyclesInTheGroupsEnd)
{
    // A group numbered 0 at the top is its own sub-group; 40 and 41 are each other's parents.
    addGroup(0, 0, "001", 9, "零组");
    addGroup(40, 41, "001", 9, "甲");
    addGroup(41, 40, "001", 9, "乙");
    addGroup(42, 40, "001", 9, "丙");
    addUser(24, 42, "u24");
    UserGroupNodes nodes;
    ASSERT_TRUE(FillUserAndGroupTree(s(), nodes));
    QStringList lines;
    outline(nodes, lines);
    // The match is exact, so the four leading spaces also pin the group to depth 2, directly below
    // its fonds.
    EXPECT_EQ(lines.count("    零组"), 1);
    EXPECT_EQ(lines.filter("办公室").size(), 1);
    QList<tUserAndGroupRecord> users;
    usersOf(nodes, users);
    // Every department code the tree computed is the one the database walk gives.
    for (const tUserAndGroupRecord& u : users)
        EXPECT_EQ(u.DeptCode, UserDepartmentCode(s(), QString::number(u.PID), u.QZH)) << u.DID;
    // The walk goes 42, 40, 41 and stops there, because the parent of 41 is 40, which it has
    // already passed.
    EXPECT_EQ(UserDepartmentCode(s(), "42", "001"), "001_42_40_41");
}

TEST(UserMarks, SingleMovesTheMarkMultiToggles)
{
    UserMarks single(false);
    single.Click(5);
    single.Click(8);
    EXPECT_EQ(single.Marked(), (QList<int>{8}));
    single.Click(8);  // the marked user again stays marked
    EXPECT_EQ(single.Marked(), (QList<int>{8}));
    EXPECT_EQ(single.LastChecked(), 8);
    UserMarks multi(true);
    multi.Click(9);
    multi.Click(2);
    multi.Click(5);
    multi.Click(9);
    // The second click on 9 takes its mark away, and the rest come back in ascending order, not in
    // click order.
    EXPECT_EQ(multi.Marked(), (QList<int>{2, 5}));
    EXPECT_EQ(UserMarks().LastChecked(), -1);
}

TEST_P(UserPickers, RoleFondsItems)
{
    addRole(1, "借阅员");
    giveRole(20, 1);
    logIn(20);
    struct Case {
        const char* bz;
        QStringList items;
    };
    // An item counts only when a comma closes it: "001,002" gives just 001, because 002 has no
    // comma after it. A quote is kept as part of the number.
    const Case cases[] = {
        {"001,002,", {"001", "002"}},
        {"001,002", {"001"}},
        {"00'1,", {"00'1"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Rights from the previous case would add their fonds to this one, so the table is emptied
        // first.
        run("DELETE FROM S_ROLERIGHT");
        addRoleRight(1, 99998, 1, -99, c.bz);
        EXPECT_EQ(LoadRoleFonds(s()), c.items) << c.bz;
    }
}

TEST_P(UserPickers, UserListLimitedToTheVisibleFonds)
{
    addRole(1, "借阅员");
    giveRole(20, 1);
    struct Case {
        const char* bz;  // nullptr: no right
        const char* roleText;
        QStringList fonds;
        bool root;
    };
    // The right's text sets the fonds shown, with the same comma rule as above. Without a right,
    // user 20 sees only 001, the fonds of group 3, and the role text in the last case opens all
    // three without a right. The text with quotes is one item that matches no fonds, so the root
    // stays childless.
    const Case cases[] = {
        {"001,002,", "", {"001{总局}", "002{分局}"}, true},
        {"001,002", "", {"001{总局}"}, true},
        {nullptr, "", {"001{总局}"}, false},  // the own fonds; the root row is of another
        {"x') OR ('1'='1,", "", {}, true},
        {nullptr, "(多全宗管理员)", {"001{总局}", "002{分局}", "003{空局}"}, true},
    };
    for (const Case& c : cases) {
        run("DELETE FROM S_ROLERIGHT");
        if (c.bz)
            addRoleRight(1, 99998, 1, -99, c.bz);
        logIn(20, c.roleText);
        UserListNodes nodes;
        ASSERT_TRUE(FillUserListTree(s(), nodes));
        SCOPED_TRACE(c.bz ? c.bz : "none");
        // Without the root row the fonds are themselves the top nodes. value(0) yields a default
        // node on an empty list, so a missing root fails the checks below instead of reading out
        // of range.
        const UserListNodes& fonds = c.root ? nodes.value(0).children : nodes;
        if (c.root) {
            EXPECT_EQ(nodes.size(), 1);
            EXPECT_EQ(nodes.value(0).key, "G0");
        }
        EXPECT_EQ(captions(fonds), c.fonds);
    }
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(UserPickers, UserListNodes)
{
    logIn(20, "(多全宗管理员)");
    UserListNodes nodes;
    ASSERT_TRUE(FillUserListTree(s(), nodes));
    const UserListNode& fonds = nodes[0].children[0];
    EXPECT_EQ(fonds.key, "Q001");
    ASSERT_EQ(captions(fonds.children), (QStringList{"办公室"}));
    const UserListNode& office = fonds.children[0];
    // Keys carry a letter before the number, Q for a fonds and G for a group.
    EXPECT_EQ(office.key, "G3");
    ASSERT_EQ(captions(office.children), (QStringList{"u20", "档案科"}));
    EXPECT_TRUE(office.children[0].isUser);
    const UserListNode& zhang = office.children[1].children.value(0);
    EXPECT_EQ(zhang.caption, "张三");
    EXPECT_EQ(zhang.USERNAME, " 张三 ");
    EXPECT_EQ(zhang.USERCODE, "u21");
    EXPECT_EQ(zhang.imageIndex, 3);
    EXPECT_EQ(zhang.selectedIndex, 4);
}

TEST_P(UserPickers, UserListWithoutFondsTableTells)
{
    logIn(20);
    run("DROP TABLE S_QZH");
    UserListNodes nodes;
    EXPECT_FALSE(FillUserListTree(s(), nodes));
    EXPECT_TRUE(prompter.hasShown("全宗信息库打开错!"));
    UserGroupNodes picker;
    EXPECT_FALSE(FillUserAndGroupTree(s(), picker));
}

PELOR_BOTH_BACKENDS(UserPickers);
