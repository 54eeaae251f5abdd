// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewCatalogue.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"

namespace pelor::views {

// Reads the catalogue "F_" + table in DID order and builds the query text of a view from it.
// ReadUserFields gives the ordered fields that ViewSqlLines turns into SELECT lines, while
// ReadFieldCatalogue keeps the rows by CHNAME for lookup. Both check the built catalogue name
// before it is joined into a statement that runs on the context's database.
std::optional<QList<UserField>> ReadUserFields(ViewContext& ctx, const QString& table,
                                               QString* statement)
{
    const QString catalogue = QStringLiteral("F_") + table;
    const QString sql = QStringLiteral("SELECT * FROM ") + catalogue
                        + QStringLiteral(" Where FCATTR<21 ORDER BY DID");
    // Filled before the name check, so the caller has the text whichever way the read ends.
    if (statement)
        *statement = sql;
    Query q(ctx.db());
    if (!IsPlainIdentifier(catalogue) || !q.open(sql))
        return std::nullopt;
    QList<UserField> fields;
    for (; !q.eof(); q.next()) {
        UserField f{TrimLow(q.text(QStringLiteral("FIELDNAME"))), TrimLow(q.text(QStringLiteral("CHNAME"))),
                    q.integer(QStringLiteral("FIELDTYPE"))};
        // A name that is not a plain identifier never enters a view's query.
        if (IsPlainIdentifier(f.FieldName))
            fields.append(f);
    }
    return fields;
}

FieldCatalogue ReadFieldCatalogue(ViewContext& ctx, const QString& table)
{
    FieldCatalogue out;
    const QString catalogue = QStringLiteral("F_") + table;
    Query q(ctx.db());
    if (!IsPlainIdentifier(catalogue) || !q.open(QStringLiteral("SELECT * FROM ") + catalogue
                                                 + QStringLiteral(" ORDER BY DID")))
        return out;
    for (; !q.eof(); q.next()) {
        const QString ch = TrimLow(q.text(QStringLiteral("CHNAME")));
        // QHash::insert would replace the earlier row: of two rows with one CHNAME and DID 3 and
        // 7, the row with DID 3 stays.
        if (out.contains(ch))
            continue;
        out.insert(ch, {TrimLow(q.text(QStringLiteral("FIELDNAME"))),
                        TrimLow(q.text(QStringLiteral("FIELDTYPE"))),
                        TrimLow(q.text(QStringLiteral("LENGTH"))),
                        TrimLow(q.text(QStringLiteral("NOTNULL"))),
                        TrimLow(q.text(QStringLiteral("NOTDUP")))});
    }
    return out;
}

QStringList ViewSqlLines(const QList<UserField>& fields, const QString& table,
                         const QString& fromPrefix)
{
    QStringList lines{QStringLiteral("SELECT")};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        QString alias = fields[i].ChName;
        // A quote inside a quoted alias must be doubled, so a"b is written as "a""b". FieldName
        // goes in unquoted and relies on the identifier check in ReadUserFields.
        alias.replace(QLatin1Char('"'), QLatin1String("\"\""));
        lines << QStringLiteral("  ") + fields[i].FieldName + QStringLiteral(" AS \"") + alias
                     + QLatin1Char('"') + (i + 1 < fields.size() ? QStringLiteral(",") : QString());
    }
    lines << fromPrefix + table;
    return lines;
}

}  // namespace pelor::views
