# SPDX-License-Identifier: GPL-3.0-or-later
# The general search: its conditions, history and special queries, and its window.
set(PELOR_SEARCH_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/search_fixture.h ${CMAKE_CURRENT_LIST_DIR}/search_fixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.h ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.cpp)
pelor_add_test(test_controls_search
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_search.cpp ${PELOR_SEARCH_FIXTURE}
  LIBS pelor_controls)
target_include_directories(test_controls_search PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
pelor_add_test(test_controls_searchform GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_searchform.cpp ${PELOR_SEARCH_FIXTURE}
  LIBS pelor_controls_forms Qt6::Test)
target_include_directories(test_controls_searchform PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)

# A picture of 查询 on 直接检索 with the operator drop-down open, for a person to look at (not a
# test): xvfb-run -a build/tests/controls/pelor_search_screenshot <folder>
add_executable(pelor_search_screenshot ${CMAKE_CURRENT_LIST_DIR}/search_screenshot.cpp)
target_link_libraries(pelor_search_screenshot PRIVATE pelor_controls_forms Qt6::Widgets Qt6::Test)
target_include_directories(pelor_search_screenshot PRIVATE ${PROJECT_SOURCE_DIR}/tests/settings)
