// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/SheetPrintable.h"

#include "platform/exchange/Workbook.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace pelor {

namespace {

// The layout is worked out in pixels of 96 to the inch whatever the printer. FitPage turns the
// paper into them and PrintPage scales them to the device.
constexpr double kScreenPpi = 96;
constexpr int kDefaultRow = 20;
constexpr int kDefaultColumn = 72;

// Starts of the pages along one direction: a new page wherever the next size would not fit.
std::vector<int> pageStarts(int last, int room, const std::function<int(int)>& size)
{
    // The first page starts at 1 even when nothing follows, so the result is never empty. Sizes
    // 40, 40, 40 in a room of 100 give {1, 3}, because the third would reach 120.
    std::vector<int> starts{1};
    int used = 0;
    for (int i = 1; i <= last; ++i) {
        const int s = size(i);
        // The test for used > 0 keeps an item larger than the whole room from leaving an empty
        // page before it. Sizes 150 and 30 in a room of 100 give {1, 2}, and the first item runs
        // past the room.
        if (used > 0 && used + s > room) {
            starts.push_back(i);
            used = 0;
        }
        used += s;
    }
    return starts;
}

Qt::Alignment alignmentOf(const CellStyle& style, CellKind kind)
{
    Qt::Alignment a;
    switch (style.horizontal) {
    case HorizontalAlign::Left: a = Qt::AlignLeft; break;
    case HorizontalAlign::Centre: a = Qt::AlignHCenter; break;
    case HorizontalAlign::Right: a = Qt::AlignRight; break;
    case HorizontalAlign::General:
        // Without an alignment of its own, a cell goes by its content: numbers and dates to the
        // right, everything else to the left.
        a = kind == CellKind::Number || kind == CellKind::Date ? Qt::AlignRight : Qt::AlignLeft;
        break;
    }
    switch (style.vertical) {
    case VerticalAlign::Top: a |= Qt::AlignTop; break;
    case VerticalAlign::Centre: a |= Qt::AlignVCenter; break;
    case VerticalAlign::Bottom: a |= Qt::AlignBottom; break;
    }
    return a;
}

}  // namespace

SheetPrintable::SheetPrintable(std::function<const Sheet*()> sheet, QString caption)
    : m_sheet(std::move(sheet)), m_caption(std::move(caption))
{
}

// Row heights are in points, 72 to the inch, so 15 points become 20 pixels. A height of zero or
// less means the default row.
int SheetPrintable::RowPixels(const Sheet& sheet, int row)
{
    const double points = sheet.rowHeight(row);
    return points > 0 ? int(std::lround(points * kScreenPpi / 72)) : kDefaultRow;
}

// Column widths count characters, taken as 7 pixels each plus 5 for the cell, so 10 characters
// make 75 pixels.
int SheetPrintable::ColumnPixels(const Sheet& sheet, int column)
{
    const double chars = sheet.columnWidth(column);
    return chars > 0 ? int(std::lround(chars * 7 + 5)) : kDefaultColumn;
}

// Worked out anew on each call from the sheet, zoom, offset and page size of that moment. If one
// of these changes between GetPageCount and PrintPage, the page numbers no longer mean the same
// cells.
SheetPrintable::Breaks SheetPrintable::breaks() const
{
    Breaks b;
    const Sheet* sheet = m_sheet ? m_sheet() : nullptr;
    if (!sheet) {
        b.rows = {1};
        b.columns = {1};
        return b;
    }
    // An empty sheet still counts as one row and one column, which gives it one page.
    b.lastRow = std::max(1, sheet->rowCount());
    b.lastColumn = std::max(1, sheet->columnCount());
    const double zoom = m_zoom / 100.0;
    // The room is measured in unzoomed sheet pixels, so a smaller zoom fits more: with a height of
    // 1086 and an offset of 38 it is 1048 at 100 % and 2096 at 50 %. The offset is taken off once,
    // at the top and the left.
    const int roomDown = std::max(1, int((m_pageHeight - m_offset.y()) / zoom));
    const int roomAcross = std::max(1, int((m_pageWidth - m_offset.x()) / zoom));
    b.rows = pageStarts(b.lastRow, roomDown, [sheet](int r) { return RowPixels(*sheet, r); });
    b.columns = pageStarts(b.lastColumn, roomAcross, [sheet](int c) { return ColumnPixels(*sheet, c); });
    return b;
}

// The breaks form a grid: 3 row starts and 2 column starts make 6 pages.
int SheetPrintable::GetPageCount() const
{
    const Breaks b = breaks();
    return int(b.rows.size() * b.columns.size());
}

// The width of the whole used range before zoom and offset, and 0 without a sheet.
int SheetPrintable::GetWidth() const
{
    const Sheet* sheet = m_sheet ? m_sheet() : nullptr;
    int w = 0;
    for (int c = 1; sheet && c <= sheet->columnCount(); ++c)
        w += ColumnPixels(*sheet, c);
    return w;
}

int SheetPrintable::GetHeight() const
{
    const Sheet* sheet = m_sheet ? m_sheet() : nullptr;
    int h = 0;
    for (int r = 1; sheet && r <= sheet->rowCount(); ++r)
        h += RowPixels(*sheet, r);
    return h;
}

// Takes the paper's size from the printer's dots: 4961 dots at 600 dpi become 793 pixels. It has
// to run before pages are counted for that printer, since the breaks depend on it.
void SheetPrintable::FitPage(QPagedPaintDevice& printer)
{
    m_pageWidth = int(printer.width() * kScreenPpi / std::max(1, printer.logicalDpiX()));
    m_pageHeight = int(printer.height() * kScreenPpi / std::max(1, printer.logicalDpiY()));
}

