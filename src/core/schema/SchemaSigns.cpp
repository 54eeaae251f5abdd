// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemaSigns.h"

#include "core/DbRoutines.h"
#include "core/Query.h"

namespace pelor {

// Finds out whether a table can be used and keeps named signs as rows of kSignsTable. The sign
// routines all probe that table first, because a missing table simply means that no sign is set,
// while an unreadable one is a failure. WriteSchemaSign creates the table on demand and calls
// HasSchemaSign, so writing the same sign twice leaves one row.
TableProbe ProbeTable(Database& db, const QString& table, QString* cause)
{
    const auto unreadable = [&] {
        if (cause)
            *cause = db.lastError();
        return TableProbe::Unreadable;
    };
    if (!db.isOpen() || !IsPlainIdentifier(table))
        return unreadable();
    const QString lookup = db.dialect().tableLookup();
    // Without a catalogue query the answer comes from TableExists, which can tell only Present
    // from Missing.
    if (lookup.isEmpty())
        return TableExists(db, table) ? TableProbe::Present : TableProbe::Missing;
    // Inside a transaction a failure is undone alone.
    bool listed = false;
    if (!TryStep(db, [&] {
            Query q(db);
            if (!q.open(lookup, {table}))
                return false;
            // The step succeeds even when no row comes back; only a query that cannot be opened
            // counts as unreadable.
            listed = !q.eof();
            return true;
        }))
        return unreadable();
    if (!listed)
        return TableProbe::Missing;
    // Listed: it must be readable too.
    const QString probe = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0");
    db.freshInTransaction(probe);
    // The condition 1=0 returns no rows, so this tests access to the table without fetching its
    // data.
    if (!TryStep(db, [&] {
            Query q(db);
            return q.open(probe);
        }))
        return unreadable();
    return TableProbe::Present;
}

bool HasSchemaSign(Database& db, const QString& sign, bool* ok)
{
    // Set to false first, so that each early return below reports a failure unless it says
    // otherwise.
    if (ok)
        *ok = false;
    const TableProbe table = ProbeTable(db, kSignsTable);
    // Missing gives false with *ok true; Unreadable gives false with *ok false.
    if (table != TableProbe::Present) {
        // No table is no sign.
        if (ok)
            *ok = table == TableProbe::Missing;
        return false;
    }
    Query q(db);
    if (!q.open(QStringLiteral("SELECT SIGNNAME FROM ") + kSignsTable
                    + QStringLiteral(" WHERE SIGNNAME=?"),
                {sign}))
        return false;
    if (ok)
        *ok = true;
    return !q.eof();
}

bool WriteSchemaSign(Database& db, const QString& sign)
{
    const TableProbe table = ProbeTable(db, kSignsTable);
    if (table == TableProbe::Unreadable)
        return false;
    if (table == TableProbe::Missing
        && !db.exec(QStringLiteral("CREATE TABLE ") + kSignsTable + QStringLiteral(" (SIGNNAME")
                    + db.dialect().columnType(1, QStringLiteral("60"))
                    + QStringLiteral(" NOT NULL PRIMARY KEY)")))
        return false;
    bool ok = false;
    // A sign already there returns true without an insert, and a failed look-up returns false.
    // Only a clear "not there" goes on to the insert.
    if (HasSchemaSign(db, sign, &ok) || !ok)
        return ok;
    return db.exec(QStringLiteral("INSERT INTO ") + kSignsTable + QStringLiteral("(SIGNNAME) VALUES(?)"),
                   {sign});
}

bool ClearSchemaSign(Database& db, const QString& sign)
{
    const TableProbe table = ProbeTable(db, kSignsTable);
    // With no table there is no sign to remove, which counts as success; an unreadable table does
    // not.
    if (table != TableProbe::Present)
        return table == TableProbe::Missing;
    return db.exec(QStringLiteral("DELETE FROM ") + kSignsTable + QStringLiteral(" WHERE SIGNNAME=?"),
                   {sign});
}

}  // namespace pelor
