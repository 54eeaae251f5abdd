// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics chart drawn from its data (reports/statistics/DataStatistics.h) in the kind and
// the stacking the chart settings choose.
#pragma once

#include "reports/statistics/DataStatistics.h"

class QChartView;

namespace pelor {

enum class ChartKind { Bar, HorizontalBar, Pie, Line };
// 前后: a bar series per set on the same axes (the bars behind each other); 相邻: side by side;
// 叠加: stacked.
enum class Stacking { Behind, Side, Stacked };

struct ChartStyle {
    ChartKind kind = ChartKind::Bar;
    Stacking stacking = Stacking::Stacked;
};

// The style a result's chart starts with: a single set as plain bars, several sets stacked.
ChartStyle InitialChartStyle(const ChartData& data);

// Frees the view's chart with its series and axes and draws the data on a new one of the same
// title in the style: bars (with a gradient brush for a single set, value labels on every set),
// a pie of the first set, or lines.
void FillChart(QChartView* view, const ChartData& data, const ChartStyle& style);

// The bar chart of a pivot (categories its rows, a set per column) for the cube graph.
ChartData PivotChartData(const class CubeModel& cube);

}  // namespace pelor
