// SPDX-License-Identifier: GPL-3.0-or-later
// The window "移动载体接收" opened from its navigation item, and a reception through it: the
// node chosen in its tree, the sheet chosen, the mandatory values entered, the receive list.
#include "collection/forms/CollectionModules.h"
#include "collection/forms/TfrmReceiveOuterData.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "efiles/forms/TFrmUpLoadProcess.h"
#include "outer_reception_fixture.h"
#include "platform/FileChoice.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Offers no window and refuses docking. The window under test opens on its own top level and needs
// nothing from the host but its presence as an argument.
class NoHost : public ModuleHost {
public:
    QObject* CurrentModule() const override { return nullptr; }
    void FreeCurrentModule() override {}
    bool DockModule(QObject*, QObject*, const ModuleDockOptions&) override { return false; }
    void CloseModule(QObject*) override {}
    QObject* WindowObject() override { return nullptr; }
};

// Null when no item has the caption, so the tests check the result before they use its entry.
const NavItemDef* navItem(const QString& caption)
{
    for (const NavPanelDef& panel : NavigationTable())
        for (const NavItemDef& item : panel.items)
            if (item.caption == caption)
                return &item;
    return nullptr;
}

class ReceiveWindow : public OuterReceptionDb {
protected:
    void SetUp() override
    {
        OuterReceptionDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // One fonds with two types below it. The fonds row has no LIBCODE, which lets a test
        // choose a node that stands for no type.
        run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,LIBCODE,BZ) VALUES(1,0,'001','一号全宗',NULL,'1')");
        run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,LIBCODE,BZ) VALUES(2,1,'001','文书档案',3,'2')");
        run("INSERT INTO S_MLS(DID,PID,QZH,JDMC,LIBCODE,BZ) VALUES(3,1,'001','照片档案',8,'3')");
    }
    void TearDown() override
    {
        // The window owns top-level dialogs of its own: delete through guarded pointers.
        QList<QPointer<QWidget>> open;
        // The windows go before the base TearDown, since they work with the session that the
        // fixture provides. Deleting one may delete another in the list; its guarded pointer is
        // then null, and deleting null does nothing.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmReceiveOuterData")
                open << w;
        qDeleteAll(open);
        OuterReceptionDb::TearDown();
    }
    // Looks below the roots too, because the types are children of the fonds node.
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& caption)
    {
        const auto found = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
};

}  // namespace

TEST_P(ReceiveWindow, TheNavigationItemOpensOneWindowWithTheTreeAndTheReceiveList)
{
    const NavItemDef* item = navItem("移动载体数据接收");
    ASSERT_NE(item, nullptr);
    ModuleRegistry registry;
    RegisterCollectionModules(registry);
    ASSERT_TRUE(registry.Has(item->entry));
    NoHost host;
    ASSERT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
    // Called a second time on purpose: the single visible window counted below shows that the
    // entry brings back the open window instead of making another.
    ASSERT_TRUE(registry.Call(item->entry, s(), host, item->entryArgument()));
    QList<TfrmReceiveOuterData*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmReceiveOuterData*>(w); f && f->isVisible())
            open << f;
    ASSERT_EQ(open.size(), 1);
    TfrmReceiveOuterData* form = open.first();
    EXPECT_EQ(form->windowTitle(), "移动载体接收");
    // Not being modal is also why the calls above return at once and the test can go on without
    // whenModal.
    EXPECT_FALSE(form->isModal());
    QTreeWidget* tree = form->tree();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "一号全宗");
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 2);
    QTreeWidget* list = form->receiveList();
    EXPECT_EQ(list->headerItem()->text(0), "标题");
    EXPECT_EQ(list->headerItem()->text(1), "完成状态");
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"btnReceive", "接收"}, {"btnUpdateDWG", "更新CAD文件"}, {"btnContinueReceive", "续传"},
                   {"btnSet", "设置"},     {"btnClose", "关闭"}};
    for (const auto& b : buttons) {
        auto* button = form->findChild<QPushButton*>(b.name);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->text(), b.caption);
    }
    // 设置 and 接收 before a type is chosen (the fonds node has none).
    tree->setCurrentItem(tree->topLevelItem(0));
    form->findChild<QPushButton*>("btnSet")->click();
    form->findChild<QPushButton*>("btnReceive")->click();
    EXPECT_EQ(prompter.texts(), QStringList({"对不起，请先选择合适的档案类型，再进行设置",
                                             "对不起，请先选择欲要导入的档案类型，再进行导入操作。"}));
    form->findChild<QPushButton*>("btnClose")->click();
    QApplication::processEvents();
    // processEvents() does not carry out a deleteLater() made at this level of the event loop, so
    // the pending deletions are sent explicitly before looking for the window.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "frmReceiveOuterData");
}

