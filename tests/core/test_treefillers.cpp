// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Query.h"
#include "core/TreeFillers.h"
#include "core/schema/SystemTables.h"
#include "records_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the functions that fill trees and lists from the database, and the two that save sort and
// group fields. Cases insert rows on top of the records the base fixture supplies, call one filler
// and compare captions level by level, then look into the data a node carries. The save cases read
// the written table back as text and also check that a refused or failed save leaves the earlier
// rows in place.
QStringList captions(const TreeNodes& nodes)
{
    QStringList out;
    for (const TreeNode& n : nodes)
        out << n.caption;
    return out;
}

// Null when the node carries no data or a record of another type, so a test can also assert the
// absence of a record.
const TSFWRec* rec(const TreeNode& n) { return std::get_if<TSFWRec>(&n.data); }

class TreeFillers : public RecordsDb {
protected:
    void SetUp() override
    {
        RecordsDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        defineTables({"W_WJKGL", "S_ZTKML", "S_XTPXZD", "S_BORROWMLS", "S_WYFBZD", "S_DAWJKZDDY",
                      "S_ZDDYFZB"});
        // The code fills the placeholder in the template name: {code} with 3 creates D_PXZD3 and
        // D_FZZD3, the tables the save tests write to.
        SchemaBuilder builder(s());
        ASSERT_TRUE(DefineTable(builder, "D_PXZD{code}", {{"code", "3"}, {"typename", "文书档案"}}));
        ASSERT_TRUE(DefineTable(builder, "D_FZZD{code}", {{"code", "3"}, {"typename", "文书档案"}}));
    }
    void addLibrary(int did, int type, const char* name)
    {
        // TBLTYPE holds the DID of the parent library, and 0 marks a top one.
        run("INSERT INTO W_WJKGL(DID,QZID,TBLTYPE,WJKMC) VALUES(?,0,?,?)", {did, type, QString::fromUtf8(name)});
    }
    QList<QVariantList> rows(const QString& sql)
    {
        QList<QVariantList> out;
        Query q(db());
        EXPECT_TRUE(q.open(sql)) << qPrintable(db().lastError());
        for (; !q.eof(); q.next()) {
            // Values are compared as text, so a number column gives the same result whichever type
            // the driver returns.
            QVariantList r;
            for (int i = 0; i < q.columnCount(); ++i)
                r << q.value(i).toString();
            out << r;
        }
        return out;
    }
};

}  // namespace

TEST_P(TreeFillers, FileLibrariesWithTheirSubLibraries)
{
    // The blanks around the name are there to be trimmed from the caption.
    addLibrary(3, 0, " 收文库 ");
    addLibrary(4, 0, "发文库");
    addLibrary(5, 3, "收文子库");
    addLibrary(6, 5, "更深一层");
    TreeNodes tree;
    ASSERT_TRUE(FillFileLibraryTree(s(), tree));
    ASSERT_EQ(captions(tree), (QStringList{"收文库", "发文库"}));
    ASSERT_EQ(captions(tree[0].children), (QStringList{"收文子库"}));
    EXPECT_EQ(captions(tree[0].children[0].children), (QStringList{"更深一层"}));
    EXPECT_TRUE(tree[1].children.isEmpty());
    const auto* r = std::get_if<TCommanRecord>(&tree[0].children[0].data);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->values.size(), 10);  // the four columns, the rest empty
    EXPECT_EQ(r->values.mid(0, 3), (QStringList{"5", "3", "收文子库"}));
    EXPECT_EQ(r->values[9], "");
    EXPECT_EQ(tree[0].imageIndex, 0);
    EXPECT_EQ(tree[0].selectedIndex, 1);
}

TEST_P(TreeFillers, LibraryCyclesEnd)
{
    // A top library numbered 0 would be its own sub-library.
    addLibrary(0, 0, "零号库");
    addLibrary(7, 0, "七号库");
    TreeNodes tree;
    ASSERT_TRUE(FillFileLibraryTree(s(), tree));
    ASSERT_EQ(captions(tree), (QStringList{"零号库", "七号库"}));
    // Both libraries have parent 0, so both appear again below library 0. The descent stops at the
    // repeated 0; otherwise it would never end.
    EXPECT_EQ(captions(tree[0].children), (QStringList{"零号库", "七号库"}));
    EXPECT_TRUE(tree[0].children[0].children.isEmpty());
}

TEST_P(TreeFillers, FailingStatementKeepsWhatWasAdded)
{
    TreeNodes tree;
    tree.append(TreeNode{"已有"});
    EXPECT_FALSE(FillTreeFromSql(s(), tree, "SELECT * FROM NO_SUCH_TABLE", {}, "", "X", "DID"));
    EXPECT_EQ(captions(tree), (QStringList{"已有"}));
}

