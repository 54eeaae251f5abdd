// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowChartPainter.h"

#include "views/forms/DesignPainter.h"
#include "workflow/flowchart/FcLines.h"

#include <QFontMetrics>

namespace pelor::workflow {

using namespace flowchart;

// ---- the image list ----

FlowChartImageList::~FlowChartImageList() { NotifyFreed(); }

QSize FlowChartImageList::ImageSize(int index) const
{
    // An index out of range gives an invalid size instead of reading past the list.
    return index >= 0 && index < Count() ? m_pixmaps[size_t(index)].size() : QSize();
}

void FlowChartImageList::Add(const QPixmap& pixmap)
{
    m_pixmaps.push_back(pixmap);
    // Sent after the list has changed, so that whoever is notified sees the new contents.
    NotifyChanged();
}

void FlowChartImageList::Clear()
{
    m_pixmaps.clear();
    NotifyChanged();
}

// ---- values at paint time ----

QColor ToQColor(TColor color, const QPalette& palette)
{
    // Unsigned, so that the top bit can be tested as a flag. When set, the low byte is the index
    // of a system colour, looked up in the palette given at paint time; an index not listed falls
    // back to the window colour.
    const quint32 c = quint32(color);
    if (c & 0x80000000u) {
        switch (c & 0xFF) {
        case 5: return palette.color(QPalette::Window);        // window
        case 8: return palette.color(QPalette::WindowText);    // window text
        case 15: return palette.color(QPalette::Button);       // button face
        case 16: return palette.color(QPalette::Dark);         // button shadow
        case 20: return palette.color(QPalette::Light);        // button highlight
        case 21: return palette.color(QPalette::Shadow);       // dark shadow
        case 22: return palette.color(QPalette::Midlight);     // light
        case 13: return palette.color(QPalette::Highlight);    // highlight
        case 14: return palette.color(QPalette::HighlightedText);
        case 18: return palette.color(QPalette::ButtonText);
        default: return palette.color(QPalette::Window);
        }
    }
    // A plain colour holds red in its lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QFont ToQFont(const TFcFont& font)
{
    // A QFont carries no colour, so the callers that draw text set the pen from the font's Color
    // themselves.
    views::TViewFont v;
    v.Name = font.Name;
    v.setHeight(font.Height);
    v.Style = font.Style;
    v.Color = font.Color;
    return views::ToQFont(v);
}

QRegion ToQRegion(const FcRegion& region)
{
    // QRegion::setRects takes the rectangles as they are: they must not overlap and must be sorted
    // from top to bottom in bands, then left to right. FcRegion has to deliver them that way.
    const std::vector<QRect> rects = region.Rects();
    QRegion r;
    r.setRects(rects.data(), int(rects.size()));
    return r;
}

Qt::PenStyle ToPenStyle(int style)
{
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

// ---- the 3-D edge ----

namespace {

// Two sets of bits with overlapping values: the first line is for the edge argument, the rest for
// sides. 1 means a raised outer ring in the one and the left side in the other, so they must not
// be mixed.
enum : int {
    kRaisedOuter = 1, kSunkenOuter = 2, kRaisedInner = 4, kSunkenInner = 8,
    kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kDiagonal = 0x10, kMiddle = 0x800, kSoft = 0x1000,
    kFlat = 0x4000, kMono = 0x8000,
};

// One ring of the edge: the top and left in one colour, the bottom and right in another, each
// side one pixel wide; the rectangle shrinks by the sides drawn.
void edgeRing(QPainter& p, QRect& r, int sides, const QColor& topLeft, const QColor& bottomRight)
{
    if (r.width() <= 0 || r.height() <= 0)
        return;
    if (sides & kTop)
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
    if (sides & kLeft)
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
    // Bottom and right come after top and left, so the top right and bottom left corners take the
    // bottomRight colour.
    if (sides & kBottom)
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    if (sides & kRight)
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
    // The caller's rectangle is changed, so the next ring lands inside this one: 10 by 10 with all
    // four sides leaves 8 by 8.
    r.adjust(sides & kLeft ? 1 : 0, sides & kTop ? 1 : 0, sides & kRight ? -1 : 0, sides & kBottom ? -1 : 0);
}

}  // namespace

void DrawEdge(QPainter& p, const QRect& rect, int edge, int sides, const QPalette& pal)
{
    const QColor highlight = pal.color(QPalette::Light), dark = pal.color(QPalette::Shadow);
    const QColor light = pal.color(QPalette::Midlight), shadow = pal.color(QPalette::Dark);
    const QColor face = pal.color(QPalette::Button);
    QColor outerTL, outerBR, innerTL, innerBR;
    // Each ring is drawn if either its raised or its sunken bit is set; where both are set, sunken
    // decides the colours.
    const bool outer = edge & (kRaisedOuter | kSunkenOuter), inner = edge & (kRaisedInner | kSunkenInner);
    if (sides & kMono) {
        outerTL = outerBR = pal.color(QPalette::WindowText);
        innerTL = innerBR = pal.color(QPalette::Window);
    } else if (sides & kFlat) {
        outerTL = outerBR = shadow;
        innerTL = innerBR = face;
    } else {
        // Raised: light above and left, dark below and right; sunken swaps each pair.
        outerTL = edge & kSunkenOuter ? shadow : highlight;
        outerBR = edge & kSunkenOuter ? highlight : dark;
        innerTL = edge & kSunkenInner ? dark : light;
        innerBR = edge & kSunkenInner ? light : shadow;
        // For a raised ring these two tests replace the colours chosen above. An edge of 5, raised
        // outside and inside, gets light and dark on the outer ring, highlight and shadow on the
        // inner.
        if (edge & kRaisedOuter && !(edge & kSunkenOuter))
            outerTL = light, outerBR = dark;
        if (edge & kRaisedInner && !(edge & kSunkenInner))
            innerTL = highlight, innerBR = shadow;
        // Only the top and left colours change places, so the edge of 5 then has highlight outside
        // and light inside.
        if (sides & kSoft)
            std::swap(outerTL, innerTL);
    }
    if (sides & kDiagonal) {
        // The diagonal edge: one line from the bottom left to the top right.
        p.save();
        p.setPen(outer ? outerBR : innerBR);
        p.drawLine(rect.left(), rect.top() + rect.height() - 1, rect.left() + rect.width() - 1, rect.top());
        p.restore();
        // A diagonal edge has neither rings nor a filled middle.
        return;
    }
    QRect r(rect.left(), rect.top(), rect.width(), rect.height());
    // The order matters, as each ring shrinks r: with both rings on all sides of a 10 by 10
    // rectangle, the middle fill gets the 6 by 6 left over.
    if (outer)
        edgeRing(p, r, sides, outerTL, outerBR);
    if (inner)
        edgeRing(p, r, sides, innerTL, innerBR);
    if (sides & kMiddle && r.width() > 0 && r.height() > 0)
        p.fillRect(r, sides & kMono ? pal.color(QPalette::Window) : face);
}

// ---- objects ----

void FlowChartPainter::DrawShape(QPainter& p, TdxCustomFlowChart& chart, TdxFcObject& obj, const QPalette& pal)
{
    // The regions are in chart display coordinates and need the scroll shift. DisplayRect is
    // already in client coordinates, which is why DrawEdge below gets it unshifted.
    const int dx = -chart.LeftEdge(), dy = -chart.TopEdge();
    // Only a rectangle can have a 3-D edge. It fills its whole paint region and has the edge drawn
    // on top, while other objects fill the interior and colour their frame region.
    const bool edged = obj.Shape() == fcsRectangle && obj.EdgeStyle() != 0;
    if (!obj.Transparent()) {
        const FcRegion& fill = edged ? obj.PaintRegion() : obj.InteriorRegion();
        const QColor colour = ToQColor(obj.FillColor(), pal);
        for (const QRect& r : fill.Rects())
            p.fillRect(r.translated(dx, dy), colour);
    }
    if (edged) {
        DrawEdge(p, obj.DisplayRect(), obj.EdgeStyle(), obj.EdgeSides(), pal);
        return;
    }
    const QColor frame = ToQColor(obj.FrameColor(), pal);
    for (const QRect& r : obj.FrameRegion().Rects())
        p.fillRect(r.translated(dx, dy), frame);
}

void FlowChartPainter::DefaultDrawObject(QPainter& p, TdxCustomFlowChart& chart, TdxFcObject& obj, const QRect& rect,
                                         const QPalette& pal)
{
    // Null when the chart has no image list or one of another class; the object is then drawn
    // without its image.
    const auto* images = dynamic_cast<const FlowChartImageList*>(chart.Images());
    if (images && obj.ImageIndex() >= 0 && obj.ImageIndex() < images->Count()) {
        QRect r(QPoint(0, 0), images->ImageSize(obj.ImageIndex()));
        // An image larger than its room is left out.
        if (PlaceRect(r, rect, obj.ImageHorzPos(), obj.ImageVertPos()))
            p.drawPixmap(r.topLeft(), images->Pixmap(obj.ImageIndex()));
    }
    if (obj.Text().isEmpty())
        return;
    p.save();
    p.setFont(ToQFont(obj.DisplayFont()));
    p.setPen(ToQColor(obj.DisplayFont().Color, pal));
    const int horz = obj.TextHorzPos() == 0 ? Qt::AlignLeft : obj.TextHorzPos() == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    const int flags = horz | Qt::AlignTop | Qt::TextWordWrap | Qt::TextExpandTabs;
    QRect r = rect;
    // The wrapped text is measured with the font set above, and its box is then placed in the
    // room. The flags keep AlignTop because the box itself has been moved. Unlike an image, text
    // that does not fit is still drawn.
    if (obj.TextVertPos() != 0) {
        r = QFontMetrics(p.font()).boundingRect(rect, flags, obj.Text());
        PlaceRect(r, rect, obj.TextHorzPos(), obj.TextVertPos());
    }
    p.drawText(r, flags, obj.Text());
    p.restore();
}

// ---- connections ----

namespace {

// Lets DrawLine, which knows only FcLineCanvas, draw through a QPainter. It holds a reference, so
// it must not outlive the painter.
class PainterLines : public FcLineCanvas {
public:
    explicit PainterLines(QPainter& p) : m_p(p) {}
    void Polyline(const QPoint* points, int count) override { m_p.drawPolyline(points, count); }

private:
    QPainter& m_p;
};

}  // namespace

void FlowChartPainter::DrawConnection(QPainter& p, TdxCustomFlowChart& chart, TdxFcConnection& conn,
                                      const QPalette& pal)
{
    p.save();
    // Display points are zoomed; the client sees them less the scroll position.
    p.translate(-chart.LeftEdge(), -chart.TopEdge());
    QPen pen(ToQColor(conn.Color(), pal));
    pen.setStyle(ToPenStyle(conn.PenStyle()));
    // Width 1 stays the cosmetic pixel-wide pen.
    pen.setWidth(conn.PenWidth() > 1 ? conn.PenWidth() : 0);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const auto& pts = conn.DisplayPoints();
    PainterLines lines(p);
    DrawLine(lines, conn.Style(), pts.data(), int(pts.size()), chart.LineBuffer());
    for (const TdxFcConnectionArrow* arrow : {&conn.SourceArrow(), &conn.DestArrow()}) {
        if (!arrow->Shown())
            continue;
        const QRect& a = arrow->ArrowRect();
        switch (arrow->Kind()) {
        // Three points as an open line: this kind of arrow has no filled area.
        case fcaArrow: p.drawPolyline(arrow->ArrowPoints().data(), 3); break;
        case fcaEllipse:
            p.setBrush(ToQColor(arrow->Color(), pal));
            // An outline covers one pixel more than the size it is given, so a size of 7 is passed
            // to fill an arrow rectangle of 8.
            p.drawEllipse(QRect(a.left(), a.top(), a.width() - 1, a.height() - 1));
            break;
        case fcaRectangle:
            p.setBrush(ToQColor(arrow->Color(), pal));
            p.drawRect(QRect(a.left(), a.top(), a.width() - 1, a.height() - 1));
            break;
        default: break;
        }
        // Keeps the fill of the source arrow from carrying over to the next one.
        p.setBrush(Qt::NoBrush);
    }
    if (!conn.Text().isEmpty()) {
        p.setFont(ToQFont(conn.DisplayFont()));
        p.setPen(ToQColor(conn.DisplayFont().Color, pal));
        // Drawn after the line and arrows, so the text lies over them; the translation set above
        // applies to TextRect too.
        p.drawText(conn.TextRect(), Qt::AlignCenter | Qt::TextWordWrap | Qt::TextExpandTabs, conn.Text());
    }
    p.restore();
}

void FlowChartPainter::DrawHandles(QPainter& p, const TdxFcSelection& selection)
{
    if (selection.Count() == 0)
        return;
    p.save();
    p.setPen(Qt::black);
    p.setBrush(Qt::black);
    // No scroll shift is applied here, so the polygons must already be in client coordinates.
    for (const auto& square : selection.Polygons())
        p.drawPolygon(square.data(), 4);
    p.restore();
}

// ---- the paint ----

void FlowChartPainter::Paint(QPainter& p, TdxCustomFlowChart& chart, const QRegion& exposed, const QPalette& pal,
                             bool copy)
{
    // OnDrawObject is not handed a painter; m_current holds the one in use while Paint runs and is
    // null again afterwards.
    m_current = &p;
    // Must come before the loops below, which go by each item's Painted. A copy passes null
    // instead of a test against the exposed area, and then paints without clipping or background.
    if (!copy)
        chart.PreparePaint([&](const QRect& r) { return exposed.intersects(r); });
    else
        chart.PreparePaint(nullptr);
    const QPoint shift(-chart.LeftEdge(), -chart.TopEdge());
    if (!copy) {
        // The background leaves out what the objects cover, so those pixels are not painted twice.
        // The clip stays in force for the connections behind, which therefore never draw over the
        // covered area.
        p.setClipRegion(exposed.subtracted(ToQRegion(chart.CoveredRegion()).translated(shift)));
        p.fillRect(exposed.boundingRect(), ToQColor(chart.Color(), pal));
    }
    p.setBackgroundMode(Qt::TransparentMode);
    const auto connections = [&](bool behind) {
        for (int i = 0; i < chart.ConnectionCount(); ++i) {
            TdxFcConnection& c = *chart.Connections(i);
            // The connection in m_leaveOut is skipped here; BeginDrag uses this for the picture
            // under a drag.
            if (c.Painted() && c.Behind() == behind && &c != m_leaveOut)
                DrawConnection(p, chart, c, pal);
        }
    };
    connections(true);
    // Each object draws over what lies under it and under what lies above it: the exposed area
    // less the paint regions of the objects above (those under it are already drawn).
    for (int i = 0; i < chart.ObjectCount(); ++i) {
        TdxFcObject& obj = *chart.Objects(i);
        if (!obj.Painted())
            continue;
        const QRect area = obj.DisplayRect();
        QRegion clip;
        if (!copy) {
            // The area goes back to chart coordinates for CoveredAbove, and the answer is shifted
            // to client coordinates again before it is subtracted.
            clip = exposed.intersected(area).subtracted(
                ToQRegion(chart.CoveredAbove(i, area.translated(-shift))).translated(shift));
            p.setClipRegion(clip);
        }
        if (obj.Shape() != fcsNone)
            DrawShape(p, chart, obj, pal);
        const QRect content = chart.ContentRect(&obj);
        // The shape is already drawn at this point; only the image and text are skipped when no
        // part of their room is visible.
        if (content.isEmpty() || (!copy && !clip.intersects(content)))
            continue;
        // A handler replaces the default image and text entirely, but not the shape.
        if (chart.OnDrawObject)
            chart.OnDrawObject(&chart, &obj, content);
        else
            DefaultDrawObject(p, chart, obj, content, pal);
    }
    // Undoes the last object's clip, so that the connections in front and the handles can cross
    // objects.
    if (!copy)
        p.setClipRegion(exposed);
    connections(false);
    DrawHandles(p, chart.Selection());
    m_current = nullptr;
}

void FlowChartPainter::BeginDrag(TdxCustomFlowChart& chart, const QSize& size, const QPalette& palette,
                                 const TdxFcConnection* leaveOut)
{
    m_under = QImage(size, QImage::Format_RGB32);
    QPainter p(&m_under);
    // Set for this one Paint only; left in place, it would keep the connection out of later paints
    // as well.
    m_leaveOut = leaveOut;
    Paint(p, chart, QRegion(QRect(QPoint(0, 0), size)), palette);
    m_leaveOut = nullptr;
}

}  // namespace pelor::workflow
