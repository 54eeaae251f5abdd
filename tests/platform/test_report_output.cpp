// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/exchange/ExchangeFile.h"
#include "platform/report/forms/ReportExports.h"
#include "platform/report/forms/ReportPainter.h"
#include "platform/report/forms/ReportRender.h"
#include "platform/report/forms/TReportPreview.h"
#include "report_samples.h"

#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace pelor::report {
namespace {

using pelor::ExchangeFormat;
using pelor::OpenExchangeReader;

using test::CatalogueTemplate;
using test::TitleRows;

// Sends prepared reports through every output the tests know: PDF, printer, JPEG, SVG, HTML,
// workbook and the preview window. Most tests start from one sample of sixty rows, which fills two
// pages, write into a temporary directory and read the result back with an outside tool or as an
// image. Tests that need such a tool skip when it is missing. The preview tests share a fixture in
// which the file, printer and open steps are replaced by scripted ones, so no dialog appears. A
// report has to be prepared before it is exported or previewed.
std::unique_ptr<Report> Sixty()
{
    auto r = std::make_unique<Report>();
    r->setTemplate(CatalogueTemplate());
    r->setRows([] { return TitleRows(60); });
    EXPECT_TRUE(r->prepare());
    return r;
}

// The text poppler reads out of a PDF, page by page (form feeds between pages).
QString PdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A tool that does not start, runs longer than a minute or reports an error gives an empty
    // text, which then fails the caller's checks. The exit code means something only after the
    // process has finished, so the wait comes first.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Lets a test skip where the tool is missing from the search path. Without this check the empty
// text from PdfText would look like an export that lost its contents.
bool HasPdfText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// Counts pixels darker than the paper in an image.
int InkPixels(const QImage& image, const QRect& area = {})
{
    // A null rectangle, the default, stands for the whole image. A given one must lie inside the
    // image, since the pixels are read without a bounds check here.
    const QRect r = area.isNull() ? image.rect() : area;
    int n = 0;
    // The right and bottom of a QRect are the last pixels inside it, hence the inclusive
    // comparisons.
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // White paper has grey value 255. The limit of 160 also leaves out the pale edge
            // pixels of smoothed text.
            if (qGray(image.pixel(x, y)) < 160)
                ++n;
        }
    }
    return n;
}

