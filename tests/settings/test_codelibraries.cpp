// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/TFD.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "form_helpers.h"
#include "library_fixture.h"
#include "settings/CodeLibraries.h"
#include "settings/forms/CodeLibraryManager.h"
#include "settings/forms/SettingsModules.h"

#include <QAction>
#include <QListWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

using namespace pelor;
using namespace pelor::test;

namespace {

// Fixture of the library tests. It creates libraries through AddCodeLibrary, so that they carry
// the catalogue row the program writes itself, and then fills them with rows the tests know.
class CodeLibrariesDb : public LibraryDb {
protected:
    // Library tables get numbered names that depend on what is free, so a test that is not about
    // the numbering asks S_ALL for the name instead of writing P_Z0 into its statements.
    QString tableOf(const QString& name) { return text("SELECT TBLENNAME FROM S_ALL WHERE TBLCHNAME=?", {name}); }
    // A library with a catalogued table of two rows.
    void withRows(const QString& name)
    {
        CodeLibrary lib;
        // A failed ASSERT returns from this helper alone, not from the test that called it. It can
        // stand here because the function returns void.
        ASSERT_TRUE(AddCodeLibrary(s(), name, {}, lib));
        const QString t = tableOf(name);
        // The order of the columns matters to the callers: CodeRows addresses cells by it, so in
        // SetValue column 0 is the number, 1 the code and 2 the name. The 20 of MC is the length
        // the save is checked against.
        defineTable(t, {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"DM", "代码", 1, 10, 1, 0, 0, 0, 0},
                        {"MC", "名称", 1, 20, 0, 0, 0, 0, 0}});
        // defineTable registers the table again under its own name; keep the library's.
        run("UPDATE S_ALL SET TBLCHNAME=?, TBLTYPE=2, TBLATTR=1 WHERE TBLENNAME=?", {name, t});
        // The numbers 1 and 2 are relied on below: one test deletes number 2 and expects it to be
        // given out again, another enters 2 to provoke a collision.
        run("INSERT INTO " + t + "(DID,DM,MC) VALUES(1,'01','甲')");
        run("INSERT INTO " + t + "(DID,DM,MC) VALUES(2,'02','乙')");
    }
};

TEST_P(CodeLibrariesDb, FreeTableNamesSkipLeftOverTables)
{
    CodeLibrary lib;
    // The blanks around the name are dropped before it is stored; otherwise the lookup of the bare
    // name on the next line would find nothing.
    ASSERT_TRUE(AddCodeLibrary(s(), " 密级 ", " 备 ", lib));
    EXPECT_EQ(tableOf("密级"), "P_Z0");
    EXPECT_EQ(text("SELECT FIELDTBL FROM S_ALL WHERE TBLCHNAME='密级'"), "F_P_Z0");
    EXPECT_EQ(text("SELECT TBLATTR FROM S_ALL WHERE TBLCHNAME='密级'"), "1");
    // A left-over table P_Z0 without its catalogue row: the next free number is taken.
    run("DELETE FROM S_ALL WHERE TBLCHNAME='密级'");
    // With its row gone from S_ALL, P_Z0 looks free to a search of the catalogue. The look at the
    // database's own tables is what moves the next library on to P_Z1.
    run("CREATE TABLE P_Z0 (X int)");
    ASSERT_TRUE(AddCodeLibrary(s(), "期限", {}, lib));
    EXPECT_EQ(tableOf("期限"), "P_Z1");
    EXPECT_FALSE(AddCodeLibrary(s(), "期限", {}, lib));
    EXPECT_TRUE(prompter.hasShown("对不起，已经定义了相同的库名称!"));
}

