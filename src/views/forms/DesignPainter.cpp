// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignPainter.h"

#include "views/DesignGeometry.h"

namespace pelor::views {

namespace {

// The two-corner QRect constructor includes both points, just as TBounds does, so no edge needs a
// correction of one pixel.
QRect rectOf(const TBounds& b) { return QRect(QPoint(b.Left, b.Top), QPoint(b.Right, b.Bottom)); }

// Subtracts the distance, which takes a dragged component back to where it started: Left 50 with a
// drag of 10 gives 40.
TBounds offset(TBounds b, const QPoint& d)
{
    b.Left -= d.x();
    b.Right -= d.x();
    b.Top -= d.y();
    b.Bottom -= d.y();
    return b;
}

// Two edges of one pixel each: the outer pair, then the inner pair.
void bevel(QPainter& p, const QRect& r, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(bottomRight);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

// The second bevel lies one pixel inside the first, so the frame takes two pixels on each side.
void sunkenBox(QPainter& p, const QRect& r)
{
    p.fillRect(r, Qt::white);
    bevel(p, r, Qt::gray, Qt::white);
    bevel(p, r.adjusted(1, 1, -1, -1), Qt::black, Qt::lightGray);
}

// Labels and buttons show their caption. Other kinds show the name they are bound to in grey, or
// their own name in black while unbound.
void drawText(QPainter& p, TComponentRecord& c, const QRect& r)
{
    QString text;
    QColor colour = Qt::black;
    if (c.ToolKind == etLabel || c.ToolKind == etButton) {
        text = c.Caption();
    } else if (!c.BoundName().isEmpty()) {
        text = c.BoundName();
        colour = Qt::gray;
    } else {
        text = c.Name();
    }
    // Align 2 centres and 3 sets right; any other value falls back to left. Buttons are centred
    // whatever their Align says.
    int flags = Qt::AlignVCenter | Qt::TextSingleLine;
    if (c.ToolKind == etButton || c.Align() == 2)
        flags |= Qt::AlignHCenter;
    else if (c.Align() == 3)
        flags |= Qt::AlignRight;
    else
        flags |= Qt::AlignLeft;
    p.setFont(ToQFont(c.Font()));
    p.setPen(colour);
    p.drawText(r.adjusted(1, 1, -1, -1), flags, text);
}

}  // namespace

QFont ToQFont(const TViewFont& f)
{
    QFont q(f.Name.isEmpty() ? QStringLiteral("Sans") : f.Name);
    // A negative Height is a character height in pixels and wins over Size, so -15 gives a 15
    // pixel font. Size is used for a zero or positive Height, and with neither usable Qt's default
    // size stays.
    if (f.Height < 0)
        q.setPixelSize(-f.Height);
    else if (f.Size > 0)
        q.setPointSize(f.Size);
    q.setBold(f.Style & fsBold);
    q.setItalic(f.Style & fsItalic);
    q.setUnderline(f.Style & fsUnderline);
    q.setStrikeOut(f.Style & fsStrikeOut);
    return q;
}

void PaintComponent(QPainter& p, TComponentRecord& c, const TBounds& at)
{
    const QRect r = rectOf(at);
    switch (c.ToolKind) {
    case etLabel: p.fillRect(r, Qt::lightGray); break;
    case etEdit: sunkenBox(p, r); break;
    case etMemo:
    case etDateTime:
        p.fillRect(r, Qt::white);
        p.setPen(Qt::black);
        // With a one-pixel pen drawRect reaches one pixel beyond the rectangle's width and height,
        // hence the shortening at the right and bottom.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        break;
    case etComboBox: {
        sunkenBox(p, r);
        // Keeps the drop-down button clear of the two-pixel frame: with r.right() at 100 it covers
        // 79 to 98 and leaves 99 and 100 to the bevel.
        const QRect button(r.right() - 21, r.top() + 2, 20, r.height() - 4);
        p.fillRect(button, Qt::lightGray);
        const QPoint c0 = button.center();
        const QPoint tri[3] = {{c0.x() - 3, c0.y() - 1}, {c0.x() + 3, c0.y() - 1}, {c0.x(), c0.y() + 2}};
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        p.drawPolygon(tri, 3);
        // The painter is shared by all components, so a brush left set would fill the outlines
        // that later drawRect calls draw.
        p.setBrush(Qt::NoBrush);
        break;
    }
    case etButton:
        p.fillRect(r, Qt::lightGray);
        bevel(p, r, Qt::white, Qt::gray);
        break;
    case etRect:
        p.setPen(Qt::white);
        p.drawRect(r.adjusted(0, 0, -1, -1));
        // Returns before drawText: the rectangle tool is an outline without text.
        return;
    default: return;
    }
    drawText(p, c, r);
}

void PaintPicture(QPainter& p, ViewDesign& d)
{
    const MouseState state = d.State();
    const bool moving = state == MouseState::Moving;
    const bool resizing = state == MouseState::Resizing;
    for (const auto& c : d.Components()) {
        TBounds at = c->Bounds;
        // During a drag Bounds already holds the live position, so the picture has to work back to
        // the old one: moved components by the drag offset, the resized one by its saved origin.
        if (moving && d.IsSelected(c.get()))
            at = offset(at, d.DragOffset());
        else if (resizing && c.get() == d.CurrentComp())
            at = d.ResizeOrigin();
        PaintComponent(p, *c, at);
    }
    p.setPen(Qt::NoPen);
    for (TComponentRecord* c : d.Selection()) {
        const TBounds at = moving ? offset(c->Bounds, d.DragOffset()) : c->Bounds;
        // The handles follow the same rule as the components, so they stay on the old rectangle
        // until the drag ends.
        for (const QRect& h : HandleRects(resizing ? d.ResizeOrigin() : at))
            p.fillRect(h, Qt::black);
    }
}

void PaintOverlay(QPainter& p, ViewDesign& d)
{
    const MouseState state = d.State();
    const bool moving = state == MouseState::Moving;
    const bool resizing = state == MouseState::Resizing;
    // The outlines and the band, drawn over the picture where an exclusive-or pen would go.
    if (moving && !d.DragOffset().isNull()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        for (TComponentRecord* c : d.Selection())
            p.drawRect(rectOf(c->Bounds));
    } else if (resizing && d.CurrentComp()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.drawRect(rectOf(Ordered(d.CurrentComp()->Bounds)));
    } else if (d.BandActive()) {
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rectOf(d.Band()));
    }
}

void PaintDesign(QPainter& p, ViewDesign& d)
{
    PaintPicture(p, d);
    PaintOverlay(p, d);
}

void DesignPainter::Paint(QPainter& p, ViewDesign& d, const QSize& size, const QColor& background)
{
    // Any repaint while idle drops the kept picture, so the next drag starts from the design as it
    // is then.
    if (d.State() == MouseState::Idle) {
        m_valid = false;
        PaintPicture(p, d);
        return;
    }
    // A change of window size during a drag also forces a new picture. That works in mid-drag
    // because PaintPicture restores the positions from before the drag.
    if (!m_valid || m_under.size() != size) {
        m_under = QImage(size, QImage::Format_RGB32);
        // The RGB32 image has no transparency and starts uninitialised, so it is filled before the
        // components are drawn.
        m_under.fill(background);
        // This painter ends with the block, before m_under is drawn onto the window.
        QPainter under(&m_under);
        PaintPicture(under, d);
        m_valid = true;
    }
    p.drawImage(0, 0, m_under);
    PaintOverlay(p, d);
}

}  // namespace pelor::views
