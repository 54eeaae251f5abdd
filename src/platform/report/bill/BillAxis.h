// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of one axis of the table-report designer's grid: which columns (or rows) are shown
// from a first one on, where the grid ends, which one a pixel or a line drag falls on, and how far
// the grid may scroll. A 1-pixel grid line follows every column and row.
#pragma once

#include "platform/report/bill/BillModel.h"

namespace pelor::bill {

// The header strips: 48 pixels of row headers at the left, 20 of column headers at the top.
inline constexpr int kRowHeaderWidth = 48;
inline constexpr int kColHeaderHeight = 20;
// The widest top-left the scroll bars show; their positions run over 0 … this.
inline constexpr int kScrollSteps = 127;

struct AxisGeometry {
    int FixedBoundary = 0;   // pixel where the grid begins, after the header strip
    int FirstIndex = 0;      // the first index shown
    int Count = 0;
    int ClientExtent = 0;
    int GridBoundary = 0;    // pixel after the last index shown, at most the client extent
    int LastFullVisible = -1;
    int LastVisible = -1;
    int ScrollOffset = 0;    // model pixel position of the first index shown

    // The number of whole indices shown beyond the first, at least 1: one page of the keys and
    // of the scroll bar.
    int Page() const;
    // The screen position of the line ending an index, and of an index's first pixel.
    int LineAfter(const TColRow& sizes, int index) const;
    int StartOf(const TColRow& sizes, int index) const;
};

AxisGeometry ComputeAxis(const TColRow& sizes, int fixedBoundary, int firstIndex, int clientExtent);
// The first index from which the given one is the last fully shown (indices of no size passed over).
int FirstShowingFully(const TColRow& sizes, int fixedBoundary, int clientExtent, int index);
// The largest top-left worth scrolling to: the first index that shows the last one fully.
int LargestTopLeft(const TColRow& sizes, int fixedBoundary, int clientExtent);
// The index whose ending line lies from 3 pixels before to 4 pixels after a position, or -1.
int LineAt(const AxisGeometry& g, const TColRow& sizes, int pos);
// The index under a position: the one before the first shown inside the header strip, Count
// beyond the last one.
int IndexAt(const AxisGeometry& g, const TColRow& sizes, int pos);

// A scroll bar's step on one axis.
enum class ScrollCode { LineUp, LineDown, PageUp, PageDown, Thumb, Top, Bottom };
// The new top-left after a scroll step (thumb: the bar's position 0 … 127), clamped to 0 … largest.
int ScrollTopLeft(const AxisGeometry& g, const TColRow& sizes, ScrollCode code, int largest, int thumb = 0);
// A scroll bar's position for a top-left.
int ScrollPosition(int topLeft, int largest);

}  // namespace pelor::bill
