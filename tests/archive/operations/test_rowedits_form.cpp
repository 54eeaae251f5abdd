// SPDX-License-Identifier: GPL-3.0-or-later
// 批量修改 and 移交档案 from the tool bar of 档案管理 opened from its navigation item, with the
// dialogs they show. PELOR_SHOT=<folder> keeps a picture of 批量修改(文件) in 高级 mode there.
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/Tfrm_BatEdit.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "ModalHelpers.h"
#include "saving_fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace pelor;
using namespace pelor::test;

namespace {

// Holds at most one module form and owns it. The QPointer clears itself when the form is
// destroyed, so CurrentModule() then returns null and a later delete, such as the destructor's
// after FreeCurrentModule(), does nothing.
class OneFormHost : public ModuleHost {
public:
    ~OneFormHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    // Replaces the held form: the old one is deleted first, then ownership of the new one passes
    // to the host. The form must be a QWidget, since the cast result is used without a check.
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        m_form->resize(1000, 600);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        // A form the host does not hold is left alone, so a late close cannot delete its
        // successor.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    QPointer<QWidget> m_form;
};

// The host is declared after the registry, so the form it owns is destroyed before the registry,
// and both go before the SavingDb base.
class RowEditsForm : public SavingDb {
protected:
    // 数据管理 from the navigation, on the type named.
    Tfrm_DAGL* openWorkspace(const QString& type)
    {
        RegisterArchiveModules(registry);
        logIn(kRoot);
        // The item is found by its caption and called through the registry, which takes the same
        // entry and argument as the navigation; the form comes back through the host.
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据管理")
                    EXPECT_TRUE(registry.Call(i.entry, s(), host, i.entryArgument()));
        // Null when the call docked nothing or another kind of form, so callers assert the result
        // before using it.
        auto* w = qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
        if (!w)
            return nullptr;
        QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
        fonds->setExpanded(true);
        // Making the child current chooses the type. A name that matches no child leaves the
        // selection as it was, which the TypeCode checks in the tests would reveal.
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == type)
                w->tree()->setCurrentItem(fonds->child(i));
        return w;
    }
    // Acts on the batch-edit dialog once it is shown.
    void onBatchEdit(std::function<void(Tfrm_BatEdit*)> act)
    {
        // Must be armed before the action is triggered, because the dialog's modal loop keeps
        // trigger() from returning and the timer fires inside that loop. If no dialog is visible
        // yet, the function arms itself again with its own copy of act.
        QTimer::singleShot(0, [this, act] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<Tfrm_BatEdit*>(top); d && d->isVisible()) {
                    // The action has to close the dialog, or the trigger() that opened it never
                    // returns.
                    act(d);
                    return;
                }
            onBatchEdit(act);
        });
    }
    ModuleRegistry registry;
    OneFormHost host;
};

}  // namespace

