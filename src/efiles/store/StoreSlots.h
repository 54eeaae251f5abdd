// SPDX-License-Identifier: GPL-3.0-or-later
// Slots of a storage database: files live in store tables E_DB<n> of 3000 rows at most, and
// the index E_DBINDEX (DID n, COUNT the slots of E_DB<n> handed out) says where the next one
// goes. Taking a slot is safe between clients: a slot is raised only while its table is below
// the limit and only one client's raise counts; a new store table comes with its index row in
// one transaction, and a client that loses the race to make it reads the index again.
#pragma once

#include "core/DbKind.h"

#include <QString>

namespace pelor {

class Database;

inline constexpr int kStoreTableSlots = 3000;

// The next slot: store number and slot as text. Rebuilds a missing index from the store tables
// there are first. False when no slot could be had.
bool ReserveStoreSlot(Database& db, QString& storeNumber, QString& slot, DbKind kind);

// Makes E_DB<number> with a unique index on DID (and, on PostgreSQL, its files kept
// uncompressed, so that a slice of one is read without the rest) inside the caller's work.
bool CreateStoreTable(Database& db, const QString& number, DbKind kind);

}  // namespace pelor
