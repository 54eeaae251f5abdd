// SPDX-License-Identifier: GPL-3.0-or-later
// The user search's list: who is listed for whom, the department labels, the search by name and
// by department, and the group chains the rule dialog's picker follows.
#include "admin_fixture.h"

#include "admin/users/UserDirectory.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// The fixture adds rows to the AdminDb data that the directory must leave out. The tests compare
// whole lists, so a stray row fails them without a check of its own.
class Directory : public AdminDb {
protected:
    void SetUp() override
    {
        AdminDb::SetUp();
        // SetUp is void, so a skip or a fatal failure in the base returns from the base call
        // alone. Without this check the inserts would run on a database that isn't ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Never listed: a group of no fonds, an empty and a missing name, another spelling of
        // ROOT, and two groups that are each other's parent.
        addGroup(20, 0, "999", 1, "无全宗组");
        addGroup(21, 22, "001", 1, "甲");
        addGroup(22, 21, "001", 1, "乙");
        addGroup(23, 23, "001", 1, "自己");
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(30,20,'x1','无全宗')");
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(31,7,'x2','')");
        run("INSERT INTO S_USER(DID,PID,USERCODE) VALUES(32,7,'x3')");
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(33,7,'Root','假根')");
        // Walking up from group 21 gives 22, then 21 again, and group 23 leads to itself. A walk
        // that waits for a top group would not end on these two users.
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(34,21,'x4','循环')");
        run("INSERT INTO S_USER(DID,PID,USERCODE,USERNAME) VALUES(35,23,'x5','自环')");
    }

    // Gives the users as "code name department did" in the order of Users(), so a comparison
    // covers the order too. The numbers in which are positions in Users(); an empty list means no
    // filter.
    QStringList listed(const UserDirectory& d, const QList<int>& which = {})
    {
        QStringList out;
        for (int i = 0; i < d.Users().size(); ++i) {
            if (which.isEmpty() || which.contains(i)) {
                const DirectoryUser& u = d.Users()[i];
                out << QStringLiteral("%1 %2 %3 %4").arg(u.code, u.name, u.department).arg(u.did);
            }
        }
        return out;
    }
};

}  // namespace

TEST_P(Directory, WhoIsListedForWhom)
{
    const QStringList all{"u1 u1名 总部档案馆-总部-档案科 5", "u2 u2名 总部档案馆-总部-办公室 6",
                          "u3 u3名 分部档案馆-财务部 7", "a1 a1名 总部档案馆-总部 8", "a2 a2名 分部档案馆-财务部 9"};
    // a1 and u1 get the three users of 总部档案馆, and u3 gets the two of 分部档案馆. a2 belongs to 分部档案馆
    // too, yet gets the whole list as ROOT does.
    const QStringList own{all[0], all[1], all[3]};
    struct Case {
        const char* login;
        QStringList expected;
    } cases[] = {{"ROOT", all}, {"a2", all}, {"a1", own}, {"u1", own}, {"u3", {all[2], all[4]}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        loginAs(c.login);
        UserDirectory d;
        ASSERT_TRUE(d.Load(s())) << qPrintable(db().lastError());
        EXPECT_EQ(listed(d), c.expected);
    }
}

TEST_P(Directory, SearchingByNameAndByDepartment)
{
    loginAs("ROOT");
    UserDirectory d;
    ASSERT_TRUE(d.Load(s()));
    using By = UserDirectory::SearchBy;
    struct Case {
        const char* text;
        By by;
        QStringList codes;
    } cases[] = {
        {"档案科", By::Department, {"u1"}},
        {"总部", By::Department, {"u1", "u2", "a1"}},
        {"办公室", By::Department, {"u2"}},
        {"分部档案馆-财务部", By::Department, {"u3", "a2"}},
        {"u1", By::Name, {"u1"}},
        {"名", By::Name, {"u1", "u2", "u3", "a1", "a2"}},
        {"U1", By::Name, {}},  // case-sensitive
        {"档案科", By::Name, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        QStringList codes;
        // Search returns positions in Users(), not DIDs, so they are turned into codes here. 总部
        // matches as a part of the label and finds u1, u2 and a1.
        for (int i : d.Search(QString::fromUtf8(c.text), c.by))
            codes << d.Users()[i].code;
        EXPECT_EQ(codes, c.codes);
    }
}

TEST_P(Directory, GroupChainsFollowTheParentsFromTheTopGroup)
{
    GroupChains chains;
    ASSERT_TRUE(LoadGroupChains(s(), chains));
    ASSERT_TRUE(chains.contains(7));
    const GroupChain& c = chains[7];
    EXPECT_EQ(c.qzh, "001");
    EXPECT_EQ(c.fondsName, "总部档案馆");
    EXPECT_EQ(c.dids, (QList<int>{1, 3, 7}));
    EXPECT_EQ(c.names, (QStringList{"总部", "办公室", "档案科"}));
    // The label takes the fonds, the top group and the group itself: for 1, 3, 7 the middle group
    // 办公室 drops out. For group 1 the top group is the group itself and is named once.
    EXPECT_EQ(UserDirectory::DepartmentLabel(c), "总部档案馆-总部-档案科");
    EXPECT_EQ(UserDirectory::DepartmentLabel(chains[1]), "总部档案馆-总部");
    // Groups of no fonds and groups whose parents go round are in no chain.
    for (int did : {20, 21, 22, 23})
        EXPECT_FALSE(chains.contains(did)) << did;
    EXPECT_EQ(chains.size(), 4);

    const QString fonds = "002";
    // chains still holds the four entries 1, 3, 7 and 9 from the first load. Finding 9 alone
    // afterwards shows that a load replaces the content as well as filtering by fonds.
    ASSERT_TRUE(LoadGroupChains(s(), chains, &fonds));
    EXPECT_EQ(chains.keys(), QList<int>{9});
}

PELOR_BOTH_BACKENDS(Directory);
