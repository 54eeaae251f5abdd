// SPDX-License-Identifier: GPL-3.0-or-later
// A table report's connection and body rows over the session's database: the first value of a
// cell's statement, and a statement's result read once into rows, so that each page of the body
// takes its rows by number.
#pragma once

#include "platform/report/bill/BillReport.h"

#include <QMetaType>

#include <vector>

namespace pelor {

class Database;

class DatabaseBillConnection : public bill::BillConnection {
public:
    explicit DatabaseBillConnection(Database& db) : m_db(db) {}
    std::optional<QVariant> FirstValue(const QString& sql) override;
    // In a transaction that is rolled back, read only meanwhile (PostgreSQL's read-only
    // transaction, SQLite's query_only).
    std::optional<QVariant> TrialValue(const QString& sql) override;
    std::optional<Rows> Select(const QString& sql) override;

private:
    Database& m_db;
};

class QueryBillDataSet : public bill::BillDataSet {
public:
    QueryBillDataSet(Database& db, const QString& sql) : m_db(db), m_sql(sql) {}

    bool IsOpen() const override { return m_open; }
    // Opening runs the statement and keeps its rows; a statement that fails leaves the data set
    // closed (lastError tells why).
    void SetOpen(bool open) override;
    int RecordCount() const override { return m_records; }
    int FieldCount() const override { return int(m_types.size()); }
    bool IsNumeric(int field) const override;
    QString DisplayText(int record, int field) const override { return at(record, field).toString(); }
    double Number(int record, int field) const override { return at(record, field).toDouble(); }
    // Database fields carry no number format of their own.
    QString DisplayFormat(int) const override { return {}; }
    QString lastError() const { return m_error; }

private:
    QVariant at(int record, int field) const;

    Database& m_db;
    QString m_sql;
    bool m_open = false;
    int m_records = 0;
    std::vector<QMetaType::Type> m_types;
    std::vector<QVariant> m_values;  // row by row
    QString m_error;
};

}  // namespace pelor
