// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/trees/TypeTree.h"
#include "trees_fixture.h"

#include <algorithm>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fills the tree of archive types from a small database and checks which types a user gets and
// which levels hang below them. The fixture adds four types, one of them stopped, and gives user 2
// a role; the tests pass that data through FillTypeTree and compare captions. Captions are sorted
// by default, which leaves the order of types open, while passing false also pins the order of
// levels.
QStringList captions(const TypeNodes& nodes, bool sorted = true)
{
    QStringList out;
    for (const TypeNode& n : nodes)
        out << n.caption;
    if (sorted)
        out.sort();
    return out;
}

// The pointer goes into the given list, so it holds only until that list changes or ends; an
// absent caption gives nullptr.
const TypeNode* typeNamed(const TypeNodes& nodes, const QString& name)
{
    const auto it = std::find_if(nodes.begin(), nodes.end(), [&](const TypeNode& n) { return n.caption == name; });
    return it == nodes.end() ? nullptr : &*it;
}

class TypeTree : public TreesDb {
protected:
    void SetUp() override
    {
        TreesDb::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // checked again before rows are written.
        if (IsSkipped() || HasFatalFailure())
            return;
        addType(3, "文书档案", 1, 1);
        addType(5, "照片档案", 0, 0);
        addType(6, "科技档案", 1, 0);
        addType(7, "停用档案", 1, 1, 1);
        addUser(1, 12, "ADMIN");
        addUser(2, 12, "clerk");
        addUser(4, 12, "nobody");
        addRole(1, "录入员");
        giveRole(2, 1);
        addRoleRight(1, 5, 0, 5);
        addRoleRight(1, 6, 0, 7);  // a stopped type stays hidden
    }
};

}  // namespace

TEST_P(TypeTree, LevelsFollowTheTypesFlags)
{
    TypeNodes nodes;
    FillTypeTree(s(), 1, nodes);
    ASSERT_EQ(captions(nodes), (QStringList{"文书档案", "照片档案", "科技档案"}));
    const TypeNode* full = typeNamed(nodes, "文书档案");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->rec.Level, -100);
    EXPECT_EQ(full->rec.CODE, 3);
    EXPECT_EQ(full->rec.DID, 103);
    EXPECT_EQ(full->rec.HASCATTABLE, 1);
    EXPECT_TRUE(full->rec.TableName.isEmpty());
    ASSERT_EQ(captions(full->children, false), (QStringList{"项目", "案卷", "文件"}));
    EXPECT_EQ(full->children[0].rec.TableName, "D_PRJ3");
    EXPECT_EQ(full->children[0].rec.Level, 3);
    EXPECT_EQ(full->children[1].rec.TableName, "D_VOL3");
    EXPECT_EQ(full->children[2].rec.TableName, "D_FILE3");
    EXPECT_EQ(full->children[2].rec.LevelName, "文件");
    EXPECT_EQ(full->children[2].rec.DID, 103);
    const TypeNode* fileOnly = typeNamed(nodes, "照片档案");
    ASSERT_TRUE(fileOnly);
    ASSERT_EQ(captions(fileOnly->children), (QStringList{"文件"}));
    EXPECT_EQ(fileOnly->children[0].rec.TableName, "D_FILE5");
    // Type 6 has the project flag but no volume flag, so the middle level drops out; the file
    // level needs no flag, as type 5 shows.
    EXPECT_EQ(captions(typeNamed(nodes, "科技档案")->children, false), (QStringList{"项目", "文件"}));
}

TEST_P(TypeTree, UsersSeeTheTypesOfTheirRoles)
{
    struct Case {
        int user;
        QStringList types;
    };
    // User 1 has no role here and still gets every type in use; user 4 has none either and gets
    // nothing.
    const Case cases[] = {
        {1, {"文书档案", "照片档案", "科技档案"}},
        {2, {"照片档案"}},
        {4, {}},
    };
    for (const Case& c : cases) {
        TypeNodes nodes;
        FillTypeTree(s(), c.user, nodes);
        EXPECT_EQ(captions(nodes), c.types) << c.user;
    }
}

TEST_P(TypeTree, FillingAppendsAndStopsSilently)
{
    TypeNodes nodes;
    FillTypeTree(s(), 2, nodes);
    FillTypeTree(s(), 2, nodes);
    EXPECT_EQ(captions(nodes), (QStringList{"照片档案", "照片档案"}));
    // With the role table gone the third call must leave the two nodes already there and show no
    // box.
    run("DROP TABLE S_USERROLE");
    FillTypeTree(s(), 2, nodes);
    EXPECT_EQ(nodes.size(), 2);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST(TypeLevels, TableNames)
{
    EXPECT_EQ(LevelTableName(3, 12), "D_PRJ12");
    EXPECT_EQ(LevelTableName(2, 12), "D_VOL12");
    EXPECT_EQ(LevelTableName(1, 12), "D_FILE12");
    EXPECT_EQ(LevelTableName(-100, 12), "");
}

PELOR_BOTH_BACKENDS(TypeTree);
