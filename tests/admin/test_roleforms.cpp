// SPDX-License-Identifier: GPL-3.0-or-later
// The role dialog "角色信息" on the screen, opened as the user workspace opens it and worked by
// mouse and keyboard.
#include "admin/forms/Tfrm_addrol.h"
#include "admin_fixture.h"
#include "support/ModalHelpers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace pelor;
using namespace pelor::test;

namespace {

// The helpers send real mouse events, so they depend on the layout: the tree must be on the
// visible tab page, and the item must have no folded parent, before it can be clicked.
class RoleForms : public AdminDb {
protected:
    // Searches all levels and expects the caption exactly once, since a click on one of several
    // equal items would prove little. With no match the failure is recorded and null returned.
    static QTreeWidgetItem* item(QTreeWidget* tree, const QString& text)
    {
        const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }
    // A partly checked item counts as not checked.
    static bool checked(QTreeWidgetItem* i) { return i->data(0, Qt::CheckStateRole).toInt() == Qt::Checked; }
    static void click(QTreeWidget* tree, QTreeWidgetItem* i)
    {
        // An item outside the visible part has no point that could be clicked. Events go to the
        // viewport, because visualItemRect is in its coordinates.
        tree->scrollToItem(i);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(i).center());
    }
    // A click on the item's branch arrow.
    static void clickArrow(QTreeWidget* tree, QTreeWidgetItem* i)
    {
        tree->scrollToItem(i);
        const QRect r = tree->visualItemRect(i);
        // The arrow sits in the indentation just left of the item. With the item starting at 40
        // and an indentation of 20, the click lands at 30.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          QPoint(r.left() - tree->indentation() / 2, r.center().y()));
    }
};

}  // namespace

