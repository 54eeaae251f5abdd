// SPDX-License-Identifier: GPL-3.0-or-later
// The personal-settings and login-time dialogs as widgets, opened from their navigation items.
#include "admin/forms/AdminModules.h"
#include "admin/forms/TfrmSetTime.h"
#include "admin/forms/TfrmUserCommonFunctionSet.h"
#include "admin/timewin/LoginTimeTexts.h"
#include "admin/users/PersonalTexts.h"
#include "settings_admin_fixture.h"
#include "controls/forms/TfrmUserAndGroupLst.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "core/mainwindow/NavigationTable.h"
#include "core/schema/SuperUser.h"
#include "platform/FileChoice.h"
#include "settings/form_helpers.h"
#include "support/ModalHelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the personal-settings and login-time dialogs the way a user would and checks what they
// show, report and store. The tests find controls by object name, read messages from the prompter
// and compare the rows in S_USER and S_TBLSETTIME. A dialog that opens modally blocks its caller,
// so the code that operates it is handed to whenModal before the click or call that opens it. One
// test goes through the navigation table and the registry; the others build the dialog directly.
class AdminForms : public SettingsAdminDb {
protected:
    // The entry that the navigation item of this caption calls.
    QString entryOf(const QString& caption)
    {
        // The first item with the caption wins. An unknown caption gives an empty entry, which the
        // caller's check against the registry is there to catch.
        for (const NavPanelDef& panel : NavigationTable())
            for (const NavItemDef& item : panel.items)
                if (item.caption == caption)
                    return item.entry;
        return {};
    }
    FixedInputMethods methods{{QStringLiteral("拼音")}};
};

// Walks the tree depth first through all levels and compares column 0, so the first of several
// equal names is returned, or null if there is none.
QTreeWidgetItem* itemNamed(QTreeWidget* tree, const QString& text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

}  // namespace

