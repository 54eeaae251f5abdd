// SPDX-License-Identifier: GPL-3.0-or-later
// The borrower dialog, the copy kind dialog and 借阅去向 as a user works them.
#include "loan_fixture.h"
#include "controls/forms/TFrmUserList.h"
#include "support/ModalHelpers.h"
#include "use/forms/TFrmDlgBorrow.h"
#include "use/forms/TFrmWBX.h"
#include "use/forms/TfrmBorrowDirection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace pelor;
using namespace pelor::test;

namespace {

// Finds a widget by its object name, so renaming one in a form breaks these tests. The check is an
// EXPECT because the ASSERT macros cannot be used in a function that returns a value.
template <class W>
W* child(QWidget* window, const char* name)
{
    W* w = window->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Owns the borrow list that the dialogs are given. It must be filled before Prepare(), which takes
// its proposals from the first row.
class BorrowDialogs : public LoanDb {
protected:
    // Appends to what is already there, so calls for different types can be combined. The record
    // numbers start from 1 again on every call.
    void listOf(int typeCode, int rows = 1)
    {
        for (int i = 0; i < rows; ++i) {
            BorrowRow r;
            r[kTypeName] = typeCode == 3 ? QStringLiteral("文书档案") : QStringLiteral("照片档案");
            r[kTypeCode] = QString::number(typeCode);
            r[kRecordDid] = QString::number(i + 1);
            r[kReservation] = kNoReservation;
            list.append(r);
        }
    }
    BorrowList list;
};

}  // namespace

TEST_P(BorrowDialogs, ShowingProposesTheFirstTypesPeriodAndListsTheUsers)
{
    setSetting(5, "MRJYSJ", "2月");
    setSetting(3, "MRJYSJ", "5天");
    // Type 5 goes in first, so its "2月" decides the period, at 30 days a month, and the "5天" of
    // type 3 is not used.
    listOf(5);
    listOf(3);
    TFrmDlgBorrow dialog(s(), list);
    // Prepare() fills the fields without the dialog being shown, so the test needs no modal loop.
    dialog.Prepare();
    EXPECT_EQ(dialog.SettingsTypeCode, 5);
    EXPECT_EQ(child<QSpinBox>(&dialog, "SpinEdit1")->value(), 60);
    EXPECT_EQ(child<QSpinBox>(&dialog, "SpinEdit1")->maximum(), 999999);
    EXPECT_EQ(child<QDateEdit>(&dialog, "DTPK_JY")->date(), now().date());
    auto* users = child<QComboBox>(&dialog, "cmbJyr");
    EXPECT_GE(users->findText("张二"), 0);
    EXPECT_EQ(child<QComboBox>(&dialog, "cbb1")->count(), 12);
    EXPECT_EQ(child<QComboBox>(&dialog, "cbb1")->itemText(11), "其他");

    // Choosing a name takes its code and group; an unknown name clears both.
    users->setEditText("张二");
    EXPECT_EQ(dialog.BorrowerCode, "u2");
    EXPECT_EQ(child<QComboBox>(&dialog, "cmb_jycs")->currentText(), "办公室");
    // No user has this name, so the code and group taken from 张二 must not stay behind with it.
    users->setEditText("张三");
    EXPECT_EQ(dialog.BorrowerCode, "");
    EXPECT_EQ(child<QComboBox>(&dialog, "cmb_jycs")->currentText(), "");
    // A temporary borrower is typed; the picker is off meanwhile.
    child<QCheckBox>(&dialog, "cb_TmpUser")->setChecked(true);
    EXPECT_FALSE(child<QToolButton>(&dialog, "SpeedButton1")->isEnabled());
    child<QComboBox>(&dialog, "cmb_jycs")->setEditText("外单位");
    // The name is that of a known user, but with the box ticked it no longer brings its group, so
    // the typed 外单位 stays.
    users->setEditText("张二");
    EXPECT_EQ(child<QComboBox>(&dialog, "cmb_jycs")->currentText(), "外单位");
    child<QCheckBox>(&dialog, "cb_TmpUser")->setChecked(false);
    EXPECT_TRUE(child<QToolButton>(&dialog, "SpeedButton1")->isEnabled());
}

TEST_P(BorrowDialogs, AReservationBeingLentFillsTheDialog)
{
    // From 1 March to 15 March at the same hour is 14 whole days, the period the dialog must
    // propose.
    addBorrowRow({{"DID", 40}, {"PID", 1}, {"LIBCODE", 3}, {"ISYY", 1}, {"JYRXM", "张二"}, {"JYRDM", "u2"},
                  {"GNAME", "办公室"}, {"JYMD", "查证"}, {"BZ", "急用"},
                  {"YYSJ", QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
                  {"YJGHSJ", QDateTime(QDate(2026, 3, 15), QTime(9, 0))}});
    listOf(3);
    BorrowDialogResult result;
    // The handler is set up before the call, because ShowBorrowDialog does not return until the
    // dialog is closed.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "借阅信息");
        EXPECT_EQ(child<QSpinBox>(w, "SpinEdit1")->value(), 14);
        EXPECT_EQ(child<QComboBox>(w, "cmbJyr")->currentText(), "张二");
        EXPECT_EQ(child<QComboBox>(w, "cmb_jycs")->currentText(), "办公室");
        EXPECT_EQ(child<QComboBox>(w, "cbb1")->currentText(), "查证");
        EXPECT_EQ(child<QLineEdit>(w, "edtMemo")->text(), "急用");
        child<QPushButton>(w, "OKBtn")->click();
    });
    // 40 is the DID of the reservation, and the final 1 says that the reservation view is on. The
    // call at the end passes 0 with the same DID and gets an empty dialog.
    result = ShowBorrowDialog(s(), "借阅信息", list, 40, 1);
    ASSERT_TRUE(result.confirmed);
    EXPECT_EQ(result.name, "张二");
    EXPECT_EQ(result.code, "u2");
    EXPECT_EQ(result.department, "办公室");
    EXPECT_EQ(result.purpose, "查证");
    EXPECT_EQ(result.memo, "急用");
    EXPECT_EQ(result.periodDays, 14);
    EXPECT_FALSE(result.temporary);
    // The loan is dated today and does not take over the reservation's own start on 1 March.
    EXPECT_EQ(result.time.date(), now().date());

