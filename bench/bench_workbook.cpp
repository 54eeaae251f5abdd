// SPDX-License-Identifier: GPL-3.0-or-later
// Workbooks by cell beside the bare library calls for the same cells: reading a three-sheet
// Excel 97-2003 workbook of 10,000 cells (ReadWorkbook beside FreeXL's own open and cell reads),
// and writing a formatted sheet of 60 columns by 400 rows (the sheet built and written through
// WriteXlsxWorkbook beside the same formats, sizes, merges and cells given to libxlsxwriter).
#include "platform/exchange/Workbook.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <freexl.h>
#include <xlsxwriter.h>

using namespace pelor;

namespace {

// 60 * 400 gives 24,000 cells. The column count must stay even, because the heading merges columns
// in pairs.
constexpr int kColumns = 60;
constexpr int kRows = 400;

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

// Three sheets of 50 columns: 67, 67 and 66 rows of texts and numbers, 10,000 cells in all.
QString readSample()
{
    // The script runs once and its outcome is kept, so a failed run leaves an empty path for all
    // the read benchmarks, which then report an error.
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("cells.xls"));
        QProcess py;
        // Cells fill rows of 50 from left to right, and the column picks the kind: remainder 0 by
        // 3 is text, 1 is i * 1.25, 2 is i itself. For i = 120, divmod gives row 2, column 20, so
        // the plain number 120. The counts 3334 + 3334 + 3332 make 10,000.
        py.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, xlwt\n"
                                 "b = xlwt.Workbook(encoding='utf-8'); left = 10000\n"
                                 "for s in range(3):\n"
                                 "    sh = b.add_sheet('表%d' % (s + 1)); n = 3334 if s < 2 else 3332\n"
                                 "    for i in range(n):\n"
                                 "        r, c = divmod(i, 50)\n"
                                 "        sh.write(r, c, '档案第%d件' % i if c % 3 == 0 else (i * 1.25 if c % 3 == 1 else i))\n"
                                 "b.save(sys.argv[1])\n"),
                  p});
        py.waitForFinished(60000);
        return py.exitCode() == 0 ? p : QString();
    }();
    return path;
}

void BM_ReadWorkbook(benchmark::State& state)
{
    const QString path = readSample();
    if (path.isEmpty()) {
        state.SkipWithError("no sample workbook (python3-xlwt)");
        return;
    }
    for (auto _ : state) {
        // The whole file is opened and read again in each round.
        const auto book = ReadWorkbook(path);
        if (!book) {
            state.SkipWithError("not read");
            return;
        }
        // Counted from 1, row 66 and column 50 is the script's i = 65 * 50 + 49 = 3299, a number
        // cell holding 3299 * 1.25 = 4123.75.
        benchmark::DoNotOptimize(book->sheet(3)->text(66, 50));
    }
}

// The bare calls; with texts, every text also made a QString, as any Qt caller of FreeXL must.
void readBare(benchmark::State& state, bool texts)
{
    const QString path = readSample();
    if (path.isEmpty()) {
        state.SkipWithError("no sample workbook (python3-xlwt)");
        return;
    }
    // FreeXL takes a plain C path, so the name is encoded once outside the loop, and the array
    // keeps the pointer valid throughout.
    const QByteArray name = QFile::encodeName(path);
    for (auto _ : state) {
        const void* h = nullptr;
        if (freexl_open(name.constData(), &h) != FREEXL_OK) {
            state.SkipWithError("not read");
            return;
        }
        unsigned int sheets = 0;
        freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &sheets);
        size_t seen = 0;
        for (unsigned short s = 0; s < sheets; ++s) {
            unsigned int rows = 0;
            unsigned short columns = 0;
            // FreeXL's dimension and cell calls work on the active sheet, so the selection has to
            // come first.
            freexl_select_active_worksheet(h, s);
            freexl_worksheet_dimensions(h, &rows, &columns);
            for (unsigned int r = 0; r < rows; ++r)
                for (unsigned short c = 0; c < columns; ++c) {
                    FreeXL_CellValue v;
                    // The sheet is walked as a full rectangle, so cells never written turn up as
                    // null. The first sheet ends with 3334 - 66 * 50 = 34 cells, which leaves 16
                    // empty ones in its last row.
                    if (freexl_get_cell_value(h, r, c, &v) != FREEXL_OK || v.type == FREEXL_CELL_NULL)
                        continue;
                    ++seen;
                    // Texts come either from the shared string table or stored in the cell. Both
                    // are read through text_value, which belongs to the handle, so the QString is
                    // made before freexl_close.
                    if (texts && (v.type == FREEXL_CELL_SST_TEXT || v.type == FREEXL_CELL_TEXT)) {
                        QString t = QString::fromUtf8(v.value.text_value);
                        benchmark::DoNotOptimize(t);
                    }
                }
        }
        freexl_close(h);
        benchmark::DoNotOptimize(seen);
    }
}

