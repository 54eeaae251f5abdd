// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a recognised text into a field of the grid's current row: the row is put into edit
// mode, the field set and the row posted through the grid's own dataset (its checks included).
#pragma once

#include <QString>
#include <QStringList>

namespace pelor {

class ArchiveGrid;

// False when the field cannot take the text (no such column, a value that does not fit, a
// failed post); the row is then left as the dataset leaves it.
bool WriteRecognisedField(ArchiveGrid& grid, const QString& field, const QString& text);

// The names of the grid's visible columns as its result names them, for the 识别到字段..
// entries.
QStringList VisibleFieldNames(const ArchiveGrid& grid);

}  // namespace pelor
