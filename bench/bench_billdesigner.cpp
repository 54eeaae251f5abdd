// SPDX-License-Identifier: GPL-3.0-or-later
// A font change in the table-report designer on a selection of 100 × 100 head cells (the font
// box's command, then the surface's repaint request), beside setting the same attribute in a bare
// loop over the cells (offscreen, 96 dpi).
#include "platform/report/forms/TBillDesigner.h"

#include <QApplication>
#include <QKeyEvent>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

// Serves as the column count, the head row count and the side of the selection, so the selection
// covers the whole head.
constexpr int kSide = 100;

struct Designer {
    TBillDesigner window{nullptr, 96};
    Designer()
    {
        bill::TCustomBill source;
        source.SetColCount(kSide);
        source.SetRowCountHead(kSide);
        source.SetRowCountBody(1);
        source.SetRowCountTail(1);
        window.LoadBill(source);
        window.show();
        QApplication::processEvents();
        TBillFrame& f = window.Frame();
        // Head cells start at row 1. From (0, 1), the 99 steps right and 99 steps down below end
        // at column 99, row 100.
        f.SetCurrentCell(0, 1, true);
        // sendEvent delivers at once, so each key has extended the selection before the next one
        // is sent.
        const auto shift = [&f](Qt::Key key) {
            QKeyEvent e(QEvent::KeyPress, key, Qt::ShiftModifier);
            QApplication::sendEvent(&f, &e);
        };
        for (int i = 1; i < kSide; ++i) {
            shift(Qt::Key_Right);
            shift(Qt::Key_Down);
        }
        // The bounds are inclusive: {0, 1, 99, 100} is 100 columns by 100 rows. Stopping here
        // keeps a change in key handling from silently altering how many cells are timed.
        if (f.selection() != bill::BillRange{0, 1, kSide - 1, kSide})
            qFatal("the selection is not 100 x 100");
    }
};

// Used in turn, so each pass asks for a different name from the pass before.
const QString kNames[2] = {QStringLiteral("黑体"), QStringLiteral("宋体")};

void BM_BareFontLoop(benchmark::State& state)
{
    Designer d;
    bill::TCustomBill& b = d.window.Bill();
    int i = 0;
    for (auto _ : state) {
        const QString& name = kNames[i++ & 1];
        // The same cells as the selection, but written directly, without the designer's command or
        // a repaint request.
        for (int row = 1; row <= kSide; ++row)
            for (int col = 0; col < kSide; ++col)
                b.GetCellAt(col, row)->FontName = name;
        benchmark::ClobberMemory();
    }
    state.counters["cells"] = kSide * kSide;
}

void BM_DesignerFontChange(benchmark::State& state)
{
    Designer d;
    int i = 0;
    for (auto _ : state) {
        // No events are processed in the loop, so painting left to the event loop stays out of the
        // time.
        d.window.FontNameChanged(kNames[i++ & 1]);
        benchmark::ClobberMemory();
    }
    // i has already moved past the last name used: after 5 passes it is 5, and (5 - 1) & 1 picks
    // 黑体.
    if (d.window.Bill().GetCellAt(kSide - 1, kSide)->FontName != kNames[(i - 1) & 1])
        state.SkipWithError("the font did not reach the selection's last cell");
    state.counters["cells"] = kSide * kSide;
}

}  // namespace

BENCHMARK(BM_BareFontLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DesignerFontChange)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
