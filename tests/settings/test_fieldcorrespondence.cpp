// SPDX-License-Identifier: GPL-3.0-or-later
// The field-correspondence wizard's logic and its add-pair dialog's, on both databases.
#include "core/Query.h"
#include "field_settings_fixture.h"
#include "settings/AddTablePair.h"
#include "settings/FieldCorrespondence.h"
#include "statement_counter.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Display names as PairDisplayName builds them, with the type in front. Pairs are stored with
// these names beside the table names, and a pair is found again by them.
const QString kFiles = QStringLiteral("文书.文件库");
const QString kVolumes = QStringLiteral("文书.案卷库");

// Puts each rule row into one text, source|rule|target, so that a single comparison covers content
// and order. A row nothing is paired with reads "||件数".
QStringList ruleTexts(const FieldCorrespondence& w)
{
    QStringList out;
    for (const RuleRow& r : w.Rules())
        out << r.source + "|" + r.rule + "|" + r.target;
    return out;
}

// Rows are looked up by their target because the target's fields make up the list, while sources
// come and go. A name that is not there gives -1, which DropField takes as a drop beside the rows
// and ignores, so a mistyped name shows only in the later checks.
int rowOf(const FieldCorrespondence& w, const QString& target)
{
    for (int i = 0; i < w.Rules().size(); ++i)
        if (w.Rules()[i].target == target)
            return i;
    return -1;
}

// Fixture that writes pairs and rules straight into their tables, so a wizard can start from
// stored data. Pairs have to be there before Load reads them.
class Correspondence : public FieldSettingsDb {
protected:
    void addPair(int did, const QString& sTable, const QString& sName, const QString& dTable, const QString& dName)
    {
        run("INSERT INTO S_ZDDYFZB(DID,SCTABLE,SCNAME,DCTABLE,DCNAME,BZ) VALUES(?,?,?,?,?,'')",
            {did, sTable, sName, dTable, dName});
    }
    // The number is left to the test because it decides two things: the order in which rules are
    // read back, and where the numbers of the next save begin.
    void addRule(int did, const QString& src, const QString& sField, const QString& dst, const QString& dField,
                 const QString& rule)
    {
        run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ,BZ) VALUES(?,?,?,?,?,?,'')",
            {did, src, sField, dst, dField, rule});
    }
    QStringList storedRules(const QString& src, const QString& dst)
    {
        // DID is used for the order but not returned, so rules can be compared before and after a
        // save regardless of their numbers.
        return rows("SELECT SFIELD,DFIELD,DYGZ FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=? ORDER BY DID", {src, dst});
    }
    int pairIndex(const FieldCorrespondence& w, const QString& source, const QString& target)
    {
        // Both names are compared, since one source may stand in several pairs.
        for (int i = 0; i < w.Pairs().size(); ++i)
            if (w.Pairs()[i].caption == source && w.Pairs()[i].subItems.value(0) == target)
                return i;
        return -1;
    }
};

}  // namespace

TEST_P(Correspondence, TheRuleWordsComeInTheirOrderWithAnEmptyEntryLast)
{
    // The order is part of the contract: the drop-down shows the words by position, and index 1
    // has to be 求和. The empty entry lets the user take a rule away again.
    EXPECT_EQ(FieldCorrespondence::RuleWords(),
              (QStringList{"等于", "求和", "平均", "最大值", "最小值", "最小值-最大值", "罗列", ""}));
    EXPECT_FALSE(FieldCorrespondence::RuleWords().contains("总数量"));
}

TEST_P(Correspondence, OpeningListsThePairsThatNameATable)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    // Both table columns stay unset in this row. Such a pair could not be opened on the second
    // page, so Load leaves it out.
    run("INSERT INTO S_ZDDYFZB(DID,SCNAME,DCNAME) VALUES(2,'无表','无表')");
    FieldCorrespondence w(s());
    w.Load();
    ASSERT_EQ(w.Pairs().size(), 1);
    EXPECT_EQ(w.Pairs()[0].caption, kFiles);
    EXPECT_EQ(w.Pairs()[0].subItems.value(0), kVolumes);
    EXPECT_EQ(w.Page(), 1);
    EXPECT_EQ(w.Title(), "默认常用的对应表.必须通过下步设置对应 通过\"增加\"按钮可增加对应表");
    EXPECT_EQ(w.NextCaption(), "下一步>");
}

