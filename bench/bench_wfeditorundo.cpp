// SPDX-License-Identifier: GPL-3.0-or-later
// Recording an undo snapshot of a 1,000-object flow drawing, at the editor's capacity of 30, beside
// the bare work it cannot avoid: writing the drawing's stream and comparing it with the last one.
#include "workflow/flowchart/WfView.h"
#include "workflow/flows/WfEditorUndo.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstring>

using namespace pelor;
using namespace pelor::flowchart;

namespace {

constexpr int kObjects = 1000;

void buildDrawing(TWfView& view)
{
    view.BeginUpdate();
    for (int i = 0; i < kObjects; ++i) {
        auto* obj = static_cast<TWfActiG*>(view.CreateObject((i % 40) * 120, (i / 40) * 80, 75, 25, fcsRectangle));
        obj->SetText(QStringLiteral("活动 %1").arg(i));
        if (i % 10 == 0)
            obj->SetApprovers({TUserData{QStringLiteral("张三"), QStringLiteral("zs")}});
        if (i > 0) {
            TdxFcConnection* conn = view.CreateConnection(view.Objects(i - 1), obj, 6, 14);
            conn->DestArrow().SetKind(fcaArrow);
        }
    }
    view.EndUpdate();
}

// Each round changes the drawing a little, so that every snapshot differs from the last.
void change(TWfView& view, int round) { view.Objects(round % kObjects)->SetLeft(round % 7); }

// The bare floor: the stream written, and compared with the last one of the same size.
void BM_BareSaveAndCompare(benchmark::State& state)
{
    TWfView view;
    buildDrawing(view);
    QByteArray last = view.SaveToBytes();
    int round = 0;
    for (auto _ : state) {
        change(view, ++round);
        QByteArray bytes = view.SaveToBytes();
        benchmark::DoNotOptimize(bytes.size() == last.size() &&
                                 std::memcmp(bytes.constData(), last.constData(), size_t(bytes.size())) == 0);
        last = std::move(bytes);
    }
}
BENCHMARK(BM_BareSaveAndCompare)->Unit(benchmark::kMicrosecond);

// The editor's record of a changed drawing with the buffer full: the oldest snapshot goes.
void BM_RecordSnapshot(benchmark::State& state)
{
    TWfView view;
    buildDrawing(view);
    TWfEditorUndo undo(view);
    undo.SetCapacity(30);
    int round = 0;
    for (int i = 0; i < 30; ++i) {
        change(view, ++round);
        undo.Record();
    }
    for (auto _ : state) {
        change(view, ++round);
        benchmark::DoNotOptimize(undo.Record());
    }
}
BENCHMARK(BM_RecordSnapshot)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
