// SPDX-License-Identifier: GPL-3.0-or-later
#include "TreeFillers.h"

#include "core/DbRoutines.h"
#include "core/FunctionRights.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"

#include <QSet>

namespace pelor {

namespace {

// Turns query rows into plain tree nodes and list items, and writes edited lists back to settings
// tables. The generic trees go through fillLevel, which calls itself for each row's children; the
// business tree is put together from node() and AddLibraryNodes. Rows are mostly copied out and
// their query closed before further statements run on the same connection. The two saves resolve
// field names first and then share replaceSettings, which swaps a table's whole content in one
// transaction.
constexpr int kRecordTexts = 10;

// Missing columns are padded with empty texts, so a reader of values may index 0 to 9 without
// asking how many columns the statement had.
TCommanRecord recordOf(const Query& q)
{
    TCommanRecord r;
    for (int i = 0; i < kRecordTexts; ++i)
        r.values << (i < q.columnCount() ? q.value(i).toString() : QString());
    return r;
}

// Without a table the data stays std::monostate, which is how pure heading nodes differ from nodes
// that stand for a table.
TreeNode node(const QString& caption, const QString& table = {})
{
    TreeNode n;
    n.caption = caption;
    if (!table.isEmpty())
        n.data = TSFWRec{caption, table};
    return n;
}

// Adds one level of the tree and calls itself for the next. path holds the keys from the top down
// to the current node, not all keys seen, so the same key may still be expanded in two separate
// branches.
bool fillLevel(Session& session, TreeNodes& nodes, const QString& sql, const QVariantList& binds,
               const QString& childSql, const QString& captionField, const QString& keyField,
               QSet<QString>& path)
{
    struct Row {
        TreeNode node;
        QVariant key;
    };
    // The level is read to its end and the query destroyed before any child statement runs, so a
    // deep tree does not keep one open result per level.
    QList<Row> rows;
    {
        Query q(session.db());
        if (!q.open(sql, binds))
            return false;
        for (; !q.eof(); q.next()) {
            TreeNode n;
            n.caption = TrimLow(q.text(captionField));
            n.data = recordOf(q);
            rows.append({n, q.value(keyField)});
        }
    }
    for (Row& row : rows) {
        nodes.append(row.node);
        if (childSql.isEmpty())
            continue;
        const QString key = row.key.toString();
        // The repeated node is shown but not expanded. If 5 is the parent of 7 and 7 the parent of
        // 5, the tree becomes 5, 7, 5 and ends there, because 5 is already in path.
        if (path.contains(key))
            continue;
        path.insert(key);
        // The recursion appends to the child list of the node just added and never to nodes, so
        // the reference from last() stays valid throughout. The key is bound with its database
        // type; only the path test uses its text.
        const bool ok = fillLevel(session, nodes.last().children, childSql + QStringLiteral("? ORDER BY DID"),
                                  {row.key}, childSql, captionField, keyField, path);
        path.remove(key);
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

// Starts with an empty path, so cycles are detected within this one call; nodes already in the
// list are kept and the new ones follow them.
bool FillTreeFromSql(Session& session, TreeNodes& nodes, const QString& sql, const QVariantList& binds,
                     const QString& childSql, const QString& captionField, const QString& keyField)
{
    QSet<QString> path;
    return fillLevel(session, nodes, sql, binds, childSql, captionField, keyField, path);
}

bool FillFileLibraryTree(Session& session, TreeNodes& nodes)
{
    // TBLTYPE does double duty here: 0 marks a top library, and any other value is matched with
    // the parent's DID. A library with DID 3 gets the rows whose TBLTYPE is 3 as children.
    return FillTreeFromSql(session, nodes,
                           QStringLiteral("Select DID,TBLTYPE,WJKMC,BZ from W_WJKGL where TBLTYPE=0"), {},
                           QStringLiteral("Select DID,TBLTYPE,WJKMC,BZ from W_WJKGL where TBLTYPE="),
                           QStringLiteral("WJKMC"), QStringLiteral("DID"));
}

bool FillDepartmentTree(Session& session, TreeNodes& nodes, const QString& fonds,
                        const QString& groupDid)
{
    const QString caption = QStringLiteral("GNAME");
    const QString key = QStringLiteral("DID");
    // A groupDid of blanks counts as none and leads to the tree by fonds below.
    if (!TrimLow(groupDid).isEmpty()) {
        const QString children = QStringLiteral("Select GName,DID,PID,QZH,GID,BZ from S_Group Where PID=");
        if (HasAllDepartmentsRight(session))
            return FillTreeFromSql(session, nodes,
                                   QStringLiteral("Select GName,DID,PID,QZH,GID from S_Group Where PID=0 And QZH=?"),
                                   {fonds}, children, caption, key);
        // Here fonds plays no part: the tree starts at the one row whose DID is groupDid, whatever
        // fonds that row belongs to.
        return FillTreeFromSql(session, nodes,
                               QStringLiteral("Select GName,DID,PID,QZH,GID from S_Group Where DID=?"),
                               {IntBind(groupDid)}, children, caption, key);
    }
    // The fonds are collected first, so their query is finished before the group statements of
    // each fonds run. Rows with a blank QZH are left out, as no group could be selected by it.
    QList<QPair<QString, QString>> fondsRows;  // QZH, QZMC
    {
        Query q(session.db());
        const bool opened = fonds.isEmpty() ? q.open(QStringLiteral("Select * from S_QZH"))
                                            : q.open(QStringLiteral("Select * from S_QZH Where QZH=?"), {fonds});
        if (!opened)
            return false;
        for (; !q.eof(); q.next()) {
            const QString qzh = TrimLow(q.text(QStringLiteral("QZH")));
            if (!qzh.isEmpty())
                fondsRows.append({qzh, TrimLow(q.text(QStringLiteral("QZMC")))});
        }
    }
    for (const auto& [qzh, name] : fondsRows) {
        nodes.append(node(name));
        if (!FillTreeFromSql(session, nodes.last().children,
                             QStringLiteral("Select GName,DID,PID,QZH,GID from S_Group Where QZH=? And PID=0"),
                             {qzh}, QStringLiteral("Select GName,DID,PID,QZH,GID from S_Group Where PID="),
                             caption, key))
            return false;
    }
    return true;
}

// Kind 0 gives one node per row, kind 1 one to three. With any other kind the statement still
// runs, but no node is added and the answer is true.
bool AddLibraryNodes(Session& session, TreeNodes& parent, int kind, const QString& sql,
                     const QVariantList& binds)
{
    Query q(session.db());
    if (!q.open(sql, binds))
        return false;
    for (; !q.eof(); q.next()) {
        if (kind == 0) {
            parent.append(node(TrimLow(q.text(QStringLiteral("WJKMC"))),
                               QStringLiteral("W_QT") + q.text(QStringLiteral("DID"))));
            continue;
        }
        if (kind != 1)
            continue;
        const QString code = q.text(QStringLiteral("CODE"));
        const int glms = q.integer(QStringLiteral("GLMS"));
        const bool hasVol = q.integer(QStringLiteral("HASVOL")) == 1;
        auto level = [&](const QString& caption, const char* prefix) {
            TreeNode n;
            n.caption = caption;
            // The table name takes the code as text while Code takes it as a number, so a code
            // that is not a number gives Code 0 and still its full table name.
            n.data = TSFWRec{caption, QLatin1String(prefix) + code, glms, code.toInt(), hasVol ? 1 : 0};
            parent.append(n);
        };
        if (q.integer(QStringLiteral("HASPRJ")) == 1)
            level(QStringLiteral("项目库"), "D_PRJ");
        if (hasVol)
            level(QStringLiteral("案卷库"), "D_VOL");
        // The file level is added for every type, the two above it only when flagged. CODE 12 with
        // HASPRJ 1 and HASVOL 0 gives D_PRJ12 and D_FILE12.
        level(QStringLiteral("文件库"), "D_FILE");
    }
    return true;
}

bool FillBusinessTree(Session& session, TreeNodes& nodes)
{
    nodes.append(node(QStringLiteral("档案业务列表")));
    // top refers into the last element of nodes. Nothing may be appended to nodes itself while top
    // is in use, since the list could move its elements and leave the reference dangling.
    TreeNodes& top = nodes.last().children;

    top.append(node(QStringLiteral("文件")));
    if (!AddLibraryNodes(session, top.last().children, 0,
                         QStringLiteral("SELECT * FROM W_WJKGL WHERE TBLTYPE=0 ORDER BY DID")))
        return false;

    top.append(node(QStringLiteral("档案")));
    {
        // The types are copied out with their DID and the query closed, because AddLibraryNodes
        // opens a statement of its own for each of them.
        QList<QPair<QVariant, TreeNode>> types;
        Query q(session.db());
        if (!q.open(QStringLiteral("SELECT * FROM S_DALX WHERE STATUS=0 ORDER BY DID ")))
            return false;
        for (; !q.eof(); q.next())
            types.append({q.value(QStringLiteral("DID")),
                          node(q.text(QStringLiteral("CHNAME")),
                               QStringLiteral("D_FILE") + q.text(QStringLiteral("CODE")))});
        q.close();
        for (auto& [did, typeNode] : types) {
            top.last().children.append(typeNode);
            // The type's own row is read again by its DID, this time for the level flags. The
            // levels go below the type node just appended, which carries the D_FILE table of the
            // type itself.
            if (!AddLibraryNodes(session, top.last().children.last().children, 1,
                                 QStringLiteral("SELECT * FROM S_DALX WHERE STATUS=0 AND DID=? ORDER BY DID "),
                                 {did}))
                return false;
        }
    }

    top.append(node(QStringLiteral("编研")));
    {
        Query q(session.db());
        if (!q.open(QStringLiteral("SELECT * FROM S_ZTKML ORDER BY DID")))
            return false;
        for (; !q.eof(); q.next())
            top.last().children.append(node(q.text(QStringLiteral("ZTKMC")),
                                            QStringLiteral("T_ZTK") + q.text(QStringLiteral("DID"))));
    }

    top.append(node(QStringLiteral("销毁"), QStringLiteral("S_DESTORY")));
    top.append(node(QStringLiteral("借阅"), QStringLiteral("S_BORROW")));
    return true;
}

bool FillFieldTree(Session& session, const QString& fieldTable, const QString& rootCaption,
                   TreeNodes& nodes)
{
    const QString table = TrimLow(fieldTable);
    // A table name cannot be bound as a parameter, so it is joined into the statement only after
    // this check.
    if (!IsPlainIdentifier(table))
        return false;
    Query q(session.db());
    if (!OpenSqlPrepared(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE FCATTR<21 ORDER BY DID"), q))
        return false;
    // The tree is built apart from nodes, which are cleared only once the statement has opened; a
    // failure before that leaves the caller's old tree as it was.
    TreeNode root = node(rootCaption);
    for (; !q.eof(); q.next())
        root.children.append(node(TrimLow(q.text(QStringLiteral("CHNAME")))));
    root.expanded = true;
    nodes.clear();
    nodes.append(root);
    return true;
}

bool FillFieldMapList(Session& session, ListItems& items, const QString& table,
                      const QString& srcTable, const QString& dstTable, int mode)
{
    // Mode 4 is left out because it labels items that an earlier call put there; clearing them
    // would leave it nothing to match.
    if (mode >= 0 && mode <= 3)
        items.clear();
    Query q(session.db());
    if (mode >= 0 && mode <= 2) {
        const QString catalogue = QStringLiteral("F_") + table;
        // An unusable name or a failed statement still answers true; the list was cleared above,
        // so the caller sees it empty.
        if (!IsPlainIdentifier(catalogue)
            || !q.open(QStringLiteral("SELECT FIELDNAME,CHNAME FROM ") + catalogue
                       + QStringLiteral(" WHERE FCATTR<21 ORDER BY DID ")))
            return true;
        for (; !q.eof(); q.next()) {
            const QString field = q.text(QStringLiteral("FIELDNAME"));
            const QString chName = q.text(QStringLiteral("CHNAME"));
            ListItem item;
            // A row that lacks either name still adds an item, a blank one, so the list keeps one
            // item per catalogue row.
            if (!field.isEmpty() && !chName.isEmpty()) {
                if (mode == 0)
                    item.caption = chName;
                else if (mode == 1)
                    item.subItems = QStringList{QString(), chName};
                else
                    item.subItems = QStringList{chName};
            }
            items.append(item);
        }
        return true;
    }
    if (!IsPlainIdentifier(table))
        return true;
    if (mode == 3) {
        if (!q.open(QStringLiteral("SELECT * FROM ") + table))
            return true;
        for (; !q.eof(); q.next()) {
            ListItem item;
            // As in the modes above, the item is appended in any case; a row that names neither
            // table stays blank.
            if (!q.text(QStringLiteral("SCTABLE")).isEmpty() || !q.text(QStringLiteral("DCTABLE")).isEmpty()) {
                item.caption = q.text(QStringLiteral("SCNAME"));
                item.subItems = QStringList{q.text(QStringLiteral("DCNAME"))};
            }
            items.append(item);
        }
        return true;
    }
    if (mode != 4)
        return true;
    const Dialect& d = session.dialect();
    // The two values are bound by position, so srcTable and dstTable must keep the order of the
    // SRCTBL and DSTTBL comparisons.
    if (!q.open(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ")
                    + d.equalsIgnoringCase(QStringLiteral("SRCTBL")) + QStringLiteral(" AND ")
                    + d.equalsIgnoringCase(QStringLiteral("DSTTBL")),
                {srcTable, dstTable}))
        return true;
    struct Rule {
        QString dField, sField, rule;
    };
    QList<Rule> rules;
    for (; !q.eof(); q.next())
        rules.append({q.text(QStringLiteral("DFIELD")), q.text(QStringLiteral("SFIELD")),
                      q.text(QStringLiteral("DYGZ"))});
    q.close();
    // Runs after the close, since each rule needs two name lookups in the database.
    for (const Rule& r : rules) {
        const QString dName = GetFieldChName(session, dstTable, r.dField, 2);
        const QString sName = GetFieldChName(session, srcTable, r.sField, 2);
        // A rule whose target is not in the catalogue labels nothing (not the empty items).
        if (dName.isEmpty())
            continue;
        for (ListItem& item : items) {
            // Matches the layout that mode 1 builds, with the target name in the second further
            // column; shorter items are passed over. An item {"", "题名"} hit by a rule gets the
            // source name as caption and the rule text in subItems[0]. The loop goes on after a
            // hit, so items sharing a name are all labelled and a later rule overwrites an earlier
            // one.
            if (item.subItems.size() < 2 || item.subItems[1] != dName)
                continue;
            item.caption = sName;
            item.subItems[0] = r.rule;
        }
    }
    return true;
}

bool FillFieldSettingList(Session& session, ListItems& items, const QString& table, int kind)
{
    items.clear();
    // Another kind leaves source null and ends with false, after the list has already been
    // cleared.
    const char* source = kind == 1 ? "S_WYFBZD" : kind == 0 ? "S_XTPXZD" : kind == 2 ? "S_BORROWMLS" : nullptr;
    if (!source)
        return false;
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT * FROM ") + QLatin1String(source) + QStringLiteral(" WHERE ")
                    + session.dialect().equalsIgnoringCase(QStringLiteral("TBLNAME"))
                    + QStringLiteral(" ORDER BY DID"),
                {table}))
        return false;
    struct Row {
        QString first, second;
    };
    QList<Row> rows;
    for (; !q.eof(); q.next()) {
        // The pair changes meaning with kind: for 1 it is caption and field name, otherwise field
        // name and sort direction. The loop below must read it the same way.
        if (kind == 1)
            rows.append({TrimLow(q.text(QStringLiteral("FBMC"))), q.text(QStringLiteral("FENNAME"))});
        else
            rows.append({q.text(QStringLiteral("FIELDNAME")), TrimLow(q.text(QStringLiteral("PXFS")))});
    }
    q.close();
    for (const Row& r : rows) {
        ListItem item;
        if (kind == 1) {
            item.caption = r.first;
            item.subItems = QStringList{GetFieldChName(session, table, r.second, 2)};
        } else {
            item.caption = GetFieldChName(session, table, r.first, 2);
            // The comparison is exact, so any other value of PXFS leaves the item without a second
            // column.
            if (r.second == QLatin1String("ASC"))
                item.subItems = QStringList{QStringLiteral("升序")};
            else if (r.second == QLatin1String("DESC"))
                item.subItems = QStringList{QStringLiteral("降序")};
        }
        items.append(item);
    }
    return true;
}

namespace {

// Replaces the rows of a settings table by those rows() gives, as one transaction.
bool replaceSettings(Session& session, const QString& table, const QString& insert,
                     const QList<QVariantList>& rows)
{
    if (!IsPlainIdentifier(table))
        return false;
    Database& db = session.db();
    // Everything from the DELETE on belongs to this transaction; each early return skips commit(),
    // and the old rows then remain.
    Transaction tx(db);
    if (!tx.ok() || !db.exec(QStringLiteral("DELETE FROM ") + table))
        return false;
    for (const QVariantList& values : rows) {
        // The new DID is put in front of the row's values, so insert must name DID first and the
        // other columns in the order of the values. A negative answer means that the row was not
        // stored.
        if (InsertNumberedRow(db, table, [&](int did) { return db.exec(insert, QVariantList{did} + values); }) < 0)
            return false;
    }
    return tx.commit();
}

// A column the item does not have reads as empty, so callers need not check the size of subItems.
QString itemText(const ListItem& item, int sub)
{
    return sub < item.subItems.size() ? item.subItems[sub] : QString();
}

}  // namespace

bool SaveGroupFields(Session& session, const QString& code, const ListItems& items)
{
    // Tested on the items, before blank names are skipped; an empty list must stop here, because
    // replaceSettings would otherwise just delete the stored rows.
    if (items.isEmpty()) {
        MsgInfo(session.prompter, QStringLiteral("请选择分组字段！"));
        return false;
    }
    const QString table = QStringLiteral("D_FZZD") + code;
    const QString catalogue = QStringLiteral("F_D_FILE") + code;
    QList<QVariantList> rows;
    for (const ListItem& item : items) {
        const QString chName = TrimLow(itemText(item, 0));
        // The field names are looked up while the rows are gathered, so replaceSettings runs
        // nothing but its delete and inserts in the transaction.
        if (!chName.isEmpty())
            rows.append({GetFieldEnName(session, chName, catalogue, 2), chName});
    }
    return replaceSettings(session, table,
                           QStringLiteral("INSERT INTO ") + table + QStringLiteral("(DID,FENNAME,FCHNAME) VALUES(?,?,?)"),
                           rows);
}

bool SaveSortFields(Session& session, const QString& code, const ListItems& items)
{
    if (items.isEmpty()) {
        MsgInfo(session.prompter, QStringLiteral("请选择排序！"));
        return false;
    }
    const QString table = QStringLiteral("D_PXZD") + code;
    const QString catalogue = QStringLiteral("F_D_FILE") + code;
    QList<QVariantList> rows;
    // Kept outside the loop, so an item whose direction is neither word takes that of the item
    // before it: 降序 followed by a blank gives 1 and 1. A blank on the first item gives 0, the
    // value of 升序.
    int direction = 0;
    for (const ListItem& item : items) {
        // Here the caption decides whether an item counts, not the field name as in
        // SaveGroupFields.
        if (item.caption.isEmpty())
            continue;
        const QString order = itemText(item, 1);
        if (order == QStringLiteral("升序"))
            direction = 0;
        else if (order == QStringLiteral("降序"))
            direction = 1;
        const QString chName = itemText(item, 0);
        // The order follows PXFS, FENNAME, FCHNAME in the statement below; change both together.
        rows.append({direction, GetFieldEnName(session, chName, catalogue, 2), chName});
    }
    return replaceSettings(session, table,
                           QStringLiteral("INSERT INTO ") + table
                               + QStringLiteral("(DID,PXFS,FENNAME,FCHNAME) VALUES(?,?,?,?)"),
                           rows);
}

}  // namespace pelor
