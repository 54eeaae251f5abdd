// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/bill/BillPrint.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace pelor::bill {

// Converts printer pixels to screen pixels and millimetres, places the preview's paper, fits zoom
// and margins to a page, and keeps the print settings in an ini file. The free functions get all
// their input as arguments or from that file. The report methods at the end fit the number of body
// rows to a page and share one condition, FittingApplies: BeginPrint has to run before FitPage,
// because it saves the row count that FitPage changes and EndPrint puts back.
int PixelsToMillimetres(int pixels, int ppi)
{
    if (ppi <= 0)
        return 0;
    // Adding 0.5 before floor also rounds negative halves upwards. One inch, 96 pixels at 96 ppi,
    // gives 25.397 and so 25; 794 pixels at 96 ppi give 210.
    return int(std::floor(double(pixels) * 14400.0 / (double(ppi) * 567.0) + 0.5));
}

QString PaperSizeText(int widthPixels, int heightPixels, int ppiX, int ppiY)
{
    return QStringLiteral("纸张大小：%1x%2毫米")
        .arg(PixelsToMillimetres(widthPixels, ppiX))
        .arg(PixelsToMillimetres(heightPixels, ppiY));
}

QString MarginsText(int left, int top, int screenPpi)
{
    return QStringLiteral("左边距：%1毫米  上边距：%2毫米")
        .arg(PixelsToMillimetres(left, screenPpi))
        .arg(PixelsToMillimetres(top, screenPpi));
}

int DeviceToScreen(int pixels, int screenPpi, int devicePpi)
{
    return devicePpi > 0 ? MulDiv(screenPpi, pixels, devicePpi) : pixels;
}

QPoint PrintOrigin(const BillPrintSettings& settings, int devicePpiX, int devicePpiY, int screenPpi,
                   double scale)
{
    // Each margin becomes whole device pixels before the scale applies, so rounding happens in two
    // steps. 48 screen pixels at 96 ppi are 300 on a 600 ppi device, and 150 at scale 0.5.
    return QPoint(int(std::lround(MulDiv(devicePpiX, settings.OffsetX, screenPpi) * scale)),
                  int(std::lround(MulDiv(devicePpiY, settings.OffsetY, screenPpi) * scale)));
}

PaperPlacement PlacePaper(ZoomMode mode, int clientWidth, int clientHeight, int paperWidth,
                          int paperHeight, int scrollBarWidth)
{
    PaperPlacement p;
    // The paper size is a divisor below; an empty paper gets an empty rectangle and scale 1.
    if (paperWidth <= 0 || paperHeight <= 0)
        return p;
    switch (mode) {
    case ZoomMode::Actual:
        p.rect = QRect(10, 10, paperWidth, paperHeight);
        p.scale = 1;
        break;
    case ZoomMode::FitWidth: {
        int width = clientWidth - 20;
        p.scale = double(width) / paperWidth;
        int height = int(std::lround(paperHeight * p.scale));
        // Taller than the window: a vertical bar will take part of the width.
        if (height > clientHeight + 20) {
            width -= scrollBarWidth;
            // The scale is taken again from the narrower width, so the height keeps the paper's
            // proportions. An 800 pixel wide paper in an 820 pixel client area with a 17 pixel bar
            // gets width 783 and scale 0.97875.
            p.scale = double(width) / paperWidth;
            height = int(std::lround(paperHeight * p.scale));
        }
        p.rect = QRect(10, 10, width, height);
        break;
    }
    case ZoomMode::FitWindow: {
        int width = clientWidth - 20;
        // Multiplying first keeps the integer division accurate. A paper of 800 × 1100 in a client
        // area of 1020 × 720 first gets 1000 × 1375, which is too tall; the height becomes 700 and
        // the width 509, placed at x = 255.
        int height = width * paperHeight / paperWidth;
        if (clientHeight < height + 20) {
            height = clientHeight - 20;
            width = height * paperWidth / paperHeight;
        }
        p.rect = QRect((clientWidth - width) / 2, 10, width, height);
        p.scale = double(width) / paperWidth;
        break;
    }
    }
    return p;
}

AutoFitResult AutoFitTable(double printableWidth, double printableHeight, int tableWidth,
                           int tableHeight, int minZoom, int maxZoom)
{
    AutoFitResult r;
    if (tableWidth <= 0 || tableHeight <= 0)
        return r;
    // The smaller percentage decides, so the tighter direction sets the zoom. An 800 × 600 table
    // in 700 × 1000 gives 87.5 and 166.7, hence zoom 88 and a top margin of 236.
    const double zoom = std::min(printableWidth * 100 / tableWidth, printableHeight * 100 / tableHeight);
    r.zoom = std::clamp(int(std::lround(zoom)), minZoom, maxZoom);
    r.left = std::max(0, int(std::ceil((printableWidth - tableWidth * r.zoom / 100.0) / 2)));
    r.top = std::max(0, int(std::ceil((printableHeight - tableHeight * r.zoom / 100.0) / 2)));
    return r;
}

