// SPDX-License-Identifier: GPL-3.0-or-later
// The archive rule windows as widgets, offscreen.
#include "archive_rules_fixture.h"
#include "form_helpers.h"
#include "controls/forms/TDALXTreeView.h"
#include "core/UserState.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "settings/forms/ArchiveCodeWindow.h"
#include "settings/forms/ArchivingIncrementWindow.h"
#include "settings/forms/IncrementFieldWindow.h"
#include "settings/forms/SettingsModules.h"
#include "settings/forms/VolumeFormingWizard.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Works the archive rule windows through their widgets and checks the rows they save. Widgets are
// found by object name, then clicked, set or made to emit their signals, as a user's actions
// would. A handler for a modal window is set before the call that opens it, because that call does
// not return until the window closes. The set-up signs a user in by pointing the session at the
// fixture's own state. Some list entries are moved by calling the window's drop methods directly.
class ArchiveRulesForms : public ArchiveRulesDb {
protected:
    void SetUp() override
    {
        ArchiveRulesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        state.CurrentUser.DID = "1";
        state.CurrentUser.UserCode = "ROOT";
        // The session keeps only the address, so the state is a member and lasts as long as the
        // test.
        sess->state = &state;
    }
    // The tree item of a type's level by captions.
    static QTreeWidgetItem* item(QTreeWidget* tree, const QString& type, const QString& level)
    {
        for (QTreeWidgetItem* i : tree->findItems(level, Qt::MatchExactly | Qt::MatchRecursive))
            if (i->parent() && i->parent()->text(0) == type)
                return i;
        ADD_FAILURE() << qPrintable(type) << "/" << qPrintable(level);
        return nullptr;
    }
    // Emits the signal itself in place of mouse events. The size is asserted first, as first()
    // needs an entry.
    static void doubleClick(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << qPrintable(text);
        emit list->itemDoubleClicked(found.first());
    }
    AppState state;
};

}  // namespace

TEST_P(ArchiveRulesForms, TheFourEntriesAreRegistered)
{
    ModuleRegistry registry;
    RegisterSettingsModules(registry);
    for (const char* e : {"ShowArchiveNumberSettings", "ShowIncrementFieldSettings", "ShowVolumeFormingSettings",
                          "ShowArchivingIncrementFields"})
        EXPECT_TRUE(registry.Has(e)) << e;
    NoHost host;
    QString title;
    // Set before the entry is called. The handler has to close the window, or the call would never
    // come back.
    whenModal([&](QWidget* w) {
        title = w->windowTitle();
        w->close();
    });
    EXPECT_TRUE(registry.Call("ShowArchiveNumberSettings", s(), host, "系统档号设置"));
    EXPECT_EQ(title, "系统档号设置");
    // The archiving window is not modal and stays one.
    EXPECT_FALSE(ShowArchivingIncrementFields(s()));
    EXPECT_FALSE(ShowArchivingIncrementFields(s()));
    int windows = 0;
    // Each visible window of that name adds 1, the others 0, so two calls still have to give 1.
    for (QWidget* top : QApplication::topLevelWidgets())
        windows += top->isVisible() && top->objectName() == "frmArchivingIncrement";
    EXPECT_EQ(windows, 1);
    // The window stays open by itself, so it is closed here and cannot be met by a later test.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmArchivingIncrement")
            top->close();
}

