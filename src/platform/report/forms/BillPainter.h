// SPDX-License-Identifier: GPL-3.0-or-later
// How a table report's page is drawn on any device: the band texts, the grid cell by cell with
// its ruled lines and diagonals, and the frame, every coordinate scaled by the drawing context.
// The screen, the printer, the preview and the exports all draw a page through it.
#pragma once

#include "platform/report/bill/BillReport.h"

#include <QString>

class QPainter;
class QRect;

namespace pelor::bill {

// A unit's text in a rectangle (device pixels): its font (scaled by the ratio when asked), its
// alignment, wrapping and vertical layout.
void DrawUnit(QPainter& painter, const TBasicUnit& unit, const QRect& rect, bool scaled,
              const QString& text, const DrawContext& ctx);
// A cell in its whole rectangle: its diagonals, then its text inside a 2-pixel inset; marks it
// painted.
void DrawCell(QPainter& painter, TCell& cell, const QRect& rect, bool scaled, const QString& text,
              const DrawContext& ctx);
// One page (from 1) of the report, the table's top-left corner at the painter's origin.
void DrawBillPage(QPainter& painter, TCustomBill& bill, int page, const DrawContext& ctx);

}  // namespace pelor::bill