    // Outside the reservation view the reservation is not read.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(child<QComboBox>(w, "cmbJyr")->currentText(), "");
        child<QPushButton>(w, "CancelBtn")->click();
    });
    EXPECT_FALSE(ShowBorrowDialog(s(), "借阅信息", list, 40, 0).confirmed);
}

TEST_P(BorrowDialogs, TheCardFindsTheBorrowerAndARefusalKeepsTheDialogOpen)
{
    listOf(3);
    TFrmDlgBorrow dialog(s(), list);
    dialog.Prepare();
    dialog.show();
    auto* card = child<QLineEdit>(&dialog, "Edit_YGKH");
    card->setText("X9");
    // Setting the text does not emit returnPressed, so the signal that a card reader's Enter would
    // cause is sent by hand.
    emit card->returnPressed();
    EXPECT_EQ(prompter.texts(), QStringList{"卡号:X9 在用户库中未登记,请重新确认卡号!"});
    EXPECT_EQ(dialog.BorrowerCode, "");

    prompter.clear();
    card->setText("C002");
    emit card->returnPressed();
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(child<QComboBox>(&dialog, "cmbJyr")->currentText(), "张二");
    EXPECT_EQ(child<QComboBox>(&dialog, "cmb_jycs")->currentText(), "办公室");
    EXPECT_EQ(dialog.BorrowerCode, "u2");

    // A refusal of 确定 leaves the dialog open and unconfirmed.
    setSetting(3, "ISLIMIT", "1");
    // The limit is on but LIMITNUM is missing, which counts as 0, so a single listed row is
    // already too many. The setting was written after Prepare(), so it has to be read when the
    // button is clicked.
    child<QPushButton>(&dialog, "OKBtn")->click();
    EXPECT_EQ(prompter.texts(), QStringList{BorrowerChecks::listLimitMessage("文书档案", 1, 0)});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.Confirmed);
    setSetting(3, "LIMITNUM", "5");
    // Shows that the period handed back is the one in the field at the moment of confirming, and
    // not the one proposed.
    child<QSpinBox>(&dialog, "SpinEdit1")->setValue(30);
    child<QPushButton>(&dialog, "OKBtn")->click();
    EXPECT_TRUE(dialog.Confirmed);
    EXPECT_EQ(dialog.PeriodDays, 30);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_P(BorrowDialogs, ThePickerChoosesTheBorrowerAndItsGroup)
{
    listOf(3);
    TFrmDlgBorrow dialog(s(), list);
    dialog.Prepare();
    bool found = false;
    // Runs while the click further down is still waiting in the picker, and so it has to close
    // that window itself.
    whenModal([&](QWidget* w) {
        auto* picker = qobject_cast<TFrmUserList*>(w);
        ASSERT_NE(picker, nullptr);
        for (QTreeWidgetItemIterator it(picker->tree()); *it; ++it)
            if ((*it)->data(0, UserListRole).value<UserListNode>().USERCODE == "u2") {
                picker->tree()->setCurrentItem(*it);
                found = true;
            }
        // When the user is not in the tree the picker is rejected, so that the click returns and
        // the assertion on found reports the failure instead of the test hanging.
        if (found)
            picker->OKBtnClick();
        else
            picker->reject();
    });
    child<QToolButton>(&dialog, "SpeedButton1")->click();
    ASSERT_TRUE(found);
    EXPECT_EQ(dialog.BorrowerCode, "u2");
    EXPECT_EQ(dialog.BorrowerName, "张二");
    EXPECT_EQ(child<QComboBox>(&dialog, "cmbJyr")->currentText(), "张二");
    EXPECT_EQ(child<QComboBox>(&dialog, "cmb_jycs")->currentText(), "办公室");
}

