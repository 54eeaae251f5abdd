// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/PrintPath.h"

#include "platform/report/ReportDesign.h"
#include "platform/report/forms/ReportExports.h"
#include "platform/report/forms/ReportPainter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgGenerator>

#include <cmath>

namespace pelor {

// Maps paper codes to Qt page sizes and back, and sends a printable document's pages to a printer,
// a PDF, images or SVG files. Printer and PDF output share one page loop over a paged device,
// while the picture exports open a new paint device for each page. On a printer the order matters:
// paper first, then BeginPrint, then FitPage, and only then the page count, so a document can lay
// itself out for the device before its pages are counted. Pages count from 1 throughout; the
// ReportPrintable adapter shifts to the painter's zero-based index.
QPageSize PaperPageSize(int code, int length, int width)
{
    if (code == 256) {
        // Both sides come in tenths of a millimetre and QSizeF wants the width first: length 2970
        // and width 2100 give a sheet of 210 × 297 mm. A side of zero or less gives an invalid
        // size, which callers detect with isValid().
        if (length <= 0 || width <= 0)
            return {};
        return QPageSize(QSizeF(width / 10.0, length / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    }
    if (code <= 0)
        return {};
    // Qt answers Custom for a code it does not know; that is turned into an invalid size so that
    // callers can fall back.
    const QPageSize::PageSizeId id = QPageSize::id(code);
    return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
}

PaperCode PaperCodeOf(const QPageSize& size)
{
    if (!size.isValid())
        return {};
    const int code = size.windowsId();
    // A size with a standard code needs no measurements. Everything else is described by its
    // sides, so a sheet 100 mm wide and 150 mm high comes back as {256, 1500, 1000}.
    if (code > 0 && code != 256 && size.id() != QPageSize::Custom)
        return {code, 0, 0};
    const QSizeF mm = size.size(QPageSize::Millimeter);
    return {256, int(std::lround(mm.height() * 10)), int(std::lround(mm.width() * 10))};
}

QPageLayout PageLayoutOf(const IPrintable& doc)
{
    QPageSize size = PaperPageSize(doc.GetPaperSize(), doc.GetPaperLength(), doc.GetPaperWidth());
    if (!size.isValid())
        size = QPageSize(QPageSize::A4);
    // The size stays the upright sheet and the layout turns it: 210 × 297 mm with orientation 1
    // has a full rectangle of 297 × 210 mm.
    return QPageLayout(size, doc.GetOrientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

void ApplyPaper(const IPrintable& doc, QPrinter& printer)
{
    if (doc.GetPaperSize() != 0) {
        const QPageSize size = PaperPageSize(doc.GetPaperSize(), doc.GetPaperLength(), doc.GetPaperWidth());
        // A code that resolves to no valid size leaves the printer's paper alone, as code 0 does;
        // the orientation is set in every case.
        if (size.isValid())
            printer.setPageSize(size);
    }
    printer.setPageOrientation(doc.GetOrientation() == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::unique_ptr<QPrinter> DefaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    // No printer installed: a PDF printer stands in, so the preview and set-up still work.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}

namespace {

QString jobTitle(const IPrintable& doc) { return QStringLiteral("报表:") + doc.GetCaption(); }

// The one page loop: the queued events run before every page.
bool printPages(IPrintable& doc, QPagedPaintDevice& device, int from, int to)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    for (int page = from; page <= to; ++page) {
        // Slots can run here in the middle of a job, so the document and the device must stay
        // alive until the loop has finished.
        QCoreApplication::processEvents();
        // Beginning the painter already opens the first page, so a range of 3 to 5 asks for a new
        // page only before 4 and 5.
        if (page > from && !device.newPage())
            return false;
        doc.PrintPage(p, page, 1.0);
    }
    return p.end();
}

}  // namespace

bool PrintDocument(IPrintable& doc, QPrinter& printer)
{
    ApplyPaper(doc, printer);
    doc.BeginPrint();
    doc.FitPage(printer);
    printer.setDocName(jobTitle(doc));
    const bool ok = printPages(doc, printer, 1, doc.GetPageCount());
    // The result is kept rather than returned at once, so EndPrint follows BeginPrint even when
    // printing fails.
    doc.EndPrint();
    return ok;
}

bool PrintDocumentWithDialog(IPrintable& doc, QPrinter& printer, QWidget* parent)
{
    ApplyPaper(doc, printer);
    doc.BeginPrint();
    doc.FitPage(printer);
    const int count = doc.GetPageCount();
    // Clears the copies and range an earlier job may have left on the same printer, so the dialog
    // starts from the whole document.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    QPrintDialog dialog(&printer, parent);
    // The upper limit is held at 1 so that a document without pages still gives the dialog a valid
    // range.
    dialog.setMinMax(1, std::max(1, count));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (printer.supportsMultipleCopies())
        options |= QAbstractPrintDialog::PrintCollateCopies;
    if (count > 1)
        options |= QAbstractPrintDialog::PrintPageRange;
    dialog.setOptions(options);
    const bool confirmed = RunPrintDialog ? RunPrintDialog(dialog) : dialog.exec() == QDialog::Accepted;
    bool ok = false;
    if (confirmed) {
        printer.setDocName(jobTitle(doc));
        int from = 1, to = count;
        // The chosen range is cut to the document: with 10 pages, 8 to 20 prints 8 to 10, and a
        // start of 3 without an end prints 3 to 10.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            from = std::max(1, printer.fromPage());
            to = std::min(count, printer.toPage() > 0 ? printer.toPage() : count);
        }
        ok = printPages(doc, printer, from, to);
    }
    doc.EndPrint();
    return ok;
}

bool ExportPdf(IPrintable& doc, const QString& fileName)
{
    QPdfWriter pdf(fileName);
    pdf.setResolution(600);
    pdf.setTitle(doc.GetCaption());
    pdf.setCreator(QStringLiteral("Pelor"));
    // The layout has to be set before the page loop begins its painter, because that opens the
    // first page.
    pdf.setPageLayout(PageLayoutOf(doc));
    return printPages(doc, pdf, 1, doc.GetPageCount());
}

QImage RenderPage(IPrintable& doc, int page, double dpi)
{
    const QRectF mm = PageLayoutOf(doc).fullRect(QPageLayout::Millimeter);
    // Millimetres to pixels by way of inches: an A4 at 150 dpi becomes 1240 × 1754. The lower
    // limit of 1 keeps the image from being null.
    const QSize size(std::max(1, int(std::lround(mm.width() / 25.4 * dpi))),
                     std::max(1, int(std::lround(mm.height() / 25.4 * dpi))));
    QImage image(size, QImage::Format_RGB32);
    // The image's resolution sets the sizes of the fonts drawn on it.
    image.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
    image.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
    image.fill(Qt::white);
    QPainter p(&image);
    doc.PrintPage(p, page, 1.0);
    p.end();
    return image;
}

QStringList ExportJpegPages(IPrintable& doc, const QString& fileName, int dpi)
{
    QStringList files;
    for (int page = 1; page <= doc.GetPageCount(); ++page) {
        const QString name = report::PageFileName(fileName, page);
        // The format is always JPEG, whatever suffix the name has. A failed page answers an empty
        // list, though pages saved before it stay on disk.
        if (!RenderPage(doc, page, dpi).save(name, "JPG", 90))
            return {};
        files << name;
    }
    return files;
}

QStringList ExportSvgPages(IPrintable& doc, const QString& fileName)
{
    QStringList files;
    constexpr int kDpi = 96;
    const QRectF mm = PageLayoutOf(doc).fullRect(QPageLayout::Millimeter);
    const QSize size(int(std::lround(mm.width() / 25.4 * kDpi)), int(std::lround(mm.height() / 25.4 * kDpi)));
    for (int page = 1; page <= doc.GetPageCount(); ++page) {
        const QString name = report::PageFileName(fileName, page);
        QSvgGenerator svg;
        svg.setFileName(name);
        svg.setResolution(kDpi);
        svg.setSize(size);
        // The view box equals the size in 96 dpi dots, so one drawing unit is one pixel: an A4 is
        // 794 × 1123.
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle(doc.GetCaption());
        QPainter p;
        if (!p.begin(&svg))
            return {};
        // An SVG has no background of its own; without this fill the page would be transparent.
        p.fillRect(QRect(QPoint(0, 0), size), Qt::white);
        doc.PrintPage(p, page, 1.0);
        p.end();
        files << name;
    }
    return files;
}

// --- The engine's report ---------------------------------------------------------------------

ReportPrintable::ReportPrintable(const report::Report& report, QString highlight)
    : m_report(report), m_highlight(std::move(highlight))
{
}

int ReportPrintable::GetOrientation() const { return m_report.reportTemplate().page.landscape ? 1 : 0; }

// The page set-up gives the page as printed; the paper is the upright sheet.
int ReportPrintable::GetPaperLength() const
{
    const auto& page = m_report.reportTemplate().page;
    // A landscape page of 297 × 210 mm answers length 2970 here and width 2100 below; orientation
    // 1 turns the sheet back when the layout is built.
    return int(std::lround((page.landscape ? page.width : page.height) * 10));
}

int ReportPrintable::GetPaperWidth() const
{
    const auto& page = m_report.reportTemplate().page;
    return int(std::lround((page.landscape ? page.height : page.width) * 10));
}

int ReportPrintable::GetPageCount() const { return m_report.pageCount(); }

QString ReportPrintable::GetCaption() const { return m_report.reportTemplate().name; }

// Pixels at 96 dpi of the page as printed, so the sides are not swapped for landscape as the
// paper's are.
int ReportPrintable::GetWidth() const { return int(std::lround(m_report.reportTemplate().page.width / 25.4 * 96)); }

int ReportPrintable::GetHeight() const { return int(std::lround(m_report.reportTemplate().page.height / 25.4 * 96)); }

void ReportPrintable::PrintPage(QPainter& painter, int page, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    // The scale sits in the painter's transform, so PaintPage still converts millimetres by the
    // device's own resolution.
    report::PaintPage(painter, m_report, page - 1, m_highlight);
    painter.restore();
}

}  // namespace pelor