TEST_P(ArchiveRulesForms, TheCodeWindowComposesAndSavesARule)
{
    TfrmArchiveCodeSet w(s(), "系统档号设置");
    auto* tree = child<QTreeWidget>(&w, "tvArchives");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "档案数据");
    // The click on a level fills the list of its fields.
    emit tree->itemClicked(item(tree, "文书档案", "文件库"), 0);
    auto* fields = child<QListWidget>(&w, "lstFields");
    EXPECT_EQ(fields->count(), 4);
    auto* code = child<QLineEdit>(&w, "edCode");
    child<QLineEdit>(&w, "edConnector")->setText("-");
    // A connector cannot come first: with no field chosen yet the rule stays empty.
    child<QPushButton>(&w, "btnAdd")->click();
    EXPECT_EQ(code->text(), "");
    doubleClick(fields, "全宗号");
    child<QPushButton>(&w, "btnAdd")->click();
    // The window is never shown, so plain isVisible would be false for each widget. isVisibleTo
    // tells whether it would show along with its window.
    EXPECT_FALSE(child<QSpinBox>(&w, "seStart")->isVisibleTo(&w));
    child<QRadioButton>(&w, "rbPart")->setChecked(true);
    EXPECT_TRUE(child<QSpinBox>(&w, "seStart")->isVisibleTo(&w));
    EXPECT_EQ(child<QSpinBox>(&w, "seStart")->minimum(), 0);
    EXPECT_EQ(child<QSpinBox>(&w, "seLength")->maximum(), 9);
    // Start 2 and length 3 are taken up by the next field added, which reads 件号(2,3).
    child<QSpinBox>(&w, "seStart")->setValue(2);
    child<QSpinBox>(&w, "seLength")->setValue(3);
    doubleClick(fields, "件号");
    EXPECT_EQ(code->text(), "全宗号-件号(2,3)");
    // A code field through "组成项选择": cancel adds nothing, OK adds the chosen column.
    child<QRadioButton>(&w, "rbWhole")->setChecked(true);
    QStringList offered;
    whenModal([&](QWidget* d) {
        EXPECT_EQ(d->windowTitle(), "组成项选择");
        auto* box = child<QComboBox>(d, "cmbColumns");
        for (int i = 0; i < box->count(); ++i)
            offered << box->itemText(i);
        child<QPushButton>(d, "btnCancel")->click();
    });
    doubleClick(fields, "密级");
    EXPECT_EQ(offered, (QStringList{"ID", "代码", "名称"}));
    EXPECT_EQ(code->text(), "全宗号-件号(2,3)");
    whenModal([&](QWidget* d) {
        // Index 2 is 名称, the third of the columns offered before.
        child<QComboBox>(d, "cmbColumns")->setCurrentIndex(2);
        child<QPushButton>(d, "btnOk")->click();
    });
    doubleClick(fields, "密级");
    EXPECT_EQ(code->text(), "全宗号-件号(2,3)密级[名称]");
    child<QPushButton>(&w, "btnSave")->click();
    EXPECT_TRUE(prompter.hasShown("保存成功！"));
    // One row for each part, in order. The connector has 1 in the first column and the fields 0;
    // the last column tells the whole field, the range 2,3 or the chosen column.
    EXPECT_EQ(rows("D_DHGZ3", "XCFSSX,XCFS,XCHS"),
              (QStringList{"0|QZH|全部", "1|-|", "0|JH|copy,2,3", "0|MJ|名称"}));
    child<QPushButton>(&w, "btnClear")->click();
    EXPECT_EQ(code->text(), "");
}

