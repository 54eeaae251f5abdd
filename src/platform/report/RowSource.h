// SPDX-License-Identifier: GPL-3.0-or-later
// The rows a report is prepared from, read forward once: a query's result or a procedure's.
#pragma once

#include <QStringList>
#include <QVariant>
#include <memory>
#include <functional>

namespace pelor::report {

class RowSource {
public:
    virtual ~RowSource() = default;
    // The result's column names, in order.
    virtual QStringList columns() const = 0;
    // Moves to the next row (the first at the first call); false after the last.
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
};

// Opens the rows anew for every preparation (a page set-up prepares the report again); null
// when they cannot be opened.
using RowSourceFactory = std::function<std::unique_ptr<RowSource>()>;

// Rows held in memory (tests, small lists).
class MemoryRows : public RowSource {
public:
    MemoryRows(QStringList columns, QList<QVariantList> rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows))
    {
    }
    QStringList columns() const override { return m_columns; }
    bool next() override { return ++m_pos < m_rows.size(); }
    QVariant value(int column) const override { return m_rows.value(m_pos).value(column); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
    int m_pos = -1;
};

}  // namespace pelor::report
