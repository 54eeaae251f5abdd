# SPDX-License-Identifier: GPL-3.0-or-later
pelor_add_test(test_controls_grid_posts SOURCES grid_fixture.h grid_fixture.cpp test_gridposts.cpp
               LIBS pelor_controls)
