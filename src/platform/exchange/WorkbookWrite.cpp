// SPDX-License-Identifier: GPL-3.0-or-later
// Workbooks written as .xlsx by libxlsxwriter with every attribute of their cells. The file is
// made under a temporary name beside the target and put in its place once it is whole.
#include "ExchangeFormats.h"
#include "ExchangeText.h"
#include "Workbook.h"
#include "XlsxPackage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <cmath>
#include <cstdio>

namespace pelor {

namespace {

// libxlsxwriter's defaults: rows of 15 points, columns of 8.43 characters.
constexpr double kDefaultRowPoints = 15;
constexpr double kDefaultColumnCharacters = 8.43;

// A column width in points, by the pixels Excel draws for it at 96 dots per inch.
double columnPoints(double characters)
{
    // Below one character the width scales at 12 pixels a character, from there on at 7 plus 5 of
    // padding; both give 12 pixels at exactly 1. The default 8.43 gives floor(59.51) + 5 = 64
    // pixels, and 64 * 0.75 = 48 points, as 72 points and 96 pixels both make an inch.
    const double pixels = characters < 1 ? std::floor(characters * 12 + 0.5) : std::floor(characters * 7 + 0.5) + 5;
    return pixels * 0.75;
}

// Turns cell styles into libxlsxwriter formats, one for each distinct style, shared by the sheets
// of a workbook. The formats belong to the workbook and are freed by workbook_close(), so nothing
// is freed here and no pointer handed out may be used after the close.
class Formats {
public:
    explicit Formats(lxw_workbook* book) : m_book(book) {}

    // The format of a style; null for the default look.
    lxw_format* of(const CellStyle& s)
    {
        // The library takes a null format as its default look, and SheetWriter::writeCell() uses
        // the null to skip empty cells with nothing to show.
        if (s == CellStyle{})
            return nullptr;
        // Without this lookup each cell would add a format of its own to the workbook; a thousand
        // cells of one style now share one.
        const auto known = m_made.constFind(s);
        if (known != m_made.constEnd())
            return *known;
        lxw_format* f = workbook_add_format(m_book);
        if (!s.font.name.isEmpty())
            format_set_font_name(f, s.font.name.toUtf8().constData());
        if (s.font.size > 0)
            format_set_font_size(f, s.font.size);
        if (s.font.bold)
            format_set_bold(f);
        if (s.font.italic)
            format_set_italic(f);
        if (s.font.underline)
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        // General adds nothing because a new format already has it; the same goes for Bottom in
        // the next switch.
        switch (s.horizontal) {
        case HorizontalAlign::General: break;
        case HorizontalAlign::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case HorizontalAlign::Centre: format_set_align(f, LXW_ALIGN_CENTER); break;
        case HorizontalAlign::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        }
        // The library keeps the horizontal and the vertical alignment apart, so this second call
        // of format_set_align() does not undo the first.
        switch (s.vertical) {
        case VerticalAlign::Bottom: break;
        case VerticalAlign::Centre: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
        case VerticalAlign::Top: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
        }
        if (s.wrap)
            format_set_text_wrap(f);
        if (s.top)
            format_set_top(f, LXW_BORDER_THIN);
        if (s.bottom)
            format_set_bottom(f, LXW_BORDER_THIN);
        if (s.left)
            format_set_left(f, LXW_BORDER_THIN);
        if (s.right)
            format_set_right(f, LXW_BORDER_THIN);
        // One kind of diagonal is known: a thin line from the top left to the bottom right.
        if (s.diagonal) {
            format_set_diag_type(f, LXW_DIAGONAL_BORDER_DOWN);
            format_set_diag_border(f, LXW_BORDER_THIN);
        }
        if (!s.numberFormat.isEmpty())
            format_set_num_format(f, s.numberFormat.toUtf8().constData());
        m_made.insert(s, f);
        return f;
    }

