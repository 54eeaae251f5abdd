// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/grid/GridMarks.h"

#include <gtest/gtest.h>

using namespace pelor;
using Range = GridMarks::Range;

namespace {

// Builds the expected list from {first, last} pairs, both ends inclusive, so {10, 10} stands for
// one row.
std::vector<Range> ranges(std::initializer_list<std::pair<int, int>> list)
{
    std::vector<Range> out;
    for (auto [a, b] : list)
        out.push_back(Range{a, b});
    return out;
}

}  // namespace

TEST(GridMarks, RangesMergeWhereTheyTouchAndSplitWhereARowLeaves)
{
    GridMarks m;
    // The ends come in reverse order and must still mark rows 3 to 8.
    m.markRange(8, 3);
    m.mark(10);
    EXPECT_EQ(m.ranges(), ranges({{3, 8}, {10, 10}}));
    // Row 9 closes the gap between 8 and 10, so the two ranges become {3, 10}, which is 8 rows.
    m.mark(9);
    EXPECT_EQ(m.ranges(), ranges({{3, 10}}));
    EXPECT_EQ(m.count(), 8);
    m.unmark(5);
    EXPECT_EQ(m.ranges(), ranges({{3, 4}, {6, 10}}));
    EXPECT_FALSE(m.isMarked(5));
    EXPECT_TRUE(m.isMarked(6));
    EXPECT_FALSE(m.isMarked(11));
    EXPECT_EQ(m.count(), 7);
    // rowAt counts through the marked rows in ascending order, skipping gaps: {3, 4} fills
    // positions 0 and 1, so position 2 is row 6, position 6 is row 10, and position 7 is past the
    // end and gives -1.
    EXPECT_EQ(m.rowAt(0), 3);
    EXPECT_EQ(m.rowAt(2), 6);
    EXPECT_EQ(m.rowAt(6), 10);
    EXPECT_EQ(m.rowAt(7), -1);
    m.markRange(0, 20);
    EXPECT_EQ(m.ranges(), ranges({{0, 20}}));
    // The argument is a number of rows: 0 to 20 covers 21 rows, while 22 would also need row 21.
    EXPECT_TRUE(m.allMarked(21));
    EXPECT_FALSE(m.allMarked(22));
    m.markOnly(4);
    EXPECT_EQ(m.ranges(), ranges({{4, 4}}));
}

TEST(GridMarks, AMillionRowsAreOneRange)
{
    GridMarks m;
    m.markAll(1000000);
    EXPECT_EQ(m.ranges().size(), 1u);
    EXPECT_EQ(m.count(), 1000000);
    EXPECT_EQ(m.rowAt(999999), 999999);
    // Marking all of zero rows must drop the earlier marks.
    m.markAll(0);
    EXPECT_TRUE(m.isEmpty());
}

TEST(GridMarks, DeletedAndInsertedRowsMoveTheMarksBehindThem)
{
    struct Case {
        const char* name;
        std::vector<Range> before;
        bool insert;
        int row;
        std::vector<Range> after;
    };
    // A deleted row takes its own mark with it and later marks move down by one: without row 3,
    // {6, 6} becomes {5, 5}. An inserted row starts unmarked, so inserting at 4 in {2, 5} leaves 2
    // and 3 and moves 4 and 5 to 5 and 6.
    const Case cases[] = {
        {"delete inside", ranges({{2, 5}}), false, 3, ranges({{2, 4}})},
        {"delete before", ranges({{2, 5}}), false, 0, ranges({{1, 4}})},
        {"delete the gap joins", ranges({{1, 2}, {4, 6}}), false, 3, ranges({{1, 5}})},
        {"delete a lone mark", ranges({{3, 3}, {6, 6}}), false, 3, ranges({{5, 5}})},
        {"insert splits", ranges({{2, 5}}), true, 4, ranges({{2, 3}, {5, 6}})},
        {"insert before", ranges({{2, 5}}), true, 2, ranges({{3, 6}})},
        {"insert after", ranges({{2, 5}}), true, 6, ranges({{2, 5}})},
    };
    for (const Case& c : cases) {
        GridMarks m;
        for (const Range& r : c.before)
            m.markRange(r.first, r.last);
        if (c.insert)
            m.rowInserted(c.row);
        else
            m.rowRemoved(c.row);
        EXPECT_EQ(m.ranges(), c.after) << c.name;
        // The total is summed from the expected ranges, so a count that drifts from the ranges
        // fails too.
        int n = 0;
        for (const Range& r : c.after)
            n += r.count();
        EXPECT_EQ(m.count(), n) << c.name;
    }
}
