// SPDX-License-Identifier: GPL-3.0-or-later
// How the chart is shown: the zoom and fitting, the chart extent, the scroll position and the
// scroll bars, the image list, and the preparation of a paint (what is painted, what is
// covered, which handles show). The widget draws what this prepares.
#include "FlowChart.h"

#include <algorithm>

namespace pelor::flowchart {

namespace {
// The value m_zoom holds while a fit is worked out and applied. It differs from 0, so an extent
// update made meanwhile starts no second fit; UpdateChartExtent then turns it into 0, the lasting
// mark of a fitted chart.
constexpr quint16 kFitting = 65535;
constexpr int kLine = 16;

// Whether two rectangles share a pixel; inline, for the many tests of a paint.
inline bool meets(const QRect& a, const QRect& b)
{
    // QRect's right and bottom are the last pixels inside, hence <=. A box at 0 with width 10 ends
    // at 9: it meets one starting at 9 but not one starting at 10.
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}
}  // namespace

// ---- the image list ----

FlowChartImages::~FlowChartImages() { NotifyFreed(); }

void FlowChartImages::Register(TdxCustomFlowChart* chart)
{
    // A chart is listed once at most, so one change reaches it once.
    if (std::find(m_charts.begin(), m_charts.end(), chart) == m_charts.end())
        m_charts.push_back(chart);
}

void FlowChartImages::Unregister(TdxCustomFlowChart* chart)
{
    m_charts.erase(std::remove(m_charts.begin(), m_charts.end(), chart), m_charts.end());
}

void FlowChartImages::NotifyChanged()
{
    // This walks the live list, so a chart must not register or unregister from within
    // ImagesChanged.
    for (TdxCustomFlowChart* chart : m_charts)
        chart->ImagesChanged();
}

// Makes the charts drop their pointer to this list before it dies. The destructor calls it too,
// and a second call returns at once.
void FlowChartImages::NotifyFreed()
{
    if (m_destroying)
        return;
    // Set before the loop: each chart answers through SetImages(nullptr), which sees the flag and
    // leaves out Unregister, so m_charts is not altered underneath.
    m_destroying = true;
    const auto charts = m_charts;
    for (TdxCustomFlowChart* chart : charts)
        chart->ImagesFreed(this);
    m_charts.clear();
}

void TdxCustomFlowChart::SetImages(FlowChartImages* images)
{
    if (images == m_images)
        return;
    // The old list must forget this chart first, or it would go on notifying a chart that no
    // longer uses it.
    if (m_images && !m_images->Destroying())
        m_images->Unregister(this);
    m_images = images;
    if (m_images)
        m_images->Register(this);
    RepaintAll();
}

void TdxCustomFlowChart::ImagesFreed(FlowChartImages* images)
{
    // A notice from a list the chart has already exchanged for another is ignored.
    if (images == m_images)
        SetImages(nullptr);
}

// ---- look ----

void TdxCustomFlowChart::SetColor(TColor color)
{
    if (color == m_color)
        return;
    m_color = color;
    RepaintAll();
}

void TdxCustomFlowChart::SetFont(const TFcFont& font)
{
    if (font == m_font)
        return;
    m_font = font;
    // The bracket gathers the repaints of the many font changes into one deferral. Items with a
    // font of their own keep it.
    BeginUpdate();
    for (const auto& obj : m_objects)
        if (obj->ParentFont())
            obj->SetFont(font);
    for (const auto& conn : m_connections)
        if (conn->ParentFont())
            conn->SetFont(font);
    EndUpdate();
}

void TdxCustomFlowChart::SetFocused(bool focused)
{
    if (focused == m_focused)
        return;
    m_focused = focused;
    // Focus alters the look of the selection only under this option, so otherwise nothing needs
    // repainting.
    if (m_options & fcoHideSelection) {
        for (TdxFcItem* item : m_selObjects)
            item->Invalidate();
        for (TdxFcItem* item : m_selConnections)
            item->Invalidate();
    }
}

// ---- zoom ----

void TdxCustomFlowChart::SetZoom(int zoom)
{
    // 0 asks for a fit to the window; other values are percentages. Asking for the value already
    // set does nothing, so a caller that wants a new fit must leave 0 first.
    const quint16 value = quint16(zoom);
    if (value == m_zoom)
        return;
    int z = value;
    if (value == 0) {
        m_zoom = kFitting;
        // The extent was measured at zoom m_z and is brought back to 100 percent here: a width of
        // 500 at zoom 50 gives 1000.
        const int cw = MulDiv(ChartWidth(), 100, m_z);
        const int ch = MulDiv(ChartHeight(), 100, m_z);
        // The sides are compared by cross products, in 64 bits so that they cannot overflow. A
        // chart of 1000 x 500 in a window of 320 x 200 compares 200000 with 160000, so the width
        // decides: 320 * 95 / 1000 gives zoom 30, with a margin of 5 percent left over.
        const qint64 w = m_clientSize.width(), h = m_clientSize.height();
        // An empty chart has nothing to fit and stays at its full size.
        if (cw == 0 && ch == 0)
            z = 100;
        else if (qint64(cw) * h < qint64(ch) * w)
            z = MulDiv(int(h), 95, ch);
        else
            z = MulDiv(int(w), 95, cw);
        // A small chart is not enlarged to fill the window, and the zoom stays above 0 because
        // later fits divide by it.
        z = std::clamp(z, 1, 100);
    } else {
        m_zoom = value;
    }
    BeginUpdate();
    ApplyZoom(z);
    RepaintAll();
    EndUpdate();
}

// ---- extent and scrolling ----

void TdxCustomFlowChart::UpdateChartExtent()
{
    if (m_updateCount > 0 || m_freeing)
        return;
    // Starting from zeros keeps the origin inside the extent, even when all items lie to one side
    // of it.
    int left = 0, top = 0, right = 0, bottom = 0;
    const auto take = [&](const QRect& r) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        // Left plus width gives the edge just outside; QRect::right() would be one less.
        right = std::max(right, r.left() + r.width());
        bottom = std::max(bottom, r.top() + r.height());
    };
    for (const auto& obj : m_objects)
        take(obj->ZoomedBounds());
    // Display rectangles are in client coordinates, so the scroll position is added back to match
    // the objects' zoomed bounds. Connections without points have no place and are left out.
    for (const auto& conn : m_connections)
        if (!conn->DisplayPoints().empty())
            take(conn->DisplayRect().translated(m_leftEdge, m_topEdge));
    const QRect extent(left, top, right - left, bottom - top);
    if (extent != m_extent) {
        m_extent = extent;
        // SetZoom(0) alone would return at once, as the zoom is 0 already. Setting m_z first
        // leaves the scale, and so the new extent, as it is, and the second call fits from that.
        if (m_zoom == 0) {
            SetZoom(m_z);
            SetZoom(0);
        }
        UpdateScrollBars();
    }
    // Outside the test above, because a fit must end even when the extent came out unchanged.
    if (m_zoom == kFitting)
        m_zoom = 0;
}

