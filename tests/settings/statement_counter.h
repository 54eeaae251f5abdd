// SPDX-License-Identifier: GPL-3.0-or-later
// Counts the statements a connection sends while it is watched: SQLite's statement trace, and on
// PostgreSQL libpq's protocol trace (each Bind or simple Query message is one statement).
#pragma once

#include "core/Database.h"

#include <QTemporaryFile>
#include <cstdio>

namespace pelor::test {

class StatementCounter {
public:
    explicit StatementCounter(Database& db);
    ~StatementCounter();
    // The statements sent since the counter was made.
    int count();

private:
    Database& m_db;
    int m_sqlite = 0;
    std::FILE* m_trace = nullptr;
    QTemporaryFile m_file;
};

}  // namespace pelor::test
