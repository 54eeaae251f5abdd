// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of printing a table report, without a printer: millimetre texts, where a page
// starts on a device, fitting the body to the page, the preview's placements, the automatic fit,
// dragged margins, and the per-user print settings.
#include "platform/report/bill/BillPrint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

using namespace pelor::bill;

TEST(BillPrintGeometry, DevicePixelsBecomeMillimetresAndScreenPixels)
{
    struct Case {
        int pixels, ppi, mm;
    } cases[] = {{2100, 300, 178}, {4960, 600, 210}, {7016, 600, 297}, {96, 96, 25}, {0, 300, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PixelsToMillimetres(c.pixels, c.ppi), c.mm) << c.pixels << " at " << c.ppi;
    EXPECT_EQ(PaperSizeText(2100, 3300, 300, 300), QStringLiteral("纸张大小：178x279毫米"));
    EXPECT_EQ(MarginsText(96, 48, 96), QStringLiteral("左边距：25毫米  上边距：13毫米"));
    EXPECT_EQ(DeviceToScreen(6000, 96, 600), 960);
    EXPECT_EQ(DeviceToScreen(1, 96, 600), 0);
}

TEST(BillPrintGeometry, APageStartsAtTheMarginsInDevicePixelsAndScalesByTheZoom)
{
    BillPrintSettings s;
    s.Zoom = 50;
    s.OffsetX = 96;
    s.OffsetY = 48;
    const QPoint origin = PrintOrigin(s, 600, 600, 96, 1.0);
    EXPECT_EQ(origin, QPoint(600, 300)) << "the margins are not zoomed";
    DrawContext ctx;
    ctx.DevicePpiX = ctx.DevicePpiY = 600;
    ctx.ScreenPpi = 96;
    ctx.DrawRatio = 1.0 * s.Zoom;
    EXPECT_EQ(ctx.XToDevice(64), 200) << "table x 64 lies 200 printer pixels right of the start";
    // In the preview the margins scale with the paper.
    EXPECT_EQ(PrintOrigin(s, 96, 96, 96, 0.5), QPoint(48, 24));
}

TEST(BillPrintFit, TheBodyTakesTheRowsThePrintablePageHolds)
{
    TCustomBill b;
    b.SetColCountLeft(0);
    b.SetAutoFit(true);
    ASSERT_TRUE(b.FittingApplies());
    b.BeginPrint();
    b.FitPage(1000);
    EXPECT_EQ(b.RowCountBody(), 36);
    b.FitPage(1000 - 23 * 36);  // room for no body row: one is kept
    EXPECT_EQ(b.RowCountBody(), 1);
    b.FitPage(100);  // less than the other rows: left as it is
    EXPECT_EQ(b.RowCountBody(), 1);
    b.Print.Zoom = 50;
    b.Print.OffsetY = 100;
    b.FitPage(1000);  // ((1000 - 100) × 100 − 171 × 50) ÷ (23 × 50)
    EXPECT_EQ(b.RowCountBody(), 70);
    b.EndPrint();
    EXPECT_EQ(b.RowCountBody(), 5) << "printing gives the body rows back";

    TCustomBill left;  // a left column: fitting does not apply
    left.SetAutoFit(true);
    left.SetColCountLeft(1);
    ASSERT_EQ(left.ColCountLeft(), 1);
    ASSERT_FALSE(left.FittingApplies());
    left.BeginPrint();
    left.FitPage(1000);
    EXPECT_EQ(left.RowCountBody(), 5);
    left.EndPrint();
    EXPECT_EQ(left.RowCountBody(), 5);

    TCustomBill manual;  // no AutoFit
    manual.SetColCountLeft(0);
    manual.BeginPrint();
    manual.FitPage(1000);
    EXPECT_EQ(manual.RowCountBody(), 5);
}

TEST(BillPrintPreview, ThePaperIsPlacedForEachZoomMode)
{
    // A4 at 96 ppi is 794 × 1123 screen pixels.
    struct Case {
        ZoomMode mode;
        int clientW, clientH;
        QRect rect;
        double scale;
    } cases[] = {
        {ZoomMode::Actual, 600, 400, QRect(10, 10, 794, 1123), 1.0},
        // Taller than the window: the width gives way to the vertical bar.
        {ZoomMode::FitWidth, 417, 300, QRect(10, 10, 380, 537), 380.0 / 794},
        // Short enough: no bar.
        {ZoomMode::FitWidth, 417, 600, QRect(10, 10, 397, 562), 397.0 / 794},
        // Limited by the height, centred.
        {ZoomMode::FitWindow, 800, 581, QRect(202, 10, 396, 561), 396.0 / 794},
        // Limited by the width.
        {ZoomMode::FitWindow, 417, 800, QRect(10, 10, 397, 561), 397.0 / 794},
    };
    for (const Case& c : cases) {
        const PaperPlacement p = PlacePaper(c.mode, c.clientW, c.clientH, 794, 1123, 17);
        EXPECT_EQ(p.rect, c.rect) << int(c.mode) << " " << c.clientW << "x" << c.clientH;
        EXPECT_DOUBLE_EQ(p.scale, c.scale) << int(c.mode);
    }
}

TEST(BillPrintPreview, AutoFitAndDraggedMargins)
{
    // Wider than the paper: below 100 %, no left margin.
    const AutoFitResult wide = AutoFitTable(700, 1000, 1400, 300);
    EXPECT_EQ(wide.zoom, 50);
    EXPECT_EQ(wide.left, 0);
    EXPECT_EQ(wide.top, 425);
    // Small: grows, centred.
    const AutoFitResult small = AutoFitTable(700, 1000, 350, 250);
    EXPECT_EQ(small.zoom, 200);
    EXPECT_EQ(small.left, 0);
    EXPECT_EQ(small.top, 250);
    // Beyond the spin box's range the zoom is kept in it and the margins follow what it keeps.
    const AutoFitResult tiny = AutoFitTable(700, 1000, 10, 10);
    EXPECT_EQ(tiny.zoom, 500);
    EXPECT_EQ(tiny.left, 325);
    const AutoFitResult huge = AutoFitTable(700, 1000, 70000, 100);
    EXPECT_EQ(huge.zoom, 10);
    EXPECT_EQ(huge.left, 0);

    EXPECT_EQ(DraggedMargin(110, 10, 2.0), 50);
    EXPECT_EQ(DraggedMargin(111, 10, 2.0), 51) << "rounded up";
    EXPECT_EQ(DraggedMargin(5, 10, 1.0), -5);
    EXPECT_EQ(ClampMargin(-5, 700.5), 0);
    EXPECT_EQ(ClampMargin(300, 700.5), 300);
    EXPECT_EQ(ClampMargin(900, 700.5), 700) << "past the printable width it stops at it";
}

class BillPrintSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_saved = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_saved); }
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

