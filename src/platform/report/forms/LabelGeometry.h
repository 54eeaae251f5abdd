// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of the band editors' text labels, over plain rectangles: where the handles sit, how
// a handle reshapes a label, how far a group may move inside its panel, the alignment and spacing
// commands and the rubber band's touch test. Rectangles are left, top, width, height; a right or
// bottom edge is left + width or top + height.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

namespace pelor::bandlabels {

inline constexpr int kHandleSize = 5;

inline int RightOf(const QRect& r) { return r.x() + r.width(); }
inline int BottomOf(const QRect& r) { return r.y() + r.height(); }

// The eight sizing handles, numbered 0 top-left, 1 top-middle, 2 top-right, 3 middle-left,
// 4 middle-right, 5 bottom-left, 6 bottom-middle, 7 bottom-right: centred on the corners and the
// middles of the edges.
QRect SizingHandleRect(int handle, const QRect& r);
// The four corner marks, inside the corners.
QList<QRect> CornerHandleRects(const QRect& r);

// The outline after the handle was dragged to the pointer; width and height at least 1, and a
// label dragged over its opposite edge turns over.
QRect ResizeByHandle(int handle, const QRect& outline, const QPoint& pointer);

// The move (dx, dy) of a group kept inside a panel of width × height: its left at 0 or more and
// then its right within the width (which wins); its bottom within the height and then its top at
// 0 or more (which wins).
QPoint ClampGroupMove(const QRect& group, int dx, int dy, int width, int height);

// The smallest rectangle holding all of them (empty for none).
QRect GroupRect(const QList<QRect>& rects);

// The alignment commands 0 to 9 over the selected labels' rectangles in selection order (the
// first is the reference), in a panel of width × height; the rectangles after the command.
QList<QRect> AlignRects(int command, const QList<QRect>& rects, int width, int height);

// Whether a label's rectangle touches the rubber band (its edges included).
bool BandTouches(const QRect& band, const QRect& label);
// The band between two corners, either way round.
QRect BandRect(const QPoint& a, const QPoint& b);

}  // namespace pelor::bandlabels
