// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/ReportExports.h"

#include "platform/exchange/ExchangeFile.h"
#include "platform/report/ReportSheet.h"
#include "platform/report/forms/ReportPainter.h"
#include "platform/report/forms/ReportRender.h"
#include "platform/report/forms/PrintPath.h"

#include <QFile>
#include <QFileInfo>
#include "platform/report/ReportDesign.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTextStream>

namespace pelor::report {

namespace {

// Writes a prepared report to a printer, a PDF, pictures, a workbook or linked HTML pages.
// Printer, PDF, JPEG and SVG output wrap the report in a short-lived ReportPrintable and pass it
// to the print path, so they share its painter. The HTML export walks the prepared items itself
// and places them as absolutely positioned blocks in millimetres, while the workbook takes its
// rows from SheetOf and feeds them to an exchange writer. The exports with a file per page take
// their names from PageFileName, which also supplies the targets of the HTML links, and they
// answer an empty list when a page cannot be written.
QString html(const QString& text)
{
    QString s = text.toHtmlEscaped();
    s.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return s;
}

// Two decimals and a point whatever the locale, as CSS needs: 12.5 gives 12.50mm.
QString mm(double v) { return QString::number(v, 'f', 2) + QStringLiteral("mm"); }

QString cellStyle(const ReportCell& c, const QRectF& r)
{
    QString s = QStringLiteral("position:absolute;left:%1;top:%2;width:%3;height:%4;overflow:hidden;")
                    .arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
    // The family asked for comes first and the one the painter would use second, so a browser
    // without the first can fall back to the look of the drawn pages.
    s += QStringLiteral("font-family:'%1','%2';font-size:%3pt;")
             .arg(c.font.family, DrawnFamily(c.font.family))
             .arg(c.font.pointSize);
    if (c.font.bold)
        s += QStringLiteral("font-weight:bold;");
    if (c.font.italic)
        s += QStringLiteral("font-style:italic;");
    if (c.font.underline)
        s += QStringLiteral("text-decoration:underline;");
    // With border-box the borders lie inside the item's rectangle instead of widening it. In the
    // flex box, justify-content places the text block across and text-align sets the wrapped lines
    // within it.
    s += QStringLiteral("display:flex;box-sizing:border-box;");
    s += c.align & Qt::AlignHCenter ? QStringLiteral("justify-content:center;text-align:center;")
         : c.align & Qt::AlignRight ? QStringLiteral("justify-content:flex-end;text-align:right;")
                                    : QStringLiteral("justify-content:flex-start;");
    // Without a top or bottom flag the text is centred vertically.
    s += c.align & Qt::AlignTop      ? QStringLiteral("align-items:flex-start;")
         : c.align & Qt::AlignBottom ? QStringLiteral("align-items:flex-end;")
                                     : QStringLiteral("align-items:center;");
    if (!c.wordWrap)
        s += QStringLiteral("white-space:nowrap;");
    const QString line = QStringLiteral("%1 solid black;").arg(mm(c.borders.width));
    if (c.borders.left)
        s += QStringLiteral("border-left:") + line;
    if (c.borders.top)
        s += QStringLiteral("border-top:") + line;
    if (c.borders.right)
        s += QStringLiteral("border-right:") + line;
    if (c.borders.bottom)
        s += QStringLiteral("border-bottom:") + line;
    return s;
}

}  // namespace

QString PageFileName(const QString& fileName, int page)
{
    if (page <= 1)
        return fileName;
    const QFileInfo info(fileName);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // Only the last suffix is split off: out/a.b.jpg becomes out/a.b_2.jpg for page 2, and a bare
    // name such as list becomes ./list_2.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('_') +
           QString::number(page) + suffix;
}

bool PrintReport(const Report& report, QPrinter& printer)
{
    // The engine's pages fill the paper: they carry their own margins.
    printer.setFullPage(true);
    ReportPrintable doc(report);
    return PrintDocument(doc, printer);
}

bool ExportPdf(const Report& report, const QString& fileName)
{
    ReportPrintable doc(report);
    // The pelor:: prefix names the function for printable documents in the outer namespace, not
    // this one for reports.
    return pelor::ExportPdf(doc, fileName);
}

QStringList ExportJpegPages(const Report& report, const QString& fileName, int dpi)
{
    ReportPrintable doc(report);
    return pelor::ExportJpegPages(doc, fileName, dpi);
}

QStringList ExportSvgPages(const Report& report, const QString& fileName)
{
    ReportPrintable doc(report);
    return pelor::ExportSvgPages(doc, fileName);
}

bool ExportXlsx(const Report& report, const QString& fileName)
{
    const ReportSheet sheet = SheetOf(report);
    auto writer = CreateExchangeWriter(ExchangeFormat::Xlsx, fileName);
    if (!writer)
        return false;
    // The report's first line heads the sheet; the lines after it are its rows.
    const QStringList first = sheet.rows.value(0);
    QList<ExchangeColumn> columns;
    // At least one column is made, so a report without lines still gives a table with one empty
    // heading; value() answers an empty string past the end of a short first line.
    for (int c = 0; c < std::max(1, sheet.columnCount); ++c)
        columns.append({first.value(c), ExchangeType::Text, 0});
    // From here on, a failed table or row discards the writer before returning; otherwise close()
    // decides the result.
    if (!writer->createTable(QStringLiteral("Sheet1"), columns)) {
        writer->discard();
        return false;
    }
    for (int r = 1; r < sheet.rows.size(); ++r) {
        QVariantList values;
        // Empty cells go over as null variants, which keeps them distinct from text.
        for (const QString& text : sheet.rows[r])
            values.append(text.isEmpty() ? QVariant() : QVariant(text));
        if (!writer->appendRow(values)) {
            writer->discard();
            return false;
        }
    }
    return writer->close();
}

QStringList ExportHtmlPages(const Report& report, const QString& fileName)
{
    QStringList files;
    const int count = report.pageCount();
    const ReportPageSetup& page = report.reportTemplate().page;
    auto link = [&](int target, const char* caption) {
        // Only the file name goes into the link, without its folder, so the pages still find each
        // other after being moved together.
        return QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(QFileInfo(PageFileName(fileName, target)).fileName().toHtmlEscaped(),
                 QString::fromUtf8(caption));
    };
    for (int i = 0; i < count; ++i) {
        const QString name = PageFileName(fileName, i + 1);
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return {};
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        // The index i counts from 0, so the previous page is number i and the next i + 2: at i = 2
        // of 5 pages they are 2 and 4. At either end the limits make the link point to the page
        // itself.
        out << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>"
            << html(report.reportTemplate().name) << "</title></head>\n<body>\n<p class=\"nav\">"
            << link(1, "第一页") << " " << link(std::max(1, i), "上一页") << " "
            << link(std::min(count, i + 2), "下一页") << " " << link(count, "最后一页")
            << "</p>\n";
        // The relative position makes this block the origin for the absolute positions of the
        // cells inside it.
        out << QStringLiteral("<div class=\"page\" style=\"position:relative;width:%1;height:%2;"
                              "border:1px solid #999;background:white\">\n")
                   .arg(mm(page.width), mm(page.height));
        int picture = 0;
        for (const PreparedItem& item : report.prepared().pages[i].items) {
            const ReportCell& c = report.cellOf(item);
            if (c.kind == ReportCell::Kind::Picture) {
                QImage image;
                const char* format = PictureFormat(item.picture);
                // A picture that cannot be recognised or decoded gets no block and uses up no
                // number.
                if (!format || !image.loadFromData(item.picture, format))
                    continue;
                const QFileInfo info(name);
                // The base name is already that of the page's own file, so for out.html the first
                // picture of page 2 is out_2_p2_1.jpg, and that of page 1 is out_p1_1.jpg.
                const QString jpeg = QStringLiteral("%1_p%2_%3.jpg")
                                         .arg(info.completeBaseName())
                                         .arg(i + 1)
                                         .arg(++picture);
                if (!image.convertToFormat(QImage::Format_RGB32)
                         .save(info.path() + QLatin1Char('/') + jpeg, "JPG", 90))
                    return {};
                out << "<img src=\"" << jpeg.toHtmlEscaped() << "\" style=\""
                    << cellStyle(c, item.rect) << "object-fit:contain\">\n";
            } else {
                // The inner span keeps the text and its line breaks together as one flex item,
                // which is then aligned as a whole.
                out << "<div style=\"" << cellStyle(c, item.rect) << "\"><span>" << html(item.text)
                    << "</span></div>\n";
            }
        }
        out << "</div>\n</body></html>\n";
        file.close();
        // Read after close(), because text can stay buffered until then and an earlier check would
        // not cover it.
        if (file.error() != QFileDevice::NoError)
            return {};
        files << name;
    }
    return files;
}

}  // namespace pelor::report
