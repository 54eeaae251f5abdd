// SPDX-License-Identifier: GPL-3.0-or-later
// The support tables of one archive type, the electronic-file index tables, the storeroom link
// table of an archive type and the electronic-file store tables.
#pragma once

#include "core/DbKind.h"
#include "core/Session.h"
#include "core/schema/SchemaBuilder.h"

#include <QString>

namespace pelor {

// Makes the tables of an archive type in this order: D_PATHCONFIG, D_WBX, D_CLASSIFY, D_DHGZ,
// D_PXZD and D_FZZD followed by the code, then the index table E_FILE + code; tables of the code
// that exist are replaced empty. Stops at the first failure (which has shown its boxes) and
// answers false; the tables made before it stay.
bool CreateArchiveTypeTables(const Session& session, const QString& code, const QString& typeName);

// The electronic-file index table of the given name (E_FILE + code, E_FILEQT1, …), replacing one
// that exists, with a non-unique index on PID.
bool CreateEFileIndexTable(SchemaBuilder& builder, const QString& table);
// The name of that index: "IX_" + table + "_PID".
QString EFileParentIndexName(const QString& table);

// The store table E_DB + number on a storage connection with the column types of kind. An
// existing table is not dropped: the statement fails then. False on any error, without a
// message; the number must be a decimal number.
bool CreateEFileStoreTable(Database& db, const QString& number, DbKind kind);
// The store index table E_DBINDEX; false on an error, whose text db.lastError() keeps.
bool CreateEFileStoreIndex(Database& db, DbKind kind);
// The statements of the two: empty for a number that is not a decimal number.
QString EFileStoreTableStatement(const QString& number, DbKind kind);
QString EFileStoreIndexStatement(DbKind kind);

// The link of shelf positions to the records of an archive type, S_KFDADUIYING + code, with the
// shared catalogue F_S_KFDADUIYING and an index on PID. False, with nothing changed, when the
// table exists; a failing index does not change the answer.
bool CreateStoreroomLinkTable(const Session& session, const QString& code);

}  // namespace pelor
