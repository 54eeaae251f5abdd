// SPDX-License-Identifier: GPL-3.0-or-later
// The one print path: a printable document's paper set on a printer, its pages printed with or
// without the print dialog, written to PDF, pictures or SVG, or drawn into an image; and the
// engine's prepared report answering the print interface.
#pragma once

#include "platform/report/Report.h"
#include "platform/report/forms/IPrintable.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QStringList>

#include <functional>
#include <memory>

class QPrintDialog;
class QPrinter;
class QWidget;

namespace pelor {

// The printer's paper codes: 0 none, 256 a size of its own in tenths of a millimetre (width and
// length of the upright sheet), else the code of a standard size.
QPageSize PaperPageSize(int code, int length, int width);
struct PaperCode {
    int code = 0;
    int length = 0;
    int width = 0;
};
PaperCode PaperCodeOf(const QPageSize& size);
// The document's paper and orientation (an A4 where it names none), without margins.
QPageLayout PageLayoutOf(const IPrintable& doc);

// The document's paper and orientation set on the printer; a code of 0 leaves the printer's.
void ApplyPaper(const IPrintable& doc, QPrinter& printer);
// The default printer; without an installed one, a PDF printer of A4 at 600 dpi.
std::unique_ptr<QPrinter> DefaultPrinter();

// Prints every page without asking; false when the printer could not start.
bool PrintDocument(IPrintable& doc, QPrinter& printer);
// Asks with the print dialog first; false when it was cancelled or the printer could not start.
bool PrintDocumentWithDialog(IPrintable& doc, QPrinter& printer, QWidget* parent = nullptr);
// Runs the print dialog (tests answer it themselves); true when confirmed.
inline std::function<bool(QPrintDialog&)> RunPrintDialog;

// The exports of a printable document (pages from 1; files as report::PageFileName names them).
bool ExportPdf(IPrintable& doc, const QString& fileName);
QStringList ExportJpegPages(IPrintable& doc, const QString& fileName, int dpi = 150);
QStringList ExportSvgPages(IPrintable& doc, const QString& fileName);
// A page (from 1) drawn on its whole paper at a resolution.
QImage RenderPage(IPrintable& doc, int page, double dpi);

// A prepared report of the engine as a printable document: no margins, 100 %, its page set-up
// as a paper of its own; its pages drawn by the engine's painter.
class ReportPrintable : public IPrintable {
public:
    explicit ReportPrintable(const report::Report& report, QString highlight = {});
    int GetOrientation() const override;
    void SetOrientation(int) override {}
    QPoint GetOffset() const override { return {}; }
    void SetOffset(const QPoint&) override {}
    int GetPaperSize() const override { return 256; }
    void SetPaperSize(int) override {}
    int GetPaperLength() const override;
    int GetPaperWidth() const override;
    void SetPaperLength(int) override {}
    void SetPaperWidth(int) override {}
    int GetPageCount() const override;
    int GetZoom() const override { return 100; }
    void SetZoom(int) override {}
    QString GetCaption() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    void BeginPrint() override {}
    void EndPrint() override {}
    void FitPage(QPagedPaintDevice&) override {}
    void PrintPage(QPainter& painter, int page, double scale) override;
    void SaveSettings() override {}

private:
    const report::Report& m_report;
    QString m_highlight;
};

}  // namespace pelor
