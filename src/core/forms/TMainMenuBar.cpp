// SPDX-License-Identifier: GPL-3.0-or-later
#include "TMainMenuBar.h"

#include "core/mainwindow/MainMenuModel.h"

#include <QAction>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace pelor {

namespace {

constexpr int kTextIndent = 3;
constexpr int kRightGap = 4;

}  // namespace

TMainMenuBar::TMainMenuBar(QWidget* parent) : QMenuBar(parent)
{
    setNativeMenuBar(false);
}

QColor TMainMenuBar::ItemColour()
{
    return QColor(166, 202, 240);
}

void TMainMenuBar::DrawMenuBarItem(QPainter& painter, const QRect& rect, const QString& caption)
{
    painter.fillRect(rect, ItemColour());
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     MenuBarCaption(caption));
}

QRect TMainMenuBar::ItemDrawRect(QAction* action) const
{
    QRect rect = actionGeometry(action);
    if (rect.isEmpty())
        return rect;
    QAction* last = nullptr;
    for (QAction* a : actions())
        if (a->isVisible() && !actionGeometry(a).isEmpty())
            last = a;
    if (action == last) {
        const int windowWidth = window() ? window()->width() : width();
        const int right = mapFrom(window(), QPoint(windowWidth - kRightGap, 0)).x();
        if (right > rect.left())
            rect.setRight(right - 1);
    }
    return rect;
}

void TMainMenuBar::paintEvent(QPaintEvent* event)
{
    // The bar's own background (and its extension button) as the style draws them.
    QMenuBar::paintEvent(event);
    QPainter painter(this);
    for (QAction* a : actions()) {
        if (!a->isVisible())
            continue;
        const QRect rect = ItemDrawRect(a);
        if (!rect.isEmpty())
            DrawMenuBarItem(painter, rect, a->text());
    }
}

}  // namespace pelor
