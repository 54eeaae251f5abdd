// SPDX-License-Identifier: GPL-3.0-or-later
// The window that shows a flow chart: a painted scroll area. The chart holds every rule (zoom,
// extent, scroll position, what is painted); the window gives it its client size, focus and
// scroll-bar moves, and takes its repaints, scroll ranges and scrolls.
#pragma once

#include "workflow/forms/FlowChartPainter.h"

#include <QAbstractScrollArea>
#include <functional>

namespace pelor::workflow {

class FlowChartSurface : public QAbstractScrollArea, public flowchart::FlowChartCanvas {
public:
    // The window shows chart (which it does not own).
    explicit FlowChartSurface(TdxCustomFlowChart& chart, QWidget* parent = nullptr);
    ~FlowChartSurface() override;

    TdxCustomFlowChart& Chart() const { return m_chart; }
    FlowChartPainter& Painter() { return m_painter; }
    // None is no frame, single a sunken one.
    void SetBorderStyle(flowchart::TdxFcBorderStyle style);
    // The object's image and text on the painter of the paint under way.
    void DefaultDrawObject(TdxFcObject& obj, const QRect& rect);
    // The same onto another painter.
    void DrawObjectTo(TdxFcObject& obj, const QRect& rect, QPainter& painter);
    // The chart painted whole into another device.
    void PaintTo(QPainter& painter);
    // What a drag draws over the picture held under it.
    std::function<void(QPainter&)> DragOverlay;

    // ---- the chart's canvas ----
    void InvalidateRect(const QRect& rect) override;
    void InvalidateAll() override;
    QSize TextExtent(const flowchart::TFcFont& font, const QString& text) const override;
    void SetScrollRange(Qt::Orientation orientation, int min, int max, int page) override;
    void SetScrollPos(Qt::Orientation orientation, int pos) override;
    void ScrollContents(int dx, int dy) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onAction(Qt::Orientation orientation, int action);
    // The chart's drag started, moved or ended.
    void onDragPaint();
    void drawDragFigure(QPainter& p) const;
    void updateCursor(const QPoint& pos);

    TdxCustomFlowChart& m_chart;
    FlowChartPainter m_painter;
    // Scroll-bar values the chart sets itself are not moves of the user.
    int m_settingBars = 0;
};

}  // namespace pelor::workflow