    // A date's format: its style with a date format when the style has none.
    lxw_format* ofDate(const CellStyle& s, double serial)
    {
        // The id 0 lies outside the date ranges, so the format code alone decides; a CellStyle
        // carries a code and no id.
        if (exchange::IsDateFormat(0, s.numberFormat))
            return of(s);
        // Changed in a copy, since the style passed in belongs to the sheet. The copy goes through
        // of(), so dates of one look share a format too.
        CellStyle d = s;
        // A number format that shows no date, such as "0.00", is replaced as well, or the day
        // number itself would be seen. The serial 45000 gets the plain date; 45000.25 has a time
        // of day and gets the longer format.
        d.numberFormat = serial == std::floor(serial) ? QStringLiteral("yyyy-mm-dd")
                                                      : QStringLiteral("yyyy-mm-dd hh:mm:ss");
        return of(d);
    }

private:
    // Not owned; WriteXlsxWorkbook() closes it.
    lxw_workbook* m_book;
    QHash<CellStyle, lxw_format*> m_made;
};

// The cells a text box covers, by the sheet's row heights and column widths.
CellRange boxCells(const Sheet& sheet, const TextBox& box)
{
    // Adds up sizes from row or column 1 until the running end passes the position, and returns
    // that one-based number. With rows of 15 points, 0 and 14.99 lie in row 1, and 15 in row 2,
    // since an edge belongs to what follows it. A position past the last row or column gives the
    // limit.
    auto find = [](double at, int limit, auto size) {
        double end = 0;
        for (int i = 1; i < limit; ++i) {
            end += size(i);
            if (end > at)
                return i;
        }
        return limit;
    };
    // A height of zero or less counts as none set and takes the default; widths below do the same,
    // and are turned from characters into points to match the box.
    auto height = [&](int r) {
        const double h = sheet.rowHeight(r);
        return h > 0 ? h : kDefaultRowPoints;
    };
    auto width = [&](int c) {
        const double w = sheet.columnWidth(c);
        return columnPoints(w > 0 ? w : kDefaultColumnCharacters);
    };
    // A negative width or height counts as zero, so the far edge does not fall before the near
    // one.
    const double right = box.left + std::max(box.width, 0.0);
    const double bottom = box.top + std::max(box.height, 0.0);
    CellRange r;
    r.firstRow = find(std::max(box.top, 0.0), kSheetRows, height);
    r.firstColumn = find(std::max(box.left, 0.0), kSheetColumns, width);
    // The 0.01 keeps a box that ends on an edge out of the next row: from 0 to 30 points over rows
    // of 15 it covers rows 1 and 2, where 30 itself would be found in row 3. For a box without
    // height at 15, the first row is 2 and the search for 14.99 gives 1, so the maximum brings it
    // back to 2.
    r.lastRow = std::max(r.firstRow, find(bottom - 0.01, kSheetRows, height));
    r.lastColumn = std::max(r.firstColumn, find(right - 0.01, kSheetColumns, width));
    return r;
}

// Writes one sheet into one worksheet. The Sheet counts rows and columns from 1 and the library
// from 0, hence the "- 1" in the calls. The formats and the sheet are held by reference and must
// outlive the writer.
class SheetWriter {
public:
    SheetWriter(lxw_worksheet* ws, Formats& formats, const Sheet& sheet)
        : m_ws(ws), m_formats(formats), m_sheet(sheet)
    {
    }

    bool write()
    {
        // No format goes with a column or a row; the cells bring their own.
        for (auto it = m_sheet.columnWidths().cbegin(); it != m_sheet.columnWidths().cend(); ++it)
            check(worksheet_set_column(m_ws, lxw_col_t(it.key() - 1), lxw_col_t(it.key() - 1), it.value(), nullptr));
        for (auto it = m_sheet.rowHeights().cbegin(); it != m_sheet.rowHeights().cend(); ++it)
            check(worksheet_set_row(m_ws, lxw_row_t(it.key() - 1), it.value(), nullptr));
        // Merged first: the merge gives every cell of the range the top-left cell's look, and
        // the cells written after keep a look of their own.
        for (const CellRange& m : m_sheet.merges())
            check(worksheet_merge_range(m_ws, lxw_row_t(m.firstRow - 1), lxw_col_t(m.firstColumn - 1),
                                        lxw_row_t(m.lastRow - 1), lxw_col_t(m.lastColumn - 1), "",
                                        m_formats.of(m_sheet.style(m.firstRow, m.firstColumn))));
        // A merge puts an empty cell at its top left, so the cells must follow the merges; the
        // other way round the merge would wipe out the text of that cell.
        m_sheet.forEachCell([this](int row, int column, const Cell& cell) { writeCell(row, column, cell); });
        for (const TextBox& box : m_sheet.textBoxes())
            writeBox(box);
        // Writing goes on past a failed call, so false means that at least one call failed and
        // error() tells the first.
        return m_error == LXW_NO_ERROR;
    }

