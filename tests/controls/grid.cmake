# SPDX-License-Identifier: GPL-3.0-or-later
pelor_add_test(test_controls_grid SOURCES grid_fixture.h grid_fixture.cpp test_griddataset.cpp
               test_gridselect.cpp test_gridload.cpp test_gridsettings.cpp
               test_gridparts.cpp test_gridinteraction.cpp test_gridmarks.cpp
               test_gridsettingseditor.cpp
               LIBS pelor_controls)
pelor_add_test(test_controls_grid_forms SOURCES grid_fixture.h grid_fixture.cpp test_trovgrid.cpp
               test_trovgrid_interaction.cpp
               LIBS pelor_controls_forms Qt6::Test GUI)
