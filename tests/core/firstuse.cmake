# SPDX-License-Identifier: GPL-3.0-or-later
# First use, the schema upgrade of every start, the ensure routines and the tables of an archive
# type, on SQLite and PostgreSQL.
set(PELOR_SCHEMA_PROBES
  ${CMAKE_CURRENT_LIST_DIR}/schema_probe.h ${CMAKE_CURRENT_LIST_DIR}/schema_probe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/schema_snapshot.h ${CMAKE_CURRENT_LIST_DIR}/schema_snapshot.cpp)
pelor_add_test(test_core_firstuse SOURCES ${PELOR_SCHEMA_PROBES}
  ${CMAKE_CURRENT_LIST_DIR}/schema_fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_firstuse.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_upgrade.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_ensure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_archivetypes.cpp)

# Two clients at once: each one is a process of its own.
add_executable(pelor_schema_worker ${CMAKE_CURRENT_LIST_DIR}/schema_worker.cpp)
target_link_libraries(pelor_schema_worker PRIVATE pelor_core)
pelor_add_test(test_core_schemaclients SOURCES ${PELOR_SCHEMA_PROBES}
  ${CMAKE_CURRENT_LIST_DIR}/test_schema_clients.cpp)
target_compile_definitions(test_core_schemaclients PRIVATE
  PELOR_SCHEMA_WORKER="$<TARGET_FILE:pelor_schema_worker>")
add_dependencies(test_core_schemaclients pelor_schema_worker)
