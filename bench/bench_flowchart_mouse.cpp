// SPDX-License-Identifier: GPL-3.0-or-later
// 1,000 idle mouse moves across a chart of 3,000 connections (what the window does on a move:
// the chart's move handling and the cursor's hit test) beside the same hit tests called bare.
#include "workflow/flowchart/FlowChart.h"

#include <benchmark/benchmark.h>
#include <random>

using namespace pelor::flowchart;

namespace {

constexpr int kConnections = 3000;
constexpr int kMoves = 1000;
constexpr int kColumns = 60;

struct Scene {
    TdxFlowChart chart;
    std::vector<QPoint> moves;
    Scene()
    {
        chart.SetScreenWidth(1280);
        chart.SetClientSize(QSize(6000, 5000));
        chart.BeginUpdate();
        for (int i = 0; i < kConnections; ++i) {
            const int x = (i % kColumns) * 100, y = (i / kColumns) * 100;
            TdxFcConnection* c = chart.CreateConnection(nullptr, nullptr, 0, 0);
            c->SetStyle(i % 2 == 0 ? fclStraight : fclCurved);
            for (const QPoint& p : {QPoint(10, 10), QPoint(50, 10), QPoint(50, 50), QPoint(90, 50)})
                c->AddPoint(QPoint(x, y) + p);
        }
        chart.EndUpdate();
        // A path of the mouse over the chart, each step to a new point.
        std::mt19937 random(98);
        for (int i = 0; i < kMoves; ++i)
            moves.push_back(QPoint(int(random() % 6000), int(random() % 5000)));
    }
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_IdleMouseMoves(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        int handles = 0;
        for (const QPoint& m : s.moves) {
            s.chart.MouseMove(Qt::NoButton, Qt::NoModifier, m.x(), m.y());
            handles += s.chart.CursorHandle(m.x(), m.y());
        }
        benchmark::DoNotOptimize(handles);
    }
}
BENCHMARK(BM_IdleMouseMoves)->Unit(benchmark::kMicrosecond);

void BM_BareHitTests(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        int codes = 0;
        for (const QPoint& m : s.moves)
            codes += s.chart.HitTest(m.x(), m.y());
        benchmark::DoNotOptimize(codes);
    }
}
BENCHMARK(BM_BareHitTests)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
