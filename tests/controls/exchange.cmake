# SPDX-License-Identifier: GPL-3.0-or-later
pelor_add_test(test_controls_exchange SOURCES grid_fixture.h grid_fixture.cpp exchange/exchange_fixture.h
               exchange/exchange_fixture.cpp exchange/test_gridexport.cpp exchange/test_gridimport.cpp
               exchange/test_plaingridexport.cpp exchange/test_connections.cpp
               exchange/test_importvalues.cpp
               LIBS pelor_controls)
pelor_add_test(test_controls_exchange_forms GUI
               SOURCES grid_fixture.h grid_fixture.cpp exchange/exchange_fixture.h exchange/exchange_fixture.cpp
               exchange/test_exchangeforms.cpp
               LIBS pelor_controls_forms Qt6::Test)

# Pictures of the overwrite question and of the parent-column mapping for a person to look at
# (not a test): xvfb-run -a build/tests/controls/pelor_exchange_screenshots <folder>
add_executable(pelor_exchange_screenshots ${CMAKE_CURRENT_LIST_DIR}/exchange/exchange_screenshots.cpp)
target_link_libraries(pelor_exchange_screenshots PRIVATE pelor_controls_forms Qt6::Widgets Qt6::Test)
