// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/annual/BillAdapters.h"

#include "core/Query.h"

namespace pelor {

// Runs the SQL of the bill code on a database, through a connection for single statements and a
// data set that holds a whole result in memory. In the connection's methods an empty optional
// means the statement failed, while a result without rows still gives a filled one. The data set
// loads on SetOpen(true), and its values and types are served from that copy until it is closed.
std::optional<QVariant> DatabaseBillConnection::FirstValue(const QString& sql)
{
    Query q(m_db);
    if (!q.open(sql))
        return std::nullopt;
    if (q.eof() || q.columnCount() == 0)
        return QVariant();
    return q.value(0);
}

std::optional<QVariant> DatabaseBillConnection::TrialValue(const QString& sql)
{
    const bool sqlite = m_db.kind() == DbKind::Sqlite;
    std::optional<QVariant> value;
    bool readOnly = false;
    {
        // The transaction comes first: SQLite begins one as a writer, which query_only refuses.
        Transaction t(m_db);
        readOnly = t.ok()
                   && m_db.exec(sqlite ? QStringLiteral("PRAGMA query_only=1") : QStringLiteral("SET TRANSACTION READ ONLY"));
        if (readOnly) {
            // Run as a derived table, the statement is one query that gives rows: a second
            // statement behind it (a COMMIT that would end the read-only transaction) is refused.
            QString single = sql.trimmed();
            // A semicolon left inside the parentheses would break the wrapped query; "SELECT 1 ;
            // ;" is cut down to "SELECT 1".
            while (single.endsWith(QLatin1Char(';')))
                single = single.chopped(1).trimmed();
            Query q(m_db);
            // The line break before the parenthesis ends a trailing -- comment, which would
            // otherwise swallow it.
            if (q.open(QStringLiteral("SELECT * FROM (") + single + QStringLiteral("\n) T_TRIAL")) && q.columnCount() > 0)
                value = q.eof() ? QVariant() : q.value(0);
        }
        t.rollback();
    }
    // query_only belongs to the connection and outlives the rollback, so it must be switched off
    // here or later writes would fail. SET TRANSACTION READ ONLY ends with its transaction.
    if (sqlite && readOnly)
        m_db.exec(QStringLiteral("PRAGMA query_only=0"));
    return value;
}

std::optional<bill::BillConnection::Rows> DatabaseBillConnection::Select(const QString& sql)
{
    Query q(m_db);
    if (!q.open(sql))
        return std::nullopt;
    Rows result;
    const int columns = q.columnCount();
    for (int i = 0; i < columns; ++i)
        result.columns.append(q.columnName(i));
    for (; !q.eof(); q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(q.value(i));
        result.rows.append(row);
    }
    return result;
}

void QueryBillDataSet::SetOpen(bool open)
{
    // Asking for the present state does nothing, so the handlers run only on a real change. A
    // failed open leaves the set closed and empty, with the reason in m_error.
    if (open == m_open)
        return;
    m_values.clear();
    m_types.clear();
    m_records = 0;
    m_open = false;
    if (open) {
        Query q(m_db);
        if (!q.open(m_sql)) {
            m_error = q.lastError();
            return;
        }
        const int columns = q.columnCount();
        for (int i = 0; i < columns; ++i)
            m_types.push_back(q.columnType(q.columnName(i)));
        if (!q.eof() && !q.readRest(m_values)) {
            m_error = q.lastError();
            m_values.clear();
            m_types.clear();
            return;
        }
        // The values lie row after row in one list: 12 values over 4 columns make 3 records. The
        // test avoids dividing by zero columns.
        m_records = columns ? int(m_values.size() / size_t(columns)) : 0;
        // Set before the handler runs, so AfterOpen finds the set open with its data in place.
        m_open = true;
        if (AfterOpen)
            AfterOpen();
    } else if (AfterClose) {
        AfterClose();
    }
}

bool QueryBillDataSet::IsNumeric(int field) const
{
    if (field < 0 || field >= int(m_types.size()))
        return false;
    switch (m_types[size_t(field)]) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

QVariant QueryBillDataSet::at(int record, int field) const
{
    const size_t columns = m_types.size();
    if (record < 0 || record >= m_records || field < 0 || size_t(field) >= columns)
        return {};
    // With 4 columns, record 2 and field 1 are found at 2 * 4 + 1 = 9.
    return m_values[size_t(record) * columns + size_t(field)];
}

}  // namespace pelor
