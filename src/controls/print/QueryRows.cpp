// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/print/QueryRows.h"

namespace pelor {

// Presents an open query to a report as a forward-only row source, and builds the factory that
// supplies one for each preparation.
QueryRows::QueryRows(std::unique_ptr<Query> query) : m_query(std::move(query))
{
    for (int i = 0; i < m_query->columnCount(); ++i)
        m_columns << m_query->columnName(i);
}

bool QueryRows::next()
{
    // The query already stands on its first row, so the first call only tells whether there is
    // one; advancing here would lose that row.
    if (!m_started) {
        m_started = true;
        return !m_query->eof();
    }
    return m_query->next();
}

QVariant QueryRows::value(int column) const { return m_query->value(column); }

report::RowSourceFactory StatementRows(Database& db, std::unique_ptr<Query> opened,
                                       const QString& sql, const QVariantList& binds)
{
    // A lambda holding a unique_ptr could not be copied. Copies of the factory share this holder,
    // and the move below empties it for the next call. The database is held by reference and must
    // outlive the factory.
    auto first = std::make_shared<std::unique_ptr<Query>>(std::move(opened));
    return [&db, first, sql, binds]() -> std::unique_ptr<report::RowSource> {
        std::unique_ptr<Query> q = std::move(*first);
        if (!q || !q->isOpen()) {
            q = std::make_unique<Query>(db);
            if (!q->open(sql, binds))
                return nullptr;
        }
        return std::make_unique<QueryRows>(std::move(q));
    };
}

}  // namespace pelor
