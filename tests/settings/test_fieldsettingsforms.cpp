// SPDX-License-Identifier: GPL-3.0-or-later
// The field-correspondence wizard, the sort dialog and the two web-field windows as widgets,
// offscreen.
#include "controls/forms/TDALXTreeView.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "field_settings_fixture.h"
#include "settings/forms/FieldListParts.h"
#include "settings/forms/SettingsModules.h"
#include "settings/forms/TFrm_AddTableName.h"
#include "settings/forms/TFrm_HomePage.h"
#include "settings/forms/TFrm_SetField.h"
#include "settings/forms/TFrm_Sort.h"
#include "settings/forms/TfrmBSShowFieldSet.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

using namespace pelor;
using namespace pelor::test;

namespace {

// Finds a widget by its object name, which makes these names something the forms must keep. A
// missing widget or one of another class is reported with its name, and null is returned.
template <class W>
W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// The item of a tree found by its path of captions.
QTreeWidgetItem* node(QTreeWidget* tree, const QStringList& path)
{
    // Null means the search is still above the top level. Top-level items hang on the tree and the
    // deeper ones on their parent item, hence the two ways to count and fetch below.
    QTreeWidgetItem* found = nullptr;
    for (const QString& caption : path) {
        QTreeWidgetItem* next = nullptr;
        const int n = found ? found->childCount() : tree->topLevelItemCount();
        for (int i = 0; i < n && !next; ++i) {
            QTreeWidgetItem* c = found ? found->child(i) : tree->topLevelItem(i);
            if (c->text(0) == caption)
                next = c;
        }
        if (!next)
            return nullptr;
        found = next;
    }
    return found;
}

// Reads the top level alone, which is enough for the tree widgets used as flat lists.
QStringList columnTexts(QTreeWidget* list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << list->topLevelItem(i)->text(column);
    return out;
}

// Fixture for the windows: it adds a signed-in user to the session that the base class prepares.
class FieldForms : public FieldSettingsDb {
protected:
    void SetUp() override
    {
        FieldSettingsDb::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the lines below would go on with a session that may not have been set up.
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.DID = QStringLiteral("1");
        sess->state = &state;
    }
    // The session keeps a pointer to this object, so it is a member that lasts for the whole test
    // and not a local of SetUp.
    AppState state;
};

const QStringList kFileLevel{"档案业务列表", "档案", "文书", "文件库"};
const QStringList kVolumeLevel{"档案业务列表", "档案", "文书", "案卷库"};

}  // namespace

