// SPDX-License-Identifier: GPL-3.0-or-later
#include "FcRegion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pelor::flowchart {

namespace {

// Builds pixel sets as bands of rows that share a list of half-open spans, and combines and
// queries them. The shape builders work out spans row by row from the height of the row's centre
// and pass them downward to appendBand, which extends the band above when the spans match. combine
// sweeps two regions top to bottom and feeds the same function, so its results have the same form.
// The binary searches need that sorted order, and operator== needs equal pixel sets to end up as
// equal lists.
constexpr qint64 kNone = std::numeric_limits<qint64>::max();

// Pixels whose centres lie in x1 … x2 (x2 not included): ceil(x1 − ½) … ceil(x2 − ½) − 1.
int firstPixel(double x) { return int(std::ceil(x - 0.5)); }

}  // namespace

// ---- scan conversion ----

FcRegion FcRegion::Rect(const QRect& r)
{
    FcRegion region;
    if (r.isEmpty())
        return region;
    // QRect's right() is inclusive and a span's x2 is not, hence the + 1: left 10 and width 5 give
    // right() 14 and the span 10 … 15.
    const Span span{r.left(), r.right() + 1};
    region.appendBand(r.top(), r.bottom() + 1, &span, 1);
    return region;
}

// With corners as wide and high as r, the straight stretches between them shrink to nothing and
// only the ellipse is left.
FcRegion FcRegion::Ellipse(const QRect& r) { return RoundRect(r, r.width(), r.height()); }

FcRegion FcRegion::RoundRect(const QRect& r, int cornerWidth, int cornerHeight)
{
    if (r.isEmpty())
        return {};
    const int w = std::clamp(cornerWidth, 0, r.width());
    const int h = std::clamp(cornerHeight, 0, r.height());
    // Corners under 2 pixels count as square. The early return also keeps ry above 0 for the
    // division below.
    if (w < 2 || h < 2)
        return Rect(r);
    const double left = r.left(), right = double(r.right()) + 1.0;
    const double top = r.top(), bottom = double(r.bottom()) + 1.0;
    const double rx = w / 2.0, ry = h / 2.0;
    FcRegion region;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        // The distance of the row's centre into a corner ellipse, 0 between the corners.
        const double yc = y + 0.5;
        double dy = 0.0;
        if (yc < top + ry)
            dy = top + ry - yc;
        else if (yc > bottom - ry)
            dy = yc - (bottom - ry);
        const double ratio = dy / ry;
        if (ratio >= 1.0)
            continue;
        // Half the chord of the corner ellipse at this row. For a 10 × 10 circle at 0, row 0 has
        // dy 4.5 and ratio 0.9, so dx is about 2.18; the edges 2.82 and 7.18 round to the span 3 …
        // 7, four pixels.
        const double dx = rx * std::sqrt(1.0 - ratio * ratio);
        const Span span{firstPixel(left + rx - dx), firstPixel(right - rx + dx)};
        if (span.x1 < span.x2)
            region.appendRow(y, &span, 1);
    }
    return region;
}

// For each row, collects where the edges cut the line through the row's centre, sorts the cuts by
// x and keeps a running winding number; the stretches where it is not 0 become spans.
FcRegion FcRegion::Polygon(const QPoint* points, int count)
{
    FcRegion region;
    if (count < 3)
        return region;
    int minY = points[0].y(), maxY = minY;
    for (int i = 1; i < count; ++i) {
        minY = std::min(minY, points[i].y());
        maxY = std::max(maxY, points[i].y());
    }
    struct Crossing {
        double x;
        int dir;
    };
    std::vector<Crossing> crossings;
    std::vector<Span> spans;
    crossings.reserve(size_t(count));
    // maxY is left out because row y reaches from y to y + 1: corners at heights 0 and 4 fill rows
    // 0 … 3.
    for (int y = minY; y < maxY; ++y) {
        const double yc = y + 0.5;
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const QPoint& p = points[i];
            const QPoint& q = points[(i + 1) % count];
            // A horizontal edge cannot cross a row's centre line, and it would divide by zero
            // below.
            if (p.y() == q.y())
                continue;
            // Vertices have whole coordinates and yc ends in .5, so the line never runs through a
            // vertex and no crossing is counted twice.
            if ((p.y() <= yc && yc < q.y()) || (q.y() <= yc && yc < p.y())) {
                // The edge (0,0) to (4,8) meets row 2 at yc 2.5, which gives x = 2.5 × 4 / 8 =
                // 1.25.
                const double x = p.x() + (yc - p.y()) * double(q.x() - p.x()) / double(q.y() - p.y());
                crossings.push_back({x, q.y() > p.y() ? 1 : -1});
            }
        }
        std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        spans.clear();
        int winding = 0;
        double enter = 0.0;
        for (const Crossing& c : crossings) {
            const int before = winding;
            winding += c.dir;
            if (before == 0 && winding != 0) {
                enter = c.x;
            } else if (before != 0 && winding == 0) {
                const Span span{firstPixel(enter), firstPixel(c.x)};
                // A stretch too thin to hold a pixel centre gives no span.
                if (span.x1 >= span.x2)
                    continue;
                // Rounding can make separate stretches touch: one ending at 4.3 and one starting
                // at 4.4 both round to pixel 4. They are joined so that a gap remains between any
                // two spans of a row.
                if (!spans.empty() && span.x1 <= spans.back().x2)
                    spans.back().x2 = std::max(spans.back().x2, span.x2);
                else
                    spans.push_back(span);
            }
        }
        if (!spans.empty())
            region.appendRow(y, spans.data(), int(spans.size()));
    }
    return region;
}

