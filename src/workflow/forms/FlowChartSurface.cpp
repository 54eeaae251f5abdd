// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowChartSurface.h"

#include "views/DesignGeometry.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>

namespace pelor::workflow {

using namespace flowchart;

// Joins a chart to a Qt scroll area: mouse, wheel, key, focus, size and scroll-bar events go to
// the chart, which answers through the canvas methods that repaint, measure text and move the bars
// and pixels. A repaint goes through m_painter, or, while that holds a drag picture, shows the
// picture with DragOverlay on top. The constructor registers the surface as canvas before it
// passes the client size and asks for scroll bars, so that those calls find a canvas. The chart is
// held by reference and must outlive the surface, whose destructor still calls it.
FlowChartSurface::FlowChartSurface(TdxCustomFlowChart& chart, QWidget* parent)
    : QAbstractScrollArea(parent), m_chart(chart)
{
    setObjectName(QStringLiteral("FlowChart"));
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The paint fills what it does not draw over; nothing is erased first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Feeds the chart's own style back through the setter so the frame matches it. The frame takes
    // room from the viewport, so it is set before the viewport size goes to the chart.
    SetBorderStyle(chart.BorderStyle());
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
        bar->setSingleStep(16);
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, o](int action) { onAction(o, action); });
    }
    // primaryScreen is null when there is no screen; the chart then keeps the width it has.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        chart.SetScreenWidth(screen->geometry().width());
    chart.SetCanvas(this);
    chart.SetClientSize(viewport()->size());
    chart.UpdateScrollBars();
    // Without tracking, Qt reports moves only while a button is held, and the cursor would not
    // change over the handles.
    viewport()->setMouseTracking(true);
    chart.OnDragPaint = [this] { onDragPaint(); };
    DragOverlay = [this](QPainter& p) { drawDragFigure(p); };
}

FlowChartSurface::~FlowChartSurface()
{
    // Another canvas may have been set on the chart since; only this one's own registration is
    // undone.
    if (m_chart.Canvas() == this)
        m_chart.SetCanvas(nullptr);
}

void FlowChartSurface::SetBorderStyle(TdxFcBorderStyle style)
{
    m_chart.SetBorderStyle(style);
    setFrameStyle(style == TdxFcBorderStyle::Single ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
}

// ---- the chart's canvas ----

void FlowChartSurface::InvalidateRect(const QRect& rect) { viewport()->update(rect); }

void FlowChartSurface::InvalidateAll() { viewport()->update(); }

QSize FlowChartSurface::TextExtent(const TFcFont& font, const QString& text) const
{
    const QFontMetrics m(ToQFont(font));
    // Without a word-wrap flag the zero rectangle does not break the text: new lines come only
    // from newline characters, and tabs widen to tab stops.
    return m.boundingRect(QRect(0, 0, 0, 0), Qt::TextExpandTabs, text).size();
}

void FlowChartSurface::SetScrollRange(Qt::Orientation o, int min, int max, int page)
{
    // The chart's range ends at the far edge; Qt's ends at the last position a page may start.
    QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    ++m_settingBars;
    bar->setPageStep(page);
    // With min 0, max 999 and page 200 the last start is 800, whose page covers 800 to 999. When
    // the page is larger than the range, the maximum falls back to min and the bar cannot move.
    bar->setRange(min, std::max(min, max - page + 1));
    --m_settingBars;
}

void FlowChartSurface::SetScrollPos(Qt::Orientation o, int pos)
{
    QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    ++m_settingBars;
    // Qt clamps the value to the bar's range, so a new range has to be set before a position that
    // needs it.
    bar->setValue(pos);
    --m_settingBars;
}

void FlowChartSurface::ScrollContents(int dx, int dy) { viewport()->scroll(dx, dy); }

// ---- events ----

void FlowChartSurface::onAction(Qt::Orientation o, int action)
{
    QScrollBar* bar = o == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    FcScrollCode code = FcScrollCode::EndScroll;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub: code = FcScrollCode::LineUp; break;
    case QAbstractSlider::SliderSingleStepAdd: code = FcScrollCode::LineDown; break;
    case QAbstractSlider::SliderPageStepSub: code = FcScrollCode::PageUp; break;
    case QAbstractSlider::SliderPageStepAdd: code = FcScrollCode::PageDown; break;
    case QAbstractSlider::SliderToMinimum: code = FcScrollCode::Top; break;
    case QAbstractSlider::SliderToMaximum: code = FcScrollCode::Bottom; break;
    case QAbstractSlider::SliderMove: code = FcScrollCode::ThumbTrack; break;
    default: return;
    }
    // The chart decides the position; the bar is put back where the chart says.
    m_chart.ScrollBy(o, code, bar->sliderPosition());
    const int pos = o == Qt::Horizontal ? m_chart.LeftEdge() : m_chart.TopEdge();
    ++m_settingBars;
    // Qt has already moved the slider position but takes it over as the value only after this
    // signal returns, so writing it here replaces the step Qt proposed with the chart's own
    // position.
    bar->setSliderPosition(pos);
    --m_settingBars;
}

// The base version repaints the entire viewport for a bar move; the empty override prevents that.
void FlowChartSurface::scrollContentsBy(int, int)
{
    // Every scroll goes through the chart, which moves the pixels itself.
}

