// SPDX-License-Identifier: GPL-3.0-or-later
// The prepared statements of one connection by their text, the least recently used let go
// first. A statement is in use while anyone but the cache holds it.
#pragma once

#include <QHash>
#include <QString>
#include <list>
#include <memory>

class QSqlQuery;

namespace pelor {

class StatementCache {
public:
    explicit StatementCache(int capacity = 100) : m_capacity(capacity) {}

    // The kept statement of the text when one is kept and free; null otherwise.
    std::shared_ptr<QSqlQuery> take(const QString& sql);
    // Keeps a statement just prepared (not when one of the text is kept already).
    void keep(const QString& sql, const std::shared_ptr<QSqlQuery>& q);
    void forget(const QString& sql);
    void clear();
    int size() const { return int(m_order.size()); }

private:
    struct Entry {
        QString sql;
        std::shared_ptr<QSqlQuery> q;
    };
    int m_capacity;
    std::list<Entry> m_order;  // most recently used first
    QHash<QString, std::list<Entry>::iterator> m_bySql;
};

}  // namespace pelor
