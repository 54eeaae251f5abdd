// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewLookups.h"

#include "core/DbRoutines.h"
#include "core/Query.h"
#include "views/ViewMessages.h"

namespace pelor::views {

// Answers questions about the database for the rest of the view code and writes nothing.
// QueryFieldNames runs a view's own SQL only after IsSingleSelect accepts it, and then as a
// subquery without rows, so just the column names come back. The library lookups read S_ALL rows
// of TBLTYPE 2 in DID order, so GetLibName takes the first row when a name occurs twice. A failed
// list read answers an empty list, with a message box unless the caller turned it off, while
// GetLibName and GetChName throw ViewError.
bool IsSingleSelect(const QString& sql)
{
    const QString text = sql.trimmed();
    // A query that opens with a comment, a bracket or WITH is turned down here, before the walk.
    if (text.left(6).compare(QStringLiteral("select"), Qt::CaseInsensitive) != 0)
        return false;
    // Walk the text outside literals, quoted names and comments: a ";" may only end it.
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no case of its own: 'a''b' is walked as the two literals 'a'
            // and 'b', which end at the same place.
            const qsizetype end = text.indexOf(c, i + 1);
            if (end < 0)
                return false;
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && text[i + 1] == QLatin1Char('-')) {
            // A comment may run to the end: the wrapper goes on a line of its own.
            const qsizetype end = text.indexOf(QLatin1Char('\n'), i);
            i = end < 0 ? n : end;
        } else if (c == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                return false;
            // Stops on the closing slash; the loop's own step then moves past it.
            i = end + 1;
        } else if (c == QLatin1Char(';')) {
            // "select 1; " passes, while "select 1; select 2" fails because text follows the
            // semicolon.
            if (!text.mid(i + 1).trimmed().isEmpty())
                return false;
        }
    }
    return true;
}

QStringList QueryFieldNames(ViewContext& ctx, const QStringList& sqlLines)
{
    QString sql = sqlLines.join(QStringLiteral("\r\n")).trimmed();
    if (sql.isEmpty())
        return {};
    QStringList names;
    bool opened = false;
    if (IsSingleSelect(sql)) {
        // A semicolon inside the brackets of the wrapper would be a syntax error.
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        Query q(ctx.db());
        // The wrapper's end stands on a line of its own, after any comment of the last line.
        opened = q.open(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral("\r\n) q WHERE 1=0"));
        for (int i = 0; opened && i < q.columnCount(); ++i)
            names << q.columnName(i);
    }
    // A text refused by IsSingleSelect ends here too, so it gives the same message as one the
    // database could not open.
    if (!opened) {
        QString joined;
        for (const QString& line : sqlLines)
            joined += line + QLatin1Char('\r');
        MsgError(ctx.prompter(), QStringLiteral("无法打开数据表 (SQL语句:") + joined + QStringLiteral(")"));
    }
    return names;
}

QList<ParamLibEntry> ParamLibCatalogue(ViewContext& ctx, bool report)
{
    Query q(ctx.db());
    if (!q.open(QStringLiteral("SELECT TBLCHNAME,TBLENNAME FROM S_ALL WHERE TBLTYPE=? ORDER BY DID"), {2})) {
        if (report)
            MsgError(ctx.prompter(), QStringLiteral("无法获得有关参数库名称的信息！"));
        return {};
    }
    QList<ParamLibEntry> libs;
    for (; !q.eof(); q.next())
        libs.append({q.value(0).toString(), q.value(1).toString()});
    return libs;
}

QStringList ParamLibNames(ViewContext& ctx, bool report)
{
    QStringList names;
    for (const ParamLibEntry& l : ParamLibCatalogue(ctx, report))
        names << l.chName;
    return names;
}

QString GetLibName(ViewContext& ctx, const QString& chName)
{
    Query q(ctx.db());
    if (!q.open(QStringLiteral("SELECT TBLENNAME FROM S_ALL WHERE TBLCHNAME=? AND TBLTYPE=? ORDER BY DID"),
                {chName, 2})
        || q.eof())
        throw ViewError(QStringLiteral("数据表已被破坏"), QStringLiteral("GLOBAL.GETLIBNAME"));
    return q.value(0).toString();
}

QString GetChName(Database& db, const QString& catalogue, const QString& fieldName)
{
    const ViewError broken(QStringLiteral("数据表已被破坏 (") + catalogue + QStringLiteral(")"),
                           QStringLiteral("GLOBAL.GETCHNAME"));
    // A table name cannot be bound as a parameter and goes into the SQL text itself, so it has to
    // be a plain identifier first.
    if (!IsPlainIdentifier(catalogue))
        throw broken;
    Query q(db);
    if (!q.open(QStringLiteral("SELECT CHNAME FROM %1 WHERE FIELDNAME=? ORDER BY DID").arg(catalogue),
                {fieldName})
        || q.eof())
        throw broken;
    return q.value(0).toString();
}

}  // namespace pelor::views
