# SPDX-License-Identifier: GPL-3.0-or-later
# The climate chart of the comprehensive management draws with Qt Charts and prints.
find_package(Qt6 REQUIRED COMPONENTS Charts PrintSupport)
target_link_libraries(pelor_${name}_forms PUBLIC Qt6::Charts Qt6::PrintSupport)
