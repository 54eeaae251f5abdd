// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/TFD.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "library_fixture.h"
#include "settings/FileLibraries.h"
#include "settings/forms/FileLibraryManager.h"
#include "settings/forms/SettingsModules.h"
#include "views/forms/TDesigner.h"

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Runs the create, edit and delete functions for file libraries, and then the manager form built
// on them, against a W_WJKGL table emptied before each test. The add helper makes one row: type 0
// gives a library, and a library's Did given as type makes a category under it. The Did it returns
// is the number the tests append to table names. Answers for confirmation questions are queued on
// prompter before a call, and the texts it has shown are checked afterwards.
class FileLibrariesDb : public LibraryDb {
protected:
    void SetUp() override
    {
        LibraryDb::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function, so it has to be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // The tests compare row totals of the whole table, so any rows left by the base set-up
        // would shift them.
        run("DELETE FROM W_WJKGL");
    }
    FileLibraryRow add(int tblType, const QString& name)
    {
        FileLibraryRow row;
        bool made = false;
        // The fatal ASSERT macros cannot be used in a function that returns a value, so a failed
        // add is recorded and the row is still returned. The blanks around the remark let a caller
        // see that it is stored trimmed.
        EXPECT_TRUE(AddFileLibrary(s(), tblType, name, " 备 ", row, &made)) << qPrintable(prompter.texts().join("|"));
        EXPECT_TRUE(made);
        return row;
    }
};

TEST_P(FileLibrariesDb, NamesAreUniqueWithinTheirLibrary)
{
    const FileLibraryRow lib = add(0, "收文");
    EXPECT_EQ(text("SELECT BZ FROM W_WJKGL WHERE DID=?", {lib.Did}), "备");
    EXPECT_TRUE(TableExists(db(), "E_FILEQT" + QString::number(lib.Did)));
    FileLibraryRow row;
    // The name is trimmed before it is compared, so the blanks do not make it a new one.
    EXPECT_FALSE(AddFileLibrary(s(), 0, " 收文 ", {}, row));
    EXPECT_TRUE(prompter.hasShown("对不起，已经定义了相同的文件库名称!"));
    // A category may share its name with a library or with a category of another library.
    add(lib.Did, "收文");
    const FileLibraryRow other = add(0, "发文");
    add(other.Did, "收文");
    // The category was added right after its library and is taken to hold the next Did. Only
    // libraries get an E_FILEQT table.
    EXPECT_FALSE(TableExists(db(), "E_FILEQT" + QString::number(other.Did + 1)));
    prompter.clear();
    EXPECT_FALSE(AddFileLibrary(s(), 0, "  ", {}, row));
    EXPECT_TRUE(prompter.hasShown("请输入文件库名称!"));
    // Renaming to its own name changes only the remark; to another library's name is refused.
    EXPECT_TRUE(EditFileLibrary(s(), 0, "收文", "收文", "新"));
    EXPECT_EQ(text("SELECT BZ FROM W_WJKGL WHERE DID=?", {lib.Did}), "新");
    EXPECT_FALSE(EditFileLibrary(s(), 0, "收文", "发文", {}));
}

TEST_P(FileLibrariesDb, DeletingALibraryTakesEverythingOfIt)
{
    const FileLibraryRow lib = add(0, "收文");
    const QString n = QString::number(lib.Did);
    const FileLibraryRow cat = add(lib.Did, "类一");
    add(lib.Did, "类二");
    const FileLibraryRow other = add(0, "发文");
    // Adding a library does not make its W_QT table, so it is defined by hand here for the
    // deletion to have both tables to drop.
    defineTable("W_QT" + n, {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0}, {"TITLE", "题名", 1, 100, 0, 0, 0, 0, 0}});
    run("INSERT INTO S_VFM(DID,SRCTBL) VALUES(1,?)", {"W_QT" + n});
    // A category goes alone.
    prompter.queueAnswers({true});
    ASSERT_TRUE(DeleteFileLibrary(s(), cat));
    // Two libraries and two categories made four rows, and one category is gone.
    EXPECT_EQ(count("W_WJKGL"), 3);
    EXPECT_TRUE(TableExists(db(), "W_QT" + n));
    // The library: its categories, both tables with their catalogues and its view.
    prompter.queueAnswers({true});
    ASSERT_TRUE(DeleteFileLibrary(s(), lib)) << qPrintable(prompter.texts().join("|"));
    EXPECT_EQ(count("W_WJKGL"), 1);
    for (const QString& t : {"W_QT" + n, "F_W_QT" + n, "E_FILEQT" + n, "F_E_FILEQT" + n})
        EXPECT_FALSE(TableExists(db(), t)) << qPrintable(t);
    EXPECT_EQ(count("S_VFM"), 0);
    EXPECT_TRUE(prompter.hasShown("删除成功!"));
    // A library that never had its data table (missing tables are no error).
    prompter.queueAnswers({true});
    EXPECT_TRUE(DeleteFileLibrary(s(), other));
    EXPECT_EQ(count("W_WJKGL"), 0);
}

