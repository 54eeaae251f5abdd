// SPDX-License-Identifier: GPL-3.0-or-later
// A table report drawn, printed and previewed: pixel probes of a page drawn at 600 dpi, printing
// to PDF files read back by poppler, and the print preview opened on a form.
#include "platform/ScriptedPrompter.h"
#include "platform/report/bill/BillPrint.h"
#include "platform/report/forms/PrintPath.h"
#include "platform/report/forms/TBill.h"
#include "platform/report/forms/TFormPreview.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace pelor;
using namespace pelor::bill;

namespace {

constexpr int kDpi = 600;

// Table pixels on the 600 dpi page at 100 %.
int dev(int v) { return int(v * kDpi / 96.0 + 0.5); }

QImage render(TBill& b, int page = 1)
{
    // The 40 spare device pixels keep the lines on the table's right and bottom edges inside the
    // image, along with the neighbours that darkNear() reads.
    const int w = dev(b.GetWidth() + b.Print.OffsetX) + 40, h = dev(b.GetHeight() + b.Print.OffsetY) + 40;
    QImage image(w, h, QImage::Format_RGB32);
    // QImage keeps its resolution in dots per metre: 600 / 0.0254 rounds to 23622. A painter on
    // the image scales fonts given in points by it, so 12 points come to 100 pixels.
    image.setDotsPerMeterX(int(kDpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(kDpi / 0.0254 + 0.5));
    // A new QImage has undefined pixels, so without the fill dark() could find ink where nothing
    // was drawn.
    image.fill(Qt::white);
    QPainter p(&image);
    b.Printable().PrintPage(p, page, 1.0);
    return image;
}

// Grey values below 128 count as ink, which leaves out the pale edge pixels of smoothed text. The
// point must lie inside the image, as QImage::pixel() gives no meaningful value outside it.
bool dark(const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; }

// Whether a dark pixel lies within one pixel of the point (a rastered slant may miss it by one).
bool darkNear(const QImage& img, int x, int y)
{
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dark(img, x + dx, y + dy))
                return true;
    return false;
}

// The dark pixels' bounding box inside a rectangle.
QRect inked(const QImage& img, const QRect& r)
{
    // The box starts null, and uniting a null rectangle with a pixel gives that pixel. It stays
    // null when no pixel is dark, which callers test with isNull().
    QRect box;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (dark(img, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

// How many dark pixels run along a vertical line through (x, y).
int runDown(const QImage& img, int x, int y)
{
    int top = y, bottom = y;
    while (top > 0 && dark(img, x, top - 1))
        --top;
    while (bottom + 1 < img.height() && dark(img, x, bottom + 1))
        ++bottom;
    // The loops step outwards without testing the start pixel, so a light start beside a line has
    // to become 0 here. With rows 10 and 11 dark and y = 10, the result is 11 - 10 + 1 = 2.
    return dark(img, x, y) ? bottom - top + 1 : 0;
}

// The horizontal counterpart of runDown(): the length of the dark run in row y that contains x, or
// 0 if (x, y) itself is light.
int runAcross(const QImage& img, int x, int y)
{
    int left = x, right = x;
    while (left > 0 && dark(img, left - 1, y))
        --left;
    while (right + 1 < img.width() && dark(img, right + 1, y))
        ++right;
    return dark(img, x, y) ? right - left + 1 : 0;
}

// A position's device rectangle.
QRect cellRect(TBill& b, int col, int row)
{
    // A range includes both its ends, so giving the position twice asks for a single cell.
    const BillRange r = b.GetRangeRect({col, row, col, row});
    return QRect(QPoint(dev(r.Left), dev(r.Top)), QPoint(dev(r.Right), dev(r.Bottom)));
}

}  // namespace

// The default report: 6 columns of 64 pixels, bands of 50, two head rows, five body rows, a tail.
TEST(BillDrawing, MergesDiagonalsAndLineWidths)
{
    TBill b(96, nullptr);
    // Joins columns A and B over both head rows. Row 0 is the header band, so the head begins at
    // row 1.
    b.HeadBlock->MergeRange({0, 1, 1, 2});
    b.GetCellAt(2, 1)->Diagonal = true;
    b.GetCellAt(3, 1)->SlantTop = true;
    b.GetCellAt(4, 1)->SlantLeft = true;
    b.SetLineWidth(3, 8, 2);  // the tail's top edge in column D
    const QImage img = render(b);

    // No inner lines in the 2 × 2 merge; the same lines stand between unmerged cells.
    const int innerX = dev(b.ColWidths.GetEnd(0)), innerY = dev(b.RowHeights.GetEnd(1));
    EXPECT_FALSE(darkNear(img, innerX, dev(62))) << "inner vertical line of the merge";
    EXPECT_FALSE(darkNear(img, dev(30), innerY)) << "inner horizontal line of the merge";
    EXPECT_TRUE(dark(img, innerX, dev(222))) << "the same column line in the tail";
    EXPECT_TRUE(dark(img, dev(160), innerY)) << "the same row line in column C";
    // This line lies on the image's left border, where darkNear() would read column -1, so columns
    // 0 and 1 are tested directly.
    EXPECT_TRUE(dark(img, dev(0) + 1, dev(62)) || dark(img, 0, dev(62))) << "the merge's left edge";

    // The top slant runs from (0.5, 0) to (1, 1) and so passes (0.75, 0.5); the left slant runs
    // from (0, 0.5) to (1, 1) and passes (0.5, 0.75). The probes at (0.5, 0.5) would catch a slant
    // drawn as the full diagonal.
    struct Probe {
        int col;
        double fx, fy;  // the probe as fractions of the cell's rectangle
        bool ink;
        const char* what;
    } probes[] = {
        {2, 0.5, 0.5, true, "diagonal through the middle"},
        {2, 0.25, 0.25, true, "diagonal a quarter in"},
        {2, 0.75, 0.25, false, "nothing off the diagonal"},
        {3, 0.75, 0.5, true, "top slant from the top edge's middle"},
        {3, 0.5, 0.5, false, "the top slant misses the middle"},
        {4, 0.5, 0.75, true, "left slant from the left edge's middle"},
        {4, 0.5, 0.5, false, "the left slant misses the middle"},
        {5, 0.5, 0.5, false, "a plain cell"},
    };
    for (const Probe& p : probes) {
        const QRect r = cellRect(b, p.col, 1);
        const int x = r.left() + int(r.width() * p.fx), y = r.top() + int(r.height() * p.fy);
        EXPECT_EQ(darkNear(img, x, y), p.ink) << p.what;
    }

    // A top edge of width 2 is thicker than the normal one beside it.
    const int tailTop = dev(b.RowHeights.GetPos(8));
    const QRect d = cellRect(b, 3, 8), e = cellRect(b, 4, 8);
    // The expected runs are device pixels: a line width of 2 stays 2 pixels at 600 dpi, while the
    // table's outer frame is scaled by 600 / 96. The column's middle is used because no vertical
    // line crosses there.
    EXPECT_EQ(runDown(img, d.center().x(), tailTop), 2);
    EXPECT_EQ(runDown(img, e.center().x(), tailTop), 1);
}

TEST(BillDrawing, TextsAreAlignedAndLaidOutInTheirCells)
{
    // The cases give the codes: alignment 0 is left, 1 right and 2 centred, but layout 0 is top, 1
    // centred and 2 bottom. The centre has a different number in the two.
    struct Case {
        quint8 alignment, layout;
        bool right, bottom, centredX, centredY;
    } cases[] = {
        {0, 0, false, false, false, false},
        {1, 2, true, true, false, false},
        {2, 1, false, false, true, true},
    };
    for (const Case& c : cases) {
        TBill b(96, nullptr);
        // The text must fit in one half of the cell, or right-aligned ink would cross the middle.
        // The 80-pixel row is 500 device pixels high and 12-point text about 100.
        b.ColWidths.SetSize(0, 200);
        b.RowHeights.SetSize(1, 80);
        TCell* cell = b.GetCellAt(0, 1);
        cell->Text = QStringLiteral("88");
        cell->FontSize = 12;
        cell->Alignment = c.alignment;
        cell->Layout = c.layout;
        const QImage img = render(b);
        // Taking 13 device pixels off the four sides keeps the cell's border lines from being
        // counted as text.
        const QRect r = cellRect(b, 0, 1).adjusted(dev(2), dev(2), -dev(2), -dev(2));
        const QRect ink = inked(img, r);
        // A null box has left and top at 0, which would pass as left-aligned text at the top, so
        // the test must stop here.
        ASSERT_FALSE(ink.isNull()) << "no text drawn";
        const int cx = r.center().x(), cy = r.center().y();
        if (c.centredX)
            EXPECT_TRUE(ink.left() < cx && ink.right() > cx) << int(c.alignment);
        else
            EXPECT_EQ(ink.left() > cx, c.right) << "alignment " << int(c.alignment);
        if (c.centredY)
            EXPECT_TRUE(ink.top() < cy && ink.bottom() > cy) << int(c.layout);
        else
            EXPECT_EQ(ink.top() > cy, c.bottom) << "layout " << int(c.layout);
    }
}

// A band item that is not fixed shows what OnGetFooterText answers when the page is drawn. An
// empty answer leaves the place blank, as the item's own text is no fallback; a fixed item shows
// its own text and the handler is not called.
TEST(BillDrawing, BandTextsComeFromTheReportUnlessFixed)
{
    struct Case {
        bool fixed;
        QString answer;
        bool ink;
    } cases[] = {
        {false, QString(), false},
        {false, QStringLiteral("第1页"), true},
        {true, QString(), true},
    };
    for (const Case& c : cases) {
        TBill b(96, nullptr);
        auto item = std::make_unique<TFooter>();
        item->Rect = {10, 5, 200, 40};
        item->Text = QStringLiteral("单位");
        item->Fixed = c.fixed;
        // The report owns the item from here on and the local pointer is empty, so the fields are
        // set before the move.
        b.HeadItems.push_back(std::move(item));
        int asked = 0;
        b.OnGetFooterText = [&](TCustomBill&, int page, QString& text) {
            ++asked;
            EXPECT_EQ(page, 1);
            text = c.answer;
        };
        const QImage img = render(b);
        EXPECT_EQ(!inked(img, QRect(QPoint(dev(10), dev(5)), QPoint(dev(200), dev(40)))).isNull(), c.ink)
            << c.fixed << " " << c.answer.toStdString();
        // Only whether the handler is called is checked, not how many times.
        EXPECT_EQ(asked > 0, !c.fixed);
    }
}

// The offset and the frame's thickness do not follow the zoom, only the table's contents do. The
// frame is therefore found at x = 600 and 13 pixels wide at 50 % as well as at 100 %.
TEST(BillDrawing, TheFrameIsTwoScreenPixelsOnEveryDeviceAndZoom)
{
    for (const int zoom : {100, 50}) {
        TBill b(96, nullptr);
        b.Print.OffsetX = 96;  // the table starts 600 printer pixels in
        b.Print.Zoom = zoom;
        const QImage img = render(b);
        // The first term is 0, so y is dev(60) = 375 at 100 % and 187 at 50 %.
        const int y = 600 / 96 * 0 + dev(60) * zoom / 100;  // inside the first head row
        EXPECT_EQ(runAcross(img, 600, y), MulDiv(2, kDpi, 96)) << zoom;
        EXPECT_EQ(MulDiv(2, kDpi, 96), 13);
        // The table point 64 is where the zoom puts it: the column line after column A.
        const int line = 600 + dev(65) * zoom / 100;
        // dev(65) is 406, so the line is expected at 1006 for 100 % and at 803 for 50 %.
        EXPECT_TRUE(darkNear(img, line, y)) << zoom;
    }
    // On the screen the widget draws the same page 5 pixels in at its screen ratio.
    TBill screen(96, nullptr);
    screen.GetCellAt(0, 1)->Diagonal = true;
    // grab() paints the widget without showing it. Table pixels equal screen pixels at 96 dpi, so
    // the probes add the 5-pixel inset and need no dev().
    const QImage shot = screen.grab().toImage();
    EXPECT_EQ(runAcross(shot, 5, 5 + 60), 2);
    EXPECT_TRUE(darkNear(shot, 5 + 32, 5 + 62)) << "the diagonal of A1";
}

namespace {

// Writes to a PDF file, so no real printer is needed. The resolution is set explicitly because the
// preview test counts A4 as 4960 × 7015 pixels, which holds at 600 dpi.
std::unique_ptr<QPrinter> pdfPrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setOutputFileName(file);
    return printer;
}

// Returns the tool's standard output and ignores its exit code. If the tool cannot start, the
// result is empty and the callers' contains() checks fail.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A report of 12 rows, 5 to a page, with Chinese texts.
void fillReport(TBill& b)
{
    b.Caption = QStringLiteral("档案年报");
    b.SetColCountLeft(0);
    // Twelve rows at five to a page need three pages, the last with two rows of data.
    b.SetTotalRowCountBody(12);
    b.HeadBlock->MergeRange({0, 1, 5, 1});
    b.GetCellAt(0, 1)->Text = QStringLiteral("档案室基本情况");
    b.GetCellAt(0, 1)->Alignment = 2;
    // The handler captures nothing, so it can outlive this function. It asks the bill for its body
    // rows on each call, so the numbering holds when fitting changes them: page 3, row 1 gives 2 ×
    // 5 + 1 + 1 = 12.
    b.OnGetBodyCellText = [](TCustomBill& bill, int col, int row, int page, QString& text) {
        if (col == 0)
            text = QStringLiteral("第%1行").arg((page - 1) * bill.RowCountBody() + row + 1);  // row: the body row
    };
}

}  // namespace

TEST(BillPrinting, PrintsEveryPageToAPdfWithTheJobTitle)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bill.pdf"));
    TBill b(96, nullptr);
    fillReport(b);
    auto printer = pdfPrinter(file);
    ASSERT_TRUE(PrintDocument(b.Printable(), *printer));
    EXPECT_EQ(printer->docName(), QStringLiteral("报表:档案年报"));
    const QString info = run(QStringLiteral("pdfinfo"), {file});
    // The word boundary keeps a count such as 30 from passing as 3.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("报表:档案年报"))) << info.toStdString();
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("档案室基本情况"))) << text.toStdString();
    // Five rows a page; the last page holds rows 11 and 12 and then empty body rows.
    for (int row = 1; row <= 15; ++row)
        EXPECT_EQ(text.contains(QStringLiteral("第%1行").arg(row)), true) << row;
    // pdftotext ends a page with a form feed, so the split gives the pages in order, and possibly
    // one more piece after the last.
    const QStringList pages = text.split(QLatin1Char('\f'));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("第5行")) && !pages[0].contains(QStringLiteral("第6行")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("第11行")) && pages[2].contains(QStringLiteral("第12行")));
    EXPECT_EQ(pages[2].count(QStringLiteral("档案室基本情况")), 1) << "every page has the head";
    // A picture of the first printed page.
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                     file, dir.filePath(QStringLiteral("page"))});
    // pdftoppm pads the page number to the digits of the last page: three pages give page-1.png,
    // ten would give page-01.png.
    QImage page(dir.filePath(QStringLiteral("page-1.png")));
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(inked(page, page.rect()).isNull());
    // If the variable names a file, the picture is kept there; otherwise it goes with the
    // temporary folder.
    if (const QByteArray keep = qgetenv("PELOR_BILL_PAGE_PNG"); !keep.isEmpty())
        page.save(QString::fromUtf8(keep));
}

