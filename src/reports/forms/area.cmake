# SPDX-License-Identifier: GPL-3.0-or-later
# The report maintenance opens the report designer and the preview.
target_link_libraries(pelor_${name}_forms PUBLIC pelor_report_forms)
# 数据统计 draws its charts with Qt Charts, its 3D bars with Qt Data Visualization, and prints them.
find_package(Qt6 REQUIRED COMPONENTS Charts DataVisualization PrintSupport OpenGL)
target_link_libraries(pelor_${name}_forms PUBLIC Qt6::Charts Qt6::DataVisualization Qt6::PrintSupport)