TEST(ReportFonts, TheOriginalDesktopsChineseFamiliesFallBackToAnInstalledChineseFont)
{
    // A precondition of the machine, not of the code under test: with no Chinese font installed
    // there is nothing to fall back to.
    ASSERT_FALSE(QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
        << "the test command installs a Chinese font";
    for (const char* family : {"宋体", "黑体", "仿宋_GB2312"}) {
        // The name drawn must both exist and cover Simplified Chinese. An installed Latin font
        // would pass the first check and still print no Chinese.
        const QString drawn = DrawnFamily(QString::fromUtf8(family));
        EXPECT_TRUE(QFontDatabase::hasFamily(drawn)) << family << " -> " << qPrintable(drawn);
        EXPECT_TRUE(QFontDatabase::writingSystems(drawn).contains(QFontDatabase::SimplifiedChinese))
            << family;
    }
}

TEST(ReportPdf, ThePdfHoldsTheChineseTextsOfEveryPage)
{
    if (!HasPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    auto r = Sixty();
    const QString pdf = dir.filePath(QStringLiteral("目录.pdf"));
    ASSERT_TRUE(ExportPdf(*r, pdf));
    const QString text = PdfText(pdf);
    // pdftotext ends each page with a form feed, so the piece after the last one is empty and is
    // dropped; the rest are the pages in order.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << qPrintable(text);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("文件目录")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("关于档案工作的通知1")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("1/2")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("题名")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("关于档案工作的通知60")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("2/2")));
    // An A4 page, as the template sets it.
    QProcess info;
    // pdfinfo comes with the same poppler tools as pdftotext, so the check at the top covers it as
    // well.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    // The word boundary keeps a count such as 21 from passing as 2.
    EXPECT_TRUE(out.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << qPrintable(out);
    EXPECT_TRUE(out.contains(QStringLiteral("(A4)"))) << qPrintable(out);
}

TEST(ReportPdf, PrintingDrawsThroughTheSamePainter)
{
    if (!HasPdfText())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    auto r = Sixty();
    // A printer that writes a PDF needs no device, and its output can be read back like that of
    // the export.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    ASSERT_TRUE(PrintReport(*r, printer));
    const QString text = PdfText(printer.outputFileName());
    // Row 39 is the last on page 1 and 2/2 stands at the foot of page 2, so the two checks
    // together show that both pages were printed.
    EXPECT_TRUE(text.contains(QStringLiteral("关于档案工作的通知39")));
    EXPECT_TRUE(text.contains(QStringLiteral("2/2")));
}

TEST(ReportPictures, JpegAndSvgExportsWriteAPicturePerPage)
{
    QTemporaryDir dir;
    auto r = Sixty();
    // The first page keeps the name asked for and later pages get _2, _3 and so on before the
    // extension.
    const QStringList jpegs = ExportJpegPages(*r, dir.filePath(QStringLiteral("page.jpg")), 100);
    ASSERT_EQ(jpegs, (QStringList{dir.filePath(QStringLiteral("page.jpg")),
                                  dir.filePath(QStringLiteral("page_2.jpg"))}));
    QImage first(jpegs[0]);
    ASSERT_FALSE(first.isNull());
    // A width of 210 mm at 100 dots per inch is 210 / 25.4 * 100, about 827 pixels; the margin of
    // 2 allows for rounding.
    EXPECT_NEAR(first.width(), 210 / 25.4 * 100, 2);
    EXPECT_GT(InkPixels(first), 1000) << "the page has text and borders on it";
    const QStringList svgs = ExportSvgPages(*r, dir.filePath(QStringLiteral("page.svg")));
    ASSERT_EQ(svgs.size(), 2);
    QFile svg(svgs[1]);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString body = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(body.contains(QStringLiteral("<svg")));
    // Looks for the text in the SVG source itself, which works only if glyphs are not turned into
    // outlines.
    EXPECT_TRUE(body.contains(QStringLiteral("关于档案工作的通知60"))) << "texts stay texts";
}

TEST(ReportPictures, ABlobPictureIsDrawnInItsCell)
{
    QImage black(40, 20, QImage::Format_RGB32);
    black.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(black.save(&buffer, "PNG"));
    ReportTemplate t = CatalogueTemplate();
    ReportCell picture;
    picture.kind = ReportCell::Kind::Picture;
    picture.rect = QRectF(0, 0, 40, 20);
    picture.field = QStringLiteral("照片");
    // The band is made as high as the picture, 20 mm, so the cells of the two rows stand directly
    // below each other.
    t.bands[2] = {BandKind::MasterData, 20, {picture}};
    Report r;
    r.setTemplate(t);
    // The bytes are captured by copy, because the report keeps the factory and may call it again.
    r.setRows([png] {
        return std::make_unique<MemoryRows>(QStringList{QStringLiteral("照片")},
                                            QList<QVariantList>{{png}, {QByteArray("not a picture")}});
    });
    ASSERT_TRUE(r.prepare());
    const double dpi = 50.8;  // 2 dots per millimetre
    const QImage page = RenderPage(r, 0, dpi);
    // The first row's cell (40 x 20 mm at 10 + 40 mm down) is black; the second's stays white.
    EXPECT_GT(InkPixels(page, QRect(22, 82, 76, 36)), 76 * 36 * 9 / 10);
    EXPECT_EQ(InkPixels(page, QRect(22, 122, 76, 36)), 0);
    // The HTML export writes the picture as a JPEG beside its page.
    QTemporaryDir dir;
    ASSERT_EQ(ExportHtmlPages(r, dir.filePath(QStringLiteral("r.html"))).size(), 1);
    // The name gives the page and then the picture's number on it. The undecodable second picture
    // gets no file.
    EXPECT_FALSE(QImage(dir.filePath(QStringLiteral("r_p1_1.jpg"))).isNull());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("r_p1_2.jpg"))));
}

