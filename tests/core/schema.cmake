# SPDX-License-Identifier: GPL-3.0-or-later
# The schema builder, the table definitions and the standard rows, on SQLite and PostgreSQL.
pelor_add_test(test_core_schema SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/schema_fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/schema_probe.h
  ${CMAKE_CURRENT_LIST_DIR}/schema_probe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_schema_defs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_schema_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_schema_tables.cpp)
