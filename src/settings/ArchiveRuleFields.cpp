// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveRuleFields.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

// Reads a table's field catalogue into a list for the rule windows, with the scope choosing the
// FCATTR filter.
bool ReadRuleFields(Session& session, const QString& table, FieldScope scope, TArrColInfo& out)
{
    const QString catalogue = QStringLiteral("F_") + table;
    // The name becomes part of the SQL text, so it is checked before use.
    if (table.isEmpty() || !IsPlainIdentifier(catalogue))
        return false;
    const QString where = scope == FieldScope::BelowSystem ? QStringLiteral("FCATTR<21")
                                                            : QStringLiteral("FCATTR<>21");
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT FIELDNAME,CHNAME FROM ") + catalogue + QStringLiteral(" WHERE ")
                + where + QStringLiteral(" ORDER BY DID")))
        return false;
    TArrColInfo fields;
    for (; !q.eof(); q.next())
        fields.append({TrimLow(q.text(QStringLiteral("FIELDNAME"))), TrimLow(q.text(QStringLiteral("CHNAME")))});
    // Appends, so entries already in out stay in front; callers wanting a fresh list clear it
    // first.
    out += fields;
    return true;
}

}  // namespace pelor
