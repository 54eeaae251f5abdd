// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_FlbQuery.h"

#include "PickerLayout.h"

#include "core/Messages.h"
#include "core/Session.h"

#include <QPushButton>
#include <QTreeWidget>

namespace pelor {

// Lets the user pick a class from a tree that is filled as it is opened. Showing the dialog
// forgets the last answer and loads the first classes with the connectors; expanding a node loads
// what lies below its children, so a child can already show whether it opens. OK walks from the
// chosen node up to the root and joins the codes into the answer.
Tf_FlbQuery::Tf_FlbQuery(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("f_FlbQuery"));
    setWindowTitle(QStringLiteral("选择分类"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    const PickerButtons b = LayOutPicker(this, m_tree, QStringLiteral("Btn_OK"), QStringLiteral("Btn_Cancel"));
    connect(b.ok, &QPushButton::clicked, this, &Tf_FlbQuery::Btn_OKClick);
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &Tf_FlbQuery::expanded);
    connect(m_tree, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* item) { item->setData(0, FlbImageRole, kFlbWithout); });
    resize(360, 480);
}

void Tf_FlbQuery::showEvent(QShowEvent* event)
{
    // Runs on every show, so LibCode has to be set before the dialog is shown.
    LoadClassTree();
    QDialog::showEvent(event);
}

void Tf_FlbQuery::LoadClassTree()
{
    ChosenCode.clear();
    ChosenName.clear();
    m_tree->clear();
    // Without the connectors no full code could be joined, so the tree stays empty.
    if (!LoadConnectors(m_session, LibCode, m_connectors))
        return;
    FlbNodes nodes;
    // The qualifier is needed: the member of the same name hides the free function.
    if (pelor::LoadClassTree(m_session, LibCode, nodes))
        addNodes(nullptr, nodes);
}

void Tf_FlbQuery::addNodes(QTreeWidgetItem* parent, const FlbNodes& nodes)
{
    for (const FlbNode& n : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
        item->setText(0, n.caption);
        item->setData(0, FlbClassRole, QVariant::fromValue(n.rec));
        item->setData(0, FlbImageRole, n.imageIndex);
        addNodes(item, n.children);
    }
}

void Tf_FlbQuery::expanded(QTreeWidgetItem* item)
{
    item->setData(0, FlbImageRole, kFlbExpanded);
    // A later expand only changes the image; the levels below are already there.
    if (item->data(0, FlbGrandchildrenRole).toBool())
        return;
    item->setData(0, FlbGrandchildrenRole, true);
    // The children's DIDs are gathered first, so one call loads the sub-classes of all of them.
    QList<int> dids;
    for (int i = 0; i < item->childCount(); ++i)
        dids << item->child(i)->data(0, FlbClassRole).value<FlbClass>().DID;
    QHash<int, FlbNodes> subs;
    if (!LoadSubClasses(m_session, LibCode, dids, subs))
        return;
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        // A DID with no entry yields an empty list here, which marks the child as having no
        // sub-classes.
        const FlbNodes& below = subs[child->data(0, FlbClassRole).value<FlbClass>().DID];
        child->setData(0, FlbImageRole, below.isEmpty() ? kFlbWithout : kFlbWithSubClasses);
        // Children loaded earlier are kept; adding them again would double them.
        if (child->childCount() == 0)
            addNodes(child, below);
    }
}

void Tf_FlbQuery::Btn_OKClick()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node) {
        MsgInfo(m_session.prompter, QStringLiteral("请选定节点！"));
        return;
    }
    QStringList codes;
    // Climbing from the leaf and prepending puts the root first: a node C under B under A gives A,
    // B, C.
    for (QTreeWidgetItem* i = node; i; i = i->parent())
        codes.prepend(i->data(0, FlbClassRole).value<FlbClass>().FLCODE);
    ChosenCode = JoinClassCode(codes, m_connectors);
    ChosenName = node->data(0, FlbClassRole).value<FlbClass>().FLMC;
    accept();
}

}  // namespace pelor
