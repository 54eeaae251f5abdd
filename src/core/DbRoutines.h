// SPDX-License-Identifier: GPL-3.0-or-later
// The shared database routines every module calls. None shows a message or lets a database
// error escape: each answers false, 0, -1, an empty text or the local clock, and the caller
// decides what to tell the user. Values are always bound; table and column names must be
// plain identifiers.
#pragma once

#include "core/Query.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace pelor {

class TDM_Conn;

// Runs a statement on the query. A text whose first six characters, lower-cased, are not
// "select" is executed (true when it ran) and the query closed; a select is opened and
// answers true only when rows came back (an empty result stays open and empty).
bool OpenSql(const QString& sql, Query& query, const QVariantList& binds = {});
// Opens a statement prepared; true when it opened, with or without rows.
bool OpenSqlPrepared(const QString& sql, Query& query, const QVariantList& binds = {});

// The largest value of a column: 0 for an empty table, -1 when the statement fails. The
// condition is appended after " Where " unchanged; its values come bound.
int GetMaxId(Database& db, const QString& table, const QString& field,
             const QString& condition = {}, const QVariantList& binds = {});
int GetMaxId(TDM_Conn& dm, const QString& table, const QString& field,
             const QString& condition = {}, const QVariantList& binds = {});

// Runs a lock statement of the dialect (lockTable, workLock) inside the open transaction; an
// empty one, where starting the transaction has locked already, needs nothing.
bool TakeLock(Database& db, const QString& lockStatement);

// Probes a table with a select that returns no rows.
bool TableExists(Database& db, const QString& table);
// True when a row has the value; also true when the probe cannot be run.
bool ValueExists(Database& db, const QString& table, const QString& field, const QVariant& value);
// The server clock by kind; the local clock, read at entry, when there is none or it fails.
QDateTime GetServerTime(Database& db, const Clock& clock);
// Drops a table; errors are ignored.
void DropTable(Database& db, const QString& name);
// The first name prefix + n, n from 0, that neither the table catalogue lists nor exists.
QString GetFreeTableName(Database& db, const QString& prefix);
// An OLE DB style connection string for a kind; empty for a kind without one.
QString BuildConnString(int kind, const QString& server, const QString& database,
                        const QString& user, const QString& password, const QString& port);
// This workstation's IPv4 address, or an empty text.
QString GetLocalIp();

// True for a name made of letters, digits, underscores and dots (schema.table), not beginning
// with a digit: the only names the routines put into statement text.
bool IsPlainIdentifier(const QString& name);

}  // namespace pelor
