# SPDX-License-Identifier: GPL-3.0-or-later
# The operation log, recycle bin and administration logs, logical deletion, record hand-over and
# copy, and the tree and list fillers.
set(PELOR_RECORDS_FIXTURE
  ${CMAKE_CURRENT_LIST_DIR}/records_fixture.h ${CMAKE_CURRENT_LIST_DIR}/records_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.h ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.cpp)
pelor_add_test(test_core_records_logs
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_operlog.cpp ${PELOR_RECORDS_FIXTURE})
pelor_add_test(test_core_records_delete
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_logicaldelete.cpp ${PELOR_RECORDS_FIXTURE})
# Two deleting clients at once.
add_executable(pelor_delete_worker ${CMAKE_CURRENT_LIST_DIR}/delete_worker.cpp)
target_link_libraries(pelor_delete_worker PRIVATE pelor_core)
target_compile_definitions(test_core_records_delete PRIVATE
  PELOR_DELETE_WORKER="$<TARGET_FILE:pelor_delete_worker>")
add_dependencies(test_core_records_delete pelor_delete_worker)
pelor_add_test(test_core_records_copy
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_recordcopy.cpp ${PELOR_RECORDS_FIXTURE})
pelor_add_test(test_core_records_fillers
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_treefillers.cpp ${PELOR_RECORDS_FIXTURE})
pelor_add_test(test_core_records_fillers_forms
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_treewidgetfill.cpp LIBS pelor_core_forms GUI)
