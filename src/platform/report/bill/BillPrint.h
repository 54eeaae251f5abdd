// SPDX-License-Identifier: GPL-3.0-or-later
// The arithmetic of printing a table report, kept apart from any printer: converting printer
// pixels to screen pixels and millimetres, where a page starts on the device, how the preview
// places the paper for each zoom mode, the automatic fit of the zoom and margins, clamping a
// dragged margin, and the per-user print settings file.
#pragma once

#include "platform/report/bill/BillReport.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

namespace pelor::bill {

// Device pixels to millimetres: pixels × 14400 ÷ (ppi × 567), rounded half up.
int PixelsToMillimetres(int pixels, int ppi);
// "纸张大小：WxH毫米" of a paper of that many device pixels.
QString PaperSizeText(int widthPixels, int heightPixels, int ppiX, int ppiY);
// "左边距：…毫米  上边距：…毫米" of margins in screen pixels.
QString MarginsText(int left, int top, int screenPpi);
// Device pixels in screen pixels: MulDiv(screen ppi, pixels, device ppi).
int DeviceToScreen(int pixels, int screenPpi, int devicePpi);

// Where a page's table starts on a device: the margins (screen pixels) in device pixels, × scale.
QPoint PrintOrigin(const BillPrintSettings& settings, int devicePpiX, int devicePpiY, int screenPpi,
                   double scale);

// The preview's zoom modes, as "ZoomType" stores them.
enum class ZoomMode { Actual = 1, FitWidth = 2, FitWindow = 3 };

struct PaperPlacement {
    QRect rect;         // the paint box inside the scroll box's client area
    double scale = 1;   // paint-box pixels per screen pixel
};
// The paint box for a paper of paperWidth × paperHeight screen pixels in a client area.
PaperPlacement PlacePaper(ZoomMode mode, int clientWidth, int clientHeight, int paperWidth,
                          int paperHeight, int scrollBarWidth);

// 自动调整: the zoom that fits the table into the printable area, and the margins centring it.
struct AutoFitResult {
    int zoom = 100;
    int left = 0;
    int top = 0;
};
// The zoom is kept to minZoom..maxZoom (the spin box's range) before the margins are worked out.
AutoFitResult AutoFitTable(double printableWidth, double printableHeight, int tableWidth,
                           int tableHeight, int minZoom = 10, int maxZoom = 500);

// A dragged margin: pointer minus the printable edge, ÷ scale, rounded up.
int DraggedMargin(int pointer, double edge, double scale);
// A released margin: at least 0, at most the printable extent (rounded down).
int ClampMargin(int margin, double limit);

// The settings file the print settings and the preview's zoom type are kept in (ini, in the
// user's configuration folder), and the group of a component on a form.
QString BillSettingsFile();
QString BillSettingsGroup(const QString& program, const QString& form, const QString& component);
inline constexpr const char* kPreviewSettingsGroup = "SOFTWARE/QV/Bill/Preview";
// Writes the seven values under the group.
void WritePrintSettings(const QString& group, const BillPrintSettings& settings);
// Reads them in order when the group exists; a missing value ends reading, keeping what was read.
void ReadPrintSettings(const QString& group, BillPrintSettings& settings);
// The preview's zoom type; none when it was never written.
std::optional<ZoomMode> ReadZoomType();
void WriteZoomType(ZoomMode mode);

}  // namespace pelor::bill
