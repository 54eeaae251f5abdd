// SPDX-License-Identifier: GPL-3.0-or-later
// Rows of a PostgreSQL result read from libpq itself, each value made as the driver makes it.
// A grid page is some ten thousand values and a key list a million rows: through the driver each
// value is looked up, typed and converted on its own call.
#include "Query.h"

#include "core/Database.h"
#include "core/DriverHandle.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlResult>

#include <cstdlib>
#include <libpq-fe.h>

namespace pelor {

namespace {

template <typename T>
T* handleOf(const QVariant& v, const char* name, const char* structName)
{
    T* h = NativeHandle<T>(v, name);
    return h ? h : NativeHandle<T>(v, structName);
}

// The PostgreSQL types read here (by their type numbers), as the driver types them; values of
// any other type are left to the driver.
enum class PgKind { Other, Text, Int, BigInt, Real, Stamp, Bytes, Truth };

PgKind kindOf(Oid type)
{
    switch (type) {
    case 25:    // text
    case 1042:  // char(n)
    case 1043:  // varchar(n)
        return PgKind::Text;
    case 21:  // int2
    case 23:  // int4
        return PgKind::Int;
    case 20: return PgKind::BigInt;
    case 700:  // float4
    case 701:  // float8
        return PgKind::Real;
    case 1114: return PgKind::Stamp;  // timestamp without time zone
    case 17: return PgKind::Bytes;
    case 16: return PgKind::Truth;
    default: return PgKind::Other;
    }
}

QMetaType metaTypeOf(PgKind k)
{
    switch (k) {
    case PgKind::Int: return QMetaType::fromType<int>();
    case PgKind::BigInt: return QMetaType::fromType<qlonglong>();
    case PgKind::Real: return QMetaType::fromType<double>();
    case PgKind::Stamp: return QMetaType::fromType<QDateTime>();
    case PgKind::Bytes: return QMetaType::fromType<QByteArray>();
    case PgKind::Truth: return QMetaType::fromType<bool>();
    default: return QMetaType::fromType<QString>();
    }
}

QVariant stampValue(const char* text, int length)
{
    const QDateTime whole = StampOfText(text, length);
    if (whole.isValid())
        return whole;
    return QDateTime::fromString(QString::fromLatin1(text, length), Qt::ISODate).toLocalTime();
}

QVariant realValue(const char* text, int length)
{
    bool ok = false;
    const double d = QByteArray::fromRawData(text, length).toDouble(&ok);
    if (ok)
        return d;
    if (qstricmp(text, "NaN") == 0)
        return qQNaN();
    if (qstricmp(text, "Infinity") == 0)
        return qInf();
    if (qstricmp(text, "-Infinity") == 0)
        return -qInf();
    return {};
}

QVariant pgValue(const PGresult* r, int row, int column, PgKind k)
{
    if (PQgetisnull(r, row, column))
        return QVariant(metaTypeOf(k));
    const char* text = PQgetvalue(r, row, column);
    const int length = PQgetlength(r, row, column);
    switch (k) {
    case PgKind::Int: return std::atoi(text);
    case PgKind::BigInt:
        // As the driver reads it: a number without a sign as unsigned.
        if (text[0] == '-')
            return QByteArray::fromRawData(text, length).toLongLong();
        return QByteArray::fromRawData(text, length).toULongLong();
    case PgKind::Real: return realValue(text, length);
    case PgKind::Stamp: return stampValue(text, length);
    case PgKind::Truth: return text[0] == 't';
    case PgKind::Bytes: {
        size_t size = 0;
        unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(text), &size);
        QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
        PQfreemem(bytes);
        return out;
    }
    default: return QString::fromUtf8(text, length);
    }
}

qint64 wholeNumber(const PGresult* r, int row, int column)
{
    return PQgetisnull(r, row, column) ? 0 : std::strtoll(PQgetvalue(r, row, column), nullptr, 10);
}

// The rest of the rows of a result that comes one by one, the end of the result and the end of
// the statement's results, so that the driver finds nothing left when it next reads. The
// server's message when it failed part-way.
template <typename Row>
QString readRemainingRows(PGconn* conn, const Row& row)
{
    QString error;
    while (PGresult* r = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(r);
        if (status == PGRES_SINGLE_TUPLE && error.isEmpty())
            row(r);
        else if (status != PGRES_SINGLE_TUPLE && status != PGRES_TUPLES_OK && error.isEmpty())
            error = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
        PQclear(r);
    }
    return error;
}

}  // namespace

const PGresult* Query::postgresResult(PGconn** conn) const
{
    if (!m_onRow || !m_q || !m_q->result() || !m_q->driver())
        return nullptr;
    const PGresult* r = handleOf<PGresult>(m_q->result()->handle(), "PGresult*", "pg_result*");
    *conn = handleOf<PGconn>(m_q->driver()->handle(), "PGconn*", "pg_conn*");
    if (!r || !*conn)
        return nullptr;
    const ExecStatusType status = PQresultStatus(r);
    // Rows one by one stand on the only row of their result; a whole result on the current row.
    if (status == PGRES_SINGLE_TUPLE && m_q->isForwardOnly())
        return r;
    if (status == PGRES_TUPLES_OK && !m_q->isForwardOnly() && m_q->at() >= 0 && m_q->at() < PQntuples(r))
        return r;
    return nullptr;
}

bool Query::readPostgresRest(std::vector<QVariant>& out, bool* done)
{
    *done = false;
    PGconn* conn = nullptr;
    const PGresult* current = postgresResult(&conn);
    if (!current)
        return false;
    const int cols = PQnfields(current);
    std::vector<PgKind> kinds(size_t(cols), PgKind::Other);
    for (int i = 0; i < cols; ++i) {
        kinds[size_t(i)] = kindOf(PQftype(current, i));
        if (kinds[size_t(i)] == PgKind::Other)
            return false;
    }
    *done = true;
    m_onRow = false;
    auto rowOf = [&](const PGresult* r, int row) {
        for (int i = 0; i < cols; ++i)
            out.push_back(pgValue(r, row, i, kinds[size_t(i)]));
    };
    if (PQresultStatus(current) == PGRES_TUPLES_OK) {
        for (int row = m_q->at(), n = PQntuples(current); row < n; ++row)
            rowOf(current, row);
        return true;
    }
    rowOf(current, 0);
    m_error = readRemainingRows(conn, [&](const PGresult* r) { rowOf(r, 0); });
    return m_error.isEmpty();
}

bool Query::readPostgresIntegers(int column, std::vector<qint64>& out, bool* done)
{
    *done = false;
    PGconn* conn = nullptr;
    const PGresult* current = postgresResult(&conn);
    if (!current || column >= PQnfields(current))
        return false;
    const PgKind k = kindOf(PQftype(current, column));
    if (k != PgKind::Int && k != PgKind::BigInt)
        return false;
    *done = true;
    m_onRow = false;
    if (PQresultStatus(current) == PGRES_TUPLES_OK) {
        for (int row = m_q->at(), n = PQntuples(current); row < n; ++row)
            out.push_back(wholeNumber(current, row, column));
        return true;
    }
    out.push_back(wholeNumber(current, 0, column));
    m_error = readRemainingRows(conn, [&](const PGresult* r) { out.push_back(wholeNumber(r, 0, column)); });
    return m_error.isEmpty();
}

}  // namespace pelor
