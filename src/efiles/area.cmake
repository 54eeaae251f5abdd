# SPDX-License-Identifier: GPL-3.0-or-later
# The store streams files into and out of store tables through the drivers' own connections.
find_package(SQLite3 REQUIRED)
find_package(PostgreSQL REQUIRED)
target_link_libraries(pelor_efiles PRIVATE SQLite::SQLite3 PostgreSQL::PostgreSQL)