TEST_P(FieldForms, TheWizardAddsAPairAndShowsItsRulesOnTheSecondPage)
{
    TFrm_SetField w(s());
    EXPECT_EQ(w.windowTitle(), "字段对应关系设置");
    auto* pairs = child<QTreeWidget>(&w, "LstVw_Field");
    auto* book = child<QStackedWidget>(&w, "Ntbk_Field");
    auto* next = child<QPushButton>(&w, "btnNext");
    EXPECT_EQ(child<QLabel>(&w, "lblTitle")->text(), "默认常用的对应表.必须通过下步设置对应 通过\"增加\"按钮可增加对应表");
    EXPECT_EQ(columnTexts(pairs, 0), QStringList{});

    // Has to be arranged before the click on btnAdd, because the dialog is modal and the click
    // does not return until it is closed.
    whenModal([](QWidget* dialog) {
        auto* add = qobject_cast<TFrm_AddTableName*>(dialog);
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(add->windowTitle(), "添加内容");
        auto* tree = add->findChild<QTreeWidget*>("TrVw_TableName");
        auto* chosen = add->findChild<QTreeWidget*>("LstVw_TableName");
        // The two entries are added in the two ways a user has, by double click and by a drop
        // beside the rows. The signals are emitted directly, so no mouse movement has to be
        // imitated.
        emit tree->itemDoubleClicked(node(tree, kFileLevel), 0);
        emit qobject_cast<DropList*>(chosen)->dropped(-1, node(tree, kVolumeLevel));
        EXPECT_EQ(columnTexts(chosen, 0), (QStringList{"文书.文件库", "文书.案卷库"}));
        EXPECT_EQ(columnTexts(chosen, 1), (QStringList{"源表", "目的表"}));
        add->findChild<QPushButton*>("btnSave")->click();
    });
    child<QPushButton>(&w, "btnAdd")->click();
    EXPECT_EQ(columnTexts(pairs, 0), QStringList{"文书.文件库"});
    EXPECT_EQ(columnTexts(pairs, 1), QStringList{"文书.案卷库"});
    EXPECT_EQ(count("S_ZDDYFZB"), 1);

    next->click();
    EXPECT_EQ(book->currentIndex(), 1);
    EXPECT_EQ(next->text(), "完成");
    EXPECT_FALSE(child<QPushButton>(&w, "btnAdd")->isEnabled());
    auto* rules = child<DropList>(&w, "LstVw_vol");
    // The fourth source is empty, as the source has no field named 件数; the drop further down fills
    // it.
    EXPECT_EQ(columnTexts(rules, 0), (QStringList{"档号", "题名", "页数", ""}));
    EXPECT_EQ(columnTexts(rules, 2), (QStringList{"档号", "题名", "页数", "件数"}));
    auto* fields = child<QTreeWidget>(&w, "TrVw_Field");
    emit rules->dropped(3, node(fields, {"文书.文件库", "责任者"}));
    EXPECT_EQ(rules->topLevelItem(3)->text(0), "责任者");

    auto* box = child<QComboBox>(&w, "CmBx_Dygz");
    // The seven rule words and the empty entry.
    EXPECT_EQ(box->count(), 8);
    // Whether the box appears depends on the column pressed last, so the press comes before the
    // row is selected.
    emit rules->columnPressed("对应规则");
    rules->setCurrentItem(rules->topLevelItem(2));
    EXPECT_FALSE(box->isHidden());
    EXPECT_EQ(box->currentText(), "等于");
    box->setCurrentIndex(1);
    // Setting the index in code does not emit activated, which QComboBox reserves for a choice by
    // the user. The form listens to that signal, so the test sends it.
    emit box->activated(1);
    EXPECT_EQ(rules->topLevelItem(2)->text(1), "求和");
    emit rules->columnPressed("源表字段");
    rules->setCurrentItem(rules->topLevelItem(1));
    EXPECT_TRUE(box->isHidden());

    // The same button as before: on the second page it finishes the wizard instead of going on.
    next->click();
    EXPECT_EQ(prompter.texts(), QStringList{"保存字段设置数据成功！"});
    EXPECT_EQ(rows("SELECT SFIELD,DFIELD,DYGZ FROM S_DAWJKZDDY ORDER BY DID"),
              (QStringList{"KEYWORD|KEYWORD|等于", "TITLE|TITLE|等于", "PAGES|PAGES|求和", "ZRZ|JS|等于"}));
    child<QPushButton>(&w, "btnPrev")->click();
    EXPECT_EQ(book->currentIndex(), 0);
    EXPECT_TRUE(child<QPushButton>(&w, "btnDelete")->isEnabled());
}