void TdxCustomFlowChart::UpdateScrollBars()
{
    if (!m_canvas || !m_canvas->HasWindow())
        return;
    const int x = m_leftEdge, y = m_topEdge;
    const bool fit = m_zoom == 0;
    // For a fitted chart the page is one larger than the chart, which leaves the bar nothing to
    // scroll.
    m_canvas->SetScrollRange(Qt::Horizontal, ChartLeft(), ChartLeft() + ChartWidth(),
                             fit ? ChartWidth() + 1 : m_clientSize.width());
    m_canvas->SetScrollRange(Qt::Vertical, ChartTop(), ChartTop() + ChartHeight(),
                             fit ? ChartHeight() + 1 : m_clientSize.height());
    // The old position may lie outside the new range; ScrollTo brings it back in.
    ScrollTo(x, y);
}

void TdxCustomFlowChart::ScrollTo(int x, int y)
{
    // A chart narrower than the window stays at its left edge.
    x = std::max(std::min(x, ChartLeft() + ChartWidth() - m_clientSize.width()), ChartLeft());
    // The lower bound is applied last and so wins. With a top of 0, a height of 1000 and a window
    // of 200, a y of 900 becomes 800; with a height of 150 the limit is -50 and y becomes 0.
    y = std::max(std::min(y, ChartTop() + ChartHeight() - m_clientSize.height()), ChartTop());
    if (x == m_leftEdge && y == m_topEdge)
        return;
    const int dx = x - m_leftEdge, dy = y - m_topEdge;
    // The position is stored before the window is looked at, so a chart without one keeps its
    // place too.
    m_leftEdge = x;
    m_topEdge = y;
    // The same client point now lies over another part of the chart, so the remembered hit no
    // longer holds.
    ForgetHitTest();
    // The cached regions are in zoomed coordinates and stay as they are.
    if (!m_canvas || !m_canvas->HasWindow())
        return;
    // The contents move against the scroll position: going right by 10 shifts the pixels left by
    // 10.
    m_canvas->ScrollContents(-dx, -dy);
    if (dx)
        m_canvas->SetScrollPos(Qt::Horizontal, x);
    if (dy)
        m_canvas->SetScrollPos(Qt::Vertical, y);
}