TEST(BillPrinting, TheDialogOffersThePagesAndFittingIsUndone)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bill.pdf"));
    TBill b(96, nullptr);
    fillReport(b);
    b.SetAutoFit(true);
    ASSERT_EQ(b.RowCountBody(), 5);
    int pagesOffered = 0, rowsWhileAsked = 0;
    bool rangeOffered = false;
    // The hook replaces the dialog on screen, and returning false cancels. It runs while the
    // report is fitted, so the row count is read inside it. It holds locals by reference and is
    // not owned by the test, so it must be cleared before the test returns.
    RunPrintDialog = [&](QPrintDialog& dialog) {
        pagesOffered = dialog.maxPage();
        rangeOffered = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
        rowsWhileAsked = b.RowCountBody();
        return false;
    };
    auto printer = pdfPrinter(file);
    EXPECT_FALSE(PrintDocumentWithDialog(b.Printable(), *printer));
    EXPECT_GT(rowsWhileAsked, 12) << "fitted to the A4 page";
    EXPECT_EQ(pagesOffered, 1);
    EXPECT_FALSE(rangeOffered) << "one page: no range to choose";
    EXPECT_EQ(b.RowCountBody(), 5) << "cancelled: the body rows are back";
    EXPECT_FALSE(QFile::exists(file));

    b.SetAutoFit(false);
    RunPrintDialog = [&](QPrintDialog& dialog) {
        pagesOffered = dialog.maxPage();
        rangeOffered = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
        return true;
    };
    EXPECT_TRUE(PrintDocumentWithDialog(b.Printable(), *printer));
    RunPrintDialog = nullptr;
    EXPECT_EQ(pagesOffered, 3);
    EXPECT_TRUE(rangeOffered);
    EXPECT_EQ(printer->docName(), QStringLiteral("报表:档案年报"));
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {file}).contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b"))));
}

