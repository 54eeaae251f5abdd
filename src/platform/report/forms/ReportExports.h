// SPDX-License-Identifier: GPL-3.0-or-later
// The prepared pages written out: to a printer, a PDF file, a JPEG or SVG file per page, and
// HTML pages linked to each other. Each draws through the one painter but the HTML, which
// places the same items as positioned blocks.
#pragma once

#include "platform/report/Report.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace pelor::report {

// Prints every page; false when the printer could not be started.
bool PrintReport(const Report& report, QPrinter& printer);
bool ExportPdf(const Report& report, const QString& fileName);
// One file per page: the name given for the first page, "<name>_<n>.<suffix>" for page n
// after it. Answers the files written (empty on failure).
QStringList ExportJpegPages(const Report& report, const QString& fileName, int dpi = 150);
// A vector picture per page (SVG stands in for the Windows metafile).
QStringList ExportSvgPages(const Report& report, const QString& fileName);
// An HTML file per page with the links 第一页, 上一页, 下一页 and 最后一页; pictures as JPEG files
// beside them.
QStringList ExportHtmlPages(const Report& report, const QString& fileName);

// The pages as one sheet of a workbook (.xlsx): a row per line of cells, a column per cell edge,
// the report's first line heading the sheet.
bool ExportXlsx(const Report& report, const QString& fileName);

// The file of page n (1-based) of a multi-file export.
QString PageFileName(const QString& fileName, int page);

}  // namespace pelor::report
