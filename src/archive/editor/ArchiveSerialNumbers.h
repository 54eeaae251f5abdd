// SPDX-License-Identifier: GPL-3.0-or-later
// The archiving serial numbers of a grid's selected rows: for the table's level the per-type
// settings name the serial column ("<level>_ZZ") and the group columns ("<level>_FL") in
// D_PATHCONFIG<c>; each row gets the largest number of its group among the archived live rows
// (and the rows numbered in the same run) plus one, as a number, padded to the width of that
// largest value. The collection's 归档 and the record editor's 归档 call it.
#pragma once

#include <QString>

namespace pelor {

class ArchiveGrid;
struct Session;

// "请先选择数据!" without a selected row. The whole run is numbered under a work lock of the table
// in one transaction (each group's largest read once, the rows numbered in order), then the grid
// saves the rows with nothing held. The largest is taken over the values that read as whole numbers (so "100"
// ranks above "99"; "A7" is passed over), with the numbers this run gave per group; the serial and
// group columns must be in the table's catalogue. The answer is always false, as callers expect.
bool SetArchiveSerialNumbers(Session& session, ArchiveGrid& grid, const QString& table);

// The number after a largest value: "007" gives "008", "99" gives "100", "" gives "1"; empty
// when the value is not a whole number.
QString NextSerialNumber(const QString& largest);

}  // namespace pelor
