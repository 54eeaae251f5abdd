// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/workspace/RecountVolumeTotals.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"

#include <QSet>

namespace pelor {

// Finds the destination fields, checks them against the volume table, counts the files and writes
// the result, and no step before the final UPDATE changes data. Table and field names cannot be
// bound as values, so they are joined into the SQL after a test for plain identifiers; the
// condition is joined in as the caller wrote it.
bool RecountVolumeTotals(Database& db, int volumeDid, const QString& condition, const QString& volumeTable,
                         const QString& fileTable, const QVariantList& condBinds)
{
    if (!IsPlainIdentifier(volumeTable) || !IsPlainIdentifier(fileTable))
        return false;
    QStringList targets;
    {
        Query rules(db);
        if (!rules.open(QStringLiteral("Select SFIELD, DFIELD, DYGZ From S_DAWJKZDDY Where SRCTBL=? And DSTTBL=? "
                                       "And DYGZ=?"),
                        {fileTable, volumeTable, QStringLiteral("总数量")}))
            return false;
        for (; !rules.eof(); rules.next())
            targets << rules.text(QStringLiteral("DFIELD")).trimmed();
    }
    // Leaves before the column check and the count, as there is no field to fill.
    if (targets.isEmpty())
        return true;
    QSet<QString> columns;
    {
        Query shape(db);
        // A condition that is never true returns the column names without reading rows. They are
        // kept in upper case so that the comparison below ignores case.
        if (!shape.open(QStringLiteral("SELECT * FROM ") + volumeTable + QStringLiteral(" WHERE 1=0")))
            return false;
        for (int i = 0; i < shape.columnCount(); ++i)
            columns.insert(shape.columnName(i).toUpper());
    }
    bool ok = false;
    const QVariant count = db.scalar(QStringLiteral("Select Count(DID) as Cunt From ") + fileTable
                                         + QStringLiteral(" Where ") + condition,
                                     condBinds, &ok);
    // The flag tells a failed statement from a genuine count of 0, which is written like any
    // other.
    if (!ok)
        return false;
    QStringList assignments;
    QVariantList binds;
    for (const QString& field : std::as_const(targets)) {
        // A rule naming no column of the volume table stops the whole update.
        if (!IsPlainIdentifier(field) || !columns.contains(field.toUpper()))
            return true;
        assignments << field + QStringLiteral("=?");
        binds << count.toLongLong();
    }
    // The DID goes last to match the order of the question marks: fields A and B with 7 files give
    // "Set A=?,B=? Where DID=?" and the values 7, 7, DID.
    binds << volumeDid;
    return db.exec(QStringLiteral("Update ") + volumeTable + QStringLiteral(" Set ") + assignments.join(QLatin1Char(','))
                       + QStringLiteral(" Where DID=?"),
                   binds);
}

}  // namespace pelor
