// SPDX-License-Identifier: GPL-3.0-or-later
// The first use of a database: the table catalogue S_ALL and the first-use set of system,
// parameter, document and electronic-file index tables with their standard rows, made in one
// fixed order. The schema upgrade of every start adds the rest.
//
// A table counts as made when it exists and S_ALL lists it, and each table is made in a step of
// its own, whole or not at all. So a first use that failed half way can be completed later: the
// tables already made are kept, the rest are made. A table of the set that exists with rows is
// never dropped: it is taken into the catalogue as it stands. A sign written last, with the
// library rows, tells later starts that the first use is complete.
#pragma once

#include "core/Session.h"
#include "core/Startup.h"
#include "core/schema/SchemaBuilder.h"
#include "core/schema/SuperUser.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pelor {

// The whole first use, or the completion of one that stopped: S_ALL, then the system tables,
// the parameter tables and the document tables. The super user's password is settled before
// anything is made (a cancel makes nothing). Each part runs only while everything before it
// succeeded; the first failing table has shown its boxes and ends the chain with false, and
// the tables made before it stay.
bool CreateSystemDatabase(const Session& session, const SuperUserPasswordSource& password);

// Which tables of the set a run makes: those not made yet (a first use or its completion), or
// only those that S_ALL lists but that are gone (dropped by hand since).
enum class TableScope { Unmade, Dropped };

// The parts, for a builder inside the caller's schema work. Tables that are already made are
// skipped. The user table needs the super user's password in its stored form.
bool CreateSystemTables(SchemaBuilder& builder, const std::optional<QString>& storedPassword,
                        TableScope scope = TableScope::Unmade);
bool CreateParameterTables(SchemaBuilder& builder, TableScope scope = TableScope::Unmade);
// The document tables and the two electronic-file index tables; then the two document-library
// rows of W_WJKGL, whatever the tables gave, when the table holds none yet. Answers the
// tables' result.
bool CreateDocumentTables(SchemaBuilder& builder);

// The first-use tables that S_ALL lists but that are gone, made again with their standard
// rows, under the schema lock. True when every one was made.
bool RemakeDroppedTables(const Session& session, const SuperUserPasswordSource& password);

// What a start finds: a complete first use, one with tables dropped since, a first use that
// stopped (or tables of the set without S_ALL), nothing (a first use), or a database that
// cannot be read (the cause in *cause).
SchemaAtStart ProbeFirstUse(Database& db, QString* cause = nullptr);

// Whether the first use of this database is complete: its sign stands, or every table of the
// set is made.
bool IsFirstUseComplete(Database& db);
// Whether a table of the first-use set counts as made: it exists and S_ALL lists it.
bool IsTableMade(Database& db, const QString& table);

// The tables of each part, in the order they are made.
const QStringList& FirstUseSystemTables();
const QStringList& FirstUseParameterTables();
const QStringList& FirstUseDocumentTables();

}  // namespace pelor
