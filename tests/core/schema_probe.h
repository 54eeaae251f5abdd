// SPDX-License-Identifier: GPL-3.0-or-later
// Reads back what a database made of a table: its columns in order with the type, NOT NULL and
// primary key the server reports, from the server's own catalogue.
#pragma once

#include "core/Database.h"
#include "core/schema/TableDefs.h"

#include <QList>
#include <QString>
#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace pelor::test {

struct ColumnInfo {
    QString name;  // as the server keeps it (PostgreSQL folds unquoted names to lower case)
    QString type;  // as the dialect writes it, in lower case: "varchar(64)", "int", "timestamp"
    bool notNull = false;
    bool primaryKey = false;
};

QList<ColumnInfo> ReadColumns(Database& db, const QString& table);

// The catalogue rows of a field catalogue, in DID order, as definitions (READONLYCOLS aside).
struct CatalogueRow {
    int did = 0;
    FieldDef field;
    QString readOnlyCols;
};
QList<CatalogueRow> ReadCatalogue(Database& db, const QString& catalogue);

}  // namespace pelor::test
