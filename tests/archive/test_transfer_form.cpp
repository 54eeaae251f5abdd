// SPDX-License-Identifier: GPL-3.0-or-later
// 打回 and 文件迁移 from the tool bar of 档案管理 opened from its navigation item: the reason
// dialog and the volume picker they show, and the rows they change.
#include "archive/forms/ArchiveModules.h"
#include "archive/forms/Tfrm_DAGL.h"
#include "archive/forms/TFrm_CheckInVolSelect.h"
#include "archive/forms/Tfrm_dhyy.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "saving_fixture.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the main window: it owns at most one form, and docking another deletes the one
// before.
class OneFormHost : public ModuleHost {
public:
    ~OneFormHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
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
        // A request for a form other than the held one is ignored, so a late close cannot delete
        // its successor.
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // QPointer turns null when the widget is destroyed, here or elsewhere, so a repeated delete
    // only meets a null pointer.
    QPointer<QWidget> m_form;
};

class TransferForm : public SavingDb {
protected:
    // Opens the module the way a user does, through the navigation entry with its argument. The
    // modules must be registered before the call. The result is null if no workspace was docked,
    // which callers assert on.
    Tfrm_DAGL* openWorkspace()
    {
        RegisterArchiveModules(registry);
        logIn(kRoot);
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == "数据管理")
                    EXPECT_TRUE(registry.Call(i.entry, s(), host, i.entryArgument()));
        return qobject_cast<Tfrm_DAGL*>(host.CurrentModule());
    }
    // Answers the next 打回原因 dialog with text, or 取消 when text is empty.
    void answerReason(const QString& reason)
    {
        // Must be armed before the action is triggered: trigger() returns only after the dialog
        // has closed, and the timer fires inside the dialog's own event loop. The reason is
        // captured by value because this method has returned by then.
        QTimer::singleShot(0, [this, reason] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<Tfrm_dhyy*>(top); d && d->isVisible()) {
                    // Read before the click, which closes the dialog.
                    shownCaption = d->windowTitle();
                    d->Memo1->setPlainText(reason);
                    (reason.isEmpty() ? d->btnCancel : d->btnOk)->click();
                }
        });
    }
    // Members are destroyed in reverse order, so the host deletes its form while the registry
    // still exists.
    ModuleRegistry registry;
    OneFormHost host;
    QString shownCaption;
};

}  // namespace

TEST_P(TransferForm, ReturnAsksTheReasonAndWritesItOnTheSelectedVolumes)
{
    // The reason is asked for and stored only where the table has this column, so it is added
    // before the workspace opens.
    addField("D_VOL2", "DHYY", "打回原因", 40);
    // The last argument is ATTREX: 1 is transferred, 2 not yet transferred, 0 received.
    addRow("D_VOL2", 31, -1, "001", "u1", 0, 0, 1);
    addRow("D_FILE2", 301, 31, "001", "u1", 0, 0, 1);
    Tfrm_DAGL* w = openWorkspace();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
    fonds->setExpanded(true);
    for (int i = 0; i < fonds->childCount(); ++i)
        if (fonds->child(i)->text(0) == "文书档案")
            w->tree()->setCurrentItem(fonds->child(i));
    ArchiveWorkspace& ws = w->logic();
    ASSERT_EQ(ws.TypeCode, 2);
    // The action states depend on the entered grid and its selection, so both are set before
    // UpdateActions.
    ws.EnterGrid(w->gridVol()->logic());
    w->gridVol()->SelectAll();
    w->UpdateActions();
    ASSERT_TRUE(w->action("dh")->isEnabled());
    EXPECT_FALSE(w->action("yj")->isEnabled());
    EXPECT_TRUE(w->action("js")->isEnabled());

    // 取消 in the dialog changes nothing.
    answerReason(QString());
    w->action("dh")->trigger();
    EXPECT_EQ(shownCaption, "打回原因");
    EXPECT_EQ(text("SELECT ATTREX FROM D_VOL2 WHERE DID=31"), "1");

    answerReason("缺页");
    w->action("dh")->trigger();
    EXPECT_EQ(text("SELECT ATTREX FROM D_VOL2 WHERE DID=31"), "2");
    // The file follows its volume back to 2 although only the volume was selected.
    EXPECT_EQ(text("SELECT ATTREX FROM D_FILE2 WHERE DID=301"), "2");
    EXPECT_EQ(text("SELECT DHYY FROM D_VOL2 WHERE DID=31"), "缺页");
    // Back on 未移交: 移交 is offered again.
    w->UpdateActions();
    EXPECT_TRUE(w->action("yj")->isEnabled());
}

TEST_P(TransferForm, FileMigrationTakesTheVolumeChosenInThePicker)
{
    defineTables({"P_MJ"});
    // Both files start in volume 31, so moving one shows that its neighbour stays.
    addRow("D_VOL2", 31, -1, "001", "u1");
    addRow("D_VOL2", 32, -1, "001", "u1");
    addRow("D_FILE2", 301, 31, "001", "u1");
    addRow("D_FILE2", 302, 31, "001", "u1");
    Tfrm_DAGL* w = openWorkspace();
    ASSERT_NE(w, nullptr);
    QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
    fonds->setExpanded(true);
    for (int i = 0; i < fonds->childCount(); ++i)
        if (fonds->child(i)->text(0) == "文书档案")
            w->tree()->setCurrentItem(fonds->child(i));
    ArchiveWorkspace& ws = w->logic();
    ws.EnterGrid(w->gridFile()->logic());
    // Record 1 is file 301; marking only the current row keeps 302 out of the move.
    ASSERT_TRUE(w->gridFile()->logic().Adq().setRecNo(1));
    w->gridFile()->logic().MarkCurrentOnly();
    w->UpdateActions();
    ASSERT_TRUE(w->action("act_FileMove")->isEnabled());
    QList<int> listed;
    // Capturing locals by reference works because trigger() below does not return until the picker
    // is closed. If the picker never appeared, listed would stay empty and the check on it would
    // fail.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TFrm_CheckInVolSelect*>(top); p && p->isVisible()) {
                shownCaption = p->windowTitle();
                listed = rowsOf(p->grid()->logic());
                // Two rows marked: 确定 keeps the picker open.
                p->grid()->logic().SelectAll();
                // Files can move into one volume only, so confirming with two marked must not
                // close the picker.
                p->btnOk->click();
                EXPECT_TRUE(p->isVisible());
                // Record 2 is volume 32, and MarkCurrentOnly drops the marks set by SelectAll.
                p->grid()->logic().Adq().setRecNo(2);
                p->grid()->logic().MarkCurrentOnly();
                p->btnOk->click();
            }
    });
    w->action("act_FileMove")->trigger();
    EXPECT_EQ(shownCaption, "文件迁移-迁入案卷选择");
    // The volume the file already lies in is offered as well.
    EXPECT_EQ(listed, (QList<int>{31, 32}));
    EXPECT_EQ(text("SELECT PID FROM D_FILE2 WHERE DID=301"), "32");
    EXPECT_EQ(text("SELECT PID FROM D_FILE2 WHERE DID=302"), "31");
    EXPECT_TRUE(prompter.hasShown("文件迁移成功.")) << qPrintable(prompter.texts().join(" | "));
}

PELOR_BOTH_BACKENDS(TransferForm);
