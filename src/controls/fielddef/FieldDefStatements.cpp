// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldDefStatements.h"

#include "controls/fielddef/FieldTypes.h"
#include "core/schema/SchemaBuilder.h"

namespace pelor {

// Builds SQL text from definition rows and compares those rows with the stored catalogue; nothing
// here runs a statement. ColumnClause gives the text that both table creation and column adding
// use. PlanAlteration lists the differences, and PlanNeedsRebuild then tells whether they can be
// applied one by one.
QString ColumnClause(const Dialect& d, const FdColumn& c)
{
    QString type;
    SqlFieldType(d.kind(), TypeNameToCode(c.typeName), c.length, type);
    return d.sqlName(c.name) + type + (c.notNull ? QStringLiteral(" NOT NULL") : QString());
}

QString CreateTableSql(const Dialect& d, const QString& table, const QList<FdColumn>& columns)
{
    QStringList lines{QStringLiteral("CREATE TABLE ") + table + QStringLiteral(" ( ")};
    for (int i = 0; i < columns.size(); ++i) {
        QString clause = ColumnClause(d, columns.at(i));
        // DID is recognised in any letter case.
        if (columns.at(i).name.toUpper() == QLatin1String("DID"))
            clause += QStringLiteral(" PRIMARY KEY ");
        lines.append(i == 0 ? clause : QLatin1Char(',') + clause);
    }
    lines.append(QStringLiteral(" ) "));
    return lines.join(QLatin1Char('\n'));
}

// Matches the names anywhere in the text, so D_FILE12 counts, and so does X_D_FILE12.
bool IsArchiveTable(const QString& table)
{
    return table.contains(QLatin1String("D_FILE"), Qt::CaseInsensitive)
           || table.contains(QLatin1String("D_VOL"), Qt::CaseInsensitive)
           || table.contains(QLatin1String("D_PRJ"), Qt::CaseInsensitive);
}

// Creating and dropping both derive the name here; another pattern would no longer find indexes
// made earlier.
QString UniqueIndexName(const QString& table, const QString& field)
{
    return QStringLiteral("IDX_") + table + QLatin1Char('_') + field;
}

QString ParentIndexName(const QString& table) { return QStringLiteral("IXP_") + table + QStringLiteral("_PID"); }

AlterPlan PlanAlteration(const QList<FdColumn>& rows, const QList<StoredColumn>& stored)
{
    AlterPlan plan;
    // Marks the stored columns that a row claims; those left over become drops. A renamed field is
    // therefore an Add and a Drop, not a Change.
    QList<bool> matched(stored.size(), false);
    for (const FdColumn& row : rows) {
        int found = -1;
        for (int i = 0; i < stored.size() && found < 0; ++i)
            if (stored.at(i).name == row.name)
                found = i;
        if (found < 0) {
            plan.changes.append({ColumnChange::Add, row});
            if (row.notDup)
                plan.createIndexes.append(row.name);
            continue;
        }
        matched[found] = true;
        const StoredColumn& s = stored.at(found);
        // A stored code without a name gives an empty text, which differs from any valid type and
        // so counts as a change.
        const QString storedType = TypeCodeToName(s.fieldType);
        ColumnChange change{ColumnChange::Change, row};
        change.codeChanged = storedType != row.typeName;
        // 字符 going from 50 to 80 sets typeChanged but not codeChanged, so it alone asks for no
        // rebuild.
        change.typeChanged = change.codeChanged || QString::number(s.length) != row.length;
        change.nullChanged = s.notNull != row.notNull;
        if (change.typeChanged || change.nullChanged)
            plan.changes.append(change);
        if (row.notDup != s.notDup)
            (row.notDup ? plan.createIndexes : plan.dropIndexes).append(row.name);
    }
    for (int i = 0; i < stored.size(); ++i) {
        if (matched.at(i))
            continue;
        ColumnChange drop{ColumnChange::Drop};
        drop.column.name = stored.at(i).name;
        plan.changes.append(drop);
        // A dropped column's unique index is listed too, as applyPlan removes indexes before
        // columns.
        if (stored.at(i).notDup)
            plan.dropIndexes.append(stored.at(i).name);
    }
    return plan;
}

bool PlanNeedsRebuild(const Dialect& d, const AlterPlan& plan)
{
    if (!d.rebuildsToChangeColumn())
        return false;
    for (const ColumnChange& c : plan.changes) {
        if (c.kind == ColumnChange::Change && (c.codeChanged || c.nullChanged))
            return true;
        if (c.kind == ColumnChange::Add && c.column.notNull)
            return true;
    }
    return false;
}

}  // namespace pelor
