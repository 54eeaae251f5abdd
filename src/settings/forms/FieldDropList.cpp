// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldDropList.h"

#include <QDropEvent>

namespace pelor {

FieldDropList::FieldDropList(QWidget* source, std::function<void()> drop, QWidget* parent)
    : QListWidget(parent), m_source(source), m_drop(std::move(drop))
{
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

void FieldDropList::dragEnterEvent(QDragEnterEvent* e) { e->setAccepted(e->source() == m_source); }

void FieldDropList::dragMoveEvent(QDragMoveEvent* e) { e->setAccepted(e->source() == m_source); }

void FieldDropList::dropEvent(QDropEvent* e)
{
    // The list shows the window's entries; the drop only asks the window to add one.
    if (e->source() == m_source && m_drop)
        m_drop();
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
}

}  // namespace pelor
