// SPDX-License-Identifier: GPL-3.0-or-later
// One database connection with its kind and dialect. Statements take bound values; a
// transaction opened while another is open becomes a savepoint inside it.
#pragma once

#include "core/DbKind.h"
#include "core/Dialect.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace pelor {

// What the Qt driver needs to reach a database: derived from a connection string.
struct ConnectTarget {
    DbKind kind = DbKind::Sqlite;
    QString driver;        // "QSQLITE" or "QODBC"
    QString databaseName;  // the file, or the ODBC connection string
    QString secret;        // the password inside databaseName, kept out of every error text
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool open(const ConnectTarget& target);
    void close();
    bool isOpen() const;

    DbKind kind() const { return m_kind; }
    const Dialect& dialect() const { return Dialect::forKind(m_kind); }
    QSqlDatabase handle() const;
    QString connectionName() const { return m_name; }

    // Runs one statement; false on error (the text of which lastError() keeps).
    bool exec(const QString& sql, const QVariantList& binds = {});
    // Rows touched by a statement, or -1 on error.
    int execCount(const QString& sql, const QVariantList& binds = {});
    // First column of the first row; invalid when there is none or on error.
    QVariant scalar(const QString& sql, const QVariantList& binds = {}, bool* ok = nullptr);

    // Transactions nest: the outermost is a real transaction, inner ones are savepoints.
    bool begin();
    bool commit();
    bool rollback();
    int transactionDepth() const { return m_depth; }
    bool inTransaction() const { return m_depth > 0; }

    QString lastError() const { return m_lastError; }
    // Statements sent to the server through this connection since it was made (tests count them).
    quint64 statementCount() const { return m_statements; }
    void countStatement() { ++m_statements; }
    // Error texts never show the connection's password.
    void noteError(const QString& text);
    QString scrub(const QString& text) const;

    // A value as it is bound on this kind (SQLite keeps date-times as comparable text).
    QVariant bindable(const QVariant& v) const;

private:
    bool run(const QString& sql);

    QString m_name;
    DbKind m_kind = DbKind::Sqlite;
    QString m_secret;
    QString m_lastError;
    int m_depth = 0;
    quint64 m_statements = 0;
};

// A scope of work that is undone unless committed: a transaction, or a savepoint inside the
// transaction the caller already holds.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    bool ok() const { return m_open; }
    bool commit();
    void rollback();

private:
    Database& m_db;
    bool m_open = false;
};

// Reads a column value as a date-time whatever the kind answered (text on SQLite).
QDateTime AsDateTime(const QVariant& v);

}  // namespace pelor
