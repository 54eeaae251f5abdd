// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/StatChart.h"

#include "reports/statistics/StatCube.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHorizontalBarSeries>
#include <QHorizontalStackedBarSeries>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPieSeries>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace pelor {

namespace {

// Value marks on every bar.
void markValues(QAbstractBarSeries* series)
{
    series->setLabelsVisible(true);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPosition(QAbstractBarSeries::LabelsInsideEnd);
}

// The set has no parent here; the series it is appended to takes ownership.
QBarSet* barSet(const ChartSeries& s, bool gradient)
{
    auto* set = new QBarSet(s.title);
    QList<qreal> values;
    values.reserve(s.points.size());
    for (const ChartPoint& p : s.points)
        values << p.value;
    set->append(values);
    // Qt Charts draws value labels without a ground of their own: dark text reads on every bar.
    set->setLabelColor(Qt::black);
    if (gradient) {
        QLinearGradient g(0, 0, 0, 1);
        // Object mode measures the gradient from 0 to 1 over the shape being filled, so every bar
        // shows the full run of colours whatever its length.
        g.setCoordinateMode(QGradient::ObjectMode);
        g.setColorAt(0, QColor(120, 170, 255));
        g.setColorAt(1, QColor(20, 60, 160));
        set->setBrush(g);
    }
    return set;
}

// The casts give both branches of the conditional one common pointer type, as the two series
// classes are siblings.
QAbstractBarSeries* barSeries(bool horizontal, bool stacked)
{
    if (horizontal)
        return stacked ? static_cast<QAbstractBarSeries*>(new QHorizontalStackedBarSeries)
                       : new QHorizontalBarSeries;
    return stacked ? static_cast<QAbstractBarSeries*>(new QStackedBarSeries) : new QBarSeries;
}

// Call it after the series are in the chart, since only those present are attached to the axes.
// Horizontal bars swap the sides: categories on the left, values at the bottom.
void addAxes(QChart* chart, const ChartData& data, bool horizontal)
{
    auto* categories = new QBarCategoryAxis;
    categories->append(data.categories);
    auto* values = new QValueAxis;
    chart->addAxis(categories, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(values, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    for (QAbstractSeries* s : chart->series()) {
        s->attachAxis(categories);
        s->attachAxis(values);
    }
    // The value axis starts at 0 and reaches the largest bar (or stack).
    double top = 0;
    for (int c = 0; c < data.categories.size(); ++c) {
        double stack = 0;
        // A set with fewer points than there are categories yields a default point for the rest
        // instead of reading past its end.
        for (const ChartSeries& s : data.series) {
            const double v = s.points.value(c).value;
            stack += v;
            top = std::max(top, v);
        }
        // With several sets the sum of a category counts whatever the stacking: values 40 and 60
        // give a top of 100, for bars side by side as well.
        if (data.series.size() > 1)
            top = std::max(top, stack);
    }
    // A tenth is left above the largest value, so 100 gives 0 to 110; without a positive value the
    // range is 0 to 1. The nice numbers may then move the ends to round ticks.
    values->setRange(0, top > 0 ? top * 1.1 : 1);
    values->applyNiceNumbers();
}

}  // namespace

// The data's stacked flag decides, not the number of its sets. The kind keeps its default, upright
// bars.
ChartStyle InitialChartStyle(const ChartData& data)
{
    ChartStyle style;
    style.stacking = data.stacked ? Stacking::Stacked : Stacking::Side;
    return style;
}

void FillChart(QChartView* view, const ChartData& data, const ChartStyle& style)
{
    // A fresh chart with the old one's title: axes taken off a chart stay drawn on it.
    QChart* old = view->chart();
    auto* chart = new QChart;
    chart->setTitle(old->title());
    // The view hands the previous chart back to the caller when it gets a new one, so the old one
    // is deleted here, after its title has been read.
    view->setChart(chart);
    delete old;
    // Leaves an empty chart under the old title. The code below reads the first series and needs
    // at least one.
    if (data.series.isEmpty())
        return;
    // Only a lone set that is not marked as stacked gets the gradient; several sets keep the
    // different colours that tell them apart.
    const bool single = data.series.size() == 1 && !data.stacked;
    switch (style.kind) {
    case ChartKind::Pie: {
        auto* pie = new QPieSeries;
        pie->setName(data.series.first().title);
        // A slice is named by its category, or by the point's own label where the categories run
        // out. Later sets are not shown, and a pie needs no axes.
        for (int i = 0; i < data.series.first().points.size(); ++i) {
            const ChartPoint& p = data.series.first().points[i];
            pie->append(data.categories.value(i, p.label), p.value);
        }
        pie->setLabelsVisible(true);
        chart->addSeries(pie);
        return;
    }
    case ChartKind::Line:
        // The x value is the point's index, because a category axis centres category i at i. That
        // places the points over the same labels the bars would have.
        for (const ChartSeries& s : data.series) {
            auto* line = new QLineSeries;
            line->setName(s.title);
            for (int i = 0; i < s.points.size(); ++i)
                line->append(i, s.points[i].value);
            line->setPointLabelsVisible(true);
            line->setPointLabelsFormat(QStringLiteral("@yPoint"));
            chart->addSeries(line);
        }
        addAxes(chart, data, false);
        return;
    case ChartKind::Bar:
    case ChartKind::HorizontalBar: {
        const bool horizontal = style.kind == ChartKind::HorizontalBar;
        // Each set gets a series of its own, so that the sets share the same place in a category.
        // Within one series the library would put them next to each other.
        if (style.stacking == Stacking::Behind) {
            for (const ChartSeries& s : data.series) {
                QAbstractBarSeries* series = barSeries(horizontal, false);
                series->setName(s.title);
                series->append(barSet(s, single));
                markValues(series);
                chart->addSeries(series);
            }
        } else {
            // One series holds all the sets, and its class decides whether they stand side by side
            // or on top of each other.
            QAbstractBarSeries* series = barSeries(horizontal, style.stacking == Stacking::Stacked);
            series->setName(data.series.first().title);
            for (const ChartSeries& s : data.series)
                series->append(barSet(s, single));
            markValues(series);
            chart->addSeries(series);
        }
        addAxes(chart, data, horizontal);
        return;
    }
    }
}

// A cube of 4 row keys and 3 column keys gives 3 sets of 4 points, set c holding the sums of
// column c in the order of the categories. More than one column marks the data as stacked.
ChartData PivotChartData(const CubeModel& cube)
{
    ChartData data;
    data.stacked = cube.columnKeys().size() > 1;
    data.categories = cube.rowKeys();
    for (int c = 0; c < cube.columnKeys().size(); ++c) {
        ChartSeries s;
        s.title = cube.headerData(c, Qt::Horizontal).toString();
        for (int r = 0; r < cube.rowKeys().size(); ++r)
            s.points.append({cube.rowKeys()[r], cube.sum(r, c)});
        data.series << s;
    }
    return data;
}

}  // namespace pelor