TEST_P(BorrowDialogs, TheCopyKindDialogShowsTheCopiesAndTheTypesKinds)
{
    // The blanks around the name are deliberate: the dialog must offer and return it trimmed, as
    // 副本.
    run("INSERT INTO D_WBX5(WBXDM,WBXMC) VALUES(2,' 副本 ')");
    CopyKindChoice choice;
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "借阅文件选择");
        // The call gives 2 left of 3, and the dialog works out the one lent or reserved as 3 - 2.
        EXPECT_EQ(child<QLabel>(w, "Label1")->text(), "目前有:  2  份可以借阅");
        EXPECT_EQ(child<QPlainTextEdit>(w, "Memo1")->toPlainText().split('\n'),
                  (QStringList{" ", "总  共  有:  3  份", " ", "借出或预约:  1 份", " ", "还      剩:  2 份"}));
        auto* kinds = child<QComboBox>(w, "CmbWBX");
        EXPECT_EQ(kinds->count(), 2);
        EXPECT_EQ(kinds->currentText(), "正本");
        kinds->setCurrentIndex(1);
        child<QPushButton>(w, "OKBtn")->click();
    });
    choice = ShowCopyKindDialog(s(), 5, false, 2, 3);
    EXPECT_TRUE(choice.CopyKindChosen);
    EXPECT_EQ(choice.ChosenCopyKind, "副本");

    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "借阅案卷选择");
        child<QPushButton>(w, "CancelBtn")->click();
    });
    choice = ShowCopyKindDialog(s(), 3, true, 1, 1);
    // After cancelling, the chosen kind is empty as well, though the combo box may have had an
    // entry selected.
    EXPECT_FALSE(choice.CopyKindChosen);
    EXPECT_EQ(choice.ChosenCopyKind, "");

    // A type outside the catalogue offers no kinds.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(child<QComboBox>(w, "CmbWBX")->count(), 0);
        child<QPushButton>(w, "OKBtn")->click();
    });
    // Confirming with no kinds on offer gives an empty kind.
    EXPECT_EQ(ShowCopyKindDialog(s(), 8, false, 1, 1).ChosenCopyKind, "");
}

TEST_P(BorrowDialogs, WhereARecordIsListsItsLoans)
{
    const QDateTime lent(QDate(2026, 2, 3), QTime(10, 30));
    // The apostrophe must get through the query unharmed; put into the SQL text as it stands, it
    // would end the literal early.
    addBorrowRow({{"DID", 1}, {"PID", 7}, {"TITLE", "O'Brien 的信"}, {"JYRXM", "张二"}, {"GNAME", "办公室"},
                  {"JYRQ", lent}, {"YJGHSJ", lent.addDays(10)}});
    // The same record number with a different title. It must not appear, so the window has to
    // match on both.
    addBorrowRow({{"DID", 2}, {"PID", 7}, {"TITLE", "别的"}, {"JYRXM", "u3"}});
    TfrmBorrowDirection window(s(), "7", "O'Brien 的信");
    window.show();
    EXPECT_EQ(window.windowTitle(), "借阅去向");
    EXPECT_EQ(child<QLineEdit>(&window, "edtTitle")->text(), "O'Brien 的信");
    QTreeWidget* list = window.list();
    ASSERT_EQ(list->columnCount(), 5);
    EXPECT_EQ(list->headerItem()->text(4), "实际归还时间");
    EXPECT_EQ(list->columnWidth(1), 85);
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    EXPECT_EQ(row->text(0), "张二");
    EXPECT_EQ(row->text(1), "办公室");
    EXPECT_EQ(row->text(2), "2026-02-03 10:30:00");
    EXPECT_EQ(row->text(3), "2026-02-13 10:30:00");
    // A loan that is still out leaves the cell for the actual return empty.
    EXPECT_EQ(row->text(4), "");
}

// Without this instantiation the TEST_P bodies above would never run.
PELOR_BOTH_BACKENDS(BorrowDialogs);