TEST_F(BillPrintSettingsTest, SettingsAreWrittenAndReadUnderTheComponentsKey)
{
    EXPECT_TRUE(BillSettingsFile().startsWith(m_dir.path()));
    const QString group = BillSettingsGroup(QStringLiteral("pelor"), QStringLiteral("frmAnnual"), QStringLiteral("Bill1"));
    EXPECT_EQ(group, QStringLiteral("SOFTWARE/QV/Bill/pelor-frmAnnual-Bill1"));
    BillPrintSettings written{1, 40, 30, 256, 2970, 2100, 80};
    WritePrintSettings(group, written);
    {
        QSettings ini(BillSettingsFile(), QSettings::IniFormat);
        ini.beginGroup(group);
        EXPECT_EQ(ini.childKeys().size(), 7);
        EXPECT_EQ(ini.value("DX").toInt(), 40);
        EXPECT_EQ(ini.value("Orient").toInt(), 1);
        EXPECT_EQ(ini.value("PaperWidth").toInt(), 2100);
    }
    BillPrintSettings read;
    ReadPrintSettings(group, read);
    EXPECT_EQ(read.OffsetX, 40);
    EXPECT_EQ(read.OffsetY, 30);
    EXPECT_EQ(read.Zoom, 80);
    EXPECT_EQ(read.Orientation, 1);
    EXPECT_EQ(read.PaperSize, 256);
    EXPECT_EQ(read.PaperLength, 2970);
    EXPECT_EQ(read.PaperWidth, 2100);

    // A missing key leaves everything; a missing value ends reading, keeping what was read.
    BillPrintSettings untouched{0, 5, 6, 9, 0, 0, 100};
    BillPrintSettings missing = untouched;
    ReadPrintSettings(BillSettingsGroup("pelor", "frmOther", "Bill1"), missing);
    EXPECT_EQ(missing.OffsetX, 5);
    EXPECT_EQ(missing.PaperSize, 9);
    {
        QSettings ini(BillSettingsFile(), QSettings::IniFormat);
        ini.setValue("SOFTWARE/QV/Bill/pelor-frmPart-Bill1/DX", 11);
        ini.setValue("SOFTWARE/QV/Bill/pelor-frmPart-Bill1/DY", 12);
        ini.setValue("SOFTWARE/QV/Bill/pelor-frmPart-Bill1/Orient", 1);  // after the missing ZOOM
    }
    BillPrintSettings part = untouched;
    ReadPrintSettings(QStringLiteral("SOFTWARE/QV/Bill/pelor-frmPart-Bill1"), part);
    EXPECT_EQ(part.OffsetX, 11);
    EXPECT_EQ(part.OffsetY, 12);
    EXPECT_EQ(part.Zoom, 100);
    EXPECT_EQ(part.Orientation, 0) << "reading stopped at ZOOM";

    EXPECT_FALSE(ReadZoomType().has_value());
    WriteZoomType(ZoomMode::FitWindow);
    EXPECT_EQ(ReadZoomType(), ZoomMode::FitWindow);
}
