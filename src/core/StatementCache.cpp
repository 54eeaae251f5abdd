// SPDX-License-Identifier: GPL-3.0-or-later
#include "StatementCache.h"

#include <QSqlQuery>

namespace pelor {

// Serves prepared statements from a list in order of use, with a hash from text to list position.
// take moves its hit to the front, which keeps the stored iterators valid, and keep drops entries
// from the back.
std::shared_ptr<QSqlQuery> StatementCache::take(const QString& sql)
{
    const auto it = m_bySql.constFind(sql);
    if (it == m_bySql.constEnd())
        return {};
    m_order.splice(m_order.begin(), m_order, *it);
    const auto& q = m_order.front().q;
    // A statement still being read by someone is never handed out twice.
    return q.use_count() > 1 ? nullptr : q;
}

void StatementCache::keep(const QString& sql, const std::shared_ptr<QSqlQuery>& q)
{
    if (m_capacity < 1 || m_bySql.contains(sql))
        return;
    m_order.push_front({sql, q});
    m_bySql.insert(sql, m_order.begin());
    while (int(m_order.size()) > m_capacity) {
        // The hash entry goes first because its key is read from the list entry that pop_back
        // destroys.
        m_bySql.remove(m_order.back().sql);
        m_order.pop_back();
    }
}

void StatementCache::forget(const QString& sql)
{
    const auto it = m_bySql.find(sql);
    if (it == m_bySql.end())
        return;
    m_order.erase(*it);
    m_bySql.erase(it);
}

void StatementCache::clear()
{
    m_bySql.clear();
    m_order.clear();
}

}  // namespace pelor
