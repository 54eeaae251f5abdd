// SPDX-License-Identifier: GPL-3.0-or-later
#include "Query.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlResult>

#include <sqlite3.h>

namespace pelor {

Query::Query(Database& db) : m_db(&db) {}

Query::~Query() { close(); }

void Query::setDatabase(Database& db)
{
    close();
    m_db = &db;
}

bool Query::run(const QString& sql, const QVariantList& binds, bool streamed)
{
    close();
    m_sql = sql;
    if (!m_db->execute(m_q, sql, binds, streamed)) {
        m_error = m_db->lastError();
        m_q.reset();
        return false;
    }
    m_error.clear();
    m_affected = m_q->numRowsAffected();
    return true;
}

bool Query::open(const QString& sql, const QVariantList& binds)
{
    if (!run(sql, binds))
        return false;
    m_open = true;
    m_recordRead = false;
    m_onRow = m_q->isSelect() && m_q->next();
    return true;
}

bool Query::openStreamed(const QString& sql, const QVariantList& binds)
{
    if (!run(sql, binds, true))
        return false;
    m_open = true;
    m_recordRead = false;
    m_onRow = m_q->isSelect() && m_q->next();
    return true;
}

bool Query::exec(const QString& sql, const QVariantList& binds)
{
    const bool ok = run(sql, binds);
    if (m_q)
        m_q->finish();
    m_q.reset();
    return ok;
}

void Query::close()
{
    if (m_q)
        m_q->finish();
    m_q.reset();
    m_record = QSqlRecord();
    m_recordRead = false;
    m_open = false;
    m_onRow = false;
    m_affected = 0;
}

bool Query::next()
{
    if (!m_onRow || !m_q)
        return false;
    m_onRow = m_q->next();
    return m_onRow;
}

const QSqlRecord& Query::record() const
{
    // Read when first asked: a statement run only for its rows' presence needs none.
    if (!m_recordRead && m_q) {
        m_record = m_q->record();
        m_recordRead = true;
    }
    return m_record;
}

int Query::columnCount() const { return record().count(); }

QString Query::columnName(int i) const { return record().fieldName(i); }

int Query::indexOf(const QString& name) const
{
    const int i = record().indexOf(name);
    if (i >= 0)
        return i;
    for (int k = 0; k < record().count(); ++k) {
        if (record().fieldName(k).compare(name, Qt::CaseInsensitive) == 0)
            return k;
    }
    return -1;
}

bool Query::hasColumn(const QString& name) const { return indexOf(name) >= 0; }

QVariant Query::value(const QString& name) const
{
    const int i = indexOf(name);
    return (i < 0 || !m_onRow) ? QVariant() : m_q->value(i);
}

QMetaType::Type Query::columnType(const QString& name) const
{
    const int i = indexOf(name);
    if (i < 0)
        return QMetaType::UnknownType;
    const auto type = QMetaType::Type(record().field(i).metaType().id());
    if (type != QMetaType::QString || !m_q || m_db->kind() != DbKind::Sqlite)
        return type;
    // The SQLite driver reports every declared type it does not know as text.
    const QVariant handle = m_q->result() ? m_q->result()->handle() : QVariant();
    auto* stmt = handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0
                     ? *static_cast<sqlite3_stmt* const*>(handle.constData())
                     : nullptr;
    const char* declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
    const QString decl = QString::fromLatin1(declared ? declared : "").toLower();
    if (decl.startsWith(QLatin1String("datetime")) || decl.startsWith(QLatin1String("timestamp")))
        return QMetaType::QDateTime;
    if (decl == QLatin1String("date"))
        return QMetaType::QDate;
    return type;
}

QVariant Query::value(int i) const { return (!m_onRow || !m_q) ? QVariant() : m_q->value(i); }

}  // namespace pelor
