// SPDX-License-Identifier: GPL-3.0-or-later
// What the shared record routines need of an archive data grid: its selected rows in the order
// they were selected, the values of the current row by column name, whether it is read-only,
// the grid it is chained to as detail, a way to hold its display still while the routines walk
// the selection, and the recomputation of volume sums. The archive data grid implements it;
// tests use a small grid over rows in memory.
#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace pelor {

class GridAccess {
public:
    virtual ~GridAccess() = default;

    // The number of selected rows.
    virtual int SelectedCount() const = 0;
    // Makes the index-th selected row (0 for the first selected) the current row; false when
    // there is no such row.
    virtual bool GoToSelected(int index) = 0;
    // A value of the current row by its column name as the grid's dataset names it (user columns
    // by their Chinese name, DID and the bookkeeping columns by their own), without regard to
    // case; invalid when the grid has no such column or no current row.
    virtual QVariant CurrentValue(const QString& column) const = 0;
    // The grid's table cannot be changed through it.
    virtual bool IsReadOnly() const = 0;
    // The master grid this grid is the detail of, or none.
    virtual GridAccess* ParentGrid() const = 0;
    // Holds the display (and the dataset's controls) still while the rows are walked, showing the
    // busy cursor, and lets it follow again; the calls come in pairs.
    virtual void SuspendDisplay() = 0;
    virtual void ResumeDisplay() = 0;
    // Recomputes the sums that the volume of row Did draws from its files.
    virtual void RecalcVolumeSums(int did) = 0;

    // The DID of the current row; -1 when it has none.
    int CurrentDid() const
    {
        bool ok = false;
        const int did = CurrentValue(QStringLiteral("DID")).toInt(&ok);
        return ok ? did : -1;
    }
};

// Suspends a grid's display for a scope and resumes it whatever way the scope is left.
class DisplaySuspension {
public:
    explicit DisplaySuspension(GridAccess& grid) : m_grid(grid) { m_grid.SuspendDisplay(); }
    ~DisplaySuspension() { m_grid.ResumeDisplay(); }
    DisplaySuspension(const DisplaySuspension&) = delete;
    DisplaySuspension& operator=(const DisplaySuspension&) = delete;

private:
    GridAccess& m_grid;
};

// Walks the selected rows in selection order with the display suspended: each row is made current
// and step runs on it; the walk stops at the first step that answers false. True when every
// step answered true.
inline bool ForEachSelected(GridAccess& grid, const std::function<bool(int index)>& step)
{
    DisplaySuspension still(grid);
    const int n = grid.SelectedCount();
    for (int i = 0; i < n; ++i) {
        if (!grid.GoToSelected(i) || !step(i))
            return false;
    }
    return true;
}

}  // namespace pelor