void TdxCustomFlowChart::SetLeftEdge(int x)
{
    if (x != m_leftEdge)
        ScrollTo(x, m_topEdge);
}

void TdxCustomFlowChart::SetTopEdge(int y)
{
    if (y != m_topEdge)
        ScrollTo(m_leftEdge, y);
}

void TdxCustomFlowChart::ScrollBy(Qt::Orientation orientation, FcScrollCode code, int pos)
{
    const bool horz = orientation == Qt::Horizontal;
    // A page leaves one line of the previous view in sight: a window 320 wide moves by 304.
    const int page = (horz ? m_clientSize.width() : m_clientSize.height()) - kLine;
    const int first = horz ? ChartLeft() : ChartTop();
    const int last = first + (horz ? ChartWidth() : ChartHeight());
    int p = horz ? m_leftEdge : m_topEdge;
    switch (code) {
    case FcScrollCode::LineUp: p -= kLine; break;
    case FcScrollCode::LineDown: p += kLine; break;
    case FcScrollCode::PageUp: p -= page; break;
    case FcScrollCode::PageDown: p += page; break;
    case FcScrollCode::ThumbPosition:
    case FcScrollCode::ThumbTrack: p = pos; break;
    case FcScrollCode::Top: p = first; break;
    // This is past the furthest position; ScrollTo cuts the target back to the last full window.
    case FcScrollCode::Bottom: p = last; break;
    case FcScrollCode::EndScroll: break;
    }
    if (horz)
        SetLeftEdge(p);
    else
        SetTopEdge(p);
}

void TdxCustomFlowChart::MakeVisible(TdxFcObject* obj)
{
    obj->SetVisible(true);
    const QSize client = m_clientSize;
    const QRect& z = obj->ZoomedBounds();
    // An object too large for the window is placed by the rectangle inside its frame instead of
    // its whole bounds.
    const QRect r = z.width() > client.width() || z.height() > client.height() ? ContentRect(obj)
                                                                                 : obj->DisplayRect();
    const auto placed = [](int start, int length, int room) {
        // A start of 300 with length 50 in a room of 320 is 30 past the end and moves to 270. A
        // negative start, or a length beyond the room, ends at 0, so the near edge is the one
        // shown.
        const int past = start + length - room;
        return std::max(past > 0 ? start - past : start, 0);
    };
    const int left = placed(r.left(), r.width(), client.width());
    const int top = placed(r.top(), r.height(), client.height());
    if (left != r.left() || top != r.top())
        ScrollTo(m_leftEdge + r.left() - left, m_topEdge + r.top() - top);
}

void TdxCustomFlowChart::SetClientSize(const QSize& size)
{
    if (size == m_clientSize)
        return;
    m_clientSize = size;
    if (m_zoom == 0) {
        // Leaving 0 first is what lets the next call compute a fit for the new size.
        SetZoom(100);
        SetZoom(0);
    } else {
        UpdateScrollBars();
    }
}

// ---- preparing a paint ----

QRect TdxCustomFlowChart::ContentRect(const TdxFcObject* obj) const
{
    int left = obj->LinkPoint(0).x(), top = obj->LinkPoint(0).y();
    int right = obj->LinkPoint(8).x(), bottom = obj->LinkPoint(8).y();
    switch (obj->Shape()) {
    case fcsNorthTriangle: right = obj->LinkPoint(4).x(); break;
    case fcsSouthTriangle: left = obj->LinkPoint(1).x(); break;
    case fcsEastTriangle: top = obj->LinkPoint(15).y(); break;
    case fcsWestTriangle: bottom = obj->LinkPoint(7).y(); break;
    default: break;
    }
    // The frame is taken off on both sides: points at 10 and 110 with a frame of 2 give a start of
    // 12 and a width of 96.
    const int f = obj->ZoomedFrameWidth();
    // The link points bound the shape as the system's rectangles do: right and bottom outside.
    return QRect(left + f, top + f, right - left - 2 * f, bottom - top - 2 * f).translated(-m_leftEdge, -m_topEdge);
}