TEST_P(RowEditsForm, BatchEditOfFilesFromTheToolBar)
{
    addRow("D_VOL2", 31, -1, "001", "u1", 0, 0, 2);
    for (int f : {301, 302, 303})
        addRow("D_FILE2", f, 31, "001", "u1", 0, 0, 2);
    // Equal old titles mean that any difference between the rows afterwards comes from the
    // numbering.
    run("UPDATE D_FILE2 SET TITLE='旧题名'");
    Tfrm_DAGL* w = openWorkspace("文书档案");
    ASSERT_NE(w, nullptr);
    ArchiveWorkspace& ws = w->logic();
    ASSERT_EQ(ws.TypeCode, 2);
    ws.EnterGrid(w->gridFile()->logic());

    w->UpdateActions();
    ASSERT_TRUE(w->action("actBatEdit")->isEnabled());
    w->gridFile()->SelectAll();
    // Filled while the dialog is open and compared after trigger() returns, when the dialog may no
    // longer exist.
    QString caption, childLabel;
    QStringList functions;
    onBatchEdit([&](Tfrm_BatEdit* d) {
        caption = d->windowTitle();
        functions.clear();
        for (int i = 0; i < d->cbbFunction->count(); ++i)
            functions << d->cbbFunction->itemText(i);
        // isHidden() reads the box's own state, so it does not depend on whether its parents are
        // on screen.
        EXPECT_TRUE(d->grpMode->isHidden());
        d->btnAdvanced->click();
        EXPECT_FALSE(d->grpMode->isHidden());
        EXPECT_EQ(d->btnAdvanced->text(), "普通>>");
        d->cbbField->setCurrentText("题名");
        d->edtString->setText("新-");
        d->btnAddString->click();
        d->cbbFunction->setCurrentText("自动编号");
        d->edtStart->setValue(1);
        d->edtWidth->setValue(3);
        d->btnAddFormula->click();
        // Text is written with a leading % and a function with a leading !, parted by a space.
        // Start 1 and width 3 give 001 for the first row, so its value is 新-001.
        EXPECT_EQ(d->edtExpression->text(), "%新- !自动编号(1,3)");
        // Position 1 with length 0 replaces no characters: the new value goes in front and the old
        // title stays whole, 新-001 + 旧题名.
        d->rbPart->setChecked(true);
        d->edtPos->setValue(1);
        d->edtLen->setValue(0);
        // The backend is part of the file name, so the second run does not overwrite the first
        // one's picture.
        if (const QString dir = qEnvironmentVariable("PELOR_SHOT"); !dir.isEmpty())
            d->grab().save(QDir(dir).filePath(QStringLiteral("batchedit-%1.png").arg(isPostgres() ? "pg" : "sqlite")));
        d->btnOk->click();
    });
    prompter.clear();
    prompter.queueAnswers({true});
    w->action("actBatEdit")->trigger();
    EXPECT_EQ(caption, "批量修改(文件)");
    EXPECT_EQ(functions, QStringList{"自动编号"});
    EXPECT_EQ(prompter.texts(), (QStringList{"您是否对字段题名，进行批量修改？", "修改成功"}));
    EXPECT_EQ(text("SELECT TITLE FROM D_FILE2 WHERE DID=301"), "新-001旧题名");
    EXPECT_EQ(text("SELECT TITLE FROM D_FILE2 WHERE DID=303"), "新-003旧题名");

    // One row only asks first; 取消 in the dialog changes nothing and says nothing.
    w->gridFile()->logic().MarkCurrentOnly();
    // Two clicks enter and leave 高级 mode; the whole-field choice must be set then, although the
    // previous dialog was accepted with rbPart.
    onBatchEdit([](Tfrm_BatEdit* d) {
        d->btnAdvanced->click();
        d->btnAdvanced->click();
        EXPECT_TRUE(d->rbAll->isChecked());
        d->btnCancel->click();
    });
    prompter.clear();
    prompter.queueAnswers({true});
    w->action("actBatEdit")->trigger();
    EXPECT_EQ(prompter.texts(), QStringList{"只选择了一条数据，确定要使用批量修改吗？"});
}

