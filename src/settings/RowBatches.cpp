// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/RowBatches.h"

#include "core/Database.h"

#include <QSqlQuery>
#include <algorithm>

namespace pelor {

namespace {

// Kinds whose insert takes a list of rows: SQLite and PostgreSQL. Every other kind gets a
// statement per row, which each of them takes.
bool manyRowsPerStatement(DbKind kind)
{
    return kind == DbKind::Sqlite || kind == DbKind::Odbc;
}

}  // namespace

RowBatches::RowBatches(Database& db, const QString& table, const QStringList& columns, int rowsPerStatement)
    : m_db(db),
      m_head(QStringLiteral("INSERT INTO %1(%2) VALUES").arg(table, columns.join(QLatin1Char(',')))),
      m_row(QLatin1Char('(') + QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')')),
      m_columns(int(columns.size())),
      m_perStatement(manyRowsPerStatement(db.kind()) ? std::max(1, rowsPerStatement) : 1)
{
    m_binds.reserve(m_columns * m_perStatement);
}

RowBatches::~RowBatches() = default;

bool RowBatches::add(const QVariantList& row)
{
    for (int i = 0; i < m_columns; ++i)
        m_binds << row.value(i);
    return ++m_waiting < m_perStatement || flush();
}

bool RowBatches::flush()
{
    if (!m_waiting)
        return true;
    Statement& st = m_statements[m_waiting];
    if (!st.query) {
        st.sql = m_head + QStringList(m_waiting, m_row).join(QLatin1Char(','));
        st.query = m_db.prepared(st.sql);
    }
    const bool ok = st.query && m_db.execute(st.query, st.sql, m_binds);
    m_waiting = 0;
    m_binds.clear();
    return ok;
}

}  // namespace pelor
