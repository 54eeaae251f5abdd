// SPDX-License-Identifier: GPL-3.0-or-later
#include "SchemaBuilder.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowNumbers.h"

namespace pelor {

namespace {

// Turns field definitions into SQL text and runs it to build the table catalogue, the field
// catalogues and the data tables. CreateTable loads m_pending and hands over to
// CreateCatalogedTable, which writes the S_ALL row, then the field catalogue, then the data table,
// stopping at the first step that fails. FillFieldDefTable and CreateDataTable both read
// m_pending, so it must be filled before either runs. S_ALL must exist before a table can be
// registered in it.
bool isKey(const FieldDef& f, const QString& key)
{
    return !key.isEmpty() && f.fieldName.compare(key, Qt::CaseInsensitive) == 0;
}

}  // namespace

void SqlFieldType(DbKind kind, int fieldType, const QString& length, QString& typeText)
{
    const QString t = Dialect::forKind(kind).columnType(fieldType, length);
    // An empty text means the dialect has no type for the code, so the caller's text survives;
    // ColumnTypeText relies on this by passing in an empty one.
    if (!t.isEmpty())
        typeText = t;
}

QString ColumnTypeText(const Dialect& dialect, const FieldDef& field)
{
    QString t;
    SqlFieldType(dialect.kind(), field.fieldType, QString::number(field.length), t);
    if (!t.isEmpty())
        return t;
    if (field.fieldType == 16)
        return dialect.longTextType();
    // A length of 0 or less is raised to 1, so such a column is created as a text of length 1.
    if (field.fieldType == 0)
        return dialect.columnType(1, QString::number(qMax(field.length, 1)));
    // Still empty here: any other code without a type leaves the column with its name alone in the
    // statement.
    return t;
}

QString ReadOnlyColsMask(int fcAttr)
{
    QString pattern;
    if (fcAttr == 1)
        pattern = QStringLiteral("11000000000");
    else if (fcAttr == 21)
        pattern = QStringLiteral("11010111100");
    else
        pattern = QStringLiteral("11010000000");
    // Pads with zeros and cuts to exactly 16 digits: fcAttr 21 gives 1101011110000000, fcAttr 1
    // gives 1100000000000000.
    return (pattern + QString(21, QLatin1Char('0'))).left(16);
}

QString CreateTableStatement(const Dialect& dialect, const QString& table,
                             const QList<FieldDef>& fields, const QString& key)
{
    QStringList defs;
    for (const auto& f : fields) {
        // No separator is added between name and type because the type text brings its own leading
        // blank.
        QString d = dialect.sqlName(f.fieldName) + ColumnTypeText(dialect, f);
        // One test covers both reasons, so a key column that is also marked notNull gets NOT NULL
        // once. An empty key matches no column and the table has no primary key.
        if (f.notNull == 1 || isKey(f, key))
            d += QStringLiteral(" NOT NULL");
        if (isKey(f, key))
            d += QStringLiteral(" PRIMARY KEY ");
        defs.append(d);
    }
    return QStringLiteral("Create Table ") + table + QStringLiteral(" (")
           + defs.join(QLatin1Char(',')) + QStringLiteral(" ) ");
}

QString InsertStatement(const QString& table, const QStringList& columns)
{
    // Three columns give ?,?,? here. Values must later be bound in the order of the columns list.
    const QString marks = QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','));
    return QStringLiteral("INSERT INTO ") + table + QLatin1Char('(')
           + columns.join(QLatin1Char(',')) + QStringLiteral(") VALUES(") + marks + QLatin1Char(')');
}

void ReportCreationFailure(Prompter& prompter, const QString& caption)
{
    MsgInfo(prompter, QStringLiteral("创建") + caption + QStringLiteral("出错！"));
}

SchemaBuilder::SchemaBuilder(const Session& session, const TableDefs& defs)
    : m_session(session), m_defs(defs)
{
}

