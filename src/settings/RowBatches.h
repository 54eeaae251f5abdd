// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of one table stored by insert statements of many rows each, for the imports that store
// thousands of rows in one transaction: a statement is prepared once for each number of rows it
// holds, and a full one is sent whenever enough rows have come. Kinds whose insert takes one row
// only get one statement per row.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlQuery;

namespace pelor {

class Database;

class RowBatches {
public:
    // Rows of the columns of the table; rowsPerStatement rows go in one statement where the
    // kind allows.
    RowBatches(Database& db, const QString& table, const QStringList& columns, int rowsPerStatement = 50);
    ~RowBatches();
    RowBatches(const RowBatches&) = delete;
    RowBatches& operator=(const RowBatches&) = delete;

    // Adds a row (one value per column); stores the waiting rows when a statement is full.
    // False when a statement failed (the database's lastError() tells why).
    bool add(const QVariantList& row);
    // Stores the rows still waiting; false when that failed.
    bool flush();

private:
    struct Statement {
        QString sql;
        std::shared_ptr<QSqlQuery> query;
    };

    Database& m_db;
    QString m_head;
    QString m_row;
    int m_columns;
    int m_perStatement;
    int m_waiting = 0;
    QVariantList m_binds;
    QHash<int, Statement> m_statements;  // by the number of rows
};

}  // namespace pelor