int DraggedMargin(int pointer, double edge, double scale)
{
    return scale > 0 ? int(std::ceil((pointer - edge) / scale)) : 0;
}

int ClampMargin(int margin, double limit)
{
    if (margin < 0)
        return 0;
    return margin > limit ? int(std::floor(limit)) : margin;
}

QString BillSettingsFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("pelor/bill.ini"));
}

QString BillSettingsGroup(const QString& program, const QString& form, const QString& component)
{
    // The three-argument arg() replaces all markers in one pass, so a "%2" inside a program name
    // stays as text.
    return QStringLiteral("SOFTWARE/QV/Bill/%1-%2-%3").arg(program, form, component);
}

namespace {

// The value names in the order they are read.
constexpr const char* kNames[] = {"DX", "DY", "ZOOM", "Orient", "PaperSize", "PaperLength", "PaperWidth"};

}  // namespace

void WritePrintSettings(const QString& group, const BillPrintSettings& s)
{
    QSettings ini(BillSettingsFile(), QSettings::IniFormat);
    ini.beginGroup(group);
    // The order has to match kNames, as does the field list in ReadPrintSettings.
    const int values[] = {s.OffsetX, s.OffsetY, s.Zoom, s.Orientation, s.PaperSize, s.PaperLength, s.PaperWidth};
    for (size_t i = 0; i < std::size(kNames); ++i)
        ini.setValue(QLatin1String(kNames[i]), values[i]);
    ini.endGroup();
    ini.sync();
}

void ReadPrintSettings(const QString& group, BillPrintSettings& s)
{
    QSettings ini(BillSettingsFile(), QSettings::IniFormat);
    {
        ini.beginGroup(group);
        // The null entry marks the orientation, which is stored through a cast to quint8 instead
        // of an int pointer.
        int* fields[] = {&s.OffsetX, &s.OffsetY, &s.Zoom, nullptr, &s.PaperSize, &s.PaperLength, &s.PaperWidth};
        for (size_t i = 0; i < std::size(kNames); ++i) {
            const QVariant v = ini.value(QLatin1String(kNames[i]));
            bool ok = false;
            const int n = v.toInt(&ok);
            if (!v.isValid() || !ok)
                return;  // the rest stays as it is
            if (fields[i])
                *fields[i] = n;
            else
                s.Orientation = quint8(n);
        }
    }
}

std::optional<ZoomMode> ReadZoomType()
{
    QSettings ini(BillSettingsFile(), QSettings::IniFormat);
    bool ok = false;
    const int v = ini.value(QLatin1String(kPreviewSettingsGroup) + QStringLiteral("/ZoomType")).toInt(&ok);
    // PlacePaper handles just these three modes, so another number counts as no stored choice.
    if (!ok || v < 1 || v > 3)
        return std::nullopt;
    return ZoomMode(v);
}

void WriteZoomType(ZoomMode mode)
{
    QSettings ini(BillSettingsFile(), QSettings::IniFormat);
    ini.setValue(QLatin1String(kPreviewSettingsGroup) + QStringLiteral("/ZoomType"), int(mode));
    ini.sync();
}

// --- The report's side of printing -----------------------------------------------------------

bool TCustomBill::FittingApplies() const
{
    return m_autoFit && LeftBlock->ColCount() == 0 && !BodyBlock->IsEmpty();
}

void TCustomBill::BeginPrint()
{
    if (FittingApplies())
        m_printedBodyRows = RowCountBody();
}

void TCustomBill::EndPrint()
{
    if (FittingApplies() && m_printedBodyRows > 0)
        SetRowCountBody(m_printedBodyRows);
    m_printedBodyRows = -1;
}

void TCustomBill::FitPage(int printableHeight)
{
    // Zoom is a divisor below.
    if (!FittingApplies() || Print.Zoom <= 0)
        return;
    int fixed = 0;
    for (int r = 0; r < BodyBlock->Top; ++r)
        fixed += RowHeights.GetSize(r) + 1;
    for (int r = TailBlock->Top; r < RowCount(); ++r)
        fixed += RowHeights.GetSize(r) + 1;
    const int bodyRow = RowHeights.GetSize(BodyBlock->Top) + 1;
    // Both sides carry a factor of 100, so the zoom needs no fractions. With height 1000, offset
    // 50, fixed rows 200, a body row of 21 and zoom 100 this is 75000 / 2100, so 35 rows.
    const int n = ((printableHeight - Print.OffsetY) * 100 - fixed * Print.Zoom) / (bodyRow * Print.Zoom);
    // A page too short for one body row still gets one; a negative result leaves the count as it
    // is.
    if (n == 0)
        SetRowCountBody(1);
    else if (n > 0)
        SetRowCountBody(n);
}

}  // namespace pelor::bill