const TableDef& SchemaBuilder::layout(const char* name) const
{
    // Definitions of a few tables of their own may leave the catalogue layouts out.
    const TableDef* t = m_defs.layout(QLatin1String(name));
    if (!t)
        t = TableDefs::builtIn().layout(QLatin1String(name));
    // qFatal ends the program, so the dereference below never meets a null pointer.
    if (!t)
        qFatal("the catalogue layout %s is not defined", name);
    return *t;
}

bool SchemaBuilder::AddFieldDef(const FieldDef& row)
{
    // The 101st row is refused and the list stays as it was.
    if (m_pending.size() >= kPendingFieldLimit)
        return false;
    m_pending.append(row);
    return true;
}

bool SchemaBuilder::createInTransaction(const QString& statement, bool showDetails)
{
    Database& db = m_session.db();
    Transaction tx(db);
    // The chain stops at the first failure, so the statement runs only in an opened transaction
    // and is committed only if it succeeded.
    if (tx.ok() && db.exec(statement) && tx.commit())
        return true;
    // Read before the rollback, which is itself a database call and could replace the error text.
    const QString error = db.lastError();
    tx.rollback();
    if (showDetails) {
        MsgInfo(m_session.prompter, statement);
        MsgInfo(m_session.prompter, error);
    }
    return false;
}

bool SchemaBuilder::CreateCatalogTable(const QString& table)
{
    // The name becomes part of the SQL text, where no bound value can stand for it, so it must be
    // a plain identifier. A refused name ends in the same message as a failed creation.
    if (IsPlainIdentifier(table)) {
        // The drop has to come first: the create statement has no clause for a table that already
        // exists.
        DropTable(m_session.db(), table);
        const TableDef& l = layout("S_ALL");
        if (createInTransaction(CreateTableStatement(m_session.dialect(), table, l.fields, l.key),
                                false))
            return true;
    }
    MsgInfo(m_session.prompter, QStringLiteral("系统表信息库创建错！"));
    return false;
}

bool SchemaBuilder::CreateFieldDefTable(const QString& catalogue)
{
    if (IsPlainIdentifier(catalogue)) {
        DropTable(m_session.db(), catalogue);
        const TableDef& l = layout("F_");
        if (createInTransaction(
                CreateTableStatement(m_session.dialect(), catalogue, l.fields, l.key), true))
            return true;
    }
    MsgInfo(m_session.prompter, catalogue + QStringLiteral("字段定义信息表创建错！"));
    return false;
}

bool SchemaBuilder::RegisterCatalogTable(const QString& name, const QString& caption, int tblAttr,
                                         int tblType, const QString& fieldTbl)
{
    Database& db = m_session.db();
    // The look-up runs after the allocator has locked S_ALL, so two clients registering the same
    // table never both append a row.
    const int did = InsertNumberedRow(db, QStringLiteral("S_ALL"), [&](int next) {
        Query q(db);
        if (!q.open(QStringLiteral("Select DID from S_ALL\nWHERE ")
                        + db.dialect().equalsIgnoringCase(QStringLiteral("TBLENNAME")),
                    {name}))
            return false;
        // The order must match both column lists below: the update adds the existing DID behind
        // these values, the insert puts the new one in front.
        const QVariantList values{name, caption, tblAttr, tblType, fieldTbl};
        if (!q.eof()) {
            // A row found with DID 7 is updated in place under 7, and the number offered in next
            // goes unused.
            const int existing = q.integer(QStringLiteral("DID"));
            q.close();
            return db.exec(QStringLiteral("UPDATE S_ALL SET TBLENNAME=?,TBLCHNAME=?,TBLATTR=?,"
                                          "TBLTYPE=?,FIELDTBL=? WHERE DID=?"),
                           values + QVariantList{existing});
        }
        q.close();
        return db.exec(QStringLiteral("INSERT INTO S_ALL(DID,TBLENNAME,TBLCHNAME,TBLATTR,TBLTYPE,"
                                      "FIELDTBL) VALUES(?,?,?,?,?,?)"),
                       QVariantList{next} + values);
    });
    // A negative result is taken as failure.
    return did >= 0;
}