TEST_P(Correspondence, ANewPairWithSharedChineseNamesOpensPairedByEquals)
{
    FieldCorrespondence w(s());
    w.Load();
    w.Add({kFiles, kVolumes, "D_FILE3", "D_VOL3"});
    // The pair is stored at once by Add, not at the end of the wizard, and with an empty remark.
    EXPECT_EQ(rows("SELECT SCTABLE,SCNAME,DCTABLE,DCNAME,BZ FROM S_ZDDYFZB"),
              QStringList{"D_FILE3|" + kFiles + "|D_VOL3|" + kVolumes + "|"});
    ASSERT_TRUE(w.Next(0));
    EXPECT_EQ(w.Page(), 2);
    EXPECT_EQ(w.Title(), "设置字段间的对应关系");
    EXPECT_EQ(w.NextCaption(), "完成");
    EXPECT_FALSE(w.PairButtonsEnabled());
    ASSERT_EQ(w.SourceTree().size(), 1);
    EXPECT_EQ(w.SourceTree()[0].caption, kFiles);
    EXPECT_EQ(w.SourceTree()[0].children.size(), 4);
    // The rows follow the target's fields. Three of them have a source field of the same Chinese
    // name and are paired by 等于; 件数 has none and stays empty. 责任者 exists in the source alone and
    // so has no row.
    EXPECT_EQ(ruleTexts(w), (QStringList{"档号|等于|档号", "题名|等于|题名", "页数|等于|页数", "||件数"}));
}

TEST_P(Correspondence, APairWithAStoredRuleGetsNoAutomaticPairing)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    addRule(5, "D_FILE3", "PAGES", "D_VOL3", "JS", "求和");
    FieldCorrespondence w(s());
    w.Load();
    ASSERT_TRUE(w.Next(0));
    // 档号, 题名 and 页数 have matching names here too but stay empty: a single stored rule turns the
    // automatic pairing off, so rows a user left unpaired earlier do not come back filled.
    EXPECT_EQ(ruleTexts(w), (QStringList{"||档号", "||题名", "||页数", "页数|求和|件数"}));
}

TEST_P(Correspondence, NextWithoutASelectedPairAsksForOne)
{
    FieldCorrespondence w(s());
    w.Load();
    // -1 stands for no selection. The wizard stays on the first page.
    EXPECT_FALSE(w.Next(-1));
    EXPECT_EQ(prompter.texts(), QStringList{"请选择对应的表项！"});
    EXPECT_EQ(w.Page(), 1);
}

TEST_P(Correspondence, BackReturnsToThePairsWithTheSecondTitle)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    FieldCorrespondence w(s());
    w.Load();
    // On the first page Back has nothing to return to, and the opening title stays. The second
    // title appears after a real return from page 2.
    w.Back();
    EXPECT_EQ(w.Title(), "默认常用的对应表.必须通过下步设置对应 通过\"增加\"按钮可增加对应表");
    ASSERT_TRUE(w.Next(0));
    w.Back();
    EXPECT_EQ(w.Page(), 1);
    EXPECT_TRUE(w.PairButtonsEnabled());
    EXPECT_EQ(w.NextCaption(), "下一步>");
    EXPECT_EQ(w.Title(), "只是默认几个常用的对应表.必须通过下步设置对应 通过\"增加\"按钮可增加新的对应表");
}

TEST_P(Correspondence, APairContainedInAnExistingOneIsRefused)
{
    FieldCorrespondence w(s());
    w.Load();
    w.Add({kFiles, kVolumes, "D_FILE3", "D_VOL3"});
    // Neither name equals the stored one, but 文件库 is part of 文书.文件库 and 案卷 part of 文书.案卷库, and
    // that is enough to count as a repeat.
    w.Add({"文件库", "案卷", "D_FILE3", "D_VOL3"});
    EXPECT_EQ(prompter.texts(), QStringList{"禁止选重复表"});
    EXPECT_EQ(w.Pairs().size(), 1);
    EXPECT_EQ(count("S_ZDDYFZB"), 1);
    // The reverse pair is a pair of its own.
    w.Add({kVolumes, kFiles, "D_VOL3", "D_FILE3"});
    EXPECT_EQ(w.Pairs().size(), 2);
    // Adding a pair also makes it the current one.
    EXPECT_EQ(w.SourceTable(), "D_VOL3");
}

