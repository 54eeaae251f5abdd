// SPDX-License-Identifier: GPL-3.0-or-later
// The schema builder: creates the table catalogue S_ALL, the field catalogues F_<table> and the
// data tables from definitions, every table through one routine and the dialect of the kind.
// Every table it makes describes itself: one S_ALL row and one F_<table> row per column.
#pragma once

#include "core/Session.h"
#include "core/schema/TableDefs.h"

#include <QList>
#include <QString>

namespace pelor {

// The column type text of a field-type code on a database kind (" varchar(L)", " int", …); for a
// code without a type the text is left as it was.
void SqlFieldType(DbKind kind, int fieldType, const QString& length, QString& typeText);
// The type a column is created with: that of SqlFieldType, and for the two codes it has none for,
// a text without a length limit (16, page texts) or a text of the column's length (0).
QString ColumnTypeText(const Dialect& dialect, const FieldDef& field);
// The READONLYCOLS mask of a catalogue row, as the field-definition grid reads it.
QString ReadOnlyColsMask(int fcAttr);
// The CREATE TABLE statement of a table with these columns; the column named like the key is
// NOT NULL and PRIMARY KEY. Names are written unquoted but for reserved words.
QString CreateTableStatement(const Dialect& dialect, const QString& table,
                             const QList<FieldDef>& fields, const QString& key);

// "INSERT INTO table(columns) VALUES(?,…)" with one placeholder per column (names as written).
QString InsertStatement(const QString& table, const QStringList& columns);

// The box every failed table creation ends with: "创建" + caption + "出错！".
void ReportCreationFailure(Prompter& prompter, const QString& caption);

inline constexpr int kPendingFieldLimit = 100;

class SchemaBuilder {
public:
    explicit SchemaBuilder(const Session& session, const TableDefs& defs = TableDefs::builtIn());

    const Session& session() const { return m_session; }
    const TableDefs& definitions() const { return m_defs; }

    // The pending field list: the columns of the table being defined, in order.
    void ClearFieldDefs() { m_pending.clear(); }
    // False when the list is full.
    bool AddFieldDef(const FieldDef& row);
    const QList<FieldDef>& PendingFields() const { return m_pending; }

    // Creates the table catalogue (called with "S_ALL"), replacing one that exists.
    bool CreateCatalogTable(const QString& table);
    // Creates one empty field catalogue, replacing one that exists.
    bool CreateFieldDefTable(const QString& catalogue);
    // Writes the S_ALL row of a table; a row already there keeps its DID. No message.
    bool RegisterCatalogTable(const QString& name, const QString& caption, int tblAttr,
                              int tblType, const QString& fieldTbl);
    // Creates the field catalogue and writes the pending columns into it.
    bool FillFieldDefTable(const QString& fieldTbl);
    // Creates the data table from the pending columns, replacing one that exists.
    bool CreateDataTable(const QString& table, const QString& key);
    // The end of every definition routine: catalogue row, field catalogue, data table. A name
    // beginning "E_DB" gets only its data table.
    bool CreateCatalogedTable(const QString& name, const QString& caption, int tblAttr,
                              int tblType, const QString& fieldTbl, const QString& key);
    // Removes a table, its F_ table and its S_ALL row; errors are ignored.
    void DropCatalogTable(const QString& table);

    // A definition routine for any table (placeholders filled): its columns into the pending
    // list, then CreateCatalogedTable.
    bool CreateTable(const TableDef& def);

private:
    bool createInTransaction(const QString& statement, bool showDetails);
    const TableDef& layout(const char* name) const;

    Session m_session;
    const TableDefs& m_defs;
    QList<FieldDef> m_pending;
};

}  // namespace pelor
