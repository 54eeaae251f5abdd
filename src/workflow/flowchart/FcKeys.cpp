// SPDX-License-Identifier: GPL-3.0-or-later
// The chart's keyboard: resizing and moving the selection, scrolling, walking between objects.
#include "workflow/flowchart/FlowChart.h"

#include <cstdlib>

namespace pelor::flowchart {

namespace {

// The (dx, dy) of a resize or move key, or (0, 0) for another key.
QPoint keyStep(int key)
{
    // The corner keys move on both axes: Home is left and up, PageDown right and down. For a
    // resize, x is added to the width and y to the height.
    switch (key) {
    case Qt::Key_Left: return {-1, 0};
    case Qt::Key_Right: return {1, 0};
    case Qt::Key_Up: return {0, -1};
    case Qt::Key_Down: return {0, 1};
    case Qt::Key_Home: return {-1, -1};
    case Qt::Key_PageUp: return {1, -1};
    case Qt::Key_End: return {-1, 1};
    case Qt::Key_PageDown: return {1, 1};
    default: return {0, 0};
    }
}

}  // namespace

void TdxCustomFlowChart::KeyDown(int key, Qt::KeyboardModifiers mods)
{
    // The handler runs before the tests below, so it is also told of keys pressed during a drag.
    if (OnKeyDown)
        OnKeyDown(this, key, mods);
    if (key == 0 || m_drag != FcDrag::None)
        return;
    const QPoint step = keyStep(key);
    const bool canDrag = m_options & fcoCanDrag;
    // Shift is tested before Alt and Alt before Control, so Shift with Alt resizes. Each branch
    // returns even when it did nothing, so a modified key never falls through to the plain keys.
    if (mods & Qt::ShiftModifier) {
        if (canDrag && !step.isNull())
            resizeByKey(key);
        return;
    }
    if (mods & Qt::AltModifier) {
        if (canDrag && !step.isNull())
            MoveSelection(step.x(), step.y());
        return;
    }
    const int cw = m_clientSize.width(), ch = m_clientSize.height();
    // The scroll positions that bring the chart's far edges to the client's: a chart 1000 wide
    // from 0 in a client 300 wide gives right = 700.
    const int right = ChartLeft() + ChartWidth() - cw, bottom = ChartTop() + ChartHeight() - ch;
    if (mods & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_PageUp: ScrollTo(m_leftEdge, ChartTop()); break;
        case Qt::Key_PageDown: ScrollTo(m_leftEdge, bottom); break;
        case Qt::Key_Home: ScrollTo(ChartLeft(), ChartTop()); break;
        case Qt::Key_End: ScrollTo(right, bottom); break;
        // A page leaves 16 pixels of the previous view in sight: a client 300 wide scrolls by 284.
        case Qt::Key_Left: ScrollTo(m_leftEdge - (cw - 16), m_topEdge); break;
        case Qt::Key_Right: ScrollTo(m_leftEdge + (cw - 16), m_topEdge); break;
        default: break;
        }
        return;
    }
    switch (key) {
    case Qt::Key_PageUp: ScrollTo(m_leftEdge, m_topEdge - (ch - 16)); break;
    case Qt::Key_PageDown: ScrollTo(m_leftEdge, m_topEdge + (ch - 16)); break;
    case Qt::Key_Home: ScrollTo(ChartLeft(), m_topEdge); break;
    case Qt::Key_End: ScrollTo(right, m_topEdge); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: selectNearest(key); break;
    case Qt::Key_Delete:
        if (m_options & fcoCanDelete)
            DeleteSelection();
        break;
    default: break;
    }
}

void TdxCustomFlowChart::resizeByKey(int key)
{
    TdxFcObject* obj = SelectedObject();
    if (!obj)
        return;
    // Below 100 % one chart unit can be less than a pixel, so the step grows: at 50 % a key
    // changes the size by 2 units.
    const int unit = m_z < 100 ? MulDiv(1, 100, m_z) : 1;
    const QPoint step = keyStep(key) * unit;
    const int w = obj->Width() + step.x(), h = obj->Height() + step.y();
    // Left and top stay, so the right and bottom edges move. If either side would reach 0, neither
    // changes.
    if (w > 0 && h > 0)
        obj->SetBounds(obj->Left(), obj->Top(), w, h);
    MakeVisible(obj);
}

// Walks from the selected object to the one with the lowest score in the key's direction, measured
// between top left corners.
void TdxCustomFlowChart::selectNearest(int key)
{
    TdxFcObject* sel = SelectedObject();
    if (!sel)
        return;
    TdxFcObject* best = nullptr;
    // An object scoring this much or more is never chosen.
    qint64 bestScore = 536870912;
    for (const auto& held : m_objects) {
        TdxFcObject* o = held.get();
        if (o == sel || !o->Visible() || o->Selected())
            continue;
        const qint64 dx = qint64(o->Left()) - sel->Left(), dy = qint64(o->Top()) - sel->Top();
        // d is the distance in the key's direction, p the offset across it.
        qint64 d = 0, p = 0;
        switch (key) {
        case Qt::Key_Right: d = dx; p = dy; break;
        case Qt::Key_Left: d = -dx; p = dy; break;
        case Qt::Key_Down: d = dy; p = dx; break;
        default: d = -dy; p = dx; break;
        }
        // Objects behind are left out; one exactly level (d = 0) still counts, at the cost of its
        // offset.
        if (d < 0)
            continue;
        // Sideways offset weighs most: for Right, an object at (100, 0) scores 100 + 0 + 25 = 125
        // and beats a closer one at (40, 20) with 40 + 160 + 10 = 210. On a tie the earlier in
        // m_objects stays.
        const qint64 score = std::abs(d) + 8 * std::abs(p) + d / 4;
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    // With no candidate the old selection is kept, which is why it is cleared only after the
    // search.
    if (!best)
        return;
    ClearSelection();
    best->SetSelected(true);
    // The chart may refuse the selection; the view then stays where it is.
    if (best->Selected())
        MakeVisible(best);
}

}  // namespace pelor::flowchart
