// SPDX-License-Identifier: GPL-3.0-or-later
// Creating or altering the table of a definition and rewriting its field catalogue. The table,
// its mirror and the catalogue change in one transaction: a failure anywhere leaves all three as
// they were, so the catalogue always describes the table. Boxes are shown after the transaction.
#include "FieldDefGrid.h"

#include "controls/fielddef/FdMessages.h"
#include "controls/fielddef/FieldDefStatements.h"
#include "controls/fielddef/FieldTypes.h"
#include "controls/fielddef/TableRebuild.h"
#include "core/DbRoutines.h"
#include "core/Text.h"
#include "core/schema/SchemaBuilder.h"

namespace pelor {

namespace {

// SaveDefinition validates the grid, turns its rows into FdColumn values, then either creates the
// table or plans and applies an alteration, and in the same transaction has StoreDefinition
// rewrite the F_ catalogue. The helpers answer false on failure and pass the message up through a
// shared failure string, which SaveDefinition alone shows. For an archive table the steps run a
// second time on X_<table>. The alteration plan comes from the old catalogue, so that must be read
// before StoreDefinition replaces it.
const QString kCreateFailed = QStringLiteral("创建库出错!");
const QString kAlterFailed = QStringLiteral("修改库结构出错!");
const QString kDropIndexFailed = QStringLiteral("删除索引出错!");
const QString kCreateIndexFailed = QStringLiteral("创建索引出错!");

// Sets failure only when the statement fails; after a success the text the caller put there
// stands.
bool run(Database& db, const QString& sql, const QString& message, QString& failure)
{
    if (db.exec(sql))
        return true;
    failure = message;
    return false;
}

// True also when the kind cannot be asked, so that the drop is tried.
bool indexExists(Database& db, const QString& index)
{
    const QString sql = db.dialect().indexCountStatement();
    if (sql.isEmpty())
        return true;
    bool ok = false;
    const int n = db.scalar(sql, {index}, &ok).toInt();
    // A count that fails also answers true: the drop is then tried, and its own failure stops the
    // save.
    return !ok || n > 0;
}

bool hasParentColumn(const QList<FdColumn>& columns)
{
    for (const FdColumn& c : columns)
        if (c.name.compare(QLatin1String("PID"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool createTable(Database& db, const QString& table, const QList<FdColumn>& columns,
                 bool archive, QString& failure)
{
    const Dialect& d = db.dialect();
    // The table has to exist before its PID index can be made.
    if (!run(db, CreateTableSql(d, table, columns), kCreateFailed, failure))
        return false;
    // Child rows are read by their parent on every scroll of a parent grid.
    return !archive || !hasParentColumn(columns)
           || run(db, d.createIndex(ParentIndexName(table), table, {QStringLiteral("PID")}),
                  kCreateFailed, failure);
}

// Old unique indexes go first, because their column may be dropped next; new ones come last,
// because their column may only just have been added. The first failed statement ends the work,
// and undoing the earlier ones is left to the caller's transaction.
bool applyPlan(Database& db, const QString& table, const AlterPlan& plan,
               const QList<FdColumn>& columns, QString& failure)
{
    const Dialect& d = db.dialect();
    // A column created with the unique flag has no index (creation makes none): only an index
    // that exists is dropped.
    for (const QString& field : plan.dropIndexes) {
        const QString index = UniqueIndexName(table, field);
        // The field may come from the stored catalogue rather than from a validated row, and the
        // index name becomes part of the statement text.
        if (!IsPlainIdentifier(index)) {
            failure = kDropIndexFailed;
            return false;
        }
        if (indexExists(db, index) && !run(db, d.dropIndex(index, table), kDropIndexFailed, failure))
            return false;
    }
    if (PlanNeedsRebuild(d, plan)) {
        // Columns of the new definition that the old table already has. With stored did, a, b and
        // new rows did, a, c the list is did, a: c is an Add, and b is not among the new columns
        // at all.
        QStringList kept;
        for (const FdColumn& c : columns) {
            bool added = false;
            for (const ColumnChange& ch : plan.changes)
                added = added || (ch.kind == ColumnChange::Add && ch.column.name == c.name);
            if (!added)
                kept.append(c.name);
        }
        // The new table is made from the full new column list, so the single changes of the plan
        // are not run as well.
        if (!RebuildTable(db, table, columns, kept)) {
            failure = kAlterFailed;
            return false;
        }
    } else {
        for (const ColumnChange& ch : plan.changes) {
            QStringList statements;
            if (ch.kind == ColumnChange::Add)
                statements = {d.addColumn(table, ColumnClause(d, ch.column))};
            else if (ch.kind == ColumnChange::Drop) {
                // A stored name enters the statement only when it is a plain name.
                if (!IsPlainIdentifier(ch.column.name)) {
                    failure = kAlterFailed;
                    return false;
                }
                statements = {d.dropColumn(table, d.sqlName(ch.column.name))};
            }
            else {
                QString type;
                SqlFieldType(d.kind(), TypeNameToCode(ch.column.typeName), ch.column.length, type);
                statements = d.changeColumn(table, d.sqlName(ch.column.name), type,
                                            ch.column.notNull, ch.typeChanged, ch.nullChanged);
            }
            for (const QString& sql : statements)
                if (!run(db, sql, kAlterFailed, failure))
                    return false;
        }
    }
    // Existing rows with equal values in the field make this statement fail, and with it the whole
    // save.
    for (const QString& field : plan.createIndexes)
        if (!run(db, d.createUniqueIndex(UniqueIndexName(table, field), table, {d.sqlName(field)}),
                 kCreateIndexFailed, failure))
            return false;
    return true;
}

// The stored catalogue of a table; empty when it cannot be read.
QList<StoredColumn> readStored(Database& db, const QString& table)
{
    QList<StoredColumn> out;
    TryStep(db, [&] {
        Query q(db);
        if (!q.open(QStringLiteral("SELECT * FROM F_") + table + QStringLiteral(" ORDER BY DID")))
            return false;
        for (; !q.eof(); q.next()) {
            StoredColumn s;
            s.name = TrimLow(q.text(QStringLiteral("FIELDNAME")));
            s.fieldType = q.integer(QStringLiteral("FIELDTYPE"));
            s.length = q.integer(QStringLiteral("LENGTH"));
            // StoreDefinition writes flag cells as 1 or 0, so only the text "1" reads back as set.
            s.notNull = TrimLow(q.text(QStringLiteral("NOTNULL"))) == QLatin1String("1");
            s.notDup = TrimLow(q.text(QStringLiteral("NOTDUP"))) == QLatin1String("1");
            out.append(s);
        }
        return true;
    });
    return out;
}

// Replaces a field catalogue by an empty one, inside the caller's transaction.
bool replaceCatalogue(Database& db, const QString& catalogue)
{
    // Dropping a table that does not exist would fail, so a first save goes straight to the
    // creation.
    const bool exists = TableExists(db, catalogue);
    const TableDef* layout = TableDefs::builtIn().layout(QStringLiteral("F_"));
    return (!exists || db.exec(QStringLiteral("DROP TABLE ") + catalogue))
           && db.exec(CreateTableStatement(db.dialect(), catalogue, layout->fields, layout->key));
}

}  // namespace

// True only after the commit; a failed check, a declined question and a failed statement all give
// false. ValidateDefinition can fill in names and reset lengths in the model, so the columns are
// collected after it.
bool FieldDefGrid::SaveDefinition()
{
    commitEditor();
    // These start as the current cell; a failed check replaces them with the offending cell, which
    // is then selected.
    int col = m_col;
    int row = m_row;
    if (!ValidateDefinition(col, row)) {
        SelectCell(col, row);
        return false;
    }
    Prompter& p = m_session.prompter;
    if (!Connection || !IsPlainIdentifier(TableName)) {
        FdError(p, kCreateFailed);
        return false;
    }
    // Columns are found by caption, so a caption changed in kColumns must be changed here too, or
    // IndexOfCol gives -1.
    const int fn = m_cols.IndexOfCol(QStringLiteral("字段名"));
    const int ty = m_cols.IndexOfCol(QStringLiteral("类型"));
    const int ln = m_cols.IndexOfCol(QStringLiteral("长度"));
    const int nn = m_cols.IndexOfCol(QStringLiteral("不为空"));
    const int nd = m_cols.IndexOfCol(QStringLiteral("不许重复"));
    // A length cell "007" arrives as "7" and an empty one as "0". PlanAlteration compares this
    // text with the stored number, so without the normal form an unchanged length could count as a
    // type change.
    QList<FdColumn> columns;
    for (int r = 1; r <= m_model.DefinitionRows(); ++r)
        // The length enters the statement text as the number it reads as, nothing else.
        columns.append({m_model.cell(fn, r), m_model.cell(ty, r),
                        QString::number(StrToIntOrZero(m_model.cell(ln, r))),
                        IsFlagText(m_model.cell(nn, r)), IsFlagText(m_model.cell(nd, r))});

    Database& d = db();
    const bool archive = IsArchiveTable(TableName);
    const QString mirror = QStringLiteral("X_") + TableName;
    QString failure;
    bool ok = false;
    if (!TableExists(d, TableName)) {
        // Preset for the steps that set no message of their own: opening the transaction,
        // StoreDefinition and the commit.
        failure = kCreateFailed;
        Transaction tx(d);
        ok = tx.ok() && createTable(d, TableName, columns, archive, failure)
             && (!archive || createTable(d, mirror, columns, archive, failure))
             && StoreDefinition() && tx.commit();
    } else {
        // Asked before the transaction opens, so that none stays open while the user decides.
        if (!FdAsk(p, QStringLiteral("确认要修改数据库字段定义吗?")))
            return false;
        // One plan serves both the table and its mirror; the index names still differ, since they
        // are built from the table name.
        const AlterPlan plan = PlanAlteration(columns, readStored(d, TableName));
        failure = kAlterFailed;
        Transaction tx(d);
        ok = tx.ok() && applyPlan(d, TableName, plan, columns, failure)
             && (!archive || applyPlan(d, mirror, plan, columns, failure)) && StoreDefinition()
             && tx.commit();
    }
    // Statements kept prepared may describe the tables as they were.
    d.forgetStatements();
    if (!ok)
        FdError(p, failure);
    return ok;
}

// Rewrites the whole catalogue from the grid, one record per definition row. DID is the grid row
// number, which is why readStored gets the rows back in grid order. Shows no box; the caller
// learns of a failure from the result.
bool FieldDefGrid::StoreDefinition()
{
    if (!Connection || !IsPlainIdentifier(TableName))
        return false;
    commitEditor();
    Database& d = db();
    const Dialect& dialect = d.dialect();
    const QString catalogue = QStringLiteral("F_") + TableName;
    // SaveDefinition calls this with its own transaction already open, and its outer commit still
    // has to follow.
    Transaction tx(d);
    if (!tx.ok() || !replaceCatalogue(d, catalogue))
        return false;
    // The names and each row's values must keep the same order: DID, the columns listed in cols,
    // READONLYCOLS.
    QStringList names{QStringLiteral("DID")};
    QList<int> cols;
    for (int c = 0; c < kFdColumnCount; ++c) {
        // Grid column 0 has no catalogue field and is left out.
        if (m_cols.GetFieldName(c).isEmpty())
            continue;
        names.append(dialect.sqlName(m_cols.GetFieldName(c)));
        cols.append(c);
    }
    names.append(QStringLiteral("READONLYCOLS"));
    const QString insert = InsertStatement(catalogue, names);
    for (int r = 1; r <= m_model.DefinitionRows(); ++r) {
        QVariantList values{r};
        for (int c : cols) {
            const QString kind = m_cols.GetColType(c);
            const QString cell = m_model.cell(c, r);
            // The column kind decides how a cell is stored: 整数 becomes 3 (the 0x7F mask alters
            // none of the four type codes), "*" becomes 1, an empty length becomes 0, and a STRING
            // cell keeps its text.
            if (kind == QLatin1String("INTEGER"))
                values.append(StrToIntOrZero(cell));
            else if (kind == QLatin1String("TYPE"))
                values.append(TypeNameToCode(cell) & 0x7F);
            else if (kind == QLatin1String("ATTR"))
                values.append(AttrNameToCode(cell));
            else if (kind == QLatin1String("*"))
                values.append(IsFlagText(cell) ? 1 : 0);
            else
                values.append(cell);
        }
        // A row without a mask is stored like one whose mask has no bit set.
        const auto& mask = m_model.mask(r);
        values.append(MaskToFlags(mask ? *mask : TRowParam::fromBits(0)).left(kReadOnlyColsWidth));
        if (!d.exec(insert, values))
            return false;
    }
    if (IsArchiveTable(TableName)) {
        // For D_FILE1 this is F_X_D_FILE1. "select *" fits because both catalogues were just
        // created from the same layout, with the same column order.
        const QString copy = QStringLiteral("F_X_") + TableName;
        if (!replaceCatalogue(d, copy)
            || !d.exec(QStringLiteral("insert into ") + copy + QStringLiteral(" select * from ")
                       + catalogue))
            return false;
    }
    return tx.commit();
}

}  // namespace pelor
