// SPDX-License-Identifier: GPL-3.0-or-later
// The condition of the direct search: one grid row per searchable column (operator and value),
// and the any-field row that looks for its words in every user column. Every value is written
// as a literal of the dialect after it has been split and cut, so no cut can fall inside a
// doubled quote; columns that hold no text are read through the cast to text under the
// pattern operators, and tested for emptiness by their type.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

class Dialect;
struct Session;

// One row of the direct-search grid.
struct DirectRow {
    QString caption;    // the column's display name (column 0 of the grid)
    QString fieldName;  // the upper-case FIELDNAME; "ANY" for the any-field row
    int fieldType = 1;
    QString op;     // column 1
    QString value;  // column 2
};

// The ten operators in the order the drop-down lists them; the first is the default.
const QStringList& DirectOperators();
QString DefaultDirectOperator();

struct DirectConditionResult {
    QString condition;        // " 1=1 " and one " AND " term per row that gives one
    bool rangeError = false;  // a 范围 row yielded neither bound: the search stops
};

// The condition of rows 1 to the last of the grid (row 0, the any-field row, is left to
// AnyFieldCondition).
DirectConditionResult BuildDirectCondition(const Dialect& dialect, const QString& table,
                                           const QList<DirectRow>& rows);

// The any-field term of a value: its words looked for in every user column of the table, as
// " (" terms joined by OR ") ". A catalogue that cannot be read gives no terms (" () ", which
// the count test refuses).
QString AnyFieldCondition(Session& session, const QString& table, const QString& value);

// The text of a search value as it is split: trimmed, the first full-width comma made ",".
QString DirectValue(const QString& cell);

// Splits at the separator, each piece trimmed; after each separator the rest is taken up to
// 300 characters.
QStringList SplitSearchWords(const QString& value, QChar separator);

}  // namespace pelor
