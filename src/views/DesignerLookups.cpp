// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignerLookups.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "views/ViewCatalogue.h"

namespace pelor::views {

// Answers the dialogs' questions about libraries and fields, each call with a query of its own.
// Where several catalogue rows match, the one with the lowest DID wins, and names come back
// trimmed. Only FindLibTable tells a failed query from a missing row; OptionLibrary relies on that
// to clear its names in one case and throw in the other.
std::optional<QString> FindLibTable(ViewContext& ctx, const QString& chName)
{
    Query q(ctx.db());
    if (!q.open(QStringLiteral("SELECT TBLENNAME FROM S_ALL WHERE TBLCHNAME=? AND TBLTYPE=? ORDER BY DID"),
                {chName, 2}))
        return std::nullopt;
    return q.eof() ? QString() : q.value(0).toString().trimmed();
}

QString LibChNameOf(ViewContext& ctx, const QString& table)
{
    Query q(ctx.db());
    if (!q.open(QStringLiteral("SELECT TBLCHNAME FROM S_ALL WHERE TBLENNAME=? AND TBLTYPE=? ORDER BY DID"),
                {table, 2})
        || q.eof())
        return {};
    return q.value(0).toString().trimmed();
}

QStringList UserFieldChNames(ViewContext& ctx, const QString& table)
{
    QStringList names;
    // A failed read leaves the list empty, the same answer as for a table without user fields.
    if (const auto fields = ReadUserFields(ctx, table))
        for (const UserField& f : *fields)
            names << f.ChName;
    return names;
}

QString CatalogueFieldName(ViewContext& ctx, const QString& table, const QString& chName)
{
    const QString catalogue = QStringLiteral("F_") + table;
    Query q(ctx.db());
    // A table name cannot be a bound value, so it is checked before it is joined into the
    // statement. The order of the tests matters: eof() is asked only after open() has succeeded.
    if (!IsPlainIdentifier(catalogue)
        || !q.open(QStringLiteral("SELECT FIELDNAME FROM %1 WHERE CHNAME=? ORDER BY DID").arg(catalogue),
                   {chName})
        || q.eof())
        return {};
    return q.value(0).toString().trimmed();
}

}  // namespace pelor::views
