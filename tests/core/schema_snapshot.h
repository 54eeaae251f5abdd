// SPDX-License-Identifier: GPL-3.0-or-later
// A database's schema as lines that compare: every table with its columns and row count, the
// table catalogue, every field catalogue and the function catalogue, row by row. Two databases
// hold one schema when their snapshots are equal.
#pragma once

#include "core/Database.h"

#include <QStringList>

namespace pelor::test {

// The tables as the server lists them, in lower case, sorted.
QStringList TableNames(Database& db);
QStringList SchemaSnapshot(Database& db);
// Lines only in before ("- …") and only in after ("+ …").
QStringList SnapshotDiff(const QStringList& before, const QStringList& after);

}  // namespace pelor::test
