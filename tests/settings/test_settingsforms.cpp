// SPDX-License-Identifier: GPL-3.0-or-later
// The settings windows as widgets, offscreen.
#include "core/mainwindow/ModuleRegistry.h"
#include "settings/SettingsTexts.h"
#include "settings/forms/SettingsModules.h"
#include "settings/forms/TForm_SaveFileSetup.h"
#include "settings/forms/TFrm_AutoUpdateConfig.h"
#include "settings/forms/TFrm_newSverpz.h"
#include "settings_fixture.h"
#include "form_helpers.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the settings windows through their widgets and checks that what a user sees and clicks
// reaches the database. A test builds a window on the fixture's session, finds controls by object
// name with child<>, operates them and compares widget state, the messages in prompter and the
// stored data. Where persistence matters, a second window or ReadEFileSaveRule reads the data
// afresh, so state left in the first window cannot hide a failed save. The entries registered for
// the main window are also opened through ModuleRegistry, inside their modal loop.
class SettingsForms : public SettingsDb {};

}  // namespace

TEST_P(SettingsForms, AnEmptyStorageTableShowsPort54321AndDisablesRowCommands)
{
    TFrm_newSverpz w(s());
    EXPECT_EQ(w.windowTitle(), "电子文件存储配置管理");
    EXPECT_EQ(child<QListWidget>(&w, "lstNames")->count(), 0);
    EXPECT_EQ(child<QLineEdit>(&w, "edPort")->text(), "54321");
    // Delete and Change need a selected row, and an empty table has none; Add has to stay
    // available, or no first row could be made.
    EXPECT_FALSE(child<QPushButton>(&w, "btnDelete")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&w, "btnChange")->isEnabled());
    EXPECT_TRUE(child<QPushButton>(&w, "btnAdd")->isEnabled());
    // No database kind is preselected: -1 is the combo box's index for no choice.
    EXPECT_EQ(child<QComboBox>(&w, "cmbDbType")->currentIndex(), -1);
}

TEST_P(SettingsForms, AFileServerShowsItsFolderLabelAndAMaskedPassword)
{
    TFrm_newSverpz w(s());
    child<QLineEdit>(&w, "edName")->setText("文件服务器一");
    // click() acts as the user does and emits clicked; setChecked would emit toggled alone.
    child<QRadioButton>(&w, "rbFileServer")->click();
    EXPECT_EQ(child<QLabel>(&w, "lblDbName")->text(), settingstexts::kFolderLabel);
    EXPECT_FALSE(child<QComboBox>(&w, "cmbDbType")->isEnabled());
    child<QLineEdit>(&w, "edServer")->setText("127.0.0.1");
    child<QLineEdit>(&w, "edPassword")->setText("p@ss;x");
    child<QLineEdit>(&w, "edDbName")->setText("efiles");
    // The port was not typed: it still has the opening value 54321, which is enough for the port
    // that a file server must have.
    child<QPushButton>(&w, "btnAdd")->click();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kAdded});
    // A successful Add empties the form and sets it back to the database kind, hence the changed
    // label. Delete is enabled now that a row exists.
    EXPECT_TRUE(child<QLineEdit>(&w, "edName")->text().isEmpty());
    EXPECT_EQ(child<QLabel>(&w, "lblDbName")->text(), settingstexts::kDbNameLabel);
    EXPECT_TRUE(child<QPushButton>(&w, "btnDelete")->isEnabled());

    // Built after the Add, so what it shows comes from the table. It opens with the first row
    // selected and loaded.
    TFrm_newSverpz again(s());
    QListWidget* names = child<QListWidget>(&again, "lstNames");
    ASSERT_EQ(names->count(), 1);
    EXPECT_EQ(names->currentRow(), 0);
    QLineEdit* password = child<QLineEdit>(&again, "edPassword");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(password->text(), "p@ss;x");
    // Six characters typed, six shown. The widget style chooses the mask character, so the
    // asterisk depends on the style the tests run under.
    EXPECT_EQ(password->displayText(), "******");
    EXPECT_TRUE(child<QRadioButton>(&again, "rbFileServer")->isChecked());
    EXPECT_EQ(child<QLabel>(&again, "lblDbName")->text(), settingstexts::kFolderLabel);
    child<QRadioButton>(&again, "rbDatabase")->click();
    EXPECT_EQ(child<QLabel>(&again, "lblDbName")->text(), settingstexts::kDbNameLabel);
    EXPECT_TRUE(child<QComboBox>(&again, "cmbDbType")->isEnabled());
}

TEST_P(SettingsForms, ASqliteStoreFileIsOfferedLastAndHasNoServerFields)
{
    TFrm_newSverpz w(s());
    QComboBox* kinds = child<QComboBox>(&w, "cmbDbType");
    ASSERT_EQ(kinds->count(), 5);
    EXPECT_EQ(kinds->itemText(3), "IBM DB2");
    EXPECT_EQ(kinds->itemText(4), "SQLite");
    const char* serverFields[] = {"edServer", "edUser", "edPassword", "edPort"};
    kinds->setCurrentIndex(4);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the signal is sent by hand.
    emit kinds->activated(4);
    for (const char* f : serverFields)
        EXPECT_FALSE(child<QLineEdit>(&w, f)->isEnabled()) << f;
    child<QLineEdit>(&w, "edName")->setText("本机");
    child<QLineEdit>(&w, "edDbName")->setText("store.db");
    child<QPushButton>(&w, "btnAdd")->click();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kAdded});

    TFrm_newSverpz again(s());
    // Loading a stored SQLite row has to disable the server fields too, without any choice in the
    // list.
    EXPECT_EQ(child<QComboBox>(&again, "cmbDbType")->currentIndex(), 4);
    for (const char* f : serverFields)
        EXPECT_FALSE(child<QLineEdit>(&again, f)->isEnabled()) << f;
    // A file server does have an address and a login, so switching the kind gives the four fields
    // back.
    child<QRadioButton>(&again, "rbFileServer")->click();
    for (const char* f : serverFields)
        EXPECT_TRUE(child<QLineEdit>(&again, f)->isEnabled()) << f;
}

