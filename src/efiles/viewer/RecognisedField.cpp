// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecognisedField.h"

#include "controls/grid/ArchiveGrid.h"

namespace pelor {

bool WriteRecognisedField(ArchiveGrid& grid, const QString& field, const QString& text)
{
    GridDataSet& q = grid.Adq();
    if (!q.hasColumn(field))
        return false;
    q.edit();
    return q.setValue(field, text) && q.post();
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
