// SPDX-License-Identifier: GPL-3.0-or-later
// The web field settings (F_<table>.NOTINWEB) and the web publication fields (S_WYFBZD).
#include "field_settings_fixture.h"
#include "settings/WebFieldSettings.h"
#include "settings/WebPublishFields.h"
#include "statement_counter.h"

using namespace pelor;
using namespace pelor::test;

namespace {

// Tests two settings for a table's fields: which ones the browser side shows, and under which
// names they are published. Both classes load a table with ChooseTable and change their list in
// memory; the database is written by Confirm, which sets NOTINWEB in F_D_FILE3, or by Save, which
// replaces the table's rows in S_WYFBZD. The helpers turn each list into short strings, so order
// and state are compared together. Triggers and statement counters check that a failure undoes
// everything and that the number of statements stays small.
QStringList ticks(const WebFieldSettings& d)
{
    QStringList out;
    for (const WebField& f : d.Fields())
        out << f.chName + (f.shown ? "+" : "-");
    return out;
}

class WebFields : public FieldSettingsDb {
protected:
    // Leaves out the rows with FCATTR 21, which the settings don't list, and names the others in
    // DID order.
    QStringList hidden()
    {
        return rows("SELECT FIELDNAME FROM F_D_FILE3 WHERE NOTINWEB=1 AND FCATTR<>21 ORDER BY DID");
    }
};

}  // namespace

TEST_P(WebFields, ChoosingATableTicksTheFieldsShownOnTheBrowserSide)
{
    WebFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    EXPECT_EQ(ticks(d), (QStringList{"档号+", "题名-", "页数+", "责任者+"}));
    EXPECT_EQ(d.Fields()[1].fieldName, "TITLE");
    d.Invert();
    EXPECT_EQ(ticks(d), (QStringList{"档号-", "题名+", "页数-", "责任者-"}));
}

TEST_P(WebFields, ConfirmHidesTheUntickedFieldsInOneTransaction)
{
    WebFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    d.Invert();
    EXPECT_TRUE(d.Confirm());
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "系统提示");
    EXPECT_EQ(prompter.shown()[0].text, "BS端字段显示设置成功。");
    EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Information);
    // Inverting unticks the three fields that were shown and ticks 题名, so TITLE is missing from
    // the hidden ones.
    EXPECT_EQ(hidden(), (QStringList{"KEYWORD", "PAGES", "ZRZ"}));
    // The system fields, hidden by their definition, stay as they are.
    EXPECT_EQ(count("F_D_FILE3", "FCATTR=21 AND NOTINWEB=1"), 3);
}

TEST_P(WebFields, WithEveryFieldTickedOneUpdateShowsThemAll)
{
    WebFieldSettings all(s());
    all.ChooseTable("D_FILE3");
    // Index 1 is 题名, the one field hidden at the start, so now every listed field is ticked.
    all.SetShown(1, true);
    int oneUpdate = 0;
    {
        // The counter lives in its own block so that it covers Confirm alone and not the query
        // made by hidden().
        StatementCounter counter(db());
        EXPECT_TRUE(all.Confirm());
        oneUpdate = counter.count();
    }
    EXPECT_TRUE(hidden().isEmpty());
    WebFieldSettings some(s());
    some.ChooseTable("D_FILE3");
    some.SetShown(0, false);
    int twoUpdates = 0;
    {
        StatementCounter counter(db());
        EXPECT_TRUE(some.Confirm());
        twoUpdates = counter.count();
    }
    // Taking the difference cancels the statements both calls share. One more statement remains,
    // the one that hides the unticked field.
    EXPECT_EQ(twoUpdates - oneUpdate, 1);
    EXPECT_EQ(hidden(), QStringList{"KEYWORD"});
}

TEST_P(WebFields, ATypeNodeEmptiesTheListChangesNothingAndStillReportsSuccess)
{
    WebFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    // An empty name drops the fields loaded before, so Confirm has nothing to write and TITLE
    // stays hidden.
    d.ChooseTable("");
    EXPECT_TRUE(d.Fields().isEmpty());
    EXPECT_TRUE(d.Confirm());
    EXPECT_EQ(prompter.texts(), QStringList{"BS端字段显示设置成功。"});
    EXPECT_EQ(hidden(), QStringList{"TITLE"});
}

