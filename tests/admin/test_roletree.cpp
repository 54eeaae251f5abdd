// SPDX-License-Identifier: GPL-3.0-or-later
// The function tree of the role dialog in memory: how catalogue rows become nodes, the click
// rules, and the rows a role is saved as.
#include "admin/roles/RoleRights.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>

using namespace pelor;

namespace {

// Exercises the role tree with literal catalogue rows and types, with no database behind it. A
// test builds the nodes with BuildFunctionRightsTree, may mark granted rights on them, clicks or
// toggles by index, and compares the checks or the rows RowsToWrite returns. Nodes are known by
// their index in Functions(), so the helpers turn captions into indexes and back. That works only
// while captions are unique in the tree.
const QList<ScopeItem> kTypes = {{"3", "文书档案"}, {"5", "科技档案"}};

// 数据管理 with its maintenance granted as a whole, a change right and a batch edit per type;
// 收集整编 with its maintenance and change right.
QList<FunctionCatalogueRow> clickCatalogue()
{
    // The last column decides how many nodes a row gives: 1 makes one node for all types, 0 one
    // node per type. With the two types above, row 4 becomes 批量修改-文书档案 and 批量修改-科技档案, so these
    // seven rows and the root make nine nodes.
    return {
        {1, 0, "数据管理", 1},
        {2, 1, "数据管理-数据维护(个人数据增、改)", 1},
        {3, 1, "数据管理-可以修改移交以后数据", 1},
        {4, 1, "数据管理-批量修改", 0},
        {6, 0, "收集整编", 1},
        {7, 6, "收集整编-数据维护(个人数据增、改)", 1},
        {8, 6, "收集整编-可以修改移交以后数据", 1},
    };
}

int nodeNamed(const RoleRights& r, const QString& text)
{
    // The first match wins. A caption that is not found fails the test without stopping it, and
    // index 0, the root, keeps the caller's next access in range.
    for (int i = 0; i < r.Functions().size(); ++i) {
        if (r.Functions()[i].text == text)
            return i;
    }
    ADD_FAILURE() << "no node " << text.toStdString();
    return 0;
}

QSet<QString> checkedTexts(const RoleRights& r)
{
    QSet<QString> out;
    for (const FunctionNode& n : r.Functions()) {
        if (n.checked)
            out.insert(n.text);
    }
    return out;
}

QSet<QString> texts(const RoleRights& r, const QList<int>& nodes)
{
    // Being a set, the result hides order and repeats: a node reported twice in a click looks the
    // same as one reported once.
    QSet<QString> out;
    for (int n : nodes)
        out.insert(r.Functions()[n].text);
    return out;
}

}  // namespace

TEST(RoleTree, RowsBecomeNodesUnderTheLastNodeOfTheirParent)
{
    RoleRights r;
    QList<int> steps;
    r.BuildFunctionRightsTree(
        {
            {1, 0, " 数据管理 ", 1},
            {2, 1, "数据管理-数据维护(个人数据增、改)", 0},
            {5, 9, "后来的模块-功能", 1},  // parent 9 comes later: not offered
            {9, 0, "后来的模块", 1},
            {11, 0, "借阅", 0},           // a module per type: one node per type
            {12, 11, "借阅-登记", 0},     // hangs under the last of them
        },
        kTypes, [&](int done) { steps << done; });
    // Progress counts catalogue rows, not nodes. Row 5 is counted although it yields no node, and
    // the rows that yield two nodes count once.
    EXPECT_EQ(steps, (QList<int>{1, 2, 3, 4, 5, 6}));

    struct Expect {
        const char* text;
        int functionId, kind, libCode, depth;
        const char* parent;
    } expected[] = {
        {"所有功能", 0, 0, kAnyLibrary, 0, nullptr},
        {"数据管理", 1, 1, kAnyLibrary, 1, "所有功能"},
        {"数据管理-数据维护(个人数据增、改)-文书档案", 2, 0, 3, 2, "数据管理"},
        {"数据管理-数据维护(个人数据增、改)-科技档案", 2, 0, 5, 2, "数据管理"},
        {"后来的模块", 9, 1, kAnyLibrary, 1, "所有功能"},
        {"借阅-文书档案", 11, 0, 3, 1, "所有功能"},
        {"借阅-科技档案", 11, 0, 5, 1, "所有功能"},
        {"借阅-登记-文书档案", 12, 0, 3, 2, "借阅-科技档案"},
        {"借阅-登记-科技档案", 12, 0, 5, 2, "借阅-科技档案"},
    };
    // Fatal on purpose: the loop below indexes Functions() by the expected count.
    ASSERT_EQ(r.Functions().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const FunctionNode& n = r.Functions()[int(i)];
        const Expect& e = expected[i];
        SCOPED_TRACE(e.text);
        EXPECT_EQ(n.text, QString::fromUtf8(e.text));
        EXPECT_EQ(n.gnjd.functionId, e.functionId);
        EXPECT_EQ(n.gnjd.kind, e.kind);
        EXPECT_EQ(n.gnjd.libCode, e.libCode);
        EXPECT_EQ(n.depth, e.depth);
        if (e.parent)
            EXPECT_EQ(r.Functions()[n.parent].text, QString::fromUtf8(e.parent));
        else
            EXPECT_EQ(n.parent, -1);
    }
}

