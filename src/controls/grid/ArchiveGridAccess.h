// SPDX-License-Identifier: GPL-3.0-or-later
// The archive data grid as the shared record routines see it (logical deletion, the grid log,
// the recycle bin): its marked rows in row order, the current row's values, its master grid, its
// display held still while the routines walk the marks, and the volume sums counted again by the
// grid of the volume's files.
#pragma once

#include "core/GridAccess.h"

namespace pelor {

class ArchiveGrid;

class ArchiveGridAccess : public GridAccess {
public:
    explicit ArchiveGridAccess(ArchiveGrid& grid) : m_grid(grid) {}

    int SelectedCount() const override;
    bool GoToSelected(int index) override;
    QVariant CurrentValue(const QString& column) const override;
    bool IsReadOnly() const override;
    GridAccess* ParentGrid() const override;
    void SuspendDisplay() override;
    void ResumeDisplay() override;
    void RecalcVolumeSums(int did) override;

private:
    ArchiveGrid& m_grid;
};

}  // namespace pelor
