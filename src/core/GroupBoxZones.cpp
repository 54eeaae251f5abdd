// SPDX-License-Identifier: GPL-3.0-or-later
#include "GroupBoxZones.h"

#include <algorithm>

namespace pelor {

namespace {

// The inside keeps this distance from the edges before it moves the box.
constexpr int kMoveInset = 5;

}  // namespace

// The bands are inclusive: with w=200, h=100 and m=4, x from 0 to 4 is left and x from 196 on is
// right, so (2, 50) gives Left, (2, 2) TopLeft and (100, 50) Move. In a box narrower than two
// margins a point can be both left and right; the order of the tests then lets Left win.
BoxZone GroupBoxZone(int w, int h, int x, int y, int m)
{
    const bool left = x <= m;
    const bool right = x >= w - m;
    const bool midX = m < x && x < w - m;
    const bool top = y <= m;
    const bool bottom = y >= h - m;
    const bool midY = m < y && y < h - m;
    if (left && midY)
        return BoxZone::Left;
    if (right && midY)
        return BoxZone::Right;
    if (midX && top)
        return BoxZone::Top;
    if (left && top)
        return BoxZone::TopLeft;
    if (right && top)
        return BoxZone::TopRight;
    if (midX && bottom)
        return BoxZone::Bottom;
    if (left && bottom)
        return BoxZone::BottomLeft;
    if (right && bottom)
        return BoxZone::BottomRight;
    // The inset matters when the margin is below 5: with m=2, x=4 is past the left band but not
    // past the inset, so the point has no zone.
    if (midX && midY && kMoveInset < x && x < w - kMoveInset && kMoveInset < y
        && y < h - kMoveInset)
        return BoxZone::Move;
    return BoxZone::None;
}

Qt::CursorShape ZoneCursor(BoxZone zone)
{
    switch (zone) {
    case BoxZone::Left:
    case BoxZone::Right:
        return Qt::SizeHorCursor;
    case BoxZone::Top:
    case BoxZone::Bottom:
        return Qt::SizeVerCursor;
    case BoxZone::TopLeft:
    case BoxZone::BottomRight:
        return Qt::SizeFDiagCursor;  // north-west to south-east
    case BoxZone::TopRight:
    case BoxZone::BottomLeft:
        return Qt::SizeBDiagCursor;  // north-east to south-west
    case BoxZone::Move:
        return Qt::SizeAllCursor;
    case BoxZone::None:
        break;
    }
    return Qt::ArrowCursor;
}

QRect DraggedGeometry(BoxZone zone, const QRect& start, const QPoint& delta, const QSize& minimum)
{
    // A move keeps the size, so the minimum plays no part.
    if (zone == BoxZone::Move)
        return start.translated(delta);
    int left = start.left();
    int top = start.top();
    int right = start.left() + start.width();   // one past the last column
    int bottom = start.top() + start.height();  // one past the last row
    // A minimum of zero or less counts as 1, so a dragged edge cannot cross the opposite one.
    const int minW = std::max(1, minimum.width());
    const int minH = std::max(1, minimum.height());
    const bool dragsLeft = zone == BoxZone::Left || zone == BoxZone::TopLeft
                           || zone == BoxZone::BottomLeft;
    const bool dragsRight = zone == BoxZone::Right || zone == BoxZone::TopRight
                            || zone == BoxZone::BottomRight;
    const bool dragsTop = zone == BoxZone::Top || zone == BoxZone::TopLeft
                          || zone == BoxZone::TopRight;
    const bool dragsBottom = zone == BoxZone::Bottom || zone == BoxZone::BottomLeft
                             || zone == BoxZone::BottomRight;
    // With left 10, right 110 and minW 40, a drag by 90 gives min(100, 70) = 70, a width of
    // exactly 40.
    if (dragsLeft)
        left = std::min(left + delta.x(), right - minW);
    if (dragsRight)
        right = std::max(right + delta.x(), left + minW);
    if (dragsTop)
        top = std::min(top + delta.y(), bottom - minH);
    if (dragsBottom)
        bottom = std::max(bottom + delta.y(), top + minH);
    // For None no edge has moved, so this is start again.
    return QRect(left, top, right - left, bottom - top);
}

}  // namespace pelor
