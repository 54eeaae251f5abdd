// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace pelor {

// The database kind chooses every kind-dependent piece of SQL (through the dialect).
enum class DbKind : int {
    SqlServer = 0,
    Oracle = 1,
    Odbc = 2,  // the shared multi-user database; PostgreSQL through unixODBC
    Db2 = 3,
    Sqlite = 4,  // the embedded database of a single workstation
};

inline int toInt(DbKind k) { return static_cast<int>(k); }

}  // namespace pelor
