// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Department.h"
#include "core/UserState.h"
#include "rights_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks how a user's place in the group tree becomes a department code and an SQL condition over
// archive tables. SetUp lays down groups and users, logIn fills the shared state from them, and
// the tests read state.CurrentUser and state.DeptFilter or run the filter against D_FILE3. Each
// user stands for one shape of the group data: a full chain, a missing group, another fonds, a
// cycle. The last test works on the state object itself, and there the order of filling, adopting
// and clearing matters.
class Department : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        // A skip or a fatal failure in the base only leaves the base's function, so without this
        // return the inserts would run on a database that was not set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Fonds 1: group 12 under 3 under 1, with group codes 5, 6 and 7.
        addDepartmentChain();
        addGroup(20, 0, "2", 9, "分部");      // another fonds
        // Groups 40 and 41 name each other as parent, so a walk that stops only at parent 0 would
        // not end.
        addGroup(40, 41, "1", 1, "甲");       // a cycle in the parent links
        addGroup(41, 40, "1", 2, "乙");
        addUser(10, 12, "u12");
        addUser(11, 99, "lost");               // a group without a row
        addUser(13, 20, "other");
        addUser(14, 40, "cycle");
    }
};

}  // namespace

TEST_P(Department, ChainCodeAndFilterOfALogin)
{
    logIn(10);
    const TCurrentUser& u = state.CurrentUser;
    EXPECT_EQ(u.QZH, "1");
    EXPECT_EQ(u.GroupPath, "12,3,1");
    // The code is the fonds followed by the path, with underscores for the commas: "1" and
    // "12,3,1" give 1_12_3_1.
    EXPECT_EQ(u.BMID, "1_12_3_1");
    // The user's own code comes first. Each further term puts the next group code up the chain
    // right behind the fonds: 5 gives 1_5_12_3_1, then 6 gives 1_6_5_12_3_1.
    EXPECT_EQ(state.DeptFilter,
              "( BMID = '1_12_3_1') OR ( BMID = '1_5_12_3_1') OR ( BMID = '1_6_5_12_3_1') OR "
              "( BMID = '1_7_6_5_12_3_1')");
    EXPECT_EQ(u.DeptName, "档案科");
    // The names are joined from the top group down, the reverse of GroupPath, and without a
    // separator.
    EXPECT_EQ(u.DeptNames, "总部办公室档案科");

    // The filter is a condition the archive tables take: it keeps exactly the four codes.
    defineArchiveTable("D_FILE3");
    // The last four are near misses: a chain without its first or its last group, another fonds,
    // and a longer code that a prefix match would let through.
    const char* codes[] = {"1_12_3_1", "1_5_12_3_1", "1_6_5_12_3_1", "1_7_6_5_12_3_1",
                           "1_3_1", "1_12_3", "2_12_3_1", "1_7_6_5_12_3_1_0"};
    int did = 0;
    for (const char* c : codes)
        run("INSERT INTO D_FILE3(DID,TITLE,BMID) VALUES(?,'t',?)", {++did, QString::fromLatin1(c)});
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE " + state.DeptFilter + " ORDER BY DID"),
              (QList<int>{1, 2, 3, 4}));
}

TEST_P(Department, UsersWithoutAChainInTheirFonds)
{
    struct Case {
        int user;
        const char* groupPath;
        const char* bmid;
    } cases[] = {
        {11, "-1", ""},      // the group has no row
        {13, "20", "2_20"},  // fonds 2 walks its own groups
        {14, "40,41", "1_40_41"},  // the cycle ends at the first group met again
    };
    for (const Case& c : cases) {
        logIn(c.user);
        EXPECT_EQ(state.CurrentUser.GroupPath, c.groupPath) << c.user;
        EXPECT_EQ(state.CurrentUser.BMID, c.bmid) << c.user;
        // Group 99 gives no chain, and an empty filter is then expected instead of a condition
        // with an empty code.
        if (c.user == 11) {
            EXPECT_TRUE(state.DeptFilter.isEmpty());
            EXPECT_TRUE(state.CurrentUser.DeptNames.isEmpty());
        } else {
            EXPECT_FALSE(state.DeptFilter.isEmpty());
        }
    }
}

TEST_P(Department, CyclicChainEndsTheFilter)
{
    // The walk takes 40 with code 1 and 41 with code 2, then meets 40 again and stops, which
    // leaves three terms.
    logIn(14);
    // Own code, then one term per group until a group comes round again.
    EXPECT_EQ(state.DeptFilter, "( BMID = '1_40_41') OR ( BMID = '1_1_40_41') OR ( BMID = '1_2_1_40_41')");
    EXPECT_EQ(state.CurrentUser.DeptNames, "乙甲");
}

