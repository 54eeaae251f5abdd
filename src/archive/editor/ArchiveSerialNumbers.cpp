// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/editor/ArchiveSerialNumbers.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/GridAccess.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Text.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace pelor {

namespace {

// The work lock of a table's serial numbers: one key per table name, the same in every client.
qint64 serialLock(const QString& table)
{
    quint32 h = 2166136261u;
    for (const char ch : table.toUpper().toUtf8()) {
        h ^= quint8(ch);
        h *= 16777619u;
    }
    return 4500000000LL + h;
}

QStringList settingValues(Database& db, const QString& code, const QString& name)
{
    QStringList out;
    Query q(db);
    if (!q.open(QStringLiteral(" SELECT * FROM D_PATHCONFIG") + code + QStringLiteral(" WHERE PATHNAME=? ORDER BY DID"),
                {name}))
        return out;
    for (; !q.eof(); q.next())
        out << q.text(QStringLiteral("PATHVALUE")).trimmed();
    return out;
}

QString asText(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

}  // namespace

QString NextSerialNumber(const QString& largest)
{
    const QString m = TrimLow(largest).isEmpty() ? QStringLiteral("0") : TrimLow(largest);
    bool ok = false;
    const qlonglong n = m.toLongLong(&ok);
    if (!ok || n < 0)
        return {};
    return QString::number(n + 1).rightJustified(m.size(), QLatin1Char('0'));
}

bool SetArchiveSerialNumbers(Session& session, ArchiveGrid& grid, const QString& table)
{
    GridAccess& access = grid.Access();
    if (access.SelectedCount() == 0) {
        MsgInfo(session.prompter, QStringLiteral("请先选择数据!"));
        return false;
    }
    QString code;
    int level = 0;
    if (!ParseTableName(table, code, level) || level < 1 || level > 3 || !IsPlainIdentifier(table)
        || !IsPlainIdentifier(QStringLiteral("D_PATHCONFIG") + code))
        return false;
    Database& db = session.db();
    const QString digit = QString::number(level);
    const QStringList serial = settingValues(db, code, digit + QStringLiteral("_ZZ"));
    if (serial.isEmpty() || !IsPlainIdentifier(serial.first()))
        return false;
    const QString s = serial.first();
    if (!IsCataloguedField(session, table, s))
        return false;
    QStringList groups;
    for (const QString& g : settingValues(db, code, digit + QStringLiteral("_FL"))) {
        if (IsPlainIdentifier(g) && IsCataloguedField(session, table, g))
            groups << g;
    }
    Query probe(db);
    if (!probe.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 1=0")) || !probe.hasColumn(s))
        return false;
    const bool text = probe.columnType(s) == QMetaType::QString;
    const Dialect& d = db.dialect();
    // The largest whole number among the group's archived live rows, with its stored text (its
    // width pads the next one); values that are not whole numbers are passed over.
    QString digitsOnly = QStringLiteral("TRIM(") + d.castToText(s) + QLatin1Char(')');
    const QString trimmed = digitsOnly;
    for (int n = 0; n <= 9; ++n)
        digitsOnly = QStringLiteral("REPLACE(") + digitsOnly + QStringLiteral(",'") + QString::number(n) + QStringLiteral("','')");
    const QString column = grid.ColumnOf(grid.GetChName(s));
    // One pass over the selection: each row's DID and group, and the distinct groups in order.
    struct Row {
        qlonglong did;
        int group;
        QString number;
    };
    std::vector<Row> rows;
    rows.reserve(access.SelectedCount());
    QHash<QString, int> groupIndex;
    std::vector<QVariantList> groupBinds;
    for (int i = 0; i < access.SelectedCount(); ++i) {
        if (!access.GoToSelected(i))
            break;
        QVariantList binds;
        QStringList key;
        for (const QString& g : groups) {
            binds << asText(access.CurrentValue(grid.GetChName(g)));
            key << binds.last().toString();
        }
        const QString groupKey = key.join(QChar(0x1f));
        auto found = groupIndex.constFind(groupKey);
        if (found == groupIndex.constEnd()) {
            found = groupIndex.insert(groupKey, int(groupBinds.size()));
            groupBinds.push_back(binds);
        }
        rows.push_back({access.CurrentValue(QStringLiteral("DID")).toLongLong(), *found, {}});
    }
    QString w = QStringLiteral(" 1=1 ");
    for (const QString& g : groups)
        w += QStringLiteral(" AND ") + g + QStringLiteral(" = ?");
    const QString largestOfGroup = d.limitRows(QStringLiteral("SELECT ") + trimmed + QStringLiteral(" AS MAXFIELD FROM ") + table
                                                   + QStringLiteral(" WHERE ") + w
                                                   + QStringLiteral(" AND ATTR=0 AND STATUS=0 AND ") + s
                                                   + QStringLiteral(" IS NOT NULL AND ") + trimmed + QStringLiteral("<>'' AND ")
                                                   + digitsOnly + QStringLiteral("='' ORDER BY CAST(") + trimmed
                                                   + QStringLiteral(" AS BIGINT) DESC, ") + d.textLength(trimmed)
                                                   + QStringLiteral(" DESC"),
                                               1);
    {
        // The whole run is numbered under the table's lock in one transaction: the groups' largest
        // numbers read once, the rows numbered in order in memory and written, then committed, so a
        // second client waits and then sees every number this one gave.
        Transaction tx(db);
        if (!tx.ok() || !TakeLock(db, d.workLock(serialLock(table), table)))
            return false;
        // The largest of each group, a bounded number of groups per statement (SQLite caps the
        // members of a compound select).
        std::vector<QString> largest(groupBinds.size());
        constexpr int kGroupsPerStatement = 200;
        for (size_t first = 0; first < groupBinds.size(); first += kGroupsPerStatement) {
            const size_t last = std::min(groupBinds.size(), first + kGroupsPerStatement);
            QString sql;
            QVariantList binds;
            for (size_t k = first; k < last; ++k) {
                if (!sql.isEmpty())
                    sql += QStringLiteral(" UNION ALL ");
                sql += QStringLiteral("SELECT %1 AS GROUPNO, MAXFIELD FROM (").arg(k) + largestOfGroup
                       + QStringLiteral(") G%1").arg(k);
                binds += groupBinds[k];
            }
            Query q(db);
            if (!q.open(sql, binds))
                return false;
            for (; !q.eof(); q.next()) {
                const qlonglong k = q.value(QStringLiteral("GROUPNO")).toLongLong();
                if (k >= 0 && size_t(k) < largest.size())
                    largest[size_t(k)] = asText(q.value(QStringLiteral("MAXFIELD"))).trimmed();
            }
        }
        // Each row gets the next number of its group: the stored largest, then the numbers this
        // run gave.
        for (Row& r : rows) {
            QString& top = largest[size_t(r.group)];
            r.number = NextSerialNumber(top);
            if (r.number.isEmpty())
                return false;
            top = r.number;
            const QVariant stored = text ? QVariant(r.number) : QVariant(r.number.toLongLong());
            if (!db.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + s + QStringLiteral(" =? WHERE DID=?"),
                         {stored, r.did}))
                return false;
        }
        if (!tx.commit())
            return false;
    }
    // The grid's rows show them and save them with the grid's rules, with nothing held.
    for (int i = 0; i < int(rows.size()); ++i) {
        if (!access.GoToSelected(i))
            break;
        GridDataSet& q = grid.Adq();
        if (!column.isEmpty() && q.isOpen()) {
            if (!q.editing())
                q.edit();
            q.setValue(column, rows[size_t(i)].number);
            if (!q.post())
                q.cancel();
        }
    }
    return false;
}

}  // namespace pelor
