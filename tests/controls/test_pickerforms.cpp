// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/TFrmUserList.h"
#include "controls/forms/TfrmUserAndGroupLst.h"
#include "support/ModalHelpers.h"
#include "trees_fixture.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

using namespace pelor;
using namespace pelor::test;

namespace {

// Exercises two modal user pickers over a small tree: two groups, one inside the other, three
// ordinary users and one whose code is a blank. itemNamed finds a tree row by its text, taking the
// first match in tree order, or gives null. Since exec and ShowUserList block until the form
// closes, the clicks are handed to whenModal beforehand and run while the form is open. The
// answers are then read from UserLst or from the strings passed to ShowUserList.
QTreeWidgetItem* itemNamed(QTreeWidget* tree, const QString& text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

class PickerForms : public TreesDb {
protected:
    void SetUp() override
    {
        TreesDb::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        addFonds(0, "0", "全部");
        addFonds(1, "001", "总局");
        addGroup(3, 0, "001", 1, "办公室");
        addGroup(7, 3, "001", 2, "档案科");
        addUser(20, 3, "u20");
        addUser(21, 7, "u21");
        addUser(22, 7, "u22");
        addUser(23, 7, " ");
        // A name of its own lets this row be found by its text, while the code stays a blank.
        run("UPDATE S_USER SET USERNAME='无码' WHERE DID=23");
        logIn(20, "(多全宗管理员)");
    }
    QList<int> userDids(const QList<tUserAndGroupRecord>& list)
    {
        QList<int> out;
        for (const tUserAndGroupRecord& r : list)
            out << r.DID;
        return out;
    }
};

}  // namespace

TEST_P(PickerForms, SingleSelectionMovesTheMark)
{
    // The copy is kept outside the block, so it is checked after the form is gone.
    QList<tUserAndGroupRecord> answer;
    {
        auto form = std::make_unique<TfrmUserAndGroupLst>(s());
        form->FillTree();
        QTreeWidget* tree = form->tree();
        QTreeWidgetItem* first = itemNamed(tree, "u21");
        QTreeWidgetItem* second = itemNamed(tree, "u20");
        ASSERT_TRUE(first && second);
        form->tTreeUserClick(first);
        form->tTreeUserClick(itemNamed(tree, "办公室"));  // groups do not react
        EXPECT_EQ(form->LastChecked(), form->treeIndexOf(first));
        form->tTreeUserClick(second);
        EXPECT_FALSE(first->data(0, UserMarkRole).toBool());
        EXPECT_TRUE(second->data(0, UserMarkRole).toBool());
        // A second click on the marked user leaves the mark on; with MultiSelect it takes the mark
        // off.
        form->tTreeUserClick(second);
        EXPECT_TRUE(second->data(0, UserMarkRole).toBool());
        // Showing fills the tree anew, so the marks start over.
        whenModal([&](QWidget*) {
            form->tTreeUserClick(itemNamed(form->tree(), "u22"));
            form->findChild<QPushButton*>("btnOK")->click();
        });
        EXPECT_EQ(form->exec(), TfrmUserAndGroupLst::kChosen);
        answer = form->UserLst;
    }
    ASSERT_EQ(userDids(answer), (QList<int>{22}));
    // The code gives the fonds, then the innermost group and its parent, 001, 7, 3, while the name
    // runs from the root down.
    EXPECT_EQ(answer[0].DeptCode, "001_7_3");
    EXPECT_EQ(answer[0].name, "0{全部}-001{总局}-办公室-档案科");
}

TEST_P(PickerForms, MultiSelectionAnswersInTreeOrder)
{
    TfrmUserAndGroupLst form(s());
    form.MultiSelect = true;
    whenModal([&](QWidget*) {
        QTreeWidget* tree = form.tree();
        // u21 is clicked twice and so ends unmarked. u22 is clicked before u20 but comes after it
        // in the tree.
        for (const char* name : {"u22", "u20", "u21", "u21"})
            form.tTreeUserClick(itemNamed(tree, name));
        form.findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_EQ(form.exec(), TfrmUserAndGroupLst::kChosen);
    EXPECT_EQ(userDids(form.UserLst), (QList<int>{20, 22}));
    whenModal([&](QWidget*) { form.findChild<QPushButton*>("btnCancle")->click(); });
    EXPECT_EQ(form.exec(), TfrmUserAndGroupLst::kCancelled);
    // The first round left two users in UserLst. Cancelling must clear them, so that no old answer
    // is taken for a new one.
    EXPECT_TRUE(form.UserLst.isEmpty());
}

TEST_P(PickerForms, UserListAsksForAUser)
{
    QString code = "old";
    QString name = "old";
    whenModal([&](QWidget* w) {
        auto* tree = w->findChild<QTreeWidget*>("TreeView1");
        auto* ok = w->findChild<QPushButton*>("OKBtn");
        tree->setCurrentItem(itemNamed(tree, "档案科"));
        ok->click();
        EXPECT_TRUE(prompter.hasShown("请选择用户名!"));
        tree->setCurrentItem(itemNamed(tree, "无码"));
        ok->click();  // a user without a code cannot be chosen
        EXPECT_TRUE(w->isVisible());
        tree->setCurrentItem(itemNamed(tree, "u21"));
        ok->click();
    });
    EXPECT_EQ(ShowUserList(s(), code, name, "选择借阅人"), 1);
    EXPECT_EQ(code, "u21");
    EXPECT_EQ(name, "u21");
    // The one message is that for the group; the refused user without a code brings none.
    EXPECT_EQ(prompter.shown().size(), 1);
    whenModal([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "用户列表");
        w->findChild<QPushButton*>("CancelBtn")->click();
    });
    // Cancelling returns 1 as well, so it is the unchanged code that shows nothing was chosen.
    EXPECT_EQ(ShowUserList(s(), code, name, "用户列表"), 1);
    EXPECT_EQ(code, "u21");
}

PELOR_BOTH_BACKENDS(PickerForms);
