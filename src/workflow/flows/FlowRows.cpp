// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowRows.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/Text.h"
#include "workflow/flows/FlowTables.h"

namespace pelor {

namespace {

// Serialises numbering flows and adding default flows between clients.
constexpr qint64 kFlowDefLock = 7302800;

// Ends in WHERE, so a condition has to be appended before this is a whole statement.
const QString kFlowColumns = QStringLiteral("SELECT GUID,CODE,NAME,FILTERCHNSQL FROM FLOWDEF WHERE ");

// InsertFlow and AddDefaultFlow call this after opening their transaction and before reading the
// table, so that what they read still holds when they write.
bool lockFlowDef(Database& db)
{
    return TakeLock(db, db.dialect().workLock(kFlowDefLock, QStringLiteral("FLOWDEF")));
}

// Numbers and writes one row. The caller must hold the lock, or two clients could read the same
// largest SORTID: with 12 as the largest, both would write 13. The chart and filter columns are
// not named here and stay null until they are stored.
bool insertRow(Database& db, const QString& key, const QString& qzh, const QString& code, const QString& name,
               int libCode, const QString& kind)
{
    bool failed = true;
    const int sortId = NextId(db, QStringLiteral("FLOWDEF"), QStringLiteral("SORTID"), &failed);
    if (failed)
        return false;
    return db.exec(QStringLiteral("INSERT INTO FLOWDEF(GUID,QZH,CODE,NAME,LIBCODE,SORTID,KIND) VALUES(?,?,?,?,?,?,?)"),
                   {key, qzh, code, name, libCode, sortId, kind});
}

}  // namespace

// "{001}Archive" gives 001, and so does "{001" because a missing closing brace takes the rest of
// the text. A text without braces comes back whole. The closing brace is looked for only after the
// opening one, so a stray "}" in front does no harm.
QString FondsOfNodeText(const QString& text)
{
    const qsizetype open = text.indexOf(QLatin1Char('{'));
    const qsizetype from = open < 0 ? 0 : open + 1;
    const qsizetype close = text.indexOf(QLatin1Char('}'), from);
    return text.mid(from, close < 0 ? -1 : close - from);
}

// SelectFlows and AddDefaultFlow both take the code from here, so the flow that is added is the
// one the fonds node lists. 001 gives 001_Default; the suffix leaves 24 of the 32 characters of
// CODE for the fonds number.
QString DefaultFlowCode(const QString& qzh) { return qzh + QStringLiteral("_Default"); }
QString DefaultFlowName(const QString& qzh) { return qzh + QStringLiteral("_默认流程"); }

QString NodeTableName(const TArchivesData& data) { return data.kind + QString::number(data.libCode); }

bool SelectFlows(Database& db, const FlowNode& node, QList<FlowItem>& items)
{
    items.clear();
    QString sql;
    QVariantList binds;
    // The level is tested first, so a fonds node is looked up by its text even if it carries data.
    if (node.level == 0) {
        sql = kFlowColumns + QStringLiteral("CODE=?");
        binds = {DefaultFlowCode(FondsOfNodeText(node.text))};
    } else if (node.data) {
        // The library number alone is not enough: volumes and files of one library share it, and
        // KIND tells their flows apart.
        sql = kFlowColumns + QStringLiteral("LIBCODE=? AND QZH=? AND KIND=? ORDER BY SORTID");
        binds = {node.data->libCode, node.data->qzh, node.data->kind};
    } else {
        // Nothing to list is a success, so the caller can tell it from a failed statement.
        return true;
    }
    Query q(db);
    if (!OpenQuery(db, q, sql, binds))
        return false;
    // The columns by position, in the order kFlowColumns names them.
    for (; !q.eof(); q.next()) {
        FlowItem item;
        item.data.key = q.value(0).toString();
        item.code = q.value(1).toString();
        item.name = q.value(2).toString();
        item.filterText = q.value(3).toString();
        items.append(std::move(item));
    }
    return true;
}

// check answers with a value when something does not fit, so an empty answer is the good one.
bool FitsFlowDef(const QStringList& fields, const QVariantList& values)
{
    return !FlowDefLengths().check(fields, values).has_value();
}

// The lengths are tested before the transaction opens, so a text that is too long never makes
// other clients wait for the lock. A return before the commit leaves the new row unwritten.
FlowWrite InsertFlow(Database& db, const TArchivesData& node, const QString& key, const QString& code,
                     const QString& name)
{
    if (!FitsFlowDef({QStringLiteral("GUID"), QStringLiteral("QZH"), QStringLiteral("CODE"), QStringLiteral("NAME"),
                      QStringLiteral("KIND")},
                     {key, node.qzh, code, name, node.kind}))
        return FlowWrite::Failed;
    Transaction tx(db);
    // The number is read under the lock, so a second client waits for this one's row.
    if (!tx.ok() || !lockFlowDef(db) || !insertRow(db, key, node.qzh, code, name, node.libCode, node.kind))
        return FlowWrite::Failed;
    return tx.commit() ? FlowWrite::Written : FlowWrite::Failed;
}

// Compares with the stored row and updates only what differs: with A1 and Review stored, the new
// values A1 and Check set NAME alone. If neither differs, no UPDATE is run.
FlowWrite RenameFlow(Database& db, const QString& key, const QString& code, const QString& name)
{
    if (!FitsFlowDef({QStringLiteral("CODE"), QStringLiteral("NAME")}, {code, name}))
        return FlowWrite::Failed;
    bool ok = false;
    const QVariantList row = db.row(QStringLiteral("SELECT CODE,NAME FROM FLOWDEF WHERE GUID=?"), {key}, &ok);
    if (!ok || row.size() < 2)
        return FlowWrite::Failed;  // gone meanwhile
    QStringList sets;
    QVariantList binds;
    if (row.at(0).toString() != code) {
        sets << QStringLiteral("CODE=?");
        binds << code;
    }
    if (row.at(1).toString() != name) {
        sets << QStringLiteral("NAME=?");
        binds << name;
    }
    if (sets.isEmpty())
        return FlowWrite::Unchanged;
    // The key goes last because its placeholder stands in the WHERE, after those of the SET list.
    binds << key;
    return db.exec(QStringLiteral("UPDATE FLOWDEF SET ") + sets.join(QLatin1Char(',')) + QStringLiteral(" WHERE GUID=?"),
                   binds)
               ? FlowWrite::Written
               : FlowWrite::Failed;
}

FlowWrite AddDefaultFlow(Database& db, const QString& qzh)
{
    const QString code = DefaultFlowCode(qzh);
    const QString name = DefaultFlowName(qzh);
    if (!FitsFlowDef({QStringLiteral("QZH"), QStringLiteral("CODE"), QStringLiteral("NAME")}, {qzh, code, name}))
        return FlowWrite::Failed;
    Transaction tx(db);
    if (!tx.ok() || !lockFlowDef(db))
        return FlowWrite::Failed;
    // Tested under the lock: a second client pressing at once finds this one's row.
    Query q(db);
    if (!OpenQuery(db, q, QStringLiteral("SELECT GUID FROM FLOWDEF WHERE CODE=?"), {code}))
        return FlowWrite::Failed;
    // Leaves without a commit, as nothing has been written.
    if (!q.eof())
        return FlowWrite::Unchanged;
    q.close();
    // Library -1 and the kind Default keep this row out of the lists of table-kind nodes, which
    // select by library and kind.
    if (!insertRow(db, NewGuidKey(), qzh, code, name, -1, QStringLiteral("Default")))
        return FlowWrite::Failed;
    return tx.commit() ? FlowWrite::Written : FlowWrite::Failed;
}

// The chain stops at the first statement that fails, and without the commit the deletions before
// it are undone, so no steps or approvers are left behind without their flow.
FlowWrite DeleteFlow(Database& db, const QString& key)
{
    Transaction tx(db);
    const bool done = tx.ok() && db.exec(QStringLiteral("DELETE FROM FLOWDEF WHERE GUID = ?"), {key})
                      && db.exec(QStringLiteral("DELETE FROM FLOWUNITDEF WHERE OWNERGUID = ?"), {key})
                      && db.exec(QStringLiteral("DELETE FROM FLOWUSERLIST WHERE FLOWGUID = ?"), {key});
    if (!done)
        return FlowWrite::Failed;
    return tx.commit() ? FlowWrite::Written : FlowWrite::Failed;
}

FlowWrite StoreFlowFilter(Database& db, const QString& key, const QVariant& sql, const QVariant& reading)
{
    if (!FitsFlowDef({QStringLiteral("FILTERSQL"), QStringLiteral("FILTERCHNSQL")}, {sql, reading}))
        return FlowWrite::Failed;
    Transaction tx(db);
    if (!tx.ok())
        return FlowWrite::Failed;
    // The rows are counted because an UPDATE that matches no row still succeeds as a statement;
    // only the count shows that the flow has been deleted.
    const int changed = db.execCount(QStringLiteral("UPDATE FLOWDEF SET FILTERSQL=?, FILTERCHNSQL=? WHERE GUID = ?"),
                                     {sql, reading, key});
    if (changed != 1)
        return FlowWrite::Failed;  // failed, or the flow is gone
    return tx.commit() ? FlowWrite::Written : FlowWrite::Failed;
}

}  // namespace pelor