// Returning true ends the handling here. If the wheel also reached the base class, the bars would
// scroll by themselves on top of what the chart does. Paint, resize and other events must go on to
// the base class, which hands them to handlers such as paintEvent.
bool FlowChartSurface::viewportEvent(QEvent* event)
{
    // Qt grabs the mouse for the pressed widget, which stands for the capture of a drag.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        setFocus(Qt::MouseFocusReason);
        // Qt sends press, release, double click, release, so the chart has already seen one plain
        // press when the flag arrives. The cursor is updated after the chart, since the press may
        // have begun a drag.
        m_chart.MouseDown(e->button(), e->modifiers(), p.x(), p.y(), event->type() == QEvent::MouseButtonDblClick);
        updateCursor(p);
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        m_chart.MouseMove(e->buttons(), e->modifiers(), p.x(), p.y());
        updateCursor(p);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPoint p = e->position().toPoint();
        m_chart.MouseUp(e->button(), e->modifiers(), p.x(), p.y());
        updateCursor(p);
        return true;
    }
    case QEvent::Wheel: {
        auto* e = static_cast<QWheelEvent*>(event);
        // The delta is in eighths of a degree, 120 for a usual notch, and positive when turned
        // away from the user. A purely horizontal wheel gives 0.
        m_chart.MouseWheel(e->angleDelta().y(), e->modifiers());
        return true;
    }
    default: return QAbstractScrollArea::viewportEvent(event);
    }
}

void FlowChartSurface::keyPressEvent(QKeyEvent* event)
{
    // Keys on the numeric pad carry an extra modifier; it is removed so that they match the same
    // keys elsewhere. The base class is not called, so its own arrow-key scrolling does not run.
    m_chart.KeyDown(event->key(), event->modifiers() & ~Qt::KeypadModifier);
}

void FlowChartSurface::updateCursor(const QPoint& pos)
{
    // The cursor chosen at the start of a drag stays until the drag ends, even when the mouse
    // leaves the handle.
    if (m_chart.Dragging())
        return;
    // The chart's handles run clockwise from the top-left; the designer's cursors number them
    // otherwise.
    static constexpr int kDesignerHandle[8] = {1, 2, 3, 5, 8, 7, 6, 4};
    // Negative means no handle, 0 to 7 a sizing handle, and 8 gets the move cursor. Handle 4, the
    // bottom-right corner, becomes 8 in the designer's row-by-row numbering, and handle 7, the
    // left side, becomes 4.
    const int h = m_chart.CursorHandle(pos.x(), pos.y());
    if (h < 0)
        viewport()->unsetCursor();
    else if (h == 8)
        viewport()->setCursor(Qt::SizeAllCursor);
    else
        viewport()->setCursor(views::HandleCursor(kDesignerHandle[h]));
}

void FlowChartSurface::onDragPaint()
{
    // Only the first call of a drag takes the picture; later calls find the painter already
    // dragging and just repaint. The first call after the chart's drag has ended drops it, so
    // normal painting returns.
    if (m_chart.Dragging() && !m_painter.Dragging())
        m_painter.BeginDrag(m_chart, viewport()->size(), palette(), m_chart.DragConnection());
    else if (!m_chart.Dragging())
        m_painter.EndDrag();
    viewport()->update();
}

void FlowChartSurface::drawDragFigure(QPainter& p) const
{
    const auto f = m_chart.DragFigure();
    p.save();
    // Drawn inverted, as a drag outline is, so it shows on any colour under it.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    if (!f.outline.IsEmpty())
        for (const QRect& r : f.outline.Rects())
            p.fillRect(r, Qt::black);
    if (!f.rect.isNull()) {
        // Black works as the inverting colour because its complement has every colour bit set, and
        // XOR with that flips the pixel below.
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the given width and height, so both shrink by
        // one: a rectangle 10 wide then covers exactly 10 columns.
        p.drawRect(f.rect.adjusted(0, 0, -1, -1));
    }
    // The line comes after the restore, so it shows in its own colour and not inverted. Pen width
    // 0 keeps it one pixel wide at any scale.
    p.restore();
    if (f.line.size() > 1) {
        p.setPen(QPen(ToQColor(f.color, palette()), 0));
        p.drawPolyline(f.line.data(), int(f.line.size()));
    }
}

void FlowChartSurface::paintEvent(QPaintEvent* event)
{
    QPainter p(viewport());
    if (m_painter.Dragging()) {
        p.drawImage(0, 0, m_painter.Under());
        if (DragOverlay)
            DragOverlay(p);
        return;
    }
    m_painter.Paint(p, m_chart, event->region(), palette());
}

void FlowChartSurface::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_chart.SetClientSize(viewport()->size());
}

void FlowChartSurface::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    m_chart.FocusIn();
}

void FlowChartSurface::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    m_chart.FocusOut();
}

void FlowChartSurface::DefaultDrawObject(TdxFcObject& obj, const QRect& rect)
{
    // Without a current painter, nothing is drawn.
    if (QPainter* p = m_painter.Current())
        FlowChartPainter::DefaultDrawObject(*p, m_chart, obj, rect, palette());
}

void FlowChartSurface::DrawObjectTo(TdxFcObject& obj, const QRect& rect, QPainter& painter)
{
    FlowChartPainter::DefaultDrawObject(painter, m_chart, obj, rect, palette());
}

void FlowChartSurface::PaintTo(QPainter& painter)
{
    m_painter.Paint(painter, m_chart, QRegion(viewport()->rect()), palette(), true);
}

}  // namespace pelor::workflow
