// SPDX-License-Identifier: GPL-3.0-or-later
// Hit testing 1,000 points against a chart of 3,000 straight and curved connections beside the
// bare rectangle rejections of the same segments plus the one line test that answers, and the
// line test alone on every connection.
#include "workflow/flowchart/FlowChart.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <random>

using namespace pelor::flowchart;

namespace {

constexpr int kConnections = 3000;
constexpr int kPoints = 1000;
constexpr int kColumns = 60;

struct Scene {
    TdxFlowChart chart;
    std::vector<QPoint> probes;
    // The same lines as bare arrays.
    std::vector<std::vector<QPoint>> lines;
    std::vector<int> styles;

    Scene()
    {
        chart.SetScreenWidth(1280);
        chart.BeginUpdate();
        for (int i = 0; i < kConnections; ++i) {
            const int x = (i % kColumns) * 100, y = (i / kColumns) * 100;
            TdxFcConnection* c = chart.CreateConnection(nullptr, nullptr, 0, 0);
            c->SetStyle(i % 2 == 0 ? fclStraight : fclCurved);
            for (const QPoint& p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 50), QPoint(90, 50)})
                c->AddPoint(QPoint(x, y) + p);
        }
        chart.EndUpdate();
        for (int i = 0; i < kConnections; ++i) {
            const TdxFcConnection* c = chart.Connections(i);
            lines.push_back(c->DisplayPoints());
            styles.push_back(c->Style());
        }
        // Each probe lies on the middle of a connection somewhere in the chart.
        std::mt19937 random(96);
        for (int i = 0; i < kPoints; ++i)
            probes.push_back(chart.Connections(int(random() % kConnections))->TextAnchor());
    }
};

Scene& scene()
{
    static Scene s;
    return s;
}

int chartHits()
{
    Scene& s = scene();
    int hits = 0;
    for (const QPoint& m : s.probes)
        for (int i = kConnections - 1; i >= 0; --i)
            if (s.chart.Connections(i)->HitTest(m.x(), m.y())) {
                ++hits;
                break;
            }
    return hits;
}

// The rectangles of the segments (of a curve: its pieces' three points) enlarged by the
// tolerance; the line test only where one holds the point.
bool bareNear(const std::vector<QPoint>& p, int style, const QPoint& m, int t)
{
    const int n = int(p.size());
    const auto near = [&](std::initializer_list<QPoint> q) {
        int x1 = q.begin()->x(), x2 = x1, y1 = q.begin()->y(), y2 = y1;
        for (const QPoint& r : q) {
            x1 = std::min(x1, r.x()), x2 = std::max(x2, r.x());
            y1 = std::min(y1, r.y()), y2 = std::max(y2, r.y());
        }
        return x1 - t <= m.x() && m.x() < x2 + t && y1 - t <= m.y() && m.y() < y2 + t;
    };
    if (style == fclCurved) {
        for (int k = 0; k < n - 2; ++k) {
            const QPoint s = k == 0 ? p[0] : (p[k] + p[k + 1]) / 2;
            const QPoint e = k == n - 3 ? p[n - 1] : (p[k + 1] + p[k + 2]) / 2;
            if (near({s, p[k + 1], e}))
                return true;
        }
        return false;
    }
    for (int k = 0; k < n - 1; ++k)
        if (near({p[k], p[k + 1]}))
            return true;
    return false;
}

int bareHits()
{
    Scene& s = scene();
    FcSampleBuffer& buffer = s.chart.LineBuffer();
    const int t = s.chart.LineTolerance();
    int hits = 0;
    for (const QPoint& m : s.probes)
        for (int i = kConnections - 1; i >= 0; --i) {
            const std::vector<QPoint>& p = s.lines[size_t(i)];
            if (bareNear(p, s.styles[size_t(i)], m, t) &&
                LineHitTest(s.styles[size_t(i)], p.data(), int(p.size()), t, m.x(), m.y(), buffer)) {
                ++hits;
                break;
            }
        }
    return hits;
}

// The line test alone on every connection, without the connection's look at its bounds first.
int lineTestHits()
{
    Scene& s = scene();
    FcSampleBuffer& buffer = s.chart.LineBuffer();
    const int t = s.chart.LineTolerance();
    int hits = 0;
    for (const QPoint& m : s.probes)
        for (int i = kConnections - 1; i >= 0; --i) {
            const std::vector<QPoint>& p = s.lines[size_t(i)];
            if (LineHitTest(s.styles[size_t(i)], p.data(), int(p.size()), t, m.x(), m.y(), buffer)) {
                ++hits;
                break;
            }
        }
    return hits;
}

void BM_LineTestOnEverySegment(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(lineTestHits());
}

void BM_ChartHitTest(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(chartHits());
}

void BM_BareRejections(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(bareHits());
}

BENCHMARK(BM_ChartHitTest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRejections)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineTestOnEverySegment)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Both must find every probe, or the comparison means nothing.
    if (chartHits() != kPoints || bareHits() != kPoints || lineTestHits() != kPoints)
        qFatal("the probes are not all on their lines: chart %d, bare %d of %d", chartHits(), bareHits(), kPoints);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
