// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace pelor::storeroom {

SideView::SideView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DrawGrid2"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void SideView::setSide(const OpenedSide* side, bool left, const QString& sideCode, const QString& sideTitle)
{
    m_side = side;
    m_left = left;
    m_code = sideCode;
    m_title = sideTitle;
    m_sel = {};
    const SideMap& map = side->map;
    setFixedSize(qMax(1, map.cells() * cellPixels()), qMax(1, map.layers() * (kHeaderHeight + kBoxHeight)));
    update();
}

int SideView::cellPixels() const
{
    return m_side ? m_side->map.cellWidth() * kColumn + 5 : 0;
}

int SideView::xOf(int cell, int position) const
{
    const int base = (cell - 1) * cellPixels();
    return position <= 1 ? base : base + kColumn + 3 + (position - 2) * kColumn;
}

bool SideView::hit(const QPoint& p, int& layer, int& cell, int& position) const
{
    if (!m_side || p.x() < 0 || p.y() < 0)
        return false;
    const SideMap& map = m_side->map;
    layer = p.y() / (kHeaderHeight + kBoxHeight) + 1;
    cell = p.x() / cellPixels() + 1;
    const int inCell = p.x() - (cell - 1) * cellPixels();
    position = inCell < kColumn + 3 ? 1 : qMin(map.cellWidth(), (inCell - kColumn - 3) / kColumn + 2);
    return layer <= map.layers() && cell <= map.cells();
}

bool SideView::selectAt(int layer, int cell, int position)
{
    if (!m_side)
        return false;
    const SlotRun run = m_side->map.select(layer, cell, position);
    if (!run.valid())
        return false;
    m_sel = run;
    update();
    emit selectionChanged();
    return true;
}

void SideView::clearSelection()
{
    m_sel = {};
    update();
    emit selectionChanged();
}

void SideView::paintEvent(QPaintEvent* e)
{
    if (!m_side)
        return;
    QPainter p(this);
    const SideMap& map = m_side->map;
    const int rowH = kHeaderHeight + kBoxHeight;
    const QRect area = e->rect();
    const int firstLayer = qMax(1, area.top() / rowH + 1), lastLayer = qMin(map.layers(), area.bottom() / rowH + 1);
    const int firstCell = qMax(1, area.left() / cellPixels() + 1), lastCell = qMin(map.cells(), area.right() / cellPixels() + 1);
    const QString side = m_left ? QStringLiteral("左") : QStringLiteral("右");
    for (int layer = firstLayer; layer <= lastLayer; ++layer) {
        const int top = (layer - 1) * rowH;
        for (int cell = firstCell; cell <= lastCell; ++cell) {
            const int left = (cell - 1) * cellPixels();
            const QRect header(left, top, cellPixels(), kHeaderHeight);
            p.fillRect(header, QColor(255, 206, 156));
            p.setPen(QColor(54, 46, 59));
            p.drawText(header.adjusted(4, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                       side + QLatin1Char(' ') + m_code + QLatin1Char('-') + QString::number(layer) + QLatin1Char('-')
                           + QString::number(cell) + QStringLiteral("  ") + m_title);
            const int boxTop = top + kHeaderHeight;
            p.fillRect(QRect(left, boxTop, cellPixels(), kBoxHeight), QColor(239, 239, 239));
            // Boxes, each drawn once over its width.
            for (int pos = 1; pos <= map.cellWidth();) {
                const int line = map.lineAt(layer, cell, pos);
                int end = pos;
                while (end < map.cellWidth() && map.lineAt(layer, cell, end + 1) == line)
                    ++end;
                const QRect r(xOf(cell, pos), boxTop, xOf(cell, end + 1) - xOf(cell, pos),
                              kBoxHeight);
                if (line >= 0) {
                    const BoxLine& b = m_side->lines[line];
                    if (b.count != 0)
                        p.fillRect(r.adjusted(1, 2, -1, -2), QColor(247, 222, 173));
                    p.setPen(QColor(160, 150, 140));
                    p.drawRect(r.adjusted(0, 1, -1, -2));
                    p.setPen(b.onLoan ? QColor(Qt::red) : QColor(54, 46, 59));
                    if (b.count != 0) {
                        int y = boxTop + 4;
                        for (const QChar ch : BoxDisplayText(b)) {
                            if (y + 13 > boxTop + kBoxHeight)
                                break;
                            p.drawText(QRect(r.left(), y, r.width(), 13), Qt::AlignCenter, QString(ch));
                            y += 13;
                        }
                    }
                }
                pos = end + 1;
            }
            p.setPen(QColor(54, 46, 59));
            p.drawLine(left, boxTop, left, boxTop + kBoxHeight);
            p.drawLine(left + cellPixels() - 1, boxTop, left + cellPixels() - 1, boxTop + kBoxHeight);
        }
    }
    if (m_sel.valid()) {
        const int top = (m_sel.layer - 1) * rowH + kHeaderHeight;
        const QRect r(xOf(m_sel.cell, m_sel.first), top, xOf(m_sel.cell, m_sel.last + 1) - xOf(m_sel.cell, m_sel.first),
                      kBoxHeight);
        p.setPen(QPen(QColor(0, 84, 166), 2));
        p.drawRect(r.adjusted(1, 1, -1, -1));
    }
}

void SideView::mousePressEvent(QMouseEvent* e)
{
    int layer = 0, cell = 0, position = 0;
    // A header row passes the click to the box row below it.
    if (hit(e->position().toPoint(), layer, cell, position))
        selectAt(layer, cell, position);
}

void SideView::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
    if (m_sel.valid())
        emit opened();
}

void SideView::mouseMoveEvent(QMouseEvent* e)
{
    int layer = 0, cell = 0, position = 0;
    const QPoint at = e->position().toPoint();
    const int line = hit(at, layer, cell, position) ? m_side->map.lineAt(layer, cell, position) : -1;
    if (line < 0 || m_side->lines[line].count == 0) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(mapToGlobal(at + QPoint(0, 30)), BoxDisplayText(m_side->lines[line]), this);
}

void SideView::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Up && m_sel.valid() && m_sel.layer > 1) {
        selectAt(m_sel.layer - 1, m_sel.cell, m_sel.first);
        return;
    }
    if (e->key() == Qt::Key_Down && m_sel.valid()) {
        selectAt(m_sel.layer + 1, m_sel.cell, m_sel.first);
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace pelor::storeroom
