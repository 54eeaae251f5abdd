// SPDX-License-Identifier: GPL-3.0-or-later
#include "Query.h"

#include "core/DriverHandle.h"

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
    sqlite3_stmt* stmt = sqliteStatement();
    const char* declared = stmt ? sqlite3_column_decltype(stmt, i) : nullptr;
    const QString decl = QString::fromLatin1(declared ? declared : "").toLower();
    if (decl.startsWith(QLatin1String("datetime")) || decl.startsWith(QLatin1String("timestamp")))
        return QMetaType::QDateTime;
    if (decl == QLatin1String("date"))
        return QMetaType::QDate;
    return type;
}

QVariant Query::value(int i) const { return (!m_onRow || !m_q) ? QVariant() : m_q->value(i); }

sqlite3_stmt* Query::sqliteStatement() const
{
    if (!m_q || m_db->kind() != DbKind::Sqlite || !m_q->result())
        return nullptr;
    return NativeHandle<sqlite3_stmt>(m_q->result()->handle(), "sqlite3_stmt*");
}

namespace {

// A value as the SQLite driver gives it: by the stored type, a null as a null text. Text is
// converted from SQLite's own UTF-8, not through the UTF-16 copy SQLite would make for it.
QVariant sqliteValue(sqlite3_stmt* stmt, int i)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, i));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB: {
        const char* data = static_cast<const char*>(sqlite3_column_blob(stmt, i));
        return QVariant(QByteArray(data, sqlite3_column_bytes(stmt, i)));
    }
    default: {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
        return QVariant(QString::fromUtf8(text, sqlite3_column_bytes(stmt, i)));
    }
    }
}

}  // namespace

sqlite3_stmt* Query::steppedStatement() const
{
    // The driver steps the statement once for each row it stands on, so a forward-only statement
    // stands on the current row.
    sqlite3_stmt* stmt = sqliteStatement();
    return stmt && m_q->isForwardOnly() && sqlite3_data_count(stmt) == columnCount() ? stmt : nullptr;
}

bool Query::endOfSteps(sqlite3_stmt* stmt, int rc)
{
    m_onRow = false;
    if (rc != SQLITE_DONE)
        m_error = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(stmt)));
    // Reset at once, as the driver does at the end of its rows: the read ends, and the kept
    // statement runs again without the failure.
    sqlite3_reset(stmt);
    return rc == SQLITE_DONE;
}

bool Query::readRest(std::vector<QVariant>& out)
{
    if (!m_onRow || !m_q)
        return true;
    const int cols = columnCount();
    // The rows are read from SQLite without the driver's copy of each value.
    if (sqlite3_stmt* stmt = steppedStatement()) {
        int rc = SQLITE_ROW;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
            for (int i = 0; i < cols; ++i)
                out.push_back(sqliteValue(stmt, i));
        }
        return endOfSteps(stmt, rc);
    }
    bool done = false;
    const bool read = readPostgresRest(out, &done);
    if (done)
        return read;
    for (; m_onRow; next()) {
        for (int i = 0; i < cols; ++i)
            out.push_back(m_q->value(i));
    }
    return driverReadAll();
}

bool Query::readRestIntegers(int column, std::vector<qint64>& out)
{
    if (!m_onRow || !m_q || column < 0 || column >= columnCount())
        return true;
    if (sqlite3_stmt* stmt = steppedStatement()) {
        int rc = SQLITE_ROW;
        for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
            out.push_back(sqlite3_column_type(stmt, column) == SQLITE_INTEGER
                              ? sqlite3_column_int64(stmt, column)
                              : sqliteValue(stmt, column).toLongLong());
        }
        return endOfSteps(stmt, rc);
    }
    bool done = false;
    const bool read = readPostgresIntegers(column, out, &done);
    if (done)
        return read;
    for (; m_onRow; next())
        out.push_back(m_q->value(column).toLongLong());
    return driverReadAll();
}

bool Query::driverReadAll()
{
    if (!m_q->lastError().isValid())
        return true;
    m_error = m_q->lastError().text();
    return false;
}

}  // namespace pelor
