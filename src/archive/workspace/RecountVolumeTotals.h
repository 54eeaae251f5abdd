// SPDX-License-Identifier: GPL-3.0-or-later
// The count roll-up of a volume: the fields that the field correspondence gives the rule 总数量
// from the file table take the number of the volume's files that a condition selects.
#pragma once

#include <QString>
#include <QVariantList>

namespace pelor {

class Database;

// Reads the 总数量 rules from fileTable to volumeTable; none: nothing to do (true). Counts the
// rows of fileTable where condition holds (its "?" take condBinds) and writes the count into
// every rule's destination in one UPDATE of row volumeDid. A rule naming a column the volume
// table lacks leaves the volume unchanged (true: nothing to write). False when a statement failed
// or a table name is no plain identifier.
bool RecountVolumeTotals(Database& db, int volumeDid, const QString& condition, const QString& volumeTable,
                         const QString& fileTable, const QVariantList& condBinds = {});

}  // namespace pelor
