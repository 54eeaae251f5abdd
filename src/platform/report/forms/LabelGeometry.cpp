// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/LabelGeometry.h"

#include <algorithm>
#include <numeric>

namespace pelor::bandlabels {

// Does the rectangle arithmetic for handles, resizing, moving, aligning and band selection of
// labels, keeping no state between calls. Handle numbers run row by row from the top-left corner
// and skip the centre, and ResizeByHandle reads the same numbers as SizingHandleRect. AlignRects
// works on a copy in input order, so a caller can match results to labels by index; its first
// rectangle is the reference for edge and centre alignment, while GroupRect supplies the bounds
// for centring the whole group.
QRect SizingHandleRect(int handle, const QRect& r)
{
    const int xs[3] = {r.x(), r.x() + r.width() / 2, RightOf(r)};
    const int ys[3] = {r.y(), r.y() + r.height() / 2, BottomOf(r)};
    // Each pair indexes xs and ys: handle 4 is {2, 1}, the right edge at half height.
    static const int at[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
    // Keeps the table index legal: -1 is treated as 0 and 9 as 7.
    const int h = std::clamp(handle, 0, 7);
    return QRect(xs[at[h][0]] - 2, ys[at[h][1]] - 2, kHandleSize, kHandleSize);
}

QList<QRect> CornerHandleRects(const QRect& r)
{
    const int right = RightOf(r) - kHandleSize;
    const int bottom = BottomOf(r) - kHandleSize;
    return {QRect(r.x(), r.y(), kHandleSize, kHandleSize), QRect(right, r.y(), kHandleSize, kHandleSize),
            QRect(r.x(), bottom, kHandleSize, kHandleSize), QRect(right, bottom, kHandleSize, kHandleSize)};
}

// The vertical and horizontal edges are handled independently, so a corner handle passes through
// one block of each kind: handle 0 moves top and left. The edge opposite the handle stays put
// until the pointer crosses it, and then the rectangle flips to the other side.
QRect ResizeByHandle(int handle, const QRect& outline, const QPoint& p)
{
    int left = outline.x(), top = outline.y(), width = outline.width(), height = outline.height();
    // Taken before any change, as the fixed edges to measure from; unlike QRect::right(), this is
    // one past the last pixel.
    const int right = left + width;
    const int bottom = top + height;
    if (handle == 0 || handle == 1 || handle == 2) {
        if (p.y() > bottom) {
            // With top 10 and height 20, bottom is 30; a pointer at 35 gives top 29 and height 7.
            top = bottom - 1;
            height = p.y() - bottom + 2;
        } else {
            // The height must change before top is overwritten. In the same outline a pointer at
            // 15 gives height 15, and the bottom stays at 30.
            height += top - p.y();
            top = p.y();
        }
    }
    if (handle == 5 || handle == 6 || handle == 7) {
        if (p.y() < top) {
            height = top - p.y() + 1;
            top = p.y();
        } else {
            height = p.y() - top;
        }
    }
    if (handle == 0 || handle == 3 || handle == 5) {
        if (p.x() > right) {
            left = right - 1;
            width = p.x() - right + 1;
        } else {
            width += left - p.x();
            left = p.x();
        }
    }
    if (handle == 2 || handle == 4 || handle == 7) {
        if (p.x() < left) {
            width = left - p.x() + 1;
            left = p.x();
        } else {
            width = p.x() - left;
        }
    }
    // A pointer exactly on the opposite edge gives a size of 0, which is raised to 1.
    return QRect(left, top, std::max(width, 1), std::max(height, 1));
}

QPoint ClampGroupMove(const QRect& group, int dx, int dy, int width, int height)
{
    if (group.x() + dx < 0)
        dx = -group.x();
    if (RightOf(group) + dx > width)
        dx = width - RightOf(group);
    if (BottomOf(group) + dy > height)
        dy = height - BottomOf(group);
    // Tested after the bottom limit, so a group taller than the area ends with its top at 0.
    if (group.y() + dy < 0)
        dy = -group.y();
    return {dx, dy};
}

QRect GroupRect(const QList<QRect>& rects)
{
    if (rects.isEmpty())
        return {};
    int left = rects.first().x(), top = rects.first().y(), right = RightOf(rects.first()), bottom = BottomOf(rects.first());
    for (const QRect& r : rects) {
        left = std::min(left, r.x());
        top = std::min(top, r.y());
        right = std::max(right, RightOf(r));
        bottom = std::max(bottom, BottomOf(r));
    }
    return QRect(left, top, right - left, bottom - top);
}

namespace {

// Spacing: first and last keep their place, those between step evenly; one coordinate changes.
void spaceEvenly(QList<QRect>& out, bool across)
{
    // Sorting indices instead of rectangles leaves the output in input order.
    QList<int> order(out.size());
    std::iota(order.begin(), order.end(), 0);
    auto pos = [&](int i) { return across ? out[i].x() : out[i].y(); };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return pos(a) < pos(b); });
    const int first = pos(order.first());
    // Needs at least two entries, or this divides by zero. Left or top edges are spaced, not gaps:
    // four labels from 0 to 100 step by 33 to 33 and 66, and the last gap takes the remainder.
    const int step = (pos(order.last()) - first) / int(order.size() - 1);
    for (int k = 1; k < order.size() - 1; ++k) {
        QRect& r = out[order[k]];
        if (across)
            r.moveLeft(first + k * step);
        else
            r.moveTop(first + k * step);
    }
}

}  // namespace

