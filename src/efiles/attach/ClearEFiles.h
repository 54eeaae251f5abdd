// SPDX-License-Identifier: GPL-3.0-or-later
// Clearing the electronic files of records (their index rows set to STATUS 1 with the clearing
// user and time, a recycle-bin row kept for each record) and purging recycled files for good.
#pragma once
#include <QString>

namespace pelor {

struct Session;
class GridAccess;
class Progress;

// Clears the live files of one record. deletionTime empty: the server's time. With logged the
// log and recycle-bin rows are written first (a recycle-bin row that fails asks whether to clear
// without it). All or nothing (a savepoint inside the caller's transaction); true when cleared.
bool ClearRecordEFiles(Session& s, const QString& libCode, const QString& recordTable, int recordDid,
                       const QString& deletionTime, bool logged);

// Clears the files of the grid's selected rows after the right check and the question, in one
// transaction with their recycle-bin and log rows, ATTACHED set to 0 on the rows that have it.
// The progress is the shared processing form. True when committed; the caller reloads the grid.
bool ClearSelectedEFiles(Session& s, const QString& libCode, const QString& recordTable, GridAccess* grid,
                         Progress& progress);

// Removes the recycled files of record DID (their server files and index rows) and, unless the
// table is an index table itself, the recycled record. A server file another index row still
// names (a copied or handed-over record's) stays. 1 when done, 0 when a statement failed.
int PurgeRecycledRecord(Session& s, const QString& table, const QString& libCode, int did);

}  // namespace pelor
