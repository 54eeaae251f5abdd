// SPDX-License-Identifier: GPL-3.0-or-later
#include "TDALXTreeView.h"

namespace pelor {

// Fills a two-level tree, types with their levels below, and stores each node's record in the
// item, so that a change of current item can be reported from the item alone.
TDALXTreeView::TDALXTreeView(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem*) { HandleChange(current); });
}

void TDALXTreeView::Fill(int userDid)
{
    // The session must be set before filling; without one the tree stays as it is.
    if (!m_session)
        return;
    TypeNodes nodes;
    FillTypeTree(*m_session, userDid, nodes);
    for (const TypeNode& type : nodes) {
        auto* top = new QTreeWidgetItem(this, QStringList{type.caption});
        top->setData(0, Qt::UserRole, QVariant::fromValue(type.rec));
        for (const TypeNode& level : type.children) {
            auto* child = new QTreeWidgetItem(top, QStringList{level.caption});
            child->setData(0, Qt::UserRole, QVariant::fromValue(level.rec));
        }
    }
}

void TDALXTreeView::HandleChange(QTreeWidgetItem* node)
{
    // The current item becomes null when the tree is emptied, and then no signal goes out.
    if (!node)
        return;
    const auto rec = node->data(0, Qt::UserRole).value<tDALXTreeRec>();
    emit OnDALXTreeChange(rec.CODE, rec.Level, LevelTableName(rec.Level, rec.CODE));
}

}  // namespace pelor
