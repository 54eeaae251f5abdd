// SPDX-License-Identifier: GPL-3.0-or-later
// The reception settings on both databases: the column correspondence of a table and fonds, its
// save as one transaction, the storage name, and the mandatory fields kept by field name.
#include "collection/reception/CorrespondSettings.h"
#include "collection/reception/MustInputSettings.h"
#include "collection/reception/ReceptionTexts.h"
#include "core/DbRoutines.h"
#include "core/schema/Ensure.h"
#include "reception_fixture.h"

using namespace pelor;
using namespace pelor::test;

namespace {

namespace t = receptiontexts;

// Adds helpers that compare the list held in memory with the rows in the database, so a test can
// tell a change on screen from one that was saved.
class ReceptionSettings : public ReceptionDb {
protected:
    // Add and CanAdd take a position in Fields(), so tests look it up by Chinese name instead of
    // relying on the catalogue's order. An unknown name records a failure and gives -1.
    int fieldIndex(const CorrespondFieldSettings& c, const QString& chName)
    {
        for (int i = 0; i < c.Fields().size(); ++i)
            if (c.Fields()[i].CHNAME == chName)
                return i;
        ADD_FAILURE() << "no field " << chName.toStdString();
        return -1;
    }
    // The stored correspondences of a table and fonds as "FIELD row column", in DID order.
    QStringList stored(const QString& table, const QString& qzh)
    {
        // Reads the table with its own query and not through a settings object, so a fault in
        // loading cannot hide one in saving.
        QStringList out;
        Query q(db());
        EXPECT_TRUE(q.open("SELECT CORRESPONDFIELD,EXCELBEGINROW,EXCELCOL FROM S_TBLIMPORTOUTERDATA "
                           "WHERE TBLNAMEARCHIVE=? AND QZH=? ORDER BY DID",
                           {table, qzh}));
        for (; !q.eof(); q.next())
            out << QStringLiteral("%1 %2 %3").arg(q.text("CORRESPONDFIELD"), q.text("EXCELBEGINROW"), q.text("EXCELCOL"));
        return out;
    }
    // Same layout as stored(), but with the Chinese name: an entry listed as "题名 2 3" is stored as
    // "TITLE 2 3".
    static QStringList listed(const CorrespondFieldSettings& c)
    {
        QStringList out;
        for (const auto& e : c.Entries())
            out << QStringLiteral("%1 %2 %3").arg(e.chName).arg(e.row).arg(e.column);
        return out;
    }
};

TEST_P(ReceptionSettings, ShowingMakesTheSettingsTablesWithTheirCatalogues)
{
    // The table must be absent at first, otherwise the checks below would not prove that Show made
    // it.
    ASSERT_FALSE(TableExists(db(), "S_TBLIMPORTOUTERDATA"));
    CorrespondFieldSettings c(s(), true, 3, "001");
    ASSERT_TRUE(c.Show());
    for (const char* table : {"S_TBLIMPORTOUTERDATA", "S_TBLMUSTINPUT", "S_TBLIMPORTOUTERDATASET"}) {
        EXPECT_TRUE(TableExists(db(), table)) << table;
        EXPECT_TRUE(IsRegisteredTable(db(), table)) << table;
    }
    // The F_ table is the catalogue of the settings table and holds one row per field.
    EXPECT_EQ(count("F_S_TBLIMPORTOUTERDATA"), 6);
    EXPECT_EQ(text("SELECT LENGTH FROM F_S_TBLIMPORTOUTERDATA WHERE FIELDNAME='CORRESPONDFIELD'"), "64");
    EXPECT_EQ(text("SELECT LENGTH FROM F_S_TBLIMPORTOUTERDATASET WHERE FIELDNAME='QZH'"), "16");
    // Shown again: nothing made twice.
    CorrespondFieldSettings again(s(), true, 3, "001");
    EXPECT_TRUE(again.Show());
    // Showing twice must leave a single registration, since Show runs at every opening of the
    // window.
    EXPECT_EQ(count("S_ALL", "TBLENNAME='S_TBLMUSTINPUT'"), 1);
}

TEST_P(ReceptionSettings, ACorrespondenceIsStoredForTheTableAndFondsAndListedAgain)
{
    CorrespondFieldSettings c(s(), true, 3, "001");
    ASSERT_TRUE(c.Show());
    EXPECT_EQ(c.Table(), "D_VOL3");
    EXPECT_TRUE(c.VolumeTableChosen());
    // User fields only, in catalogue order.
    QStringList names;
    for (const tFieldRecord& f : c.Fields())
        names << f.FIELDNAME;
    EXPECT_EQ(names.first(), "QZH");
    // Fields kept by the program itself are not offered, so a spreadsheet column cannot be mapped
    // onto a row's number, parent or state.
    for (const char* system : {"DID", "PID", "CREATOR", "STATUS", "ATTREX"})
        EXPECT_FALSE(names.contains(QLatin1String(system))) << system;
    // Another table's row with a high number: new numbers come above it.
    addCorrespondence(40, "D_FILE3", "002", "TITLE", 1, 1);
    ASSERT_TRUE(c.Add(fieldIndex(c, "题名"), "2", "3"));
    // The blanks around the row are trimmed before it is read as a number, so " 2 " is listed and
    // stored as 2.
    ASSERT_TRUE(c.Add(fieldIndex(c, "档号"), " 2 ", "1"));
    EXPECT_EQ(listed(c), (QStringList{"题名 2 3", "档号 2 1"}));
    EXPECT_TRUE(c.Save());
    EXPECT_EQ(prompter.texts(), QStringList{t::kCorrespondSaved});
    EXPECT_EQ(stored("D_VOL3", "001"), (QStringList{"TITLE 2 3", "KEYWORD 2 1"}));
    // DID is unique over the whole table and not per fonds. The row numbered 40 belongs to another
    // table and fonds, yet the new numbers must exceed it, and they rise in list order so that
    // reloading by DID keeps that order.
    const QList<int> numbers = dids("SELECT DID FROM S_TBLIMPORTOUTERDATA WHERE QZH='001' ORDER BY DID");
    ASSERT_EQ(numbers.size(), 2);
    EXPECT_GT(numbers[0], 40);
    EXPECT_GT(numbers[1], numbers[0]);

    // A new object has nothing in memory, so its entries can only come from the saved rows.
    CorrespondFieldSettings reopened(s(), true, 3, "001");
    reopened.Show();
    EXPECT_EQ(listed(reopened), (QStringList{"题名 2 3", "档号 2 1"}));
    EXPECT_EQ(reopened.Entries()[0].fieldName, "TITLE");
    // Neither the other fonds nor the file table sees them.
    CorrespondFieldSettings other(s(), true, 3, "002");
    other.Show();
    EXPECT_TRUE(other.Entries().isEmpty());
    // Switching the table also reloads the entries; those of the volume table must not stay behind
    // and be saved under D_FILE3.
    reopened.ChooseVolumeTable(false);
    EXPECT_EQ(reopened.Table(), "D_FILE3");
    EXPECT_TRUE(reopened.Entries().isEmpty());
}

TEST_P(ReceptionSettings, ARowOrColumnThatIsNoNumberFromOneIsRefusedBeforeTheList)
{
    CorrespondFieldSettings c(s(), true, 3, "001");
    c.Show();
    const int title = fieldIndex(c, "题名");
    // Both values must be whole numbers from 1 up. "2.5" is not whole, "0" and "-1" are too low,
    // and "1;2" must not be read as far as the 1.
    const struct {
        const char* row;
        const char* column;
    } refused[] = {{"a", "3"}, {"2", "b"}, {"", "3"}, {"2", ""}, {"2.5", "3"}, {"0", "3"}, {"2", "-1"}, {"1;2", "3"}};
    for (const auto& r : refused) {
        prompter.clear();
        EXPECT_FALSE(c.Add(title, r.row, r.column)) << r.row << "," << r.column;
        EXPECT_EQ(prompter.texts(), QStringList{t::kBadRowColumn}) << r.row << "," << r.column;
    }
    EXPECT_TRUE(c.Entries().isEmpty());
    // A refused add must not mark the field as used, so it can still be added with correct
    // numbers.
    EXPECT_TRUE(c.CanAdd(title));
}

TEST_P(ReceptionSettings, AListedFieldCannotBeAddedAgain)
{
    CorrespondFieldSettings c(s(), true, 3, "001");
    c.Show();
    const int title = fieldIndex(c, "题名"), code = fieldIndex(c, "档号");
    ASSERT_TRUE(c.Add(title, "2", "3"));
    EXPECT_FALSE(c.CanAdd(title));
    EXPECT_TRUE(c.CanAdd(code));
    // The field alone decides: another row and column do not make it a new entry, and the first
    // entry stays.
    EXPECT_FALSE(c.Add(title, "4", "5"));
    EXPECT_EQ(c.Entries().size(), 1);
    // -1 is what a combo box gives when nothing is chosen, and the size is the first position past
    // the end. Both are answered with false instead of being used as an index.
    EXPECT_FALSE(c.CanAdd(-1));
    EXPECT_FALSE(c.CanAdd(int(c.Fields().size())));
    // Removed, it can be added again.
    c.Remove(0);
    EXPECT_TRUE(c.CanAdd(title));
}

TEST_P(ReceptionSettings, SavingAnEmptyListDeletesOnlyTheRowsOfItsTableAndFonds)
{
    // The last two arguments are column, then row, the reverse of the order in stored(): 3, 2
    // reads back as "TITLE 2 3". Rows 3 and 4 differ from the first in fonds or in table only, so
    // a delete with half its condition would take one of them.
    addCorrespondence(1, "D_VOL3", "001", "TITLE", 3, 2);
    addCorrespondence(2, "D_VOL3", "001", "KEYWORD", 1, 2);
    addCorrespondence(3, "D_VOL3", "002", "TITLE", 3, 2);
    addCorrespondence(4, "D_FILE3", "001", "TITLE", 4, 2);
    CorrespondFieldSettings c(s(), true, 3, "001");
    c.Show();
    ASSERT_EQ(c.Entries().size(), 2);
    c.Clear();
    EXPECT_TRUE(c.Save());
    EXPECT_EQ(prompter.texts(), QStringList{t::kCorrespondSaved});
    EXPECT_TRUE(stored("D_VOL3", "001").isEmpty());
    EXPECT_EQ(stored("D_VOL3", "002"), QStringList{"TITLE 2 3"});
    EXPECT_EQ(stored("D_FILE3", "001"), QStringList{"TITLE 2 4"});
}

TEST_P(ReceptionSettings, AFailureOnTheSecondInsertLeavesTheFormerRows)
{
    addCorrespondence(1, "D_VOL3", "001", "TITLE", 3, 2);
    // Two fields from one column break this index at the second insert.
    run("CREATE UNIQUE INDEX ux_reception_column ON S_TBLIMPORTOUTERDATA(TBLNAMEARCHIVE,QZH,EXCELCOL)");
    // Saving deletes the former rows and inserts the listed ones. 档号 takes column 5, then 案卷号
    // collides with it, at a point where the old TITLE row is already deleted. Only a rollback of
    // the whole save can bring it back.
    CorrespondFieldSettings c(s(), true, 3, "001");
    c.Show();
    c.Clear();
    ASSERT_TRUE(c.Add(fieldIndex(c, "档号"), "2", "5"));
    ASSERT_TRUE(c.Add(fieldIndex(c, "案卷号"), "2", "5"));
    EXPECT_FALSE(c.Save());
    EXPECT_EQ(prompter.texts(), QStringList{t::kCorrespondFailed});
    EXPECT_EQ(stored("D_VOL3", "001"), QStringList{"TITLE 2 3"});
    // A transaction left open would draw later work on this connection into the failed save.
    EXPECT_FALSE(db().inTransaction());
    // The connection goes on working.
    c.Remove(1);
    // The list in memory survives the failure. With 案卷号 removed the collision is gone, and the
    // same object saves the remaining entry.
    prompter.clear();
    EXPECT_TRUE(c.Save());
    EXPECT_EQ(stored("D_VOL3", "001"), QStringList{"KEYWORD 2 5"});
}

TEST_P(ReceptionSettings, AStoredNameTheCatalogueDoesNotKnowIsNeverWrittenAgain)
{
    addCorrespondence(1, "D_VOL3", "001", "TITLE", 3, 2);
    addCorrespondence(2, "D_VOL3", "001", "TITLE) VALUES(1);--", 4, 2);
    CorrespondFieldSettings c(s(), true, 3, "001");
    c.Show();
    // The unknown name is still listed, so the user can see it and remove it. Hiding it would
    // leave the save refused for no visible reason.
    ASSERT_EQ(c.Entries().size(), 2);
    EXPECT_FALSE(c.Save());
    EXPECT_EQ(prompter.texts(), QStringList{t::kCorrespondFailed});
    // One unknown name refuses the whole save, the valid TITLE included, and the rows stay as they
    // were.
    EXPECT_EQ(count("S_TBLIMPORTOUTERDATA"), 2);
    // Removed from the list, the rest saves.
    c.Remove(1);
    EXPECT_TRUE(c.Save());
    EXPECT_EQ(stored("D_VOL3", "001"), QStringList{"TITLE 2 3"});
}

TEST_P(ReceptionSettings, ATypeWithoutVolumesSetsItsFileTableOnly)
{
    CorrespondFieldSettings c(s(), false, 8, "001");
    c.Show();
    EXPECT_EQ(c.Table(), "D_FILE8");
    EXPECT_FALSE(c.VolumeTableChosen());
    EXPECT_FALSE(c.Fields().isEmpty());
    // Asking for the volume table is ignored when the type has none, so later saves still go to
    // D_FILE8.
    c.ChooseVolumeTable(true);
    EXPECT_EQ(c.Table(), "D_FILE8");
}

TEST_P(ReceptionSettings, TheStorageNameIsKeptOncePerTableAndFonds)
{
    CorrespondFieldSettings c(s(), false, 8, "001");
    c.Show();
    EXPECT_EQ(c.StorageNames(), (QStringList{"文件服务器", "存储库"}));
    EXPECT_EQ(c.StoredStorageName(), "");
    CorrespondFieldSettings other(s(), false, 8, "002");
    other.Show();
    // The other fonds saves first, so that a save which ignored the fonds would show up as a
    // changed name at the end.
    ASSERT_TRUE(other.SaveStorageName("文件服务器"));
    prompter.clear();
    // The first call makes the row and the second changes its name: two messages, one row, and the
    // later name stands.
    EXPECT_TRUE(c.SaveStorageName("文件服务器"));
    EXPECT_TRUE(c.SaveStorageName("存储库"));
    EXPECT_EQ(prompter.texts(), (QStringList{t::kStorageSaved, t::kStorageSaved}));
    EXPECT_EQ(count("S_TBLIMPORTOUTERDATASET", "TBLNAMEARCHIVE='D_FILE8' AND QZH='001'"), 1);
    EXPECT_EQ(text("SELECT EFILEFTPNAME FROM S_TBLIMPORTOUTERDATASET WHERE TBLNAMEARCHIVE='D_FILE8' AND QZH='001'"),
              "存储库");
    EXPECT_EQ(c.StoredStorageName(), "存储库");
    EXPECT_EQ(other.StoredStorageName(), "文件服务器");
    // Nothing chosen: nothing kept over the choice before.
    prompter.clear();
    EXPECT_FALSE(c.SaveStorageName(""));
    EXPECT_EQ(c.StoredStorageName(), "存储库");
}

TEST_P(ReceptionSettings, MandatoryFieldsAreStoredByFieldNameAndListedByChineseName)
{
    ASSERT_TRUE(EnsureReceptionSettingTables(s()));
    // Number 30 belongs to fonds 002. The rows saved for 001 must be numbered above it, and it
    // must survive when 001 is cleared at the end.
    addMustInput(30, "D_VOL3", "002", "TITLE");
    MustInputFieldSettings m(s(), "D_VOL3", "001");
    m.Load();
    QStringList offered;
    for (const tFieldRecord& f : m.Fields())
        offered << f.CHNAME;
    EXPECT_TRUE(offered.contains("保管期限"));
    EXPECT_FALSE(offered.contains("创建者"));
    EXPECT_TRUE(m.Entries().isEmpty());
    EXPECT_TRUE(m.Add("题名"));
    EXPECT_TRUE(m.Add("保管期限"));
    // A name listed already and a name the catalogue lacks are both refused, so neither can reach
    // the save.
    EXPECT_FALSE(m.Add("题名"));
    EXPECT_FALSE(m.Add("没有这个字段"));
    EXPECT_TRUE(m.Save());
    EXPECT_EQ(prompter.texts(), QStringList{t::kMustSaved});
    EXPECT_EQ(dids("SELECT DID FROM S_TBLMUSTINPUT WHERE QZH='001' AND DID>30").size(), 2);
    Query q(db());
    ASSERT_TRUE(q.open("SELECT FIELDNAME FROM S_TBLMUSTINPUT WHERE TBLNAMEARCHIVE='D_VOL3' AND QZH='001' ORDER BY DID"));
    QStringList names;
    for (; !q.eof(); q.next())
        names << q.text("FIELDNAME");
    // The rows hold field names in the order of adding, although Add was given Chinese names.
    EXPECT_EQ(names, (QStringList{"TITLE", "BGQX"}));

    MustInputFieldSettings reopened(s(), "D_VOL3", "001");
    reopened.Load();
    ASSERT_EQ(reopened.Entries().size(), 2);
    EXPECT_EQ(reopened.Entries()[1].CHNAME, "保管期限");
    EXPECT_EQ(reopened.Entries()[1].FIELDNAME, "BGQX");
    // 清空 and 确定: this table's and fonds's rows only.
    reopened.Clear();
    // Saving the empty list is how all mandatory fields of a table and fonds are withdrawn.
    EXPECT_TRUE(reopened.Save());
    EXPECT_EQ(count("S_TBLMUSTINPUT", "QZH='001'"), 0);
    EXPECT_EQ(count("S_TBLMUSTINPUT", "QZH='002'"), 1);
}

TEST_P(ReceptionSettings, AFailedMandatorySaveLeavesTheFormerFields)
{
    addMustInput(1, "D_FILE3", "001", "YS");
    // This index allows a single row per table and fonds, so saving YS together with 题名 must fail.
    // YS is still there afterwards because the delete and the inserts are undone together.
    run("CREATE UNIQUE INDEX ux_reception_must ON S_TBLMUSTINPUT(TBLNAMEARCHIVE,QZH)");
    MustInputFieldSettings m(s(), "D_FILE3", "001");
    m.Load();
    ASSERT_EQ(m.Entries().size(), 1);
    ASSERT_TRUE(m.Add("题名"));
    EXPECT_FALSE(m.Save());
    EXPECT_EQ(prompter.texts(), QStringList{t::kMustFailed});
    EXPECT_EQ(count("S_TBLMUSTINPUT"), 1);
    EXPECT_EQ(text("SELECT FIELDNAME FROM S_TBLMUSTINPUT"), "YS");
}

PELOR_BOTH_BACKENDS(ReceptionSettings);

}  // namespace
