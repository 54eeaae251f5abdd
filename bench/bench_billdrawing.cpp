// SPDX-License-Identifier: GPL-3.0-or-later
// A table-report page of 60 columns × 40 rows with a text in every cell drawn by the table
// painter, beside the same texts and grid lines drawn by bare QPainter calls (offscreen, into a
// 96 dpi image at 100 %).
#include "platform/report/forms/BillPainter.h"
#include "platform/report/forms/ReportPainter.h"
#include "platform/report/forms/TBill.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <vector>

using namespace pelor;

namespace {

constexpr int kCols = 60;
constexpr int kRows = 40;  // 38 head rows, one body row, one tail row

std::unique_ptr<TBill> makeBill()
{
    auto b = std::make_unique<TBill>(96, nullptr);
    b->SetColCount(kCols);
    b->SetColCountLeft(0);
    b->SetRowCountHead(kRows - 2);
    b->SetRowCountBody(1);
    b->SetRowCountTail(1);
    for (int row = 1; row <= kRows; ++row)
        for (int col = 0; col < kCols; ++col)
            b->GetCellAt(col, row)->Text = QStringLiteral("数%1-%2").arg(row).arg(col);
    // Answers with the same pattern as the loop above, built from the column and row handed in;
    // the fourth argument is not used.
    b->OnGetBodyCellText = [](bill::TCustomBill&, int col, int row, int, QString& text) {
        text = QStringLiteral("数%1-%2").arg(row).arg(col);
    };
    return b;
}

// The size follows the bill's own width and height, with 10 pixels to spare each way. 96 dpi is 96
// / 0.0254 ≈ 3779.5 dots per metre, hence 3780; a painter on the image takes its resolution from
// this.
QImage page(const TBill& b)
{
    QImage image(b.GetWidth() + 10, b.GetHeight() + 10, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dpi
    image.setDotsPerMeterY(3780);
    return image;
}

void BM_BareTextsAndLines(benchmark::State& state)
{
    auto b = makeBill();
    QImage image = page(*b);
    struct Cell {
        QRect rect;
        QString text;
    };
    // Rectangles and texts are gathered before the loop, so the bare side pays for drawing only,
    // not for layout or building strings.
    std::vector<Cell> cells;
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 0; col < kCols; ++col) {
            // A range naming the same column and row twice is a single cell. The BillRange that
            // comes back holds pixel edges, not cell indexes.
            const bill::BillRange r = b->GetRangeRect({col, row, col, row});
            cells.push_back({QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)),
                             QStringLiteral("数%1-%2").arg(row).arg(col)});
        }
    }
    QFont font(report::DrawnFamily(QStringLiteral("宋体")));
    // 12 pixels are 9 points at 96 dpi.
    font.setPixelSize(12);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter p(&image);
        p.setFont(font);
        for (const Cell& c : cells) {
            // Two edges per cell are enough, since the neighbour to the right draws the shared
            // edge as its own left one. That makes 4,800 lines for 2,400 cells.
            p.drawLine(c.rect.topLeft(), c.rect.bottomLeft());
            p.drawLine(c.rect.bottomLeft(), c.rect.bottomRight());
            p.drawText(c.rect.adjusted(2, 2, -2, -2), Qt::AlignVCenter | Qt::TextWordWrap, c.text);
        }
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_BillPage(benchmark::State& state)
{
    auto b = makeBill();
    QImage image = page(*b);
    for (auto _ : state) {
        // Clearing the image and opening a painter are timed here just as in the bare loop, so the
        // difference between the two lies in PrintPage.
        image.fill(Qt::white);
        QPainter p(&image);
        b->Printable().PrintPage(p, 1, 1.0);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace

BENCHMARK(BM_BareTextsAndLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BillPage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must come before QApplication, whose constructor chooses the platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
