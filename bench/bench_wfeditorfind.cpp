// SPDX-License-Identifier: GPL-3.0-or-later
// 查找下一个 of the flow editor over a flow of 5,000 activities and 5,000 connections, where only
// the last connection matches, so that one search walks every item: beside a bare loop doing the
// same text tests over the same items.
#include "workflow/flowchart/WfView.h"
#include "workflow/flows/WfFind.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace pelor;
using namespace pelor::flowchart;

namespace {

constexpr int kObjects = 5000;

TWfView& chart()
{
    static TWfView* view = [] {
        auto* v = new TWfView;
        v->BeginUpdate();
        for (int i = 0; i < kObjects; ++i)
            v->CreateObject((i % 50) * 150, (i / 50) * 100, 100, 60, fcsRectangle)->SetText(QStringLiteral("活动 %1").arg(i));
        for (int i = 0; i < kObjects; ++i)
            v->CreateConnection(v->Objects(i), v->Objects((i + 1) % kObjects), 0, 0)
                ->SetText(i + 1 == kObjects ? QStringLiteral("退回申请人") : QStringLiteral("同意"));
        v->EndUpdate();
        return v;
    }();
    return *view;
}

const QString kWhat = QStringLiteral("退回");

void BM_FindNext(benchmark::State& state)
{
    const TWfView& v = chart();
    const WfFindOptions options;
    WfFound found;
    for (auto _ : state) {
        found = WfFindNext(v, kWhat, options, found);
        benchmark::DoNotOptimize(found);
    }
    if (found.kind != WfFound::Connection || found.index != kObjects - 1)
        state.SkipWithError("the search found the wrong item");
}

// The bare statement: the same contains test over the objects and then the connections.
void BM_BareLoop(benchmark::State& state)
{
    const TWfView& v = chart();
    for (auto _ : state) {
        int hit = -1;
        for (int i = 0; i < v.ObjectCount() && hit < 0; ++i)
            if (v.Objects(i)->Text().contains(kWhat, Qt::CaseInsensitive))
                hit = i;
        for (int i = 0; i < v.ConnectionCount() && hit < 0; ++i)
            if (v.Connections(i)->Text().contains(kWhat, Qt::CaseInsensitive))
                hit = kObjects + i;
        benchmark::DoNotOptimize(hit);
    }
}

}  // namespace

BENCHMARK(BM_FindNext);
BENCHMARK(BM_BareLoop);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
