// SPDX-License-Identifier: GPL-3.0-or-later
// The reception's sheet reader beside the exchange reader's row loop over the same file: every
// cell of a 20,000-row, 20-column sheet (texts, whole numbers and amounts), from an .xlsx written
// by our writer and from an Excel 97-2003 file written by python3-xlwt. The reader opens the
// workbook and asks each cell's text as the reception does; the row loop opens the sheet as a
// table and reads its rows of values, bare and with each value turned into text.
#include "collection/reception/ExcelCtrl.h"
#include "platform/exchange/ExchangeFile.h"
#include "platform/exchange/Workbook.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace pelor;

namespace {

constexpr int kRows = 20000;  // below a header row of column names
constexpr int kColumns = 20;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

QString xlsxSample()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("rows.xlsx"));
        Workbook book;
        Sheet& s = book.addSheet(QStringLiteral("目录"));
        for (int c = 1; c <= kColumns; ++c)
            s.setText(1, c, QStringLiteral("C%1").arg(c));
        for (int r = 2; r <= kRows + 1; ++r)
            for (int c = 1; c <= kColumns; ++c) {
                const int i = r * kColumns + c;
                if (c % 3 == 0)
                    s.setText(r, c, QStringLiteral("档案第%1件").arg(i));
                else if (c % 3 == 1)
                    s.setNumber(r, c, i);
                else
                    s.setNumber(r, c, i * 1.25);
            }
        return WriteXlsxWorkbook(book, p) ? p : QString();
    }();
    return path;
}

QString xlsSample()
{
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("rows.xls"));
        QProcess py;
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xlwt\n"
                                 "b = xlwt.Workbook(encoding='utf-8'); s = b.add_sheet('目录')\n"
                                 "for c in range(1, %1 + 1): s.write(0, c - 1, 'C%d' % c)\n"
                                 "for r in range(2, %2 + 2):\n"
                                 "    for c in range(1, %1 + 1):\n"
                                 "        i = r * %1 + c\n"
                                 "        s.write(r - 1, c - 1, '档案第%d件' % i if c % 3 == 0 else (i if c % 3 == 1 else i * 1.25))\n"
                                 "b.save(sys.argv[1])\n")
                      .arg(kColumns)
                      .arg(kRows),
                  p});
        py.waitForFinished(300000);
        return py.exitCode() == 0 ? p : QString();
    }();
    return path;
}

void readCells(benchmark::State& state, const QString& path)
{
    if (path.isEmpty()) {
        state.SkipWithError("no sample workbook");
        return;
    }
    for (auto _ : state) {
        tExcelCtrl x;
        if (!x.Open(path) || x.RowCount() != kRows + 1) {
            state.SkipWithError("not read");
            return;
        }
        qsizetype seen = 0;
        for (int r = 1; r <= x.RowCount(); ++r)
            for (int c = 1; c <= kColumns; ++c)
                seen += x.CellValue(r, c).size();
        x.Close();
        benchmark::DoNotOptimize(seen);
    }
}

// With texts, every value also turned into text, as the reception needs each cell's text.
void readRows(benchmark::State& state, ExchangeFormat format, const QString& path, bool texts)
{
    if (path.isEmpty()) {
        state.SkipWithError("no sample workbook");
        return;
    }
    for (auto _ : state) {
        QString error;
        auto reader = OpenExchangeReader(format, path, QStringLiteral("目录"), &error);
        if (!reader) {
            state.SkipWithError("not read");
            return;
        }
        QVariantList values;
        int rows = 0;
        qsizetype seen = 0;
        while (reader->next(values)) {
            ++rows;
            if (texts)
                for (const QVariant& v : std::as_const(values))
                    seen += v.toString().size();
        }
        benchmark::DoNotOptimize(seen);
        if (rows != kRows) {
            state.SkipWithError("rows missing");
            return;
        }
        benchmark::DoNotOptimize(values);
    }
}

// Opening alone (the workbook read into cells, the row count), no cell asked.
void openOnly(benchmark::State& state, const QString& path)
{
    if (path.isEmpty()) {
        state.SkipWithError("no sample workbook");
        return;
    }
    for (auto _ : state) {
        tExcelCtrl x;
        if (!x.Open(path) || x.RowCount() != kRows + 1) {
            state.SkipWithError("not read");
            return;
        }
        x.Close();
    }
}

// Every cell's text of a workbook opened once, outside the timing: the texts' own cost.
void textsOnly(benchmark::State& state, const QString& path)
{
    tExcelCtrl x;
    if (path.isEmpty() || !x.Open(path)) {
        state.SkipWithError("no sample workbook");
        return;
    }
    for (auto _ : state) {
        qsizetype seen = 0;
        for (int r = 1; r <= x.RowCount(); ++r)
            for (int c = 1; c <= kColumns; ++c)
                seen += x.CellValue(r, c).size();
        benchmark::DoNotOptimize(seen);
    }
}

void BM_ReceptionReaderXlsx(benchmark::State& state) { readCells(state, xlsxSample()); }
void BM_ExchangeRowsXlsx(benchmark::State& state) { readRows(state, ExchangeFormat::Xlsx, xlsxSample(), false); }
void BM_ExchangeRowTextsXlsx(benchmark::State& state) { readRows(state, ExchangeFormat::Xlsx, xlsxSample(), true); }
void BM_ReceptionReaderXls(benchmark::State& state) { readCells(state, xlsSample()); }
void BM_ReceptionOpenXls(benchmark::State& state) { openOnly(state, xlsSample()); }
void BM_ReceptionTextsXls(benchmark::State& state) { textsOnly(state, xlsSample()); }
void BM_ExchangeRowsXls(benchmark::State& state) { readRows(state, ExchangeFormat::Xls, xlsSample(), false); }
void BM_ExchangeRowTextsXls(benchmark::State& state) { readRows(state, ExchangeFormat::Xls, xlsSample(), true); }

BENCHMARK(BM_ReceptionReaderXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeRowsXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeRowTextsXlsx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceptionReaderXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceptionOpenXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReceptionTextsXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeRowsXls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExchangeRowTextsXls)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