TEST(ReportHtml, PagesLinkToTheFirstPriorNextAndLastPage)
{
    ReportTemplate t = CatalogueTemplate();
    Report r;
    r.setTemplate(t);
    r.setRows([] { return TitleRows(120); });
    ASSERT_TRUE(r.prepare());
    // Three pages are needed so that the middle one has neighbours on both sides and all four
    // links lead somewhere else.
    ASSERT_EQ(r.pageCount(), 3);
    QTemporaryDir dir;
    const QStringList files = ExportHtmlPages(r, dir.filePath(QStringLiteral("目录.html")));
    ASSERT_EQ(files.size(), 3);
    EXPECT_EQ(files[2], dir.filePath(QStringLiteral("目录_3.html")));
    auto read = [](const QString& name) {
        QFile f(name);
        // EXPECT and not ASSERT, because the lambda returns a value. A file that cannot be opened
        // is reported and reads as empty.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(name);
        return QString::fromUtf8(f.readAll());
    };
    const QString second = read(files[1]);
    // On page 2 of 3 the first and the prior page are the same file, as are the next and the last.
    // The links carry bare file names, so the pages work in whatever directory they are put.
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"目录.html\">第一页</a>")));
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"目录.html\">上一页</a>")));
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"目录_3.html\">下一页</a>")));
    EXPECT_TRUE(second.contains(QStringLiteral("<a href=\"目录_3.html\">最后一页</a>")));
    EXPECT_TRUE(second.contains(QStringLiteral("2/3")));
    // Every link names a file that was written.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QString& f : files) {
        for (const auto& m : href.globalMatch(read(f)))
            EXPECT_TRUE(QFile::exists(dir.filePath(m.captured(1)))) << qPrintable(m.captured(1));
    }
    // Texts are escaped.
    Report odd;
    odd.setTemplate(t);
    odd.setRows([] {
        return std::make_unique<MemoryRows>(
            QStringList{QStringLiteral("DID"), QStringLiteral("文件_题名")},
            QList<QVariantList>{{1, QStringLiteral("<b>&\"通知\"")}});
    });
    ASSERT_TRUE(odd.prepare());
    ExportHtmlPages(odd, dir.filePath(QStringLiteral("odd.html")));
    EXPECT_TRUE(read(dir.filePath(QStringLiteral("odd.html")))
                    .contains(QStringLiteral("&lt;b&gt;&amp;&quot;通知&quot;")));
}

class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The report comes first because the preview is built on it and on the scripted file
        // choice.
        report = Sixty();
        preview = std::make_unique<TReportPreview>(*report, files);
    }
    QToolButton* button(const char* name)
    {
        // Gives null for an unknown name, and the tests click the result directly, so the names
        // must match those in the window.
        return preview->findChild<QToolButton*>(QLatin1String(name));
    }
    QString pageLabel() { return preview->findChild<QLabel*>(QStringLiteral("lblPage"))->text(); }

    // The preview works on this very report, so a page set-up made there shows here. Members are
    // destroyed in reverse order: with the preview declared last, it goes before the report and
    // the file choice.
    std::unique_ptr<Report> report;
    // Answers file choices from the queued names in place of a dialog and counts how often it was
    // asked. With nothing queued the choice counts as cancelled.
    ScriptedFileChoice files;
    std::unique_ptr<TReportPreview> preview;
};

TEST_F(PreviewTest, ButtonsPageThroughThePreparedPages)
{
    // The label counts pages from 1, while currentPage counts from 0.
    EXPECT_EQ(pageLabel(), QStringLiteral("第1页/共2页"));
    button("btnNext")->click();
    EXPECT_EQ(preview->currentPage(), 1);
    button("btnNext")->click();
    EXPECT_EQ(preview->currentPage(), 1) << "no page after the last";
    EXPECT_EQ(pageLabel(), QStringLiteral("第2页/共2页"));
    button("btnFirst")->click();
    EXPECT_EQ(preview->currentPage(), 0);
    button("btnPrior")->click();
    EXPECT_EQ(preview->currentPage(), 0);
    button("btnLast")->click();
    EXPECT_EQ(preview->currentPage(), 1);
}

