// SPDX-License-Identifier: GPL-3.0-or-later
#include "StoreroomTree.h"

#include <QMouseEvent>
#include <QPainter>

namespace pelor::storeroom {

namespace {
constexpr int kRoomRole = Qt::UserRole + 1;
}

void LoadStoreroomTree(QTreeWidget& tree, Session& s, const QString& libCode)
{
    tree.clear();
    for (const TKuFangNodeData& room : LoadStorerooms(s, libCode))
        AddStoreroomEntry(tree, room);
}

QTreeWidgetItem* AddStoreroomEntry(QTreeWidget& tree, const TKuFangNodeData& room)
{
    QTreeWidgetItem* name = nullptr;
    for (int i = 0; i < tree.topLevelItemCount() && !name; ++i)
        if (tree.topLevelItem(i)->text(0) == room.title)
            name = tree.topLevelItem(i);
    if (!name)
        name = new QTreeWidgetItem(&tree, QStringList{room.title});
    auto* entry = new QTreeWidgetItem(name, QStringList{room.code});
    entry->setData(0, kRoomRole, QVariant::fromValue(room));
    name->setExpanded(true);
    return entry;
}

bool RoomOf(const QTreeWidgetItem* item, TKuFangNodeData& room)
{
    if (!item || !item->data(0, kRoomRole).isValid())
        return false;
    room = item->data(0, kRoomRole).value<TKuFangNodeData>();
    return true;
}

QTreeWidgetItem* FindStoreroomEntry(QTreeWidget& tree, const QString& code)
{
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        for (int j = 0; j < tree.topLevelItem(i)->childCount(); ++j)
            if (tree.topLevelItem(i)->child(j)->text(0) == code)
                return tree.topLevelItem(i)->child(j);
    return nullptr;
}

SideOverview::SideOverview(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawGrid1"));
    setMinimumHeight(389);
    setFocusPolicy(Qt::StrongFocus);
}

void SideOverview::setSides(const QList<Side>& sides)
{
    m_sides = sides;
    m_current = sides.isEmpty() ? -1 : 0;
    setMinimumWidth(int(sides.size()) * kColumnWidth);
    update();
}

void SideOverview::setCurrent(int column)
{
    if (column < 0 || column >= m_sides.size() || column == m_current)
        return;
    m_current = column;
    update();
    emit columnChosen(column);
}

void SideOverview::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    p.fillRect(e->rect(), QColor(239, 239, 239));
    const int h = height();
    const int firstCol = qMax(0, e->rect().left() / kColumnWidth);
    const int lastCol = qMin(int(m_sides.size()) - 1, e->rect().right() / kColumnWidth);
    for (int c = firstCol; c <= lastCol; ++c) {
        const QRect r(c * kColumnWidth, 0, kColumnWidth, h);
        const bool left = c % 2 == 0;
        // The shelf: a frame with its handle on the aisle side.
        p.fillRect(r.adjusted(3, 3, -3, -3), c == m_current ? QColor(247, 222, 173) : QColor(214, 219, 233));
        p.setPen(QColor(54, 46, 59));
        p.drawRect(r.adjusted(3, 3, -4, -4));
        const int handleX = left ? r.right() - 9 : r.left() + 6;
        p.drawRect(handleX, h / 2 - 20, 3, 40);
        p.drawText(QRect(r.left(), 8, r.width(), 20), Qt::AlignCenter, left ? QStringLiteral("左") : QStringLiteral("右"));
        const int codeY = h * 60 / 389;
        p.drawText(QRect(r.left(), codeY, r.width(), 20), Qt::AlignCenter, m_sides[c].code);
        int y = codeY + 24;
        for (const QChar ch : m_sides[c].title) {
            if (y + 16 > h)
                break;
            p.drawText(QRect(r.left(), y, r.width(), 16), Qt::AlignCenter, QString(ch));
            y += 16;
        }
    }
}

void SideOverview::mousePressEvent(QMouseEvent* e)
{
    setCurrent(int(e->position().x()) / kColumnWidth);
}

void SideOverview::mouseDoubleClickEvent(QMouseEvent* e)
{
    const int c = int(e->position().x()) / kColumnWidth;
    if (c >= 0 && c < m_sides.size())
        emit columnOpened(c);
}

}  // namespace pelor::storeroom
