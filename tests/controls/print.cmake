# SPDX-License-Identifier: GPL-3.0-or-later
# The common print dialog: its statements, its reports on both kinds, its windows.
pelor_add_test(test_controls_printmerge SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_printmerge.cpp
               LIBS pelor_controls)
set(PELOR_PRINT_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/print_fixture.h ${CMAKE_CURRENT_LIST_DIR}/print_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/grid_fixture.h ${CMAKE_CURRENT_LIST_DIR}/grid_fixture.cpp)
pelor_add_test(test_controls_commonprint SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_commonprint.cpp
               ${PELOR_PRINT_FIXTURE} LIBS pelor_controls)
pelor_add_test(test_controls_commonprint_forms SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_commonprintforms.cpp
               ${PELOR_PRINT_FIXTURE} LIBS pelor_controls_forms Qt6::Test GUI)