TEST_P(ReceiveWindow, AReceptionThroughTheWindowFillsTheListAndTheTables)
{
    writeStandardMedium();
    ScriptedFileChoice files;
    // Answers the file question of the window in advance, so no file dialog appears.
    files.queue(medium("案卷目录.xls"));
    TfrmReceiveOuterData* form = ShowReceiveOuterData(s(), &files);
    ASSERT_NE(form, nullptr);
    // Takes out the pause of the upload window, which would merely slow the test down.
    form->uploadWindow()->pauseMs = 0;
    form->tree()->setCurrentItem(node(form->tree(), "文书档案"));
    QString dialog;
    // Arranged before the click on 接收, because the click stays inside the dialog for the mandatory
    // values until that is closed.
    whenModal([&](QWidget* w) {
        dialog = w->objectName();
        auto* volume = w->findChild<QLineEdit*>("EDT_BGQX");
        auto* file = w->findChild<QLineEdit*>("EDT_MJ");
        ASSERT_TRUE(volume && file);
        // The same values that the other reception tests expect in the rows: 永久 for the volumes
        // and 秘密 for the files.
        volume->setText("永久");
        file->setText("秘密");
        w->findChild<QPushButton*>("btnOk")->click();
    });
    form->findChild<QPushButton*>("btnReceive")->click();
    EXPECT_EQ(dialog, "frmInputMust");
    EXPECT_EQ(prompter.texts(), QStringList{"移动载体数据接收完成。"});
    EXPECT_EQ(count("D_VOL3"), 2);
    // Three of the four file rows have files; 文二 has none on the medium and stays unflagged.
    EXPECT_EQ(count("D_FILE3", "ATTACHED=1"), 3);
    QTreeWidget* list = form->receiveList();
    // One line for the volume sheet and two for each of the two volumes, so the last index is 4.
    ASSERT_EQ(list->topLevelItemCount(), 5);
    EXPECT_EQ(list->topLevelItem(0)->text(0), "案卷目录.xls");
    EXPECT_EQ(list->topLevelItem(0)->text(1), "导入完成");
    EXPECT_EQ(list->topLevelItem(4)->text(0), "第2卷");
    EXPECT_EQ(list->topLevelItem(4)->text(1), "导入完成");
    EXPECT_TRUE(form->labelText().startsWith("正在上传电子文件： "));

    form->resize(760, 480);
    const QString shot = qEnvironmentVariable("PELOR_SCREENSHOT");
    if (!shot.isEmpty())
        form->grab().save(shot);
}

TEST_P(ReceiveWindow, TheWorkspaceShowsTheSameWindowModallyAndItsCloseEndsIt)
{
    bool modal = false;
    // Starts at -1, so a handler that did not run can be told from a tree that is empty.
    int nodes = -1;
    whenModal([&](QWidget* w) {
        modal = w->isModal();
        // Here the form is a child of the modal window, not the window itself, hence the search
        // below it.
        auto* form = w->findChild<TfrmReceiveOuterData*>();
        ASSERT_NE(form, nullptr);
        nodes = form->tree()->topLevelItemCount();
        // Closing the inner form must also end the modal window around it; otherwise the call
        // below would not return.
        form->findChild<QPushButton*>("btnClose")->click();
    });
    // No file is chosen in this test, so there is no file choice to pass.
    ShowReceiveOuterDataModal(s(), nullptr);
    EXPECT_TRUE(modal);
    EXPECT_EQ(nodes, 1);
}

PELOR_BOTH_BACKENDS(ReceiveWindow);
