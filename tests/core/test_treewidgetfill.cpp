// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forms/TreeWidgetFill.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pelor;

// Fills real Qt widgets from plain node and row lists and reads the result back. The tree test
// checks text, expansion and the record kept under the user role, then empties the tree; the list
// test writes rows and reads them back.
TEST(TreeWidgetFill, NodesWithTheirData)
{
    TreeNode lib{"收文库"};
    lib.data = TSFWRec{"收文库", "W_QT3"};
    TreeNode root{"档案业务列表"};
    root.children = {lib};
    root.expanded = true;
    QTreeWidget tree;
    ShowTreeNodes(&tree, {root});
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* top = tree.topLevelItem(0);
    EXPECT_EQ(top->text(0), "档案业务列表");
    EXPECT_TRUE(top->isExpanded());
    EXPECT_FALSE(top->data(0, Qt::UserRole).isValid());
    ASSERT_EQ(top->childCount(), 1);
    const QVariant data = top->child(0)->data(0, Qt::UserRole);
    ASSERT_TRUE(data.canConvert<TSFWRec>());
    EXPECT_EQ(data.value<TSFWRec>().TableName, "W_QT3");
    // The node sets no selected image of its own, so this 1 is a default.
    EXPECT_EQ(top->child(0)->data(0, NodeSelectedImageRole).toInt(), 1);
    tree.setCurrentItem(top);
    FreeTreeData(&tree);
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_TRUE(tree.selectedItems().isEmpty());
}

TEST(TreeWidgetFill, ListItemsBothWays)
{
    QTreeWidget view;
    view.setColumnCount(3);
    // The second row has no caption and fewer subitems than the view has columns.
    const ListItems items{{"档号", {"档号", "降序"}}, {"", {"题名"}}};
    ShowListItems(&view, items);
    const ListItems back = ReadListItems(&view);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].caption, "档号");
    EXPECT_EQ(back[0].subItems, (QStringList{"档号", "降序"}));
    EXPECT_EQ(back[1].subItems.value(0), "题名");
}
