// SPDX-License-Identifier: GPL-3.0-or-later
#include "statement_counter.h"

#include <QFile>
#include <QSqlDriver>
#include <cstring>
#include <libpq-fe.h>
#include <sqlite3.h>

namespace pelor::test {

namespace {

int countSqlite(unsigned, void* ctx, void*, void* x)
{
    // Trigger programs report themselves with a comment; they are part of their statement.
    const char* sql = static_cast<const char*>(x);
    if (!sql || std::strncmp(sql, "--", 2) != 0)
        ++*static_cast<int*>(ctx);
    return 0;
}

}  // namespace

StatementCounter::StatementCounter(Database& db) : m_db(db)
{
    const QVariant handle = db.handle().driver()->handle();
    if (db.kind() == DbKind::Sqlite) {
        auto* h = *static_cast<sqlite3* const*>(handle.data());
        sqlite3_trace_v2(h, SQLITE_TRACE_STMT, countSqlite, &m_sqlite);
        return;
    }
    m_file.open();
    m_trace = std::fopen(QFile::encodeName(m_file.fileName()).constData(), "w");
    auto* conn = *static_cast<PGconn* const*>(handle.data());
    PQtrace(conn, m_trace);
    PQsetTraceFlags(conn, PQTRACE_SUPPRESS_TIMESTAMPS);
}

StatementCounter::~StatementCounter()
{
    const QVariant handle = m_db.handle().driver()->handle();
    if (m_db.kind() == DbKind::Sqlite) {
        sqlite3_trace_v2(*static_cast<sqlite3* const*>(handle.data()), 0, nullptr, nullptr);
        return;
    }
    PQuntrace(*static_cast<PGconn* const*>(handle.data()));
    std::fclose(m_trace);
}

int StatementCounter::count()
{
    if (m_db.kind() == DbKind::Sqlite)
        return m_sqlite;
    std::fflush(m_trace);
    QFile f(m_file.fileName());
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    for (const QByteArray& line : f.readAll().split('\n')) {
        // Lines sent by the client: "F <length> <message> <text>". Qt's driver prepares with an
        // SQL PREPARE once per kept statement and runs it with EXECUTE; a preparation runs nothing.
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() < 4 || parts[0] != "F")
            continue;
        if (parts[2] == "Bind" || (parts[2] == "Query" && !parts[3].startsWith(" \"PREPARE ")))
            ++n;
    }
    return n;
}

}  // namespace pelor::test
