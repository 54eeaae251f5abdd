// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/related/PersonIndex.h"

#include "core/Database.h"
#include "core/DbRoutines.h"
#include "core/Query.h"
#include "core/RowNumbers.h"

#include <QHash>
#include <QSet>

namespace pelor {
namespace {

// The catalogued fields of a table (FCATTR<21), upper-cased.
QSet<QString> CatalogFields(Database& db, const QString& table)
{
    QSet<QString> names;
    // An empty set makes callers refuse every catalogued field: IndexFieldPairs drops all rules
    // and RelateIndexRows reports an unknown field.
    if (!IsPlainIdentifier(table))
        return names;
    Query q(db);
    if (q.open(QStringLiteral("SELECT FIELDNAME FROM F_") + table + QStringLiteral(" WHERE FCATTR<21")))
        for (; !q.eof(); q.next())
            names.insert(q.value(0).toString().trimmed().toUpper());
    return names;
}

QString InList(const QList<int>& dids)
{
    // The ids are ints, so they are written into the text: 3 and 7 give "(3,7)". An empty list
    // gives "()"; the chunks of AddIndexRows hold at least one id.
    QStringList parts;
    for (int d : dids)
        parts << QString::number(d);
    return QLatin1Char('(') + parts.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Bounds the length of an IN list and the rows held in memory: 1200 records go as 500, 500 and
// 200.
constexpr int kChunk = 500;

}  // namespace

QString CheckIndexSelection(int selected, int gridRows)
{
    if (selected <= 0)
        return QStringLiteral("请先选择要加入人名索引的文件!");
    // The limit gives way when the whole grid is selected: 4000 of 9000 rows pass, 4001 are
    // refused, 9000 pass again.
    if (selected > kMaxIndexSelection && selected != gridRows)
        return QStringLiteral("选择的文件过多,每次最多选择4000个文件或者全选!");
    return {};
}

std::optional<IndexType> FindIndexType(Database& db, const QString& fileTable)
{
    Query q(db);
    if (!q.open(QStringLiteral("Select Code,CHNAME from S_DALX Where STATUS=0 and (GLMS=4 or GLMS=3) ORDER BY CODE")))
        return std::nullopt;
    for (; !q.eof(); q.next()) {
        IndexType t{q.value(0).toInt(), q.value(1).toString().trimmed()};
        bool ok = false;
        const QVariant n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=?"),
                                     {fileTable, t.table()}, &ok);
        // A type whose rule count fails is passed over like one without rules, so an empty result
        // can mean either.
        if (ok && n.toInt() > 0)
            return t;
    }
    return std::nullopt;
}

QList<FieldPair> IndexFieldPairs(Database& db, const QString& fileTable, const QString& indexTable)
{
    QList<FieldPair> pairs;
    const QSet<QString> source = CatalogFields(db, fileTable), target = CatalogFields(db, indexTable);
    Query q(db);
    if (q.open(QStringLiteral("SELECT SFIELD, DFIELD FROM S_DAWJKZDDY WHERE SRCTBL=? AND DSTTBL=? ORDER BY DID"),
               {fileTable, indexTable}))
        for (; !q.eof(); q.next()) {
            // Upper-cased to match the sets from CatalogFields, whose lookup is case-sensitive.
            const QString s = q.value(0).toString().trimmed().toUpper(), d = q.value(1).toString().trimmed().toUpper();
            // A rule naming a field that either catalogue lacks is passed over.
            if (source.contains(s) && target.contains(d) && d != QLatin1String("PID") && d != QLatin1String("DID"))
                pairs.append({s, d});
        }
    pairs.append({QStringLiteral("BMID"), QStringLiteral("BMID")});
    pairs.append({QStringLiteral("CREATOR"), QStringLiteral("CREATOR")});
    // Must stay the last pair: AddIndexRows reads the record's DID from the last source column.
    pairs.append({QStringLiteral("DID"), QStringLiteral("PID")});
    return pairs;
}

IndexFill AddIndexRows(Database& db, const QString& fileTable, const QString& indexTable, const QList<int>& dids)
{
    IndexFill r;
    if (!IsPlainIdentifier(fileTable) || !IsPlainIdentifier(indexTable)) {
        r.ok = false;
        r.error = QStringLiteral("not a table name");
        return r;
    }
    const QList<FieldPair> pairs = IndexFieldPairs(db, fileTable, indexTable);
    QStringList sourceCols, targetCols, marks;
    for (const FieldPair& p : pairs) {
        sourceCols << p.source;
        targetCols << p.target;
        marks << QStringLiteral("?");
    }
    // The first placeholder is the new row's number and STATUS is fixed at 0; the others follow
    // the order of pairs, as the values read below do.
    const QString insert = QStringLiteral("INSERT INTO ") + indexTable + QStringLiteral(" (DID,STATUS,") +
                           targetCols.join(QLatin1Char(',')) + QStringLiteral(") VALUES (?,0,") +
                           marks.join(QLatin1Char(',')) + QLatin1Char(')');
    Query q(db);
    for (int from = 0; from < dids.size(); from += kChunk) {
        const QList<int> chunk = dids.mid(from, kChunk);
        // One set query per chunk finds the records already indexed.
        QSet<int> indexed;
        // Asked anew for each chunk, so a record that dids repeats in a later chunk is found
        // indexed by then and skipped. Within one chunk the IN list returns it once anyway.
        if (!q.open(QStringLiteral("Select PID from ") + indexTable + QStringLiteral(" Where STATUS =0 And PID IN ") +
                    InList(chunk))) {
            r.ok = false;
            r.error = q.lastError();
            return r;
        }
        for (; !q.eof(); q.next())
            indexed.insert(q.value(0).toInt());
        if (!q.open(QStringLiteral("SELECT ") + sourceCols.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + fileTable +
                    QStringLiteral(" WHERE DID IN ") + InList(chunk) + QStringLiteral(" ORDER BY DID"))) {
            r.ok = false;
            r.error = q.lastError();
            return r;
        }
        // The chunk is read in full and the query closed before the first insert, so no result set
        // is open while rows are being added.
        QList<QVariantList> rows;
        for (; !q.eof(); q.next()) {
            // The last column is DID, which the index row stores as its PID.
            if (indexed.contains(q.value(sourceCols.size() - 1).toInt())) {
                ++r.skipped;
                continue;
            }
            QVariantList values;
            for (int i = 0; i < sourceCols.size(); ++i) {
                const QVariant v = q.value(i);
                values << (v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
            }
            rows << values;
        }
        q.close();
        for (const QVariantList& values : rows) {
            const int did = InsertNumberedRow(db, indexTable, [&](int number) {
                QVariantList binds{number};
                // The number comes first, then the values, matching the placeholders of insert.
                binds << values;
                return db.exec(insert, binds);
            });
            // The run stops here without a rollback of its own; appended tells how many rows went
            // in before the failure.
            if (did < 0) {
                r.ok = false;
                r.error = db.lastError();
                return r;
            }
            ++r.appended;
        }
    }
    return r;
}

QString IndexPanelLimit(const QString& fileTable, const QList<int>& dids, bool allSelected,
                        const QString& whereClause)
{
    // With everything selected dids is not used; the subquery stands in for what could be a very
    // long id list.
    if (allSelected) {
        QString where = whereClause.trimmed();
        // The order has no use inside the IN subquery. "STATUS=0 ORDER BY DID" is cut to
        // "STATUS=0" and gets its WHERE below; the search runs from the end, so an earlier ORDER
        // BY would stay.
        const int order = where.lastIndexOf(QLatin1String("ORDER BY"), -1, Qt::CaseInsensitive);
        if (order >= 0)
            where = where.left(order).trimmed();
        return QStringLiteral("STATUS =0 And PID IN (Select DID from ") + fileTable + QLatin1Char(' ') +
               (where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where) + QLatin1Char(')');
    }
    return QStringLiteral("STATUS =0 And PID IN ") + InList(dids);
}

RelationResult RelateIndexRows(Database& db, const QString& indexTable, const QString& otherTable,
                               const QList<RelationCondition>& conditions, const QList<int>& indexDids)
{
    RelationResult r;
    // Without a condition the lookup would have nothing to compare, so this is refused before any
    // SQL is built.
    if (conditions.isEmpty()) {
        r.error = QStringLiteral("对不起，您还没有设置对应关系，无法进行更新。");
        return r;
    }
    // Fields enter the statements only when their catalogues list them.
    const QSet<QString> indexFields = CatalogFields(db, indexTable), otherFields = CatalogFields(db, otherTable);
    QStringList indexCols, lookup;
    for (const RelationCondition& c : conditions) {
        const QString i = c.indexField.trimmed().toUpper(), o = c.otherField.trimmed().toUpper();
        // One unknown field refuses the whole run, before the transaction begins, so nothing needs
        // undoing. The message names the index field if that is the unknown one, else the other
        // field.
        if (!indexFields.contains(i) || !otherFields.contains(o)) {
            r.error = QStringLiteral("unknown field: ") + (indexFields.contains(i) ? o : i);
            return r;
        }
        indexCols << i;
        lookup << o + QStringLiteral("=?");
    }
    const QString read = QStringLiteral("Select ") + indexCols.join(QLatin1Char(',')) + QStringLiteral(",DID From ") +
                         indexTable + QStringLiteral(" Where DID=?");
    // Two rows are enough to tell a single match from several, so the server need not collect
    // more.
    const QString find = QStringLiteral("Select DID From ") + otherTable + QStringLiteral(" Where STATUS=0 And ") +
                         lookup.join(QStringLiteral(" And ")) + QStringLiteral(" LIMIT 2");
    const QString update = QStringLiteral("Update ") + indexTable + QStringLiteral(" Set PID=? Where DID=?");
    r.memo = conditions.first().indexChname + QStringLiteral("为：");
    // One transaction covers all updates: each error below rolls back and leaves ok false.
    if (!db.begin()) {
        r.error = db.lastError();
        return r;
    }
    Query in(db), out(db);
    for (int did : indexDids) {
        if (!in.open(read, {did})) {
            r.error = in.lastError();
            db.rollback();
            return r;
        }
        // An index row that no longer exists counts neither as related nor as unrelated.
        if (in.eof())
            continue;
        QVariantList values;
        // The values are taken in the order of conditions, the same order in which lookup placed
        // its placeholders. A NULL among them equals nothing in SQL, so such a row ends up
        // unrelated.
        for (int i = 0; i < indexCols.size(); ++i)
            values << in.value(i);
        // Copied before the query is closed; the memo shows it if the row finds no single match.
        const QString first = in.value(0).toString();
        in.close();
        if (!out.open(find, values)) {
            r.error = out.lastError();
            db.rollback();
            return r;
        }
        QList<int> found;
        for (; !out.eof(); out.next())
            found << out.value(0).toInt();
        out.close();
        // Zero or two hits leave PID alone, since neither says which record is meant.
        if (found.size() == 1) {
            if (!db.exec(update, {found.first(), did})) {
                r.error = db.lastError();
                db.rollback();
                return r;
            }
            ++r.related;
        } else {
            ++r.unrelated;
            // The running number is the count of unrelated rows, not the position in indexDids:
            // the second such row starts with "2: ".
            r.memo += QStringLiteral("\n") + QString::number(r.unrelated) + QStringLiteral(": ") + first;
        }
    }
    // ok becomes true here and nowhere else. After an error related may still count updates that
    // were rolled back, so callers must look at ok first.
    r.ok = db.commit();
    if (!r.ok)
        r.error = db.lastError();
    return r;
}

QString RelationQuestion()
{
    return QStringLiteral("您确定进行\"人名索引\"档案类型的关系对应设置吗？");
}

QString RelationOutcomeText(const RelationResult& r)
{
    // Tested before the counts, which mean nothing after a rollback. A run over no rows commits
    // with unrelated 0 and reports success.
    if (!r.ok)
        return QStringLiteral("人名索引档案关系对应失败，请重新尝试或与技术支持联系。");
    if (r.unrelated == 0)
        return QStringLiteral("人名索引档案关系对应成功。");
    return QStringLiteral("部分数据对应成功，另一部分数据无法对应，请点击进入\n\r“未关联成功的数据”选项卡进行了解。");
}

}  // namespace pelor
