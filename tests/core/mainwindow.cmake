# SPDX-License-Identifier: GPL-3.0-or-later
# The main window: navigation, rights, module hosting, the timer, the start-up notice and the
# update checks; the companion launcher; the window itself (offscreen).
set(PELOR_MAINWINDOW_FIXTURE
  ${CMAKE_CURRENT_LIST_DIR}/mainwindow_fixture.h ${CMAKE_CURRENT_LIST_DIR}/mainwindow_fixture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.h ${CMAKE_CURRENT_LIST_DIR}/rights_fixture.cpp)
pelor_add_test(test_core_navigation
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_navigation.cpp ${CMAKE_CURRENT_LIST_DIR}/test_logintimewindow.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_companionlauncher.cpp)
pelor_add_test(test_core_mainwindow
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_mainframe.cpp ${PELOR_MAINWINDOW_FIXTURE})
# A server of its own, restarted under a logged-in session.
pelor_add_test(test_core_reconnect
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_reconnect.cpp ${CMAKE_CURRENT_LIST_DIR}/own_server.h
          ${CMAKE_CURRENT_LIST_DIR}/login_fixture.h ${CMAKE_CURRENT_LIST_DIR}/login_fixture.cpp
          ${PELOR_MAINWINDOW_FIXTURE})
target_compile_definitions(test_core_reconnect PRIVATE
  PELOR_PG_SERVER_SCRIPT="${PROJECT_SOURCE_DIR}/scripts/pg-server")
pelor_add_test(test_core_startupchecks
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_startupnotice.cpp ${CMAKE_CURRENT_LIST_DIR}/test_updatechecks.cpp
          ${CMAKE_CURRENT_LIST_DIR}/recording_launcher.h ${PELOR_MAINWINDOW_FIXTURE})
pelor_add_test(test_core_mainwindow_forms
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_frmmain.cpp ${CMAKE_CURRENT_LIST_DIR}/test_programwiring.cpp
          ${CMAKE_CURRENT_LIST_DIR}/frmmain_fixture.h ${PELOR_MAINWINDOW_FIXTURE}
  LIBS pelor_core_forms Qt6::Test GUI)
# The window system's titles, on a private X server.
add_executable(pelor_caption_probe ${CMAKE_CURRENT_LIST_DIR}/caption_probe.cpp)
target_link_libraries(pelor_caption_probe PRIVATE pelor_core_forms Qt6::Test)
target_compile_definitions(test_core_mainwindow_forms PRIVATE
  PELOR_CAPTION_PROBE="$<TARGET_FILE:pelor_caption_probe>")
add_dependencies(test_core_mainwindow_forms pelor_caption_probe)
