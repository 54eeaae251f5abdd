// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/BillPainter.h"

#include "platform/report/forms/ReportPainter.h"

#include <QFont>
#include <QHash>
#include <QPainter>

#include <cmath>

namespace pelor::bill {

namespace {

// Fonts are looked up once per family: the lookup of a family's fallback is the costly part.
const QString& drawnFamily(const QString& family)
{
    static QHash<QString, QString> cache;
    auto it = cache.find(family);
    if (it == cache.end())
        it = cache.insert(family, report::DrawnFamily(family));
    return *it;
}

int fontPixels(const TBasicUnit& unit, bool scaled, const DrawContext& ctx)
{
    // Points at the device's resolution, as the device's canvas takes them.
    double height = std::floor(unit.FontSize * double(ctx.DevicePpiY) / 72.0 + 0.5);
    if (scaled)
        height = std::floor(height * ctx.DrawRatio / 100.0 + 0.5);
    return std::max(1, int(height));
}

// The unit's font on the painter; a page's cells mostly share one, which is made once.
void setUnitFont(QPainter& p, const TBasicUnit& unit, bool scaled, const DrawContext& ctx)
{
    struct Key {
        QString name;
        int pixels = 0;
        int style = 0;
        bool operator==(const Key&) const = default;
    };
    static Key last;
    static QFont font;
    Key key{unit.FontName, fontPixels(unit, scaled, ctx), unit.FontStyle & 7};
    if (!(key == last)) {
        font = QFont(drawnFamily(unit.FontName));
        font.setPixelSize(key.pixels);
        font.setBold(unit.FontStyle & fsBold);
        font.setItalic(unit.FontStyle & fsItalic);
        font.setUnderline(unit.FontStyle & fsUnderline);
        last = std::move(key);
    }
    if (p.font() != font)
        p.setFont(font);
}

// A line of the grid from (x1, y1) to (x2, y2), device pixels, with a pen of that width.
void line(QPainter& p, int width, int x1, int y1, int x2, int y2)
{
    width = std::max(1, width);
    if (p.pen().width() != width || p.pen().style() != Qt::SolidLine || p.pen().color() != Qt::black)
        p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(x1, y1, x2, y2);
}

// A range's pixels (left, top, right, bottom exclusive) on the device.
QRect deviceRect(const BillRange& r, const DrawContext& ctx)
{
    const int l = ctx.XToDevice(r.Left), t = ctx.YToDevice(r.Top);
    return QRect(l, t, ctx.XToDevice(r.Right) - l, ctx.YToDevice(r.Bottom) - t);
}

void drawCellAt(QPainter& p, TCustomBill& bill, int col, int row, int page, const DrawContext& ctx)
{
    TCell* cell = bill.GetCellAt(col, row);
    if (cell->Painted)
        return;
    const BillRange range = cell->GetBillRange();
    for (int r = range.Top; r <= range.Bottom; ++r) {
        for (int c = range.Left; c <= range.Right; ++c) {
            const QRect pos = deviceRect(bill.GetRangeRect({c, r, c, r}), ctx);
            const int l = pos.left(), t = pos.top(), rr = pos.left() + pos.width(), b = pos.top() + pos.height();
            // A top edge of the normal width is the row above's bottom edge, or the frame.
            if (bill.GetTopLine(c, r) && bill.GetLineWidth(c, r) != 0)
                line(p, bill.GetLineWidth(c, r), l, t, rr, t);
            if (bill.GetLeftLine(c, r))
                line(p, bill.GetLineWidth(c, r), l, t, l, b);
            if (bill.GetTopLine(c, r + 1))
                line(p, bill.GetLineWidth(c, r + 1), l, b, rr, b);
            if (bill.GetLeftLine(c + 1, r))
                line(p, bill.GetLineWidth(c + 1, r), rr, t, rr, b);
        }
    }
    const QRect whole = deviceRect(bill.GetRangeRect(range), ctx);
    // Wipes the lines inside a merged cell; its own top and left edges stay.
    p.fillRect(QRect(whole.left() + 1, whole.top() + 1, whole.width() - 1, whole.height() - 1), Qt::white);
    DrawCell(p, *cell, whole, true, bill.GetCellText(cell, col, page, row), ctx);
}

void drawBand(QPainter& p, TCustomBill& bill, const std::vector<std::unique_ptr<TFooter>>& items,
              int top, int page, const DrawContext& ctx)
{
    for (const auto& item : items) {
        const BillRange r{item->Rect.Left, item->Rect.Top + top, item->Rect.Right, item->Rect.Bottom + top};
        const QRect rect = deviceRect(r, ctx);
        p.fillRect(rect, Qt::white);
        DrawUnit(p, *item, rect, true, item->Fixed ? item->Text : bill.GetFooterText(item.get(), page), ctx);
    }
}

void clearPainted(TCustomBill& bill)
{
    bill.HeadBlock->ClearPainted();
    bill.LeftBlock->ClearPainted();
    bill.BodyBlock->ClearPainted();
    bill.TailBlock->ClearPainted();
}

}  // namespace

void DrawUnit(QPainter& p, const TBasicUnit& unit, const QRect& rect, bool scaled, const QString& text,
              const DrawContext& ctx)
{
    if (text.isEmpty())
        return;
    setUnitFont(p, unit, scaled, ctx);
    p.setBackgroundMode(Qt::TransparentMode);
    // The text block is placed by the layout: at the top (0), at the bottom (2) or in the middle.
    int flags = Qt::TextExpandTabs;
    flags |= unit.Layout == 0 ? Qt::AlignTop : unit.Layout == 2 ? Qt::AlignBottom : Qt::AlignVCenter;
    flags |= unit.WordWrap() ? Qt::TextWordWrap : Qt::TextSingleLine;
    flags |= unit.Alignment == 1 ? Qt::AlignRight : unit.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    if (p.pen().color() != Qt::black)
        p.setPen(QPen(Qt::black));
    p.drawText(rect, flags, text);
}

void DrawCell(QPainter& p, TCell& cell, const QRect& rect, bool scaled, const QString& text,
              const DrawContext& ctx)
{
    const int l = rect.left(), t = rect.top(), r = rect.left() + rect.width(), b = rect.top() + rect.height();
    if (cell.Diagonal)
        line(p, 1, l, t, r, b);
    if (cell.SlantTop)
        line(p, 1, l + rect.width() / 2, t, r, b);
    if (cell.SlantLeft)
        line(p, 1, l, t + rect.height() / 2, r, b);
    const int dx = scaled ? ctx.XToDevice(2) : 2;
    const int dy = scaled ? ctx.YToDevice(2) : 2;
    DrawUnit(p, cell, rect.adjusted(dx, dy, -dx, -dy), scaled, text, ctx);
    cell.Painted = true;
}

void DrawBillPage(QPainter& p, TCustomBill& bill, int page, const DrawContext& ctx)
{
    if (bill.RowCount() < 2 || bill.ColCount() < 1)
        return;
    const QPen saved = p.pen();
    clearPainted(bill);
    drawBand(p, bill, bill.HeadItems, 0, page, ctx);
    for (int row = 1; row <= bill.RowCount() - 2; ++row) {
        // Every row starts with fresh marks, so a merged cell is drawn again in each row it
        // covers; the cells of this row are the only ones this row can meet.
        for (int col = 0; col < bill.ColCount(); ++col)
            bill.GetCellAt(col, row)->Painted = false;
        for (int col = 0; col < bill.ColCount(); ++col)
            drawCellAt(p, bill, col, row, page, ctx);
    }
    const int last = bill.RowCount() - 1;
    drawBand(p, bill, bill.FootItems, bill.RowHeights.GetPos(last), page, ctx);

    // The frame: two screen pixels wide on any device, whatever the zoom.
    const int width = MulDiv(2, ctx.DevicePpiX, ctx.ScreenPpi);
    const int l = 0, t = ctx.YToDevice(bill.RowHeights.GetEnd(0));
    const int r = ctx.XToDevice(bill.GetWidth()), b = ctx.YToDevice(bill.RowHeights.GetPos(last));
    p.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawLine(l, t, r, t);
    p.drawLine(r, t, r, b);
    p.drawLine(r, b, l, b);
    p.drawLine(l, b, l, t + 1);
    p.setPen(QPen(saved.color(), 1));
}

}  // namespace pelor::bill
