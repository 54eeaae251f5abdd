// SPDX-License-Identifier: GPL-3.0-or-later
// Files in a storage database: one row of a store table E_DB<n> per file (DID the slot, EFILE
// the bytes, EFILESIZE their number). A file travels in 1 MiB pieces both ways, so that none
// is held in memory whole: on PostgreSQL by a binary COPY out and slices of the value back,
// on SQLite through the blob of the row itself.
#pragma once

#include <QString>

namespace pelor {

class Database;
struct TFWQPZ;

// The largest file the store takes (a PostgreSQL value holds at most 1 GiB).
inline constexpr qint64 kMostStoredBytes = qint64(1) << 30;
inline constexpr qint64 kStorePiece = qint64(1) << 20;

// Stores the local file in the next slot of the store: storeTable "E_DB" + number, slot its
// row. The slot stays "-1" unless the file was stored (a missing, empty or too large file, no
// store, no slot, a failed write); a slot taken for a failed write is not given back.
void StoreFileInDatabase(const QString& localPath, QString& storeTable, const TFWQPZ& c, QString& slot,
                         Database* store);

// Writes the file of a slot to localPath, through "<localPath>.part" renamed when whole. False
// when the table or slot is no store name, the row is missing, empty, or does not hold the
// size written with it.
bool ReadFileFromDatabase(Database& db, const QString& storeTable, const QString& slot, const QString& localPath);

}  // namespace pelor
