# SPDX-License-Identifier: GPL-3.0-or-later
# The report maintenance opens the report designer and the preview.
target_link_libraries(pelor_${name}_forms PUBLIC pelor_report_forms)
