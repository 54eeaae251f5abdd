// SPDX-License-Identifier: GPL-3.0-or-later
#include "table_columns.h"

#include "schema_probe.h"

namespace pelor::test {

// Turns each column that ReadColumns returns into one text, keeping their order, so no columns
// give an empty list; nothing is cached between calls.
QStringList DescribeColumns(Database& db, const QString& table)
{
    QStringList out;
    for (const ColumnInfo& c : ReadColumns(db, table))
        out << c.name.toUpper() + QLatin1Char(' ') + c.type + (c.notNull ? QStringLiteral(" NOT NULL") : QString())
                   + (c.primaryKey ? QStringLiteral(" KEY") : QString());
    return out;
}

}  // namespace pelor::test
