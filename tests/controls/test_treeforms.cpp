// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/TDALXTreeView.h"
#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/Tf_FlbQuery.h"
#include "controls/forms/TfrmpelorgridShowFLB.h"
#include "support/ModalHelpers.h"
#include "trees_fixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace pelor;
using namespace pelor::test;

namespace {

// Checks the classification and archive-type trees, and the dialogs built around them, against a
// database. The fixture stores type 3 with the chain A, B, C and a childless class D, and each
// test adds the connectors or types it needs before it fills a tree. Dialog tests register a
// whenModal callback first, since the call that opens the dialog returns only after the callback
// has closed it. Codes come back joined along the path from the top class to the chosen one.
class TreeForms : public TreesDb {
protected:
    void SetUp() override
    {
        TreesDb::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it is
        // tested here before the database is touched.
        if (IsSkipped() || HasFatalFailure())
            return;
        addType(3, "文书档案");
        // The second and third numbers are the class and its parent, with 0 for a top class: 10 is
        // the parent of 11, 11 of 12, and 13 stands alone.
        addClass(3, 10, 0, "A", "行政");
        addClass(3, 11, 10, "B", "人事");
        addClass(3, 12, 11, "C", "任免");
        addClass(3, 13, 0, "D", "其他");
    }
};

}  // namespace

