// SPDX-License-Identifier: GPL-3.0-or-later
// What the field-settings windows share: the rewrite of a table's settings rows as one
// transaction with one block of row numbers, the field names of a table's Chinese names read at
// once, and the moving of a list row.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>

namespace pelor {

struct Session;

struct RewriteOutcome {
    bool ok = false;
    int inserted = 0;
    QString error;  // the database's text when the rewrite failed
};

// In one transaction: runs deleteSql, then inserts the rows into the numbered table (each row's
// values after its DID, the DIDs one block from the row allocator). Any failure undoes all of it.
RewriteOutcome RewriteNumberedRows(Session& session, const QString& deleteSql,
                                   const QVariantList& deleteBinds, const QString& table,
                                   const QString& insertSql, const QList<QVariantList>& rows);

// Chinese name -> FIELDNAME of the user fields of Table, the first of a name twice in catalogue
// order; empty when the catalogue cannot be read.
QHash<QString, QString> FieldNamesByChName(Session& session, const QString& table);

// Swaps row Index with the one before (Step -1) or after (+1); the row's index afterwards, or
// Index unchanged when there is no such neighbour (or no row).
template <class T>
int MoveRow(QList<T>& rows, int index, int step)
{
    const int other = index + step;
    if (index < 0 || index >= rows.size() || other < 0 || other >= rows.size())
        return index;
    rows.swapItemsAt(index, other);
    return other;
}

// A text that binds as an empty text, never as NULL.
QString NonNullText(const QString& s);

}  // namespace pelor
