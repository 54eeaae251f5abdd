// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/FunctionRights.h"
#include "core/RowFilter.h"
#include "rights_fixture.h"

#include <vector>

using namespace pelor;
using namespace pelor::test;

namespace {

// One row of S_GZOPER, a condition that grants or refuses the table rows it matches.
struct Rule {
    // Decides how gid is read: 1 makes it a user's DID, 0 a group number.
    int isUser;
    int gid;
    // An SQL condition on the archive table. It is put into the filter in parentheses; one of
    // blanks alone is passed over.
    const char* gz;
    // Five characters, of which the row filter reads the first: 1 grants, 2 refuses.
    const char* qx;
    // The workspace the rule belongs to, "0" for the archive and "1" for collection.
    // BuildRowFilter takes the rules whose text equals its own argument; BuildRuleFilter ignores
    // it.
    const char* bz;
};

// Filters are judged by the rows they let through. Six rows, differing in department, fonds and
// creator, are put into a file table and a volume table; a test sets the default and the rules,
// builds a filter and reads back the visible DIDs.
class RowFilter : public RightsDb {
protected:
    void SetUp() override
    {
        RightsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"S_MROPER", "S_GZOPER"});
        // defineTables can fail fatally as well, and that ends only the helper, not SetUp.
        if (HasFatalFailure())
            return;
        defineArchiveTable("D_FILE3");
        defineArchiveTable("D_VOL3");
        addDepartmentChain();
        addUser(10, 12, "clerk");
        addUser(11, 99, "nogroup");
        addRole(5, "档案员");
        giveRole(10, 5);
        giveRole(11, 5);
        // The department filter of clerk covers rows 1, 2 and 6, fonds 2 holds rows 2, 4, 5 and 6,
        // and clerk created rows 1 and 4. The expected lists below are built from these three
        // sets.
        struct Row {
            int did;
            const char* bmid;
            const char* qzh;
            const char* creator;
        } rows[] = {
            {1, "1_12_3_1", "1", "clerk"},   // the own department
            {2, "1_5_12_3_1", "2", "other"}, // the department chain, fonds 2
            {3, "9_9", "1", "other"},        // another department
            {4, "9_9", "2", "clerk"},
            {5, "9_9", "2", "other"},
            {6, "1_12_3_1", "2", "other"},
        };
        for (const Row& r : rows) {
            // Both tables get the same rows, so a different result for files and volumes can come
            // only from the rules of the table.
            for (const char* t : {"D_FILE3", "D_VOL3"})
                run(QStringLiteral("INSERT INTO %1(DID,TITLE,BMID,QZH,CREATOR) VALUES(?,'t',?,?,?)").arg(t),
                    {r.did, r.bmid, r.qzh, r.creator});
        }
    }

    // Replaces the default right; nullptr leaves the table without a row, which is a case of its
    // own.
    void setDefault(const char* qx)
    {
        run("DELETE FROM S_MROPER");
        if (qx)
            run("INSERT INTO S_MROPER(DID,LIBCODE,DBTYPE,QX) VALUES(1,3,2,?)", {QString::fromLatin1(qx)});
    }
    // Replaces the rules of all tables, numbering them from 1 in list order. A test can thus store
    // rules in another order than the one they must be applied in.
    void setRules(const std::vector<Rule>& rules, const char* table = "D_FILE3")
    {
        run("DELETE FROM S_GZOPER");
        int did = 0;
        for (const Rule& r : rules)
            run("INSERT INTO S_GZOPER(DID,SRCTBL,GID,LIBCODE,GZ,QX,ISUSER,BZ) VALUES(?,?,?,3,?,?,?,?)",
                {++did, table, r.gid, QString::fromUtf8(r.gz), r.qx, r.isUser, r.bz});
    }
    // Grants the function to role 5 (registering it first).
    void grant(const QString& name, int libCode)
    {
        ASSERT_TRUE(RegisterFunction(s(), name, libCode));
        // The DID is given at registration, so it is looked up by name. A function for any library
        // is granted with flag 1 and library 0, one for a single library with flag 0 and its
        // number.
        const int did = text("SELECT DID FROM S_XTGN WHERE GNMC=?", {name}).toInt();
        addRoleRight(5, did, libCode == kAnyLibrary ? 1 : 0, libCode == kAnyLibrary ? 0 : libCode);
    }
    // Runs the filter as a WHERE condition, so its parentheses and syntax are tried out along with
    // its meaning.
    QList<int> visible(const QString& filter, const char* table = "D_FILE3")
    {
        return dids(QStringLiteral("SELECT DID FROM %1 WHERE %2 ORDER BY DID").arg(table, filter));
    }
};

