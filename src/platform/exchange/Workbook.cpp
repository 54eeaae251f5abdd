// SPDX-License-Identifier: GPL-3.0-or-later
#include "Workbook.h"

#include "XlsxPackage.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace pelor {

namespace {

// Keeps each sheet's cells as rows of differing length and answers for places never filled with
// one shared empty cell. The setters here that fill or style a cell reach it through place(),
// which grows the rows and the used range, while lookups go through cell(), which grows nothing.
// Texts lie in one block per sheet and looks in a numbered list per sheet, so a cell carries only
// offsets and a style number, which mean nothing apart from its own sheet. Callers count rows and
// columns from 1, the vectors from 0.
const Cell kEmptyCell;

bool inSheet(int row, int column)
{
    return row >= 1 && row <= kSheetRows && column >= 1 && column <= kSheetColumns;
}

QString columnLetters(int column)
{
    // The letters work as digits from 1 to 26 without a zero, hence c - 1 in both places: 28 gives
    // B, then c becomes 27 / 26 = 1 and puts A in front, so AB; 26 ends after one step as Z.
    QString s;
    for (int c = column; c > 0; c = (c - 1) / 26)
        s.prepend(QChar(u'A' + (c - 1) % 26));
    return s;
}

// A date as the sheet shows it.
QString shownDate(double serial)
{
    const QDateTime d = exchange::DateOfSerial(serial);
    // A serial below 1 has no day part, so 0.5 shows as 12:00:00 and 0 as 00:00:00. Negative
    // serials go on to the date forms.
    if (serial < 1 && serial >= 0)
        return d.time().toString(QStringLiteral("HH:mm:ss"));
    if (d.time() == QTime(0, 0))
        return d.date().toString(QStringLiteral("yyyy-MM-dd"));
    return d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

size_t qHash(const CellStyle& s, size_t seed)
{
    // Each flag has its own bit; horizontal reaches 3 and so fills bits 9 and 10, vertical starts
    // at 12. Bold, wrapped and centred across gives 1 + 8 + 1024 = 1033.
    const int flags = int(s.font.bold) | int(s.font.italic) << 1 | int(s.font.underline) << 2
                      | int(s.wrap) << 3 | int(s.top) << 4 | int(s.bottom) << 5 | int(s.left) << 6
                      | int(s.right) << 7 | int(s.diagonal) << 8 | int(s.horizontal) << 9
                      | int(s.vertical) << 12;
    return qHashMulti(seed, s.font.name, s.font.size, flags, s.numberFormat);
}

QDateTime Cell::date() const
{
    return kind == CellKind::Date ? exchange::DateOfSerial(number) : QDateTime();
}

QString CellRange::reference() const
{
    const QString first = columnLetters(firstColumn) + QString::number(firstRow);
    if (firstRow == lastRow && firstColumn == lastColumn)
        return first;
    return first + QLatin1Char(':') + columnLetters(lastColumn) + QString::number(lastRow);
}

std::optional<CellRange> CellRange::fromReference(QStringView ref)
{
    const qsizetype colon = ref.indexOf(QLatin1Char(':'));
    // Without a colon both corners come from the same text, so "C4" becomes a range of one cell.
    const QStringView a = colon < 0 ? ref : ref.left(colon);
    const QStringView b = colon < 0 ? ref : ref.mid(colon + 1);
    CellRange r{exchange::RowOfReference(a), exchange::ColumnOfReference(a) + 1, exchange::RowOfReference(b),
                exchange::ColumnOfReference(b) + 1};
    // The corners must come in order: "B3:A1" is refused, not turned round.
    if (!inSheet(r.firstRow, r.firstColumn) || !inSheet(r.lastRow, r.lastColumn) || r.lastRow < r.firstRow
        || r.lastColumn < r.firstColumn)
        return std::nullopt;
    return r;
}

// The list starts with one default style, so number 0 and m_styles.front() are valid from the
// start.
Sheet::Sheet(const QString& name) : m_name(name), m_styles(1) {}

void Sheet::setExtent(int rows, int columns)
{
    // The extent only grows and creates no cells: setExtent(5, 3) on a used range of 8 by 2 gives
    // 8 by 3.
    m_rowCount = std::max(m_rowCount, std::clamp(rows, 0, kSheetRows));
    m_columnCount = std::max(m_columnCount, std::clamp(columns, 0, kSheetColumns));
}

const Cell& Sheet::cell(int row, int column) const
{
    // Rows end at their last stored cell, so the column is checked against this row's own length,
    // not against columnCount().
    if (row < 1 || column < 1 || size_t(row) > m_cells.size())
        return kEmptyCell;
    const auto& line = m_cells[size_t(row) - 1];
    return size_t(column) > line.size() ? kEmptyCell : line[size_t(column) - 1];
}

// Gives the cell at a place, creating it when needed, or null outside the sheet. Growth can move
// rows and cells, so the pointer holds only until the sheet grows again.
Cell* Sheet::place(int row, int column)
{
    if (!inSheet(row, column))
        return nullptr;
    if (m_cells.size() < size_t(row))
        m_cells.resize(size_t(row));
    auto& line = m_cells[size_t(row) - 1];
    if (line.size() < size_t(column)) {
        // Readers fill a row from left to right: a new row has room for the sheet's columns
        // (up to a bound; squeeze() gives back what a row left unused).
        if (line.capacity() == 0)
            line.reserve(size_t(std::clamp(std::max(m_columnCount, column), 1, 256)));
        // The usual step to the next column appends one cell; a jump fills the gap with empty
        // cells.
        if (line.size() + 1 == size_t(column))
            line.emplace_back();
        else
            line.resize(size_t(column));
    }
    m_rowCount = std::max(m_rowCount, row);
    m_columnCount = std::max(m_columnCount, column);
    return &line[size_t(column) - 1];
}

QString Sheet::text(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case CellKind::Empty: return {};
    case CellKind::Text: return textOf(c);
    case CellKind::Number: return ShownNumber(c.number, styleAt(c.style).numberFormat);
    case CellKind::Date: return shownDate(c.number);
    }
    return {};
}

QVariant Sheet::value(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.kind) {
    case CellKind::Empty: return {};
    case CellKind::Text: return textOf(c);
    case CellKind::Number: return c.number;
    case CellKind::Date: return c.date();
    }
    return {};
}

