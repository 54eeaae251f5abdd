// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowNumbers.h"

#include "core/DbRoutines.h"

namespace pelor {

int InsertNumberedRows(Database& db, const QString& table, int count,
                       const std::function<bool(int)>& insert, const QString& field)
{
    if (!IsPlainIdentifier(table) || count < 1)
        return -1;
    Transaction tx(db);
    if (!tx.ok())
        return -1;
    if (!TakeLock(db, db.dialect().lockTable(table)))
        return -1;
    const int max = GetMaxId(db, table, field);
    if (max < 0)
        return -1;
    const int first = max + 1;
    if (!insert(first) || !tx.commit())
        return -1;
    return first;
}

int InsertNumberedRow(Database& db, const QString& table, const std::function<bool(int)>& insert,
                      const QString& field)
{
    return InsertNumberedRows(db, table, 1, insert, field);
}

}  // namespace pelor
