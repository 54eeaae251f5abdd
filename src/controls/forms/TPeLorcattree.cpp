// SPDX-License-Identifier: GPL-3.0-or-later
#include "TPeLorcattree.h"

#include "PickerLayout.h"

#include <QMouseEvent>

namespace pelor {

// Shows a classification scheme as a tree and reports the selected class. BuildTree loads the
// scheme and adds the root with its first level; deeper levels are added by ExpandNode when a node
// is first opened. Each item carries its record, from which Change rebuilds the path and the
// selection.
TPeLorcattree::TPeLorcattree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    KeepSelectionVisible(this);
    connect(this, &QTreeWidget::itemExpanded, this, &TPeLorcattree::ExpandNode);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { Change(current); });
}

void TPeLorcattree::LoadTree() { BuildTree(); }

void TPeLorcattree::BuildTree()
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // With signals blocked, clearing and expanding call neither Change nor ExpandNode, so the
    // selection is reset by hand below.
    const QSignalBlocker block(this);
    clear();
    m_sel = {};
    if (m_session && m_scheme.Load(*m_session, m_dalxcode)) {
        QTreeWidgetItem* root = addNode(nullptr, m_scheme.Root());
        for (const ClassNode& n : m_scheme.ChildrenOf(0))
            addNode(root, n);
        root->setExpanded(true);
    } else {
        m_scheme.Clear();
    }
    setUpdatesEnabled(updates);
}

QTreeWidgetItem* TPeLorcattree::addNode(QTreeWidgetItem* parent, const ClassNode& node)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, node.caption);
    item->setData(0, ClassNodeRole, QVariant::fromValue(node.rec));
    item->setData(0, ClassImageRole, node.imageIndex);
    item->setData(0, ClassSelectedImageRole, node.selectedIndex);
    // Shows the expand arrow from the node's own flag, since its children are not in the tree yet.
    // Without it the user could not open the node and trigger the loading.
    item->setChildIndicatorPolicy(node.hasChildren ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return item;
}

void TPeLorcattree::ExpandNode(QTreeWidgetItem* node)
{
    // Children already present mean the node was filled before; adding them again would double
    // them.
    if (!node || node->childCount() > 0)
        return;
    const auto rec = node->data(0, ClassNodeRole).value<ClassNodeRec>();
    if (rec.isRoot())
        return;  // the root's classes are added with it
    for (const ClassNode& n : m_scheme.ChildrenOf(rec.DID))
        addNode(node, n);
}

void TPeLorcattree::Change(QTreeWidgetItem* node)
{
    // The chain runs from the selected node up to the root. With no node it is empty: m_sel is
    // still recomputed, but no signal goes out.
    QList<ClassNodeRec> chain;
    for (QTreeWidgetItem* i = node; i; i = i->parent())
        chain << i->data(0, ClassNodeRole).value<ClassNodeRec>();
    m_sel = m_scheme.SelectionOf(chain);
    if (node)
        emit Oncatchange(m_sel.allflh, m_sel.connector);
}

void TPeLorcattree::mousePressEvent(QMouseEvent* event)
{
    // Makes the item under the pointer current before the base class handles the press, so m_sel
    // already belongs to it. A right click on empty space keeps the current item here.
    if (event->button() == Qt::RightButton) {
        if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
            setCurrentItem(item);
    }
    QTreeWidget::mousePressEvent(event);
}

}  // namespace pelor
