// SPDX-License-Identifier: GPL-3.0-or-later
#include "Comprehensive.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

namespace pelor::infolib {

// Works out which table and condition texts a grid opens with, and does the related database work:
// the catalogue lookup, the deletion of rows and the series of readings. LibrarySource and
// ClimateSource fill a GridSource and set ok last, so a table name that is not plain comes back
// with ok false and the other fields at their defaults. LibrarySource relies on IsFondsBound to
// decide whether the rows are narrowed to the current user's QZH.
bool IsFondsBound(Session& s, const QString& table)
{
    const QString catalogue = QStringLiteral("F_") + table;
    if (!IsPlainIdentifier(catalogue))
        return false;
    bool ok = false;
    const int n = s.db()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE UPPER(FIELDNAME)=?").arg(catalogue),
                              {QStringLiteral("QZH")}, &ok)
                      .toInt();
    return ok && n > 0;
}

GridSource LibrarySource(Session& s, const QString& table)
{
    GridSource g;
    if (!IsPlainIdentifier(table))
        return g;
    g.table = table;
    if (IsFondsBound(s, table))
        g.where = QStringLiteral(" QZH=") + s.dialect().textLiteral(StateOf(s).CurrentUser.QZH);
    g.ok = true;
    return g;
}

GridSource ClimateSource(Session& s, const QString& table)
{
    GridSource g;
    if (!IsPlainIdentifier(table))
        return g;
    g.table = QStringLiteral("Z_WSDGL");
    // Readings lie in Z_WSDGL with the library in TBNAME, so the library's table name becomes a
    // condition value here instead of the table to open.
    g.limit = QStringLiteral("TBNAME=") + s.dialect().textLiteral(table);
    g.byDateDescending = true;
    g.ok = true;
    return g;
}

ClimateRange ChooseRange(Session& s, const QString& table)
{
    if (const std::optional<ClimateRange> r = ReadRange(s, table))
        return *r;
    MsgInfo(s.prompter, kNoRangeSet);
    return ClimateRange{};
}

QString SearchWhere(const QString& awhere, const QString& condition, const QString& scope)
{
    if (scope == QLatin1String("All") || awhere.trimmed().isEmpty())
        return condition;
    // An empty condition (列出所有) within the rows shown changes nothing.
    if (condition.trimmed().isEmpty())
        return awhere;
    // The brackets keep an OR in the old condition together: "A=1 OR B=2" searched with "C=3"
    // gives "(A=1 OR B=2) AND C=3"; without them the AND would bind to B=2 alone.
    return QLatin1Char('(') + awhere + QStringLiteral(") AND ") + condition;
}

bool DeleteRows(Session& s, const QString& table, const QList<qint64>& dids)
{
    if (!IsPlainIdentifier(table))
        return false;
    Database& db = s.db();
    Transaction tx(db);
    if (!tx.ok())
        return false;
    for (qint64 did : dids)
        if (!db.exec(QStringLiteral("DELETE FROM %1 WHERE DID=?").arg(table), {did}))
            return false;
    // Reached only when each DELETE succeeded; a failed one returns before the commit.
    return tx.commit();
}

QList<QPair<QDateTime, double>> ClimateSeries(Session& s, const QString& table, const QString& column, bool* ok)
{
    QList<QPair<QDateTime, double>> out;
    if (ok)
        *ok = false;
    // The column name goes into the SQL text, so just these two exact names are let through. ok is
    // already false here, which lets a caller tell a refused or failed query from a library
    // without readings.
    if (column != QLatin1String("WD") && column != QLatin1String("SD"))
        return out;
    Query q(s.db());
    if (!q.open(QStringLiteral("SELECT RQ,%1 FROM Z_WSDGL WHERE TBNAME=? AND %1 IS NOT NULL ORDER BY RQ").arg(column),
                {table}))
        return out;
    for (; !q.eof(); q.next())
        out << qMakePair(AsDateTime(q.value(0)), q.value(1).toDouble());
    if (ok)
        *ok = true;
    return out;
}

}  // namespace pelor::infolib
