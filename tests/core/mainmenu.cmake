# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's menus, tool-bar overflow, requests between programs and hidden rebuild, and
# the shared window, grid and list routines: their logic, then the windows (offscreen).
set(PELOR_MAINMENU_FIXTURE
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_fixture.h ${CMAKE_CURRENT_LIST_DIR}/mainwindow_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.h ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.cpp)
pelor_add_test(test_core_mainmenu
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mainmenu.cpp ${CMAKE_CURRENT_LIST_DIR}/test_mainmenu_db.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_mainmenu_peer.cpp ${CMAKE_CURRENT_LIST_DIR}/recording_launcher.h
          ${PELOR_MAINMENU_FIXTURE})
pelor_add_test(test_core_mainmenu_forms
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mainmenu_forms.cpp ${CMAKE_CURRENT_LIST_DIR}/frmmain_fixture.h
          ${PELOR_MAINMENU_FIXTURE}
  LIBS pelor_core_forms Qt6::Test GUI)