TEST_P(TreeFillers, BusinessTree)
{
    addLibrary(1, 0, "收文");
    // A type with neither projects nor volumes, for the shortest of the three level lists.
    addType(6, "科技档案", 0, 0);
    run("INSERT INTO S_ZTKML(DID,ZTKMC) VALUES(2,'专题')");
    TreeNodes tree;
    ASSERT_TRUE(FillBusinessTree(s(), tree));
    ASSERT_EQ(captions(tree), (QStringList{"档案业务列表"}));
    const TreeNodes& top = tree[0].children;
    ASSERT_EQ(captions(top), (QStringList{"文件", "档案", "编研", "销毁", "借阅"}));
    ASSERT_EQ(captions(top[0].children), (QStringList{"收文"}));
    // The table name is a prefix with the library's DID: W_QT and 1.
    EXPECT_EQ(rec(top[0].children[0])->TableName, "W_QT1");
    ASSERT_EQ(captions(top[1].children), (QStringList{"文书档案", "照片档案", "科技档案"}));
    // The type's own node points to its file table, the same one as its lowest level.
    EXPECT_EQ(rec(top[1].children[0])->TableName, "D_FILE3");
    // Projects and volumes: three levels; projects only: two; neither: the file level alone.
    const TreeNodes& levels = top[1].children[0].children;
    ASSERT_EQ(captions(levels), (QStringList{"项目库", "案卷库", "文件库"}));
    EXPECT_EQ(rec(levels[0])->TableName, "D_PRJ3");
    EXPECT_EQ(rec(levels[1])->TableName, "D_VOL3");
    EXPECT_EQ(rec(levels[2])->TableName, "D_FILE3");
    EXPECT_EQ(rec(levels[2])->Code, 3);
    EXPECT_EQ(rec(levels[2])->GLMS, 2);
    EXPECT_EQ(rec(levels[2])->HasVol, 1);
    EXPECT_EQ(captions(top[1].children[1].children), (QStringList{"项目库", "文件库"}));
    const TreeNodes& only = top[1].children[2].children;
    ASSERT_EQ(captions(only), (QStringList{"文件库"}));
    EXPECT_EQ(rec(only[0])->HasVol, 0);
    EXPECT_EQ(rec(only[0])->TableName, "D_FILE6");
    ASSERT_EQ(captions(top[2].children), (QStringList{"专题"}));
    EXPECT_EQ(rec(top[2].children[0])->TableName, "T_ZTK2");
    // This heading only groups its children and carries no table record, unlike the two headings
    // after it.
    EXPECT_EQ(rec(top[2]), nullptr);
    EXPECT_EQ(rec(top[3])->TableName, "S_DESTORY");
    EXPECT_EQ(rec(top[4])->TableName, "S_BORROW");
}

