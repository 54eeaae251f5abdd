// SPDX-License-Identifier: GPL-3.0-or-later
// 转到其他库 from 收集整编 opened through its navigation item: the marked volume of a "11" type
// moved with its files and index rows into a "01" type through 选择档案类型, answered as a user
// answers it (">>", a type, a group, the check box, 确定).
#include "collection/forms/CollectionModules.h"
#include "collection/forms/TFile_SelectDALXDlg.h"
#include "collection/forms/TFrm_sjzb.h"
#include "collection/workspace/CollectionTexts.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/Query.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "core/schema/ArchiveTypeTables.h"
#include "workspace_fixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Stands in for the main window's host: it owns one docked form at a time, and docking another
// deletes the one before it.
class DockHost : public ModuleHost {
public:
    ~DockHost() override { delete m_form; }
    QObject* CurrentModule() const override { return m_form; }
    void FreeCurrentModule() override { delete m_form; }
    bool DockModule(QObject* form, QObject*, const ModuleDockOptions&) override
    {
        delete m_form;
        m_form = qobject_cast<QWidget*>(form);
        // A fixed size and a real show() matter because the tests work on a visible form; a child
        // of a hidden window would report isVisible() as false.
        m_form->resize(1100, 640);
        m_form->show();
        return true;
    }
    void CloseModule(QObject* form) override
    {
        if (form == m_form)
            delete m_form;
    }
    QObject* WindowObject() override { return nullptr; }

private:
    // QPointer turns null once the widget is destroyed, whoever destroys it. The deletes above can
    // therefore run repeatedly, for instance FreeCurrentModule() followed by the destructor, since
    // deleting null does nothing.
    QPointer<QWidget> m_form;
};

// Searches all depths for the exact text. With duplicates the first match is taken, and null means
// there is none.
QTreeWidgetItem* FindItem(QTreeWidget* tree, const QString& text)
{
    const auto found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

class MoveForm : public WorkspaceDb {
protected:
    void SetUp() override
    {
        WorkspaceDb::SetUp();
        // A skip or fatal failure inside the base SetUp() returns from that function alone, so it
        // has to be asked about here before the tables are used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Type 1 is the source (D_VOL1, D_FILE1, E_FILE1) and type 2 the target (D_VOL2, D_FILE2,
        // E_FILE2).
        for (const char* code : {"1", "2"})
            ASSERT_TRUE(CreateArchiveTypeTables(s(), QString::fromLatin1(code), QStringLiteral("类型")));
        run("UPDATE S_QZH SET ISDEF=0");
        // The numbers 9 and 20 come back in the moved volume's BMID, '001_9_20', behind the fonds
        // code 001.
        addGroup(9, 20, "001", 6, "资料组");
        // The rows form a chain: project 1, volume 11 under it, files 111 and 112 in the volume,
        // and below them two E_FILE1 rows that both belong to file 111.
        addRow("D_PRJ1", 1, -1, "001", "u1", 0, 1, 0);
        addRow("D_VOL1", 11, 1, "001", "u1", 0, 1, 0);
        addRow("D_FILE1", 111, 11, "001", "u1", 0, 1, 0);
        addRow("D_FILE1", 112, 11, "001", "u1", 0, 1, 0);
        run("UPDATE D_VOL1 SET TITLE='卷一'");
        run("UPDATE D_FILE1 SET TITLE='件'||CAST(DID AS varchar(8))");
        run("INSERT INTO E_FILE1(DID,PID,EFILENAME,STATUS,ATTR,ATTREX) VALUES(40,111,'a.pdf',0,0,0),(42,111,'b.pdf',0,0,0)");
        // Four field mappings, DID 1 to 4: TITLE and QZH from D_VOL1 to D_VOL2, then the same pair
        // from D_FILE1 to D_FILE2.
        int did = 1;
        for (const char* level : {"D_VOL", "D_FILE"})
            for (const char* field : {"TITLE", "QZH"})
                run("INSERT INTO S_DAWJKZDDY(DID,SRCTBL,DSTTBL,SFIELD,DFIELD) VALUES(?,?,?,?,?)",
                    {did++, QString::fromLatin1(level) + "1", QString::fromLatin1(level) + "2", field, field});
        RegisterCollectionModules(registry);
        logIn(kRoot);
    }
    // Looks the item up by its caption in the navigation table and calls its entry through the
    // registry, which SetUp() must have filled. The form is then read back from the host; the
    // result is null if no item matches or the docked form has another class.
    TFrm_sjzb* open()
    {
        const NavItemDef* item = nullptr;
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& i : panel.items)
                if (i.caption == collectiontexts::kCaption)
                    item = &i;
        EXPECT_NE(item, nullptr);
        if (!item)
            return nullptr;
        EXPECT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
        return qobject_cast<TFrm_sjzb*>(host.CurrentModule());
    }

    // The type node under the first fonds, chosen as a user clicks it.
    void choose(TFrm_sjzb* w, const QString& typeName)
    {
        // The ASSERT lines in this helper leave the helper, not the test that called it. A missing
        // node is reported, but the caller carries on with the old selection.
        QTreeWidgetItem* fonds = w->tree()->topLevelItem(0);
        ASSERT_NE(fonds, nullptr);
        fonds->setExpanded(true);
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < fonds->childCount(); ++i)
            if (fonds->child(i)->text(0) == typeName)
                node = fonds->child(i);
        ASSERT_NE(node, nullptr) << qPrintable(typeName);
        w->tree()->setCurrentItem(node);
    }

    ModuleRegistry registry;
    // Declared after the registry and so destroyed before it: the docked form goes away while the
    // registry and the database fixture still exist.
    DockHost host;
};

