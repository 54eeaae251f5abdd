# SPDX-License-Identifier: GPL-3.0-or-later
pelor_add_test(test_controls_grid SOURCES grid_fixture.h grid_fixture.cpp test_griddataset.cpp
               test_gridselect.cpp test_gridload.cpp test_gridsettings.cpp
               test_gridparts.cpp test_gridinteraction.cpp test_gridmarks.cpp
               test_gridsettingseditor.cpp test_gridposts_fixture.h test_grid_recordroutines.cpp
               LIBS pelor_controls)
pelor_add_test(test_controls_grid_forms SOURCES grid_fixture.h grid_fixture.cpp test_trovgrid.cpp
               test_trovgrid_interaction.cpp
               LIBS pelor_controls_forms Qt6::Test GUI)

# Pictures of a grid with marks, indicator images and a sorted title, and of 个性设置 (not a test):
# xvfb-run -a build/tests/controls/pelor_grid_screenshots <folder>
add_executable(pelor_grid_screenshots ${CMAKE_CURRENT_LIST_DIR}/grid_screenshots.cpp)
target_include_directories(pelor_grid_screenshots PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(pelor_grid_screenshots PRIVATE pelor_controls_forms Qt6::Widgets Qt6::Test)
