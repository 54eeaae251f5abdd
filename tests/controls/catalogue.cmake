# SPDX-License-Identifier: GPL-3.0-or-later
# The catalogue tree: its loaders, node conditions, menu commands, node form, copy and paste.
set(PELOR_CATALOGUE_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/catalogue_fixture.h ${CMAKE_CURRENT_LIST_DIR}/catalogue_fixture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/trees_fixture.h ${CMAKE_CURRENT_LIST_DIR}/trees_fixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.h ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.cpp)
pelor_add_test(test_controls_catalogue
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_catalogue_nodes.cpp ${CMAKE_CURRENT_LIST_DIR}/test_catalogue_commands.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_catalogue_paste.cpp ${PELOR_CATALOGUE_FIXTURE}
  LIBS pelor_controls)
target_include_directories(test_controls_catalogue PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
pelor_add_test(test_controls_catalogue_tree GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_catalogue_tree.cpp ${PELOR_CATALOGUE_FIXTURE}
  LIBS pelor_controls_forms Qt6::Test)
target_include_directories(test_controls_catalogue_tree PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)

# Two clients adding nodes at once.
add_executable(pelor_catalogue_worker ${CMAKE_CURRENT_LIST_DIR}/catalogue_worker.cpp)
target_link_libraries(pelor_catalogue_worker PRIVATE pelor_controls)
target_compile_definitions(test_controls_catalogue PRIVATE
  PELOR_CATALOGUE_WORKER="$<TARGET_FILE:pelor_catalogue_worker>")
add_dependencies(test_controls_catalogue pelor_catalogue_worker)

pelor_add_test(test_controls_catalogue_grid
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_catalogue_grid.cpp ${CMAKE_CURRENT_LIST_DIR}/grid_fixture.h
          ${CMAKE_CURRENT_LIST_DIR}/grid_fixture.cpp
  LIBS pelor_controls)

# Pictures of the tree with its menu and of the node form (not a test):
# xvfb-run -a -s "-screen 0 1024x768x24" build/tests/controls/pelor_catalogue_screenshots <folder>
add_executable(pelor_catalogue_screenshots ${CMAKE_CURRENT_LIST_DIR}/catalogue_screenshots.cpp)
target_link_libraries(pelor_catalogue_screenshots PRIVATE pelor_controls_forms Qt6::Widgets Qt6::Test)
