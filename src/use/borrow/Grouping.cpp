// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/Grouping.h"

#include "core/Database.h"
#include "core/FunctionRights.h"
#include "core/UserState.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "use/borrow/RegistrationTree.h"

namespace pelor {

// Reads the grouping fields of a table from S_BORROWMLS, turns their distinct values into tree
// nodes, and replaces them when the dialog saves. Expansion goes one level at a time:
// GroupingChildren asks here for the field after the parent's level, and each child carries that
// field's level for the next call, along with a condition that grows by one comparison per level.
// The last two functions supply the dialog's own tree from the user's rights.
std::optional<GroupingField> NextGroupingField(Session& session, const QString& table, int after, bool* ok)
{
    if (ok)
        *ok = true;
    Query q(session.db());
    bool read = false;
    // From the top, the lowest DID wins whatever its BZONE, and the level it stores is where the
    // next lookup continues. After level 1 the lookup is for the text "2".
    if (after <= 0)
        read = q.open(QStringLiteral("SELECT FIELDNAME,BZONE FROM S_BORROWMLS WHERE TBLNAME=? ORDER BY DID"), {table});
    else  // BZONE is a text column
        read = q.open(QStringLiteral("SELECT FIELDNAME,BZONE FROM S_BORROWMLS WHERE TBLNAME=? AND BZONE=? ORDER BY DID"),
                      {table, QString::number(after + 1)});
    if (!read) {
        if (ok)
            *ok = false;
        return std::nullopt;
    }
    if (q.eof())
        return std::nullopt;
    GroupingField f{q.text(QStringLiteral("FIELDNAME")).trimmed(), q.text(QStringLiteral("BZONE")).trimmed().toInt()};
    // GroupingChildren puts this name into its SQL as text, so a name outside the catalogue must
    // not get through. *ok stays true, and callers see simply no further level.
    if (f.field.isEmpty() || !IsCataloguedField(session, table, f.field))
        return std::nullopt;
    return f;
}

// A failed read gives an empty set, just as when no table has grouping fields. Look names up in
// upper case.
QSet<QString> GroupedTables(Session& session)
{
    QSet<QString> out;
    Query q(session.db());
    if (q.open(QStringLiteral("SELECT DISTINCT TBLNAME FROM S_BORROWMLS")))
        for (; !q.eof(); q.next())
            out.insert(q.value(0).toString().trimmed().toUpper());
    return out;
}

QList<GroupingChild> GroupingChildren(Session& session, const TJYRec& parent, bool* ok)
{
    if (ok)
        *ok = true;
    QList<GroupingChild> out;
    if (parent.NodeKind < 1 || parent.NodeKind > 3)
        return out;
    const QString table = NodeTable(parent);
    // Level nodes start at 0, which selects the first field; a grouping node continues from the
    // level in its NodeId.
    const int level = parent.NodeKind == 3 ? parent.NodeId : 0;
    bool read = true;
    const std::optional<GroupingField> field = NextGroupingField(session, table, level, &read);
    if (!field) {
        if (ok)
            *ok = read;
        return out;
    }
    // Asked once for all children, since the answer depends on the level and not on the value. An
    // error leaves read false, which the next test catches.
    const bool deeper = NextGroupingField(session, table, field->level, &read).has_value();
    Query q(session.db());
    if (!read || !q.open(QStringLiteral("SELECT DISTINCT ") + field->field + QStringLiteral(" FROM ") + table)) {
        if (ok)
            *ok = false;
        return out;
    }
    const Dialect& d = session.dialect();
    // Kind 1 stands for volumes and kind 2 for files; a grouping node passes on the flag it was
    // given.
    const int volume = parent.NodeKind == 1 ? 1 : parent.NodeKind == 2 ? 0 : parent.VolumeFlag;
    QSet<QString> seen;
    for (; !q.eof(); q.next()) {
        const QString value = q.value(0).toString().trimmed();
        // DISTINCT sees the values before trimming, so "A" and " A" arrive as two rows but must
        // make one node.
        if (value.isEmpty() || seen.contains(value))
            continue;
        seen.insert(value);
        // The parent's condition is kept whole and extended, so a second-level node filters by
        // both its own value and the one above it.
        const TJYRec node{field->level, parent.TypeCode, 3, volume, 0,
                          parent.Condition + QStringLiteral(" and ") + field->field + QLatin1Char('=') + d.textLiteral(value)};
        out.append({value, node, deeper});
    }
    return out;
}

int SaveGroupingFields(Session& session, const QString& table, const QList<GroupingEntry>& entries)
{
    if (!IsCataloguedTable(session, table))
        return -1;
    struct Row {
        QString field, order;
        int level;
    };
    QList<Row> rows;
    // All captions are resolved before the transaction opens, so an unknown one ends the save
    // before the old rows are deleted.
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].chName.trimmed().isEmpty())
            continue;
        const QString field = GetFieldEnName(session, entries[i].chName.trimmed(), QStringLiteral("F_") + table, 2);
        if (field.isEmpty())
            return -1;  // a caption the catalogue does not know: nothing is replaced
        rows.append({field, entries[i].order == QStringLiteral("降序") ? QStringLiteral("DESC") : QStringLiteral("ASC"),
                     i + 1});
    }
    Database& db = session.db();
    Transaction tx(db);
    // The delete and the inserts share one transaction, and every failure returns before the
    // commit. An empty list just deletes and returns 0.
    if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM S_BORROWMLS WHERE TBLNAME=?"), {table}))
        return -1;
    if (!rows.isEmpty()) {
        const int first = InsertNumberedRows(db, QStringLiteral("S_BORROWMLS"), int(rows.size()), [&](int first) {
            // Numbers follow list order, which the lookups rely on through ORDER BY DID: with
            // first = 41, three rows get 41, 42 and 43.
            for (int i = 0; i < rows.size(); ++i)
                if (!db.exec(QStringLiteral("INSERT INTO S_BORROWMLS(DID,TBLNAME,FIELDNAME,PXFS,BZ,BZONE,BZTWO) "
                                            "VALUES(?,?,?,?,'',?,'')"),
                             {first + i, table, rows[i].field, rows[i].order, QString::number(rows[i].level)}))
                    return false;
            return true;
        });
        if (first < 0)
            return -1;
    }
    return tx.commit() ? int(rows.size()) : -1;
}