TEST(BillPrinting, PaperCodesMapBothWays)
{
    struct Case {
        int code;
        QPageSize::PageSizeId id;
    } cases[] = {{1, QPageSize::Letter}, {5, QPageSize::Legal}, {8, QPageSize::A3}, {9, QPageSize::A4},
                 {11, QPageSize::A5},    {12, QPageSize::JisB4}, {13, QPageSize::JisB5}};
    for (const Case& c : cases) {
        EXPECT_EQ(PaperPageSize(c.code, 0, 0).id(), QPageSize(c.id).id()) << c.code;
        EXPECT_EQ(PaperCodeOf(QPageSize(c.id)).code, c.code) << c.code;
    }
    // Code 256 carries its own size in tenths of a millimetre, length before width, while QSizeF
    // puts the width first: 2500 and 1800 become 180 × 250 mm.
    const QPageSize own = PaperPageSize(256, 2500, 1800);
    EXPECT_EQ(own.size(QPageSize::Millimeter), QSizeF(180, 250));
    const PaperCode back = PaperCodeOf(own);
    EXPECT_EQ(back.code, 256);
    EXPECT_EQ(back.length, 2500);
    EXPECT_EQ(back.width, 1800);
    EXPECT_FALSE(PaperPageSize(0, 0, 0).isValid()) << "0 leaves the printer's paper";
}