// The difference between these two runs is the cost of making the QStrings.
void BM_ReadBareFreexl(benchmark::State& state) { readBare(state, false); }
void BM_ReadBareFreexlTexts(benchmark::State& state) { readBare(state, true); }

// The looks of the formatted sheet: a bold centred heading, bordered texts, bordered amounts.
CellStyle heading()
{
    CellStyle s;
    s.font = {QStringLiteral("宋体"), 12, true, false, false};
    s.horizontal = HorizontalAlign::Centre;
    s.vertical = VerticalAlign::Centre;
    s.top = s.bottom = s.left = s.right = true;
    return s;
}
// Amounts are right-aligned and never wrap, and 1234.5 shows as 1,234.50. Texts wrap and keep the
// default alignment.
CellStyle body(bool amount)
{
    CellStyle s;
    s.font = {QStringLiteral("宋体"), 9, false, false, false};
    s.wrap = !amount;
    s.top = s.bottom = s.left = s.right = true;
    if (amount) {
        s.horizontal = HorizontalAlign::Right;
        s.numberFormat = QStringLiteral("#,##0.00");
    }
    return s;
}

const QString& cellText(int row, int column)
{
    // All texts are made at the first call and the vector never changes afterwards, so the
    // returned references stay valid.
    static const std::vector<QString> texts = [] {
        std::vector<QString> t;
        for (int i = 0; i < kRows * kColumns; ++i)
            t.push_back(QStringLiteral("第%1行第%2列").arg(i / kColumns + 1).arg(i % kColumns + 1));
        return t;
    }();
    // Row and column count from 1 and are stored row by row: (1, 1) is index 0, (2, 3) is 62 and
    // (400, 60) is 23999. The index is unchecked, so both must stay within the sheet.
    return texts[size_t((row - 1) * kColumns + column - 1)];
}

void BM_WriteWorkbook(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("ours.xlsx"));
    for (auto _ : state) {
        Workbook book;
        Sheet& s = book.addSheet(QStringLiteral("报表"));
        // Each look is added once per workbook, and the cells refer to it by the returned number.
        const int head = s.addStyle(heading()), text = s.addStyle(body(false)), amount = s.addStyle(body(true));
        for (int c = 1; c <= kColumns; ++c)
            s.setColumnWidth(c, 10 + c % 5);
        for (int r = 1; r <= kRows; ++r) {
            s.setRowHeight(r, r == 1 ? 30 : 18);
            for (int c = 1; c <= kColumns; ++c) {
                // Odd columns hold texts and even ones amounts, except that row 1 is all heading:
                // row 2, column 2 gets 2 * 10.5 + 2 = 23. The bare run uses the same test.
                if (r == 1 || c % 2 == 1) {
                    s.setText(r, c, cellText(r, c));
                    s.setStyle(r, c, r == 1 ? head : text);
                } else {
                    s.setNumber(r, c, r * 10.5 + c);
                    s.setStyle(r, c, amount);
                }
            }
        }
        // Merges the heading cells in pairs, 1 with 2 up to 59 with 60; the step of 2 keeps the
        // ranges from overlapping.
        for (int c = 1; c < kColumns; c += 2)
            s.merge({1, c, 1, c + 1});
        QString error;
        if (!WriteXlsxWorkbook(book, path, &error)) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    QFile::remove(path);
}

