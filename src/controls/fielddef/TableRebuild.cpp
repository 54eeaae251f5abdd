// SPDX-License-Identifier: GPL-3.0-or-later
#include "TableRebuild.h"

#include "core/Query.h"

namespace pelor {

namespace {

// Drops a table whose rows were just copied. The copies live on, so its pages need not be
// overwritten one by one as they are freed (this platform's SQLite overwrites every freed page,
// which doubles the rebuild); FAST still clears what costs no extra writing.
bool dropCopiedTable(Database& db, const QString& table)
{
    bool ok = false;
    const int secure = db.scalar(QStringLiteral("PRAGMA secure_delete"), {}, &ok).toInt();
    db.exec(QStringLiteral("PRAGMA secure_delete=FAST"));
    const bool dropped = db.exec(QStringLiteral("DROP TABLE ") + table);
    if (ok)
        db.exec(QStringLiteral("PRAGMA secure_delete=%1").arg(secure));
    return dropped;
}

}  // namespace

bool RebuildTable(Database& db, const QString& table, const QList<FdColumn>& columns,
                  const QStringList& kept)
{
    const Dialect& d = db.dialect();
    // Only the kind that rebuilds (SQLite) comes here, so its own catalogue is asked.
    QStringList indexes;
    {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND sql IS "
                                   "NOT NULL AND UPPER(tbl_name)=UPPER(?)"),
                    {table}))
            return false;
        for (; !q.eof(); q.next())
            indexes.append(q.value(0).toString());
    }
    QStringList names;
    for (const QString& k : kept)
        names.append(d.sqlName(k));
    const QString list = names.join(QLatin1Char(','));
    const QString fresh = table + QStringLiteral("_REBUILT");
    if (!db.exec(CreateTableSql(d, fresh, columns)))
        return false;
    if (!list.isEmpty()
        && !db.exec(QStringLiteral("INSERT INTO %1(%2) SELECT %2 FROM %3").arg(fresh, list, table)))
        return false;
    if (!dropCopiedTable(db, table)
        || !db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(fresh, table)))
        return false;
    for (const QString& sql : indexes)
        if (!db.exec(sql))
            return false;
    return true;
}

}  // namespace pelor
