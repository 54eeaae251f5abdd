// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of the design surface: the eight sizing handles of a component and their
// cursors, hit testing, the rubber band's reach into a component, resizing by a handle and the
// alignment and spacing of a selection. Rectangles are TBounds (Right and Bottom inclusive);
// a handle square is half open, as the pointer test of the window system takes it.
#pragma once

#include "views/ViewModel.h"

#include <QPoint>
#include <QRect>
#include <array>
#include <vector>

namespace pelor::views {

// Handle n (1-8) of a rectangle: 1-3 above it, 4 and 5 beside its middle, 6-8 below it.
QRect HandleRect(const TBounds& b, int handle);
std::array<QRect, 8> HandleRects(const TBounds& b);
// The handle under the point, 0 for none; where squares overlap the higher number wins.
int HandleAt(const TBounds& b, const QPoint& p);
// The sizing cursor of a handle; the arrow for none.
Qt::CursorShape HandleCursor(int handle);

// Edges count as inside.
bool BoundsContain(const TBounds& b, const QPoint& p);
// The topmost component under the point (the list searched from its end); rectangles are
// never hit.
TComponentRecord* ComponentAt(const TComponentList& list, const QPoint& p);

// The band with its corners put in order.
TBounds BandBounds(const QPoint& a, const QPoint& b);
// The band reaches at least 2 pixels into the component horizontally and 1 vertically.
bool BandTakes(const TBounds& band, const TBounds& comp);
// Left not right of right, top not below bottom.
TBounds Ordered(const TBounds& b);
// The edges that handle moves follow the point.
void ResizeByHandle(TBounds& b, int handle, const QPoint& p);

// Alignment operations 1-8 on a selection whose first item is the reference: 1 left, 2
// horizontal centres, 3 right, 4 top, 5 vertical centres, 6 bottom, 7 equal horizontal
// spacing, 8 equal vertical spacing. False when nothing was done (fewer than two components,
// an unknown operation, or spacing with no room).
bool AlignBounds(const std::vector<TComponentRecord*>& selection, int operation);

// The layout of the test window: the form area at (5, 5), the three buttons 5 below it, right
// aligned 10 from the right edge with gaps of 5, the window as wide as the larger of the form
// width + 15 and the buttons + 25.
struct TestWindowLayout {
    QRect form;
    std::array<QRect, 3> buttons;  // 添加, 确定, 取消
    QSize client;
};
TestWindowLayout LayOutTestWindow(const QSize& form, const std::array<QSize, 3>& buttons);

}  // namespace pelor::views