TEST_P(Correspondence, AnEmptyNameFromTheDialogChangesNothing)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    FieldCorrespondence w(s());
    w.Load();
    // Makes the stored pair current, so the test can see that the empty entry does not replace it.
    w.ClickPair(0);
    w.Add({"", kVolumes, "", "D_VOL3"});
    EXPECT_EQ(w.Pairs().size(), 1);
    EXPECT_EQ(w.SourceTable(), "D_FILE3");
    EXPECT_TRUE(prompter.texts().isEmpty());
}

TEST_P(Correspondence, AFailedPairInsertIsToldAndTheEntryStays)
{
    // The number is the count of rows the table holds at the moment an insert is to fail; 0 hits
    // the very first one.
    failInsertWhenRows("S_ZDDYFZB", 0);
    FieldCorrespondence w(s());
    w.Load();
    w.Add({kFiles, kVolumes, "D_FILE3", "D_VOL3"});
    EXPECT_EQ(prompter.texts(), QStringList{"添加对应表的数据出错！"});
    // The list and the table differ from here on: the entry is shown in the wizard without a row
    // behind it.
    EXPECT_EQ(w.Pairs().size(), 1);
    EXPECT_EQ(count("S_ZDDYFZB"), 0);
}

TEST_P(Correspondence, DraggingOntoTheRuleRows)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    // The stored rule keeps the automatic pairing off, so 题名 is the one occupied row and the
    // others are free to drop on.
    addRule(5, "D_FILE3", "TITLE", "D_VOL3", "TITLE", "罗列");
    FieldCorrespondence w(s());
    w.Load();
    ASSERT_TRUE(w.Next(0));
    const int keyword = rowOf(w, "档号");
    const int title = rowOf(w, "题名");
    // Inside this test the name means the row of 件数 and hides the fixture's function that counts
    // table rows.
    const int count = rowOf(w, "件数");
    struct Case {
        const char* what;
        QString name;
        int row;
        QString expectSource;
        QString expectRule;
    } cases[] = {
        {"a used field is not dropped again", "题名", keyword, "", ""},
        {"a name contained in a used one is refused", "题", count, "", ""},
        {"a row with a source keeps it", "责任者", title, "题名", "罗列"},
        {"a free field on a free row gets 等于", "页数", count, "页数", "等于"},
    };
    for (const Case& c : cases) {
        w.DropField(c.row, c.name);
        EXPECT_EQ(w.Rules()[c.row].source, c.expectSource) << c.what;
        EXPECT_EQ(w.Rules()[c.row].rule, c.expectRule) << c.what;
    }
    const QStringList before = ruleTexts(w);
    w.DropField(-1, "责任者");  // beside the rows
    EXPECT_EQ(ruleTexts(w), before);
}

TEST_P(Correspondence, DoubleClickClearsAndTheDropDownFollowsThePressedColumn)
{
    FieldCorrespondence w(s());
    w.Load();
    w.Add({kFiles, kVolumes, "D_FILE3", "D_VOL3"});
    ASSERT_TRUE(w.Next(0));
    // The drop-down belongs to the rule column: pressing that column shows it, and pressing
    // another hides it again.
    EXPECT_FALSE(w.RuleBoxShown());
    w.PressColumn("对应规则");
    EXPECT_TRUE(w.RuleBoxShown());
    w.PressColumn("源表字段");
    EXPECT_FALSE(w.RuleBoxShown());
    // The chosen word is trimmed before it is kept.
    w.ChooseRule(0, " 最小值-最大值 ");
    EXPECT_EQ(w.Rules()[0].rule, "最小值-最大值");
    // Clearing removes the source and the rule together but leaves the row, since the target field
    // remains.
    w.ClearRow(0);
    EXPECT_EQ(ruleTexts(w)[0], "||档号");
    w.ChooseRule(0, "求和");  // a row without a source takes no rule
    EXPECT_EQ(w.Rules()[0].rule, "");
}