TEST_P(TreeFillers, DepartmentTree)
{
    addGroup(13, 12, "1", 4, "整理组");
    addGroup(2, 0, "1", 8, "分部");
    addFonds(2, "2", "外单位");
    addGroup(40, 0, "2", 1, "外单位总部");
    // The user's own group and its sub-groups only.
    TreeNodes own;
    // Group 12 becomes the root itself; its parent is left out.
    ASSERT_TRUE(FillDepartmentTree(s(), own, "1", "12"));
    ASSERT_EQ(captions(own), (QStringList{"档案科"}));
    EXPECT_EQ(captions(own[0].children), (QStringList{"整理组"}));
    // With the right to see all departments: the fonds' top groups.
    addRole(5, "档案员");
    // The right reaches user 7 by way of role 5, which is then granted function 100.
    giveRole(7, 5);
    addFunction(100, 0, "文件收集全部门数据权限", 1);
    addRoleRight(5, 100, 1, 0);
    TreeNodes all;
    // Same arguments as the first call: only the granted right moves the root from group 12 up to
    // the top groups.
    ASSERT_TRUE(FillDepartmentTree(s(), all, "1", "12"));
    ASSERT_EQ(captions(all), (QStringList{"总部", "分部"}));
    ASSERT_EQ(captions(all[0].children), (QStringList{"档案科"}));
    EXPECT_EQ(captions(all[0].children[0].children), (QStringList{"整理组"}));
    // Without a group: one node per fonds, without data.
    TreeNodes byFonds;
    ASSERT_TRUE(FillDepartmentTree(s(), byFonds, "", ""));
    ASSERT_EQ(captions(byFonds), (QStringList{"本单位", "外单位"}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(byFonds[0].data));
    EXPECT_EQ(captions(byFonds[0].children), (QStringList{"总部", "分部"}));
    EXPECT_EQ(captions(byFonds[1].children), (QStringList{"外单位总部"}));
    TreeNodes one;
    // A fonds without a group limits the result to that one fonds.
    ASSERT_TRUE(FillDepartmentTree(s(), one, "2", ""));
    EXPECT_EQ(captions(one), (QStringList{"外单位"}));
}

TEST_P(TreeFillers, FieldTree)
{
    TreeNodes tree;
    tree.append(TreeNode{"旧"});
    // An unknown table answers false and leaves the tree alone, while the successful call below
    // replaces the old node.
    EXPECT_FALSE(FillFieldTree(s(), "F_NOTHING", "字段", tree));
    EXPECT_EQ(captions(tree), (QStringList{"旧"}));
    ASSERT_TRUE(FillFieldTree(s(), " F_D_FILE3 ", "文件字段", tree));
    ASSERT_EQ(captions(tree), (QStringList{"文件字段"}));
    EXPECT_TRUE(tree[0].expanded);
    EXPECT_EQ(captions(tree[0].children), (QStringList{"档号", "题名", "页数"}));
}

TEST_P(TreeFillers, FieldMapListModes)
{
    ListItems items;
    // Modes 0, 2 and 1 list the same three fields and differ in where the label goes: the caption,
    // the first sub-item, or the second sub-item after an empty one.
    ASSERT_TRUE(FillFieldMapList(s(), items, "D_FILE3", "", "", 0));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].caption, "档号");
    EXPECT_TRUE(items[0].subItems.isEmpty());
    ASSERT_TRUE(FillFieldMapList(s(), items, "D_FILE3", "", "", 2));
    EXPECT_EQ(items[1].caption, "");
    EXPECT_EQ(items[1].subItems, (QStringList{"题名"}));
    ASSERT_TRUE(FillFieldMapList(s(), items, "D_FILE3", "", "", 1));
    EXPECT_EQ(items[2].subItems, (QStringList{"", "页数"}));
    // Mode 4 labels the target fields that have a rule from the source.
    run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ) VALUES(1,'D_VOL3','TITLE','D_FILE3','PAGES','求和')");
    // NOSUCH is no field of D_FILE3, so this rule adds no line: the list follows the target's
    // fields, not the rules.
    run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ) VALUES(2,'D_VOL3','KEYWORD','D_FILE3','NOSUCH','等于')");
    ASSERT_TRUE(FillFieldMapList(s(), items, "S_DAWJKZDDY", "D_VOL3", "D_FILE3", 4));
    ASSERT_EQ(items.size(), 3);
    // The caption is the source field's label; the sub-items are the rule and the target field's
    // label.
    EXPECT_EQ(items[2].caption, "题名");
    EXPECT_EQ(items[2].subItems, (QStringList{"求和", "页数"}));
    // A target field without a rule is still listed, with the caption and rule left empty.
    EXPECT_EQ(items[0].caption, "");
    EXPECT_EQ(items[0].subItems, (QStringList{"", "档号"}));
    // Mode 3: the rows of a correspondence table; rows naming no table stay empty.
    run("INSERT INTO S_ZDDYFZB(DID,SCTABLE,SCNAME,DCTABLE,DCNAME) VALUES(1,'D_VOL3','案卷','D_FILE3','文件')");
    run("INSERT INTO S_ZDDYFZB(DID,SCNAME) VALUES(2,'无表')");
    ASSERT_TRUE(FillFieldMapList(s(), items, "S_ZDDYFZB", "", "", 3));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].caption, "案卷");
    EXPECT_EQ(items[0].subItems, (QStringList{"文件"}));
    EXPECT_EQ(items[1].caption, "");
    // Errors are swallowed.
    EXPECT_TRUE(FillFieldMapList(s(), items, "NOTHING", "", "", 0));
    // The answer is true, yet the two items from the previous call are gone, so a caller cannot
    // tell an error from an empty table by the result.
    EXPECT_TRUE(items.isEmpty());
}