TEST_P(SettingsForms, BothEntriesOpenTheirWindowModallyOnceAtATime)
{
    ModuleRegistry registry;
    RegisterSettingsModules(registry);
    NoHost host;
    const struct {
        const char* entry;
        const char* window;
    } cases[] = {{"ShowStorageServerConfig", "Frm_newSverpz"}, {"ShowAutoUpdateConfig", "Frm_AutoUpdateConfig"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(registry.Has(c.entry));
        QString seen;
        bool again = false;
        int dialogs = 0;
        // Has to be set up before Call, which stays in the modal loop until the window closes. The
        // callback must therefore close the window itself, or Call would not return.
        whenModal([&](QWidget* w) {
            seen = w->objectName();
            // Asks for the same window while it is open. The call is expected to return true
            // without creating a second one, so the count below, taken before the close, is 1.
            // QString makes this a comparison of text, not of pointers.
            again = c.window == QString("Frm_newSverpz") ? ShowStorageServerConfig(s()) : ShowAutoUpdateConfig(s());
            for (QWidget* top : QApplication::topLevelWidgets())
                dialogs += top->isVisible() && top->objectName() == c.window;
            w->close();
        });
        EXPECT_TRUE(registry.Call(c.entry, s(), host));
        EXPECT_EQ(seen, c.window);
        EXPECT_TRUE(again);
        EXPECT_EQ(dialogs, 1);
    }
}

TEST_P(SettingsForms, ADoubleClickExtendsTheChosenRuleOnlyWhileItsBoxIsTicked)
{
    run("INSERT INTO S_DALX(HASPRJ,HASVOL,HASCATTABLE,GLMS,DID,CODE,CHNAME,STATUS) VALUES(0,1,0,0,1,5,'文书档案',0)");
    defineTable("D_FILE5", {{"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
                            {"TITLE", "正题名", 1, 254, 0, 0, 0, 0, 0},
                            {"TM", "题名", 1, 254, 0, 0, 0, 0, 0},
                            {"ND", "年度", 1, 4, 0, 0, 0, 0, 0}});
    TForm_SaveFileSetup w(s());
    QTreeWidget* owners = child<QTreeWidget>(&w, "lvArchives");
    // No library was inserted, so the archive type is the single entry.
    ASSERT_EQ(owners->topLevelItemCount(), 1);
    EXPECT_EQ(owners->headerItem()->text(0), "档案名称");
    owners->setCurrentItem(owners->topLevelItem(0));
    QListWidget* fields = child<QListWidget>(&w, "lstFields");
    ASSERT_EQ(fields->count(), 3);
    // Sends the list's signal directly, with no mouse events. The rows are 0 正题名, 1 题名 and 2 年度,
    // in catalogue order.
    auto doubleClick = [&](int row) { emit fields->itemDoubleClicked(fields->item(row)); };
    QLineEdit* folder = child<QLineEdit>(&w, "edFolderRule");
    QLineEdit* file = child<QLineEdit>(&w, "edFileRule");
    doubleClick(2);
    EXPECT_TRUE(folder->text().isEmpty());  // the box is not ticked
    child<QCheckBox>(&w, "chkFolderRule")->setChecked(true);
    EXPECT_TRUE(folder->isEnabled());
    doubleClick(2);
    doubleClick(0);
    doubleClick(1);  // 题名 is in 正题名
    EXPECT_EQ(folder->text(), "年度\\正题名");
    // Choosing the file rule as target also ticks its box, so the next double clicks go there
    // without a separate tick and are joined with a hyphen.
    child<QRadioButton>(&w, "rbFileTarget")->click();
    EXPECT_TRUE(child<QCheckBox>(&w, "chkFileRule")->isChecked());
    doubleClick(0);
    doubleClick(2);
    EXPECT_EQ(file->text(), "正题名-年度");
    child<QPushButton>(&w, "btnSave")->click();
    EXPECT_EQ(prompter.texts(), QStringList{settingstexts::kRuleSaved});
    // Clearing empties the edit field but saves nothing: the rule read back below is still the one
    // stored by btnSave.
    child<QPushButton>(&w, "btnClearFolder")->click();
    EXPECT_TRUE(folder->text().isEmpty());
    const EFileSaveRule r = ReadEFileSaveRule(s(), "D_FILE5");
    EXPECT_EQ(r.folderRule, "年度\\正题名");
    EXPECT_EQ(r.fileNameRule, "正题名-年度");
}

TEST_P(SettingsForms, AnEmptyUpdateTableShowsPort21AndTheSwitchOff)
{
    TFrm_AutoUpdateConfig w(s());
    EXPECT_EQ(w.windowTitle(), "自动更新配置");
    EXPECT_EQ(child<QLineEdit>(&w, "edPort")->text(), "21");
    EXPECT_FALSE(child<QCheckBox>(&w, "chkAutoUpdate")->isChecked());
    EXPECT_EQ(child<QLineEdit>(&w, "edPassword")->echoMode(), QLineEdit::Password);
    // The edit fields themselves stop input at 16 characters.
    EXPECT_EQ(child<QLineEdit>(&w, "edPassword")->maxLength(), 16);
    EXPECT_EQ(child<QLineEdit>(&w, "edUser")->maxLength(), 16);
}

PELOR_BOTH_BACKENDS(SettingsForms);
