// SPDX-License-Identifier: GPL-3.0-or-later
// What the table-report designer does to a selection of grid positions: cell attributes, the
// ruled lines and diagonals of its line buttons, thick lines, which merge, fixed-text and
// function commands it allows, and its cell texts as TAB-separated lines for the clipboard.
// A merged cell or a body template cell is met once per position it covers.
#pragma once

#include "platform/report/bill/BillReport.h"

#include <QString>

#include <algorithm>

namespace pelor::billdesign {

// Calls f(cell) for every grid position of the range (rows 1 to RowCount − 2 only).
template <class F>
void ForEachCell(bill::TCustomBill& report, const bill::BillRange& range, F f)
{
    const bill::BillRange r = range.normalised();
    const int right = std::min(r.Right, report.ColCount() - 1);
    const int bottom = std::min(r.Bottom, report.RowCount() - 2);
    for (int row = std::max(r.Top, 1); row <= bottom; ++row)
        for (int col = std::max(r.Left, 0); col <= right; ++col)
            f(*report.GetCellAt(col, row));
}

// The fourteen line buttons by their tags (0 to 13).
void ApplyLineButton(bill::TCustomBill& report, const bill::BillRange& range, int tag);
// The line width of every grid position of the range.
void SetLineWidths(bill::TCustomBill& report, const bill::BillRange& range, int width);

// Merge and split: a block of free merging allows any range of more than one position, the body
// only several columns of one row.
bool CanMerge(bill::TCustomBill& report, const bill::BillRange& range);
// The fixed-text flag of cells: anywhere but in the body.
bool CanFixCells(bill::TCustomBill& report, const bill::BillRange& range);
// A sum function: only for a range whose top row lies below the body.
bool CanSetFunction(const bill::TCustomBill& report, const bill::BillRange& range);

// The range's texts, a line per row and a TAB between the columns.
QString CopyTexts(bill::TCustomBill& report, const bill::BillRange& range);
// Writes TAB-separated lines from a cell on, cut at the grid's edge; never into the bands' rows.
void PasteTexts(bill::TCustomBill& report, int col, int row, const QString& text);
void ClearTexts(bill::TCustomBill& report, const bill::BillRange& range);

}  // namespace pelor::billdesign