TEST_P(CodeLibrariesDb, ListLeavesOutSubjectTermsAndSystemLibrariesStay)
{
    // Both rows have the same type and attribute, so it is by name that the subject terms are kept
    // out of the list. TBLATTR is 0 here, where AddCodeLibrary writes 1.
    run("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL) VALUES(900,'P_ZTC','主题词',0,2,'F_P_ZTC')");
    run("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL) VALUES(901,'P_MJ','密级',0,2,'F_P_MJ')");
    QList<CodeLibrary> list;
    ASSERT_TRUE(ListCodeLibraries(s(), list));
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Name, "密级");
    // The queued yes rules out a declined question as the reason why the deletion fails.
    prompter.queueAnswers({true});
    EXPECT_FALSE(DeleteCodeLibrary(s(), "密级"));
    EXPECT_TRUE(prompter.hasShown("对不起，该代码库为系统创建，不能被删除!"));
    EXPECT_EQ(count("S_ALL", "TBLENNAME='P_MJ'"), 1);
    // Renaming to another library's name is refused; to its own name changes the remark.
    CodeLibrary lib;
    ASSERT_TRUE(AddCodeLibrary(s(), "期限", {}, lib));
    EXPECT_FALSE(EditCodeLibrary(s(), "期限", "密级", {}));
    // The check for a name already taken must leave out the library being edited, or a remark
    // could not be changed without renaming the library.
    EXPECT_TRUE(EditCodeLibrary(s(), "期限", "期限", "新"));
    EXPECT_EQ(text("SELECT BZ FROM S_ALL WHERE TBLCHNAME='期限'"), "新");
}

TEST_P(CodeLibrariesDb, DeletingALibraryDropsItsTable)
{
    withRows("期限");
    // Read before the deletion: afterwards the catalogue row that leads from the library to its
    // table is gone.
    const QString t = tableOf("期限");
    prompter.queueAnswers({true});
    ASSERT_TRUE(DeleteCodeLibrary(s(), "期限"));
    EXPECT_FALSE(TableExists(db(), t));
    EXPECT_FALSE(TableExists(db(), "F_" + t));
    EXPECT_EQ(count("S_ALL", "TBLCHNAME='期限'"), 0);
}

TEST_P(CodeLibrariesDb, HeldChangesAreSavedTogether)
{
    withRows("期限");
    const QString t = tableOf("期限");
    CodeRows rows(s());
    ASSERT_TRUE(rows.Open(t));
    EXPECT_EQ(rows.Captions(), QStringList({"ID", "代码", "名称"}));
    ASSERT_EQ(rows.RowCount(), 2);
    rows.SetValue(0, 2, "甲甲");
    rows.Remove(1);
    // The index comes from Append rather than from a fixed number, because a row was removed just
    // before.
    const int added = rows.Append();
    rows.SetValue(added, 1, "03");
    rows.SetValue(added, 2, "丙");
    EXPECT_EQ(count(t), 2);  // nothing written before the save
    ASSERT_TRUE(rows.Save()) << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(text("SELECT MC FROM " + t + " WHERE DID=1"), "甲甲");
    EXPECT_EQ(count(t, "DM='02'"), 0);
    // The new row left without a number takes the next one after the deletion.
    EXPECT_EQ(text("SELECT DID FROM " + t + " WHERE DM='03'"), "2");
    EXPECT_EQ(count(t), 2);
    EXPECT_FALSE(rows.HasChanges());
}

TEST_P(CodeLibrariesDb, ARefusedRowWritesNothingAndKeepsTheChanges)
{
    withRows("期限");
    const QString t = tableOf("期限");
    CodeRows rows(s());
    ASSERT_TRUE(rows.Open(t));
    // A valid change on its own. It is held together with the bad row to show that the save is all
    // or nothing.
    rows.SetValue(0, 2, "改");
    const int added = rows.Append();
    rows.SetValue(added, 0, 2);  // the number of a row that exists
    rows.SetValue(added, 1, "09");
    EXPECT_FALSE(rows.Save());
    EXPECT_TRUE(prompter.hasShown("保存数据出错!"));
    EXPECT_EQ(text("SELECT MC FROM " + t + " WHERE DID=1"), "甲");
    EXPECT_EQ(count(t), 2);
    // A refused save must not throw away what the user typed, since the same object is corrected
    // and saved again below.
    EXPECT_TRUE(rows.HasChanges());
    // Corrected, the same held changes go through.
    rows.SetValue(added, 0, 7);
    ASSERT_TRUE(rows.Save());
    EXPECT_EQ(text("SELECT MC FROM " + t + " WHERE DID=1"), "改");
    EXPECT_EQ(count(t), 3);
}

