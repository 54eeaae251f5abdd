// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecognisedField.h"

#include "controls/grid/ArchiveGrid.h"

namespace pelor {

bool WriteRecognisedField(ArchiveGrid& grid, const QString& field, const QString& text)
{
    GridDataSet& q = grid.Adq();
    // The entry names the column as the grid shows it, or the table column it writes back to.
    int column = q.columnIndex(field);
    if (column < 0)
        column = q.fieldColumn(field);
    if (column < 0)
        return false;
    q.edit();
    return q.setValueAt(column, text) && q.post();
}

QStringList VisibleFieldNames(const ArchiveGrid& grid)
{
    QStringList out;
    for (const GridColumnState& c : grid.Columns)
        if (c.visible)
            out << c.name;
    return out;
}

}  // namespace pelor
