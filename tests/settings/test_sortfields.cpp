// SPDX-License-Identifier: GPL-3.0-or-later
// The default sort fields: the sort dialog's logic and the order a reader builds from them.
#include "field_settings_fixture.h"
#include "settings/SortFieldSettings.h"
#include "statement_counter.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the editing of a table's default sort order and the order text that DefaultSortOrder
// builds from the stored rows. Tests put rows into S_XTPXZD, pick a table with ChooseTable, change
// the list in memory and call Save, which replaces that table's rows as a whole. Until Save, the
// database is untouched; after it, the row numbers in DID carry the order. The later tests cover
// the edges of Save: an empty list, a vanished field, a failing insert, an unlisted table and the
// number of statements.
QStringList rowTexts(const SortFieldSettings& d)
{
    QStringList out;
    for (const FieldListRow& r : d.Rows())
        out << r.first + "|" + r.second;
    return out;
}

class SortFields : public FieldSettingsDb {
protected:
    void addSort(int did, const QString& table, const QString& field, const QString& pxfs)
    {
        // Tests choose did themselves, since rows are listed in ascending DID order.
        run("INSERT INTO S_XTPXZD(DID,TBLNAME,FIELDNAME,PXFS,BZ) VALUES(?,?,?,?,'')", {did, table, field, pxfs});
    }
};

}  // namespace

TEST_P(SortFields, ChoosingATableShowsItsFieldsAndStoredOrder)
{
    addSort(3, "D_FILE3", "PAGES", "DESC");
    addSort(4, "D_FILE3", "KEYWORD", "ASC");
    addSort(5, "D_VOL3", "TITLE", "ASC");
    SortFieldSettings d(s());
    d.Load();
    ASSERT_FALSE(d.Tree().isEmpty());
    // The blanks around the name are trimmed. The row for D_VOL3 must not show up in this table's
    // list.
    d.ChooseTable(" D_FILE3 ");
    EXPECT_EQ(d.Table(), "D_FILE3");
    EXPECT_EQ(d.Fields(), (QStringList{"档号", "题名", "页数", "责任者"}));
    // PAGES comes first because its DID 3 is below 4. Column names and directions appear as
    // display texts, DESC as 降序 and ASC as 升序.
    EXPECT_EQ(rowTexts(d), (QStringList{"页数|降序", "档号|升序"}));
}

TEST_P(SortFields, AFieldAlreadyInTheListIsNotAddedTwice)
{
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    EXPECT_TRUE(d.AddField("题名"));
    EXPECT_FALSE(d.AddField("题名"));
    // The duplicate check looks for the new name inside the existing ones, so a shorter name is
    // refused too.
    EXPECT_FALSE(d.AddField("题"));  // contained in a row's field
    EXPECT_TRUE(d.AddField("档号"));
    EXPECT_EQ(rowTexts(d), (QStringList{"题名|升序", "档号|升序"}));
    d.RemoveRow(0);
    EXPECT_EQ(rowTexts(d), QStringList{"档号|升序"});
}

TEST_P(SortFields, MovingRows)
{
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    for (const char* f : {"档号", "题名", "页数"})
        d.AddField(QString::fromUtf8(f));
    // The cases share one list and build on each other, so their order counts. The first three
    // change nothing; \"up\" turns 档号, 题名, 页数 into 档号, 页数, 题名, and \"down\" then moves 档号 below
    // 页数.
    const struct {
        const char* what;
        int selected;
        bool up;
        int selectedAfter;
        QStringList order;
    } cases[] = {
        {"up from the first row", 0, true, 0, {"档号", "题名", "页数"}},
        {"down from the last row", 2, false, 2, {"档号", "题名", "页数"}},
        {"without a selection", -1, true, -1, {"档号", "题名", "页数"}},
        {"up", 2, true, 1, {"档号", "页数", "题名"}},
        {"down", 0, false, 1, {"页数", "档号", "题名"}},
    };
    for (const auto& c : cases) {
        // The return value is the row to select next: it follows the moved row and equals the
        // argument when nothing moved.
        EXPECT_EQ(c.up ? d.MoveUp(c.selected) : d.MoveDown(c.selected), c.selectedAfter) << c.what;
        QStringList order;
        for (const FieldListRow& r : d.Rows())
            order << r.first;
        EXPECT_EQ(order, c.order) << c.what;
    }
}

TEST_P(SortFields, TheStateDropDownFollowsThePressedColumn)
{
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    d.AddField("题名");
    EXPECT_FALSE(d.StateBoxShown());
    d.PressColumn("排序状态");
    EXPECT_TRUE(d.StateBoxShown());
    d.SetState(0, "降序");
    EXPECT_EQ(rowTexts(d), QStringList{"题名|降序"});
    d.PressColumn("排序字段");
    EXPECT_FALSE(d.StateBoxShown());
}