TEST_F(PreviewTest, ZoomScalesThePageShown)
{
    const int width100 = preview->pageView()->pixmap().width();
    // At 100% the page is shown at 96 dots per inch: 210 / 25.4 * 96 is about 794 pixels.
    EXPECT_NEAR(width100, 210 / 25.4 * 96, 2);
    auto* zoom = preview->findChild<QComboBox*>(QStringLiteral("cmbZoom"));
    ASSERT_TRUE(zoom);
    const int i200 = zoom->findText(QStringLiteral("200%"));
    ASSERT_GE(i200, 0);
    zoom->setCurrentIndex(i200);
    // Setting the index in code does not send activated, which Qt keeps for a choice made by the
    // user, so the test sends it itself.
    emit zoom->activated(i200);
    EXPECT_DOUBLE_EQ(preview->zoom(), 2.0);
    EXPECT_NEAR(preview->pageView()->pixmap().width(), 2 * width100, 2);
}

TEST_F(PreviewTest, FindGoesToThePageHoldingTheTextAndOnToTheNextHit)
{
    // Page 1 holds rows 1 to 39, so row 55 is on the second page, index 1.
    EXPECT_TRUE(preview->find(QStringLiteral("通知55")));
    EXPECT_EQ(preview->currentPage(), 1);
    // Kept with the mark on row 55, to be compared once other searches have moved the mark away
    // and back.
    const QImage marked = preview->pageImage();
    EXPECT_TRUE(preview->find(QStringLiteral("2/2")));
    EXPECT_EQ(preview->currentPage(), 1);
    // "题名" is in both page headers: the second search goes on to the next page, then round.
    ASSERT_TRUE(preview->find(QStringLiteral("题名")));
    // The page of the first hit is noted instead of assumed, since it depends on where the search
    // before it ended. The text is on both pages, so the next search must land on the other one.
    const int firstHit = preview->currentPage();
    ASSERT_TRUE(preview->find(QStringLiteral("题名")));
    EXPECT_NE(preview->currentPage(), firstHit);
    EXPECT_FALSE(preview->find(QStringLiteral("没有这样的字")));
    // The hit is marked on the page.
    preview->find(QStringLiteral("通知55"));
    // Compared with the same page rendered at the same 96 dots per inch but without a mark, so the
    // highlight is the only difference expected.
    EXPECT_NE(preview->pageImage(), RenderPage(*report, 1, 96)) << "the hit is highlighted";
    EXPECT_EQ(marked, preview->pageImage());
}

TEST_F(PreviewTest, APageSetUpPreparesTheRowsAgainOnTheNewPage)
{
    ReportPageSetup landscape = report->reportTemplate().page;
    landscape.landscape = true;
    std::swap(landscape.width, landscape.height);
    ASSERT_TRUE(preview->applyPageSetup(landscape));
    // The first landscape page takes 25 rows of 6 mm. A second cannot hold the other 35, as no
    // more than 31 fit above its footer, so a third is needed.
    EXPECT_EQ(report->pageCount(), 3);
    EXPECT_NEAR(preview->pageView()->pixmap().width(), 297 / 25.4 * 96, 2);
    EXPECT_TRUE(pageLabel().endsWith(QStringLiteral("共3页")));
}

TEST_F(PreviewTest, PrintSaveAndExportsWriteTheirFiles)
{
    QTemporaryDir dir;
    // Replaces the printer dialog with a printer that writes to a file. The preview takes over the
    // printer returned; a null pointer means the user cancelled.
    preview->choosePrinter = [&](QWidget*) {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        return p;
    };
    EXPECT_TRUE(preview->print());
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("printed.pdf"))).size(), 1000);
    // A cancelled printer prints nothing.
    preview->choosePrinter = [](QWidget*) { return std::unique_ptr<QPrinter>(); };
    EXPECT_FALSE(preview->print());

    files.queue(dir.filePath(QStringLiteral("a.pdf")));
    // Each export asks for a name and takes the next one queued, so every queue call has to come
    // before its export.
    EXPECT_TRUE(preview->savePdf());
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("a.pdf"))).size(), 1000);
    files.queue(dir.filePath(QStringLiteral("a.html")));
    EXPECT_TRUE(preview->exportHtml());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a_2.html"))));
    files.queue(dir.filePath(QStringLiteral("a.jpg")));
    EXPECT_TRUE(preview->exportJpeg());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a_2.jpg"))));
    files.queue(dir.filePath(QStringLiteral("a.svg")));
    EXPECT_TRUE(preview->exportSvg());
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a_2.svg"))));
    // A cancelled file choice writes nothing.
    EXPECT_FALSE(preview->savePdf());
    // Four exports and the cancelled save make five questions. Printing asks for a printer and not
    // for a file, so it does not count.
    EXPECT_EQ(files.asked(), 5);
}

