// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/trees/ClassScheme.h"
#include "controls/trees/FlbQuery.h"
#include "trees_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Two overloads, because ClassNode and FlbNode are separate types that both have a caption.
// Keeping the order lets tests check sorting as well.
QStringList captions(const ClassNodes& nodes)
{
    QStringList out;
    for (const ClassNode& n : nodes)
        out << n.caption;
    return out;
}

QStringList captions(const FlbNodes& nodes)
{
    QStringList out;
    for (const FlbNode& n : nodes)
        out << n.caption;
    return out;
}

// Sets up type 3 with four classes. The blanks around the type name and around the code of class
// 10 are deliberate: ClassScheme trims them, while the Flb functions show and match the code as
// stored.
class ClassTrees : public TreesDb {
protected:
    void SetUp() override
    {
        TreesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addType(3, " 文书档案 ");
        // A with B (with C) and a name holding a bracket; D alone.
        addClass(3, 10, 0, " A ", "行政[旧]");
        addClass(3, 11, 10, "B", "人事");
        addClass(3, 12, 11, "C", "任免");
        addClass(3, 13, 0, "D", "其他");
    }
    // The chain of a class path, the node first and the root last.
    QList<ClassNodeRec> chainOf(const ClassScheme& scheme, const QList<int>& pathDids)
    {
        // Starts with the root and puts each found node in front, so path {10, 11} gives 11, 10,
        // root. An id that is not a child of the previous one is left out without an error, so
        // paths must run from the top down.
        QList<ClassNodeRec> chain{scheme.Root().rec};
        int parent = 0;
        for (int did : pathDids) {
            for (const ClassNode& n : scheme.ChildrenOf(parent))
                if (n.rec.DID == did)
                    chain.prepend(n.rec);
            parent = did;
        }
        return chain;
    }
};

}  // namespace

TEST_P(ClassTrees, SchemeLevelsFromTheParentMap)
{
    ClassScheme scheme;
    ASSERT_TRUE(scheme.Load(s(), 3));
    EXPECT_EQ(scheme.Root().caption, "文书档案");
    EXPECT_TRUE(scheme.Root().hasChildren);
    const ClassNodes top = scheme.ChildrenOf(0);
    ASSERT_EQ(captions(top), (QStringList{"行政[旧][A]", "其他[D]"}));
    EXPECT_TRUE(top[0].hasChildren);
    EXPECT_FALSE(top[1].hasChildren);
    // A and B both have children, yet A has 1 as its selected image and B has 0, so having
    // children does not decide it.
    EXPECT_EQ(top[0].selectedIndex, 1);
    const ClassNodes below = scheme.ChildrenOf(10);
    ASSERT_EQ(captions(below), (QStringList{"人事[B]"}));
    EXPECT_EQ(below[0].imageIndex, 0);
    EXPECT_EQ(below[0].selectedIndex, 0);
    EXPECT_TRUE(scheme.ChildrenOf(12).isEmpty());
}

TEST_P(ClassTrees, SelectionCodesWithAndWithoutConnector)
{
    // path runs from the top class down, and the strings after it are the expected selection.
    // eventConnector differs from the stored connector when a single level leaves nothing to join.
    struct Case {
        const char* connector;  // nullptr: no S_LJF row
        QList<int> path;
        const char* allflh;
        const char* current;
        const char* name;
        const char* eventConnector;
    };
    const Case cases[] = {
        {"-", {10, 11}, "A-B", "B", "人事", "-"},
        {"-", {10, 11, 12}, "A-B-C", "C", "任免", "-"},
        {"-", {10}, "A", "A", "行政[旧]", ""},  // the name keeps its bracket
        {"-", {}, "%", "%", "文书档案", ""},
        {nullptr, {10, 11, 12}, "ABC", "C", "任免", ""},
        {" . ", {10, 11}, "A.B", "B", "人事", "."},
    };
    for (const Case& c : cases) {
        // Removes the row of the previous case. The scheme is then loaded afresh, after the
        // connector is in place.
        run("DELETE FROM S_LJF");
        if (c.connector)
            addConnector(1, 3, c.connector);
        ClassScheme scheme;
        ASSERT_TRUE(scheme.Load(s(), 3));
        // An empty path selects the root, whose codes are "%", the LIKE pattern that matches any
        // text. The connector " . " is expected back trimmed.
        const ClassSelection sel = scheme.SelectionOf(chainOf(scheme, c.path));
        SCOPED_TRACE(c.allflh);
        EXPECT_EQ(sel.allflh, c.allflh);
        EXPECT_EQ(sel.currentflh, c.current);
        EXPECT_EQ(sel.AllFLName, c.name);
        EXPECT_EQ(sel.connector, c.eventConnector);
    }
}

TEST_P(ClassTrees, TypeWithoutRowGivesNothing)
{
    // Two different lacks: without a type row Load fails, but with a row and no class table it
    // succeeds and gives just the root.
    ClassScheme scheme;
    EXPECT_FALSE(scheme.Load(s(), 9));
    EXPECT_FALSE(scheme.hasType());
    EXPECT_EQ(scheme.classCount(), 0);
    // A type without its class table shows the root alone.
    addType(8, "照片");
    ASSERT_TRUE(scheme.Load(s(), 8));
    EXPECT_EQ(scheme.Root().caption, "照片");
    EXPECT_TRUE(scheme.ChildrenOf(0).isEmpty());
}