// The paint region of an object is what the objects above it leave of its shape. Each region is
// taken from the few covers above whose bounds meet it, so that overlapping boxes cost by their
// neighbours, not by the whole chart.
void TdxCustomFlowChart::PreparePaint(const std::function<bool(const QRect&)>& visible)
{
    m_selection.Clear();
    m_covers.clear();
    // Without a test everything counts as seen. A selected item gets 3 more pixels around it,
    // since its handles stick out by 2.
    const auto seen = [&](const QRect& r, bool selected) {
        return !visible || visible(selected ? r.adjusted(-3, -3, 3, 3) : r);
    };
    // From the top down, so that the covers above an object are known when its turn comes.
    for (int i = ObjectCount() - 1; i >= 0; --i) {
        TdxFcObject& obj = *m_objects[size_t(i)];
        // Emptied for unpainted objects too, so that no region of an earlier paint survives.
        obj.m_paintRegion = FcRegion();
        bool painted = obj.Visible() && seen(obj.DisplayRect(), obj.Selected());
        // An object that is not opaque keeps an empty region and hides nothing below it.
        if (painted && obj.Opaque()) {
            const FcRegion own = obj.FrameRegion().United(obj.InteriorRegion());
            const QRect bounds = own.BoundingRect();
            FcRegion region = own;
            // Subtracting paint regions instead of whole shapes is enough: what a cover lost went
            // to covers higher up, which are in the list themselves.
            for (const FcCover& above : m_covers)
                if (meets(above.bounds, bounds))
                    region = region.Subtracted(above.object->PaintRegion());
            obj.m_paintRegion = std::move(region);
            if (!obj.m_paintRegion.IsEmpty())
                m_covers.push_back({&obj, i, obj.m_paintRegion.BoundingRect()});
            // A fully hidden object still counts as painted when selected, because its handles are
            // drawn last, over the others.
            painted = !obj.m_paintRegion.IsEmpty() || obj.Selected();
        }
        obj.SetPainted(painted);
    }
    for (const auto& conn : m_connections)
        conn->SetPainted(conn->DisplayPoints().size() >= 2 && seen(conn->DisplayRect(), conn->Selected()));
    if (!SelectionShown())
        return;
    // Handle and display points are in zoomed chart coordinates; the shift turns them into client
    // ones.
    const QPoint shift(-m_leftEdge, -m_topEdge);
    for (TdxFcItem* item : m_selObjects)
        if (item->Painted())
            for (int h = 0; h < 8; ++h)
                m_selection.AddHandle(static_cast<TdxFcObject*>(item)->HandlePoint(h) + shift);
    for (TdxFcItem* item : m_selConnections)
        if (item->Painted())
            for (const QPoint& p : static_cast<TdxFcConnection*>(item)->DisplayPoints())
                m_selection.AddHandle(p + shift);
}

// Reads the covers and regions the last PreparePaint left, so it must run after it and before any
// of those objects is freed.
FcRegion TdxCustomFlowChart::CoveredRegion() const
{
    // The paint regions do not overlap; joined pairwise, each pixel row is merged log n times.
    std::vector<FcRegion> parts;
    parts.reserve(m_covers.size());
    for (const FcCover& c : m_covers)
        parts.push_back(c.object->PaintRegion());
    if (parts.empty())
        return FcRegion();
    // With five parts, step 1 joins 0 with 1 and 2 with 3, step 2 joins 0 with 2, and step 4 adds
    // part 4, so the whole ends up in the first.
    for (size_t step = 1; step < parts.size(); step *= 2)
        for (size_t i = 0; i + step < parts.size(); i += 2 * step)
            parts[i] = parts[i].United(parts[i + step]);
    return parts.front();
}

FcRegion TdxCustomFlowChart::CoveredAbove(int index, const QRect& r) const
{
    FcRegion covered;
    // The covers run from the top down: those above come first.
    for (const FcCover& c : m_covers) {
        // The object at the index itself does not count as covering.
        if (c.index <= index)
            break;
        if (meets(c.bounds, r))
            covered = covered.United(c.object->PaintRegion());
    }
    return covered.Intersected(FcRegion::Rect(r));
}

// Shrinks r where it exceeds the box, then aligns it: 0 is left or top, 1 the middle, other values
// right or bottom. An r of 50 x 20 in a box of 100 x 10 becomes 50 x 10, centred 25 in, and the
// answer is false.
bool PlaceRect(QRect& r, const QRect& box, int horz, int vert)
{
    int dw = box.width() - r.width(), dh = box.height() - r.height();
    // Taken before the differences are set to 0, which would hide that r was cut.
    const bool fits = dw >= 0 && dh >= 0;
    if (dw < 0) {
        r.setWidth(box.width());
        dw = 0;
    }
    if (dh < 0) {
        r.setHeight(box.height());
        dh = 0;
    }
    const auto offset = [](int pos, int d) { return pos == 0 ? 0 : pos == 1 ? d / 2 : d; };
    r.moveTo(box.left() + offset(horz, dw), box.top() + offset(vert, dh));
    return fits;
}

}  // namespace pelor::flowchart
