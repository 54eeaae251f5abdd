// SPDX-License-Identifier: GPL-3.0-or-later
// The one interface every printed document answers: its paper, orientation, margins and zoom,
// its pages and how one of them is drawn. The printing loop, the preview of table reports and
// the exports take it, so a table report and a prepared report of the engine leave by one path.
#pragma once

#include <QPoint>
#include <QString>

class QPainter;
class QPagedPaintDevice;

namespace pelor {

class IPrintable {
public:
    virtual ~IPrintable() = default;
    virtual int GetOrientation() const = 0;  // 0 portrait, 1 landscape
    virtual void SetOrientation(int value) = 0;
    virtual QPoint GetOffset() const = 0;  // left and top margin, screen pixels
    virtual void SetOffset(const QPoint& value) = 0;
    // The printer's paper code (0: the printer's own; 256: PaperLength × PaperWidth in tenths of
    // a millimetre).
    virtual int GetPaperSize() const = 0;
    virtual void SetPaperSize(int value) = 0;
    virtual int GetPaperLength() const = 0;
    virtual int GetPaperWidth() const = 0;
    virtual void SetPaperLength(int value) = 0;
    virtual void SetPaperWidth(int value) = 0;
    virtual int GetPageCount() const = 0;
    virtual int GetZoom() const = 0;  // percent
    virtual void SetZoom(int value) = 0;
    virtual QString GetCaption() const = 0;
    // The table's size in screen pixels at 100 %.
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual void BeginPrint() = 0;
    virtual void EndPrint() = 0;
    // Fits the document to the printer's printable page.
    virtual void FitPage(QPagedPaintDevice& printer) = 0;
    // Draws a page (from 1) at the painter's origin (the printable area's corner), at a scale of
    // device pixels per printed pixel.
    virtual void PrintPage(QPainter& painter, int page, double scale) = 0;
    virtual void SaveSettings() = 0;
};

}  // namespace pelor