bool SchemaBuilder::FillFieldDefTable(const QString& fieldTbl)
{
    if (!CreateFieldDefTable(fieldTbl))
        return false;
    Database& db = m_session.db();
    const TableDef& l = layout("F_");
    QStringList columns;
    // The column list follows the F_ layout, while the values below are listed by hand. Both must
    // keep the same order and count, so a column added to the layout needs a value here too.
    for (const auto& f : l.fields)
        columns.append(m_session.dialect().sqlName(f.fieldName));
    const QString insert = InsertStatement(fieldTbl, columns);
    Transaction tx(db);
    if (!tx.ok())
        return false;
    int did = 0;
    for (const auto& f : m_pending) {
        // Numbers the columns from 1 in pending order, so DID also records each column's position
        // in the table.
        ++did;
        const QVariantList values{did,      f.fieldName, f.chName,   f.fieldType,
                                  f.length, f.notNull,   f.notDup,   f.notInWeb,
                                  f.fcAttr, f.fmAttr,    ReadOnlyColsMask(f.fcAttr)};
        if (!db.exec(insert, values))
            return false;
    }
    return tx.commit();
}

bool SchemaBuilder::CreateDataTable(const QString& table, const QString& key)
{
    if (!IsPlainIdentifier(table) || m_pending.isEmpty())
        return false;
    // Every name is checked before the drop below, so a bad field name leaves an existing table
    // untouched.
    for (const auto& f : m_pending)
        if (!IsPlainIdentifier(f.fieldName))
            return false;
    Database& db = m_session.db();
    DropTable(db, table);
    const QString statement = CreateTableStatement(m_session.dialect(), table, m_pending, key);
    if (db.exec(statement))
        return true;
    MsgInfo(m_session.prompter, statement);
    MsgInfo(m_session.prompter, db.lastError());
    return false;
}

bool SchemaBuilder::CreateCatalogedTable(const QString& name, const QString& caption, int tblAttr,
                                         int tblType, const QString& fieldTbl, const QString& key)
{
    bool ok = true;
    // The prefix is matched without regard to case, so e_db1 skips both catalogue steps as well.
    if (!name.startsWith(QLatin1String("E_DB"), Qt::CaseInsensitive))
        ok = RegisterCatalogTable(name, caption, tblAttr, tblType, fieldTbl)
             && FillFieldDefTable(fieldTbl);
    if (ok)
        ok = CreateDataTable(name, key);
    // Steps that have already shown details of their own are still followed by this closing box
    // with the caption.
    if (!ok)
        ReportCreationFailure(m_session.prompter, caption);
    return ok;
}

void SchemaBuilder::DropCatalogTable(const QString& table)
{
    Database& db = m_session.db();
    DropTable(db, table);
    // The field catalogue's name is derived from the table's: table A loses F_A.
    DropTable(db, QStringLiteral("F_") + table);
    db.exec(QStringLiteral("DELETE FROM S_ALL\nWHERE ")
                + db.dialect().equalsIgnoringCase(QStringLiteral("TBLENNAME")),
            {table});
}

bool SchemaBuilder::CreateTable(const TableDef& def)
{
    // Leftover columns of an earlier definition would otherwise become part of this table.
    ClearFieldDefs();
    for (const auto& f : def.fields) {
        // A definition with too many fields fails here, before anything in the database has been
        // changed.
        if (!AddFieldDef(f)) {
            ReportCreationFailure(m_session.prompter, def.caption);
            return false;
        }
    }
    return CreateCatalogedTable(def.name, def.caption, def.tblAttr, def.tblType, def.catalogue,
                                def.key);
}

}  // namespace pelor
