// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog's statements as pure functions: the window's statement prepared from a grid's
// query (its sort and its marked rows), the report's markers ##1 to ##4 filled in, and the
// report's own statement merged with the window's condition and order. Lookups come in as data,
// so that a table of cases covers every rule.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace pelor {

class Dialect;

// A column of a table's field catalogue F_<table>.
struct CatalogueName {
    QString fieldName;
    QString chName;
    int fieldType = 1;
};

// A default sort item of a table (S_XTPXZD).
struct SortItem {
    QString tableName;
    QString fieldName;
    QString direction;  // PXFS
};

// Fewer marked rows than this print as the marked rows; more, or none, print every row.
inline constexpr int kMarkedRowLimit = 2000;

// A grid's client-side sort ("题名 ASC,年度 DESC") as an order list of table.FIELDNAME items:
// whole names of the list, by CHNAME (or FIELDNAME) of the catalogue; directions ASC or DESC;
// items naming no column are left out; text columns in the dialect's pinyin order. Empty when
// none is left.
QString SortTextToSql(const QString& sortText, const QString& table,
                      const QList<CatalogueName>& catalogue, const Dialect& dialect);

// The rows of a print narrowed to the marked keys: the statement's condition becomes
// "WHERE DID IN (…)", its order kept. Unchanged without keys or with kMarkedRowLimit or more.
QString RestrictToKeys(const QString& statement, const QList<qint64>& keys);

// The order a grid shows its rows in (its columns, unqualified, as the grid sorts them) with the
// table's columns qualified by the table.
QString QualifiedOrder(const QString& order, const QString& table, const QList<CatalogueName>& catalogue);

// ShowCommonPrint's statement: the grid's query ordered by DID unless it has an order, in the
// order the grid shows (gridOrder, when given) or by a sort text of display names, narrowed to
// the marked rows when selectedOnly (and the query has a DID), upper-cased outside its literals.
QString PrepareGridPrintStatement(const QString& query, const QString& table, const QString& gridOrder,
                                  const QString& sortText, const QList<CatalogueName>& catalogue,
                                  const Dialect& dialect, bool hasDid, bool selectedOnly,
                                  const QList<qint64>& marked);
// ShowCommonPrintSql's statement: with a grid as above without the sort (the test for an order
// on the text as passed); without one the statement as passed.
QString PrepareSqlPrintStatement(const QString& statement, const QString& table, bool withGrid,
                                 bool hasDid, const QList<qint64>& marked);

// The parameter labels of a report (EDITOR), at most four: items separated by commas or blanks,
// double quotes keeping either inside one.
QStringList ParameterLabels(const QString& editor);
// The markers ##1 … ##n replaced by the values: inside a string literal of the statement the
// value with its quotes doubled; elsewhere a number when it reads as one, else a quoted literal.
QString FillParameters(const QString& sql, const QStringList& values, const Dialect& dialect);

struct MergeInput {
    QString table;              // the dialog's table
    QString windowStatement;    // the dialog's statement (upper case outside literals)
    QString reportStatement;    // SQLSTR, its markers filled in
    QList<CatalogueName> catalogue;  // F_<table>
    // The default sort items of a joined table.
    std::function<QList<SortItem>(const QString& table)> sortItems;
};

struct MergeResult {
    QString statement;  // the report's final statement
    QString condition;  // the window's condition as merged ("AND …"), for a procedure
    QString firstJoined;
    QString secondJoined;
};

MergeResult MergeReportStatement(const MergeInput& in);

}  // namespace pelor
