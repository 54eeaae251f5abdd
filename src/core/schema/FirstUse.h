// SPDX-License-Identifier: GPL-3.0-or-later
// The first use of a database: the table catalogue S_ALL and the first-use set of system,
// parameter, document and electronic-file index tables with their standard rows, made in one
// fixed order. The schema upgrade of every start adds the rest.
//
// A table counts as made when it exists and S_ALL lists it, and each table is made in a step of
// its own, whole or not at all. So a first use that failed half way can be completed later: the
// tables already made are kept, the rest are made. The last table of the set, E_FILEQT2, is the
// sign that the first use is complete.
#pragma once

#include "core/Session.h"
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

// The parts, for a builder inside the caller's schema work. Tables that are already made are
// skipped. The user table needs the super user's password in its stored form.
bool CreateSystemTables(SchemaBuilder& builder, const std::optional<QString>& storedPassword);
bool CreateParameterTables(SchemaBuilder& builder);
// The document tables and the two electronic-file index tables; then the two document-library
// rows of W_WJKGL, whatever the tables gave, when the table holds none yet.
bool CreateDocumentTables(SchemaBuilder& builder);

// Whether the first use of this database is complete: E_FILEQT2 exists and S_ALL lists it.
bool IsFirstUseComplete(Database& db);
// Whether a table of the first-use set counts as made: it exists and S_ALL lists it.
bool IsTableMade(Database& db, const QString& table);

// The tables of each part, in the order they are made.
const QStringList& FirstUseSystemTables();
const QStringList& FirstUseParameterTables();
const QStringList& FirstUseDocumentTables();

}  // namespace pelor
