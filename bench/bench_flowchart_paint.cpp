// SPDX-License-Identifier: GPL-3.0-or-later
// Painting a flow chart of 1,000 overlapping objects and 1,500 connections at 100 % beside the same
// rectangles and lines drawn by bare QPainter calls; scrolling the chart's window by a line beside
// a bare QWidget::scroll of the same area.
#include "workflow/forms/FlowChartSurface.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace pelor::flowchart;
using pelor::workflow::FlowChartPainter;
using pelor::workflow::FlowChartSurface;

namespace {

// Times two chart operations, each beside plain Qt calls doing comparable work. One pair paints a
// 1600 by 1200 image, the other scrolls an 800 by 600 widget. Both painting sides take their
// geometry from the same index functions, so they draw the same shapes. The chart, the widgets and
// the bare side's line points are made before the timed loops.
constexpr int kObjects = 1000, kConnections = 1500;
const QSize kSize(1600, 1200);

// Left stays below 1500, top below 1100 and the size below 100 by 70, so each rectangle fits
// inside kSize. Object 41 lies at (17, 1073) and measures 61 by 51.
QRect objectRect(int i) { return QRect((i * 37) % 1500, (i * 53) % 1100, 60 + i % 40, 40 + i % 30); }

std::vector<QPoint> connectionPoints(int i)
{
    // Connections 1000 to 1499 repeat the paths of 0 to 499. The two object indices differ by an
    // odd number, so no object is joined to itself.
    const QRect a = objectRect(i % kObjects), b = objectRect((i * 7 + 3) % kObjects);
    return {a.center(), QPoint(a.center().x(), b.center().y()), b.center()};
}

struct Chart {
    TdxFlowChart chart;
    Chart()
    {
        chart.BeginUpdate();
        for (int i = 0; i < kObjects; ++i) {
            const QRect r = objectRect(i);
            TdxFcObject* o = chart.CreateObject(r.left(), r.top(), r.width(), r.height(), fcsRectangle);
            // The bare painting's QColor(0xFF, 0xF0, 0xE0) holds the same three bytes in reverse
            // order; change both together.
            o->SetFillColor(0xE0F0FF);
        }
        for (int i = 0; i < kConnections; ++i) {
            TdxFcConnection* c = chart.CreateConnection(nullptr, nullptr, 0, 0);
            for (const QPoint& p : connectionPoints(i))
                c->AddPoint(p);
            c->SetBehind(i % 2 == 0);
        }
        chart.EndUpdate();
        chart.SetClientSize(kSize);
        chart.SetColor(0xFFFFFF);
    }
};

void BM_PaintChart(benchmark::State& state)
{
    Chart c;
    FlowChartPainter painter;
    QImage image(kSize, QImage::Format_RGB32);
    const QPalette palette = QGuiApplication::palette();
    for (auto _ : state) {
        QPainter p(&image);
        painter.Paint(p, c.chart, QRegion(image.rect()), palette);
    }
}

void BM_BarePaint(benchmark::State& state)
{
    QImage image(kSize, QImage::Format_RGB32);
    std::vector<std::vector<QPoint>> lines;
    for (int i = 0; i < kConnections; ++i)
        lines.push_back(connectionPoints(i));
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::white);
        // Even connections go under the objects and odd ones over them, matching SetBehind in
        // Chart.
        for (int i = 0; i < kConnections; i += 2)
            p.drawPolyline(lines[size_t(i)].data(), 3);
        for (int i = 0; i < kObjects; ++i) {
            const QRect r = objectRect(i);
            p.fillRect(r, QColor(0xFF, 0xF0, 0xE0));
            p.setPen(Qt::black);
            p.setBrush(Qt::NoBrush);
            // A one-pixel outline covers one pixel more than the rectangle's size each way, so a
            // 60 by 40 object is drawn as 59 by 39.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        for (int i = 1; i < kConnections; i += 2)
            p.drawPolyline(lines[size_t(i)].data(), 3);
    }
}

void BM_ScrollChartByALine(benchmark::State& state)
{
    Chart c;
    FlowChartSurface surface(c.chart);
    surface.resize(800, 600);
    surface.show();
    QCoreApplication::processEvents();
    bool down = true;
    for (auto _ : state) {
        // Going down and up in turn keeps the chart between two positions instead of running into
        // its end.
        c.chart.ScrollBy(Qt::Vertical, down ? FcScrollCode::LineDown : FcScrollCode::LineUp);
        down = !down;
    }
}

void BM_BareWidgetScroll(benchmark::State& state)
{
    QWidget widget;
    widget.resize(800, 600);
    // Lets Qt treat the widget as opaque, so a scroll needs to repaint only the newly exposed
    // strip.
    widget.setAttribute(Qt::WA_OpaquePaintEvent);
    widget.show();
    QCoreApplication::processEvents();
    bool down = true;
    for (auto _ : state) {
        widget.scroll(0, down ? -16 : 16);
        down = !down;
    }
}

}  // namespace

BENCHMARK(BM_PaintChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollChartByALine);
BENCHMARK(BM_BareWidgetScroll);

int main(int argc, char** argv)
{
    // Must precede QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
