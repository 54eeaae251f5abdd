// SPDX-License-Identifier: GPL-3.0-or-later
// What the table copy needs to know of its destination before it writes there: the provider
// kind the destination's connection string names, the column type text of a source field on that
// kind, how a column name is quoted, and which table a copied query fills.
#pragma once

#include <QMetaType>
#include <QString>

namespace pelor {

// The destination provider kinds. SQLite is told first; the others by the provider the
// connection string names; -1 for none of them.
enum BatchProviderKind : int {
    kBatchUnknownProvider = -1,
    kBatchSqlServer = 0,
    kBatchOracle = 1,
    kBatchAccess = 2,
    kBatchSqlite = 4,  // the exchange databases written here (in place of Access files)
};

// The source field types as the copy tells them apart.
enum class BatchFieldKind {
    String,    // fixed, variable and long text
    Integer,   // whole numbers of every width, decimals
    Float,     // floating point and currency
    DateTime,  // dates, times and both
    Blob,      // bytes
    Other,     // anything else (flags, GUIDs): no type text
};

struct BatchField {
    QString name;
    BatchFieldKind kind = BatchFieldKind::Other;
    int size = 0;  // text: the declared length in characters, 0 or less when there is none
};

int DetectBatchProvider(const QString& connString);

// The field kind of a value type as the drivers report a column.
BatchFieldKind BatchFieldKindOf(QMetaType::Type type);

// The column type text of a field on a destination kind, with its leading blank; empty for a
// field kind without one and for every field on kind -1.
QString BatchColumnType(int kind, BatchFieldKind field, int size);

// A column name in a create statement: between blanks on Access, in double quotes (doubled
// inside) everywhere else.
QString BatchQuotedName(int kind, const QString& name);

// The table a query's rows go to: the text after the first "FROM" up to the first "WHERE" (or
// to the end), trimmed, in upper case.
QString BatchTableOfQuery(const QString& sql);

}  // namespace pelor