TEST_P(RoleForms, EditingARoleByClicks)
{
    loginAs("ROOT");
    // The checks live in a callback that runs once a dialog is up. Without this flag the test
    // would pass them over silently if no dialog appeared.
    bool acted = false;
    // Must be set up before ShowEditRole, which does not return until the dialog is closed.
    whenModal([&](QWidget* w) {
        acted = true;
        EXPECT_EQ(w->windowTitle(), "角色信息");
        EXPECT_EQ(w->findChild<QLineEdit*>("edtName")->text(), "档案员");
        auto* pages = w->findChild<QTabWidget*>("PageControl1");
        ASSERT_EQ(pages->count(), 3);
        EXPECT_EQ(pages->tabText(0), "角色功能权限");
        EXPECT_EQ(pages->tabText(1), "查看所有部门数据范围");
        EXPECT_EQ(pages->tabText(2), "全宗范围");
        auto* tree = w->findChild<QTreeWidget*>("tvFunctions");
        EXPECT_TRUE(checked(item(tree, kMaintenanceName + "-文书档案")));
        EXPECT_FALSE(checked(item(tree, kMaintenanceName + "-科技档案")));

        // The coupling checks the maintenance right and selects it.
        click(tree, item(tree, "收集整编-可以修改移交以后数据"));
        QTreeWidgetItem* maintenance = item(tree, "收集整编-数据维护(个人数据增、改)");
        EXPECT_TRUE(checked(maintenance));
        EXPECT_TRUE(maintenance->isSelected());
        EXPECT_TRUE(checked(item(tree, "收集整编")));

        // The arrow folds the node and toggles nothing; the next click toggles.
        QTreeWidgetItem* dm = item(tree, "数据管理");
        clickArrow(tree, dm);
        EXPECT_FALSE(dm->isExpanded());
        EXPECT_TRUE(checked(dm));
        click(tree, dm);
        EXPECT_FALSE(checked(dm));
        clickArrow(tree, dm);
        EXPECT_TRUE(dm->isExpanded());
        // This node was checked at the start. Unchecking 数据管理 took its children with it, which is
        // why no row of function 1 or 2 is expected after the save.
        EXPECT_FALSE(checked(item(tree, kMaintenanceName + "-文书档案")));

        // The page is brought to the front first, as the mouse cannot reach a tree on a hidden
        // one.
        pages->setCurrentIndex(2);
        auto* fonds = w->findChild<QTreeWidget*>("tvFonds");
        click(fonds, item(fonds, "分部档案馆"));
        EXPECT_TRUE(checked(item(fonds, "分部档案馆")));
        pages->setCurrentIndex(1);
        auto* types = w->findChild<QTreeWidget*>("tvTypes");
        click(types, item(types, "科技档案"));
        // The second click takes back the first, so the scope of type 5 must leave no row behind.
        click(types, item(types, "科技档案"));
        EXPECT_FALSE(checked(item(types, "科技档案")));
        QTest::mouseClick(w->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
    });
    EXPECT_TRUE(ShowEditRole(s(), 10));
    EXPECT_TRUE(acted);
    // 001 was there before and 002 came with the click on 分部档案馆. Functions 6, 7 and 8 come from
    // the single click on 收集整编-可以修改移交以后数据: the function, its coupled maintenance right and their
    // parent. 4 and 5 were held already.
    EXPECT_EQ(roleRows(10), (QStringList{"0/99/99998/asdad,001,002,", "1/-99/4/", "1/-99/5/", "1/-99/6/",
                                         "1/-99/7/", "1/-99/8/"}));
    EXPECT_TRUE(prompter.shown().isEmpty()) << qPrintable(prompter.texts().join('|'));
}

TEST_P(RoleForms, ANewRoleWaitsForItsNameAndClosingWithNoRemovesIt)
{
    loginAs("a1");
    // The row of a new role exists before its dialog opens, with a blank as name. The dialog shows
    // that blank as an empty field.
    run("INSERT INTO S_ROLE(DID,JSMC,ISXTMR) VALUES(12,' ',0)");
    // The answer "no" to the question that closing the window brings up.
    prompter.queueAnswers({false});
    whenModal([&](QWidget* w) {
        auto* ok = w->findChild<QPushButton*>("btnOk");
        auto* name = w->findChild<QLineEdit*>("edtName");
        EXPECT_EQ(name->text(), "");
        EXPECT_FALSE(ok->isEnabled());
        // Blanks fill the field but are no name, so OK stays disabled until a letter follows.
        QTest::keyClicks(name, "  ");
        EXPECT_FALSE(ok->isEnabled());
        QTest::keyClicks(name, "Lib");
        EXPECT_TRUE(ok->isEnabled());
        w->close();
    });
    EXPECT_FALSE(ShowAddRole(s(), 12));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "系统提示");
    // Answering no also removes the row inserted before the dialog, so no nameless role is left.
    EXPECT_EQ(count("S_ROLE", "DID=12"), 0);
    EXPECT_EQ(count("S_ROLERIGHT", "JSID=12"), 0);
}

TEST_P(RoleForms, CancelOnAnExistingRoleWritesNothing)
{
    loginAs("ROOT");
    const QStringList before = roleRows(10);
    whenModal([&](QWidget* w) {
        // Name and rights are both changed, so the comparisons below show that neither of them
        // reaches the database.
        QTest::keyClicks(w->findChild<QLineEdit*>("edtName"), "X");
        auto* tree = w->findChild<QTreeWidget*>("tvFunctions");
        click(tree, item(tree, "所有功能"));
        QTest::mouseClick(w->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
    });
    EXPECT_FALSE(ShowEditRole(s(), 10));
    EXPECT_EQ(roleRows(10), before);
    EXPECT_EQ(text("SELECT JSMC FROM S_ROLE WHERE DID=10"), "档案员");
    // The cancel button discards at once; the question belongs to closing the window.
    EXPECT_TRUE(prompter.shown().isEmpty());
}

PELOR_BOTH_BACKENDS(RoleForms);
