// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/BillSelection.h"

#include <QStringList>

namespace pelor::billdesign {

using bill::BillRange;
using bill::TCell;
using bill::TCustomBill;

namespace {

// Carries out the designer's commands on a range by changing the bill's lines, widths, cell marks
// and texts. Lines are set only as the top or left line of a position, so a right or bottom edge
// is written to the neighbour just beyond the range. Commands that write first cut their range or
// start to the grid rows, leaving out the first and last row, while the Can functions only test
// whether a command applies.
void innerLines(TCustomBill& b, const BillRange& r, bool on)
{
    for (int col = r.Left; col <= r.Right; ++col)
        for (int row = r.Top; row <= r.Bottom; ++row) {
            b.SetTopLine(col, row, on);
            b.SetLeftLine(col, row, on);
        }
}

void leftEdge(TCustomBill& b, const BillRange& r, bool on)
{
    for (int row = r.Top; row <= r.Bottom; ++row)
        b.SetLeftLine(r.Left, row, on);
}

// With Right 3 this sets the left line of column 4. At the last column the index equals ColCount,
// which the painter reads too.
void rightEdge(TCustomBill& b, const BillRange& r, bool on)
{
    for (int row = r.Top; row <= r.Bottom; ++row)
        b.SetLeftLine(r.Right + 1, row, on);
}

void topEdge(TCustomBill& b, const BillRange& r, bool on)
{
    for (int col = r.Left; col <= r.Right; ++col)
        b.SetTopLine(col, r.Top, on);
}

void bottomEdge(TCustomBill& b, const BillRange& r, bool on)
{
    for (int col = r.Left; col <= r.Right; ++col)
        b.SetTopLine(col, r.Bottom + 1, on);
}

// The range kept inside the grid rows and columns.
BillRange gridPart(const TCustomBill& b, const BillRange& range)
{
    // The corners are put in order before cutting. In a bill of 10 rows, rows 0 to 9 become 1 to
    // 8. A range wholly outside comes out with a start greater than its end, so loops over it do
    // nothing.
    BillRange r = range.normalised();
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 1);
    r.Right = std::min(r.Right, b.ColCount() - 1);
    r.Bottom = std::min(r.Bottom, b.RowCount() - 2);
    return r;
}

}  // namespace

void ApplyLineButton(TCustomBill& b, const BillRange& range, int tag)
{
    const BillRange r = gridPart(b, range);
    // The edge helpers each loop along one axis only, so a range empty in the other axis would
    // still get lines drawn.
    if (r.Left > r.Right || r.Top > r.Bottom)
        return;
    switch (tag) {
    case 0:
        // Clearing comes first because it also removes the range's own top and left edges, which
        // the next calls put back.
        innerLines(b, r, false);
        leftEdge(b, r, true);
        rightEdge(b, r, true);
        topEdge(b, r, true);
        bottomEdge(b, r, true);
        break;
    case 1:
        // This already covers the outer top and left edges, so only the right and bottom ones
        // remain to be set.
        innerLines(b, r, true);
        rightEdge(b, r, true);
        bottomEdge(b, r, true);
        break;
    case 2:
        innerLines(b, r, true);
        leftEdge(b, r, false);
        rightEdge(b, r, false);
        topEdge(b, r, false);
        bottomEdge(b, r, false);
        break;
    case 3:
        innerLines(b, r, false);
        rightEdge(b, r, false);
        bottomEdge(b, r, false);
        break;
    case 4: topEdge(b, r, true); break;
    case 5: bottomEdge(b, r, true); break;
    case 6: leftEdge(b, r, true); break;
    case 7: rightEdge(b, r, true); break;
    // In these pairs the even tag sets the mark and the odd one clears it.
    case 8:
    case 9: ForEachCell(b, r, [on = tag == 8](TCell& c) { c.Diagonal = on; }); break;
    case 10:
    case 11: ForEachCell(b, r, [on = tag == 10](TCell& c) { c.SlantTop = on; }); break;
    case 12:
    case 13: ForEachCell(b, r, [on = tag == 12](TCell& c) { c.SlantLeft = on; }); break;
    default: break;
    }
}

void SetLineWidths(TCustomBill& b, const BillRange& range, int width)
{
    const BillRange r = gridPart(b, range);
    for (int col = r.Left; col <= r.Right; ++col)
        for (int row = r.Top; row <= r.Bottom; ++row)
            b.SetLineWidth(col, row, width);
}

bool CanMerge(TCustomBill& b, const BillRange& range)
{
    const BillRange r = range.normalised();
    // The bounds are tested before the block lookup, and the block at the top-left position then
    // decides the rule for the whole range.
    if (r.Top < 1 || r.Top > b.RowCount() - 2 || r.Left < 0 || r.Left >= b.ColCount())
        return false;
    const bill::TBlock* block = b.GetBlockAt(r.Left, r.Top);
    if (block->FreeMerge)
        return r.Left != r.Right || r.Top != r.Bottom;
    return r.Top == r.Bottom && r.Left != r.Right;
}

bool CanFixCells(TCustomBill& b, const BillRange& range)
{
    const BillRange r = range.normalised();
    if (r.Top < 1 || r.Top > b.RowCount() - 2 || r.Left < 0 || r.Left >= b.ColCount())
        return false;
    return b.GetBlockAt(r.Left, r.Top) != b.BodyBlock.get();
}

bool CanSetFunction(const TCustomBill& b, const BillRange& range)
{
    // This sum is the first row after the body: a body at row 3 with 2 rows gives 5.
    return range.normalised().Top >= b.BodyBlock->Top + b.BodyBlock->RowCount();
}

QString CopyTexts(TCustomBill& b, const BillRange& range)
{
    const BillRange r = gridPart(b, range);
    QStringList lines;
    for (int row = r.Top; row <= r.Bottom; ++row) {
        QStringList cells;
        // A merged cell repeats its text for each position it covers, so "A" over two columns is
        // copied as "A", TAB, "A".
        for (int col = r.Left; col <= r.Right; ++col)
            cells.append(b.GetCellAt(col, row)->Text);
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\n'));
}

void PasteTexts(TCustomBill& b, int col, int row, const QString& text)
{
    if (col < 0 || row < 1)
        return;
    QString t = text;
    // Otherwise the last cell of each Windows line would keep a carriage return.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Splitting an empty text still gives one empty line, so pasting it clears the starting cell.
    QStringList lines = t.split(QLatin1Char('\n'));
    // A copy ends its last row with a line break in many programs.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    for (int i = 0; i < lines.size() && row + i <= b.RowCount() - 2; ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        // Where several positions share one cell, the last one written wins.
        for (int j = 0; j < cells.size() && col + j < b.ColCount(); ++j)
            b.GetCellAt(col + j, row + i)->Text = cells[j];
    }
}

void ClearTexts(TCustomBill& b, const BillRange& range)
{
    ForEachCell(b, range, [](TCell& c) { c.Text.clear(); });
}

}  // namespace pelor::billdesign
