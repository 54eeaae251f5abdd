# SPDX-License-Identifier: GPL-3.0-or-later
pelor_add_test(test_controls_exchange SOURCES grid_fixture.h grid_fixture.cpp exchange/exchange_fixture.h
               exchange/exchange_fixture.cpp exchange/test_gridexport.cpp exchange/test_gridimport.cpp
               exchange/test_plaingridexport.cpp
               LIBS pelor_controls)
