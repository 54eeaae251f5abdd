// SPDX-License-Identifier: GPL-3.0-or-later
// The one painter of prepared pages: the printer, the preview, the PDF and the picture exports
// all draw through it, so that they show the same page.
#pragma once

#include "platform/report/Report.h"

#include <QFont>
#include <QString>

class QPainter;
class QPaintDevice;

namespace pelor::report {

// The family a template's font is drawn in: the family itself when installed, else (宋体, 黑体
// and other Chinese families of the original desktops) the installed Chinese font.
QString DrawnFamily(const QString& family);
// The font of a cell for a device of the given resolution (dots per inch).
QFont CellFont(const ReportFont& font);

// Draws page (0-based) of the report filling the painter's device at its resolution, the page's
// top-left corner at the painter's origin. Items whose text contains highlight are marked.
void PaintPage(QPainter& painter, const Report& report, int page, const QString& highlight = {});

// Millimetres to the device's dots.
double DotsPerMm(const QPaintDevice& device);

}  // namespace pelor::report