TEST_P(MoveForm, TheMarkedVolumeMovesThroughTheDialogIntoTheChosenTypeAndGroup)
{
    TFrm_sjzb* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "工程档案");
    ArchiveGrid& vol = w->gridVol()->logic();
    ASSERT_EQ(rowsOf(vol), QList<int>{11});
    // The order counts: the grid is made current and its row marked before UpdateActions(), so
    // that the enabled state checked below reflects the mark.
    w->logic().SetCurrentGrid(vol);
    vol.MarkCurrentOnly();
    w->UpdateActions();
    QAction* act = w->action("Act_Move_File");
    ASSERT_NE(act, nullptr);
    EXPECT_EQ(act->text(), "转到其他库");
    ASSERT_TRUE(act->isEnabled());

    bool answered = false;
    // Queued before the trigger because the modal dialog blocks trigger() until it closes; the
    // callback runs in the dialog's own event loop. An ASSERT in here ends just the callback,
    // which is why "answered" is checked outside.
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TFile_SelectDALXDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        answered = true;
        EXPECT_EQ(dlg->windowTitle(), "选择档案类型");
        EXPECT_EQ(dlg->lbel1->text(), "从   工程档案");
        // The count is the file grid's marked rows (its current row, file 111).
        EXPECT_EQ(dlg->Label1->text(), "转出  1  条数据到：");
        EXPECT_EQ(dlg->width(), TFile_SelectDALXDlg::kNarrow);
        EXPECT_FALSE(dlg->treeGroup->isVisible());
        EXPECT_EQ(dlg->TreeView1->topLevelItemCount(), 3);
        QTest::mouseClick(dlg->btnShowMore, Qt::LeftButton);
        EXPECT_EQ(dlg->width(), TFile_SelectDALXDlg::kWide);
        EXPECT_EQ(dlg->btnShowMore->text(), "<<");
        EXPECT_TRUE(dlg->treeGroup->isVisible());
        dlg->TreeView1->setCurrentItem(FindItem(dlg->TreeView1, "文书档案"));
        QTreeWidgetItem* group = FindItem(dlg->treeGroup, "资料组");
        ASSERT_NE(group, nullptr);
        dlg->treeGroup->setCurrentItem(group);
        dlg->CheckBox1->setChecked(true);
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    });
    act->trigger();
    EXPECT_TRUE(answered);
    EXPECT_TRUE(prompter.texts().isEmpty()) << qPrintable(prompter.texts().join(" | "));
    // PID=-1 shows that the volume arrives loose: in type 1 it hung under project 1.
    EXPECT_EQ(count("D_VOL2", "TITLE='卷一' AND QZH='001' AND BMID='001_9_20' AND PID=-1"), 1);
    // The copy's DID is looked up instead of assuming 11, and its files must point to that DID.
    const QString copy = text("SELECT DID FROM D_VOL2 WHERE TITLE='卷一'");
    EXPECT_EQ(count("D_FILE2", "PID=" + copy), 2);
    EXPECT_EQ(count("E_FILE2"), 2);
    // Counts cannot be negative, so a sum of 0 proves that all three source tables are empty.
    EXPECT_EQ(count("D_VOL1") + count("D_FILE1") + count("E_FILE1"), 0);
    // The grid was refreshed after the move: the moved volume is gone from it.
    EXPECT_TRUE(rowsOf(vol).isEmpty());
}

TEST_P(MoveForm, CancelMovesNothing)
{
    TFrm_sjzb* w = open();
    ASSERT_NE(w, nullptr);
    choose(w, "工程档案");
    ArchiveGrid& vol = w->gridVol()->logic();
    ASSERT_EQ(rowsOf(vol), QList<int>{11});
    w->logic().SetCurrentGrid(vol);
    vol.MarkCurrentOnly();
    // Also queued ahead of the trigger; without the click on CancelBtn the modal dialog would keep
    // the test waiting.
    QTimer::singleShot(0, [] {
        auto* dlg = qobject_cast<TFile_SelectDALXDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
    });
    w->action("Act_Move_File")->trigger();
    EXPECT_EQ(count("D_VOL2"), 0);
    EXPECT_EQ(count("D_VOL1"), 1);
}

PELOR_BOTH_BACKENDS(MoveForm);

}  // namespace
