// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/topics/TopicTree.h"

#include <QTreeWidget>

namespace pelor {

namespace {
// Builds the topic tree and leads from its items back to the catalogue rows. SetTopicNode stores a
// row on its item under this one data role, TopicNodeOf reads it back, and FindTopicItem searches
// through TopicNodeOf. The root never gets the data, so it yields no node and no DID can find it.
constexpr int kNodeRole = Qt::UserRole + 1;
}

void SetTopicNode(QTreeWidgetItem* item, const TopicNode& node)
{
    item->setText(0, node.name);
    // The order did, name, bz, libraryDid is the one TopicNodeOf reads by index, so the two must
    // change together.
    item->setData(0, kNodeRole, QVariantList{node.did, node.name, node.bz, node.libraryDid});
}

std::optional<TopicNode> TopicNodeOf(const QTreeWidgetItem* item)
{
    if (!item || !item->data(0, kNodeRole).isValid())
        return std::nullopt;
    const QVariantList v = item->data(0, kNodeRole).toList();
    TopicNode n;
    n.did = v.value(0).toInt();
    n.name = v.value(1).toString();
    n.bz = v.value(2).toString();
    n.libraryDid = v.value(3).toInt();
    return n;
}

bool FillTopicTree(Session& session, QTreeWidget* tree, const QString& rootText)
{
    tree->clear();
    auto* root = new QTreeWidgetItem(tree, {rootText});
    QList<TopicLibrary> libraries;
    const bool ok = TopicCatalogue(session).ReadTree(libraries);
    // Runs whatever ok is, so after a failed read the tree still shows its root and whatever the
    // list holds.
    for (const TopicLibrary& lib : std::as_const(libraries)) {
        auto* item = new QTreeWidgetItem(root);
        SetTopicNode(item, lib.node);
        for (const TopicNode& c : lib.classes)
            SetTopicNode(new QTreeWidgetItem(item), c);
    }
    tree->expandAll();
    return ok;
}

QTreeWidgetItem* FindTopicItem(QTreeWidget* tree, int did)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const auto n = TopicNodeOf(*it);
        if (n && n->did == did)
            return *it;
    }
    return nullptr;
}

}  // namespace pelor
