// SPDX-License-Identifier: GPL-3.0-or-later
#include "schema_snapshot.h"

#include "core/Query.h"
#include "schema_probe.h"

#include <QSet>

namespace pelor::test {

namespace {

// Turns a database's schema into text lines, so that two states can be compared without knowing
// their tables. TableNames gives the order, SchemaSnapshot adds columns, row counts and catalogue
// contents, and SnapshotDiff shows what changed. A query that fails becomes an "unreadable" line
// instead of vanishing from the result.
QStringList rows(Database& db, const QString& sql)
{
    QStringList out;
    Query q(db);
    if (!q.open(sql))
        return {QStringLiteral("unreadable: ") + sql};
    for (; !q.eof(); q.next()) {
        QStringList values;
        // Null and empty values look alike here, and outer blanks are lost: 1, ID and null give
        // "1|ID|".
        for (int i = 0; i < q.columnCount(); ++i)
            values << q.value(i).toString().trimmed();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

}  // namespace

QStringList TableNames(Database& db)
{
    const QString sql = db.kind() == DbKind::Sqlite
        ? QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'")
        : QStringLiteral("SELECT table_name FROM information_schema.tables "
                         "WHERE table_schema='public' AND table_type='BASE TABLE'");
    QStringList names;
    // Lower case comes before the sort, so the order does not depend on how a server keeps the
    // names.
    for (const QString& n : rows(db, sql))
        names << n.toLower();
    names.sort();
    return names;
}

QStringList SchemaSnapshot(Database& db)
{
    QStringList out;
    const QString notNull = db.dialect().sqlName(QStringLiteral("NOTNULL"));
    for (const QString& t : TableNames(db)) {
        QStringList cols;
        // An int DID that is not null and the primary key reads "did int not null key".
        for (const ColumnInfo& c : ReadColumns(db, t))
            cols << QStringLiteral("%1 %2%3%4").arg(c.name.toLower(), c.type,
                                                   c.notNull ? " not null" : "",
                                                   c.primaryKey ? " key" : "");
        out << QStringLiteral("table %1 (%2)").arg(t, cols.join(QStringLiteral(", ")));
        // For tables not picked out below, this count is all that is seen of their contents: a
        // changed value leaves the snapshot equal.
        out << QStringLiteral("rows %1 %2").arg(t).arg(rows(db, "SELECT COUNT(*) FROM " + t).value(0));
        QStringList body;
        if (t == QLatin1String("s_all"))
            body = rows(db, "SELECT DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,FIELDTBL FROM S_ALL ORDER BY DID");
        else if (t == QLatin1String("s_xtgn"))
            body = rows(db, "SELECT DID,PID,GNMC,ISXTGN,BZ FROM S_XTGN ORDER BY DID");
        else if (t.startsWith(QLatin1String("f_")))
            body = rows(db, "SELECT DID,FIELDNAME,CHNAME,FIELDTYPE,LENGTH," + notNull
                                + ",NOTDUP,NOTINWEB,FCATTR,FMATTR,READONLYCOLS FROM " + t
                                + " ORDER BY DID");
        for (const QString& r : body)
            out << t + QStringLiteral(": ") + r;
    }
    return out;
}

QStringList SnapshotDiff(const QStringList& before, const QStringList& after)
{
    // Sets ignore order and repeats, so a line held twice before and once after gives no
    // difference. A changed line appears twice: "- rows s_all 2" and "+ rows s_all 3".
    const QSet<QString> a(before.begin(), before.end());
    const QSet<QString> b(after.begin(), after.end());
    QStringList out;
    for (const QString& line : before)
        if (!b.contains(line))
            out << QStringLiteral("- ") + line;
    for (const QString& line : after)
        if (!a.contains(line))
            out << QStringLiteral("+ ") + line;
    return out;
}

}  // namespace pelor::test