namespace {

// Points the settings folder at a temporary directory for the length of a test. What one preview
// saves is then found by the next preview in the same test, and neither other tests nor the user's
// own settings are touched.
class BillPreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
        m_form.setObjectName(QStringLiteral("frmAnnual"));
        m_form.resize(900, 700);
        // The form is the Qt parent and deletes the report, so m_bill stays a plain pointer.
        m_bill = new TBill(96, &m_form);
        m_bill->setObjectName(QStringLiteral("Bill1"));
        fillReport(*m_bill);
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }
    std::unique_ptr<TFormPreview> open()
    {
        auto preview = std::make_unique<TFormPreview>(m_bill->Printable(), &m_form,
                                                      pdfPrinter(m_dir.filePath(QStringLiteral("p.pdf"))));
        preview->resize(900, 700);
        preview->show();
        return preview;
    }
    QTemporaryDir m_dir;
    QByteArray m_saved;
    QWidget m_form;
    TBill* m_bill = nullptr;
};

}  // namespace

TEST_F(BillPreviewTest, PanelsPagesAndTheZoomTypeKeptBetweenPreviews)
{
    auto pv = open();
    EXPECT_EQ(pv->windowTitle(), QStringLiteral("打印预览"));
    EXPECT_EQ(pv->PanelText(0), QStringLiteral("第 1 页"));
    EXPECT_EQ(pv->PanelText(1), QStringLiteral("共 3 页"));
    EXPECT_EQ(pv->PanelText(2), QStringLiteral("纸张大小：210x297毫米"));
    EXPECT_EQ(pv->PanelText(3), QStringLiteral("左边距：0毫米  上边距：0毫米"));
    EXPECT_EQ(pv->Mode(), ZoomMode::Actual);
    EXPECT_EQ(pv->PaintBox()->size(), QSize(4960 * 96 / 600, 7015 * 96 / 600)) << "A4 at 600 dpi in screen pixels";
    for (const char* name : {"btnActual", "btnWidth", "btnWindow", "btnFirst", "btnPrev", "btnNext", "btnLast",
                             "btnPrint", "btnSetup", "BtnExit"})
        EXPECT_NE(pv->findChild<QToolButton*>(QLatin1String(name)), nullptr) << name;
    auto* next = pv->findChild<QToolButton*>(QStringLiteral("btnNext"));
    for (int i = 0; i < 3; ++i)
        next->click();
    EXPECT_EQ(pv->CurrentPage(), 3) << "下页 at the last page stays";
    EXPECT_EQ(pv->PanelText(0), QStringLiteral("第 3 页"));
    pv->findChild<QToolButton*>(QStringLiteral("btnPrev"))->click();
    EXPECT_EQ(pv->CurrentPage(), 2);

    pv->findChild<QToolButton*>(QStringLiteral("btnWidth"))->click();
    EXPECT_EQ(pv->Mode(), ZoomMode::FitWidth);
    // The paper is 793 pixels wide at scale 1 and the window 900, so fitting the width enlarges it
    // to at most about 900 / 793 = 1.13.
    EXPECT_LT(pv->Scale(), 1.2);
    EXPECT_GT(pv->PaintBox()->width(), 800);
    pv->findChild<QToolButton*>(QStringLiteral("BtnExit"))->click();
    EXPECT_EQ(ReadZoomType(), ZoomMode::FitWidth);
    pv.reset();

    auto again = open();
    EXPECT_EQ(again->Mode(), ZoomMode::FitWidth);
    EXPECT_TRUE(again->findChild<QToolButton*>(QStringLiteral("btnWidth"))->isChecked());
    again->findChild<QToolButton*>(QStringLiteral("btnWindow"))->click();
    EXPECT_LE(again->PaintBox()->height(), 700);
    QTest::keyClick(again.get(), Qt::Key_Escape);  // Esc closes it as 退出 does
    EXPECT_EQ(ReadZoomType(), ZoomMode::FitWindow);
}