// The held changes are checked against the table's catalogue before anything is written: a name
// longer than its 20 characters refuses the save on both kinds, naming the row and the field.
TEST_P(CodeLibrariesDb, AValueLongerThanItsColumnRefusesTheSave)
{
    withRows("期限");
    const QString t = tableOf("期限");
    CodeRows rows(s());
    ASSERT_TRUE(rows.Open(t));
    rows.SetValue(0, 2, "改");
    const int added = rows.Append();
    rows.SetValue(added, 1, "09");
    // One character over the limit. U+540D takes three bytes in UTF-8, so the 20 accepted further
    // down are 60 bytes: the limit counts characters, not bytes.
    rows.SetValue(added, 2, QString(21, QChar(0x540D)));
    EXPECT_FALSE(rows.Save());
    // Rows are counted from 1 for the user: the appended row has index 2 behind the two stored
    // ones and is reported as row 3.
    EXPECT_EQ(prompter.texts().last(), "保存数据出错!\n第3行字段“名称”(MC)的内容过长：最多20个字符，实有21个字符");
    EXPECT_EQ(text("SELECT MC FROM " + t + " WHERE DID=1"), "甲");
    EXPECT_EQ(count(t), 2);
    EXPECT_TRUE(rows.HasChanges());
    rows.SetValue(added, 2, QString(20, QChar(0x540D)));
    ASSERT_TRUE(rows.Save()) << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(count(t), 3);
}

TEST_P(CodeLibrariesDb, ManagerShowsLibrariesAndDropsUnsavedChanges)
{
    withRows("期限");
    withRows("密级");
    ModuleRegistry registry;
    RegisterSettingsModules(registry);
    RecordingHost host;
    ASSERT_TRUE(registry.Call("ShowCodeLibraryManager", s(), host, QStringLiteral("代码库管理")));
    auto* form = dynamic_cast<TFrm_Dmkgl*>(host.current.data());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(host.toolBar, form->toolBar());
    EXPECT_EQ(form->toolBar()->actions().size(), 11);
    ASSERT_EQ(form->list()->count(), 2);
    // 期限 was created first, so an order by creation would put it here.
    EXPECT_EQ(form->list()->item(0)->text(), "密级");  // by name
    EXPECT_EQ(form->list()->viewMode(), QListView::IconMode);
    form->SetViewStyle(3);
    EXPECT_EQ(form->details()->item(1, 0)->text(), "期限");
    form->SetViewStyle(2);
    EXPECT_EQ(form->list()->viewMode(), QListView::ListMode);

    // Selecting a library in the list is what opens its rows; no further action is needed.
    form->list()->setCurrentRow(1);
    ASSERT_TRUE(form->rows().IsOpen());
    EXPECT_EQ(form->dataGrid()->rowCount(), 2);
    ExpectSharedRowColours(form->dataGrid());
    // The enabled actions follow the visible page: on the data page the row actions are on and
    // actCreate is off, and on page 1 it is the other way round.
    EXPECT_TRUE(form->action("actSaveData")->isEnabled());
    EXPECT_FALSE(form->action("actCreate")->isEnabled());
    form->dataGrid()->item(0, 2)->setText("改过");
    EXPECT_TRUE(form->rows().HasChanges());
    // Going to the other library and back drops the held edit without a question and reads the
    // table again, so both the grid and the database show the old name.
    form->list()->setCurrentRow(0);
    form->list()->setCurrentRow(1);
    EXPECT_EQ(form->dataGrid()->item(0, 2)->text(), "甲");
    EXPECT_EQ(text("SELECT MC FROM " + tableOf("期限") + " WHERE DID=1"), "甲");
    form->pages()->setCurrentIndex(1);
    EXPECT_TRUE(form->action("actCreate")->isEnabled());
    EXPECT_FALSE(form->action("actAddData")->isEnabled());
    EXPECT_EQ(form->grid()->logic().TableName, tableOf("期限"));
    // The form is not used after this line, because leaving it takes it away from the host.
    form->action("actExit")->trigger();
    EXPECT_TRUE(host.current.isNull());
}

// TEST_P merely defines tests; they run with the parameters an instantiation supplies. A new
// fixture therefore needs a line of this kind of its own.
PELOR_BOTH_BACKENDS(CodeLibrariesDb);

}  // namespace