TEST_P(Correspondence, FinishRewritesThePairsRulesInOneBlockOfNumbers)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    addRule(40, "D_FILE3", "ZRZ", "D_VOL3", "KEYWORD", "等于");
    // Number 41 is the highest in the whole table, although it belongs to another pair. The new
    // block therefore starts at 42, and this row has to survive the save.
    addRule(41, "D_FILE3", "PAGES", "W_QT1", "WH", "罗列");  // another pair's rule
    FieldCorrespondence w(s());
    w.Load();
    ASSERT_TRUE(w.Next(0));
    w.ClearRow(rowOf(w, "档号"));
    w.DropField(rowOf(w, "页数"), "页数");
    w.ChooseRule(rowOf(w, "页数"), "求和");
    // Dropping a field sets 等于, so the empty rule has to be chosen afterwards.
    w.DropField(rowOf(w, "件数"), "题名");
    w.ChooseRule(rowOf(w, "件数"), "");
    w.Finish();
    EXPECT_EQ(prompter.texts(), QStringList{"保存字段设置数据成功！"});
    // Four rows are shown but two are stored: 档号 was cleared and 题名 was never paired, and a row
    // without a source is not written. The former rule 40 is gone.
    EXPECT_EQ(rows("SELECT DID,SRCTBL,SFIELD,DSTTBL,DFIELD,DYGZ,BZ FROM S_DAWJKZDDY WHERE DSTTBL='D_VOL3' ORDER BY DID"),
              (QStringList{"42|D_FILE3|PAGES|D_VOL3|PAGES|求和|", "43|D_FILE3|TITLE|D_VOL3|JS||"}));
    // An empty rule is an empty text, not a missing one.
    EXPECT_EQ(count("S_DAWJKZDDY", "DFIELD='JS' AND DYGZ='' AND BZ=''"), 1);
    EXPECT_EQ(count("S_DAWJKZDDY", "DSTTBL='W_QT1'"), 1);
    // Finishing saves but does not leave the page, so the user can go on editing and save again.
    EXPECT_EQ(w.Page(), 2);
}

TEST_P(Correspondence, AFailureAtTheThirdInsertKeepsTheFormerRules)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    addRule(7, "D_FILE3", "ZRZ", "D_VOL3", "KEYWORD", "等于");
    const QStringList before = storedRules("D_FILE3", "D_VOL3");
    FieldCorrespondence w(s());
    w.Load();
    ASSERT_TRUE(w.Next(0));
    // The stored rule occupies this row, and a row that has a source refuses a drop.
    w.ClearRow(rowOf(w, "档号"));
    for (const char* f : {"档号", "题名", "页数"})
        w.DropField(rowOf(w, QString::fromUtf8(f)), QString::fromUtf8(f));
    // Deleting the former rule leaves 0 rows; the first insert meets 0, the second 1 and the third
    // 2, where it fails.
    failInsertWhenRows("S_DAWJKZDDY", 2);  // the third insert once the old rows are deleted
    w.Finish();
    EXPECT_EQ(prompter.texts(), QStringList{"保存数据出错！"});
    // The deletion and the two inserts that went through are undone with the failed one, which
    // requires them to share a transaction.
    EXPECT_EQ(storedRules("D_FILE3", "D_VOL3"), before);
}

TEST_P(Correspondence, AnEmptyRuleListOnlyDeletesWithoutAMessage)
{
    // A target without fields gives the second page no rows at all.
    defineArchive("D_FILE9", {});
    addPair(1, "D_FILE3", kFiles, "D_FILE9", "空表");
    addRule(3, "D_FILE3", "TITLE", "D_FILE9", "TITLE", "等于");
    FieldCorrespondence w(s());
    w.Load();
    ASSERT_TRUE(w.Next(0));
    EXPECT_TRUE(w.Rules().isEmpty());
    w.Finish();
    EXPECT_TRUE(prompter.texts().isEmpty());
    // The rule stored for the pair is still removed, although there is nothing to insert in its
    // place. Neither a success nor an error is told.
    EXPECT_EQ(count("S_DAWJKZDDY"), 0);
}

TEST_P(Correspondence, DeleteRemovesThePairAndItsRulesAndKeepsTheSourcesOtherPairs)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    // Shares its source table with the first pair, so a deletion that went by the source alone
    // would take this pair and rule 3 along.
    addPair(2, "D_FILE3", kFiles, "W_QT1", "收文库");
    addRule(1, "D_FILE3", "TITLE", "D_VOL3", "TITLE", "等于");
    addRule(2, "D_FILE3", "PAGES", "D_VOL3", "PAGES", "求和");
    addRule(3, "D_FILE3", "TITLE", "W_QT1", "TITLE", "等于");
    FieldCorrespondence w(s());
    w.Load();
    w.ClickPair(0);
    w.Delete(0);
    EXPECT_TRUE(prompter.texts().isEmpty());
    ASSERT_EQ(w.Pairs().size(), 1);
    EXPECT_EQ(w.Pairs()[0].subItems.value(0), "收文库");
    EXPECT_EQ(rows("SELECT DCTABLE FROM S_ZDDYFZB"), QStringList{"W_QT1"});
    EXPECT_EQ(rows("SELECT DID FROM S_DAWJKZDDY"), QStringList{"3"});
}