// The rows of a workbook's first sheet as tab-separated texts (read by Python's zipfile, so that
// empty cells keep their place).
QStringList SheetLines(const QString& xlsx)
{
    // Cells are looked up by their column letters, because a workbook may leave out empty cells
    // and counting them would shift the texts. A value may be an index into the shared strings, an
    // inline text or a plain number, and all three are handled. Only columns A and B are printed,
    // which is as wide as the sample report gets.
    static const char* const script = R"(
import sys, zipfile, re, xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
strings = []
if 'xl/sharedStrings.xml' in z.namelist():
    for si in ET.fromstring(z.read('xl/sharedStrings.xml')).findall('m:si', ns):
        strings.append(''.join(t.text or '' for t in si.iter('{%s}t' % ns['m'])))
for row in ET.fromstring(z.read('xl/worksheets/sheet1.xml')).iter('{%s}row' % ns['m']):
    cells = {}
    for c in row.findall('m:c', ns):
        col = re.match('[A-Z]+', c.get('r')).group(0)
        v = c.find('m:v', ns)
        text = c.find('m:is/m:t', ns)
        value = strings[int(v.text)] if c.get('t') == 's' and v is not None else (text.text if text is not None else (v.text if v is not None else ''))
        cells[col] = value
    print('\t'.join([cells.get('A', ''), cells.get('B', '')]))
)";
    QProcess p;
    p.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), xlsx});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    // The last line break leaves an empty piece, which is dropped. A row with two empty cells
    // still prints its tab, so it is kept and the line numbers stay right.
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(ReportWorkbook, TheXlsxExportIsOneSheetOfTheReportsLines)
{
    if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
        GTEST_SKIP() << "python3 reads the workbook back";
    QTemporaryDir dir;
    auto r = Sixty();
    const QString name = dir.filePath(QStringLiteral("目录.xlsx"));
    ASSERT_TRUE(ExportXlsx(*r, name));
    const QStringList lines = SheetLines(name);
    // The title heads the sheet; then page 1's header, 39 rows and footer, page 2's header, 21
    // rows and footer.
    ASSERT_EQ(lines.size(), 1 + 2 + 39 + 2 + 21);
    EXPECT_EQ(lines[0], QStringLiteral("文件目录\t"));
    EXPECT_EQ(lines[1], QStringLiteral("序号\t题名"));
    EXPECT_EQ(lines[2], QStringLiteral("1\t关于档案工作的通知1"));
    EXPECT_EQ(lines[41], QStringLiteral("1/2\t"));
    EXPECT_EQ(lines[63], QStringLiteral("60\t关于档案工作的通知60"));
    EXPECT_EQ(lines.last(), QStringLiteral("2/2\t"));
    // The exchange files' own reader opens it as a workbook.
    QString error;
    EXPECT_TRUE(OpenExchangeReader(ExchangeFormat::Xlsx, name, QStringLiteral("Sheet1"), &error))
        << qPrintable(error);
}

TEST_F(PreviewTest, TheSpreadsheetExportIsOpenedAfterwards)
{
    QStringList opened;
    QString written;
    // Both steps are replaced: nothing is written and no program is started, so the paths used
    // here need not exist. The opened names are collected to show that the file opened is the one
    // exported.
    preview->openFile = [&](const QString& name) { opened << name; };
    preview->xlsxExport = [&](const Report&, const QString& name) {
        written = name;
        return true;
    };
    files.queue(QStringLiteral("/tmp/目录.xlsx"));
    EXPECT_TRUE(preview->exportXlsx());
    EXPECT_EQ(written, QStringLiteral("/tmp/目录.xlsx"));
    EXPECT_EQ(opened, QStringList{QStringLiteral("/tmp/目录.xlsx")});
    // A failed export opens nothing.
    preview->xlsxExport = [](const Report&, const QString&) { return false; };
    files.queue(QStringLiteral("/tmp/b.xlsx"));
    EXPECT_FALSE(preview->exportXlsx());
    // Still the one entry from the successful export: opening depends on the result of the export,
    // not just on a name having been chosen.
    EXPECT_EQ(opened.size(), 1);
}

}  // namespace
}  // namespace pelor::report
