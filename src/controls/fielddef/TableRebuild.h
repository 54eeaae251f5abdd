// SPDX-License-Identifier: GPL-3.0-or-later
// Changing a column's type or NOT NULL where the database can only do it by making the table
// anew (SQLite): inside the caller's transaction, the table is created under a new name from the
// new definition, the rows are copied, the old table dropped, the new one renamed, and the
// table's own indexes made again.
#pragma once

#include "controls/fielddef/FieldDefStatements.h"
#include "core/Database.h"

namespace pelor {

// `kept` names the columns whose values are copied (those the old table has). False on the
// first failing statement; the caller's transaction then undoes every step.
bool RebuildTable(Database& db, const QString& table, const QList<FdColumn>& columns,
                  const QStringList& kept);

}  // namespace pelor