const Rule kGroupRefusesFonds2{0, 3, "QZH='2'", "21111", "0"};
const Rule kUserGrantsRow5{1, 10, "DID=5", "11111", "0"};

}  // namespace

TEST_P(RowFilter, DefaultsRulesAndDepartment)
{
    // rows lists the DIDs that must stay visible. With a default that grants, the filter is
    // (everything minus refusals) plus grants: 1 and 3, then 5. With one that refuses, it is
    // (department rows plus grants) minus refusals: 1, 2, 5 and 6 lose fonds 2, and row 1 is left.
    // A missing default counts as refusing, and skipDefault as granting.
    struct Case {
        const char* what;
        const char* defaultQx;  // nullptr: no S_MROPER row
        bool skipDefault;
        std::vector<Rule> rules;
        const char* bz;
        QList<int> rows;
    } cases[] = {
        // Default granted: a grant stands outside the refusals, so row 5 shows in fonds 2.
        {"granted", "11111", false, {kGroupRefusesFonds2, kUserGrantsRow5}, "0", {1, 3, 5}},
        // Default refused: the department rows or the granted ones, minus fonds 2.
        {"refused", "21111", false, {kGroupRefusesFonds2, kUserGrantsRow5}, "0", {1}},
        {"no default row", nullptr, false, {kGroupRefusesFonds2, kUserGrantsRow5}, "0", {1}},
        {"refused, no rules", "21111", false, {}, "0", {1, 2, 6}},
        {"skip the default", "21111", true, {kGroupRefusesFonds2, kUserGrantsRow5}, "0", {1, 3, 5}},
        {"only a grant", "21111", false, {kUserGrantsRow5}, "0", {1, 2, 5, 6}},
        {"only the first mask character", "12222", false, {{1, 10, "DID=3", "12222", "0"}}, "0",
         {1, 2, 3, 4, 5, 6}},
        {"rules of the other workspace", "11111", false,
         {{0, 3, "QZH='2'", "21111", "1"}, {1, 10, "DID=1", "21111", "1"}}, "0", {1, 2, 3, 4, 5, 6}},
        {"collection rules", "11111", false,
         {{0, 3, "QZH='2'", "21111", "1"}, {1, 10, "DID=1", "21111", "0"}}, "1", {1, 3}},
        {"another user's and group's rules", "11111", false,
         {{1, 11, "DID=1", "21111", "0"}, {0, 4, "DID=3", "21111", "0"}}, "0", {1, 2, 3, 4, 5, 6}},
        {"an ancestor group's rule", "11111", false, {{0, 1, "DID=3", "21111", "0"}}, "0", {1, 2, 4, 5, 6}},
        {"a blank condition is no rule", "21111", false, {{1, 10, "  ", "11111", "0"}}, "0", {1, 2, 6}},
    };
    // As user 10 in group 12, clerk is reached by rules for that user and for the groups in the
    // chain above, such as 3 and 1, but not by those for user 11 or group 4.
    logIn(10);
    for (const Case& c : cases) {
        setDefault(c.defaultQx);
        setRules(c.rules);
        QString filter;
        ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, c.bz, c.skipDefault)) << c.what;
        EXPECT_EQ(visible(filter), c.rows) << c.what << ": " << filter.toStdString();
    }
}

