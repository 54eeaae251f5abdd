// SPDX-License-Identifier: GPL-3.0-or-later
// The statements that make a table of a field definition, and the plan that alters an existing
// table into a changed definition: which unique indexes go, which columns are added, changed or
// dropped, which unique indexes come.
#pragma once

#include "core/Dialect.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

// A definition row as the statements read it.
struct FdColumn {
    QString name;
    QString typeName;  // as the grid shows it: 字符, 整数, 实数, 日期
    QString length;    // the length cell's text
    bool notNull = false;
    bool notDup = false;
};

// A row of the stored field catalogue.
struct StoredColumn {
    QString name;
    int fieldType = 0;
    int length = 0;
    bool notNull = false;
    bool notDup = false;
};

// The column clause: name, type text of the kind, " NOT NULL" when flagged.
QString ColumnClause(const Dialect& d, const FdColumn& c);
// CREATE TABLE with one clause per row; the DID row is the primary key.
QString CreateTableSql(const Dialect& d, const QString& table, const QList<FdColumn>& columns);

// Tables that have a mirror X_<table> and an index on PID.
bool IsArchiveTable(const QString& table);
QString UniqueIndexName(const QString& table, const QString& field);
QString ParentIndexName(const QString& table);

struct ColumnChange {
    enum Kind { Add, Change, Drop } kind = Add;
    FdColumn column;      // Add and Change: the new definition; Drop: the name
    bool typeChanged = false;  // Change: type name or length differ
    bool codeChanged = false;  // Change: the type itself differs, not only its length
    bool nullChanged = false;
};

struct AlterPlan {
    QStringList dropIndexes;    // fields whose unique index goes
    QList<ColumnChange> changes;
    QStringList createIndexes;  // fields that get a unique index
    bool isEmpty() const
    {
        return dropIndexes.isEmpty() && changes.isEmpty() && createIndexes.isEmpty();
    }
};

// Compares the rows with the stored catalogue: a column whose type, length and NOT NULL agree
// is left alone, and an index comes or goes only where the unique flag changed.
AlterPlan PlanAlteration(const QList<FdColumn>& rows, const QList<StoredColumn>& stored);

// True where the kind can apply the plan only by rebuilding the table: a changed type or NOT
// NULL, or an added NOT NULL column.
bool PlanNeedsRebuild(const Dialect& d, const AlterPlan& plan);

}  // namespace pelor
