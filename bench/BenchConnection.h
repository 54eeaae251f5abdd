// SPDX-License-Identifier: GPL-3.0-or-later
// The database a benchmark runs on: an SQLite file in its folder, or the test command's
// PostgreSQL server (PELOR_PG_HOST/PORT/USER/DATABASE).
#pragma once

#include "core/DbRoutines.h"

#include <QString>

namespace pelor::bench {

inline QString BenchConnString(bool postgres)
{
    return postgres ? BuildConnString(2, qEnvironmentVariable("PELOR_PG_HOST"),
                                      qEnvironmentVariable("PELOR_PG_DATABASE", QStringLiteral("postgres")),
                                      qEnvironmentVariable("PELOR_PG_USER"), QString(),
                                      qEnvironmentVariable("PELOR_PG_PORT"))
                    : QStringLiteral("Provider=SQLite;Data Source=bench.db");
}

}  // namespace pelor::bench
