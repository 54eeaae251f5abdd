# SPDX-License-Identifier: GPL-3.0-or-later
# The print dialog prepares its reports on the report engine.
target_link_libraries(pelor_controls PUBLIC pelor_report)
# The grid exchanges rows through the files of other programs.
target_link_libraries(pelor_${name} PUBLIC pelor_exchange)
