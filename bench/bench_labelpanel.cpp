// SPDX-License-Identifier: GPL-3.0-or-later
// A band panel of 500 labels: all of them selected with a rubber band and moved with the mouse,
// beside moving the same 500 widgets by setGeometry alone (offscreen).
#include "platform/report/forms/TLabelPanel.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace pelor;

namespace {

constexpr int kLabels = 500;

std::vector<std::unique_ptr<bill::TFooter>> items()
{
    std::vector<std::unique_ptr<bill::TFooter>> out;
    for (int i = 0; i < kLabels; ++i) {
        auto item = std::make_unique<bill::TFooter>();
        item->Text = QStringLiteral("文字%1").arg(i);
        // A grid of 25 labels by 20 rows. The last one, i = 499, sits at x = 10 + 24 * 70 = 1690
        // and y = 10 + 19 * 25 = 485 and ends at (1750, 503), inside the panel and the band drawn
        // below.
        const int x = 10 + (i % 25) * 70, y = 10 + (i / 25) * 25;
        item->Rect = {x, y, x + 60, y + 18};
        out.push_back(std::move(item));
    }
    return out;
}

// The point is in the receiver's own coordinates. sendEvent() returns after the event has been
// handled, so the caller can check the result at once.
void send(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, {});
    QApplication::sendEvent(w, &e);
}

void BM_BareSetGeometry(benchmark::State& state)
{
    QWidget panel;
    panel.resize(1900, 560);
    std::vector<QWidget*> widgets;
    for (const auto& item : items()) {
        auto* w = new QWidget(&panel);
        w->setGeometry(item->Rect.Left, item->Rect.Top, 60, 18);
        widgets.push_back(w);
    }
    panel.show();
    int d = 1;
    for (auto _ : state) {
        for (QWidget* w : widgets)
            w->setGeometry(w->geometry().translated(d, d));
        // Alternating +1 and -1 keeps the widgets from drifting, however many iterations run.
        d = -d;
    }
}

void BM_BandSelectAndMove(benchmark::State& state)
{
    TDummyPanel host;
    host.resize(1900, 560);
    TLabelPanel* panel = host.labelPanel();
    panel->LoadLabels(items());
    host.show();
    int d = 1;
    for (auto _ : state) {
        // The band over every label, then the group dragged by one pixel each way.
        send(panel, QEvent::MouseButtonPress, QPoint(1, 1), Qt::LeftButton);
        send(panel, QEvent::MouseMove, QPoint(1890, 550), Qt::LeftButton);
        send(panel, QEvent::MouseButtonRelease, QPoint(1890, 550), Qt::NoButton);
        if (panel->selectedCount() != kLabels) {
            state.SkipWithError("not every label selected");
            break;
        }
        TDummyLabel* first = panel->labels().first();
        send(first, QEvent::MouseButtonPress, QPoint(3, 3), Qt::LeftButton);
        // The press went to the label, the move goes to the panel, hence the conversion. With the
        // label at (10, 10) and d = 1 the press was at (13, 13) and the target is (14, 14). The
        // point is computed before the move, since the label's geometry changes with it.
        const QPoint to = first->geometry().topLeft() + QPoint(3 + d, 3 + d);
        send(panel, QEvent::MouseMove, to, Qt::LeftButton);
        send(panel, QEvent::MouseButtonRelease, to, Qt::NoButton);
        d = -d;
    }
}

}  // namespace

BENCHMARK(BM_BareSetGeometry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandSelectAndMove)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
