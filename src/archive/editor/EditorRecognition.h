// SPDX-License-Identifier: GPL-3.0-or-later
// The record editor's recognition panel as rules: where its window stands ([OCR_WINDOW_POSITION]
// of 设置.ini), the zoom and page steps of its image control and viewer box, which files the
// image control opens, and the text of a page recognised by the OCR server.
#pragma once

#include <QString>
#include <optional>

namespace pelor {

class OcrSettingsWindow;
struct Session;

struct OcrWindowPosition {
    int left = 0, top = 0, width = 0, height = 0;
    int scrollBoxHeight = 0;
};

// The stored position; none when the section holds no size.
std::optional<OcrWindowPosition> ReadOcrWindowPosition(const QString& programDir);
// 保存设置: the position stored and "识别窗口设置保存成功。" (caption "系统提示") shown; false when
// the file could not be written.
bool SaveOcrWindowPosition(Session& s, const OcrWindowPosition& position);
// OCR_WINDOW_AUTOOPEN follows 上次保存位置打开.
bool ReadOcrAutoOpen(const QString& programDir);
bool SaveOcrAutoOpen(const QString& programDir, bool open);

// Zoom in multiplies the image control's zoom by 1.5 and the viewer box's by 1.3 (a whole
// number); zoom out divides the image control's by 1.5 and multiplies the viewer box's by 0.8.
double ImageZoomIn(double zoom);
double ImageZoomOut(double zoom);
int ViewerZoomIn(double zoom);
int ViewerZoomOut(double zoom);
// The page after a step, between 1 and the page count.
int StepPage(int page, int step, int pageCount);

// TIFF, JPEG and BMP pages open in the image control; every other file in the viewer box.
bool OpensInImageControl(const QString& ext);

// The text the OCR server recognised in the TIFF file, its lines joined with the blanks
// removed; the file and its text are removed. Empty when nothing was recognised.
QString RecognisePage(Session& s, const QString& tifPath, OcrSettingsWindow& settings);

}  // namespace pelor
