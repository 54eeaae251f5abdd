# SPDX-License-Identifier: GPL-3.0-or-later
# Connection files, local settings files and the start-up sequence.
pelor_add_test(test_core_localsettings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_scramble.cpp ${CMAKE_CURRENT_LIST_DIR}/test_inifile.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_localfiles.cpp)
pelor_add_test(test_core_connfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_connfiles.cpp)
target_compile_definitions(test_core_connfiles PRIVATE
  PELOR_SCRAMBLE_TOOL="$<TARGET_FILE:pelor-scramble>")
add_dependencies(test_core_connfiles pelor-scramble)
pelor_add_test(test_core_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_startup.cpp)
# Another program on the same database: holding its lock, starting as another user, logging in.
add_executable(pelor_client_worker ${CMAKE_CURRENT_LIST_DIR}/client_worker.cpp)
target_link_libraries(pelor_client_worker PRIVATE pelor_core)
target_compile_definitions(test_core_startup PRIVATE
  PELOR_CLIENT_WORKER="$<TARGET_FILE:pelor_client_worker>")
add_dependencies(test_core_startup pelor_client_worker)
