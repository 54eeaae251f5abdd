// SPDX-License-Identifier: GPL-3.0-or-later
// Repainting a design window of 300 components (150 labels, 150 edits) while 50 selected ones
// are dragged, beside painting 300 plain rectangles at the same places on the same surface.
// Painting runs no query, so no database is opened. The picture under a drag is drawn once
// when the drag begins (measured on its own); the repaints during the drag put it back and
// draw the outlines.
#include "core/TDM_Conn.h"
#include "platform/Clock.h"
#include "platform/ProgramEnd.h"
#include "platform/ScriptedPrompter.h"
#include "views/ViewDesign.h"
#include "views/forms/DesignPainter.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace pelor;
using namespace pelor::views;

namespace {

constexpr int kFields = 150;
constexpr int kDragged = 50;

struct Bench {
    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    ViewContext ctx{Session{dm, prompter, clock, end, QString()}};
    std::unique_ptr<ViewDesign> design;
    QImage surface{400, 26 * kFields + 40, QImage::Format_RGB32};

    Bench()
    {
        design = std::make_unique<ViewDesign>(std::make_unique<ViewDocument>(ctx, QStringLiteral("1"), ltLibFile));
        for (int i = 0; i < kFields; ++i) {
            TComponentRecord& l = design->CreateComponent(etLabel, {5, 5 + 26 * i, 63, 25 + 26 * i});
            l.setCaption(QStringLiteral("字段%1").arg(i));
        }
        for (int i = 0; i < kFields; ++i) {
            TComponentRecord& e = design->CreateComponent(etEdit, {68, 5 + 26 * i, 168, 25 + 26 * i});
            e.setFieldName(QStringLiteral("字段%1").arg(i));
        }
    }
    void dragFifty()
    {
        std::vector<TComponentRecord*> sel;
        for (int i = 0; i < kDragged; ++i)
            sel.push_back(design->Components()[size_t(kFields + i)].get());
        design->SetSelection(sel);
        design->MouseDown({100, 15}, {});
        design->MouseMove({140, 40}, surface.size());
    }
};

void BM_BareRectangles(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        QPainter p(&b.surface);
        p.fillRect(b.surface.rect(), Qt::lightGray);
        p.setPen(Qt::black);
        for (const auto& c : b.design->Components())
            p.drawRect(QRect(QPoint(c->Bounds.Left, c->Bounds.Top), QPoint(c->Bounds.Right, c->Bounds.Bottom)));
    }
}

void BM_RepaintWhileDragging(benchmark::State& state)
{
    Bench b;
    b.dragFifty();
    if (b.design->State() != MouseState::Moving || b.design->DragOffset().isNull()) {
        state.SkipWithError("no drag under way");
        return;
    }
    DesignPainter painter;
    for (auto _ : state) {
        QPainter p(&b.surface);
        p.fillRect(b.surface.rect(), Qt::lightGray);
        painter.Paint(p, *b.design, b.surface.size(), Qt::lightGray);
    }
}

// The first repaint of a drag, which draws the picture under it once.
void BM_FirstRepaintOfADrag(benchmark::State& state)
{
    Bench b;
    b.dragFifty();
    for (auto _ : state) {
        DesignPainter painter;
        QPainter p(&b.surface);
        painter.Paint(p, *b.design, b.surface.size(), Qt::lightGray);
    }
}

}  // namespace

BENCHMARK(BM_BareRectangles);
BENCHMARK(BM_RepaintWhileDragging);
BENCHMARK(BM_FirstRepaintOfADrag);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
