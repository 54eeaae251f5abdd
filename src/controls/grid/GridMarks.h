// SPDX-License-Identifier: GPL-3.0-or-later
// The marked rows of an archive data grid: ranges of row positions (0-based over the rows of the
// grid's dataset, in its order), kept sorted and merged, so that marking every row of a million is
// one range and no marked row is ever listed one by one. A load clears them; a deleted or inserted
// row moves the marks behind it. Exports, printing and the record routines read them through the
// grid (ArchiveGrid::Marks and the routines beside it).
#pragma once

#include <QList>

#include <functional>
#include <vector>

namespace pelor {

class GridMarks {
public:
    // Rows first to last, both marked.
    struct Range {
        int first = 0;
        int last = 0;
        int count() const { return last - first + 1; }
        bool operator==(const Range&) const = default;
    };

    void clear();
    bool isEmpty() const { return m_ranges.empty(); }
    // The number of marked rows.
    int count() const { return m_count; }
    bool isMarked(int row) const;
    void mark(int row);
    void unmark(int row);
    // Marks the rows between a and b, both included, in either order.
    void markRange(int a, int b);
    // Exactly the rows 0 .. rowCount-1.
    void markAll(int rowCount);
    // Only this row.
    void markOnly(int row);
    // True when rowCount rows are all marked (and there are some).
    bool allMarked(int rowCount) const;
    // The ranges in row order.
    const std::vector<Range>& ranges() const { return m_ranges; }
    // The index-th marked row in row order (0 the first); -1 beyond the last.
    int rowAt(int index) const;
    // Walks the marked rows in row order; stops when step answers false. False then.
    bool forEachRow(const std::function<bool(int row)>& step) const;

    // A row was removed at, or inserted before, position row: the marks behind it move.
    void rowRemoved(int row);
    void rowInserted(int row);

private:
    void recount();
    std::vector<Range> m_ranges;
    int m_count = 0;
};

}  // namespace pelor
