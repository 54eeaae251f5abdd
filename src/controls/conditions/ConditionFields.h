// SPDX-License-Identifier: GPL-3.0-or-later
// The columns a condition builder offers (the user columns of F_<table> without large objects,
// in catalogue order) and the code values of a text column that has a code table.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;

struct ConditionField {
    QString fieldName;  // trimmed; a plain identifier
    QString chName;     // trimmed display name
    int fieldType = 0;
};

// The searchable columns of the table; false when the catalogue cannot be read (the table name
// no plain identifier, no F_<table>). Rows whose FIELDNAME is no plain identifier are left out:
// only such names enter the condition's text.
bool LoadConditionFields(Session& session, const QString& table, QList<ConditionField>& fields);

// The values of the code table that S_TBLCODE gives the column (by its display name) of the
// table: the column DESSHOW, or DESCODE when DESSHOW is blank. Empty when the column has no code
// table, or when the code table is not catalogued or the column no plain identifier.
// found: whether S_TBLCODE names one; read: whether its values were read.
QStringList CodeValuesOf(Session& session, const QString& table, const QString& chName, bool* found = nullptr,
                         bool* read = nullptr);

}  // namespace pelor
