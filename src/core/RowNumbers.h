// SPDX-License-Identifier: GPL-3.0-or-later
// New row numbers stay "largest plus one", as other programs sharing the database number rows,
// and taking one is safe between clients. On PostgreSQL a sequence per numbered table hands
// them out (made on first use, kept past the table's largest number, set past it again when a
// number collides), so no lock outlives the number; elsewhere the table is locked inside the
// inserting transaction (SQLite: the write lock of an immediate transaction).
#pragma once

#include "core/Database.h"

#include <functional>

namespace pelor {

// Numbers and inserts one row: insert(number) writes the row and answers whether it did.
// Runs in its own transaction, or in a savepoint of the caller's. The number, or -1 when
// anything failed (and nothing was written).
int InsertNumberedRow(Database& db, const QString& table, const std::function<bool(int)>& insert,
                      const QString& field = QStringLiteral("DID"));

// The same for a batch: insert(first) writes count rows numbered first, first+1, …
int InsertNumberedRows(Database& db, const QString& table, int count,
                       const std::function<bool(int)>& insert,
                       const QString& field = QStringLiteral("DID"));

// count consecutive numbers for rows the caller writes itself, above every number of the
// table: taken from the table's sequence where there is one; elsewhere only inside the caller's
// transaction, whose lock keeps them free until it ends (the table's largest number read once
// for the block). The first number, or -1 when none can be taken so (the caller numbers its rows
// one at a time then).
int TakeRowNumbers(Database& db, const QString& table, int count,
                   const QString& field = QStringLiteral("DID"));

}  // namespace pelor
