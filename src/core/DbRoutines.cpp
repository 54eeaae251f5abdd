// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbRoutines.h"

#include "core/TDM_Conn.h"
#include "platform/NetworkInfo.h"

namespace pelor {

// Helpers that build and run small statements over Database and Query. Where table and field names
// go into statement text they pass IsPlainIdentifier first, because a name cannot be bound as a
// value can. Probes that may fail run through TryStep, so inside a transaction their failure is
// undone alone and the caller's work goes on. Each helper folds failure into its own answer, such
// as -1, true or the local time, so callers must know which one it uses.
bool IsPlainIdentifier(const QString& name)
{
    // A name, or a qualifier and a name, of ASCII letters, digits and underscores, not starting
    // with a digit. Checked by hand: every statement built from names asks, several times.
    auto word = [](QStringView w) {
        // The empty test comes first since w[0] needs a character; it also refuses a missing half,
        // as in ".Items" or "dbo.".
        if (w.isEmpty() || w[0].isDigit())
            return false;
        for (const QChar c : w) {
            const char16_t u = c.unicode();
            if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_'))
                return false;
        }
        return true;
    };
    const QStringView all(name);
    const qsizetype dot = all.indexOf(QLatin1Char('.'));
    // Splits at the first dot only: "dbo.Items" passes as two words, while "a.b.c" leaves "b.c",
    // whose dot the word check refuses.
    return dot < 0 ? word(all) : word(all.left(dot)) && word(all.mid(dot + 1));
}

// For a select, true means at least one row is there to read; false covers both an error and an
// empty result.
bool OpenSql(const QString& sql, Query& query, const QVariantList& binds)
{
    query.close();
    // Only text that begins with "select" in any case is opened for rows; a leading blank or a
    // WITH clause sends it to exec.
    if (sql.left(6).toLower() != QLatin1String("select"))
        return query.exec(sql, binds);
    if (!query.open(sql, binds))
        return false;
    return !query.eof();
}

// Unlike OpenSql, leaves the end-of-rows test to the caller.
bool OpenSqlPrepared(const QString& sql, Query& query, const QVariantList& binds)
{
    return query.open(sql, binds);
}

// Answers -1 for a refused name or a failed statement and 0 when there is no value yet. The
// condition goes into the text as it stands, with its values in binds.
int GetMaxId(Database& db, const QString& table, const QString& field, const QString& condition,
             const QVariantList& binds)
{
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(field))
        return -1;
    QString sql = QStringLiteral("SELECT  MAX(") + field + QStringLiteral(")  AS A FROM ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" Where ") + condition;
    bool ok = false;
    const QVariant v = db.scalar(sql, binds, &ok);
    if (!ok)
        return -1;
    // MAX over no rows still yields one row, holding null, so an empty table gives 0 and stays
    // distinct from the error's -1.
    return v.isNull() ? 0 : v.toInt();
}

int GetMaxId(TDM_Conn& dm, const QString& table, const QString& field, const QString& condition,
             const QVariantList& binds)
{
    return GetMaxId(dm.DBServer, table, field, condition, binds);
}

// An empty statement counts as success with nothing run. A real one has no scope of its own, so
// its failure spoils the caller's open transaction.
bool TakeLock(Database& db, const QString& lockStatement)
{
    return lockStatement.isEmpty() || db.exec(lockStatement);
}

bool TableExists(Database& db, const QString& table)
{
    if (!IsPlainIdentifier(table))
        return false;
    // A missing table fails the probe: inside a transaction that failure is undone alone.
    const QString probe = QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" where 1=0");
    // Must precede the open: a kept probe with a stale plan would fail inside the transaction, and
    // an existing table would be reported as missing.
    db.freshInTransaction(probe);
    return TryStep(db, [&] {
        Query q(db);
        return q.open(probe);
    });
}

bool ValueExists(Database& db, const QString& table, const QString& field, const QVariant& value)
{
    if (!IsPlainIdentifier(table) || !IsPlainIdentifier(field))
        return true;
    // A text column compared with a number needs the value as text on PostgreSQL.
    const QVariant bound = value.typeId() == QMetaType::QString ? value : QVariant(value.toString());
    // Stays true unless the query really ran, so a failed check, like a refused name, reports the
    // value as present.
    bool found = true;
    TryStep(db, [&] {
        Query q(db);
        if (!q.open(QStringLiteral("Select * from ") + table + QStringLiteral("\nWhere ") + field
                        + QStringLiteral("=?"),
                    {bound}))
            return false;
        found = !q.eof();
        return true;
    });
    return found;
}

// Falls back to the given clock when the dialect has no statement, the connection is closed, or
// the answer fails or is no valid date-time.
QDateTime GetServerTime(Database& db, const Clock& clock)
{
    const QDateTime local = clock.now();
    const QString stmt = db.dialect().serverTimeStatement();
    if (stmt.isEmpty() || !db.isOpen())
        return local;
    bool ok = false;
    const QDateTime t = AsDateTime(db.scalar(stmt, {}, &ok));
    if (!ok || !t.isValid())
        return local;
    // The stamps of the system carry whole seconds.
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

void DropTable(Database& db, const QString& name)
{
    if (!IsPlainIdentifier(name))
        return;
    // The result is dropped: a table that is missing or cannot be dropped goes unreported to the
    // caller.
    TryStep(db, [&] { return db.exec(QStringLiteral("DROP Table ") + name); });
}

// Counts up from 0 until a name is neither listed in S_ALL nor an existing table: with T0 listed
// and T1 existing, prefix "T" gives "T2". Nothing is reserved; the name is only found free at that
// moment.
QString GetFreeTableName(Database& db, const QString& prefix)
{
    int n = 0;
    for (;;) {
        const QString name = prefix + QString::number(n);
        bool listed = false;
        // A failed lookup in S_ALL ends the search with the current name, without probing for the
        // table.
        if (!TryStep(db, [&] {
                Query q(db);
                if (!q.open(QStringLiteral("SELECT * FROM S_ALL\nWHERE TBLENNAME=?"), {name}))
                    return false;
                listed = !q.eof();
                return true;
            }))
            return name;
        if (!listed && !TableExists(db, name))
            return name;
        ++n;
    }
}

// The kind numbers are those of DbKind; 3 and unknown numbers give an empty string.
QString BuildConnString(int kind, const QString& server, const QString& database,
                        const QString& user, const QString& password, const QString& port)
{
    switch (kind) {
    case 0:
        return QStringLiteral("Provider=SQLOLEDB.1;Password=") + password
               + QStringLiteral(";Persist Security Info=false;User ID=") + user
               + QStringLiteral(";Initial Catalog=") + database + QStringLiteral(";Data Source=")
               + server;
    case 1:
        // The database argument is the data source here; server and port are not used.
        return QStringLiteral("Provider=OraOLEDB.Oracle.1;Password=") + password
               + QStringLiteral(";Persist Security Info=True;User ID=") + user
               + QStringLiteral(";Data Source=") + database;
    case 2:
        // psqlODBC's driver name and keys.
        return QStringLiteral("Provider=MSDASQL.1;Persist Security Info=False;Extended "
                              "Properties='';DRIVER={PostgreSQL Unicode};DATABASE=")
               + database + QStringLiteral(";SERVER=") + server + QStringLiteral(";PORT=") + port
               + QStringLiteral(";UID=") + user + QStringLiteral(";PWD=") + password
               + QLatin1Char(';');
    case 4:
        return QStringLiteral("Provider=SQLite;Data Source=") + database;
    default:
        return {};
    }
}

QString GetLocalIp() { return LocalIpv4Address(); }

}  // namespace pelor