TEST(RoleTree, ClickRules)
{
    struct Case {
        const char* name;
        QStringList checkedBefore;
        QString clicked;
        QSet<QString> checkedAfter;
        QSet<QString> selected;
    };
    const QString dm = "数据管理", maint = "数据管理-数据维护(个人数据增、改)",
                  change = "数据管理-可以修改移交以后数据", batch3 = "数据管理-批量修改-文书档案",
                  batch5 = "数据管理-批量修改-科技档案", sj = "收集整编",
                  sjMaint = "收集整编-数据维护(个人数据增、改)", sjChange = "收集整编-可以修改移交以后数据",
                  root = "所有功能";
    // The selected column is filled only where clicking a change right brings in the maintenance
    // node. Checking the whole module also checks both, yet selects nothing.
    const Case cases[] = {
        {"an unchecked grandchild checks its parent too, not its siblings", {}, batch3, {dm, batch3}, {}},
        {"a checked grandchild unchecks only itself", {dm, batch3, batch5}, batch3, {dm, batch5}, {}},
        {"an unchecked module checks its children, every type among them", {}, dm,
         {dm, maint, change, batch3, batch5}, {}},
        {"a checked module unchecks its children and leaves the root", {root, dm, maint, batch5, sj}, dm,
         {root, sj}, {}},
        {"the root checks children and grandchildren", {}, root,
         {root, dm, maint, change, batch3, batch5, sj, sjMaint, sjChange}, {}},
        {"a checked root unchecks them all", {root, dm, batch3, sj, sjChange}, root, {}, {}},
        {"the collection's change right brings its maintenance", {}, sjChange, {sj, sjChange, sjMaint}, {sjMaint}},
        {"the archive's change right brings its maintenance", {}, change, {dm, change, maint}, {maint}},
        {"unchecking a change right leaves the maintenance", {dm, change, maint}, change, {dm, maint}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoleRights r;
        r.BuildFunctionRightsTree(clickCatalogue(), kTypes);
        GrantedRights granted;
        // A grant is keyed by function and library code together. The two batch edit nodes share
        // function 4 and differ only in 3 and 5.
        for (const QString& t : c.checkedBefore) {
            const TGnjd& g = r.Functions()[nodeNamed(r, t)].gnjd;
            granted.insert({g.functionId, g.libCode});
        }
        r.MarkGrantedFunctions(granted);
        // Marking sets just the granted nodes, with no click rule applied. Without this check a
        // wrong starting state could pass for a wrong click.
        ASSERT_EQ(checkedTexts(r), QSet<QString>(c.checkedBefore.begin(), c.checkedBefore.end()));
        const FunctionClick click = r.ClickFunction(nodeNamed(r, c.clicked));
        EXPECT_EQ(checkedTexts(r), c.checkedAfter);
        EXPECT_EQ(texts(r, click.selected), c.selected);
        // Every node whose check differs from before is reported, and no other.
        QSet<QString> before(c.checkedBefore.begin(), c.checkedBefore.end());
        // The symmetric difference of the two states: from {dm, batch3, batch5} to {dm, batch5} it
        // is {batch3}.
        EXPECT_EQ(texts(r, click.changed), (before - c.checkedAfter) + (c.checkedAfter - before));
    }
}

TEST(RoleTree, RowsToWriteHoldEachPairOnceAndTheFondsScopeLast)
{
    RoleRights r;
    // A type listed twice (two S_DALX rows of one code) gives its nodes twice.
    const QList<ScopeItem> types = {{"3", "文书档案"}, {"3", "文书档案(旧)"}, {"5", "科技档案"}};
    r.BuildFunctionRightsTree({{1, 0, "数据管理", 1}, {2, 1, "数据管理-数据维护(个人数据增、改)", 0}}, types);
    // The list of types gets 文件管理 with tag -1 appended, so it sits at index 3 after the three
    // given here.
    r.FillScopeTrees(types, {{"001", "总部档案馆"}, {"002", "分部档案馆"}, {"003", "三"}}, true);
    r.ClickFunction(0);
    // Index 1 is the second entry of code 3. Its row must carry the code 3, whichever of the two
    // entries was chosen.
    r.ToggleType(1);
    r.ToggleType(3);  // 文件管理
    r.ToggleFonds(0);
    r.ToggleFonds(2);
    // Function rows come first, in tree order, then the chosen types, then the fonds. Function 2
    // has two nodes for code 3, both checked by the click on the root, but gives a single row for
    // it.
    const QList<RightRow> expected = {
        {0, kAnyLibrary, 0, {}},
        {1, kAnyLibrary, 1, {}},
        {0, 3, 2, {}},
        {0, 5, 2, {}},
        {0, 3, kSeeAllDepartmentsFunction, {}},
        {0, -1, kSeeAllDepartmentsFunction, {}},
        {0, 99, kFondsScopeRight, "asdad,001,003,"},
    };
    EXPECT_EQ(r.RowsToWrite(), expected);
    EXPECT_EQ(r.Types().last().text, "文件管理");
    EXPECT_EQ(r.Types().last().tag, "-1");
}

TEST(RoleTree, TheFondsScopeNamesWholeFonds)
{
    RoleRights r;
    r.FillScopeTrees({}, {{"1", "一"}, {"11", "十一"}, {"001", "总部"}}, false);
    // With no fonds checked the text is the bare prefix without a comma, and its row is still
    // written.
    EXPECT_EQ(r.FondsScope(), "asdad");
    EXPECT_EQ(r.RowsToWrite(), (QList<RightRow>{{0, 99, kFondsScopeRight, "asdad"}}));
    // Fonds 11 in scope is no right on fonds 1.
    r.MarkScopes({}, "asdad,11,");
    // Codes are compared whole between the commas. A plain substring search would find 1 inside 11
    // and check this fonds wrongly.
    EXPECT_FALSE(r.Fonds()[0].checked);
    EXPECT_TRUE(r.Fonds()[1].checked);
    EXPECT_FALSE(r.Fonds()[2].checked);
    r.ToggleFonds(2);
    EXPECT_EQ(r.FondsScope(), "asdad,11,001,");
}