TEST_P(Department, GetUserDeptCode)
{
    // Two kinds of miss are told apart: no such user gives an empty text, while a user without a
    // chain in the fonds asked gives "-1".
    struct Case {
        const char* fonds;
        const char* code;
        const char* want;
    } cases[] = {
        {"1", "u12", "1_12_3_1"},
        {"1", "U12", "1_12_3_1"},   // user codes compare without regard to case
        {"1", "nobody", ""},        // no S_USER row
        {"2", "u12", "-1"},         // the group lies in another fonds
        {"1", "lost", "-1"},
        {"1", "cycle", "1_40_41"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetUserDeptCode(s(), c.fonds, c.code), c.want) << c.fonds << " " << c.code;
}

TEST_P(Department, FondsWithAQuoteStaysOneLiteral)
{
    addGroup(50, 0, "a'b", 3, "引号");
    addUser(15, 50, "quote");
    logIn(15);
    // The quote stays single in BMID and is doubled only where the code becomes SQL text, so the
    // filter finds the row stored as a'b_50.
    EXPECT_EQ(state.CurrentUser.BMID, "a'b_50");
    EXPECT_EQ(state.DeptFilter, "( BMID = 'a''b_50') OR ( BMID = 'a''b_3_50')");
    defineArchiveTable("D_FILE3");
    run("INSERT INTO D_FILE3(DID,TITLE,BMID) VALUES(1,'t','a''b_50')");
    EXPECT_EQ(dids("SELECT DID FROM D_FILE3 WHERE " + state.DeptFilter), QList<int>{1});
}

TEST_P(Department, ReloginReplacesOnlyTheUsersPart)
{
    logIn(10);
    state.LoginLogId = 7;
    state.LoginTimeLimited = true;
    state.CurrentModule = "档案管理";
    state.ProgramDir = "/opt/pelor/";
    state.NavPanel = 2;
    state.NavGroup = 1;
    state.NavItem = 3;
    state.NavCaption = "u%p$cmd";
    state.GridFontSize = 12;

    // A login builds on a fresh state and is taken over when it succeeds.
    AppState fresh;
    // Only the state pointer of the copy is changed, so FillUserDepartment writes to fresh and the
    // first login stays whole until AdoptLogin.
    Session other = s();
    other.state = &fresh;
    addUser(16, 20, "second");
    fresh.CurrentUser.DID = "16";
    fresh.CurrentUser.GroupDID = "20";
    fresh.CurrentUser.UserCode = "second";
    fresh.CurrentUser.QZH = "2";
    FillUserDepartment(other);
    fresh.LoginLogId = 8;
    state.AdoptLogin(fresh);

    EXPECT_EQ(state.CurrentUser.UserCode, "second");
    EXPECT_EQ(state.CurrentUser.BMID, "2_20");
    EXPECT_EQ(state.DeptFilter, "( BMID = '2_20') OR ( BMID = '2_9_20')");
    EXPECT_EQ(state.LoginLogId, 8);
    // This was true for the first login and is not set in fresh, so the old limit must not survive
    // the change of user.
    EXPECT_FALSE(state.LoginTimeLimited);
    EXPECT_EQ(state.CurrentModule, "档案管理");
    EXPECT_EQ(state.ProgramDir, "/opt/pelor/");
    EXPECT_EQ(state.NavPanel, 2);
    EXPECT_EQ(state.NavGroup, 1);
    EXPECT_EQ(state.NavItem, 3);
    EXPECT_EQ(state.NavCaption, "u%p$cmd");
    EXPECT_EQ(state.GridFontSize, 12);

    // ClearLogin drops the user, the filter and the log number but keeps module and navigation;
    // Clear below takes those back to their starting values too.
    state.ClearLogin();
    EXPECT_TRUE(state.CurrentUser.UserCode.isEmpty());
    EXPECT_TRUE(state.DeptFilter.isEmpty());
    EXPECT_EQ(state.LoginLogId, -1);
    EXPECT_EQ(state.CurrentModule, "档案管理");
    EXPECT_EQ(state.NavCaption, "u%p$cmd");

    state.Clear();
    EXPECT_TRUE(state.CurrentModule.isEmpty());
    EXPECT_EQ(state.NavPanel, -1);
    EXPECT_EQ(state.GridFontName, "宋体");
    EXPECT_EQ(state.GridFontSize, 9);
}

PELOR_BOTH_BACKENDS(Department);
