// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalogue_fixture.h"
#include "controls/catalogue/CatalogueNodes.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks how the tree's rows are loaded and how the condition of a node is built. The first
// fixture seeds types, users' rights and a tree with rows that must stay hidden, and compares the
// DIDs loaded under different options. The second seeds a chain of nodes with conditions and list
// rows, and compares the SQL text as well as the records it selects. This helper keeps the order
// of the rows, so the comparisons check sorting too.
QList<int> didsOf(const TreeRecs& recs)
{
    QList<int> out;
    for (const TreeRec& r : recs)
        out << r.DID;
    return out;
}

class CatalogueLoad : public CatalogueDb {
protected:
    void SetUp() override
    {
        CatalogueDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The two numbers after the name tell whether the type has a project and a volume table;
        // type 8 is marked as stopped by a third.
        addType(3, "文书档案", 1, 1);
        addType(5, "照片档案", 0, 1);
        addType(6, "科技档案", 1, 0);
        addType(7, "年度档案", 0, 0);
        addType(8, "停用档案", 0, 0, 1);
        addNode(1, 0, "001", kJdsxFonds, -1, "一号全宗");
        addNode(2, 0, "002", kJdsxFonds, -1, "二号全宗");
        addNode(3, 0, "", kJdsxClass, -1, "公共分类");
        addNode(10, 1, "001", kJdsxArchive, 3, "文书");
        addNode(11, 1, "001", kJdsxArchive, 5, "照片");
        addNode(12, 1, "001", kJdsxArchive, 6, "科技");
        addNode(13, 10, "001", kJdsxData, 3, "二〇二〇", "D_PRJ3.ND='2020'", "100002");
        addNode(14, 10, "001", kJdsxData, 3, "二〇一九", "D_PRJ3.ND='2019'", "100001");
        // The last argument puts nodes 15 and 20 into another variant of the tree, so the default
        // options must not show them.
        addNode(15, 10, "001", kJdsxData, 3, "另一树的数据", {}, {}, 1);
        addNode(16, 1, "001", kJdsxArchive, 8, "停用");
        addNode(-4, 1, "001", kJdsxData, 3, "鉴定批次");
        addNode(20, 0, "", kJdsxClass, -1, "变体", {}, {}, 1);
    }
};

}  // namespace

TEST_P(CatalogueLoad, FondsFilterShowsListedFondsAndRowsWithoutFonds)
{
    struct Case {
        const char* qzh;
        QList<int> top;
    };
    // A fonds is found by its number between two commas. A bare "001" therefore matches none, and
    // ",001,002" loses 002 for want of the closing comma. Blanks around the list do no harm, and
    // node 3, which has no fonds, is shown in each case.
    const Case cases[] = {
        {"", {1, 2, 3}},
        {",001,", {1, 3}},
        {"001", {3}},
        {",001,002,", {1, 2, 3}},
        {" ,002, ", {2, 3}},
        {",001,002", {1, 3}},
    };
    for (const Case& c : cases) {
        TreeRecs rows;
        ASSERT_TRUE(LoadTopRows(db(), options(1, c.qzh), rows));
        EXPECT_EQ(didsOf(rows), c.top) << c.qzh;
    }
}

TEST_P(CatalogueLoad, UsersSeeTheArchiveTypesOfTheirRights)
{
    addUser(2, 12, "clerk");
    addUser(4, 12, "multi");
    addUser(5, 12, "单全宗管理员");
    addUser(6, 12, "nobody");
    addUser(7, 12, "safeadmin");
    addRole(1, "录入员");
    addRole(2, "多全宗管理员");
    giveRole(2, 1);
    giveRole(4, 2);
    // Type 3 is granted twice and must appear once, the list comes out in ascending order, and the
    // -99 row adds nothing: ",3,5,".
    addRoleRight(1, 5, 0, 5);
    addRoleRight(1, 6, 0, 3);
    addRoleRight(1, 7, 0, 3);
    addRoleRight(1, 8, 0, -99);
    struct Case {
        int user;
        QString permitted;
        QList<int> archiveNodes;
    };
    // Users 1, 5 and 7 see all types without any role given here, and user 4 through the role.
    // User 6 has no right and gets an empty list, so no archive node is loaded.
    const Case cases[] = {
        {1, kAllTypes, {10, 11, 12}},
        {2, ",3,5,", {10, 11}},
        {4, kAllTypes, {10, 11, 12}},
        {5, kAllTypes, {10, 11, 12}},
        {6, "", {}},
        {7, kAllTypes, {10, 11, 12}},
    };
    for (const Case& c : cases) {
        QString permitted;
        ASSERT_TRUE(GetPermittedTypes(db(), c.user, permitted));
        EXPECT_EQ(permitted, c.permitted) << c.user;
        TreeRecs rows;
        ASSERT_TRUE(LoadFondsRows(db(), options(c.user), "001", rows));
        QList<int> archive;
        for (const TreeRec& r : rows)
            if (r.JDSX == kJdsxArchive)
                archive << r.DID;
        // Node 16 is missing even for users with all types, because its type 8 is stopped.
        EXPECT_EQ(archive, c.archiveNodes) << c.user;
    }
}