// The format belongs to the workbook and is freed by workbook_close, so it has to be made again
// for each workbook.
lxw_format* bareFormat(lxw_workbook* wb, const CellStyle& s)
{
    lxw_format* f = workbook_add_format(wb);
    format_set_font_name(f, s.font.name.toUtf8().constData());
    format_set_font_size(f, s.font.size);
    if (s.font.bold)
        format_set_bold(f);
    if (s.horizontal == HorizontalAlign::Centre)
        format_set_align(f, LXW_ALIGN_CENTER);
    if (s.horizontal == HorizontalAlign::Right)
        format_set_align(f, LXW_ALIGN_RIGHT);
    if (s.vertical == VerticalAlign::Centre)
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
    if (s.wrap)
        format_set_text_wrap(f);
    // The four side flags are not read here: heading() and body() both set all of them, so one
    // thin border on every side matches.
    format_set_border(f, LXW_BORDER_THIN);
    if (!s.numberFormat.isEmpty())
        format_set_num_format(f, s.numberFormat.toUtf8().constData());
    return f;
}

void BM_WriteBareXlsxwriter(benchmark::State& state)
{
    const QString path = folder().filePath(QStringLiteral("bare.xlsx"));
    const QByteArray name = QFile::encodeName(path);
    for (auto _ : state) {
        // The empty braces leave constant_memory off, so the sheet stays in memory and a cell may
        // be written a second time, as the heading row needs.
        lxw_workbook_options options{};
        options.use_zip64 = LXW_TRUE;
        lxw_workbook* wb = workbook_new_opt(name.constData(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(wb, "报表");
        lxw_format* head = bareFormat(wb, heading());
        lxw_format* text = bareFormat(wb, body(false));
        lxw_format* amount = bareFormat(wb, body(true));
        for (int c = 1; c <= kColumns; ++c)
            worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), 10 + c % 5, nullptr);
        for (int r = 1; r <= kRows; ++r)
            worksheet_set_row(ws, lxw_row_t(r - 1), r == 1 ? 30 : 18, nullptr);
        // The merges come before the texts because worksheet_merge_range writes its own empty
        // string and blanks into the range. Done afterwards, it would wipe the headings.
        for (int c = 1; c < kColumns; c += 2)
            worksheet_merge_range(ws, 0, lxw_col_t(c - 1), 0, lxw_col_t(c), "", head);
        // libxlsxwriter counts rows and columns from 0, hence the - 1 on every index, while the
        // values use the same 1-based numbers as the other run.
        for (int r = 1; r <= kRows; ++r)
            for (int c = 1; c <= kColumns; ++c) {
                if (r == 1 || c % 2 == 1)
                    worksheet_write_string(ws, lxw_row_t(r - 1), lxw_col_t(c - 1),
                                           cellText(r, c).toUtf8().constData(), r == 1 ? head : text);
                else
                    worksheet_write_number(ws, lxw_row_t(r - 1), lxw_col_t(c - 1), r * 10.5 + c, amount);
            }
        // Closing is what builds and writes the file, so it must stay inside the timed loop. It
        // also frees the workbook, so wb and its formats can't be used afterwards.
        if (workbook_close(wb) != LXW_NO_ERROR) {
            state.SkipWithError("not written");
            return;
        }
    }
    QFile::remove(path);
}

BENCHMARK(BM_ReadWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBareFreexl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBareFreexlTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWorkbook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteBareXlsxwriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
