# SPDX-License-Identifier: GPL-3.0-or-later
# The field-definition grid: rows, masks, templates and validation without a database; creating
# and altering tables on SQLite and PostgreSQL; the widget offscreen.
pelor_add_test(test_controls_fielddef SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_fielddef_rows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_fielddef_templates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_fielddef_statements.cpp
  LIBS pelor_controls)
pelor_add_test(test_controls_fielddef_db SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/../core/schema_probe.h
  ${CMAKE_CURRENT_LIST_DIR}/../core/schema_probe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fielddef_fixture.h
  ${CMAKE_CURRENT_LIST_DIR}/test_fielddef_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/test_fielddef_alter.cpp
  LIBS pelor_controls)
target_include_directories(test_controls_fielddef_db PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../core)
pelor_add_test(test_controls_tfd GUI SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/test_tfd.cpp
  LIBS pelor_controls_forms Qt6::Test)
