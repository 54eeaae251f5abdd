// SPDX-License-Identifier: GPL-3.0-or-later
// What a start reads of the schema: whether a table is there, and the signs the schema work
// leaves in the database for later starts (that the first use was completed, and that the
// function names of a first run are still to be registered). The signs live in a small table of
// their own that is not in the table catalogue, so no window lists or removes them.
#pragma once

#include "core/Database.h"

#include <QString>

namespace pelor {

inline const QString kSignsTable = QStringLiteral("PELOR_SIGNS");
// Written last by a first use (or its completion) that made every table.
inline const QString kSignFirstUseComplete = QStringLiteral("FIRSTUSE_COMPLETE");
// Written by every first use; taken away once the main window registered the first run's
// function names.
inline const QString kSignFirstRunFunctions = QStringLiteral("FIRSTRUN_FUNCTIONS");

enum class TableProbe { Present, Missing, Unreadable };
// Whether the table exists, asked of the database's catalogue where the kind has one: a
// database that is locked, busy, damaged or no database at all is Unreadable, never Missing.
// The cause goes to *cause.
TableProbe ProbeTable(Database& db, const QString& table, QString* cause = nullptr);

// Whether the sign stands; false when it does not or cannot be read (*ok false then).
bool HasSchemaSign(Database& db, const QString& sign, bool* ok = nullptr);
// Sets the sign, making the table when it is missing. Inside the caller's transaction.
bool WriteSchemaSign(Database& db, const QString& sign);
// Takes the sign away; true when it is gone.
bool ClearSchemaSign(Database& db, const QString& sign);

}  // namespace pelor
