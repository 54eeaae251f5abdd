// SPDX-License-Identifier: GPL-3.0-or-later
// The table report's layout stream: saving and loading a report of 60 columns and 400 rows with a
// text in every cell, each beside the bare compress2 or uncompress of the same item bytes.
#include "platform/report/bill/BillReport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <QStringDecoder>
#include <QStringEncoder>

#include <memory>
#include <vector>

using namespace pelor::bill;

namespace {

// All 400 rows are head rows and the other two bands are empty, so HeadBlock alone reaches the 60
// × 400 = 24,000 cells. No two texts are equal: column 3, row 7 holds 单元格3-7.
std::unique_ptr<TCustomBill> bigReport()
{
    auto b = std::make_unique<TCustomBill>(96);
    b->SetRowCountHead(400);
    b->SetRowCountBody(0);
    b->SetRowCountTail(0);
    b->SetColCount(60);
    for (int c = 0; c < 60; ++c)
        for (int r = 0; r < 400; ++r)
            b->HeadBlock->GetCell(c, r)->Text = QStringLiteral("单元格%1-%2").arg(c).arg(r);
    return b;
}

// Built on the first call and shared from then on. Callers fetch it before their timed loops, so
// the building is never measured, and const keeps one benchmark from changing another's input.
const TCustomBill& report()
{
    static const std::unique_ptr<TCustomBill> b = bigReport();
    return *b;
}

QByteArray itemBytes()
{
    BillWriter w;
    report().WriteCoreData(w);
    return w.Bytes();
}

// BM_BareUncompress and BM_BareLoadFloor hand these bytes to zlib from the first one on, so they
// depend on the stream having nothing in front of its zlib data.
QByteArray saved()
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    report().SaveToStream(buf);
    return buf.data();
}

void BM_BareCompress(benchmark::State& state)
{
    const QByteArray items = itemBytes();
    // compressBound gives the worst-case length, so compress2 cannot run out of room.
    QByteArray out(qsizetype(compressBound(uLong(items.size()))), Qt::Uninitialized);
    for (auto _ : state) {
        // compress2 reads the capacity from size and overwrites it with the length written.
        // Without the reset, the next pass would be offered only the previous result's length.
        uLongf size = uLongf(out.size());
        compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(items.constData()),
                  uLong(items.size()), 9);
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = double(items.size());
}

void BM_BillSave(benchmark::State& state)
{
    const TCustomBill& b = report();
    for (auto _ : state) {
        // A new buffer each pass starts at position 0; its growth is part of the measured time.
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        b.SaveToStream(buf);
        benchmark::DoNotOptimize(buf.data().size());
    }
}

void BM_BareUncompress(benchmark::State& state)
{
    const QByteArray z = saved();
    const QByteArray items = itemBytes();
    // A zlib stream does not carry its unpacked length, so the room needed is taken from the item
    // bytes.
    QByteArray out(items.size(), Qt::Uninitialized);
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.constData()),
                   uLong(z.size()));
        benchmark::DoNotOptimize(size);
    }
}

// The least a load must do beyond inflating: one cell object per position and every text turned
// from GBK back into a string.
void BM_BareLoadFloor(benchmark::State& state)
{
    const QByteArray z = saved();
    const QByteArray items = itemBytes();
    QByteArray out(items.size(), Qt::Uninitialized);
    QStringEncoder toGbk("GBK");
    std::vector<QByteArray> texts;
    // The same 24,000 texts as in bigReport, encoded ahead of the loop so that only the decoding
    // is timed.
    for (int c = 0; c < 60; ++c)
        for (int r = 0; r < 400; ++r)
            texts.push_back(toGbk.encode(QStringLiteral("单元格%1-%2").arg(c).arg(r)));
    std::vector<std::shared_ptr<TCell>> cells;
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(z.constData()),
                   uLong(z.size()));
        // Frees the previous pass's cells inside the timed loop but keeps the vector's capacity,
        // so later passes don't pay for regrowth.
        cells.clear();
        QStringDecoder fromGbk("GBK");
        for (const QByteArray& t : texts) {
            auto cell = std::make_shared<TCell>();
            cell->Text = fromGbk.decode(t);
            cells.push_back(std::move(cell));
        }
        benchmark::DoNotOptimize(cells.data());
    }
}

void BM_BillLoad(benchmark::State& state)
{
    const QByteArray z = saved();
    // One report takes every load, so from the second pass on it has been loaded before.
    TCustomBill b(96);
    for (auto _ : state) {
        QBuffer buf;
        // QBuffer ignores setData once it is open, so the data must go in first.
        buf.setData(z);
        buf.open(QIODevice::ReadOnly);
        b.LoadFromStream(buf);
        benchmark::DoNotOptimize(b.ColCount());
    }
}

}  // namespace

BENCHMARK(BM_BareCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BillSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BillLoad)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