void SheetPrintable::PrintPage(QPainter& painter, int page, double scale)
{
    const Sheet* sheet = m_sheet ? m_sheet() : nullptr;
    const Breaks b = breaks();
    const int count = int(b.rows.size() * b.columns.size());
    // Pages count from 1. Without a sheet the page count is still 1, but nothing is drawn for it.
    if (!sheet || page < 1 || page > count)
        return;
    // Pages go down the rows first, then across the columns.
    const size_t down = size_t(page - 1) % b.rows.size(), across = size_t(page - 1) / b.rows.size();
    // With 3 row starts and 2 column starts, page 5 has index 4: down is 4 % 3 = 1 and across is 4
    // / 3 = 1, the second band of rows in the second band of columns.
    const int firstRow = b.rows[down];
    const int lastRow = down + 1 < b.rows.size() ? b.rows[down + 1] - 1 : b.lastRow;
    const int firstColumn = b.columns[across];
    const int lastColumn = across + 1 < b.columns.size() ? b.columns[across + 1] - 1 : b.lastColumn;

    const QPaintDevice* device = painter.device();
    // Device units for one sheet pixel: at 600 dpi with scale 1 and zoom 100 it is 6.25.
    const double sx = scale * device->logicalDpiX() / kScreenPpi * m_zoom / 100.0;
    const double sy = scale * device->logicalDpiY() / kScreenPpi * m_zoom / 100.0;
    painter.save();
    painter.scale(sx, sy);
    // The translation is itself scaled by the zoom, so the offset is divided by it first. At 50 %
    // an offset of 38 becomes 76 here and 38 again on the paper.
    painter.translate(m_offset.x() * 100.0 / m_zoom, m_offset.y() * 100.0 / m_zoom);

    // Edges relative to the page's first cell, one more than there are columns or rows: entry i is
    // where cell i begins and entry i + 1 where it ends.
    std::vector<int> xs{0}, ys{0};
    for (int c = firstColumn; c <= lastColumn; ++c)
        xs.push_back(xs.back() + ColumnPixels(*sheet, c));
    for (int r = firstRow; r <= lastRow; ++r)
        ys.push_back(ys.back() + RowPixels(*sheet, r));
    // Clips a range to this page. A merged range may begin or end on another page, and its
    // unclipped indexes would fall outside xs and ys.
    auto cellRect = [&](int r0, int c0, int r1, int c1) {
        r0 = std::max(r0, firstRow), c0 = std::max(c0, firstColumn);
        r1 = std::min(r1, lastRow), c1 = std::min(c1, lastColumn);
        return QRectF(QPointF(xs[size_t(c0 - firstColumn)], ys[size_t(r0 - firstRow)]),
                      QPointF(xs[size_t(c1 - firstColumn + 1)], ys[size_t(r1 - firstRow + 1)]));
    };

    // The grid in light grey, then each cell (a merged one over its whole range) on it.
    painter.setPen(QPen(QColor(200, 200, 200), 0));
    for (int x : xs)
        painter.drawLine(QPointF(x, 0), QPointF(x, ys.back()));
    for (int y : ys)
        painter.drawLine(QPointF(0, y), QPointF(xs.back(), y));
    for (int r = firstRow; r <= lastRow; ++r) {
        for (int c = firstColumn; c <= lastColumn; ++c) {
            const CellRange* merge = sheet->mergeAt(r, c);
            int r0 = r, c0 = c, r1 = r, c1 = c;
            if (merge) {
                // A merged range is drawn once, at its first cell on this page.
                if (r != std::max(merge->firstRow, firstRow) || c != std::max(merge->firstColumn, firstColumn))
                    continue;
                // These may lie on an earlier page. Text and style are read from the range's true
                // first cell, so each page that shows a piece of the range repeats them.
                r0 = merge->firstRow, c0 = merge->firstColumn, r1 = merge->lastRow, c1 = merge->lastColumn;
            }
            const QRectF rect = cellRect(r0, c0, r1, c1);
            const CellStyle& style = sheet->style(r0, c0);
            if (merge)
                painter.fillRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), Qt::white);
            painter.setPen(QPen(Qt::black, 0));
            if (style.top)
                painter.drawLine(rect.topLeft(), rect.topRight());
            if (style.bottom)
                painter.drawLine(rect.bottomLeft(), rect.bottomRight());
            if (style.left)
                painter.drawLine(rect.topLeft(), rect.bottomLeft());
            if (style.right)
                painter.drawLine(rect.topRight(), rect.bottomRight());
            if (style.diagonal)
                painter.drawLine(rect.topLeft(), rect.bottomRight());
            const QString text = sheet->text(r0, c0);
            if (text.isEmpty())
                continue;
            QFont font(style.font.name.isEmpty() ? QStringLiteral("SimSun") : style.font.name);
            // The painter is already scaled to the device, so the font is sized in sheet pixels
            // and not in points: 9 points become 12 pixels.
            font.setPixelSize(int(std::lround((style.font.size > 0 ? style.font.size : 9) * kScreenPpi / 72)));
            font.setBold(style.font.bold);
            font.setItalic(style.font.italic);
            font.setUnderline(style.font.underline);
            painter.setFont(font);
            int flags = int(alignmentOf(style, sheet->cell(r0, c0).kind));
            if (style.wrap)
                flags |= Qt::TextWordWrap;
            painter.drawText(rect.adjusted(2, 1, -2, -1), flags, text);
        }
    }
    painter.restore();
}

}  // namespace pelor
