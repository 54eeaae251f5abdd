// SPDX-License-Identifier: GPL-3.0-or-later
// The windows of saving and importing: 档案管理 opened from 数据管理 saves a new row with its log
// row and copies a volume through 复制; the import wizards' preview, progress box and person
// dialog.
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/TFrm_DataPreview.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "archive/forms/Tfrm_DataOutProcess.h"
#include "archive/forms/TfrmSetUserInfoCovert.h"
#include "archive/import/DataPreview.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "platform/FileChoice.h"
#include "platform/exchange/Workbook.h"
#include "saving_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the archive windows as real widgets over a test database, with every question and file
// choice answered by script. DockHost takes the place of the main window: a registry entry docks
// its form there and the tests fetch it back through CurrentModule. The fixture seeds a volume
// with two files before each test, so the workspace opens with rows to save into and copy. Tests
// of the smaller dialogs build their form directly and use neither registry nor host. Checks read
// the widgets and then the tables behind them.
class DockHost : public ModuleHost {
public:
    // QPointer does not own its target, so the host deletes the form itself. A null pointer makes
    // this a no-op, which covers a host that never docked anything.
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        // One form at a time: the previous one is destroyed before the pointer is overwritten, or
        // it would leak.
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form that is not the docked one is left alone. After the delete the QPointer reads
        // null, so CurrentModule returns null as well.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // Turns null by itself when the form is destroyed elsewhere, so a later delete or
    // CurrentModule never meets a dangling pointer.
    QPointer<QWidget> m_form;
};

class SavingForms : public SavingDb {
protected:
    void SetUp() override
    {
        SavingDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before the database is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        addRow("D_VOL2", 7, -1, "001", "ROOT");
        // Without a WHERE this is still exact, since volume 7 is the only row so far. Its code
        // becomes the first part of the composed file code.
        run("UPDATE D_VOL2 SET KEYWORD='V-7'");
        for (int did : {71, 72})
            addRow("D_FILE2", did, 7, "001", "ROOT");
        RegisterArchiveModules(registry);
        logIn(kRoot);
    }
    // Goes through the navigation table's own entry and argument, so a wrong entry there fails the
    // tests too. The result is null when the docked form is of another type.
    Tfrm_DAGL* openFromNavigation()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据管理")
                    item = &i;
        // ASSERT_NE cannot be used in a function that returns a value, hence the expectation
        // followed by an explicit return.
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        return qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
    }
    // A failed ASSERT here leaves only this helper, not the test. A type name that is not found
    // changes no selection and reports nothing, so callers check the outcome themselves.
    void choose(Tfrm_DAGL* w, const QString& typeName)
    {
        QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
        ASSERT_NE(fonds, nullptr);
        fonds->setExpanded(true);
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == typeName)
                w->tree()->setCurrentItem(fonds->child(i));
    }

    ModuleRegistry registry;
    // Declared after the registry and therefore destroyed before it, taking any docked form along
    // first.
    DockHost host;
};

}  // namespace