TEST_F(BillPreviewTest, ThePreviewTakesTheOwnersPlaceAndGivesTheBodyRowsBack)
{
    m_bill->SetAutoFit(true);
    m_form.show();
    TFormPreview::ShowPreview(&m_form, m_bill->Printable(), false, false);
    EXPECT_FALSE(m_form.isVisible()) << "the owner is hidden";
    auto* pv = qobject_cast<TFormPreview*>(QApplication::topLevelWidgets().last());
    // The order of the top-level windows is not fixed, so the last one may be something else and
    // the whole list is searched.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* found = qobject_cast<TFormPreview*>(w))
            pv = found;
    ASSERT_NE(pv, nullptr);
    EXPECT_GT(m_bill->RowCountBody(), 12) << "fitted to the page while open";
    EXPECT_EQ(pv->PanelText(1), QStringLiteral("共 1 页"));
    QPointer<TFormPreview> guard(pv);
    pv->close();
    // No event loop runs here, so a deletion put off by deleteLater() stays pending until it is
    // sent by hand. After this pv must not be used; the QPointer tells that the object is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "the preview frees itself";
    EXPECT_TRUE(m_form.isVisible());
    EXPECT_EQ(m_bill->RowCountBody(), 5);
}

TEST_F(BillPreviewTest, SavedSettingsAreReadByTheNextComponent)
{
    ScriptedPrompter prompter;
    m_bill->prompter = &prompter;
    auto pv = open();
    // The spin box changes the report at once. The other fields are set directly, since the save
    // button stores what Print holds when it is pressed.
    pv->findChild<QSpinBox*>(QStringLiteral("SpinZoom"))->setValue(80);
    EXPECT_EQ(m_bill->Print.Zoom, 80);
    m_bill->Print.OffsetX = 40;
    m_bill->Print.OffsetY = 30;
    m_bill->Print.Orientation = 1;
    m_bill->Print.PaperSize = 256;
    m_bill->Print.PaperLength = 2500;
    m_bill->Print.PaperWidth = 1800;
    pv->findChild<QPushButton*>(QStringLiteral("btnSaveConfig"))->click();
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("打印设置保存成功!")));

    // It has the same object name as the saved report, which is how the settings are found. Being
    // a local, it is destroyed before the form, so its parent does not delete it.
    TBill next(96, &m_form);
    next.setObjectName(QStringLiteral("Bill1"));
    next.Loaded();
    EXPECT_EQ(next.Print.OffsetX, 40);
    EXPECT_EQ(next.Print.OffsetY, 30);
    EXPECT_EQ(next.Print.Zoom, 80);
    EXPECT_EQ(next.Print.Orientation, 1);
    EXPECT_EQ(next.Print.PaperSize, 256);
    EXPECT_EQ(next.Print.PaperLength, 2500);
    EXPECT_EQ(next.Print.PaperWidth, 1800);

    TBill other(96, &m_form);  // no key of its own: its settings stay
    other.setObjectName(QStringLiteral("Bill2"));
    other.Print.OffsetX = 7;
    other.Loaded();
    EXPECT_EQ(other.Print.OffsetX, 7);
    EXPECT_EQ(other.Print.Zoom, 100);
}

