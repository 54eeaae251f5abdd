// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConditionFields.h"

#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

// Clears the list before the first check, so a false result leaves it empty, and a true result can
// still come with no columns when the catalogue has no usable row.
bool LoadConditionFields(Session& session, const QString& table, QList<ConditionField>& fields)
{
    fields.clear();
    const QString catalogue = QStringLiteral("F_") + TrimLow(table);
    // The name becomes part of the SQL text, where a bound parameter cannot stand for a table, so
    // it is checked before the query is built.
    if (!IsPlainIdentifier(catalogue))
        return false;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME,CHNAME,FIELDTYPE FROM ") + catalogue
                + QStringLiteral(" WHERE FCATTR<21 AND FIELDTYPE<>15 ORDER BY DID")))
        return false;
    for (; !q.eof(); q.next()) {
        const ConditionField f{TrimLow(q.text(QStringLiteral("FIELDNAME"))),
                               TrimLow(q.text(QStringLiteral("CHNAME"))),
                               q.integer(QStringLiteral("FIELDTYPE"))};
        if (IsPlainIdentifier(f.fieldName))
            fields.append(f);
    }
    return true;
}

QStringList CodeValuesOf(Session& session, const QString& table, const QString& chName, bool* found, bool* read)
{
    QStringList values;
    if (found)
        *found = false;
    if (read)
        *read = false;
    Query rule(session.db());
    // The rows are ordered by DID and only the first is read, so the lowest DID decides when a
    // column has several entries. chName is compared as passed, while the table name is trimmed
    // first.
    if (!rule.open(QStringLiteral("SELECT CODETBL,DESCODE,DESSHOW FROM S_TBLCODE WHERE ")
                       + session.dialect().equalsIgnoringCase(QStringLiteral("TBLNAME"))
                       + QStringLiteral(" AND SRCFIELDNAME=? ORDER BY DID"),
                   {TrimLow(table), chName})
        || rule.eof())
        return values;
    // Set before the names are checked, so found true with read false tells the caller that a code
    // table is named but gave no values.
    if (found)
        *found = true;
    const QString codeTable = TrimLow(rule.text(QStringLiteral("CODETBL")));
    QString column = TrimLow(rule.text(QStringLiteral("DESSHOW")));
    if (column.isEmpty())
        column = TrimLow(rule.text(QStringLiteral("DESCODE")));
    rule.close();
    if (!IsPlainIdentifier(column) || !IsCataloguedTable(session, codeTable))
        return values;
    Query codes(session.db());
    if (!codes.open(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + codeTable))
        return values;
    // Values keep the order the database returns them in; blanks and duplicates stay. An empty
    // code table still ends with read true.
    for (; !codes.eof(); codes.next())
        values.append(codes.value(0).toString());
    if (read)
        *read = true;
    return values;
}

}  // namespace pelor