    lxw_error error() const { return m_error; }

private:
    void check(lxw_error e)
    {
        // Later errors are dropped, so the cause reported is the one that came first.
        if (m_error == LXW_NO_ERROR)
            m_error = e;
    }

    void writeCell(int row, int column, const Cell& cell)
    {
        const lxw_row_t r = lxw_row_t(row - 1);
        const lxw_col_t c = lxw_col_t(column - 1);
        // The cell holds a key into the styles of its sheet, not the style itself.
        const CellStyle& style = m_sheet.styleAt(cell.style);
        switch (cell.kind) {
        case CellKind::Text:
            // An empty text leaves the case without a break and is handled as an empty cell, which
            // keeps its borders and other looks.
            if (const QByteArrayView text = m_sheet.textBytes(cell); !text.isEmpty()) {
                // A cell holds at most 32767 characters; a longer text is cut.
                if (text.size() > 32767)
                    check(worksheet_write_string(m_ws, r, c, m_sheet.textOf(cell).left(32767).toUtf8().constData(),
                                                 m_formats.of(style)));
                else
                    check(worksheet_write_string(m_ws, r, c, text.data(), m_formats.of(style)));
                break;
            }
            [[fallthrough]];
        case CellKind::Empty:
            // An empty cell of the default look has a null format and is not written at all, which
            // keeps it out of the file.
            if (lxw_format* f = m_formats.of(style))
                check(worksheet_write_blank(m_ws, r, c, f));
            break;
        case CellKind::Number:
            check(worksheet_write_number(m_ws, r, c, cell.number, m_formats.of(style)));
            break;
        // A date is stored as its day number; what makes it a date to the reader of the file is
        // the format, so ofDate() sees to it that there is one.
        case CellKind::Date:
            check(worksheet_write_number(m_ws, r, c, cell.number, m_formats.ofDate(style, cell.number)));
            break;
        }
    }

    // A text box becomes cells: the ones it covers are merged and hold its text, wrapped and set
    // from the top left. Where they cannot be merged the text goes into the first of them.
    void writeBox(const TextBox& box)
    {
        const CellRange range = boxCells(m_sheet, box);
        // Starts from the default style, so the box has no borders and no number format.
        CellStyle look;
        look.font = box.font;
        look.wrap = true;
        look.vertical = VerticalAlign::Top;
        look.horizontal = HorizontalAlign::Left;
        lxw_format* f = m_formats.of(look);
        const QByteArray text = box.text.left(32767).toUtf8();
        bool overlaps = false;
        for (const CellRange& m : m_sheet.merges())
            overlaps = overlaps || m.intersects(range);
        // The library refuses to merge a single cell, so a box that fits in one is written as a
        // plain string.
        const bool single = range.firstRow == range.lastRow && range.firstColumn == range.lastColumn;
        // takeBoxCells() must stay last in the condition: it records the range when it succeeds,
        // and a range that is not merged must not block later boxes. Merged ranges may not overlap
        // in a workbook, hence the tests against the sheet's own merges and against those of
        // earlier boxes.
        if (!single && !overlaps && takeBoxCells(range))
            check(worksheet_merge_range(m_ws, lxw_row_t(range.firstRow - 1), lxw_col_t(range.firstColumn - 1),
                                        lxw_row_t(range.lastRow - 1), lxw_col_t(range.lastColumn - 1),
                                        text.constData(), f));
        else
            check(worksheet_write_string(m_ws, lxw_row_t(range.firstRow - 1), lxw_col_t(range.firstColumn - 1),
                                         text.constData(), f));
    }

    // True, and the range remembered, when no earlier box took cells of it.
    bool takeBoxCells(const CellRange& range)
    {
        for (const CellRange& b : m_boxes) {
            if (b.intersects(range))
                return false;
        }
        m_boxes.push_back(range);
        return true;
    }

