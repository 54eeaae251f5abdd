// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/bill/BillAxis.h"

#include <algorithm>

namespace pelor::bill {

// Works out, for one axis of a grid, which indices are in view, where their lines fall and where a
// scroll step leads. ComputeAxis() builds the geometry and the other functions read it together
// with the same sizes, so it must be computed anew when a size, the first index or the extent
// changes. Page() is one less than the count of whole indices, which makes the last whole one the
// first after a page down, and at least 1.
int AxisGeometry::Page() const { return std::max(1, LastFullVisible - FirstIndex); }

int AxisGeometry::LineAfter(const TColRow& sizes, int index) const
{
    return FixedBoundary + sizes.GetEnd(index) - ScrollOffset;
}

int AxisGeometry::StartOf(const TColRow& sizes, int index) const
{
    return FixedBoundary + sizes.GetPos(index) + 1 - ScrollOffset;
}

AxisGeometry ComputeAxis(const TColRow& sizes, int fixedBoundary, int firstIndex, int clientExtent)
{
    AxisGeometry g;
    g.FixedBoundary = fixedBoundary;
    g.Count = sizes.Count();
    // An empty axis gets first index 0 and, below, last visible -1, so loops over the visible
    // range do not run.
    g.FirstIndex = std::clamp(firstIndex, 0, std::max(0, g.Count - 1));
    g.ClientExtent = clientExtent;
    g.ScrollOffset = g.Count ? sizes.GetPos(g.FirstIndex) : 0;
    g.LastFullVisible = g.LastVisible = g.FirstIndex - 1;
    int boundary = fixedBoundary + 1;
    for (int i = g.FirstIndex; i < g.Count; ++i) {
        boundary += sizes.GetSize(i) + 1;
        // With sizes 20, 20, 20, no fixed part and an extent of 50, the boundary runs 1, 22, 43,
        // 64: index 1 is the last whole one and index 2 is cut at 50.
        if (boundary > clientExtent + 1) {
            boundary = clientExtent;
            g.LastVisible = i;
            break;
        }
        g.LastFullVisible = g.LastVisible = i;
    }
    g.GridBoundary = std::min(boundary, clientExtent);
    return g;
}

int FirstShowingFully(const TColRow& sizes, int fixedBoundary, int clientExtent, int index)
{
    if (index < 0)
        return 0;
    // An index fits whole while the grid's end stays within the client extent + 1.
    int rest = clientExtent + 1 - (fixedBoundary + 1);
    // The index itself is the answer even when it is too large to fit.
    int first = index;
    for (int i = index; i >= 0; --i) {
        const int size = sizes.GetSize(i);
        if (size <= 0)
            continue;
        // With the same numbers and index 2, the rest goes 50, 29, 8, -13, so index 1 is the
        // first.
        rest -= size + 1;
        if (rest < 0)
            break;
        first = i;
    }
    return first;
}

int LargestTopLeft(const TColRow& sizes, int fixedBoundary, int clientExtent)
{
    return sizes.Count() ? FirstShowingFully(sizes, fixedBoundary, clientExtent, sizes.Count() - 1) : 0;
}

int LineAt(const AxisGeometry& g, const TColRow& sizes, int pos)
{
    for (int i = g.FirstIndex; i <= g.LastVisible && i < g.Count; ++i) {
        const int line = g.LineAfter(sizes, i);
        // The grip reaches from 3 before the line to 4 after; where grips overlap, the lower index
        // wins.
        if (pos >= line - 3 && pos <= line + 4)
            return i;
    }
    return -1;
}

int IndexAt(const AxisGeometry& g, const TColRow& sizes, int pos)
{
    // Callers must expect results outside the visible range: FirstIndex - 1 before the boundary,
    // which can be -1, and Count past the end.
    if (pos < g.FixedBoundary)
        return g.FirstIndex - 1;
    for (int i = g.FirstIndex; i < g.Count; ++i)
        if (pos < g.LineAfter(sizes, i))
            return i;
    return g.Count;
}

int ScrollTopLeft(const AxisGeometry& g, const TColRow& sizes, ScrollCode code, int largest, int thumb)
{
    int top = g.FirstIndex;
    // Steps pass over indices of no size, in the direction of the step.
    auto skip = [&](int t, int dir) {
        // Stops at either end even on an index of no size; a start outside the range is left to
        // the final clamp.
        while (t >= 0 && t < g.Count && sizes.GetSize(t) <= 0 && t + dir >= 0 && t + dir < g.Count)
            t += dir;
        return t;
    };
    switch (code) {
    case ScrollCode::LineUp: top = skip(top - 1, -1); break;
    case ScrollCode::LineDown: top = skip(top + 1, 1); break;
    case ScrollCode::PageUp: {
        const int back = FirstShowingFully(sizes, g.FixedBoundary, g.ClientExtent, g.FirstIndex);
        // Moves up by at least one, even when the first index alone fills the view.
        top = std::min(back, g.FirstIndex - 1);
        break;
    }
    case ScrollCode::PageDown: top = skip(top + g.Page(), 1); break;
    // Multiplied in 64 bits, as the product may exceed an int.
    case ScrollCode::Thumb: top = int(qint64(thumb) * largest / kScrollSteps); break;
    case ScrollCode::Top: top = 0; break;
    case ScrollCode::Bottom: top = largest; break;
    }
    return std::clamp(top, 0, std::max(0, largest));
}

int ScrollPosition(int topLeft, int largest)
{
    // The inverse of the Thumb case; both divisions drop the remainder, so a round trip can land
    // lower. The test on largest also prevents a division by zero.
    return largest < 1 ? 0 : int(qint64(std::clamp(topLeft, 0, largest)) * kScrollSteps / largest);
}

}  // namespace pelor::bill
