// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveGridAccess.h"

#include "controls/grid/ArchiveGrid.h"

namespace pelor {

namespace {

bool isFileGrid(const ArchiveGrid& g) { return g.Tbname().toUpper().contains(QLatin1String("D_FILE")); }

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

void ArchiveGridAccess::RecalcVolumeSums(int did)
{
    // The sums are counted by the grid of a volume's files: a volume grid hands them to its file
    // grid, and a file grid asked about one of its own rows counts that row's volume.
    if (!isFileGrid(m_grid)) {
        if (m_grid.SonGrid && isFileGrid(*m_grid.SonGrid))
            m_grid.SonGrid->RecalcVolumeSums(did);
        return;
    }
    int volume = did;
    if (CurrentDid() == did) {
        bool ok = false;
        const int pid = CurrentValue(QStringLiteral("PID")).toInt(&ok);
        if (ok)
            volume = pid;
    }
    m_grid.RecalcVolumeSums(volume);
}

}  // namespace pelor