TEST_P(CatalogueLoad, FondsRowsComeByParentAndOrderKeyWithoutHiddenRows)
{
    TreeRecs rows;
    ASSERT_TRUE(LoadFondsRows(db(), options(), "001", rows));
    // Top-level rows, a stopped type, data nodes of another variant and negative DIDs are left out.
    EXPECT_EQ(didsOf(rows), (QList<int>{10, 11, 12, 14, 13}));
    // Node 14 has the key 100001 and comes before 13 with 100002, although its DID is higher.
    EXPECT_EQ(rows[3].AW, "D_PRJ3.ND='2019'");
    EXPECT_EQ(rows[3].BZ, "100001");
    EXPECT_EQ(rows[3].QZH, "001");
    EXPECT_EQ(rows[3].LIBCODE, 3);
    EXPECT_EQ(rows[3].PID, 10);

    TreeLoadOptions variant = options();
    // Variant 1 shows only data node 15; the default options below show the other two and not 15.
    variant.RovVolType = 1;
    rows.clear();
    ASSERT_TRUE(LoadDataRows(db(), variant, "001", 3, rows));
    EXPECT_EQ(didsOf(rows), (QList<int>{15}));
    rows.clear();
    ASSERT_TRUE(LoadDataRows(db(), options(), "001", 3, rows));
    EXPECT_EQ(didsOf(rows), (QList<int>{14, 13}));
}

TEST_P(CatalogueLoad, VariantsOfTheTree)
{
    TreeLoadOptions o = options();
    o.Datatype = "1";
    TreeRecs rows;
    ASSERT_TRUE(LoadTopRows(db(), o, rows));
    EXPECT_EQ(didsOf(rows), (QList<int>{20}));
    o.Datatype = "2";
    rows.clear();
    // An unknown Datatype makes the load fail and leaves the list empty, instead of falling back
    // to another tree.
    EXPECT_FALSE(LoadTopRows(db(), o, rows));
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(TreeOpenError(), "目录树信息库打开错!");
}

TEST_P(CatalogueLoad, ShowModeOfAnArchiveType)
{
    struct Case {
        int code;
        QString table;
        QString mode;
        LevelFlags flags;
    };
    // The first table present decides: type 3 has both and reports the project level only, type 5
    // the volume level, and type 7 with neither falls back to the file table. The mode string
    // still tells which of the two exist.
    const Case cases[] = {
        {3, "D_PRJ3", "11", {true, false, false}},
        {5, "D_VOL5", "01", {false, true, false}},
        {6, "D_PRJ6", "10", {true, false, false}},
        {7, "D_File7", "00", {false, false, true}},
        {9, "", "", {false, false, false}},
    };
    for (const Case& c : cases) {
        // Filled beforehand, so that the unknown type 9 proves the outputs are cleared.
        QString table = "x", mode = "y";
        LevelFlags flags;
        GetShowMode(db(), c.code, table, mode, flags);
        EXPECT_EQ(table, c.table) << c.code;
        EXPECT_EQ(mode, c.mode) << c.code;
        EXPECT_EQ(flags.project, c.flags.project) << c.code;
        EXPECT_EQ(flags.volume, c.flags.volume) << c.code;
        EXPECT_EQ(flags.file, c.flags.file) << c.code;
    }
}

TEST_P(CatalogueLoad, LargestNodeNumber)
{
    EXPECT_EQ(GetMaxMlsDid(db()), 20);
    run("DELETE FROM S_MLS");
    // An empty table gives 0.
    EXPECT_EQ(GetMaxMlsDid(db()), 0);
}

PELOR_BOTH_BACKENDS(CatalogueLoad);

namespace {

class NodeCondition : public CatalogueDb {
protected:
    void SetUp() override
    {
        CatalogueDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addType(7, "年度档案", 0, 0);
        defineYearTable();
        addNode(1, 0, "001", kJdsxFonds, -1, "一号全宗");
        // The archive node's own condition is one no record meets. If the walk up from a data node
        // took it in, the results below would be empty.
        addNode(10, 1, "001", kJdsxArchive, 7, "年度", "D_FILE7.QZH='999'");
        addNode(11, 10, "001", kJdsxData, 7, "秘密", "D_FILE7.MJ='秘密'");
        addNode(12, 11, "001", kJdsxData, 7, "二〇二〇", "D_FILE7.ND='2020'");
        addListRow(1, 12, -1, 40);
        addListRow(2, 12, 41, -1);
        addListRow(3, 12, 44, -1);
        addListRow(4, 12, 45, -1);
        addListRow(5, 11, 46, -1);
    }
};

}  // namespace

