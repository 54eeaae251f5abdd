# SPDX-License-Identifier: GPL-3.0-or-later
# The print dialog previews and prints through the report engine's preview.
target_link_libraries(pelor_controls_forms PUBLIC pelor_report_forms)
