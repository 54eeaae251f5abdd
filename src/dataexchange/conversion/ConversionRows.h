// SPDX-License-Identifier: GPL-3.0-or-later
// The source rows an import walks, read forward once: every row of the source statement or the
// rows the user selected in the plain grid (by their positions), or the rows of the source grid's
// own dataset (all, or its marked rows in row order).
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace pelor {

class Database;
class GridDataSet;
class Query;

class ConversionRows {
public:
    virtual ~ConversionRows() = default;
    // The names of the row's values, in their order.
    virtual QStringList columns() const = 0;
    // The rows the walk will give (the progress box's total).
    virtual int total() = 0;
    // The next row's values; false at the end or on a read failure (error() tells which).
    virtual bool next(QVariantList& row) = 0;
    virtual QString error() const = 0;
};

// The rows of a statement on the source connection. selected: the 0-based positions of the
// rows to give among the statement's rows (any order); null for every row.
class QueryRows : public ConversionRows {
public:
    QueryRows(Database& db, const QString& statement, std::unique_ptr<std::vector<int>> selected = {});
    ~QueryRows() override;
    QStringList columns() const override { return m_columns; }
    int total() override;
    bool next(QVariantList& row) override;
    QString error() const override { return m_error; }

private:
    bool open();
    Database& m_db;
    QString m_statement;
    std::unique_ptr<std::vector<int>> m_selected;
    std::unique_ptr<Query> m_query;
    QStringList m_columns;
    QString m_error;
    size_t m_nextSelected = 0;
    int m_position = -1;  // of the row the query stands on
    bool m_opened = false;
};

// The rows of a grid's dataset, every one or the marked ones, in row order.
class GridRows : public ConversionRows {
public:
    GridRows(GridDataSet& rows, bool markedOnly);
    QStringList columns() const override;
    int total() override;
    bool next(QVariantList& row) override;
    QString error() const override { return m_error; }

private:
    GridDataSet& m_rows;
    bool m_marked;
    int m_at = -1;
    QString m_error;
};

// "select count(*) from …" of a "select * from …" statement; empty when it has not that form.
QString CountStatementOf(const QString& statement);

}  // namespace pelor
