// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions of the tables the system creates, read from the program's own data file
// (tables.def): per table its name, caption, catalogue attributes, key and columns in order, and
// the standard rows some tables are given.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

// One column as the field catalogue F_<table> describes it.
struct FieldDef {
    QString fieldName;
    QString chName;
    int fieldType = 0;  // 1 text, 3 integer, 6 real, 11 date-time, 15 large object
    int length = 0;
    int notNull = 0;
    int notDup = 0;
    int notInWeb = 0;
    int fcAttr = 0;  // 21 marks the system columns
    int fmAttr = 0;
};

// A text column of the given length and nothing else: the tables made outside the definitions
// list their columns with it.
FieldDef TextField(const char* name, int length);

struct TableDef {
    QString name;       // may hold placeholders: D_DHGZ{code}
    QString caption;    // TBLCHNAME
    int tblAttr = 0;
    int tblType = 0;
    QString catalogue;  // FIELDTBL; empty for a table outside the catalogue
    QString key;        // empty, or a name no column has, for a table without a primary key
    QList<FieldDef> fields;

    const FieldDef* field(const QString& fieldName) const;
};

// When the standard rows of a table are written, and what a failing row does.
enum class SeedWhen { Made, Always, Caller };
enum class SeedFailure { Report, Quiet, Fail };

struct SeedSet {
    QString table;
    QStringList columns;
    QList<QStringList> rows;  // texts in the order of columns; may hold placeholders
    SeedWhen when = SeedWhen::Made;
    SeedFailure onFailure = SeedFailure::Quiet;
    QString rowMessage;   // shown for each failing row (Report)
    QString openMessage;  // shown when the table cannot be read at all (Report)
};

// Values of the placeholders: "code", "typename", "table", "number", "password".
using TableParams = QHash<QString, QString>;

class TableDefs {
public:
    // The definitions compiled into the program.
    static const TableDefs& builtIn();
    // Reads definitions in the format of tables.def; on a fault the error names its line and
    // the result is empty.
    static TableDefs parse(const QString& text, QString* error = nullptr);

    const QList<TableDef>& tables() const { return m_tables; }
    // A table by its name as written in the data (D_DHGZ{code}), without regard to case.
    const TableDef* find(const QString& name) const;
    // The fixed layouts of the catalogue tables: "S_ALL" and "F_" (every field catalogue).
    const TableDef* layout(const QString& name) const;
    const SeedSet* seeds(const QString& table) const;

private:
    QList<TableDef> m_tables;
    QList<TableDef> m_layouts;
    QList<SeedSet> m_seeds;
};

// Fills the placeholders of a definition; {table} defaults to the filled name. False when a
// placeholder stays unfilled or the name is no plain identifier.
bool Instantiate(const TableDef& def, const TableParams& params, TableDef& out);
QString FillPlaceholders(const QString& text, const TableParams& params);

}  // namespace pelor
