// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveGridAccess.h"

#include "controls/grid/ArchiveGrid.h"

namespace pelor {

namespace {

// The volume sums are the roll-ups' to recompute; a grid without that routine has none to keep.
template <class Grid>
void recalcVolumeSums(Grid& grid, int did)
{
    if constexpr (requires { grid.RecalcVolumeSums(did); })
        grid.RecalcVolumeSums(did);
}

}  // namespace

int ArchiveGridAccess::SelectedCount() const { return m_grid.MarkedCount(); }

bool ArchiveGridAccess::GoToSelected(int index) { return m_grid.GoToMarked(index); }

QVariant ArchiveGridAccess::CurrentValue(const QString& column) const
{
    const GridDataSet& q = m_grid.Adq();
    if (!q.isOpen() || q.currentRow() < 0 || !q.hasColumn(column))
        return {};
    return q.value(column);
}

bool ArchiveGridAccess::IsReadOnly() const { return m_grid.ActualReadOnly; }

GridAccess* ArchiveGridAccess::ParentGrid() const
{
    return m_grid.ParentGrid ? &m_grid.ParentGrid->Access() : nullptr;
}

void ArchiveGridAccess::SuspendDisplay()
{
    m_grid.Adq().disableControls();
    if (m_grid.busyChanged)
        m_grid.busyChanged(true);
}

void ArchiveGridAccess::ResumeDisplay()
{
    m_grid.Adq().enableControls();
    if (m_grid.busyChanged)
        m_grid.busyChanged(false);
}

void ArchiveGridAccess::RecalcVolumeSums(int did) { recalcVolumeSums(m_grid, did); }

}  // namespace pelor
