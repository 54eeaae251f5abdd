// SPDX-License-Identifier: GPL-3.0-or-later
// The designer grid's axis geometry over column widths, without widgets.
#include "platform/report/bill/BillAxis.h"

#include <gtest/gtest.h>

using namespace pelor::bill;

namespace {

// Ten columns of 20 pixels: each takes 21 with its line; the grid begins after 48 pixels.
TColRow tenColumns()
{
    TColRow sizes;
    sizes.Init(10, 20);
    return sizes;
}

TEST(BillAxis, WalkFindsTheLastWholeAndThePartlyShownColumn)
{
    const TColRow sizes = tenColumns();
    // 49 + 7 × 21 = 196 fits in 200 + 1; the eighth column would end at 217.
    const AxisGeometry g = ComputeAxis(sizes, 48, 0, 200);
    EXPECT_EQ(g.LastFullVisible, 6);
    EXPECT_EQ(g.LastVisible, 7);
    EXPECT_EQ(g.GridBoundary, 200);
    EXPECT_EQ(g.ScrollOffset, 0);
    EXPECT_EQ(g.Page(), 6);

    // Everything fits in a wide client: the grid ends one pixel after the last line.
    const AxisGeometry wide = ComputeAxis(sizes, 48, 2, 1000);
    EXPECT_EQ(wide.LastFullVisible, 9);
    EXPECT_EQ(wide.LastVisible, 9);
    EXPECT_EQ(wide.ScrollOffset, 42);
    EXPECT_EQ(wide.GridBoundary, 49 + 8 * 21);
    EXPECT_EQ(wide.LineAfter(sizes, 9) + 1, wide.GridBoundary);
}

TEST(BillAxis, FirstShowingFullyAndTheLargestTopLeft)
{
    TColRow sizes = tenColumns();
    EXPECT_EQ(FirstShowingFully(sizes, 48, 200, 9), 3);
    EXPECT_EQ(LargestTopLeft(sizes, 48, 200), 3);
    // From there the last column is indeed the last whole one.
    EXPECT_EQ(ComputeAxis(sizes, 48, 3, 200).LastFullVisible, 9);
    EXPECT_EQ(FirstShowingFully(sizes, 48, 200, 2), 0);
    // A hidden column costs nothing.
    sizes.SetSize(8, 0);
    EXPECT_EQ(FirstShowingFully(sizes, 48, 200, 9), 2);
    // A client that holds everything needs no scrolling.
    EXPECT_EQ(LargestTopLeft(tenColumns(), 48, 1000), 0);
}

TEST(BillAxis, LineHitsReachThreeBeforeAndFourAfter)
{
    const TColRow sizes = tenColumns();
    const AxisGeometry g = ComputeAxis(sizes, 48, 0, 200);
    ASSERT_EQ(g.LineAfter(sizes, 0), 69);
    const struct {
        int pos;
        int index;
    } cases[] = {{65, -1}, {66, 0}, {69, 0}, {73, 0}, {74, -1}, {87, 1}, {90, 1}, {94, 1}, {95, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(LineAt(g, sizes, c.pos), c.index) << c.pos;
    // Scrolled by two columns the same pixel finds the third column's line.
    EXPECT_EQ(LineAt(ComputeAxis(sizes, 48, 2, 200), sizes, 69), 2);
}

TEST(BillAxis, IndexUnderAPoint)
{
    const TColRow sizes = tenColumns();
    const AxisGeometry g = ComputeAxis(sizes, 48, 2, 1000);
    EXPECT_EQ(IndexAt(g, sizes, 10), 1);  // the header strip: the one before the first shown
    EXPECT_EQ(IndexAt(g, sizes, 50), 2);
    EXPECT_EQ(IndexAt(g, sizes, 69), 3);
    EXPECT_EQ(IndexAt(g, sizes, 999), 10);
}

TEST(BillAxis, ScrollSteps)
{
    TColRow sizes = tenColumns();
    const int largest = LargestTopLeft(sizes, 48, 200);
    const AxisGeometry top = ComputeAxis(sizes, 48, 0, 200);
    const AxisGeometry mid = ComputeAxis(sizes, 48, 2, 200);
    const struct {
        const AxisGeometry* g;
        ScrollCode code;
        int thumb;
        int expected;
    } cases[] = {
        {&top, ScrollCode::LineUp, 0, 0},     {&top, ScrollCode::LineDown, 0, 1},
        {&top, ScrollCode::PageDown, 0, 3},   {&mid, ScrollCode::PageUp, 0, 0},
        {&mid, ScrollCode::Top, 0, 0},        {&top, ScrollCode::Bottom, 0, 3},
        {&top, ScrollCode::Thumb, 127, 3},    {&top, ScrollCode::Thumb, 64, 1},
        {&mid, ScrollCode::LineUp, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScrollTopLeft(*c.g, sizes, c.code, largest, c.thumb), c.expected) << int(c.code);
    EXPECT_EQ(ScrollPosition(0, largest), 0);
    EXPECT_EQ(ScrollPosition(1, largest), 42);
    EXPECT_EQ(ScrollPosition(3, largest), 127);
    EXPECT_EQ(ScrollPosition(5, 0), 0);

    // A line step passes over a hidden column.
    sizes.SetSize(1, 0);
    EXPECT_EQ(ScrollTopLeft(ComputeAxis(sizes, 48, 0, 200), sizes, ScrollCode::LineDown, 5), 2);
    // Page up from a column far on: back until the old top-left is the last whole one.
    TColRow many;
    many.Init(40, 20);
    const int big = LargestTopLeft(many, 48, 200);
    EXPECT_EQ(ScrollTopLeft(ComputeAxis(many, 48, 20, 200), many, ScrollCode::PageUp, big), 14);
}

}  // namespace
