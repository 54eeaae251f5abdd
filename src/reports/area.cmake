# SPDX-License-Identifier: GPL-3.0-or-later
# The reports prepare their pages on the report engine; the annual reports read and write
# workbooks by cell.
target_link_libraries(pelor_${name} PUBLIC pelor_report pelor_exchange)
