// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingRows.h"

#include "core/Lookups.h"
#include "core/RowNumbers.h"
#include "core/Session.h"

namespace pelor {

// Replaces a table's settings rows as a whole and supplies helpers for building such rows. The
// delete runs first, then the inserts under consecutive DIDs, then the commit. A failure at any
// step goes through fail, which takes the error text before the rollback can replace it.
RewriteOutcome RewriteNumberedRows(Session& session, const QString& deleteSql,
                                   const QVariantList& deleteBinds, const QString& table,
                                   const QString& insertSql, const QList<QVariantList>& rows)
{
    Database& db = session.db();
    RewriteOutcome out;
    Transaction tx(db);
    auto fail = [&] {
        out.error = db.lastError();
        tx.rollback();
        return out;
    };
    if (!tx.ok() || !db.exec(deleteSql, deleteBinds))
        return fail();
    // Without rows the rewrite is just the delete and still succeeds, with inserted 0.
    if (!rows.isEmpty()) {
        const int first = InsertNumberedRows(db, table, int(rows.size()), [&](int did) {
            for (int i = 0; i < rows.size(); ++i) {
                // did is the first number of the block: with 40, three rows get 40, 41 and 42. It
                // is bound ahead of the row's values, so insertSql must name the DID first.
                if (!db.exec(insertSql, QVariantList{did + i} + rows[i]))
                    return false;
            }
            return true;
        });
        if (first < 0)
            return fail();
    }
    if (!tx.commit())
        return fail();
    out.ok = true;
    out.inserted = int(rows.size());
    return out;
}

QHash<QString, QString> FieldNamesByChName(Session& session, const QString& table)
{
    QHash<QString, QString> names;
    for (const TColInfo& c : GetUserColumns(session, table)) {
        if (!c.ChName.isEmpty() && !names.contains(c.ChName))
            names.insert(c.ChName, c.FieldName);
    }
    return names;
}

QString NonNullText(const QString& s)
{
    return s.isNull() ? QStringLiteral("") : s;
}

}  // namespace pelor