TEST_P(RowFilter, ExactTexts)
{
    // The texts are compared to the blank. They show where the grant stands: outside the refusal
    // when the default grants, inside it when the default refuses.
    logIn(10);
    setRules({kGroupRefusesFonds2, kUserGrantsRow5});
    QString filter;
    setDefault("11111");
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(filter, "(( 1=1  and not (QZH='2')   )  or (DID=5)  ) ");
    setDefault("21111");
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(filter, "(((" + state.DeptFilter + " )  or (DID=5)  )  and not (QZH='2')   ) ");

    // Only the user code changes; the refusing default and both rules stay in place, and root is
    // still given everything by both functions.
    state.CurrentUser.UserCode = "root";
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(filter, " 1=1 ");
    ASSERT_TRUE(BuildRuleFilter(s(), 0, "D_FILE3", filter));
    EXPECT_EQ(filter, " 1=1 ");
}

TEST_P(RowFilter, UserWithoutDepartmentSeesOnlyGrants)
{
    logIn(11);
    // The rest of the test rests on this empty filter. With a default that refuses and no grant,
    // the result must be a condition that matches nothing, not an empty or broken one.
    ASSERT_TRUE(state.DeptFilter.isEmpty());
    setDefault("21111");
    setRules({{1, 11, "DID=5", "11111", "0"}});
    QString filter;
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(visible(filter), QList<int>{5});
    setRules({});
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(visible(filter), QList<int>{});
    // Default granted: everything, as for any user.
    setDefault("11111");
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(visible(filter).size(), 6);
}

// A right here narrows what its holder sees: it leaves the rows he created, 1 and 4 for clerk.
// Each workspace has its own such right, and the right to see all departments cancels the limit.
TEST_P(RowFilter, PersonalDataRights)
{
    setDefault("11111");
    setRules({});
    struct Case {
        const char* what;
        const char* personal;  // the right granted to the role, or nullptr
        bool allDepartments;
        const char* bz;
        QList<int> rows;
    } cases[] = {
        {"no limit", nullptr, false, "0", {1, 2, 3, 4, 5, 6}},
        {"own rows of the archive", "档案管理-只能看个人数据", false, "0", {1, 4}},
        {"the archive right does not limit collection", "档案管理-只能看个人数据", false, "1", {1, 2, 3, 4, 5, 6}},
        {"own rows of the collection", "收集整编-只能看个人数据", false, "1", {1, 4}},
        {"all departments lifts it", "档案管理-只能看个人数据", true, "0", {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : cases) {
        run("DELETE FROM S_ROLERIGHT");
        if (c.personal)
            grant(QString::fromUtf8(c.personal), kAnyLibrary);
        if (c.allDepartments)
            grant("查看所有部门数据", 3);
        // The login follows the grants, so anything it reads of the user's rights is that of the
        // present case.
        logIn(10);
        QString filter;
        ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, c.bz, false)) << c.what;
        EXPECT_EQ(visible(filter), c.rows) << c.what << ": " << filter.toStdString();
        // Two expected rows mark the limited cases. There the creator condition comes first and is
        // joined by "and" to the filter made from default and rules.
        if (c.personal && c.rows.size() == 2) {
            EXPECT_TRUE(filter.startsWith(" ((creator='clerk' ) and ((")) << filter.toStdString();
        }
    }
    // The rights asked for are registered, the department right per archive type.
    EXPECT_EQ(count("S_XTGN", "GNMC='查看所有部门数据' AND DID=99999 AND ISXTGN=0"), 1);
    // Several cases ask for the same right, and it must still be registered once.
    EXPECT_EQ(count("S_XTGN", "GNMC='档案管理-只能看个人数据'"), 1);
    EXPECT_EQ(count("S_XTGN", "GNMC='收集整编-只能看个人数据'"), 1);

    // A user code with a quote stays one literal.
    addUser(12, 12, "o'neil");
    // Row 6 is the only one with this creator. The quote in the code has to be doubled in the
    // filter as it is here, or the literal would end after the o.
    run("UPDATE D_FILE3 SET CREATOR='o''neil' WHERE DID=6");
    giveRole(12, 5);
    run("DELETE FROM S_ROLERIGHT");
    grant("档案管理-只能看个人数据", kAnyLibrary);
    logIn(12);
    QString filter;
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(visible(filter), QList<int>{6});
}