QList<QRect> AlignRects(int command, const QList<QRect>& rects, int width, int height)
{
    QList<QRect> out = rects;
    if (out.isEmpty())
        return out;
    const QRect ref = out.first();
    const QRect group = GroupRect(out);
    switch (command) {
    case 0:
        // Starts at 1 because the reference itself stays; moveLeft keeps the width, where setLeft
        // would change it.
        for (int i = 1; i < out.size(); ++i)
            out[i].moveLeft(ref.x());
        break;
    case 1: {
        const int centre = ref.x() + ref.width() / 2;
        for (int i = 1; i < out.size(); ++i)
            out[i].moveLeft(centre - out[i].width() / 2);
        break;
    }
    case 2: {
        // One shift for all keeps their relative places: in width 200, a group at 10 that is 60
        // wide moves by 60 to 70.
        const int dx = (width - group.width()) / 2 - group.x();
        for (QRect& r : out)
            r.translate(dx, 0);
        break;
    }
    case 3:
        if (out.size() > 2)
            spaceEvenly(out, true);
        break;
    case 4:
        for (int i = 1; i < out.size(); ++i)
            out[i].moveLeft(RightOf(ref) - out[i].width());
        break;
    case 5:
        for (int i = 1; i < out.size(); ++i)
            out[i].moveTop(ref.y());
        break;
    case 6: {
        const int centre = ref.y() + ref.height() / 2;
        for (int i = 1; i < out.size(); ++i)
            out[i].moveTop(centre - out[i].height() / 2);
        break;
    }
    case 7: {
        const int dy = (height - group.height()) / 2 - group.y();
        for (QRect& r : out)
            r.translate(0, dy);
        break;
    }
    case 8:
        if (out.size() > 2)
            spaceEvenly(out, false);
        break;
    case 9:
        for (int i = 1; i < out.size(); ++i)
            out[i].moveTop(BottomOf(ref) - out[i].height());
        break;
    default:
        break;
    }
    return out;
}

bool BandTouches(const QRect& band, const QRect& label)
{
    // The comparisons are inclusive, so a band that only meets a label's edge counts, as does a
    // band of zero size inside it.
    return label.x() <= RightOf(band) && RightOf(label) >= band.x() && label.y() <= BottomOf(band)
           && BottomOf(label) >= band.y();
}

QRect BandRect(const QPoint& a, const QPoint& b)
{
    // The points may come in any order: (50, 20) and (10, 60) give a 40 by 40 band at (10, 20).
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

}  // namespace pelor::bandlabels
