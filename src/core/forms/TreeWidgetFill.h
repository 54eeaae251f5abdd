// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the node and item lists of the tree and list fillers into Qt's tree widgets: a tree view
// takes the nodes with their data records, a report-style list view (a tree widget with columns)
// the items; the saving routines read the items back.
#pragma once

#include "core/TreeFillers.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

// The data record of a node as the fillers gave it (Qt::UserRole: a TCommanRecord or TSFWRec,
// invalid for a node without one) and its image indexes (NodeImageRole, NodeSelectedImageRole).
inline constexpr int NodeImageRole = Qt::UserRole + 1;
inline constexpr int NodeSelectedImageRole = Qt::UserRole + 2;
// The node's condition (NodeConditionRole, a text; invalid for a node without one).
inline constexpr int NodeConditionRole = Qt::UserRole + 3;

// Appends the nodes under Parent (the top level when none).
void ShowTreeNodes(QTreeWidget* tree, const TreeNodes& nodes, QTreeWidgetItem* parent = nullptr);
// Forgets every node with its data and the selection.
void FreeTreeData(QTreeWidget* tree);

// Replaces the rows of a list view by the items: the caption in the first column, the further
// texts in the next.
void ShowListItems(QTreeWidget* view, const ListItems& items);
// The rows of a list view as items, in list order.
ListItems ReadListItems(const QTreeWidget* view);

}  // namespace pelor