TEST_P(FieldForms, TheWizardsDeleteRemovesTheSelectedEntry)
{
    run("INSERT INTO S_ZDDYFZB(DID,SCTABLE,SCNAME,DCTABLE,DCNAME,BZ) VALUES(1,'D_FILE3','文书.文件库','W_QT1','收文库','')");
    run("INSERT INTO S_ZDDYFZB(DID,SCTABLE,SCNAME,DCTABLE,DCNAME,BZ) VALUES(2,'D_FILE3','文书.文件库','D_VOL3','文书.案卷库','')");
    TFrm_SetField w(s());
    auto* pairs = child<QTreeWidget>(&w, "LstVw_Field");
    // Click and current row are made to differ: the click goes to the second entry, then the
    // current row moves to the first. The deletion has to follow the row the user sees selected.
    emit pairs->itemClicked(pairs->topLevelItem(1), 0);
    pairs->setCurrentItem(pairs->topLevelItem(0));  // moved there by the keyboard
    child<QPushButton>(&w, "btnDelete")->click();
    EXPECT_EQ(columnTexts(pairs, 1), QStringList{"文书.案卷库"});
    EXPECT_EQ(rows("SELECT DCTABLE FROM S_ZDDYFZB"), QStringList{"D_VOL3"});
}

TEST_P(FieldForms, TheSortDialogMovesAndSavesTheChosenTablesOrder)
{
    TFrm_Sort w(s());
    EXPECT_EQ(w.windowTitle(), "排序");
    auto* tree = child<QTreeWidget>(&w, "TrVw_Sort");
    auto* fields = child<QTreeWidget>(&w, "LstVw_Field");
    auto* sorts = child<DropList>(&w, "LstVw_Sort");
    emit tree->itemClicked(node(tree, {"档案业务列表", "档案", "文书"}), 0);
    EXPECT_EQ(fields->topLevelItemCount(), 0) << "a node with children does nothing";
    emit tree->itemClicked(node(tree, kFileLevel), 0);
    EXPECT_EQ(columnTexts(fields, 0), (QStringList{"档号", "题名", "页数", "责任者"}));
    emit fields->itemDoubleClicked(fields->topLevelItem(0), 0);
    // Index 2 is still 页数 although 档号 has already been chosen: fields stay in the left list when
    // they are taken over.
    emit sorts->dropped(-1, fields->topLevelItem(2));
    // Choosing 档号 a second time adds nothing, so the list keeps two rows.
    emit fields->itemDoubleClicked(fields->topLevelItem(0), 0);
    EXPECT_EQ(columnTexts(sorts, 0), (QStringList{"档号", "页数"}));
    EXPECT_EQ(columnTexts(sorts, 1), (QStringList{"升序", "升序"}));
    sorts->setCurrentItem(sorts->topLevelItem(1));
    child<QToolButton>(&w, "btnUp")->click();
    EXPECT_EQ(columnTexts(sorts, 0), (QStringList{"页数", "档号"}));
    // The selection moves along with the field, so that pressing the button again would move the
    // same field further.
    EXPECT_EQ(sorts->currentItem(), sorts->topLevelItem(0));
    auto* box = child<QComboBox>(&w, "CmBx_Sort");
    emit sorts->columnPressed("排序状态");
    emit sorts->itemClicked(sorts->topLevelItem(0), 1);
    EXPECT_FALSE(box->isHidden());
    // Index 1 is the descending order; it applies to 页数, which now stands in the first row.
    box->setCurrentIndex(1);
    emit box->activated(1);
    child<QPushButton>(&w, "btnSave")->click();
    EXPECT_EQ(prompter.texts(), QStringList{"设置成功！"});
    // Read back through the function that supplies the order, which shows that both the sequence
    // and the direction of each field were stored.
    EXPECT_EQ(DefaultSortOrder(s(), "D_FILE3"), "PAGES DESC,KEYWORD ASC");
}