TEST_P(ArchiveRulesForms, TheIncrementWindowGoesToPageTwoAndSaves)
{
    TfrmDestFieldSet w(s());
    EXPECT_EQ(child<QComboBox>(&w, "cmbFonds")->currentText(), "A01-一分厂");
    auto* tree = child<TDALXTreeView>(&w, "tvTypes");
    tree->setCurrentItem(item(tree, "文书档案", "文件"));
    auto* fields = child<QListWidget>(&w, "lstFields");
    ASSERT_EQ(fields->count(), 5);
    fields->setCurrentRow(1);  // 件号
    child<QPushButton>(&w, "btnNext")->click();
    EXPECT_EQ(child<QStackedWidget>(&w, "pcPages")->currentIndex(), 1);
    EXPECT_EQ(child<QListWidget>(&w, "lstCandidates")->count(), 5);
    // Candidate 2 is dropped twice but enters once, then candidate 0 follows. Hence two groups,
    // the second shown as "2 全宗号".
    w.dropCandidate(2);
    w.dropCandidate(2);
    w.dropCandidate(0);
    auto* groups = child<QListWidget>(&w, "lstGroups");
    ASSERT_EQ(groups->count(), 2);
    EXPECT_EQ(groups->item(1)->text(), "2 全宗号");
    // Turning grouping off only disables the list. The two groups are still there when it is
    // turned on again, as the saved rows show.
    child<QCheckBox>(&w, "chkNoGroup")->setChecked(true);
    EXPECT_FALSE(groups->isEnabled());
    child<QCheckBox>(&w, "chkNoGroup")->setChecked(false);
    // The fourth entry stands for length 4, which both saved rows carry.
    child<QComboBox>(&w, "cmbLength")->setCurrentIndex(3);
    prompter.queueAnswers({false});
    child<QPushButton>(&w, "btnSave")->click();
    // One row for each group field, all pointing at the numbered field JH.
    EXPECT_EQ(rows("S_ZZZDSZ", "FIELDNAME,DESTFIELDNAME,DESTFIELDLENGTH"), (QStringList{"ND|JH|4", "QZH|JH|4"}));
    child<QPushButton>(&w, "btnBack")->click();
    EXPECT_EQ(child<QStackedWidget>(&w, "pcPages")->currentIndex(), 0);
}

TEST_P(ArchiveRulesForms, TheWizardTurnsItsButtonAndFinishes)
{
    TFrm_Ljsz w(s());
    child<QComboBox>(&w, "cmbTypes")->setCurrentIndex(0);
    child<QLineEdit>(&w, "edPages")->setText("50");
    auto* next = child<QPushButton>(&w, "btnNext");
    next->click();
    EXPECT_EQ(next->text(), "完成");
    EXPECT_EQ(child<QTreeWidget>(&w, "tvFields")->topLevelItem(0)->childCount(), 4);
    // True drops the field among the groups, false among the sort fields.
    w.dropField("年度", true);
    w.dropField("件号", true);
    // Set before the sort field is dropped, whose entry then reads 降序 and is saved as 1.
    child<QRadioButton>(&w, "rbDesc")->setChecked(true);
    w.dropField("年度", false);
    child<QListWidget>(&w, "lstGroups")->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(child<QListWidget>(&w, "lstSorts")->item(0)->text(), "1 年度 降序");
    // The same button, now reading 完成, saves the parameters.
    next->click();
    EXPECT_TRUE(prompter.hasShown("参数保存成功！"));
    EXPECT_EQ(text("SELECT PATHVALUE FROM W_PATHCONFIG WHERE PATHNAME='案卷规则'"), "1");
    EXPECT_EQ(rows("D_PXZD3", "PXFS,FENNAME"), QStringList{"1|ND"});
}

TEST_P(ArchiveRulesForms, TheArchivingWindowSavesTheTicksAndCloses)
{
    // Created with new and watched by a guarded pointer, because the window deletes itself once it
    // closes.
    QPointer<TfrmArchivingIncrement> w = new TfrmArchivingIncrement(s());
    w->show();
    auto* tree = child<TDALXTreeView>(w, "tvTypes");
    tree->setCurrentItem(item(tree, "文书档案", "案卷"));
    auto* serial = child<QListWidget>(w, "lstSerial");
    ASSERT_EQ(serial->count(), 2);
    serial->item(1)->setCheckState(Qt::Checked);
    child<QListWidget>(w, "lstClass")->item(0)->setCheckState(Qt::Checked);
    child<QPushButton>(w, "btnOk")->click();
    // The leading 2 is the volume level. The serial field is written before the classification
    // field.
    EXPECT_EQ(rows("D_PATHCONFIG3", "PATHNAME,PATHVALUE"), (QStringList{"2_ZZ|AJH", "2_FL|QZH"}));
    // No event loop runs here, so the deletion put off by closing is carried out by hand before
    // the pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

PELOR_BOTH_BACKENDS(ArchiveRulesForms);