TEST_P(TreeForms, ClassTreeExpandsAndRaisesTheCodes)
{
    addConnector(1, 3, "-");
    TPeLorcattree tree;
    tree.setConnecttion(&s());
    tree.setDalxcode(3);
    tree.LoadTree();
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* root = tree.topLevelItem(0);
    EXPECT_EQ(root->text(0), "文书档案");
    ASSERT_EQ(root->childCount(), 2);
    QTreeWidgetItem* a = root->child(0);
    EXPECT_EQ(a->text(0), "行政[A]");
    // Collapsed, A has no child items yet, but its indicator promises some; D has no classes below
    // it and shows none.
    EXPECT_EQ(a->childCount(), 0);
    EXPECT_EQ(a->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    EXPECT_EQ(root->child(1)->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    a->setExpanded(true);
    ASSERT_EQ(a->childCount(), 1);
    QTreeWidgetItem* b = a->child(0);
    EXPECT_EQ(b->data(0, ClassSelectedImageRole).toInt(), 0);
    // Closing and opening again must not load again, which would leave two copies of B.
    a->setExpanded(false);
    a->setExpanded(true);
    EXPECT_EQ(a->childCount(), 1);  // loaded once

    // Created after the expanding, so the counts below start with the first selection. The signal
    // carries the joined code and the connector used last, which is empty for a top class.
    QSignalSpy spy(&tree, &TPeLorcattree::Oncatchange);
    tree.setCurrentItem(b);
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy[0][0].toString(), "A-B");
    EXPECT_EQ(spy[0][1].toString(), "-");
    EXPECT_EQ(tree.currentflh(), "B");
    EXPECT_EQ(tree.AllFLName(), "人事");
    tree.setCurrentItem(a);
    EXPECT_EQ(spy[1][0].toString(), "A");
    EXPECT_EQ(spy[1][1].toString(), "");
    tree.setCurrentItem(root);
    // The root is the type itself and has no class code; it answers % instead.
    EXPECT_EQ(tree.allflh(), "%");
    EXPECT_EQ(tree.AllFLName(), "文书档案");

    // The right button selects the node under the mouse.
    tree.resize(300, 300);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // Moves the selection away from b, so that the right press has to bring it back. A was left
    // expanded, which gives b a rectangle to press on.
    tree.setCurrentItem(root);
    QTest::mousePress(tree.viewport(), Qt::RightButton, {}, tree.visualItemRect(b).center());
    EXPECT_EQ(tree.currentItem(), b);

    // No type 9 is stored, so the load empties the tree and the joined code with it.
    tree.setDalxcode(9);
    tree.LoadTree();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_EQ(tree.allflh(), "");
}

TEST_P(TreeForms, PickClassificationAnswersTheChoice)
{
    addConnector(1, 3, "-");
    // Filled with x to show that the call writes both. On Cancel they must end up empty, not keep
    // the earlier answer.
    QString name = "x";
    QString code = "x";
    whenModal([](QWidget* w) {
        auto* tree = w->findChild<TPeLorcattree*>("PeLorcattree1");
        QTreeWidgetItem* a = tree->topLevelItem(0)->child(0);
        // B exists as an item only after its parent is expanded.
        a->setExpanded(true);
        tree->setCurrentItem(a->child(0));
        w->findChild<QPushButton*>("btnOK")->click();
    });
    EXPECT_TRUE(PickClassification(s(), 3, name, code));
    EXPECT_EQ(name, "人事");
    EXPECT_EQ(code, "A-B");
    whenModal([](QWidget* w) {
        auto* tree = w->findChild<TPeLorcattree*>("PeLorcattree1");
        tree->setCurrentItem(tree->topLevelItem(0)->child(1));
        w->findChild<QPushButton*>("btnCancel")->click();
    });
    EXPECT_FALSE(PickClassification(s(), 3, name, code));
    EXPECT_EQ(name, "");
    EXPECT_EQ(code, "");
}

TEST_P(TreeForms, FlbQueryJoinsWithAConnectorPerLevel)
{
    // The first connector joins levels 1 and 2, the second levels 2 and 3: A, then - and B, then .
    // and C, gives A-B.C.
    addConnector(1, 3, "-");
    addConnector(2, 3, ".");
    Tf_FlbQuery form(s());
    form.LibCode = "3";
    // Counted inside the callback, while the dialog is still open; -1 would mean that the callback
    // never ran.
    int shownMessages = -1;
    whenModal([&](QWidget* w) {
        auto* f = static_cast<Tf_FlbQuery*>(w);
        f->Btn_OKClick();  // nothing chosen: the form stays
        shownMessages = int(prompter.shown().size());
        QTreeWidget* tree = f->tree();
        ASSERT_EQ(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* a = tree->topLevelItem(0);
        QTreeWidgetItem* b = a->child(0);
        EXPECT_EQ(a->data(0, FlbImageRole).toInt(), kFlbWithSubClasses);
        // Here B is present before A is opened, but without its own children; opening A loads
        // these grandchildren and records it in FlbGrandchildrenRole.
        EXPECT_EQ(b->childCount(), 0);
        a->setExpanded(true);
        EXPECT_EQ(a->data(0, FlbImageRole).toInt(), kFlbExpanded);
        EXPECT_TRUE(a->data(0, FlbGrandchildrenRole).toBool());
        ASSERT_EQ(b->childCount(), 1);
        EXPECT_EQ(b->data(0, FlbImageRole).toInt(), kFlbWithSubClasses);
        b->setExpanded(true);
        b->setExpanded(false);
        EXPECT_EQ(b->data(0, FlbImageRole).toInt(), kFlbWithout);
        tree->setCurrentItem(b->child(0));
        w->findChild<QPushButton*>("Btn_OK")->click();
    });
    EXPECT_EQ(form.exec(), QDialog::Accepted);
    EXPECT_EQ(shownMessages, 1);
    EXPECT_TRUE(prompter.hasShown("请选定节点！"));
    EXPECT_EQ(form.ChosenCode, "A-B.C");
    EXPECT_EQ(form.ChosenName, "任免");
    // Showing again forgets the answer.
    form.LoadClassTree();
    EXPECT_EQ(form.ChosenCode, "");
    EXPECT_EQ(form.tree()->topLevelItem(0)->childCount(), 1);
}

TEST_P(TreeForms, TypeTreeRaisesCodeLevelAndTable)
{
    addType(5, "照片档案", 0, 0);
    TDALXTreeView tree;
    tree.setConnection(&s());
    tree.Fill(1);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QSignalSpy spy(&tree, &TDALXTreeView::OnDALXTreeChange);
    // The order of the two types is not assumed.
    QTreeWidgetItem* type = tree.topLevelItem(0)->text(0) == "文书档案" ? tree.topLevelItem(0) : tree.topLevelItem(1);
    tree.setCurrentItem(type);
    tree.setCurrentItem(type->child(2));
    ASSERT_EQ(spy.size(), 2);
    // A type node reports level -100 and no table, whereas a level node below it reports its level
    // number and table name.
    EXPECT_EQ(spy[0], (QList<QVariant>{3, -100, QString()}));
    EXPECT_EQ(spy[1], (QList<QVariant>{3, 1, QString("D_FILE3")}));
    const auto rec = type->child(1)->data(0, Qt::UserRole).value<tDALXTreeRec>();
    EXPECT_EQ(rec.TableName, "D_VOL3");
    EXPECT_EQ(rec.LevelName, "案卷");
    tree.Fill(1);
    // Fill adds to what is there: two types from each call make four.
    EXPECT_EQ(tree.topLevelItemCount(), 4);
    TDALXTreeView unconnected;
    unconnected.Fill(1);
    EXPECT_EQ(unconnected.topLevelItemCount(), 0);
}

PELOR_BOTH_BACKENDS(TreeForms);