// trigger() runs the whole exchange: the first question arms the handler for the user list, the
// handler picks the user and presses OK, then the row question is answered from the queue.
TEST_P(RowEditsForm, HandOverFromTheToolBarTakesTheUserChosenInTheList)
{
    // The list shows the groups of the user's fonds.
    addGroup(30, 0, "001", 9, "外单位");
    addUser(20, 30, "taker");
    addRow("D_VOL2", 31, -1, "001", "u1", 0, 0, 2);
    addRow("D_FILE2", 301, 31, "001", "u1", 0, 0, 2);
    Tfrm_DAGL* w = openWorkspace("文书档案");
    ASSERT_NE(w, nullptr);
    ArchiveWorkspace& ws = w->logic();
    ws.EnterGrid(w->gridVol()->logic());
    w->gridVol()->SelectAll();
    w->UpdateActions();
    ASSERT_TRUE(w->action("Actdayj")->isEnabled());
    QString caption;
    // The user list opens after the first question; the row question follows it.
    prompter.whileShown = [&](const ShownBox& box) {
        // The callback runs for other boxes too; arming on those would leave a handler waiting for
        // a list that does not come.
        if (box.text != "此操作将移交数据到所选的用户,是否继续?")
            return;
        whenModal([&](QWidget* list) {
            caption = list->windowTitle();
            auto* tree = list->findChild<QTreeWidget*>("TreeView1");
            // Users sit below their groups, so the search must be recursive. A missing tree gives
            // an empty result and takes the failure path below.
            const QList<QTreeWidgetItem*> found =
                tree ? tree->findItems("taker", Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem*>();
            if (found.isEmpty()) {
                QStringList shown;
                if (tree)
                    for (QTreeWidgetItemIterator it(tree); *it; ++it)
                        shown << (*it)->text(0);
                // Records the names that were listed, then cancels, so the modal loop ends and the
                // test fails instead of hanging.
                ADD_FAILURE() << "taker is not in the list: " << qPrintable(shown.join(","));
                list->findChild<QPushButton*>("CancelBtn")->click();
                return;
            }
            tree->setCurrentItem(found.first());
            list->findChild<QPushButton*>("OKBtn")->click();
        });
    };
    prompter.clear();
    prompter.queueAnswers({true, true});
    w->action("Actdayj")->trigger();
    // The callback refers to locals of this test, so it is removed before they go out of scope.
    prompter.whileShown = nullptr;
    EXPECT_EQ(caption, "用户列表");
    EXPECT_EQ(prompter.texts().last(), "移交完成");
    // The receiver is in fonds 001 like the source, so the copy is told apart by its creator and a
    // DID other than 31.
    EXPECT_EQ(count("D_VOL2", "DID<>31 AND CREATOR='taker'"), 1);
    // File 301 was never selected itself; its copy shows that files follow their volume.
    EXPECT_EQ(count("D_FILE2", "DID<>301 AND CREATOR='taker'"), 1);
    EXPECT_EQ(text("SELECT ATTREX FROM D_VOL2 WHERE DID=31"), "1");
}

// 文件迁移 is offered on the file grid of a type with volumes, with a row selected; whether the
// type has volumes is read again when a cell is clicked.
TEST_P(RowEditsForm, FileMigrationIsOfferedOnFilesOfATypeWithVolumes)
{
    addRow("D_VOL2", 31, -1, "001", "u1");
    addRow("D_FILE2", 301, 31, "001", "u1");
    // Gives type 3 a file to select in the last part of the test.
    addRow("D_FILE3", 401, -1, "001", "u1");
    Tfrm_DAGL* w = openWorkspace("文书档案");
    ASSERT_NE(w, nullptr);
    ArchiveWorkspace& ws = w->logic();
    ws.EnterGrid(w->gridVol()->logic());
    w->gridVol()->SelectAll();
    w->UpdateActions();
    // A selected volume is not enough: the file grid has to be the current one.
    EXPECT_FALSE(w->action("act_FileMove")->isEnabled());
    ws.EnterGrid(w->gridFile()->logic());
    w->gridFile()->SelectAll();
    w->UpdateActions();
    EXPECT_TRUE(w->action("act_FileMove")->isEnabled());
    // The type loses its volumes: the idle update runs no query, a click reads it again.
    run("UPDATE S_DALX SET HASVOL=0 WHERE CODE=2");
    w->UpdateActions();
    EXPECT_TRUE(w->action("act_FileMove")->isEnabled());
    // The signal is emitted directly, without a mouse event, and the action is checked without
    // another UpdateActions(), so the click alone must refresh it.
    emit w->gridFile()->clicked(w->gridFile()->QAbstractItemView::model()->index(0, 0));
    EXPECT_FALSE(w->action("act_FileMove")->isEnabled());

    // A type without volumes never offers it.
    run("UPDATE S_DALX SET HASVOL=1 WHERE CODE=2");
    QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
    for (int i = 0; i < fonds->childCount(); ++i)
        if (fonds->child(i)->text(0) == "照片档案")
            w->tree()->setCurrentItem(fonds->child(i));
    ASSERT_EQ(ws.TypeCode, 3);
    ws.EnterGrid(w->gridFile()->logic());
    w->gridFile()->SelectAll();
    w->UpdateActions();
    // Without a marked row the action would be disabled anyway, and the next check would prove
    // nothing about the type.
    ASSERT_GT(w->gridFile()->logic().MarkedCount(), 0);
    EXPECT_FALSE(w->action("act_FileMove")->isEnabled());
}

// TEST_P cases run only once instantiated; this does so for both databases.
PELOR_BOTH_BACKENDS(RowEditsForm);
