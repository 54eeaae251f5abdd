// SPDX-License-Identifier: GPL-3.0-or-later
// The topic tree of the manager, the picker and the compilation workspace: a root, the libraries
// under it and each library's classes under the library; every node but the root carries its
// catalogue row.
#pragma once

#include "use/topics/TopicCatalogue.h"

#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

// Fills the tree under a root of the given text, expanded; false after the catalogue's message.
bool FillTopicTree(Session& session, QTreeWidget* tree, const QString& rootText);
// The node a tree item stands for; nullopt for the root (or none).
std::optional<TopicNode> TopicNodeOf(const QTreeWidgetItem* item);
void SetTopicNode(QTreeWidgetItem* item, const TopicNode& node);
// The item of a node under the root; null when it is not shown.
QTreeWidgetItem* FindTopicItem(QTreeWidget* tree, int did);

}  // namespace pelor