TEST_P(FileLibrariesDb, AFailureInTheMiddleLeavesAllOfIt)
{
    const FileLibraryRow lib = add(0, "收文");
    const QString n = QString::number(lib.Did);
    add(lib.Did, "类一");
    // The triggers below fire per deleted row, so without this row nothing would refuse the
    // deletion.
    run("INSERT INTO S_VFM(DID,SRCTBL) VALUES(1,?)", {"W_QT" + n});
    // PostgreSQL needs a separate function for the trigger, while SQLite takes the body inline.
    // Both raise an error when the view row is about to be deleted.
    if (isPostgres()) {
        run("CREATE FUNCTION pelor_refuse_del() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
            "LANGUAGE plpgsql");
        run("CREATE TRIGGER refuse_del BEFORE DELETE ON S_VFM FOR EACH ROW EXECUTE FUNCTION pelor_refuse_del()");
    } else {
        run("CREATE TRIGGER refuse_del BEFORE DELETE ON S_VFM BEGIN SELECT RAISE(ABORT,'refused'); END");
    }
    prompter.queueAnswers({true});
    EXPECT_FALSE(DeleteFileLibrary(s(), lib));
    EXPECT_TRUE(prompter.hasShown("删除失败!"));
    // The library and its category are both still there, as are the tables and the view row, so no
    // step taken before the refusal may stick.
    EXPECT_EQ(count("W_WJKGL"), 2);
    EXPECT_TRUE(TableExists(db(), "E_FILEQT" + n));
    EXPECT_TRUE(TableExists(db(), "F_E_FILEQT" + n));
    EXPECT_EQ(count("S_VFM"), 1);
}

TEST_P(FileLibrariesDb, ManagerCreatesTheTableAndItsView)
{
    const FileLibraryRow lib = add(0, "收文");
    add(lib.Did, "类一");
    ModuleRegistry registry;
    RegisterSettingsModules(registry);
    RecordingHost host;
    ASSERT_TRUE(registry.Call("ShowFileLibraryManager", s(), host));
    auto* form = dynamic_cast<TFrmwjkgl*>(host.current.data());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(host.toolBar, form->toolBar());
    ASSERT_NE(form->findNode("收文", "类一"), nullptr);
    // The data table belongs to the library, so creating it is offered on the library node and not
    // on a category node.
    form->ChooseNode(form->findNode("收文", "类一"));
    EXPECT_FALSE(form->action("actCreate")->isEnabled());
    form->ChooseNode(form->findNode("收文"));
    EXPECT_TRUE(form->action("actCreate")->isEnabled());
    const QString table = "W_QT" + QString::number(lib.Did);
    EXPECT_EQ(form->grid()->logic().TableName, table);
    // Asked for before the table exists, the designer is refused with a message. The same call
    // further down opens one window.
    form->DesignView();
    EXPECT_TRUE(prompter.hasShown("请先创建数据库！"));
    prompter.queueAnswers({true, true, true});
    form->CreateLibrary();
    ASSERT_TRUE(prompter.hasShown("创建库成功!")) << qPrintable(prompter.texts().join("|"));
    EXPECT_TRUE(TableExists(db(), table));
    // Creating the table also stores a view definition under its name, which DesignView then has
    // to work on.
    EXPECT_FALSE(db().scalar("SELECT VFM FROM S_VFM WHERE SRCTBL=?", {table}).isNull());
    form->DesignView();
    ASSERT_NE(form->designer(), nullptr);
    EXPECT_EQ(form->designer()->Windows().size(), 1);
    form->action("actExit")->trigger();
    EXPECT_TRUE(host.current.isNull());
}

PELOR_BOTH_BACKENDS(FileLibrariesDb);

}  // namespace