// BuildRuleFilter knows no department: it starts from everything, or from nothing if the default
// begins with 2, and applies the rules in turn, groups by rising number and the user's last. A
// refusal takes rows away, a grant adds them, so the last rule that covers a row decides.
TEST_P(RowFilter, RuleOnlyFilter)
{
    logIn(10);
    struct Case {
        const char* what;
        const char* defaultQx;
        std::vector<Rule> rules;
        QList<int> rows;
    } cases[] = {
        {"no default row grants", nullptr, {}, {1, 2, 3, 4, 5, 6}},
        {"a default that refuses", "21111", {}, {}},
        {"a default that grants", "11111", {}, {1, 2, 3, 4, 5, 6}},
        {"an unknown default grants", "01111", {}, {1, 2, 3, 4, 5, 6}},
        {"group refusal, then user grant", nullptr, {kGroupRefusesFonds2, kUserGrantsRow5}, {1, 3, 5}},
        {"refused by default, user grant", "21111", {kGroupRefusesFonds2, kUserGrantsRow5}, {5}},
        // The user's rule comes after the group's and decides the rows it covers.
        {"user refusal beats group grant", "21111",
         {{1, 10, "DID=1", "21111", "0"}, {0, 12, "QZH='1'", "11111", "0"}}, {3}},
        // Among group rules the larger group number comes later.
        {"larger group decides", "21111",
         {{0, 12, "QZH='1'", "21111", "0"}, {0, 3, "QZH='1'", "11111", "0"}}, {}},
        {"the module text does not matter", "21111", {{1, 10, "DID=2", "11111", "1"}}, {2}},
    };
    // In "larger group decides" group 3 first grants rows 1 and 3, then group 12 refuses them, and
    // none is left. The rules are stored the other way round, so applying them by DID would show
    // both rows.
    for (const Case& c : cases) {
        setDefault(c.defaultQx);
        setRules(c.rules);
        QString filter;
        ASSERT_TRUE(BuildRuleFilter(s(), 0, "D_FILE3", filter)) << c.what;
        EXPECT_EQ(visible(filter), c.rows) << c.what << ": " << filter.toStdString();
    }
    setDefault(nullptr);
    setRules({kGroupRefusesFonds2, kUserGrantsRow5});
    QString filter;
    ASSERT_TRUE(BuildRuleFilter(s(), 0, "D_FILE3", filter));
    // Each rule wraps what was built before it in a new pair of parentheses, which keeps the order
    // of the rules whatever "and" and "or" bind to.
    EXPECT_EQ(filter, "((1=1 and not (QZH='2'))  or (DID=5)) ");
}

TEST_P(RowFilter, OtherLevelsAndFailures)
{
    logIn(10);
    setDefault("11111");
    // The rule is stored for the volume table and hides fonds 2 there, leaving rows 1 and 3.
    setRules({{1, 10, "QZH='2'", "21111", "0"}}, "D_VOL3");
    QString filter;
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_VOL3", filter, "0", false));
    EXPECT_EQ(visible(filter, "D_VOL3"), (QList<int>{1, 3}));
    ASSERT_TRUE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(visible(filter).size(), 6);  // the volume's rules are not the file's

    // A table the catalogue does not list, or that is no archive table, keeps the filter.
    run("CREATE TABLE D_FILE8 (DID int)");
    for (const char* table : {"D_FILE8", "S_USER", "D_FILE3 WHERE 1=1 --", "D_FILEX"}) {
        // A text no filter would have, so that any write to the output on failure shows. A caller
        // must look at the return value, as the old filter is still in the string.
        filter = "kept";
        EXPECT_FALSE(BuildRowFilter(s(), 0, table, filter, "0", false)) << table;
        EXPECT_EQ(filter, "kept");
        EXPECT_FALSE(BuildRuleFilter(s(), 0, table, filter)) << table;
        EXPECT_EQ(filter, "kept");
    }
    // A database error reaches the caller, who keeps the filter.
    run("DROP TABLE S_GZOPER");
    // The default can still be read while the rules cannot; a filter built from the default alone
    // would show rows that a rule refuses.
    filter = "kept";
    EXPECT_FALSE(BuildRowFilter(s(), 0, "D_FILE3", filter, "0", false));
    EXPECT_EQ(filter, "kept");
}

PELOR_BOTH_BACKENDS(RowFilter);