QByteArrayView Sheet::textBytes(const Cell& cell) const
{
    // The NUL after the text must lie inside the block too, hence >=: "ab" at 0 needs a block of
    // at least 3 bytes.
    if (cell.kind != CellKind::Text || cell.m_textAt < 0 || qsizetype(cell.m_textAt) + cell.m_textSize >= m_texts.size())
        return {};
    return QByteArrayView(m_texts.constData() + cell.m_textAt, cell.m_textSize);
}

QString Sheet::textOf(const Cell& cell) const
{
    const QByteArrayView bytes = textBytes(cell);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

bool Sheet::setText(int row, int column, QStringView text)
{
    // The temporary UTF-8 bytes live until the call returns, which is enough because keepText()
    // copies them.
    return setText(row, column, QUtf8StringView(text.toUtf8()));
}

bool Sheet::setText(int row, int column, QUtf8StringView text)
{
    Cell* c = place(row, column);
    // The block keeps every text as UTF-8 with a NUL after it, as the writing library takes it.
    if (!c)
        return false;
    // Kind and number change only after the bytes are stored, so a full block leaves the old value
    // in place.
    if (!keepText(*c, QByteArrayView(text.data(), text.size())))
        return false;
    c->kind = CellKind::Text;
    c->number = 0;
    return true;
}

bool Sheet::setNumber(int row, int column, double number)
{
    Cell* c = place(row, column);
    if (!c || !std::isfinite(number))
        return false;
    c->kind = CellKind::Number;
    c->number = number;
    return true;
}

bool Sheet::setDate(int row, int column, const QDateTime& date)
{
    // An invalid date empties the cell, and the result then tells only whether the place is in the
    // sheet.
    if (!date.isValid())
        return clear(row, column);
    Cell* c = place(row, column);
    if (!c)
        return false;
    c->kind = CellKind::Date;
    c->number = exchange::SerialOfDate(date);
    return true;
}

bool Sheet::clear(int row, int column)
{
    if (!inSheet(row, column))
        return false;
    // Does not go through place(), so clearing a cell that was never stored neither creates it nor
    // widens the used range. The text offsets may stay, as textBytes() looks at the kind first.
    if (size_t(row) <= m_cells.size() && size_t(column) <= m_cells[size_t(row) - 1].size()) {
        Cell& c = m_cells[size_t(row) - 1][size_t(column) - 1];
        c.kind = CellKind::Empty;
        c.number = 0;
    }
    return true;
}

void Sheet::reserve(int rows)
{
    m_cells.reserve(size_t(std::clamp(rows, 0, kSheetRows)));
}

void Sheet::squeeze()
{
    for (auto& line : m_cells) {
        // Small slack is left alone to spare a reallocation: a row of 10 cells is shrunk from a
        // capacity of 29 upwards.
        if (line.capacity() > 2 * line.size() + 8)
            line.shrink_to_fit();
    }
}

bool Sheet::setStyle(int row, int column, const CellStyle& style)
{
    Cell* c = place(row, column);
    if (!c)
        return false;
    // c stays valid here, since addStyle() touches the style list and not the cells.
    c->style = addStyle(style);
    return true;
}

bool Sheet::setStyle(int row, int column, int style)
{
    if (style < 0 || size_t(style) >= m_styles.size())
        return false;
    Cell* c = place(row, column);
    if (!c)
        return false;
    c->style = style;
    return true;
}

int Sheet::addStyle(const CellStyle& style)
{
    // The default style is not in m_styleNumbers, so it is compared first; the first other style
    // gets number 1. Styles are only ever appended, which keeps the numbers already held by cells
    // right.
    if (style == m_styles.front())
        return 0;
    const auto known = m_styleNumbers.constFind(style);
    if (known != m_styleNumbers.constEnd())
        return *known;
    m_styles.push_back(style);
    const int number = int(m_styles.size()) - 1;
    m_styleNumbers.insert(style, number);
    return number;
}

const CellStyle& Sheet::styleAt(int number) const
{
    return number >= 0 && size_t(number) < m_styles.size() ? m_styles[size_t(number)] : m_styles.front();
}

bool Sheet::merge(const CellRange& range)
{
    if (!inSheet(range.firstRow, range.firstColumn) || !inSheet(range.lastRow, range.lastColumn)
        || range.lastRow < range.firstRow || range.lastColumn < range.firstColumn
        || (range.firstRow == range.lastRow && range.firstColumn == range.lastColumn))
        return false;
    for (const CellRange& m : m_merges) {
        if (m.intersects(range))
            return false;
    }
    m_merges.push_back(range);
    // The used range takes in the whole merge even where it has no stored cells: A1:C2 makes it at
    // least 2 rows by 3 columns.
    setExtent(range.lastRow, range.lastColumn);
    return true;
}

const CellRange* Sheet::mergeAt(int row, int column) const
{
    for (const CellRange& m : m_merges) {
        if (m.contains(row, column))
            return &m;
    }
    return nullptr;
}

void Sheet::setRowHeight(int row, double points)
{
    if (row < 1 || row > kSheetRows)
        return;
    // Zero or less drops the entry, so rowHeight() answers 0 again, meaning the default.
    if (points > 0)
        m_heights.insert(row, points);
    else
        m_heights.remove(row);
}

void Sheet::setColumnWidth(int column, double characters)
{
    if (column < 1 || column > kSheetColumns)
        return;
    if (characters > 0)
        m_widths.insert(column, characters);
    else
        m_widths.remove(column);
}

Sheet* Workbook::sheet(int number)
{
    return number >= 1 && size_t(number) <= m_sheets.size() ? &m_sheets[size_t(number) - 1] : nullptr;
}

const Sheet* Workbook::sheet(int number) const
{
    return number >= 1 && size_t(number) <= m_sheets.size() ? &m_sheets[size_t(number) - 1] : nullptr;
}

Sheet& Workbook::addSheet(const QString& name)
{
    m_sheets.emplace_back(name);
    return m_sheets.back();
}

}  // namespace pelor