TEST_P(Correspondence, DeleteAfterAddTakesTheSelectedEntrysPairNotTheNewOne)
{
    addPair(1, "D_FILE3", kFiles, "W_QT1", "收文库");
    addRule(1, "D_FILE3", "TITLE", "W_QT1", "TITLE", "等于");
    FieldCorrespondence w(s());
    w.Load();
    // Adding leaves the new pair current, which is exactly the state in which deleting the current
    // pair instead of the given entry would hit the wrong one.
    w.Add({kFiles, kVolumes, "D_FILE3", "D_VOL3"});
    addRule(2, "D_FILE3", "PAGES", "D_VOL3", "PAGES", "求和");
    // The older entry chosen from the keyboard: no click made its pair current.
    w.Delete(pairIndex(w, kFiles, "收文库"));
    ASSERT_EQ(w.Pairs().size(), 1);
    EXPECT_EQ(w.Pairs()[0].subItems.value(0), kVolumes);
    EXPECT_EQ(rows("SELECT DCTABLE FROM S_ZDDYFZB"), QStringList{"D_VOL3"});
    EXPECT_EQ(rows("SELECT DSTTBL FROM S_DAWJKZDDY"), QStringList{"D_VOL3"});
}

TEST_P(Correspondence, AFailedDeleteKeepsTheEntryAndTheRows)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    // The trigger below fires for each deleted row, so without a stored rule the deletion would
    // not be refused.
    addRule(1, "D_FILE3", "TITLE", "D_VOL3", "TITLE", "等于");
    // PostgreSQL needs a function that raises the error and a trigger that calls it; SQLite raises
    // it within the trigger itself.
    if (isPostgres()) {
        run("CREATE FUNCTION pelor_nodelete() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
            "LANGUAGE plpgsql");
        run("CREATE TRIGGER nodelete BEFORE DELETE ON S_DAWJKZDDY FOR EACH ROW EXECUTE FUNCTION pelor_nodelete()");
    } else {
        run("CREATE TRIGGER nodelete BEFORE DELETE ON S_DAWJKZDDY BEGIN SELECT RAISE(ABORT,'refused'); END");
    }
    FieldCorrespondence w(s());
    w.Load();
    w.Delete(0);
    EXPECT_EQ(prompter.texts(), QStringList{"删除对应表数据出错"});
    EXPECT_EQ(w.Pairs().size(), 1);
    // The refusal comes from the rules table, yet the pair's own row is kept as well: both
    // deletions stand or fall together.
    EXPECT_EQ(count("S_ZDDYFZB"), 1);
    EXPECT_EQ(count("S_DAWJKZDDY"), 1);
}

TEST_P(Correspondence, ClickingAPairFindsItsTablesByItsNames)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    // The blanks around the table names are deliberate: the pair has to be found by its display
    // names, and the tables come back trimmed.
    addPair(2, " W_QT1 ", "收文库", " D_FILE3 ", kFiles);
    FieldCorrespondence w(s());
    w.Load();
    w.ClickPair(1);
    EXPECT_EQ(w.SourceTable(), "W_QT1");
    EXPECT_EQ(w.TargetTable(), "D_FILE3");
}

TEST_P(Correspondence, TheRulesOfASaveCostOneInsertEachAndNothingMore)
{
    addPair(1, "D_FILE3", kFiles, "D_VOL3", kVolumes);
    FieldCorrespondence w(s());
    w.Load();
    ASSERT_TRUE(w.Next(0));  // three rows paired
    w.Finish();  // the first numbering of a table may prepare its allocator
    int three = 0;
    {
        StatementCounter counter(db());
        // Saving the unchanged rows again deletes and inserts the same three rules, which gives a
        // count without any first-time work.
        w.Finish();
        three = counter.count();
    }
    // Fills the one free row, so the next save writes four rules instead of three.
    w.DropField(rowOf(w, "件数"), "责任者");
    int four = 0;
    {
        StatementCounter counter(db());
        w.Finish();
        four = counter.count();
    }
    EXPECT_GT(three, 3);
    // The difference removes the fixed cost of a save. One more rule may cost one insert; a query
    // for each row's number would make it 2 or more.
    EXPECT_EQ(four - three, 1);
    EXPECT_EQ(count("S_DAWJKZDDY"), 4);
}

