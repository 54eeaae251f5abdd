// SPDX-License-Identifier: GPL-3.0-or-later
// A group box that the user may move and resize as if it were a window: where the mouse stands
// in the box decides the cursor and what a drag with the left button does. The zones are tested
// in a fixed order and the first that matches wins.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <Qt>

namespace pelor {

// The zones, numbered as the size command offsets (SC_SIZE + n) that they stand for.
enum class BoxZone {
    None = 0,
    Left = 1,
    Right = 2,
    Top = 3,
    TopLeft = 4,
    TopRight = 5,
    Bottom = 6,
    BottomLeft = 7,
    BottomRight = 8,
    Move = 9,
};

inline constexpr int kSizeCommand = 0xF000;  // SC_SIZE

// The zone of the point (x, y) in a box of width × height with an edge band of margin pixels:
// the edges within the margin (corners where two edges meet), the inside at least 5 pixels from
// every edge moves the box, anything else is no zone.
BoxZone GroupBoxZone(int width, int height, int x, int y, int margin);

Qt::CursorShape ZoneCursor(BoxZone zone);
// SC_SIZE plus the zone's number.
inline int ZoneCommand(BoxZone zone) { return kSizeCommand + int(zone); }

// The box's geometry after a drag by delta that began in zone with the box at start. An edge
// that is dragged stops where the box would become smaller than minimum; the opposite edge
// stays where it was.
QRect DraggedGeometry(BoxZone zone, const QRect& start, const QPoint& delta, const QSize& minimum);

}  // namespace pelor