std::optional<bool> GroupingTreeRoot(Session& session)
{
    Database& db = session.db();
    const AppState& state = StateOf(session);
    bool ok = true;
    const int live = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_DALX WHERE STATUS=0"), {}, &ok).toInt();
    // Checked after each count, so that a failed one is not taken for zero.
    if (!ok)
        return std::nullopt;
    const int rights = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_ROLERIGHT WHERE JSID IN (SELECT JSID FROM "
                                                "S_USERROLE WHERE YHID=?) AND GNID=?"),
                                 {IntBind(state.CurrentUser.DID), kSeeAllDepartmentsFunction}, &ok)
                           .toInt();
    if (!ok)
        return std::nullopt;
    const int fonds = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_QZH WHERE ISDEF=0"), {}, &ok).toInt();
    if (!ok || fonds == 0)
        return std::nullopt;
    // A super user without live types can still expand the root through a right held by a role.
    return (state.IsRootUser() && live > 0) || rights > 0;
}

QList<BorrowType> GroupingTreeTypes(Session& session)
{
    const AppState& state = StateOf(session);
    QString sql = QStringLiteral("SELECT DID,CODE,HASVOL,HASPRJ,CHNAME FROM S_DALX WHERE STATUS=0");
    QVariantList binds;
    // Other users see only types whose CODE is the LIBCODE of such a right; the values are
    // appended in placeholder order.
    if (!state.IsRootUser()) {
        sql += QStringLiteral(" AND CODE IN (SELECT DISTINCT LIBCODE FROM S_ROLERIGHT WHERE JSID IN (SELECT JSID FROM "
                              "S_USERROLE WHERE YHID=?) AND GNID=?)");
        binds << IntBind(state.CurrentUser.DID) << kSeeAllDepartmentsFunction;
    }
    QList<BorrowType> out;
    Query q(session.db());
    // A failed read looks the same to the caller as a user with no types.
    if (!q.open(sql + QStringLiteral(" ORDER BY DID"), binds))
        return out;
    for (; !q.eof(); q.next())
        out.append({q.integer(QStringLiteral("DID")), q.integer(QStringLiteral("CODE")),
                    q.integer(QStringLiteral("HASVOL")), q.integer(QStringLiteral("HASPRJ")),
                    q.text(QStringLiteral("CHNAME")).trimmed()});
    return out;
}

}  // namespace pelor
