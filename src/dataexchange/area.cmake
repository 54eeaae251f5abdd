# SPDX-License-Identifier: GPL-3.0-or-later
# Data exchange and disc packages. Its folders, each gathered by the area's glob:
#   copy/    the table copy between connections
#   discs/   the disc-package layout: folders, the exchange database, auto.ini, the export log
#   transferin/  the transfer-in wizard of stand-alone data: package, levels, pages, mapping, data page
# The copy reads a SQLite source column's declared type from SQLite itself; the readers open real
# Access files through the exchange files.
target_link_libraries(pelor_${name} PRIVATE SQLite::SQLite3)
target_link_libraries(pelor_${name} PUBLIC pelor_exchange)
