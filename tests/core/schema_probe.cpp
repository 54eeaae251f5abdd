// SPDX-License-Identifier: GPL-3.0-or-later
#include "schema_probe.h"

#include "core/Query.h"

namespace pelor::test {

namespace {

QString postgresType(const QString& dataType, const QVariant& length)
{
    if (dataType == QLatin1String("integer"))
        return QStringLiteral("int");
    // Only this type uses the length: 64 gives varchar(64), while a column without a limit has a
    // null length and gives varchar(0).
    if (dataType == QLatin1String("character varying"))
        return QStringLiteral("varchar(%1)").arg(length.toInt());
    if (dataType == QLatin1String("double precision"))
        return QStringLiteral("float");
    // Only the form without time zone is shortened; one with a time zone falls through and keeps
    // its long name.
    if (dataType == QLatin1String("timestamp without time zone"))
        return QStringLiteral("timestamp");
    return dataType;  // bytea, text
}

}  // namespace

QList<ColumnInfo> ReadColumns(Database& db, const QString& table)
{
    QList<ColumnInfo> out;
    Query q(db);
    if (db.kind() == DbKind::Sqlite) {
        if (!q.open(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?) "
                                   "ORDER BY cid"),
                    {table}))
            return out;
        // pk is the column's place in the key (1, 2, ...), so any value but 0 means it belongs to
        // it. SQLite sets notnull only where NOT NULL was declared, whereas PostgreSQL reports key
        // columns as not nullable as well.
        for (; !q.eof(); q.next())
            out.append({q.text(QStringLiteral("name")), q.text(QStringLiteral("type")).toLower(),
                        q.integer(QStringLiteral("notnull")) != 0,
                        q.integer(QStringLiteral("pk")) != 0});
        return out;
    }
    // The key is looked up by a counting subquery, not a join, so each column stays one row
    // whether or not it is in the key.
    if (!q.open(QStringLiteral(
                    "SELECT c.column_name AS cname, c.data_type AS ctype, "
                    "c.character_maximum_length AS clen, c.is_nullable AS cnull, "
                    "(SELECT COUNT(*) FROM information_schema.table_constraints tc "
                    " JOIN information_schema.key_column_usage k "
                    "   ON k.constraint_name=tc.constraint_name AND k.table_schema=tc.table_schema "
                    " WHERE tc.table_schema=c.table_schema AND tc.table_name=c.table_name "
                    "   AND tc.constraint_type='PRIMARY KEY' AND k.column_name=c.column_name)"
                    " AS cpk "
                    "FROM information_schema.columns c "
                    "WHERE c.table_schema='public' AND c.table_name=? ORDER BY c.ordinal_position"),
                {table.toLower()}))
        return out;
    for (; !q.eof(); q.next())
        out.append({q.text(QStringLiteral("cname")),
                    postgresType(q.text(QStringLiteral("ctype")), q.value(QStringLiteral("clen"))),
                    q.text(QStringLiteral("cnull")) == QLatin1String("NO"),
                    q.integer(QStringLiteral("cpk")) > 0});
    return out;
}

QList<CatalogueRow> ReadCatalogue(Database& db, const QString& catalogue)
{
    QList<CatalogueRow> out;
    Query q(db);
    // The column's name is a keyword in SQLite, so the dialect spells it, and the alias NN lets
    // the loop read it the same way on each backend.
    const QString notNull = db.dialect().sqlName(QStringLiteral("NOTNULL"));
    if (!q.open(QStringLiteral("SELECT DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH,") + notNull
                + QStringLiteral(" AS NN,NOTDUP,NOTINWEB,FCATTR,FMATTR,READONLYCOLS FROM ")
                + catalogue + QStringLiteral(" ORDER BY DID")))
        return out;
    for (; !q.eof(); q.next()) {
        CatalogueRow r;
        r.did = q.integer(QStringLiteral("DID"));
        r.field.fieldName = q.text(QStringLiteral("FIELDNAME"));
        r.field.chName = q.text(QStringLiteral("CHNAME"));
        r.field.fieldType = q.integer(QStringLiteral("FIELDTYPE"));
        r.field.length = q.integer(QStringLiteral("LENGTH"));
        r.field.notNull = q.integer(QStringLiteral("NN"));
        r.field.notDup = q.integer(QStringLiteral("NOTDUP"));
        r.field.notInWeb = q.integer(QStringLiteral("NOTINWEB"));
        r.field.fcAttr = q.integer(QStringLiteral("FCATTR"));
        r.field.fmAttr = q.integer(QStringLiteral("FMATTR"));
        r.readOnlyCols = q.text(QStringLiteral("READONLYCOLS"));
        out.append(r);
    }
    return out;
}

}  // namespace pelor::test
