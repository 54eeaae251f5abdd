# SPDX-License-Identifier: GPL-3.0-or-later
# The logged-in user state, lookups, function rights, row filters and electronic-file rights.
set(PELOR_RIGHTS_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.h ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.cpp)
pelor_add_test(test_core_department
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_department.cpp ${PELOR_RIGHTS_FIXTURE})
pelor_add_test(test_core_lookups
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_lookups.cpp ${CMAKE_CURRENT_LIST_DIR}/test_sharedlookups.cpp
          ${PELOR_RIGHTS_FIXTURE})
pelor_add_test(test_core_functionrights
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_functionrights.cpp ${PELOR_RIGHTS_FIXTURE})
pelor_add_test(test_core_rowfilter
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_rowfilter.cpp ${PELOR_RIGHTS_FIXTURE})
pelor_add_test(test_core_efilerights
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_efilerights.cpp ${PELOR_RIGHTS_FIXTURE})