TEST_P(NodeCondition, NodePartIsBracketedAndParentsLimitIt)
{
    QString cond;
    ASSERT_TRUE(BuildNodeCondition(db(), 12, cond));
    // The outer brackets matter because AND binds tighter than OR: without them the parent's part
    // would limit only the added records, and a base limit put in front would not reach them.
    // Record 46, added to parent 11, is not passed down; only the parent's AW is.
    EXPECT_EQ(cond,
              "((1=1 AND D_FILE7.ND='2020') AND (DID not in (40)) OR (DID in (41,44,45))) and (D_FILE7.MJ='秘密')");

    addYearRow(1, "2020", "秘密", "001", 0);   // shown
    addYearRow(2, "2019", "秘密", "001", 0);   // not of the year
    addYearRow(40, "2020", "秘密", "001", 0);  // taken out
    addYearRow(41, "2019", "公开", "001", 0);  // added, but not of the parent's level
    addYearRow(44, "2019", "秘密", "001", 0);  // added
    addYearRow(45, "2019", "秘密", "002", 0);  // added, but of another fonds
    addYearRow(46, "2020", "秘密", "001", 1);  // deleted
    addYearRow(47, "2020", "秘密", "002", 0);  // of another fonds
    addYearRow(48, "2020", "公开", "001", 0);  // of the year, not of the parent's level
    const QString where = JoinWhere("STATUS=0 AND QZH='001'", cond);
    // Record 1 matches by year and 44 by the list. Record 41 is listed too, but fails MJ, and 45
    // fails the base limit.
    EXPECT_EQ(dids("SELECT DID FROM D_FILE7 WHERE " + where + " ORDER BY DID"), (QList<int>{1, 44}));
}

TEST_P(NodeCondition, AncestorWalkAndPlainNodes)
{
    addNode(13, 12, "001", kJdsxData, 7, "空条件");
    addNode(14, 13, "001", kJdsxData, 7, "子", "D_FILE7.ND<>'1990'");
    addNode(15, 1, "001", kJdsxData, 7, "顶层数据", "D_FILE7.ND='2021'");
    struct Case {
        int did;
        QString cond;
    };
    // A node's own part starts with 1=1, so a node without a condition still gives valid SQL, as
    // node 1 shows. An unknown DID is no error and gives an empty text.
    const Case cases[] = {
        // A blank parent adds nothing; the walk goes on through it and stops at the archive node.
        {14, "(1=1 AND D_FILE7.ND<>'1990') and (D_FILE7.ND='2020') and (D_FILE7.MJ='秘密')"},
        {15, "(1=1 AND D_FILE7.ND='2021')"},
        {11, "((1=1 AND D_FILE7.MJ='秘密') OR (DID in (46)))"},
        {10, "(1=1 AND D_FILE7.QZH='999')"},
        {1, "(1=1)"},
        {99, ""},
    };
    for (const Case& c : cases) {
        // Preset, so that the empty result for 99 shows the output is overwritten.
        QString cond = "x";
        ASSERT_TRUE(BuildNodeCondition(db(), c.did, cond)) << c.did;
        EXPECT_EQ(cond, c.cond) << c.did;
    }
}

TEST_P(NodeCondition, StoredConditionThatIsNoPlainConditionIsRefused)
{
    addNode(13, 12, "001", kJdsxData, 7, "坏", "1=1; DELETE FROM S_MLS");
    addNode(14, 13, "001", kJdsxData, 7, "坏的子节点", "D_FILE7.ND='2020'");
    QString cond;
    EXPECT_FALSE(BuildNodeCondition(db(), 13, cond));
    // Node 14's own condition is plain; it is refused because the walk meets the bad one of its
    // parent 13.
    EXPECT_FALSE(BuildNodeCondition(db(), 14, cond));
    // Four seeded nodes and the two added here: the second statement stored in AW was not run.
    EXPECT_EQ(count("S_MLS"), 6);
}

TEST_P(NodeCondition, JoinedWithAnEmptyBase)
{
    // A base that is empty or blank must not leave a dangling "and" in front of the condition; an
    // empty condition likewise leaves the base alone.
    EXPECT_EQ(JoinWhere("", "(1=1)"), "(1=1)");
    EXPECT_EQ(JoinWhere("  ", "(1=1)"), "(1=1)");
    EXPECT_EQ(JoinWhere("STATUS=0", ""), "STATUS=0");
    EXPECT_EQ(JoinWhere("STATUS=0", "(1=1)"), "STATUS=0 and (1=1)");
}

PELOR_BOTH_BACKENDS(NodeCondition);