// ---- building ----

void FcRegion::appendBand(int top, int bottom, const Span* spans, int count)
{
    // Dropping empty rows here means that a stored band has at least one span, and IsEmpty() can
    // go by the band list alone.
    if (count == 0 || top >= bottom)
        return;
    if (!m_bands.empty()) {
        Band& last = m_bands.back();
        // The bands must touch as well as match; after a skipped row, equal spans start a new
        // band.
        if (last.bottom == top && last.count == count && std::equal(spans, spans + count, spansOf(last))) {
            last.bottom = bottom;
            return;
        }
    }
    // The index of the first span is taken before the spans are appended, while m_spans.size()
    // still points at where they will go.
    m_bands.push_back({top, bottom, int(m_spans.size()), count});
    m_spans.insert(m_spans.end(), spans, spans + count);
}

FcRegion FcRegion::combine(const FcRegion& a, const FcRegion& b, Op op)
{
    FcRegion result;
    std::vector<Span> row;
    const auto keep = [op](bool inA, bool inB) {
        switch (op) {
        case Op::Union: return inA || inB;
        case Op::Intersect: return inA && inB;
        case Op::Subtract: return inA && !inB;
        }
        return false;
    };
    // Each pass handles one strip of rows in which neither region changes band. Rows 0 … 10 and 5
    // … 15 (ends not included) are cut into the strips 0 … 5, 5 … 10 and 10 … 15.
    size_t i = 0, j = 0;
    qint64 y = std::numeric_limits<qint64>::min();
    while (i < a.m_bands.size() || j < b.m_bands.size()) {
        const Band* ba = i < a.m_bands.size() ? &a.m_bands[i] : nullptr;
        const Band* bb = j < b.m_bands.size() ? &b.m_bands[j] : nullptr;
        // A band already used in part goes on from y; a region with no bands left gives kNone and
        // so never wins the minimum.
        const qint64 top = std::min(ba ? std::max<qint64>(y, ba->top) : kNone, bb ? std::max<qint64>(y, bb->top) : kNone);
        const bool inA = ba && ba->top <= top;
        const bool inB = bb && bb->top <= top;
        // The strip ends at the nearest edge below top: the end of a band that covers it, or the
        // start of one still to come.
        qint64 bottom = kNone;
        if (ba)
            bottom = std::min<qint64>(bottom, inA ? ba->bottom : ba->top);
        if (bb)
            bottom = std::min<qint64>(bottom, inB ? bb->bottom : bb->top);
        // A row of the first region may keep pixels the second does not cover.
        if (op == Op::Subtract ? inA : keep(inA, inB)) {
            // Sweep the span edges of both rows from left to right.
            const Span* sa = inA ? a.spansOf(*ba) : nullptr;
            const Span* sb = inB ? b.spansOf(*bb) : nullptr;
            const int na = inA ? ba->count : 0, nb = inB ? bb->count : 0;
            int p = 0, q = 0;
            bool overA = false, overB = false, over = false;
            qint64 start = 0;
            row.clear();
            for (;;) {
                // The next edge of a row is the start of its current span while outside it and the
                // end while inside.
                const qint64 nextA = p < na ? (overA ? sa[p].x2 : sa[p].x1) : kNone;
                const qint64 nextB = q < nb ? (overB ? sb[q].x2 : sb[q].x1) : kNone;
                const qint64 x = std::min(nextA, nextB);
                if (x == kNone)
                    break;
                // Edges at the same x are both taken before keep is asked, so the union of 0 … 5
                // and 5 … 10 stays one span instead of breaking at 5.
                if (nextA == x) {
                    if (overA)
                        ++p;
                    overA = !overA;
                }
                if (nextB == x) {
                    if (overB)
                        ++q;
                    overB = !overB;
                }
                const bool now = keep(overA, overB);
                if (now && !over)
                    start = x;
                else if (!now && over)
                    row.push_back({int(start), int(x)});
                over = now;
            }
            // The row can be empty, as when a subtraction removes all of it; appendBand then
            // ignores the strip.
            result.appendBand(int(top), int(bottom), row.data(), int(row.size()));
        }
        y = bottom;
        // A band is left only when the strip reaches its end, and both regions may move on in the
        // same pass.
        if (ba && ba->bottom <= y)
            ++i;
        if (bb && bb->bottom <= y)
            ++j;
    }
    return result;
}