TEST_P(AdminForms, BothItemsOpenTheirDialogModallyOnceAtATime)
{
    addLoginUser(21, 12, "u1", "Ab1");
    logIn(21);
    ModuleRegistry registry;
    RegisterAdminModules(registry);
    NoHost host;
    const struct {
        const char* caption;
        const char* window;
        const char* title;
    } cases[] = {{"个人设置", "frmUserCommonFunctionSet", "用户自定义设置"},
                 {"登录时间设置", "frmSetTime", "登录时间设置"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        const QString entry = entryOf(QString::fromUtf8(c.caption));
        ASSERT_TRUE(registry.Has(entry));
        QString seen, title;
        bool again = false;
        int open = 0;
        // This callback runs while the outer Call below is still waiting for the dialog. The
        // second Call inside it must report success yet leave a single visible window of that
        // name; closing the window then lets the outer Call return.
        whenModal([&](QWidget* w) {
            seen = w->objectName();
            title = w->windowTitle();
            again = registry.Call(entry, s(), host);
            for (QWidget* top : QApplication::topLevelWidgets())
                open += top->isVisible() && top->objectName() == c.window;
            w->close();
        });
        EXPECT_TRUE(registry.Call(entry, s(), host));
        EXPECT_EQ(seen, c.window);
        EXPECT_EQ(title, c.title);
        EXPECT_TRUE(again);
        EXPECT_EQ(open, 1);
    }
}

TEST_P(AdminForms, ThePasswordPageChangesThePasswordAndEmptiesTheFieldsOnFailure)
{
    addLoginUser(21, 12, "u1", "Ab1");
    auto login = makeLogic();
    ASSERT_TRUE(tryLogin(*login, "u1", "Ab1"));
    TfrmUserCommonFunctionSet w(s(), &methods);
    auto* change = child<QPushButton>(&w, "btnChangePassword");
    EXPECT_FALSE(change->isEnabled());
    auto* old = child<QLineEdit>(&w, "edtOldPassword");
    EXPECT_EQ(old->echoMode(), QLineEdit::Password);
    EXPECT_EQ(child<QLineEdit>(&w, "edtNewPassword")->maxLength(), 12);
    EXPECT_TRUE(old->text().isEmpty());  // no stored value is shown
    old->setText("Ab1");
    // setText does not emit textEdited, so the signal is sent by hand to stand for typing; the
    // button is enabled in answer to it.
    emit old->textEdited("Ab1");
    EXPECT_TRUE(change->isEnabled());
    child<QLineEdit>(&w, "edtNewPassword")->setText("Xy2");
    child<QLineEdit>(&w, "edtRepeatPassword")->setText("Xy2");
    // Cleared so that the comparison below sees the messages of this click alone.
    prompter.clear();
    change->click();
    EXPECT_EQ(prompter.texts(), QStringList{personaltexts::kChanged});
    EXPECT_EQ(text("SELECT PASSWD FROM S_USER WHERE DID=21"), LoginPasswordForm("Xy2", true));

    // The trigger is set only now, because the successful change above also has to update S_USER.
    failUpdates("S_USER");
    // The old password is now Xy2, so the failure comes from the refused update and not from a
    // wrong old password.
    old->setText("Xy2");
    child<QLineEdit>(&w, "edtNewPassword")->setText("Zz9");
    child<QLineEdit>(&w, "edtRepeatPassword")->setText("Zz9");
    change->click();
    EXPECT_EQ(prompter.texts().last(), personaltexts::kFailed);
    EXPECT_TRUE(old->text().isEmpty());
    EXPECT_TRUE(child<QLineEdit>(&w, "edtNewPassword")->text().isEmpty());
}

TEST_P(AdminForms, TheOtherPageSavesByApplyAndByOk)
{
    addLoginUser(21, 12, "u1", "Ab1");
    logIn(21);
    // Stored before the dialog exists. The GRID section belongs to none of its fields, and the
    // last check proves that saving keeps it.
    run("UPDATE S_USER SET INI=? WHERE DID=21", {QByteArray("[GRID]\nTITLE=80\n")});
    ScriptedFileChoice files;
    files.queue("/srv/挂接");
    auto w = std::make_unique<TfrmUserCommonFunctionSet>(s(), &methods, &files);
    // Replaces the font dialog with a fixed answer, so the click on btnFont does not wait for a
    // user.
    w->chooseFont = [](const QFont&) {
        QFont f(QStringLiteral("黑体"));
        f.setPointSize(14);
        return std::optional<QFont>(f);
    };
    auto* apply = child<QPushButton>(w.get(), "btnApply");
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(child<QGroupBox>(w.get(), "gbEFilePath")->isHidden());
    auto* ime = child<QComboBox>(w.get(), "cbIme");
    // One input method is supplied but the box lists two entries: index 0 is the dialog's own and
    // 拼音 stands at index 1. With nothing stored, no entry is chosen.
    EXPECT_EQ(ime->count(), 2);
    EXPECT_EQ(ime->currentIndex(), -1);
    child<QPushButton>(w.get(), "btnFont")->click();
    EXPECT_TRUE(apply->isEnabled());
    // The group box with the path is hidden here, so the handler is called directly; the path
    // comes from the scripted choice.
    w->PathClick();
    EXPECT_EQ(child<QLineEdit>(w.get(), "edtEFilePath")->text(), "/srv/挂接");
    apply->click();
    EXPECT_FALSE(apply->isEnabled());
    IniFile stored;
    stored.setText(userIni(21));
    EXPECT_EQ(stored.readString("FONTINFO", "FONTNAME"), "黑体");
    EXPECT_EQ(stored.readString("FONTINFO", "FONTSIZE"), "14");
    EXPECT_EQ(stored.readString("EFILEPATH", "USEREFILEPATH"), "/srv/挂接");

    ime->setCurrentIndex(1);
    // A change of index from code does not emit activated, which Qt sends only for a user's
    // choice, so it is emitted by hand.
    emit ime->activated(1);
    EXPECT_TRUE(apply->isEnabled());
    // Saves without 应用: the input method was chosen after the last apply, so only this click can
    // have stored it.
    child<QPushButton>(w.get(), "btnOK")->click();
    stored.setText(userIni(21));
    EXPECT_EQ(stored.readString("IME", "USERIME"), "拼音");
    EXPECT_EQ(stored.readString("GRID", "TITLE"), "80");
}

TEST_P(AdminForms, TheUserPageTakesUsersFromThePickerAndTimesFromTheSubDialog)
{
    addLoginUser(22, 12, "u2", "pw");
    TfrmSetTime w(s());
    auto* list = w.userList();
    EXPECT_FALSE(child<QPushButton>(&w, "btnDelete")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(&w, "btnSetTime")->isEnabled());
    // The hidden column 6 carries the user's DID, which ties a list row to S_USER; names alone
    // need not be unique.
    EXPECT_TRUE(list->isColumnHidden(6));

    // 取消 in the picker adds nothing; the same picker answers the next time.
    whenModal([](QWidget* picker) { picker->findChild<QPushButton*>("btnCancle")->click(); });
    child<QPushButton>(&w, "btnPickUsers")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // The same user is picked in both rounds, so the single row expected afterwards shows that a
    // user already listed is not added again.
    for (int round = 0; round < 2; ++round) {
        whenModal([](QWidget* picker) {
            auto* form = qobject_cast<TfrmUserAndGroupLst*>(picker);
            ASSERT_NE(form, nullptr);
            form->tTreeUserClick(itemNamed(form->tree(), "u2名"));
            picker->findChild<QPushButton*>("btnOK")->click();
        });
        child<QPushButton>(&w, "btnPickUsers")->click();
    }
    ASSERT_EQ(list->topLevelItemCount(), 1);  // listed once
    EXPECT_EQ(list->topLevelItem(0)->text(0), "u2名");
    EXPECT_EQ(list->topLevelItem(0)->text(6), "22");
    EXPECT_TRUE(child<QPushButton>(&w, "btnDelete")->isEnabled());

    list->topLevelItem(0)->setSelected(true);
    // Having a row is enough for btnDelete, but btnSetTime also needs a selected one.
    EXPECT_TRUE(child<QPushButton>(&w, "btnSetTime")->isEnabled());
    whenModal([](QWidget* sub) {
        sub->findChild<QDateEdit*>("dtpBeginDate")->setDate(QDate(2024, 1, 1));
        sub->findChild<QTimeEdit*>("dtpBeginTime")->setTime(QTime(8, 0));
        sub->findChild<QDateEdit*>("dtpEndDate")->setDate(QDate(2024, 1, 31));
        // The 30 seconds are there to show that the end time is taken over exactly: the list must
        // read 18:00:30.
        sub->findChild<QTimeEdit*>("dtpEndTime")->setTime(QTime(18, 0, 30));
        sub->findChild<QSpinBox*>("edtRemind")->setValue(10);
        sub->findChild<QPushButton*>("btnOK")->click();
    });
    child<QPushButton>(&w, "btnSetTime")->click();
    EXPECT_EQ(list->topLevelItem(0)->text(2), "2024-01-01 08:00:00");
    EXPECT_EQ(list->topLevelItem(0)->text(3), "2024-01-31 18:00:30");
    EXPECT_EQ(list->topLevelItem(0)->text(4), "10");
    EXPECT_EQ(count("S_TBLSETTIME"), 0);  // nothing written before 应用
    prompter.clear();
    child<QPushButton>(&w, "btnApplySpecial")->click();
    EXPECT_EQ(prompter.texts(), QStringList{timetexts::kSpecialSaved});
    // SETTYPE 1 marks a user's own window, found by USERDID; the general times of the basic page
    // are stored with SETTYPE 0.
    EXPECT_EQ(count("S_TBLSETTIME", "USERDID=22 AND SETTYPE=1"), 1);

    list->topLevelItem(0)->setSelected(true);
    child<QPushButton>(&w, "btnDelete")->click();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    // Deleting takes effect at once: the stored row is gone without another click on 应用, unlike a
    // change of times, which waits for it.
    EXPECT_EQ(count("S_TBLSETTIME"), 0);
    EXPECT_FALSE(child<QPushButton>(&w, "btnClear")->isEnabled());
}

TEST_P(AdminForms, TheBasicPageEnablesAKindWithItsBoxAndApplies)
{
    TfrmSetTime w(s());
    auto* box = child<QCheckBox>(&w, "chkCS");
    auto* begin = child<QDateTimeEdit>(&w, "dtpCSBegin");
    // The fields of a kind stay disabled until its box is checked.
    EXPECT_FALSE(begin->isEnabled());
    box->setChecked(true);
    EXPECT_TRUE(begin->isEnabled());
    begin->setTime(QTime(8, 0));
    child<QDateTimeEdit>(&w, "dtpCSEnd")->setTime(QTime(18, 0));
    child<QSpinBox>(&w, "edtCSRemind")->setValue(10);
    child<QPushButton>(&w, "btnApplyBasic")->click();
    EXPECT_EQ(prompter.texts().last(), timetexts::kSaved);
    EXPECT_EQ(count("S_TBLSETTIME", "SETTYPE=0 AND LOGINTYPE=0 AND REMINDTIME=10"), 1);

    // A second dialog has only the database to read from, so equal values prove that they were
    // stored and loaded again. Only the CS kind was switched on, so the BS box must still be
    // unchecked.
    TfrmSetTime again(s());
    EXPECT_TRUE(child<QCheckBox>(&again, "chkCS")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(&again, "chkBS")->isChecked());
    EXPECT_EQ(child<QDateTimeEdit>(&again, "dtpCSEnd")->time(), QTime(18, 0));
    EXPECT_EQ(child<QSpinBox>(&again, "edtCSRemind")->value(), 10);
}

PELOR_BOTH_BACKENDS(AdminForms);
