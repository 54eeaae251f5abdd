// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of an object: its link points by shape, the resize handles, the nearest of either
// to a point, and the regions of its outline, interior and frame.
#include "FcObject.h"

#include "workflow/flowchart/FlowChart.h"

namespace pelor::flowchart {

namespace {

// Derives an object's link points, resize handles and regions from its zoomed rectangle.
// computeLinkPoints lays the points on the rectangle, drops the cached regions and then shifts the
// points onto the shape's outline. OuterRegion later builds all three regions at once, taking
// polygon corners from those points, and the other region getters go through it. The nearest-point
// searches turn a client point into zoomed coordinates, pick a quarter around the centre and
// compare only the points bordering it. Distances stay squared, which keeps their order without a
// root, and use 64 bits so that large coordinates do not overflow.
qint64 squaredDistance(const QPoint& a, const QPoint& b)
{
    const qint64 dx = qint64(a.x()) - b.x(), dy = qint64(a.y()) - b.y();
    return dx * dx + dy * dy;
}

}  // namespace

void TdxFcObject::computeLinkPoints()
{
    // Clockwise from the top-left corner of the zoomed rectangle.
    const int x = m_zoomed.left(), y = m_zoomed.top(), w = m_zoomed.width(), h = m_zoomed.height();
    // The right and bottom edges are the last pixels inside. The far quarter is taken as w - q,
    // not 3 * q, to stay symmetrical: a width of 10 gives 2 and 8.
    const int q = w / 4, r = h / 4, right = x + w - 1, bottom = y + h - 1;
    // Multiples of 4 are corners, 2, 6, 10 and 14 the middles of the sides, odd numbers the
    // quarter points. At the origin with 100 x 60, point 3 is (75, 0) and point 6 is (99, 30).
    m_linkPoints = {QPoint(x, y),          QPoint(x + q, y),          QPoint(x + w / 2, y),
                    QPoint(x + w - q, y),  QPoint(right, y),          QPoint(right, y + r),
                    QPoint(right, y + h / 2), QPoint(right, y + h - r), QPoint(right, bottom),
                    QPoint(x + w - q, bottom), QPoint(x + w / 2, bottom), QPoint(x + q, bottom),
                    QPoint(x, bottom),     QPoint(x, y + h - r),      QPoint(x, y + h / 2),
                    QPoint(x, y + r)};
    forgetRegions();
    if (m_shape == fcsUser)
        UserLinkPoints();
    else
        adjustLinkPoints();
}

void TdxFcObject::adjustLinkPoints()
{
    // The shapes put their link points on the outline.
    const int x = m_zoomed.left(), y = m_zoomed.top(), w = m_zoomed.width(), h = m_zoomed.height();
    const int q = w / 4, r = h / 4, e = q / 2, f = r / 2, right = x + w - 1, bottom = y + h - 1;
    auto& p = m_linkPoints;
    const auto move = [&](std::initializer_list<int> points, int dx, int dy) {
        for (int i : points)
            p[size_t(i)] += QPoint(dx, dy);
    };
    const auto put = [&](std::initializer_list<int> points, int px, int py) {
        for (int i : points)
            p[size_t(i)] = QPoint(px, py);
    };
    // Multiplies by factor / 1024 with rounding, in 64 bits: 200 with factor 150 gives 30512 /
    // 1024 = 29.
    const auto scaled = [](int v, int factor) { return int((qint64(v) * factor + 512) / 1024); };
    switch (m_shape) {
    case fcsEllipse:
    case fcsRoundRect: {
        // For 200 x 100 at the origin, the corner point 0 moves to (29, 15) on an ellipse and to
        // (15, 7) on a round rectangle.
        const int factor = m_shape == fcsEllipse ? 150 : 75;
        const int c = scaled(w, factor), d = scaled(h, factor);
        move({0}, c, d);
        move({4}, -c, d);
        move({8}, -c, -d);
        move({12}, c, -d);
        // Only the ellipse pulls in its quarter points; on a round rectangle they stay on the
        // sides.
        if (m_shape == fcsEllipse) {
            const int k = scaled(w, 68), m = scaled(h, 68);
            move({13, 15}, k, 0);
            move({5, 7}, -k, 0);
            move({1, 3}, 0, m);
            move({9, 11}, 0, -m);
        }
        break;
    }
    case fcsDiamond:
        // The corner points go to the middles of the slanted sides: at 100 x 60, point 0 lands on
        // (25, 15), halfway between points 14 and 2. The quarter points then halve those sides
        // again.
        move({0}, q, r);
        move({4}, -q, r);
        move({8}, -q, -r);
        move({12}, q, -r);
        move({1, 15}, e, f);
        move({3, 5}, -e, f);
        move({7, 9}, -e, -f);
        move({11, 13}, e, -f);
        break;
    case fcsNorthTriangle:
        // Three points share the middle of each slanted side. Points 13 and 15 keep their height
        // and move only sideways, to the lower and upper part of the left side.
        put({0, 1, 14}, x + q, y + h / 2);
        p[13].setX(x + e);
        p[15].setX(x + w / 2 - e);
        put({4, 3, 6}, x + w - q, y + h / 2);
        p[5].setX(x + w / 2 + e);
        p[7].setX(right - e);
        break;
    case fcsSouthTriangle:
        put({12, 11, 14}, x + q, y + h / 2);
        p[15].setX(x + e);
        p[13].setX(x + w / 2 - e);
        put({8, 9, 6}, x + w - q, y + h / 2);
        p[7].setX(x + w / 2 + e);
        p[5].setX(right - e);
        break;
    case fcsEastTriangle:
        // The upper side runs from point 0 to point 6. At 100 x 60 its middle is (50, 15), while
        // points 1 and 3 keep their x and drop to y 7 and 23.
        put({4, 2, 5}, x + w / 2, y + r);
        p[1].setY(y + f);
        p[3].setY(y + h / 2 - f);
        put({8, 10, 7}, x + w / 2, y + h - r);
        p[9].setY(y + h / 2 + f);
        p[11].setY(bottom - f);
        break;
    case fcsWestTriangle:
        put({0, 2, 15}, x + w / 2, y + r);
        p[3].setY(y + f);
        p[1].setY(y + h / 2 - f);
        put({12, 10, 13}, x + w / 2, y + h - r);
        p[11].setY(y + h / 2 + f);
        p[9].setY(bottom - f);
        break;
    case fcsHexagon:
        // The corner points move to the middles of the slanted sides; points 13 and 15 then follow
        // inwards and lie at or next to points 12 and 0.
        move({0}, e, r);
        move({4}, -e, r);
        move({8}, -e, -r);
        move({12}, e, -r);
        move({13, 15}, e, 0);
        move({5, 7}, -e, 0);
        break;
    default:
        break;
    }
}

std::vector<int> TdxFcObject::ShapeCorners(int shape)
{
    // The points listed are ones adjustLinkPoints leaves in place for that shape, in clockwise
    // order, so joining them gives the outline. Changing one of the two methods means checking the
    // other.
    switch (shape) {
    case fcsDiamond: return {2, 6, 10, 14};
    case fcsNorthTriangle: return {2, 8, 12};
    case fcsSouthTriangle: return {0, 4, 10};
    case fcsEastTriangle: return {0, 6, 12};
    case fcsWestTriangle: return {4, 8, 14};
    case fcsHexagon: return {1, 3, 6, 9, 11, 14};
    default: return {};
    }
}

// ---- nearest link point and handle ----

int TdxFcObject::quadrantOf(const QPoint& m) const
{
    // Quarters are numbered clockwise from the top right: 0 top right, 1 bottom right, 2 bottom
    // left, 3 top left. The searches rely on this numbering; the centre itself falls in quarter 1.
    const int cx = m_zoomed.left() + m_zoomed.width() / 2;
    const int cy = m_zoomed.top() + m_zoomed.height() / 2;
    if (m.x() >= cx)
        return m.y() < cy ? 0 : 1;
    return m.y() >= cy ? 2 : 3;
}

int TdxFcObject::NearestLinkPoint(int x, int y) const
{
    const QPoint m(x + Owner().LeftEdge(), y + Owner().TopEdge());
    // Quarter 0 covers points 2 to 6, and quarter 3 covers 14, 15, 0, 1 and 2, hence the wrap
    // below. Neighbouring quarters share the point between them.
    const int first = 4 * quadrantOf(m) + 2;
    int best = first % kFcLinkPointCount;
    qint64 bestDistance = squaredDistance(m, m_linkPoints[size_t(best)]);
    for (int i = first + 1; i < first + 5; ++i) {
        const int point = i % kFcLinkPointCount;
        const qint64 d = squaredDistance(m, m_linkPoints[size_t(point)]);
        // The first of equally near points wins.
        if (d < bestDistance) {
            best = point;
            bestDistance = d;
        }
    }
    return best;
}

QPoint TdxFcObject::HandlePoint(int handle) const
{
    // Taken from the rectangle, not from the link points, because those may have been moved onto
    // the shape. Handles thus stay on the bounds of an ellipse too.
    const int x = m_zoomed.left(), y = m_zoomed.top(), w = m_zoomed.width(), h = m_zoomed.height();
    switch (handle) {
    case 0: return QPoint(x, y);
    case 1: return QPoint(x + w / 2, y);
    case 2: return QPoint(x + w - 1, y);
    case 3: return QPoint(x + w - 1, y + h / 2);
    case 4: return QPoint(x + w - 1, y + h - 1);
    case 5: return QPoint(x + w / 2, y + h - 1);
    case 6: return QPoint(x, y + h - 1);
    case 7: return QPoint(x, y + h / 2);
    default: return QPoint(x, y);
    }
}

int TdxFcObject::NearestHandle(int x, int y) const
{
    const QPoint m(x + Owner().LeftEdge(), y + Owner().TopEdge());
    // Quarter 0 tries handles 1, 2 and 3; quarter 3 tries 7, 0 and 1. On a tie the earlier one is
    // kept.
    const int first = 2 * quadrantOf(m) + 1;
    int best = first % 8;
    qint64 bestDistance = squaredDistance(m, HandlePoint(best));
    for (int i = first + 1; i < first + 3; ++i) {
        const qint64 d = squaredDistance(m, HandlePoint(i % 8));
        if (d < bestDistance) {
            best = i % 8;
            bestDistance = d;
        }
    }
    return best;
}

// ---- regions ----

FcRegion TdxFcObject::UserShapeRegion(const QRect&) const { return {}; }

int TdxFcObject::RegionInset() const
{
    if (m_shape == fcsNone || (m_shape == fcsRectangle && m_edgeStyle != 0))
        return 1;
    return m_zoomedFrameWidth;
}

const FcRegion& TdxFcObject::OuterRegion() const
{
    // Built once and reused until forgetRegions, which also ends the life of the references handed
    // out.
    if (!m_regions) {
        auto regions = std::make_unique<Regions>();
        const QRect& r = m_zoomed;
        const int a = RegionInset();
        const QRect inner = r.adjusted(a, a, -a, -a);
        switch (m_shape) {
        case fcsEllipse:
            regions->outer = FcRegion::Ellipse(r);
            regions->interior = FcRegion::Ellipse(inner);
            break;
        case fcsRoundRect:
            regions->outer = FcRegion::RoundRect(r, r.width() / 2, r.height() / 2);
            regions->interior = FcRegion::RoundRect(inner, inner.width() / 2, inner.height() / 2);
            break;
        case fcsUser:
            regions->outer = UserShapeRegion(r);
            regions->interior = UserShapeRegion(inner);
            break;
        default: {
            const std::vector<int> corners = ShapeCorners(m_shape);
            // Shapes without listed corners, the plain rectangle and no shape among them, take the
            // whole zoomed rectangle.
            if (corners.empty()) {
                regions->outer = FcRegion::Rect(r);
            } else {
                std::vector<QPoint> polygon;
                for (int i : corners)
                    polygon.push_back(m_linkPoints[size_t(i)]);
                regions->outer = FcRegion::Polygon(polygon.data(), int(polygon.size()));
            }
            // What stays inside the outline when it is moved by a every way.
            const FcRegion& o = regions->outer;
            // For a span of 0 to 9 and a = 2, the shifted copies cover 2 to 11 and -2 to 7, which
            // leaves 2 to 7.
            regions->interior = o.Intersected(o.Translated(a, 0))
                                    .Intersected(o.Translated(-a, 0))
                                    .Intersected(o.Translated(0, a))
                                    .Intersected(o.Translated(0, -a));
            break;
        }
        }
        // With an inset of 0 the interior equals the outline and the frame comes out empty.
        regions->frame = regions->outer.Subtracted(regions->interior);
        // Stored only when all three are complete, so an exception on the way leaves the cache
        // empty rather than half filled.
        m_regions = std::move(regions);
    }
    return m_regions->outer;
}

const FcRegion& TdxFcObject::InteriorRegion() const
{
    // Called for its effect: it fills m_regions, which is null until a region is first asked for.
    OuterRegion();
    return m_regions->interior;
}

const FcRegion& TdxFcObject::FrameRegion() const
{
    OuterRegion();
    return m_regions->frame;
}

bool TdxFcObject::InRect(const QRect& rect) const
{
    if (!m_visible)
        return false;
    // Adding the chart's edges turns client into zoomed coordinates, the reverse of DisplayRect. A
    // rectangle that touches only the frame does not count.
    return InteriorRegion().Intersects(rect.translated(Owner().LeftEdge(), Owner().TopEdge()));
}

}  // namespace pelor::flowchart
