# SPDX-License-Identifier: GPL-3.0-or-later
# The common print dialog: its statements, its reports on both kinds, its windows.
pelor_add_test(test_controls_printmerge SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_printmerge.cpp
               LIBS pelor_controls)
