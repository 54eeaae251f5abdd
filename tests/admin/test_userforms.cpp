// SPDX-License-Identifier: GPL-3.0-or-later
// The user, group and role dialogs and the user search on the screen, worked by mouse and
// keyboard as the user workspace opens them.
#include "admin/forms/TFrmjucx.h"
#include "admin/forms/Tfrm_adduser.h"
#include "admin/forms/Tfrm_editgrp.h"
#include "admin/forms/TfrmSendSelectUser.h"
#include "admin/users/UserTexts.h"
#include "core/schema/SuperUser.h"
#include "support/ModalHelpers.h"
#include "users_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// The fixture's helpers find widgets by object name and work them with simulated input. The
// dialogs block in their own modal loop, so a test hands its steps to whenModal first, then makes
// the call that opens the dialog, and checks the database after that call returns.
class UserForms : public UsersDb {
protected:
    // Searches below w at any depth, by type and object name. The check is an EXPECT because
    // ASSERT needs a void function; a missing widget is reported by name and null goes back to the
    // caller.
    template <class T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void click(QWidget* w, const char* button) { QTest::mouseClick(child<QPushButton>(w, button), Qt::LeftButton); }
    // Latin text by keys, Chinese text as the input method commits it.
    static void typeInto(QWidget* e, const QString& text)
    {
        // One character from 0x80 up sends the whole text through the input method: "2001年设"
        // arrives as a single commit, its digits included, while "12a" is typed key by key.
        bool latin = true;
        for (QChar c : text)
            latin = latin && c.unicode() < 0x80;
        if (latin) {
            QTest::keyClicks(e, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        // sendEvent delivers the event before it returns, so the text is in the edit when the next
        // line of a test looks at it.
        QApplication::sendEvent(e, &commit);
    }
    static void type(QWidget* w, const char* edit, const QString& text)
    {
        auto* e = child<QLineEdit>(w, edit);
        // With the old text selected, the first character typed replaces it. An empty text types
        // nothing and would leave the old one standing, hence the Delete key below.
        e->selectAll();
        if (text.isEmpty())
            QTest::keyClick(e, Qt::Key_Delete);
        typeInto(e, text);
    }
    static void clickItem(QTreeWidget* tree, QTreeWidgetItem* i)
    {
        // Item views take the mouse on their viewport, and visualItemRect is in the viewport's
        // coordinates. The item must be showing, for one under a collapsed parent has no rectangle
        // to click.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(i).center());
    }
};

}  // namespace

TEST_P(UserForms, ANewUserTypedWithARolePickedInThePicker)
{
    loginAs("ROOT");
    // Counted before the dialog opens, because the grid inside it is compared with the rows that
    // exist before the new user is saved.
    const int users = count("S_USER");
    // Set by the handler and checked after the dialog returns. It proves that the expectations
    // inside the handler were run at all.
    bool acted = false;
    whenModal([&](QWidget* w) {
        acted = true;
        EXPECT_EQ(w->windowTitle(), "用户");
        auto* pages = child<QTabWidget>(w, "PageControl1");
        EXPECT_EQ(pages->tabText(0), "用户基本信息");
        EXPECT_EQ(pages->tabText(1), "隶属于");
        EXPECT_EQ(child<QLineEdit>(w, "edtPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(child<QLineEdit>(w, "edtConfirm")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(child<QComboBox>(w, "cmbTemporary")->currentText(), "否");
        // The reference grid lists every user.
        EXPECT_EQ(child<QTableWidget>(w, "grdUsers")->rowCount(), users);
        EXPECT_EQ(child<QTableWidget>(w, "grdUsers")->horizontalHeaderItem(0)->text(), "用户名称");
        type(w, "edtUSERNAME", "新人");
        type(w, "edtCode", "u4");
        type(w, "edtPassword", "Ab1");
        type(w, "edtConfirm", "Ab1");
        type(w, "edtTEL_O", "010-1");
        // The MAC text is enabled only while the box is checked.
        auto* mac = child<QCheckBox>(w, "chkMac");
        EXPECT_FALSE(child<QLineEdit>(w, "edtMac")->isEnabled());
        // The click goes to the left edge, onto the box itself. A check box can be wider than its
        // text, and a click in the empty part beyond it would not toggle anything.
        QTest::mouseClick(mac, Qt::LeftButton, {}, QPoint(5, mac->height() / 2));
        EXPECT_TRUE(child<QLineEdit>(w, "edtMac")->isEnabled());
        // Unchecked again on purpose: the saved row is expected to hold CHECKMAC 0.
        QTest::mouseClick(mac, Qt::LeftButton, {}, QPoint(5, mac->height() / 2));
        EXPECT_FALSE(child<QLineEdit>(w, "edtMac")->isEnabled());

        pages->setCurrentIndex(1);
        // The handler for the picker is set from inside the handler of the user dialog, and before
        // btnAddRole is clicked, because that click does not return until the picker has closed.
        whenModal([&](QWidget* picker) {
            EXPECT_EQ(picker->windowTitle(), "添加用户所属角色");
            auto* tree = child<QTreeWidget>(picker, "tvRoles");
            // The recursive flag is needed because the roles hang below top nodes; without it
            // findItems looks at the top level alone.
            const auto found = tree->findItems("档案员", Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_EQ(found.size(), 1);
            clickItem(tree, found[0]);
            // The click was aimed at the middle of the row, so this shows that choosing a role
            // does not depend on hitting its check box.
            EXPECT_EQ(found[0]->data(0, Qt::CheckStateRole).toInt(), Qt::Checked);
            click(picker, "btnOk");
        });
        click(w, "btnAddRole");
        auto* roles = child<QTreeWidget>(w, "lvRoles");
        ASSERT_EQ(roles->topLevelItemCount(), 1);
        EXPECT_EQ(roles->topLevelItem(0)->text(0), "档案员");
        click(w, "btn1");
    });
    QString did;
    QString name;
    // An empty did asks for a new user, here in group 7. On success did comes back with the new
    // row's DID and name with the name typed, which the checks below compare with the database.
    ASSERT_TRUE(ShowUserDialog(s(), did, "7", &name)) << qPrintable(prompter.texts().join('|'));
    EXPECT_TRUE(acted);
    EXPECT_EQ(name, "新人");
    EXPECT_EQ(did, text("SELECT DID FROM S_USER WHERE USERCODE='u4'"));
    EXPECT_EQ(passwd("u4"), "c9c78ae569fafcab63455590df0a1001");
    EXPECT_EQ(text("SELECT TEL_O FROM S_USER WHERE USERCODE='u4'"), "010-1");
    EXPECT_EQ(text("SELECT CHECKMAC FROM S_USER WHERE USERCODE='u4'"), "0");
    EXPECT_EQ(rolesOf(did.toInt()), QList<int>{10});
}

TEST_P(UserForms, CancelAndTheWindowBoxWriteNothing)
{
    loginAs("ROOT");
    const int users = count("S_USER");
    // The whole row of u1 is kept, so that a change to any of its columns shows up, in the cases
    // that open a new user as well as in the one that opens u1.
    const QStringList u1 = userRow(5);
    struct Case {
        const char* name;
        const char* did;
        std::function<void(QWidget*)> close;
    } cases[] = {
        {"取消 on a new user", "", [](QWidget* w) { click(w, "btn2"); }},
        {"the box on a new user", "", [](QWidget* w) { w->close(); }},
        {"Escape on a new user", "", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"the box on u1", "5", [](QWidget* w) { w->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        whenModal([&](QWidget* w) {
            type(w, "edtUSERNAME", "改过");
            type(w, "edtCode", "tmp");
            type(w, "edtTEL_O", "1");
            // The fields are changed before the dialog is closed. Closing an untouched dialog
            // would prove nothing, since saving it might leave the same values behind.
            c.close(w);
        });
        // ShowUserDialog takes did by reference and can write to it, so each case starts with its
        // own copy.
        QString did = QString::fromLatin1(c.did);
        EXPECT_FALSE(ShowUserDialog(s(), did, "7"));
        EXPECT_EQ(count("S_USER"), users);
        EXPECT_EQ(userRow(5), u1);
    }
    // A cancelled dialog leaves no entry in the administration log either, checked once for the
    // four cases together.
    EXPECT_TRUE(adminLog().isEmpty());
}

TEST_P(UserForms, AnExistingUserOpensMaskedAndKeepsHisPassword)
{
    loginAs("ROOT");
    const QString before = passwd("u1");
    whenModal([&](QWidget* w) {
        auto* password = child<QLineEdit>(w, "edtPassword");
        auto* confirm = child<QLineEdit>(w, "edtConfirm");
        EXPECT_FALSE(password->text().isEmpty());
        EXPECT_FALSE(password->text().contains(before));
        EXPECT_EQ(confirm->text(), password->text());
        EXPECT_EQ(child<QLineEdit>(w, "edtCode")->text(), "u1");
        EXPECT_EQ(child<QTreeWidget>(w, "lvRoles")->topLevelItem(0)->text(0), "档案员");
        type(w, "edtTEL_O", "020-8");
        // A typed pair that differs stays in the dialog, the focus on the confirmation.
        type(w, "edtPassword", "x1");
        type(w, "edtConfirm", "x2");
        click(w, "btn1");
        // The checks run inside the handler while the dialog is still open. The refusal is read
        // from the prompter, which records the message, so no second box has to be closed here.
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->focusWidget(), confirm);
        EXPECT_EQ(prompter.texts(), QStringList{usertexts::kPasswordsDiffer});
        // Back to the mask, as opened.
        const QString mask = QString(8, QChar(0x25CF));
        password->setText(mask);
        confirm->setText(mask);
        click(w, "btn1");
    });
    QString did = "5";
    QString name;
    ASSERT_TRUE(ShowUserDialog(s(), did, {}, &name)) << qPrintable(prompter.texts().join('|'));
    EXPECT_EQ(name, "u1名");
    // Read together with the next line: the new telephone number was stored, so the save did take
    // place, and it left the password column as it was.
    EXPECT_EQ(passwd("u1"), before);
    EXPECT_EQ(text("SELECT TEL_O FROM S_USER WHERE DID=5"), "020-8");
    EXPECT_EQ(rolesOf(5), QList<int>{10});
}

TEST_P(UserForms, TheGroupDialogClosesOnlyByItsButtons)
{
    loginAs("ROOT");
    const int groups = count("S_GROUP");
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "组信息");
        EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(w->windowFlags() & Qt::WindowSystemMenuHint);
        auto* ok = child<QPushButton>(w, "btnOk");
        EXPECT_FALSE(ok->isEnabled());
        // A name of blanks counts as no name, so the button stays disabled until a visible
        // character is entered.
        type(w, "edtName", "  ");
        EXPECT_FALSE(ok->isEnabled());
        type(w, "edtName", "档案室");
        EXPECT_TRUE(ok->isEnabled());
        typeInto(child<QPlainTextEdit>(w, "memBZ"), "2001年设");
        // The code edit takes letters as they come. "12a" is refused when btnOk is clicked, with a
        // message and no row written, and the dialog stays open for the correction to "12".
        type(w, "edtCode", "12a");
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_TRUE(w->isVisible());
        click(w, "btnOk");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(prompter.texts(), QStringList{usertexts::kGroupCodeNotInteger});
        EXPECT_EQ(count("S_GROUP"), groups);
        type(w, "edtCode", "12");
        click(w, "btnOk");
    });
    QString did;
    QString name;
    ASSERT_TRUE(ShowGroupDialog(s(), did, "001", "3", &name));
    EXPECT_EQ(name, "档案室");
    // One condition covers the whole row, so a count of 1 means that the parent, fonds, name,
    // remark and code are right together. Any wrong column would give 0.
    EXPECT_EQ(count("S_GROUP", QStringLiteral("DID=%1 AND PID=3 AND QZH='001' AND GNAME='档案室' AND BZ='2001年设' AND GID=12")
                                   .arg(did.toInt())),
              1);

    // An existing group opens with its values; 取消 writes nothing.
    whenModal([&](QWidget* w) {
        EXPECT_EQ(child<QLineEdit>(w, "edtName")->text(), "档案室");
        EXPECT_EQ(child<QLineEdit>(w, "edtCode")->text(), "12");
        type(w, "edtName", "别的");
        click(w, "btnCancel");
    });
    // did now holds the DID of the group just added, which makes this call open that group. Fonds
    // and parent are left empty, as they matter for a new group.
    EXPECT_FALSE(ShowGroupDialog(s(), did, {}, {}, &name));
    EXPECT_EQ(text("SELECT GNAME FROM S_GROUP WHERE DID=?", {did.toInt()}), "档案室");
}

TEST_P(UserForms, TheRoleQueryHandsBackItsText)
{
    TFrmjucx q;
    whenModal([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "角色查询");
        type(w, "Edit1", "档案");
        click(w, "btnOk");
    });
    ASSERT_EQ(q.exec(), QDialog::Accepted);
    // The text is read after exec has returned, so it has to outlast the closing of the dialog.
    EXPECT_EQ(q.Text(), "档案");
}

TEST_P(UserForms, TheUserSearchByDepartmentAndItsKeys)
{
    loginAs("ROOT");
    TfrmSendSelectUser search(s());
    search.show();
    // The window must be on the screen before the mouse and focus checks, for an unexposed window
    // has no dependable layout or focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    EXPECT_EQ(search.windowTitle(), "用户查询");
    auto* box = child<QLineEdit>(&search, "edtSearch");
    EXPECT_EQ(box->placeholderText(), "输入查询信息...");
    EXPECT_TRUE(child<QRadioButton>(&search, "radUserNameSearch")->isChecked());
    EXPECT_FALSE(child<QPushButton>(&search, "btnCancle")->isVisible());
    EXPECT_FALSE(child<QTabWidget>(&search, "PageControl1")->isTabVisible(1));
    auto* full = child<QTreeWidget>(&search, "lstUserNameList");
    auto* found = child<QTreeWidget>(&search, "lstSearchUser");
    // The form has two lists: lstUserNameList with the users this login may see, and lstSearchUser
    // with the hits. visibleList tells which of them is showing, and with no search typed it is
    // the full one.
    EXPECT_EQ(search.visibleList(), full);
    EXPECT_EQ(full->topLevelItemCount(), 5);

    QTest::mouseClick(child<QRadioButton>(&search, "radDepartmentSearch"), Qt::LeftButton);
    box->setFocus();
    typeInto(box, "档案科");
    // No button starts the search; typing alone switches to the list of hits. 档案科 occurs in the
    // label of u1 and in no other, hence the single row.
    EXPECT_EQ(search.visibleList(), found);
    ASSERT_EQ(found->topLevelItemCount(), 1);
    EXPECT_EQ(found->topLevelItem(0)->text(0), "u1名");
    EXPECT_EQ(found->topLevelItem(0)->text(1), "总部档案馆-总部-档案科");
    // Down to the list, Up back to the box with the caret at the end.
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_TRUE(found->hasFocus());
    EXPECT_EQ(found->currentItem(), found->topLevelItem(0));
    QTest::keyClick(found, Qt::Key_Up);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->cursorPosition(), box->text().size());
    // The placeholder typed is no search; an empty box shows every user again.
    box->setText(TfrmSendSelectUser::kPlaceholder);
    // The one row is still the hit for 档案科. Had the placeholder been searched for as a department,
    // the list would be empty.
    EXPECT_EQ(found->topLevelItemCount(), 1);
    box->clear();
    EXPECT_EQ(search.visibleList(), full);

    // A double click opens the user.
    typeInto(box, "总部");
    // 总部 is part of the labels of u1, u2 and a1, so there are three hits, and the row at index 1,
    // double-clicked below, is u2.
    EXPECT_EQ(found->topLevelItemCount(), 3);
    QString opened;
    whenModal([&](QWidget* w) {
        opened = child<QLineEdit>(w, "edtCode")->text();
        click(w, "btn2");
    });
    // A double click is a press, then the second press; the view opens what both hit.
    const QPoint at = found->visualItemRect(found->topLevelItem(1)).center();
    QTest::mousePress(found->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(found->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(found->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, "u2");
}

PELOR_BOTH_BACKENDS(UserForms);