TEST_P(ClassTrees, FlbTreeTwoLevelsSortedAndImaged)
{
    // The codes are picked for the sort: a blank comes before "0", and "0" before "D". Below A,
    // class 15 with "AA" comes before the older 11 with "B".
    addClass(3, 14, 0, "0", "综合");
    addClass(3, 15, 10, "AA", "文秘");
    FlbNodes nodes;
    ASSERT_TRUE(LoadClassTree(s(), "3", nodes));
    // Sorted by text; the untrimmed code shows as stored.
    ASSERT_EQ(captions(nodes), (QStringList{" A {行政[旧]}", "0{综合}", "D{其他}"}));
    EXPECT_EQ(nodes[0].imageIndex, kFlbWithSubClasses);
    EXPECT_EQ(nodes[1].imageIndex, kFlbWithout);
    ASSERT_EQ(captions(nodes[0].children), (QStringList{"AA{文秘}", "B{人事}"}));
    EXPECT_TRUE(nodes[0].children[1].children.isEmpty());  // loaded when A opens
    QHash<int, FlbNodes> subs;
    // Class 15 has no children and so gets no key at all, not an empty list. Callers can use
    // value(), which gives an empty list for a missing key.
    ASSERT_TRUE(LoadSubClasses(s(), "3", {15, 11}, subs));
    EXPECT_FALSE(subs.contains(15));
    ASSERT_EQ(captions(subs.value(11)), (QStringList{"C{任免}"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(ClassTrees, FlbFailuresTellWhy)
{
    FlbNodes nodes;
    EXPECT_FALSE(LoadClassTree(s(), "7", nodes));  // no class table
    EXPECT_TRUE(prompter.hasShown("分类表库打开错！"));
    prompter.clear();
    EXPECT_FALSE(LoadClassTree(s(), "3 OR 1=1", nodes));  // no number, no statement
    EXPECT_TRUE(prompter.hasShown("分类表库打开错！"));
    QHash<int, FlbNodes> subs;
    EXPECT_FALSE(LoadSubClasses(s(), "7", {1}, subs));
    EXPECT_TRUE(prompter.hasShown("查询结果出错！"));
    // Dropping the table makes the connector read fail on either backend.
    run("DROP TABLE S_LJF");
    QStringList connectors;
    EXPECT_FALSE(LoadConnectors(s(), "3", connectors));
    EXPECT_TRUE(prompter.hasShown("连接符信息库打开错！"));
}

TEST_P(ClassTrees, FlbSubClassesOfManyParentsInChunks)
{
    // More parents than one read binds.
    QList<int> parents;
    // Parents take ids 1000 to 2199 and children 5000 to 6199, so the ranges never meet and a
    // child's id is its parent's plus 4000.
    for (int i = 0; i < 1200; ++i) {
        addClass(3, 1000 + i, 0, QString::number(i), "p");
        addClass(3, 5000 + i, 1000 + i, "c", "c");
        parents << 1000 + i;
    }
    QHash<int, FlbNodes> subs;
    ASSERT_TRUE(LoadSubClasses(s(), "3", parents, subs));
    EXPECT_EQ(subs.size(), 1200);
    // Checks the last parent, which would be lost first if the final, shorter read were left out.
    EXPECT_EQ(subs.value(2199).value(0).rec.DID, 6199);
}

TEST_P(ClassTrees, FindClassDidBindsTheCodes)
{
    addClass(3, 20, 0, "x' OR '1'='1", "引号");
    // Codes are followed level by level from the top and must match as stored, blanks included. {"
    // A ", "C"} fails because C is a child of B, not of A.
    EXPECT_EQ(FindClassDid(s(), "3", {" A ", "B", "C"}), 12);
    EXPECT_EQ(FindClassDid(s(), "3", {" A ", "C"}), -1);
    // A quote in a code is plain data: the class with exactly this code is found, and the next
    // line's text matches nothing.
    EXPECT_EQ(FindClassDid(s(), "3", {"x' OR '1'='1"}), 20);
    EXPECT_EQ(FindClassDid(s(), "3", {"' OR ''='"}), -1);
    EXPECT_EQ(FindClassDid(s(), "7", {"A"}), -1);
}

// Needs no database, so it is a plain TEST and runs once, outside the backend instantiation below.
TEST(ClassCodes, OneConnectorPerLevel)
{
    // Connector n stands between code n and code n + 1. A list of one is repeated, but a longer
    // list is not: four codes with "-" and "." give "A-B.CD".
    struct Case {
        QStringList codes;
        QStringList connectors;
        const char* full;
    };
    const Case cases[] = {
        {{"A", "B", "C"}, {"-", "."}, "A-B.C"},
        {{"A", "B", "C"}, {"-"}, "A-B-C"},       // the only connector serves every level
        {{"A", "B", "C"}, {}, "ABC"},
        {{"A", "B", "C", "D"}, {"-", "."}, "A-B.CD"},  // none beyond the list
        {{"A", "B", "C"}, {" ", "."}, "AB.C"},   // one blank is none
        {{"A"}, {"-", "."}, "A"},
        {{}, {"-"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinClassCode(c.codes, c.connectors), c.full) << c.full;
}

PELOR_BOTH_BACKENDS(ClassTrees);