TEST_P(TreeFillers, StoredSettingLists)
{
    run("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(1,'D_FILE3','KEYWORD','ASC')");
    run("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(2,'D_FILE3','TITLE',' DESC ')");
    run("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(3,'D_FILE3','PAGES','asc')");
    // A row of another table, which must not show up in the list for D_FILE3.
    run("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS) VALUES(4,'D_VOL3','TITLE','ASC')");
    ListItems items;
    ASSERT_TRUE(FillFieldSettingList(s(), items, "D_FILE3", 0));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].caption, "档号");
    EXPECT_EQ(items[0].subItems, (QStringList{"升序"}));
    // The stored direction is trimmed before it is compared, so ' DESC ' still counts as
    // descending.
    EXPECT_EQ(items[1].subItems, (QStringList{"降序"}));
    EXPECT_EQ(items[2].caption, "页数");
    EXPECT_TRUE(items[2].subItems.isEmpty());  // lower case is no direction
    run("INSERT INTO S_BORROWMLS(DID,TBLNAME,FIELDNAME,PXFS) VALUES(1,'D_FILE3','TITLE','DESC')");
    // The last argument selects the settings table: 0 read S_XTPXZD above, 2 reads S_BORROWMLS and
    // 1 reads S_WYFBZD.
    ASSERT_TRUE(FillFieldSettingList(s(), items, "D_FILE3", 2));
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].caption, "题名");
    run("INSERT INTO S_WYFBZD(DID,TBLNAME,FENNAME,FBMC) VALUES(1,'D_FILE3','TITLE',' 网上题名 ')");
    ASSERT_TRUE(FillFieldSettingList(s(), items, "D_FILE3", 1));
    ASSERT_EQ(items.size(), 1);
    // Here the caption is the stored name, trimmed, and the field's label moves to the sub-item.
    EXPECT_EQ(items[0].caption, "网上题名");
    EXPECT_EQ(items[0].subItems, (QStringList{"题名"}));
    // An unknown kind answers false and also empties the list.
    EXPECT_FALSE(FillFieldSettingList(s(), items, "D_FILE3", 7));
    EXPECT_TRUE(items.isEmpty());
}

TEST_P(TreeFillers, SaveSortFields)
{
    run("INSERT INTO D_PXZD3(DID,PXFS,FENNAME,FCHNAME) VALUES(1,0,'OLD','旧')");
    // Each item gives a field label and a direction. The third has no caption and a label that is
    // no field of D_FILE3, and it produces no row.
    const ListItems items{{"1", {"档号", "降序"}}, {"2", {"题名", ""}}, {"", {"不存", "升序"}}, {"3", {"页数", "升序"}}};
    ASSERT_TRUE(SaveSortFields(s(), "3", items));
    // The old row is replaced. Only 升序 is stored as 0; 降序 and an empty direction both become 1.
    EXPECT_EQ(rows("SELECT DID,PXFS,FENNAME,FCHNAME FROM D_PXZD3 ORDER BY DID"),
              (QList<QVariantList>{{"1", "1", "KEYWORD", "档号"}, {"2", "1", "TITLE", "题名"}, {"3", "0", "PAGES", "页数"}}));
    // An empty list prompts the user and returns before anything is deleted, so the three rows
    // remain.
    EXPECT_FALSE(SaveSortFields(s(), "3", {}));
    EXPECT_EQ(prompter.texts(), (QStringList{"请选择排序！"}));
    EXPECT_EQ(count("D_PXZD3"), 3);
}

TEST_P(TreeFillers, SaveGroupFieldsIsAllOrNothing)
{
    // The blank label is skipped without leaving a gap in the numbers, and ' 题名' is trimmed before
    // its field is looked up.
    ASSERT_TRUE(SaveGroupFields(s(), "3", {{"", {"档号"}}, {"", {" "}}, {"", {" 题名"}}}));
    EXPECT_EQ(rows("SELECT DID,FENNAME,FCHNAME FROM D_FZZD3 ORDER BY DID"),
              (QList<QVariantList>{{"1", "KEYWORD", "档号"}, {"2", "TITLE", "题名"}}));
    const QStringList before = snapshot("D_FZZD3");
    // The second new row fails (PostgreSQL does not number the deleted rows' numbers again).
    failAt("D_FZZD3", "INSERT", isPostgres() ? 4 : 2);
    EXPECT_FALSE(SaveGroupFields(s(), "3", {{"", {"页数"}}, {"", {"档号"}}}));
    // By then the old rows were deleted and one new row was in; both steps must be undone
    // together.
    EXPECT_EQ(snapshot("D_FZZD3"), before);
    EXPECT_FALSE(SaveGroupFields(s(), "3", {}));
    // Just one prompt: the failed insert above did not ask the user anything.
    EXPECT_EQ(prompter.texts(), (QStringList{"请选择分组字段！"}));
    // The code is part of the table name, so 3;x is refused although the field itself is valid.
    EXPECT_FALSE(SaveGroupFields(s(), "3;x", {{"", {"档号"}}}));
}

// The TEST_P cases get their backend parameter here and would not run without it.
PELOR_BOTH_BACKENDS(TreeFillers);
