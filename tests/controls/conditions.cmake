# SPDX-License-Identifier: GPL-3.0-or-later
# The condition builders, the fuzzy searches, the query log and the checker of conditions.
set(PELOR_CONDITIONS_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/conditions_fixture.h ${CMAKE_CURRENT_LIST_DIR}/conditions_fixture.cpp
    ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.h ${PROJECT_SOURCE_DIR}/tests/core/rights_fixture.cpp)
pelor_add_test(test_controls_conditiongrammar
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_conditiongrammar.cpp LIBS pelor_controls)
pelor_add_test(test_controls_conditions
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_conditionbuilders.cpp ${CMAKE_CURRENT_LIST_DIR}/test_fuzzysearch.cpp
          ${CMAKE_CURRENT_LIST_DIR}/test_conditioncorpus.cpp ${PELOR_CONDITIONS_FIXTURE}
  LIBS pelor_controls)
target_include_directories(test_controls_conditions PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)
pelor_add_test(test_controls_conditionforms GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/test_conditionforms.cpp ${PELOR_CONDITIONS_FIXTURE}
  LIBS pelor_controls_forms Qt6::Test)
target_include_directories(test_controls_conditionforms PRIVATE ${PROJECT_SOURCE_DIR}/tests/core)

# A picture of 检索 with three conditions for a person to look at (not a test):
# xvfb-run -a build/tests/controls/pelor_conditions_screenshot <folder>
add_executable(pelor_conditions_screenshot ${CMAKE_CURRENT_LIST_DIR}/conditions_screenshot.cpp)
target_link_libraries(pelor_conditions_screenshot PRIVATE pelor_controls_forms Qt6::Widgets Qt6::Test)