TEST_P(FieldForms, ThePublishingDialogRenamesInPlace)
{
    TFrm_HomePage w(s());
    EXPECT_EQ(w.windowTitle(), "网页发布字段设置");
    auto* tree = child<QTreeWidget>(&w, "tvVw_TableList");
    auto* fields = child<QTreeWidget>(&w, "LstVw_Field");
    auto* page = child<DropList>(&w, "LstVw_FieldPage");
    EXPECT_EQ(child<QToolButton>(&w, "btnUp")->toolTip(), "上移字段位置");
    emit tree->itemClicked(node(tree, kVolumeLevel), 0);
    emit fields->itemDoubleClicked(fields->topLevelItem(1), 0);
    // Dropping onto the occupied row 0 neither replaces nor displaces it: 题名 stays first and 档号
    // follows.
    emit page->dropped(0, fields->topLevelItem(0));
    EXPECT_EQ(columnTexts(page, 1), (QStringList{"题名", "档号"}));
    // Column 0 is the name to be published and can be edited, while column 1 keeps the field's own
    // name. The save below therefore stores TITLE with the new name, and 档号, left alone, under its
    // old one.
    page->topLevelItem(0)->setText(0, "案卷标题");
    child<QPushButton>(&w, "btnSave")->click();
    EXPECT_EQ(rows("SELECT FENNAME,FBMC FROM S_WYFBZD ORDER BY DID"),
              (QStringList{"TITLE|案卷标题", "KEYWORD|档号"}));
    page->setCurrentItem(page->topLevelItem(1));
    child<QPushButton>(&w, "btnDelete")->click();
    EXPECT_EQ(columnTexts(page, 0), QStringList{"案卷标题"});
}

TEST_P(FieldForms, TheWebFieldWindowIsSingleAndNotModal)
{
    ASSERT_TRUE(ShowWebFieldSettings(s()));
    // A QPointer, because the window deletes itself when closed. It turns null then, which the
    // last check relies on; a plain pointer would be left dangling.
    QPointer<TfrmBSShowFieldSet> window;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmBSShowFieldSet*>(top); f && f->isVisible())
            window = f;
    ASSERT_TRUE(window);
    EXPECT_FALSE(window->isModal());
    ASSERT_TRUE(ShowWebFieldSettings(s()));
    int shown = 0;
    // topLevelWidgets also returns hidden windows, so visibility is checked before one is counted.
    for (QWidget* top : QApplication::topLevelWidgets())
        shown += qobject_cast<TfrmBSShowFieldSet*>(top) && top->isVisible() ? 1 : 0;
    EXPECT_EQ(shown, 1);

    auto* tree = child<TDALXTreeView>(window, "tDALXTree");
    auto* list = child<QTreeWidget>(window, "LstBSShowFieldSet");
    EXPECT_TRUE(list->isColumnHidden(1));
    tree->setCurrentItem(node(tree, {"文书", "文件"}));
    EXPECT_EQ(columnTexts(list, 0), (QStringList{"档号", "题名", "页数", "责任者"}));
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Unchecked);
    // With 档号 unchecked by hand and 题名 unchecked from the start, inverting checks both and
    // unchecks 页数, which was checked.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    child<QPushButton>(window, "btnInvert")->click();
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(list->topLevelItem(2)->checkState(0), Qt::Unchecked);
    child<QPushButton>(window, "btnOk")->click();
    EXPECT_EQ(prompter.texts(), QStringList{"BS端字段显示设置成功。"});
    // What is stored is the reverse of the check mark: the two fields left unchecked get
    // NOTINWEB=1.
    EXPECT_EQ(rows("SELECT FIELDNAME FROM F_D_FILE3 WHERE NOTINWEB=1 AND FCATTR<>21 ORDER BY DID"), (QStringList{"PAGES", "ZRZ"}));
    // Deferred deletion waits for an event loop that does not run here, so the pending event is
    // delivered by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window) << "freed when closed";
}

TEST_P(FieldForms, TheFourEntriesAreRegistered)
{
    ModuleRegistry registry;
    RegisterSettingsModules(registry);
    // Entries are called by text, so the compiler cannot notice a misspelt or missing one; this
    // check does.
    for (const char* name : {"ShowFieldCorrespondence", "ShowSortFieldSettings", "ShowWebFieldSettings",
                             "ShowWebPublishFields"})
        EXPECT_TRUE(registry.Has(QLatin1String(name))) << name;
}

PELOR_BOTH_BACKENDS(FieldForms);