    lxw_worksheet* m_ws;
    // Shared with the writers of the other sheets, so equal styles on different sheets use one
    // format.
    Formats& m_formats;
    const Sheet& m_sheet;
    // The ranges merged for boxes so far; the merges of the sheet itself are not in it and are
    // tested apart.
    std::vector<CellRange> m_boxes;
    lxw_error m_error = LXW_NO_ERROR;
};

// Sheet names as Excel takes them: valid and distinct without regard to case.
QStringList sheetNames(const Workbook& book)
{
    QStringList names;
    // Holds the names in lower case, which makes the comparison blind to case.
    QSet<QString> taken;
    for (int i = 1; i <= book.sheetCount(); ++i) {
        const QString given = book.sheet(i)->name();
        // Numbered by position: a nameless third sheet becomes "Sheet3".
        QString name = given.isEmpty() ? QStringLiteral("Sheet%1").arg(i) : exchange::XlsxSheetName(given);
        // Each try starts again from the given name, so the numbers do not pile up: a third "Data"
        // goes from "Data(2)" to "Data(3)". The name is shortened to leave room for the number
        // within 31 characters; "(2)" leaves 28 and "(10)" leaves 27.
        for (int n = 2; taken.contains(name.toLower()); ++n) {
            const QString tail = QStringLiteral("(%1)").arg(n);
            name = exchange::XlsxSheetName(given).left(31 - tail.size()) + tail;
        }
        taken.insert(name.toLower());
        names << name;
    }
    return names;
}

}  // namespace

// Returns true once the new file stands at the path. On the failures handled below the temporary
// file is removed and the error text set; until the final rename the file at the path is not
// touched.
bool WriteXlsxWorkbook(const Workbook& book, const QString& path, QString* error)
{
    QString ignored;
    // The caller may pass null for the error; the reference then goes to a local string. Clearing
    // it keeps an old message from outliving a success.
    QString& e = error ? *error : ignored;
    e.clear();
    // Made in the folder of the target because rename() cannot move a file from one file system to
    // another.
    QTemporaryFile temp(QFileInfo(path).absoluteDir().filePath(QStringLiteral(".pelor-XXXXXX.xlsx")));
    if (!temp.open()) {
        e = QStringLiteral("无法建立文件 ") + path;
        return false;
    }
    // Only the name is kept: the library makes the file itself, as the user's files are made.
    const QString tempName = temp.fileName();
    temp.remove();
    lxw_workbook_options options{};
    // Lets the package grow past the 4 GB limits of the plain zip format.
    options.use_zip64 = LXW_TRUE;
    lxw_workbook* wb = workbook_new_opt(exchange::LocalPath(tempName).constData(), &options);
    if (!wb) {
        e = QStringLiteral("无法建立文件 ") + path;
        return false;
    }
    Formats formats(wb);
    lxw_error failed = LXW_NO_ERROR;
    const QStringList names = sheetNames(book);
    // A workbook must have at least one sheet, so the loop runs once even for an empty book: the
    // list of names is empty, "Sheet1" steps in, and the worksheet stays blank. The first failure
    // ends the loop.
    for (int i = 1; i <= std::max(book.sheetCount(), 1) && failed == LXW_NO_ERROR; ++i) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, names.value(i - 1, QStringLiteral("Sheet1")).toUtf8().constData());
        if (!ws) {
            failed = LXW_ERROR_MEMORY_MALLOC_FAILED;
            break;
        }
        // Both count from 1 here.
        if (i == book.activeSheet())
            worksheet_activate(ws);
        if (const Sheet* sheet = book.sheet(i)) {
            SheetWriter w(ws, formats, *sheet);
            if (!w.write())
                failed = w.error();
        }
    }
    // Called after a failure as well, because it frees the workbook with its worksheets and
    // formats. It also writes the file, so its own result counts, though an earlier error takes
    // precedence.
    const lxw_error closed = workbook_close(wb);
    if (failed == LXW_NO_ERROR)
        failed = closed;
    if (failed != LXW_NO_ERROR) {
        e = QString::fromUtf8(lxw_strerror(failed));
        QFile::remove(tempName);
        return false;
    }
    // rename() replaces the old file in one step.
    if (::rename(exchange::LocalPath(tempName).constData(), exchange::LocalPath(path).constData()) != 0) {
        e = QStringLiteral("无法建立文件 ") + path;
        QFile::remove(tempName);
        return false;
    }
    return true;
}

}  // namespace pelor