TEST_P(WebFields, UntickedNamesAreBoundValues)
{
    // In SQL the doubled quote stands for one, so the stored name is X') OR (1=1. Pasted into a
    // quoted list, it would close the list and make the condition true for every row.
    run("INSERT INTO F_D_FILE3(DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,NOTINWEB,FCATTR) "
        "VALUES(90,'X'') OR (1=1','引号',1,10,0,0)");
    WebFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    // Unticks just the odd name and ticks the rest, so it must end up as the one hidden field
    // outside FCATTR 21.
    for (int i = 0; i < d.Fields().size(); ++i)
        d.SetShown(i, d.Fields()[i].chName != "引号");
    EXPECT_TRUE(d.Confirm());
    EXPECT_EQ(rows("SELECT FIELDNAME FROM F_D_FILE3 WHERE NOTINWEB=1 AND FCATTR<>21"), QStringList{"X') OR (1=1"});
}

TEST_P(WebFields, AFailureUndoesBothUpdates)
{
    // A second hidden field beside TITLE: showing the ticked fields would uncover both, so both
    // must be hidden again after the failure.
    run("UPDATE F_D_FILE3 SET NOTINWEB=1 WHERE FIELDNAME='PAGES'");
    // The trigger refuses the hiding of ZRZ and lets other updates pass, so the failure comes
    // after fields have been shown. PostgreSQL needs a function for it, SQLite takes the body in
    // the trigger.
    if (isPostgres()) {
        run("CREATE FUNCTION pelor_nohide() RETURNS trigger AS $$ BEGIN IF NEW.NOTINWEB=1 AND NEW.FIELDNAME='ZRZ' "
            "THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        run("CREATE TRIGGER nohide BEFORE UPDATE ON F_D_FILE3 FOR EACH ROW EXECUTE FUNCTION pelor_nohide()");
    } else {
        run("CREATE TRIGGER nohide BEFORE UPDATE ON F_D_FILE3 WHEN NEW.NOTINWEB=1 AND NEW.FIELDNAME='ZRZ' "
            "BEGIN SELECT RAISE(ABORT,'refused'); END");
    }
    WebFieldSettings d(s());
    d.ChooseTable("D_FILE3");
    // Index 3 is 责任者, the field ZRZ that the trigger refuses to hide.
    d.SetShown(3, false);
    EXPECT_FALSE(d.Confirm());
    EXPECT_EQ(prompter.texts(), QStringList{"BS端字段显示设置失败，请重新尝试或与管理员联系。"});
    EXPECT_EQ(hidden(), (QStringList{"TITLE", "PAGES"}));
}

TEST_P(WebFields, ANameThatIsNoCataloguedTableIsRefused)
{
    WebFieldSettings d(s());
    d.ChooseTable("D_FILE3 SET X=1 --");
    EXPECT_TRUE(d.Fields().isEmpty());
    // Unlike the empty name, an unknown one makes Confirm fail, although the field list is empty
    // in both cases.
    EXPECT_FALSE(d.Confirm());
    EXPECT_EQ(prompter.texts(), QStringList{"BS端字段显示设置失败，请重新尝试或与管理员联系。"});
}

PELOR_BOTH_BACKENDS(WebFields);

namespace {

// Publication name first, then the field's display name, in the order of the list.
QStringList published(const WebPublishFields& d)
{
    QStringList out;
    for (const FieldListRow& r : d.Rows())
        out << r.first + "|" + r.second;
    return out;
}

class PublishFields : public FieldSettingsDb {
protected:
    // The caller picks the DID, which decides the order in which the rows are listed.
    void addRow(int did, const QString& table, const QString& field, const QString& name)
    {
        run("INSERT INTO S_WYFBZD(DID,TBLNAME,FENNAME,FBMC) VALUES(?,?,?,?)", {did, table, field, name});
    }
};

}  // namespace

TEST_P(PublishFields, ChoosingATableShowsItsFieldsAndPublicationRowsInOrder)
{
    addRow(8, "D_FILE3", "TITLE", "标题");
    addRow(3, "D_FILE3", "PAGES", "页码");
    addRow(5, "D_VOL3", "TITLE", "案卷标题");
    WebPublishFields d(s());
    d.Load();
    d.ChooseTable("D_FILE3");
    EXPECT_EQ(d.Fields(), (QStringList{"档号", "题名", "页数", "责任者"}));
    // DID 3 comes before DID 8 although it was inserted later, and the row of D_VOL3 stays out.
    EXPECT_EQ(published(d), (QStringList{"页码|页数", "标题|题名"}));
}

TEST_P(PublishFields, AddingRenamingMovingAndSaving)
{
    addRow(20, "D_FILE3", "KEYWORD", "档号");
    addRow(21, "D_VOL3", "TITLE", "案卷标题");
    WebPublishFields d(s());
    d.ChooseTable("D_FILE3");
    // The stored row is already published under the name 档号, so the field can't be added again.
    EXPECT_FALSE(d.AddField("档号"));
    EXPECT_TRUE(d.AddField("题名"));
    EXPECT_TRUE(d.AddField("页数"));
    // Row 1 was 题名. With its publication name changed, the next AddField no longer finds 题名 in the
    // list and accepts it.
    d.Rename(1, "标题");
    EXPECT_TRUE(d.AddField("题名")) << "the publication name no longer contains it";
    d.RemoveRow(3);
    // After the removal the rows are 档号, 标题, 页数. Moving row 2 up returns its new index 1 and puts
    // 页数 before 标题.
    EXPECT_EQ(d.MoveUp(2), 1);
    d.Save();
    EXPECT_EQ(prompter.texts(), QStringList{"设置成功！"});
    // Numbering goes on after 21, the highest DID in S_WYFBZD, though that row belongs to another
    // table. The old row 20 is replaced, and the new numbers keep the order of the list.
    EXPECT_EQ(rows("SELECT DID,FENNAME,FBMC FROM S_WYFBZD WHERE TBLNAME='D_FILE3' ORDER BY DID"),
              (QStringList{"22|KEYWORD|档号", "23|PAGES|页数", "24|TITLE|标题"}));
    d.ChooseTable("D_FILE3");
    EXPECT_EQ(published(d), (QStringList{"档号|档号", "页数|页数", "标题|题名"}));
    EXPECT_EQ(count("S_WYFBZD", "TBLNAME='D_VOL3'"), 1);
}

TEST_P(PublishFields, SavingAnEmptyListRemovesTheSettingsWithoutAMessage)
{
    addRow(1, "D_FILE3", "KEYWORD", "档号");
    WebPublishFields d(s());
    d.ChooseTable("D_FILE3");
    d.RemoveRow(0);
    // Nothing is left to insert, so saving just deletes the old row and shows no box.
    d.Save();
    EXPECT_TRUE(prompter.texts().isEmpty());
    EXPECT_EQ(count("S_WYFBZD"), 0);
}

TEST_P(PublishFields, ARowWithoutANameOrAKnownFieldIsNotStored)
{
    addRow(1, "D_FILE3", "NOSUCH", "旧字段");
    WebPublishFields d(s());
    d.ChooseTable("D_FILE3");
    d.AddField("题名");
    d.AddField("页数");
    // Row 0 has a field unknown to the table and row 2 now has no name, so 题名 in row 1 is the one
    // that gets stored.
    d.Rename(2, "");
    d.Save();
    EXPECT_EQ(rows("SELECT FENNAME,FBMC FROM S_WYFBZD"), QStringList{"TITLE|题名"});
}

TEST_P(PublishFields, AFailureAtTheThirdInsertKeepsTheFormerRows)
{
    addRow(1, "D_FILE3", "KEYWORD", "档号");
    WebPublishFields d(s());
    d.ChooseTable("D_FILE3");
    d.AddField("题名");
    d.AddField("页数");
    failInsertWhenRows("S_WYFBZD", 2);  // the third insert once the old rows are deleted
    d.Save();
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "警告");
    // The row still has DID 1, so the deletion was rolled back and the row was not written anew.
    EXPECT_EQ(rows("SELECT DID,FENNAME,FBMC FROM S_WYFBZD"), QStringList{"1|KEYWORD|档号"});
}

TEST_P(PublishFields, EachPublicationRowCostsOneInsert)
{
    WebPublishFields d(s());
    d.ChooseTable("D_FILE3");
    d.AddField("题名");
    d.Save();  // the first numbering of a table may prepare its allocator
    int one = 0;
    {
        StatementCounter counter(db());
        // Saves the same single row again as the baseline, now that the first save has done any
        // preparation.
        d.Save();
        one = counter.count();
    }
    d.AddField("页数");
    d.AddField("档号");
    int three = 0;
    {
        StatementCounter counter(db());
        d.Save();
        three = counter.count();
    }
    // Two more rows may cost two more statements, so numbering a row must not need a query of its
    // own.
    EXPECT_EQ(three - one, 2);
}

PELOR_BOTH_BACKENDS(PublishFields);
