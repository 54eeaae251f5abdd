// SPDX-License-Identifier: GPL-3.0-or-later
#include "TreeWidgetFill.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

namespace pelor {

namespace {

QVariant dataOf(const TreeNode& node)
{
    if (const auto* r = std::get_if<TCommanRecord>(&node.data))
        return QVariant::fromValue(*r);
    if (const auto* r = std::get_if<TSFWRec>(&node.data))
        return QVariant::fromValue(*r);
    return {};
}

}  // namespace

void ShowTreeNodes(QTreeWidget* tree, const TreeNodes& nodes, QTreeWidgetItem* parent)
{
    if (!tree)
        return;
    for (const TreeNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, n.caption);
        item->setData(0, Qt::UserRole, dataOf(n));
        item->setData(0, NodeImageRole, n.imageIndex);
        item->setData(0, NodeSelectedImageRole, n.selectedIndex);
        if (!n.condition.isEmpty())
            item->setData(0, NodeConditionRole, n.condition);
        ShowTreeNodes(tree, n.children, item);
        item->setExpanded(n.expanded);
    }
}

void FreeTreeData(QTreeWidget* tree)
{
    if (!tree)
        return;
    tree->clearSelection();
    tree->clear();
}

void ShowListItems(QTreeWidget* view, const ListItems& items)
{
    if (!view)
        return;
    view->clear();
    for (const ListItem& i : items) {
        auto* row = new QTreeWidgetItem(view);
        row->setText(0, i.caption);
        for (int c = 0; c < i.subItems.size(); ++c)
            row->setText(c + 1, i.subItems[c]);
    }
}

ListItems ReadListItems(const QTreeWidget* view)
{
    ListItems items;
    if (!view)
        return items;
    for (int r = 0; r < view->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* row = view->topLevelItem(r);
        ListItem i;
        i.caption = row->text(0);
        for (int c = 1; c < row->columnCount(); ++c)
            i.subItems << row->text(c);
        items.append(i);
    }
    return items;
}

}  // namespace pelor
