// SPDX-License-Identifier: GPL-3.0-or-later
// A query component in the manner of a dataset: opened on a select it stands on the first
// row; rows are fetched forward as they are read, never all at once.
#pragma once

#include "core/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <vector>

struct sqlite3_stmt;
struct pg_result;
struct pg_conn;

namespace pelor {

class Query {
public:
    explicit Query(Database& db);
    ~Query();

    Database& database() const { return *m_db; }
    void setDatabase(Database& db);

    // Opens a select; true when it ran (with or without rows).
    bool open(const QString& sql, const QVariantList& binds = {});
    // As open, the rows streamed from the server as they are read: for a long read during which
    // no other statement runs on the connection.
    bool openStreamed(const QString& sql, const QVariantList& binds = {});
    // Runs any other statement; true when it ran.
    bool exec(const QString& sql, const QVariantList& binds = {});
    void close();

    bool isOpen() const { return m_open; }
    bool eof() const { return !m_onRow; }
    // Moves to the next row; false at the end.
    bool next();

    int columnCount() const;
    QString columnName(int i) const;
    bool hasColumn(const QString& name) const;
    // Column values by name without regard to case (PostgreSQL answers "did" for DID).
    QVariant value(const QString& name) const;
    QVariant value(int i) const;
    QString text(const QString& name) const { return value(name).toString(); }
    // The data type of a result column (Unknown when there is none). SQLite answers the type
    // its column was declared with, so that a datetime column is a date-time there too.
    QMetaType::Type columnType(const QString& name) const;
    int integer(const QString& name) const { return value(name).toInt(); }
    // Reads the current row and every row after it, appending each row's columnCount() values
    // (as value() gives them) to out; the query stands at its end after. False when the
    // database failed part-way (lastError tells why; the rows read so far are in out).
    bool readRest(std::vector<QVariant>& out);
    // The same for one column of whole numbers (keys): each row's value(column).toLongLong().
    bool readRestIntegers(int column, std::vector<qint64>& out);

    int rowsAffected() const { return m_affected; }
    QString lastError() const { return m_error; }
    QString sql() const { return m_sql; }

private:
    bool run(const QString& sql, const QVariantList& binds, bool streamed = false);
    int indexOf(const QString& name) const;
    // The SQLite statement under the open query; null on other databases.
    sqlite3_stmt* sqliteStatement() const;
    // The statement standing on the current row, to be read from SQLite itself; null when the
    // rows come through the driver.
    sqlite3_stmt* steppedStatement() const;
    bool endOfSteps(sqlite3_stmt* stmt, int rc);
    // The PostgreSQL result the query stands on, when its rows can be read from libpq.
    const pg_result* postgresResult(pg_conn** conn) const;
    // readRest and readRestIntegers from libpq; *done false (nothing read) when a column is of a
    // type left to the driver.
    bool readPostgresRest(std::vector<QVariant>& out, bool* done);
    bool readPostgresIntegers(int column, std::vector<qint64>& out, bool* done);
    // After reading through the driver: false, with its message, when it stopped on a failure.
    bool driverReadAll();

    Database* m_db;
    std::shared_ptr<QSqlQuery> m_q;  // the connection's kept statement while open
    const QSqlRecord& record() const;

    mutable QSqlRecord m_record;
    mutable bool m_recordRead = false;
    QString m_sql;
    QString m_error;
    bool m_open = false;
    bool m_onRow = false;
    int m_affected = 0;
};

}  // namespace pelor
