// SPDX-License-Identifier: GPL-3.0-or-later
// A session over a benchmark database made once per kind (SQLite, PostgreSQL) and filled by the
// benchmark, and the batched inserts that fill it in seconds.
#pragma once

#include "BenchConnection.h"
#include "core/Database.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/TDM_Conn.h"
#include "platform/ScriptedPrompter.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <memory>

namespace pelor::bench {

struct SessionFixture {
    QTemporaryDir dir;
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    std::unique_ptr<Session> session;
    bool ok = false;
};

// Rows in statements of many rows each: head is "INSERT INTO T(…) VALUES", row(i) the values of row i.
inline bool InsertRows(Database& db, const QString& head, int columns, int count,
                       const std::function<QVariantList(int)>& row)
{
    const int perStatement = 50;
    const QString one = QStringLiteral("(") + QStringList(columns, QStringLiteral("?")).join(QLatin1Char(',')) + ')';
    for (int from = 0; from < count; from += perStatement) {
        QVariantList binds;
        QStringList values;
        for (int i = from; i < std::min(count, from + perStatement); ++i) {
            binds << row(i);
            values << one;
        }
        if (!db.exec(head + values.join(QLatin1Char(',')), binds))
            return false;
    }
    return true;
}

// Reads every column of every row as text, as a tree builder must at least; -1 when the
// statement failed.
inline int ReadAll(Database& db, const QString& sql)
{
    Query q(db);
    int n = 0;
    if (!q.open(sql))
        return -1;
    for (; !q.eof(); q.next()) {
        for (int c = 0; c < q.columnCount(); ++c)
            benchmark::DoNotOptimize(q.value(c).toString());
        ++n;
    }
    return n;
}

// The fixture of the kind, made and filled on first use; kept in made until the program frees it.
inline SessionFixture* SessionOf(std::unique_ptr<SessionFixture> (&made)[2], bool postgres,
                                 const std::function<bool(Database&)>& fill)
{
    std::unique_ptr<SessionFixture>& f = made[postgres ? 1 : 0];
    if (f)
        return f.get();
    f = std::make_unique<SessionFixture>();
    const QString s = BenchConnString(postgres);
    f->ok = (!postgres || !qEnvironmentVariable("PELOR_PG_HOST").isEmpty()) && f->dm.Connect(s, f->dir.path())
            && fill(f->dm.DBServer);
    f->session = std::make_unique<Session>(Session{f->dm, f->prompter, f->clock, f->end, f->dir.path()});
    return f.get();
}

}  // namespace pelor::bench

// Opens the benchmark's fixture of the kind its first argument names (a local fixture()), or
// skips the benchmark without a database.
#define PELOR_BENCH_FIXTURE(state)            \
    Fixture* f = fixture(state.range(0) == 1); \
    if (!f->ok) {                              \
        state.SkipWithError("no database");    \
        return;                                \
    }