TEST_P(SortFields, MovingARowUpAndSavingSwapsTheirNumbersAndTheReadersOrder)
{
    addSort(10, "D_FILE3", "KEYWORD", "ASC");
    addSort(11, "D_FILE3", "TITLE", "DESC");
    addSort(12, "D_VOL3", "TITLE", "ASC");
    EXPECT_EQ(DefaultSortOrder(s(), "D_FILE3"), "KEYWORD ASC,TITLE DESC");
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    EXPECT_EQ(d.MoveUp(1), 0);
    d.Save();
    EXPECT_EQ(prompter.texts(), QStringList{"设置成功！"});
    // Save deletes and inserts afresh, so the rows do not get 10 and 11 back. Numbering goes on
    // after the highest DID in the whole table, the 12 of D_VOL3, which gives 13 and 14.
    EXPECT_EQ(rows("SELECT DID,TBLNAME,FIELDNAME,PXFS,BZ FROM S_XTPXZD WHERE TBLNAME='D_FILE3' ORDER BY DID"),
              (QStringList{"13|D_FILE3|TITLE|DESC|", "14|D_FILE3|KEYWORD|ASC|"}));
    EXPECT_EQ(DefaultSortOrder(s(), "D_FILE3"), "TITLE DESC,KEYWORD ASC");
    EXPECT_EQ(DefaultSortOrder(s(), "D_VOL3"), "TITLE ASC");
    // A table without sort rows yields an empty text, not an error.
    EXPECT_EQ(DefaultSortOrder(s(), "W_QT1"), "");
}

TEST_P(SortFields, SavingAnEmptyListRemovesTheOrderWithoutAMessage)
{
    addSort(1, "D_FILE3", "KEYWORD", "ASC");
    addSort(2, "D_VOL3", "KEYWORD", "ASC");
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    d.RemoveRow(0);
    d.Save();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(count("S_XTPXZD", "TBLNAME='D_FILE3'"), 0);
    // The remaining row belongs to D_VOL3: deletion is limited to the chosen table.
    EXPECT_EQ(count("S_XTPXZD"), 1);
}

TEST_P(SortFields, ARowWhoseFieldIsGoneIsNotStored)
{
    addSort(1, "D_FILE3", "NOSUCH", "ASC");  // shows with an empty field
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    d.AddField("页数");
    d.Save();
    // Saving also gets rid of the stale NOSUCH row, because the old rows are deleted and a row
    // with an empty field is skipped on writing.
    EXPECT_EQ(rows("SELECT FIELDNAME FROM S_XTPXZD"), QStringList{"PAGES"});
}

TEST_P(SortFields, AFailureAtTheThirdInsertKeepsTheFormerOrder)
{
    addSort(1, "D_FILE3", "KEYWORD", "ASC");
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    for (const char* f : {"题名", "页数"})
        d.AddField(QString::fromUtf8(f));
    // The list now has three rows, 档号 from the table and the two added. After the delete, two
    // inserts succeed and the third meets a table of two rows.
    failInsertWhenRows("S_XTPXZD", 2);  // the third insert once the old rows are deleted
    d.Save();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "警告");
    EXPECT_TRUE(prompter.shown()[0].text.contains("refused")) << qPrintable(prompter.shown()[0].text);
    // The old row is back with its old DID 1, so the delete and both inserts were undone together.
    EXPECT_EQ(rows("SELECT DID,FIELDNAME FROM S_XTPXZD"), QStringList{"1|KEYWORD"});
}

TEST_P(SortFields, ATableTheCatalogueDoesNotListIsNotRewritten)
{
    addSort(1, "D_FILE8", "KEYWORD", "ASC");
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE8");
    d.Save();
    EXPECT_EQ(prompter.texts(), QStringList{"表D_FILE8不在表目录中"});
    // The refusal comes before the delete, so the stored row survives.
    EXPECT_EQ(count("S_XTPXZD"), 1);
}

TEST_P(SortFields, EachSortRowCostsOneInsert)
{
    SortFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    d.AddField("题名");
    d.AddField("档号");
    // Left out of the counts, so that this one-time work does not distort the comparison.
    d.Save();  // the first numbering of a table may prepare its allocator
    int two = 0;
    {
        StatementCounter counter(db());
        d.Save();
        two = counter.count();
    }
    d.AddField("页数");
    d.AddField("责任者");
    int four = 0;
    {
        StatementCounter counter(db());
        d.Save();
        four = counter.count();
    }
    // Costs that do not depend on the number of rows cancel out in the difference. Two more rows
    // may add two statements, so a lookup per row would show up here.
    EXPECT_EQ(four - two, 2);
    EXPECT_EQ(count("S_XTPXZD"), 4);
}

PELOR_BOTH_BACKENDS(SortFields);
