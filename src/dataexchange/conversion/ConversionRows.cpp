// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/conversion/ConversionRows.h"

#include "controls/grid/GridDataSet.h"
#include "core/Database.h"
#include "core/Query.h"

#include <algorithm>

namespace pelor {

// "SELECT * FROM T where A=1" becomes "select count(*) from T where A=1". The lead is compared
// without regard to case but must otherwise match exactly, single blanks included.
QString CountStatementOf(const QString& statement)
{
    const QString head = QStringLiteral("select * from ");
    if (!statement.startsWith(head, Qt::CaseInsensitive))
        return {};
    return QStringLiteral("select count(*) from ") + statement.mid(head.size());
}

// The query is only read forward, so the positions are sorted and duplicates removed: {5, 2, 5}
// becomes {2, 5}. A statement that fails to open is reported through error(), and next() then
// gives no row.
QueryRows::QueryRows(Database& db, const QString& statement, std::unique_ptr<std::vector<int>> selected)
    : m_db(db), m_statement(statement), m_selected(std::move(selected))
{
    if (m_selected) {
        std::sort(m_selected->begin(), m_selected->end());
        m_selected->erase(std::unique(m_selected->begin(), m_selected->end()), m_selected->end());
    }
    open();
}

QueryRows::~QueryRows() = default;

bool QueryRows::open()
{
    m_opened = true;
    m_query = std::make_unique<Query>(m_db);
    if (!m_query->open(m_statement)) {
        m_error = m_query->lastError();
        return false;
    }
    for (int i = 0; i < m_query->columnCount(); ++i)
        m_columns << m_query->columnName(i);
    m_position = 0;
    return true;
}

// 0 also stands for a count that could not be made; next() does not depend on it, so the rows are
// still read.
int QueryRows::total()
{
    if (m_selected)
        return int(m_selected->size());
    // Counted by the server, not by reading the rows ahead of the walk.
    const QString count = CountStatementOf(m_statement);
    if (count.isEmpty())
        return 0;
    bool ok = false;
    const int n = m_db.scalar(count, {}, &ok).toInt();
    return ok ? n : 0;
}

// Without a selection the query moves on after each row is read. With one it stays on the row
// given, and the next call steps on from there: for {2, 5} it takes two steps, reads, takes three
// more and reads again.
bool QueryRows::next(QVariantList& row)
{
    if (!m_error.isEmpty() || !m_query || !m_query->isOpen())
        return false;
    if (m_selected) {
        if (m_nextSelected >= m_selected->size())
            return false;
        const int wanted = (*m_selected)[m_nextSelected++];
        // A position past the last row runs into the end of the query, which ends the walk.
        while (m_position < wanted && !m_query->eof()) {
            m_query->next();
            ++m_position;
        }
    }
    if (m_query->eof()) {
        if (!m_query->lastError().isEmpty())
            m_error = m_query->lastError();
        return false;
    }
    row.clear();
    for (int i = 0; i < m_columns.size(); ++i)
        row.append(m_query->value(i));
    if (!m_selected) {
        m_query->next();
        ++m_position;
    }
    return true;
}

GridRows::GridRows(GridDataSet& rows, bool markedOnly) : m_rows(rows), m_marked(markedOnly) {}

QStringList GridRows::columns() const
{
    QStringList out;
    for (int i = 0; i < m_rows.columnCount(); ++i)
        out << m_rows.columnName(i);
    return out;
}

int GridRows::total() { return m_marked ? m_rows.marks().count() : m_rows.recordCount(); }

// Moves the dataset's own current row, so nothing else may move it between calls when all rows are
// walked.
bool GridRows::next(QVariantList& row)
{
    if (!m_rows.isOpen())
        return false;
    ++m_at;
    bool there = false;
    if (m_marked) {
        const int pos = m_rows.marks().rowAt(m_at);
        // rowAt gives a position from 0 while setRecNo counts from 1, so position 0 becomes record
        // 1. A negative position ends the walk.
        there = pos >= 0 && m_rows.setRecNo(pos + 1);
    } else {
        there = m_at == 0 ? m_rows.first() && !m_rows.eof() : m_rows.next();
    }
    if (!there || m_rows.eof()) {
        if (!m_rows.lastError().isEmpty())
            m_error = m_rows.lastError();
        return false;
    }
    row.clear();
    for (int i = 0; i < m_rows.columnCount(); ++i)
        row.append(m_rows.value(i));
    return true;
}

}  // namespace pelor
