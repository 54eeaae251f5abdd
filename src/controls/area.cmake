# SPDX-License-Identifier: GPL-3.0-or-later
# The grid exchanges rows through the files of other programs.
target_link_libraries(pelor_${name} PUBLIC pelor_exchange)
