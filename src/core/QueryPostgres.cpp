// SPDX-License-Identifier: GPL-3.0-or-later
// Whole numbers of a streamed PostgreSQL result read from libpq itself. A key list is a million
// rows of one column: the driver would make a result object and a value for each of them.
#include "Query.h"

#include "core/DriverHandle.h"

#include <QSqlDriver>
#include <QSqlResult>

#include <cstdlib>
#include <libpq-fe.h>

namespace pelor {

namespace {

// Type numbers of PostgreSQL's whole-number types (int8, int2, int4).
constexpr Oid kInt8 = 20, kInt2 = 21, kInt4 = 23;

template <typename T>
T* handleOf(const QVariant& v, const char* name, const char* structName)
{
    T* h = NativeHandle<T>(v, name);
    return h ? h : NativeHandle<T>(v, structName);
}

qint64 wholeNumber(const PGresult* r, int column)
{
    return PQgetisnull(r, 0, column) ? 0 : std::strtoll(PQgetvalue(r, 0, column), nullptr, 10);
}

}  // namespace

bool Query::readStreamedIntegers(int column, std::vector<qint64>& out, bool* done)
{
    *done = false;
    if (!m_q->isForwardOnly() || !m_q->result() || !m_q->driver())
        return false;
    const PGresult* current = handleOf<PGresult>(m_q->result()->handle(), "PGresult*", "pg_result*");
    PGconn* conn = handleOf<PGconn>(m_q->driver()->handle(), "PGconn*", "pg_conn*");
    // Only rows that come one by one, of a whole-number column, are read here.
    if (!current || !conn || PQresultStatus(current) != PGRES_SINGLE_TUPLE || column >= PQnfields(current))
        return false;
    const Oid type = PQftype(current, column);
    if (type != kInt8 && type != kInt2 && type != kInt4)
        return false;
    *done = true;
    out.push_back(wholeNumber(current, column));
    m_onRow = false;
    QString error;
    // The rest of the rows, the end of the result and the end of the statement's results; the
    // driver finds nothing left when it next reads.
    while (PGresult* r = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_SINGLE_TUPLE && error.isEmpty())
            out.push_back(wholeNumber(r, column));
        else if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && error.isEmpty())
            error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    if (error.isEmpty())
        return true;
    m_error = error;
    return false;
}

}  // namespace pelor
