// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridMarks.h"

#include <algorithm>

namespace pelor {

// Keeps marked rows as ranges and edits them by splitting, shifting and merging. Between calls
// m_ranges is sorted and at least one unmarked row lies between neighbouring ranges, which the
// binary searches and allMarked rely on. m_count is the sum of the range lengths, so a method that
// edits m_ranges ends by bringing it up to date.
void GridMarks::clear()
{
    m_ranges.clear();
    m_count = 0;
}

void GridMarks::recount()
{
    m_count = 0;
    for (const Range& r : m_ranges)
        m_count += r.count();
}

bool GridMarks::isMarked(int row) const
{
    // The first range that does not end before the row.
    auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), row,
                               [](const Range& r, int v) { return r.last < v; });
    // The found range ends at or after the row, so only its start is left to test: with [2,4] and
    // [8,9], row 6 finds [8,9] and is not marked.
    return it != m_ranges.end() && it->first <= row;
}

void GridMarks::markRange(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    if (b < 0)
        return;
    // Rows below 0 do not exist; the part from 0 up is still marked, so -3 to 2 marks 0 to 2.
    a = std::max(a, 0);
    // Ranges touching or overlapping [a, b] are merged into it.
    auto from = std::lower_bound(m_ranges.begin(), m_ranges.end(), a,
                                 [](const Range& r, int v) { return r.last < v - 1; });
    auto to = from;
    // With [0,2] and [5,6], marking 3 to 4 takes in both neighbours, since 2 + 1 = 3 and 4 + 1 =
    // 5, and leaves [0,6].
    while (to != m_ranges.end() && to->first <= b + 1) {
        a = std::min(a, to->first);
        b = std::max(b, to->last);
        ++to;
    }
    from = m_ranges.erase(from, to);
    m_ranges.insert(from, Range{a, b});
    recount();
}

void GridMarks::mark(int row) { markRange(row, row); }

void GridMarks::unmark(int row)
{
    auto it = std::lower_bound(m_ranges.begin(), m_ranges.end(), row,
                               [](const Range& r, int v) { return r.last < v; });
    if (it == m_ranges.end() || it->first > row)
        return;
    // A copy, because the erase below ends the life of the element.
    const Range r = *it;
    it = m_ranges.erase(it);
    // The right part goes in first and the left part then lands before it, which keeps the order:
    // row 5 taken from [3,7] leaves [3,4] and [6,7].
    if (row < r.last)
        it = m_ranges.insert(it, Range{row + 1, r.last});
    if (r.first < row)
        m_ranges.insert(it, Range{r.first, row - 1});
    recount();
}

void GridMarks::markAll(int rowCount)
{
    clear();
    if (rowCount > 0)
        markRange(0, rowCount - 1);
}

void GridMarks::markOnly(int row)
{
    clear();
    mark(row);
}

bool GridMarks::allMarked(int rowCount) const
{
    // Adjoining ranges are merged, so a full marking can only be one range from 0.
    return rowCount > 0 && m_ranges.size() == 1 && m_ranges.front().first == 0
           && m_ranges.front().last >= rowCount - 1;
}

int GridMarks::rowAt(int index) const
{
    if (index < 0)
        return -1;
    for (const Range& r : m_ranges) {
        if (index < r.count())
            return r.first + index;
        // What is left of index counts from the next range: index 4 over [2,4] and [8,9] becomes 1
        // and answers row 9.
        index -= r.count();
    }
    return -1;
}

bool GridMarks::forEachRow(const std::function<bool(int row)>& step) const
{
    // A copy: the step may change the marks (a delete moves them).
    const std::vector<Range> ranges = m_ranges;
    for (const Range& r : ranges) {
        for (int row = r.first; row <= r.last; ++row) {
            if (!step(row))
                return false;
        }
    }
    return true;
}

void GridMarks::rowRemoved(int row)
{
    // The row loses its own mark before the others move: removing 5 from [2,8] gives [2,4] and
    // [6,8], then [2,4] and [5,7], then [2,7].
    unmark(row);
    for (Range& r : m_ranges) {
        if (r.first > row) {
            --r.first;
            --r.last;
        }
    }
    // Two ranges around the removed row now touch.
    std::vector<Range> merged;
    for (const Range& r : m_ranges) {
        if (!merged.empty() && merged.back().last + 1 >= r.first)
            merged.back().last = std::max(merged.back().last, r.last);
        else
            merged.push_back(r);
    }
    m_ranges.swap(merged);
    recount();
}

void GridMarks::rowInserted(int row)
{
    std::vector<Range> out;
    // Inserting at 5 turns [3,7] into [3,4] and [6,8], while a range starting at 5 moves as a
    // whole.
    for (const Range& r : m_ranges) {
        if (r.last < row) {
            out.push_back(r);
        } else if (r.first >= row) {
            out.push_back(Range{r.first + 1, r.last + 1});
        } else {
            // The new row splits the range; it is not marked itself.
            out.push_back(Range{r.first, row - 1});
            out.push_back(Range{row + 1, r.last + 1});
        }
    }
    m_ranges.swap(out);
    recount();
}

}  // namespace pelor
