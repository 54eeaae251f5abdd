// SPDX-License-Identifier: GPL-3.0-or-later
// Draws a flow chart: the background outside what the objects cover, the connections behind the
// objects, the objects in list order (shape, frame or 3-D edge, image, text), the connections
// over them, then the selection handles. The chart prepares what is painted; this turns the
// stored colours, fonts, regions and pen styles into Qt's at paint time.
#pragma once

#include "workflow/flowchart/FlowChart.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRegion>

namespace pelor::workflow {

using flowchart::TColor;
using flowchart::TdxCustomFlowChart;
using flowchart::TdxFcConnection;
using flowchart::TdxFcObject;

// The chart's image list: pixmaps the window owns; the charts that show it are told of its
// changes and of its end.
class FlowChartImageList : public flowchart::FlowChartImages {
public:
    ~FlowChartImageList() override;
    int Count() const override { return int(m_pixmaps.size()); }
    QSize ImageSize(int index) const override;
    const QPixmap& Pixmap(int index) const { return m_pixmaps[size_t(index)]; }
    void Add(const QPixmap& pixmap);
    void Clear();

private:
    std::vector<QPixmap> m_pixmaps;
};

// 0x00BBGGRR, or a system colour 0x800000nn through the palette.
QColor ToQColor(TColor color, const QPalette& palette);
// The font record as the views' font; its size is the display size already.
QFont ToQFont(const flowchart::TFcFont& font);
QRegion ToQRegion(const flowchart::FcRegion& region);
// A connection's stored pen style: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot,
// 5 clear (no pen), 6 inside frame (solid).
Qt::PenStyle ToPenStyle(int style);

// The raised and sunken edges of the system's 3-D look (the edge's outer pair bits 1 raised and 2
// sunken, inner pair 4 raised and 8 sunken; the sides 1 left, 2 top, 4 right, 8 bottom, 0x10
// diagonal, 0x800 middle, 0x1000 soft, 0x2000 adjust, 0x4000 flat, 0x8000 mono). The rectangle
// is the system's: right and bottom lie outside.
void DrawEdge(QPainter& p, const QRect& rect, int edge, int sides, const QPalette& palette);

class FlowChartPainter {
public:
    // copy: a paint into another device, which skips the background and counts every item as
    // visible.
    void Paint(QPainter& p, TdxCustomFlowChart& chart, const QRegion& exposed, const QPalette& palette,
               bool copy = false);
    // The object's image, then its text, inside rect.
    static void DefaultDrawObject(QPainter& p, TdxCustomFlowChart& chart, TdxFcObject& obj, const QRect& rect,
                                  const QPalette& palette);
    static void DrawShape(QPainter& p, TdxCustomFlowChart& chart, TdxFcObject& obj, const QPalette& palette);
    static void DrawConnection(QPainter& p, TdxCustomFlowChart& chart, TdxFcConnection& conn,
                               const QPalette& palette);
    static void DrawHandles(QPainter& p, const flowchart::TdxFcSelection& selection);

    // While a drag is under way the picture under it does not change: it is drawn once when the
    // drag begins, and each repaint puts it back and draws the overlay over it.
    // The picture held under a drag; a connection being dragged is left out of it, as the drag
    // draws it itself.
    void BeginDrag(TdxCustomFlowChart& chart, const QSize& size, const QPalette& palette,
                   const TdxFcConnection* leaveOut = nullptr);
    void EndDrag() { m_under = QImage(); }
    bool Dragging() const { return !m_under.isNull(); }
    const QImage& Under() const { return m_under; }

    // The painter an OnDrawObject handler draws with during a paint.
    QPainter* Current() const { return m_current; }

private:
    QImage m_under;
    const TdxFcConnection* m_leaveOut = nullptr;
    QPainter* m_current = nullptr;
};

}  // namespace pelor::workflow