FcRegion FcRegion::United(const FcRegion& other) const
{
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        return other;
    return combine(*this, other, Op::Union);
}

FcRegion FcRegion::Intersected(const FcRegion& other) const
{
    if (IsEmpty() || other.IsEmpty())
        return {};
    return combine(*this, other, Op::Intersect);
}

FcRegion FcRegion::Subtracted(const FcRegion& other) const
{
    // If this region is the empty one, *this is the empty answer, so one return serves both cases.
    if (IsEmpty() || other.IsEmpty())
        return *this;
    return combine(*this, other, Op::Subtract);
}

// An equal shift keeps order and gaps, so the bands need no rebuilding and their indexes into
// m_spans stay valid.
FcRegion FcRegion::Translated(int dx, int dy) const
{
    FcRegion r = *this;
    for (Band& b : r.m_bands) {
        b.top += dy;
        b.bottom += dy;
    }
    for (Span& s : r.m_spans) {
        s.x1 += dx;
        s.x2 += dx;
    }
    return r;
}

// ---- questions ----

bool FcRegion::Contains(const QPoint& p) const
{
    // Finds the first band that ends below the point. It may also start below it, when the point
    // lies in a gap between bands, which the next test rules out.
    const auto band = std::upper_bound(m_bands.begin(), m_bands.end(), p.y(),
                                       [](int y, const Band& b) { return y < b.bottom; });
    if (band == m_bands.end() || band->top > p.y())
        return false;
    const Span* first = spansOf(*band);
    const Span* last = first + band->count;
    const Span* span = std::upper_bound(first, last, p.x(), [](int x, const Span& s) { return x < s.x2; });
    return span != last && span->x1 <= p.x();
}

bool FcRegion::Intersects(const QRect& r) const
{
    if (r.isEmpty())
        return false;
    // Widened to 64 bits because right() + 1 would overflow an int at the largest coordinate.
    const qint64 left = r.left(), right = qint64(r.right()) + 1;
    auto band = std::upper_bound(m_bands.begin(), m_bands.end(), r.top(),
                                 [](int y, const Band& b) { return y < b.bottom; });
    for (; band != m_bands.end() && band->top <= r.bottom(); ++band) {
        const Span* s = spansOf(*band);
        for (int k = 0; k < band->count; ++k)
            if (s[k].x1 < right && left < s[k].x2)
                return true;
    }
    return false;
}

QRect FcRegion::BoundingRect() const
{
    if (m_bands.empty())
        return {};
    // Spans are sorted only within their band, so each one is looked at for the left and right
    // limits, while the first and last bands give top and bottom.
    int left = m_spans.front().x1, right = m_spans.front().x2;
    for (const Span& s : m_spans) {
        left = std::min(left, s.x1);
        right = std::max(right, s.x2);
    }
    // The − 1 turns exclusive ends back into QRect's inclusive corners.
    return QRect(QPoint(left, m_bands.front().top), QPoint(right - 1, m_bands.back().bottom - 1));
}

std::vector<QRect> FcRegion::Rects() const
{
    std::vector<QRect> rects;
    rects.reserve(m_spans.size());
    for (const Band& b : m_bands) {
        const Span* s = spansOf(b);
        for (int k = 0; k < b.count; ++k)
            rects.emplace_back(s[k].x1, b.top, s[k].x2 - s[k].x1, b.bottom - b.top);
    }
    return rects;
}

bool FcRegion::operator==(const FcRegion& other) const
{
    if (m_bands.size() != other.m_bands.size())
        return false;
    for (size_t i = 0; i < m_bands.size(); ++i) {
        const Band& a = m_bands[i];
        const Band& b = other.m_bands[i];
        if (a.top != b.top || a.bottom != b.bottom || a.count != b.count ||
            !std::equal(spansOf(a), spansOf(a) + a.count, other.spansOf(b)))
            return false;
    }
    return true;
}

}  // namespace pelor::flowchart
