// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/returns/LoanStatistics.h"

#include "core/DbRoutines.h"
#include "core/Dialect.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/Session.h"

namespace pelor {

namespace {

// The parts of a count: its select list and the columns grouped by, then the grid's captions.
struct CountShape {
    const char* select;
    const char* groupBy;
    QList<CountColumn> columns;
};

// The three parts of a shape must agree: CountResult::start finds a grid column by matching its
// field with a result name, so a field that is absent from the select list gives a column of empty
// cells.
CountShape shapeOf(LoanCountType type)
{
    const CountColumn count{QStringLiteral("TJ"), QStringLiteral("统计")};
    const CountColumn archiveType{QStringLiteral("LIBMC"), QStringLiteral("档案类型")};
    switch (type) {
    case LoanCountType::ByBorrower:
        return {"JYRDM,JYRXM,COUNT(*) AS TJ", "JYRDM,JYRXM",
                {{QStringLiteral("JYRDM"), QStringLiteral("借阅人代码")}, {QStringLiteral("JYRXM"), QStringLiteral("借阅人")},
                 count}};
    case LoanCountType::ByArchiveType: return {"LIBMC, COUNT(*) AS TJ", "LIBMC", {archiveType, count}};
    case LoanCountType::ByRecord: break;
    }
    // ByRecord breaks out of the switch to land here, as would a value outside the enum.
    return {"LIBMC,KEYWORD,TITLE,COUNT(*) AS TJ", "LIBMC,KEYWORD,TITLE",
            {archiveType, {QStringLiteral("KEYWORD"), QStringLiteral("档号")}, {QStringLiteral("TITLE"), QStringLiteral("标题")},
             count}};
}

}  // namespace

QString LoansOfFondsCondition(const Dialect& dialect, const QString& fonds)
{
    // A null ISYY needs its own test, because in SQL NULL<>1 is not true and those loans would
    // drop out. The text opens with a blank since LoansOfFondsStatement joins it straight to
    // WHERE.
    return QStringLiteral(" (JYRQ is not null) And ((ISYY<>1) or (ISYY is null))  and qzh=") + dialect.textLiteral(fonds);
}

QString LoansOfFondsStatement(const Dialect& dialect, const QString& fonds)
{
    return QStringLiteral("SELECT * FROM S_BORROW WHERE") + LoansOfFondsCondition(dialect, fonds);
}

QString LoanListStatement(const Dialect& dialect, const QString& fonds, const QString& condition)
{
    return QStringLiteral("select * from S_BORROW WHERE qzh=") + dialect.textLiteral(fonds) + QStringLiteral(" and ")
           + condition;
}

QList<CountColumn> LoanListColumns(Session& session)
{
    QList<CountColumn> out;
    if (!TableExists(session.db(), QStringLiteral("S_BORROW")))
        return out;
    for (const TColInfo& c : GetUserColumns(session, QStringLiteral("S_BORROW")))
        out.append({c.FieldName.trimmed(), c.ChName.trimmed()});
    return out;
}

SqlTerm LoanCountStatement(const Dialect& dialect, LoanCountType type, const QDateTime& from, const QDateTime& to,
                           const QString& fonds)
{
    const CountShape shape = shapeOf(type);
    return {QStringLiteral("select ") + QLatin1String(shape.select)
                + QStringLiteral("  from S_BORROW WHERE  JYRQ>=? and JYRQ<=? and (qzh=") + dialect.textLiteral(fonds)
                + QStringLiteral(") group by ") + QLatin1String(shape.groupBy),
            {from, to}};
}

QList<CountColumn> LoanCountColumns(LoanCountType type) { return shapeOf(type).columns; }

CountResult::CountResult(Database& db) : m_db(db) {}

// Defined here because unique_ptr needs the complete type Query to delete it, and the header only
// declares it.
CountResult::~CountResult() = default;

void CountResult::close()
{
    m_query.reset();
    m_values.clear();
    m_source.clear();
    m_rows = 0;
    m_resultColumns = 0;
    m_countSql.clear();
    m_count = -1;
    m_open = false;
}

bool CountResult::start(const QString& sql, const QVariantList& binds, const QList<CountColumn>& columns)
{
    close();
    m_columns = columns;
    auto q = std::make_unique<Query>(m_db);
    if (!q->open(sql, binds))
        return false;
    m_resultColumns = q->columnCount();
    // Each column's place in the result is looked up once, so that value() need not search by
    // name. For a result JYRDM,JYRXM,TJ the three columns get 0, 1 and 2; a column without a match
    // gets -1.
    for (const CountColumn& c : m_columns) {
        int at = -1;
        for (int i = 0; i < m_resultColumns && at < 0; ++i)
            if (q->columnName(i).compare(c.field, Qt::CaseInsensitive) == 0)
                at = i;
        m_source.push_back(at);
    }
    m_open = true;
    // A query without rows is not kept: a null m_query tells the other methods that nothing is
    // left to read, not that the open failed.
    if (!q->eof())
        m_query = std::move(q);
    return true;
}

bool CountResult::openList(const QString& sql, const QList<CountColumn>& columns)
{
    if (!start(sql, {}, columns))
        return false;
    m_countSql = QStringLiteral("SELECT COUNT(*) FROM (") + sql + QStringLiteral(") counted");
    if (!m_query)
        m_count = 0;
    return true;
}

bool CountResult::openCount(const SqlTerm& statement, const QList<CountColumn>& columns)
{
    if (!start(statement.sql, statement.binds, columns))
        return false;
    // Rows read before a failure are thrown away, so that part of a count is not shown as the
    // whole.
    if (m_query && !m_query->readRest(m_values)) {
        close();
        m_columns = columns;
        return false;
    }
    m_query.reset();
    // The values lie in one flat list, so 6 values over 2 result columns make 3 rows. The test
    // avoids a division by zero.
    m_rows = m_resultColumns > 0 ? int(m_values.size() / m_resultColumns) : 0;
    m_count = m_rows;
    return true;
}

int CountResult::fetchMore(int n)
{
    int read = 0;
    // The query stands on a row not yet stored, so the row is copied before the query moves on.
    // With 5 rows, fetchMore(3) returns 3 and then 2; finishReading resets m_query, which ends the
    // loop.
    for (; m_query && read < n; ++read) {
        for (int i = 0; i < m_resultColumns; ++i)
            m_values.push_back(m_query->value(i));
        ++m_rows;
        if (!m_query->next())
            finishReading();
    }
    return read;
}

void CountResult::finishReading()
{
    m_query.reset();
    if (m_count < 0 && m_countSql.isEmpty())
        m_count = m_rows;
}

QVariant CountResult::value(int row, int column) const
{
    if (row < 0 || row >= m_rows || column < 0 || column >= int(m_source.size()) || m_source[column] < 0)
        return {};
    // Rows lie one after another: with 3 result columns, row 2 and source 1 give index 2*3+1=7.
    return m_values[size_t(row) * size_t(m_resultColumns) + size_t(m_source[column])];
}

int CountResult::recordCount()
{
    if (!m_open)
        return 0;
    // A count that succeeded is kept. After a failure m_count stays -1, so the next call runs the
    // statement again.
    if (m_count < 0) {
        bool ok = false;
        const QVariant n = m_db.scalar(m_countSql, {}, &ok);
        m_count = ok ? n.toInt() : -1;
    }
    return m_count;
}

}  // namespace pelor
