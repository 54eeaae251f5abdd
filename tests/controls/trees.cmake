# SPDX-License-Identifier: GPL-3.0-or-later
# The classification and archive-type trees, the combo box with a drop-down tree and the pickers.
set(PELOR_TREES_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/trees_fixture.h ${CMAKE_CURRENT_LIST_DIR}/trees_fixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.h ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.cpp)
pelor_add_test(test_controls_trees
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_classtrees.cpp ${CMAKE_CURRENT_LIST_DIR}/test_typetree.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_userpickers.cpp ${PELOR_TREES_FIXTURE}
  LIBS pelor_controls)
target_include_directories(test_controls_trees PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
pelor_add_test(test_controls_combosearch
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_combotreesearch.cpp LIBS pelor_controls)
pelor_add_test(test_controls_treeforms GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_treeforms.cpp ${CMAKE_CURRENT_LIST_DIR}/test_pickerforms.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_combotree.cpp ${PELOR_TREES_FIXTURE}
  LIBS pelor_controls_forms Qt6::Test)
target_include_directories(test_controls_treeforms PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)

# Pictures of the open pickers for a person to look at (not a test):
# xvfb-run -a build/tests/controls/pelor_trees_screenshots <folder>
add_executable(pelor_trees_screenshots ${CMAKE_CURRENT_LIST_DIR}/trees_screenshots.cpp)
target_link_libraries(pelor_trees_screenshots PRIVATE pelor_controls_forms Qt6::Widgets Qt6::Test)