TEST_P(SavingForms, TheWorkspaceSavesANewRowWithItsLogRowAndCopiesAVolume)
{
    // With volume code V-7 and item number 3 the parts join to V-7-3.
    codeRule(2, "D_FILE2", {"D_VOL.KEYWORD|全部", "-", "JIANH|全部"});
    Tfrm_DAGL* w = openFromNavigation();
    ASSERT_NE(w, nullptr);
    choose(w, "文书档案");
    ArchiveWorkspace& ws = w->logic();
    ASSERT_EQ(ws.DisplayMode, "01");
    ArchiveGrid& files = w->gridFile()->logic();
    ASSERT_TRUE(files.Adq().append());
    files.Adq().setValue("件号", "3");
    ASSERT_TRUE(files.Adq().post()) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(count("D_FILE2", "PID=7 AND KEYWORD='V-7-3' AND ATTR=0"), 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加' AND KEYWORD='V-7-3'"), 1);

    // 复制 on the volume grid's current row.
    w->gridVol()->setFocus();
    ws.EnterGrid(w->gridVol()->logic());
    // The copy works on marked rows, so exactly the current volume is marked.
    w->gridVol()->logic().MarkCurrentOnly();
    // Refreshed by hand because trigger() on a disabled action does nothing, and the test would
    // then fail far from the cause.
    w->UpdateActions();
    QAction* copy = w->action("Actcopy");
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(copy->isEnabled());
    prompter.clear();
    copy->trigger();
    EXPECT_TRUE(prompter.hasShown("复制完成!"));
    // An absent copy gives an empty text and so 0, which the next assertion catches.
    const int copied = text("SELECT DID FROM D_VOL2 WHERE KEYWORD='复制V-7'").toInt();
    ASSERT_GT(copied, 7);
    // Three files: the seeded 71 and 72 plus the one posted above. The source volume must still
    // hold its own three.
    EXPECT_EQ(count("D_FILE2", QStringLiteral("PID=%1").arg(copied)), 3);
    EXPECT_EQ(count("D_FILE2", "PID=7"), 3);
    // 读入快图档文件 is bound and offered on the open grid.
    EXPECT_TRUE(w->action("Act_Import_Ktd")->isEnabled());
}

TEST_P(SavingForms, TheWorkbookImportOfTheWorkspaceReadsTheChosenFileIntoTheFileGrid)
{
    addField("D_FILE2", "GJDY", "挂接对应字段", 16);
    addField("D_VOL2", "GJDY", "挂接对应字段", 16);
    addRow("D_VOL2", 8, -1, "001", "ROOT");
    run("UPDATE D_VOL2 SET GJDY='K8' WHERE DID=8");
    Workbook book;
    Sheet& sheet = book.addSheet("Sheet1");
    // Key K8 belongs to volume 8, while K0 belongs to none, so the second row shows where an
    // unmatched row ends up.
    const QStringList cells[] = {{"题名", "挂接对应字段", "_FILENAME"}, {"甲图", "K8", "D:\\x\\1_甲.dwg"},
                                 {"乙图", "K0", ""}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < cells[r].size(); ++c)
            sheet.setText(r + 1, c + 1, cells[r][c]);
    // The content is xlsx under an .xls name, so reading it cannot depend on the extension.
    const QString path = QDir(testDb->programDir()).filePath("ktd.xls");
    ASSERT_TRUE(WriteXlsxWorkbook(book, path));
    // The navigation's entry with the file choice a test answers.
    ModuleRegistry scripted;
    ScriptedFileChoice files;
    scripted.Register("ShowArchiveManagement", [&](ModuleCall& call) { ShowArchiveManagement(call, &scripted, &files); });
    const NavItemDef* item = nullptr;
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& i : panel.items)
            if (i.caption == "数据管理")
                item = &i;
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(scripted.Call(item->entry, s(), host, item->entryArgument()));
    auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
    ASSERT_NE(w, nullptr);
    choose(w, "文书档案");
    w->UpdateActions();
    QAction* import = w->action("Act_Import_Ktd");
    ASSERT_TRUE(import->isEnabled());
    // Cancelled: nothing happens.
    import->trigger();
    // The count proves the file choice was reached: the silence comes from the cancel, not from an
    // action that never ran.
    EXPECT_EQ(files.asked(), 1);
    EXPECT_TRUE(prompter.texts().isEmpty());
    files.queue(path);
    import->trigger();
    // Comparing the whole list fixes the order, rows first and links second, and rules out further
    // messages. The extra parentheses keep the macro from splitting at the comma.
    EXPECT_EQ(prompter.texts(), (QStringList{"导入完成!", "数据关联上级完成!"}));
    EXPECT_EQ(count("D_FILE2", "TITLE='甲图' AND ATTACHED=1 AND PID=8"), 1);
    // No volume has K0, so the row stays under volume 7. It carries ATTACHED=1 although its file
    // name cell is empty.
    EXPECT_EQ(count("D_FILE2", "TITLE='乙图' AND ATTACHED=1 AND PID=7"), 1);
    EXPECT_EQ(count("S_LOG", "OPERATION='增加'"), 2);
    // The form was given pointers to the local registry and file choice, while the host outlives
    // this function. Freeing it here keeps it from outliving them.
    host.FreeCurrentModule();
}

