// SPDX-License-Identifier: GPL-3.0-or-later
// The table-report designer surface repainting its visible area on a report of 60 columns × 400
// rows with a text in every cell, beside the same visible cells' texts and lines drawn by bare
// QPainter calls (offscreen, 96 dpi).
#include "platform/report/forms/ReportPainter.h"
#include "platform/report/forms/TBillFrame.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <vector>

using namespace pelor;

namespace {

constexpr int kCols = 60;
constexpr int kRows = 400;  // the bands, 397 head rows, one body row, one tail row

// Members are destroyed in reverse order, so owner goes before the report the frame was built on.
// Nothing here deletes frame; it is left to owner as its parent.
struct Surface {
    bill::TCustomBill report;
    QWidget owner;
    TBillFrame* frame = nullptr;
    Surface()
    {
        report.SetColCount(kCols);
        report.SetColCountLeft(0);
        report.SetRowCountHead(kRows - 4);
        report.SetRowCountBody(1);
        report.SetRowCountTail(1);
        // Row 0 is the bands and gets no text. Rows 1 to 398 are the 396 head rows, the body row
        // and the tail row.
        for (int row = 1; row < kRows - 1; ++row)
            for (int col = 0; col < kCols; ++col)
                report.GetCellAt(col, row)->Text = QStringLiteral("数%1-%2").arg(row).arg(col);
        owner.resize(1280, 860);
        frame = new TBillFrame(&owner, report);
        owner.show();
        // Lets the show and its resizing take effect before the frame is asked to bring a cell
        // into view.
        QApplication::processEvents();
        // Scrolled into the grid, away from the header band.
        frame->SetCurrentCell(20, 200, true);
        // Handles what the move left pending, so that the scroll position and viewport size are
        // settled before a benchmark reads them.
        QApplication::processEvents();
    }
};

// Takes the viewport's size as it is now, so the Surface must be fully set up first. 3780 dots per
// metre is 96 dpi, rounded.
QImage canvas(const Surface& s)
{
    QImage image(s.frame->viewport()->size(), QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

void BM_BareVisibleCells(benchmark::State& state)
{
    Surface s;
    QImage image = canvas(s);
    struct Cell {
        QRect rect;
        QString text;
    };
    std::vector<Cell> cells;
    // The frame's own scroll state decides which cells count as visible. Both ends are inclusive,
    // hence <= in the loops.
    const auto& h = s.frame->horz();
    const auto& v = s.frame->vert();
    for (int row = v.FirstIndex; row <= v.LastVisible; ++row)
        for (int col = h.FirstIndex; col <= h.LastVisible; ++col)
            cells.push_back({s.frame->CellRect({col, row, col, row}), s.report.GetCellAt(col, row)->Text});
    QFont font(report::DrawnFamily(QStringLiteral("宋体")));
    font.setPixelSize(12);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        for (const Cell& c : cells) {
            // The fill starts one pixel in from the left and top, leaving those pixels to the two
            // grid lines.
            p.fillRect(c.rect.adjusted(1, 1, 0, 0), QColor(72, 183, 147));
            p.drawLine(c.rect.topLeft(), c.rect.topRight());
            p.drawLine(c.rect.topLeft(), c.rect.bottomLeft());
            p.drawText(c.rect.adjusted(2, 2, -2, -2), Qt::AlignVCenter | Qt::TextWordWrap, c.text);
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Counts the cells in view, not the report's 24,000 or so, because only these are drawn.
    state.counters["cells"] = double(cells.size());
}

void BM_SurfaceRepaint(benchmark::State& state)
{
    Surface s;
    QImage image = canvas(s);
    for (auto _ : state) {
        // render paints straight into the image without waiting for a paint event. The empty
        // region means the whole viewport, and leaving out DrawChildren keeps child widgets out of
        // the picture.
        s.frame->viewport()->render(&image, {}, {}, QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace

BENCHMARK(BM_BareVisibleCells)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SurfaceRepaint)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
