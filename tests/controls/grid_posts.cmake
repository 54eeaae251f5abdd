# SPDX-License-Identifier: GPL-3.0-or-later
# Two clients appending rows through the grid at once.
add_executable(pelor_gridpost_worker gridpost_worker.cpp)
target_link_libraries(pelor_gridpost_worker PRIVATE pelor_controls)
pelor_add_test(test_controls_grid_posts SOURCES grid_fixture.h grid_fixture.cpp test_gridposts_fixture.h
               test_gridposts.cpp test_gridposts_newrows.cpp test_gridposts_rollups.cpp test_gridposts_derived.cpp
               LIBS pelor_controls)
target_compile_definitions(test_controls_grid_posts PRIVATE
  PELOR_GRIDPOST_WORKER="$<TARGET_FILE:pelor_gridpost_worker>")
add_dependencies(test_controls_grid_posts pelor_gridpost_worker)
