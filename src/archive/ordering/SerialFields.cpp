// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ordering/SerialFields.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"

namespace pelor {

// Fills names with the trimmed CHNAME values. The list is emptied first, so a failed call leaves
// it empty, and the table name is checked before it is joined into the statement, since it cannot
// be bound.
bool SerialFieldNames(Session& s, const QString& fieldTable, QStringList& names)
{
    names.clear();
    Query q(s.db());
    if (!IsPlainIdentifier(fieldTable)
        || !q.open(QStringLiteral("SELECT CHNAME FROM ") + fieldTable
                   + QStringLiteral(" WHERE FCATTR<>21 AND FIELDTYPE<>11 ORDER BY DID"))) {
        MsgInfo(s.prompter, QStringLiteral("打开字段表出错!"));
        return false;
    }
    for (; !q.eof(); q.next())
        names << q.text(QStringLiteral("CHNAME")).trimmed();
    return true;
}

}  // namespace pelor