PELOR_BOTH_BACKENDS(Correspondence);

namespace {

// Fixture that picks nodes by their captions and hands them to AddTablePair with the values that
// the class asks for: caption, parent caption, table name and whether there are children.
class AddPair : public FieldSettingsDb {
protected:
    // The node under the path of captions from the root.
    const TreeNode* find(const AddTablePair& d, const QStringList& path)
    {
        // The walk starts at the list of root nodes and goes down one level for each caption. It
        // ends with null as soon as a caption is missing, and an empty path gives null too.
        const TreeNodes* level = &d.Tree();
        const TreeNode* found = nullptr;
        for (const QString& caption : path) {
            found = nullptr;
            for (const TreeNode& n : *level)
                if (n.caption == caption)
                    found = &n;
            if (!found)
                return nullptr;
            level = &found->children;
        }
        return found;
    }
    bool choose(AddTablePair& d, const QStringList& path)
    {
        const TreeNode* n = find(d, path);
        EXPECT_NE(n, nullptr) << qPrintable(path.join('/'));
        if (!n)
            return false;
        // Nodes without a table record yield null here and are passed on with an empty table name.
        const auto* rec = std::get_if<TSFWRec>(&n->data);
        // For a root node the path has one caption and the index is -1; value() then returns an
        // empty parent instead of failing.
        return d.Choose(n->caption, path.value(path.size() - 2), rec ? rec->TableName : QString(),
                        !n->children.isEmpty());
    }
};

}  // namespace

TEST_P(AddPair, LevelsAreNamedAfterTheirTypeAndRolesFollowPositions)
{
    AddTablePair d(s());
    d.Load();
    const QStringList type{"档案业务列表", "档案", "文书"};
    EXPECT_FALSE(choose(d, type)) << "a node with children";
    EXPECT_FALSE(choose(d, {"档案业务列表", "文件"})) << "a branch without libraries has no table";
    ASSERT_TRUE(choose(d, type + QStringList{"文件库"}));
    ASSERT_TRUE(choose(d, type + QStringList{"案卷库"}));
    // The count is the reason for the refusal, not the node: the same 借阅 is accepted below once an
    // entry has been removed.
    EXPECT_FALSE(choose(d, {"档案业务列表", "借阅"})) << "two entries at most";
    ASSERT_EQ(d.Chosen().size(), 2);
    EXPECT_EQ(d.Chosen()[0].name, kFiles);
    EXPECT_EQ(d.Chosen()[1].name, kVolumes);
    EXPECT_EQ(AddTablePair::Role(0), "源表");
    EXPECT_EQ(AddTablePair::Role(1), "目的表");
    // Roles hang on positions, so removing the first entry turns 案卷库 from target into source, and
    // the next choice becomes the target.
    d.Remove(0);
    ASSERT_TRUE(choose(d, {"档案业务列表", "借阅"}));
    const auto pair = d.Save();
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->sourceName, kVolumes);
    EXPECT_EQ(pair->sourceTable, "D_VOL3");
    EXPECT_EQ(pair->targetName, "借阅");
    EXPECT_EQ(pair->targetTable, "S_BORROW");
}

TEST_P(AddPair, DisplayNames)
{
    // The parent goes in front for 文件库 and 案卷库, whose captions repeat under several types. 项目库
    // stays bare although its parent is the same 科技.
    const struct {
        const char* caption;
        const char* parent;
        const char* name;
    } cases[] = {
        {"文件库", "文书", "文书.文件库"},
        {"案卷库", "科技", "科技.案卷库"},
        {"项目库", "科技", "项目库"},
        {"收文库", "文件", "收文库"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PairDisplayName(QString::fromUtf8(c.caption), QString::fromUtf8(c.parent)), QString::fromUtf8(c.name));
}

TEST_P(AddPair, SavingWithoutTwoEntriesAsksForThem)
{
    AddTablePair d(s());
    d.Load();
    ASSERT_TRUE(choose(d, {"档案业务列表", "文件", "收文库"}));
    // One entry is as insufficient as none: there is no pair without a target, and the user is
    // asked for the missing content.
    EXPECT_FALSE(d.Save().has_value());
    EXPECT_EQ(prompter.texts(), QStringList{"请输入添加的内容！"});
}

PELOR_BOTH_BACKENDS(AddPair);