TEST_P(SavingForms, TheProgressBoxOnlySetsItsCodeWhenCancelled)
{
    Tfrm_DataOutProcess box;
    EXPECT_EQ(box.windowTitle(), "导入数据处理");
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(box.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(box.lbl1->text(), "正在处理数据，请耐心等待。。。。");
    // The rest runs through the Progress interface, the way an import sees the box.
    Progress& progress = box;
    progress.start(QString(), 3);
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(progress.update(1));
    EXPECT_EQ(box.ProgressBar1->value(), 1);
    box.btnCancel->click();
    EXPECT_EQ(box.CancelCode, 99);
    // The box itself goes on: only the caller's next look stops the work.
    EXPECT_TRUE(box.isVisible());
    EXPECT_TRUE(progress.cancelled());
    // False tells the caller to stop; the box still accepts a detail text afterwards.
    EXPECT_FALSE(progress.update(2));
    progress.setDetail("2/3");
    EXPECT_EQ(box.lbl1->text(), "2/3");
    progress.finish();
    EXPECT_FALSE(box.isVisible());
}

TEST_P(SavingForms, ThePreviewShowsOneSelectAndWarnsWhenItFails)
{
    for (int did = 1; did <= 3; ++did)
        addRow("D_FILE3", did, -1, "001", "ROOT");
    // Only a single working SELECT may show rows. An unknown table, a DELETE and a second
    // statement after a semicolon each give an empty grid and the warning.
    struct Case {
        QString statement;
        int rows;
        bool warned;
    } cases[] = {
        {"SELECT DID, QZH FROM D_FILE3 ORDER BY DID", 3, false},
        {"select * from NO_SUCH_TABLE", 0, true},
        {"DELETE FROM D_FILE3", 0, true},
        {"SELECT DID FROM D_FILE3; DELETE FROM D_FILE3", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement.toStdString());
        prompter.clear();
        TFrm_DataPreview form(s());
        // Connection and statement are set before show(), because the rows are expected as soon as
        // it returns.
        form.ConnectionString = testDb->connString();
        form.Statement = c.statement;
        form.show();
        EXPECT_EQ(form.DBGrid1->model()->rowCount(), c.rows);
        EXPECT_EQ(prompter.hasShown("打开表错误,请检查数据库连接是否正确."), c.warned);
        form.close();
    }
    // All three rows remain, so neither DELETE was carried out.
    EXPECT_EQ(count("D_FILE3"), 3);
    // ShowDataPreview: caption and label, modal until 关闭.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TFrm_DataPreview*>(top)) {
                EXPECT_EQ(f->windowTitle(), "查看数据");
                EXPECT_EQ(f->Label1->text(), "源: 旧库");
                EXPECT_EQ(f->DBGrid1->model()->columnCount(), 1);
                f->btnClose->click();
            }
    });
    // This call blocks until the window closes. The timer queued above fires inside its event
    // loop, checks the window and clicks 关闭; queued afterwards, it would never run.
    ShowDataPreview(s(), "SELECT DID FROM D_FILE3", testDb->connString(), "查看数据", "旧库");
}

TEST_P(SavingForms, ThePersonDialogEnablesOkOnlyOncePicked)
{
    tUserAndGroupRecord before;
    before.USERNAME = "甲";
    before.name = "档案室";
    before.QZMC = "一号全宗";
    before.QZH = "001";
    TfrmSetUserInfoCovert dlg(s());
    dlg.UserList = {before};
    tUserAndGroupRecord picked;
    picked.USERNAME = "乙";
    picked.USERCODE = "u2";
    picked.name = "总部-档案室";
    picked.DeptCode = "001_20";
    picked.QZH = "0'1";
    picked.QZMC = "引号全宗";
    int asked = 0;
    // The first call returns nullopt, as a cancelled pick, and the second returns the person. The
    // explicit return type lets both share one lambda.
    dlg.pickPerson = [&]() -> std::optional<QList<tUserAndGroupRecord>> {
        return ++asked == 1 ? std::nullopt : std::optional(QList<tUserAndGroupRecord>{picked});
    };
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "转换用户信息设置");
    EXPECT_EQ(dlg.edtUserName->text(), "甲");
    EXPECT_EQ(dlg.lblInfo->text(), "数据将被转入 甲 所在的部门下：");
    // A person already in UserList fills the fields but does not count as picked.
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    dlg.btnSelectUser->click();  // cancelled
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    EXPECT_EQ(dlg.edtUserName->text(), "甲");
    dlg.btnSelectUser->click();
    EXPECT_TRUE(dlg.btnOK->isEnabled());
    EXPECT_EQ(dlg.edtUserName->text(), "乙");
    EXPECT_EQ(dlg.memUserGroupName->toPlainText(), "总部-档案室");
    EXPECT_EQ(dlg.edtUserQZName->text(), "引号全宗");
    EXPECT_EQ(dlg.edtUserQZH->text(), "0'1");
    EXPECT_EQ(dlg.lblInfo->text(), "数据将被转入 乙 所在的部门下：");
    // The pick replaces the earlier person instead of being added to the list.
    ASSERT_EQ(dlg.UserList.size(), 1);
    EXPECT_EQ(dlg.UserList[0].USERCODE, "u2");
    EXPECT_EQ(dlg.UserInfo.UserCode, "u2");
    // The record's DeptCode arrives as BMID, name as DeptName and QZMC as FondsName; the quote in
    // QZH passes through unchanged.
    EXPECT_EQ(dlg.UserInfo.BMID, "001_20");
    EXPECT_EQ(dlg.UserInfo.DeptName, "总部-档案室");
    EXPECT_EQ(dlg.UserInfo.FondsName, "引号全宗");
    EXPECT_EQ(dlg.UserInfo.QZH, "0'1");
    // A picture for people to look at, when asked for.
    if (qEnvironmentVariableIsSet("PELOR_SHOT_DIR"))
        dlg.grab().save(QDir(qEnvironmentVariable("PELOR_SHOT_DIR")).filePath("userinfo.png"));
    dlg.btnOK->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // Shown again: the person stays, 确定 is disabled until picked anew.
    dlg.show();
    EXPECT_EQ(dlg.edtUserName->text(), "乙");
    EXPECT_FALSE(dlg.btnOK->isEnabled());
}

PELOR_BOTH_BACKENDS(SavingForms);