namespace {

void moveTo(QWidget* box, const QPoint& at, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), box->mapToGlobal(QPointF(at)), Qt::NoButton, buttons, {});
    QApplication::sendEvent(box, &move);
}

}  // namespace

TEST_F(BillPreviewTest, AutoFitAndDraggingTheMargins)
{
    auto pv = open();
    const QRectF area = pv->PrintableArea();
    // Wider than the paper: the width limits the zoom, which rounds up to 50 %.
    const int wanted = int(std::ceil(area.width() * 100 / 49.6));
    // Column F takes up what the other five leave of the wanted width. With an area of 793, wanted
    // is 1599 and 793 / 1599 is 49.59 %, rounded up to 50. The table is then slightly wider than
    // the area, so no left offset remains.
    m_bill->ColWidths.SetSize(5, wanted - (m_bill->GetWidth() - m_bill->ColWidths.GetSize(5)));
    ASSERT_EQ(m_bill->GetWidth(), wanted);
    pv->findChild<QPushButton*>(QStringLiteral("btnFit"))->click();
    EXPECT_EQ(m_bill->Print.Zoom, 50);
    EXPECT_EQ(m_bill->Print.OffsetX, 0);
    EXPECT_GT(m_bill->Print.OffsetY, 0) << "centred in the height";
    EXPECT_EQ(pv->findChild<QSpinBox*>(QStringLiteral("SpinZoom"))->value(), 50);

    QWidget* box = pv->PaintBox();
    // The margin is counted from the printable area's left edge; Scale() turns the sum into pixels
    // of the box, which is where the margin line is grabbed.
    const int lineX = int(std::lround((area.left() + pv->Margins().x()) * pv->Scale()));
    const int y = box->height() - 20;
    moveTo(box, QPoint(lineX + 1, y), Qt::NoButton);
    EXPECT_EQ(box->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(lineX + 1, y));
    moveTo(box, QPoint(lineX + 96, y), Qt::LeftButton);
    EXPECT_NEAR(pv->Margins().x(), 96, 1);
    EXPECT_EQ(pv->PanelText(3), MarginsText(pv->Margins().x(), pv->Margins().y(), 96));
    // While dragging, only the preview's own margin moves; the report's offset must not change
    // before the release.
    EXPECT_EQ(m_bill->Print.OffsetX, 0) << "taken on release";
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(box->width() - 1, y));
    EXPECT_EQ(m_bill->Print.OffsetX, int(std::floor(area.width()))) << "stops at the printable width";
    EXPECT_EQ(pv->Margins().x(), m_bill->Print.OffsetX);

    moveTo(box, QPoint(box->width() / 3, y), Qt::NoButton);
    EXPECT_EQ(box->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(BillPreviewTest, SetUpTakesThePrintersPaperAndPrintingLeavesThePreviewFitted)
{
    auto pv = open();
    // This hook belongs to the preview, unlike the global RunPrintDialog, so it needs no clearing
    // at the end. It changes the printer as a user would, and true accepts the change.
    pv->RunSetupDialog = [](QPrinter& printer) {
        printer.setPageSize(QPageSize(QPageSize::A3));
        printer.setPageOrientation(QPageLayout::Landscape);
        return true;
    };
    pv->findChild<QToolButton*>(QStringLiteral("btnSetup"))->click();
    EXPECT_EQ(m_bill->Print.PaperSize, 8);
    // A3 has a code of its own, 8, so no length or width is stored with it.
    EXPECT_EQ(m_bill->Print.PaperLength, 0);
    EXPECT_EQ(m_bill->Print.PaperWidth, 0);
    EXPECT_EQ(m_bill->Print.Orientation, 1);
    EXPECT_EQ(pv->PanelText(2), QStringLiteral("纸张大小：420x297毫米"));
    EXPECT_GT(pv->PaperPixels().width(), pv->PaperPixels().height());
    pv->RunSetupDialog = [](QPrinter&) { return false; };  // cancelled: nothing changes
    pv->findChild<QToolButton*>(QStringLiteral("btnSetup"))->click();
    EXPECT_EQ(m_bill->Print.PaperSize, 8);

    m_bill->SetAutoFit(true);
    pv->SetMode(ZoomMode::Actual);
    int rowsWhilePrinting = 0;
    RunPrintDialog = [&](QPrintDialog&) {
        rowsWhilePrinting = m_bill->RowCountBody();
        return true;
    };
    EXPECT_TRUE(pv->Print());
    RunPrintDialog = nullptr;
    EXPECT_GT(rowsWhilePrinting, 5) << "fitted to the A3 page";
    EXPECT_TRUE(QFile::exists(m_dir.filePath(QStringLiteral("p.pdf"))));
    pv->close();
    EXPECT_EQ(m_bill->RowCountBody(), 5);
}
