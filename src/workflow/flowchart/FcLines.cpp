// SPDX-License-Identifier: GPL-3.0-or-later
#include "FcLines.h"

#include "workflow/flowchart/FcTypes.h"

#include <algorithm>
#include <cmath>

namespace pelor::flowchart {

namespace {

thread_local int t_lastHit = -1;

// The step that drags the point of a curve piece along: at most this many bisection rounds, so
// that a distance no parameter meets exactly still ends.
constexpr int kBisectionRounds = 64;
// Clipping a segment to a rectangle settles within a few rounds; integer rounding could keep it
// going between two edges.
constexpr int kClipRounds = 16;

qint64 abs64(qint64 v) { return v < 0 ? -v : v; }

qint64 chebyshev(const QPoint& a, const QPoint& b)
{
    return std::max(abs64(qint64(b.x()) - a.x()), abs64(qint64(b.y()) - a.y()));
}

// Floating values are rounded to the nearest integer, halves to even.
qint64 roundFloat(long double v) { return std::llrint(v); }

QPoint midPoint(const QPoint& a, const QPoint& c)
{
    return QPoint(int(a.x() + (qint64(c.x()) - a.x()) / 2), int(a.y() + (qint64(c.y()) - a.y()) / 2));
}

bool isCurved(int eff) { return eff == fclCurved; }
bool isElbow(int eff) { return eff == fclRectH || eff == fclRectV; }

QPoint elbowCorner(const QPoint& a, const QPoint& c, bool verticalFirst)
{
    return verticalFirst ? QPoint(a.x(), c.y()) : QPoint(c.x(), a.y());
}

qint64 straightLength(const QPoint& a, const QPoint& c)
{
    return StraightLength(qint64(c.x()) - a.x(), qint64(c.y()) - a.y());
}

// The arc of a quadratic piece B(t) = S + 2tD + t²A, with u = |A|², v = |D|².
struct Arc {
    qint64 ax, ay, dx, dy;
    long double u, v, f = 0, g = 0, rootU = 0;
    bool straight = false;   // A = 0: the piece runs at an even speed
    bool collinear = false;  // g = 0

    explicit Arc(const FcCurvePiece& p)
    {
        ax = qint64(p.start.x()) - 2 * qint64(p.control.x()) + p.end.x();
        ay = qint64(p.start.y()) - 2 * qint64(p.control.y()) + p.end.y();
        dx = qint64(p.control.x()) - p.start.x();
        dy = qint64(p.control.y()) - p.start.y();
        u = (long double)ax * ax + (long double)ay * ay;
        v = (long double)dx * dx + (long double)dy * dy;
        straight = ax == 0 && ay == 0;
        if (straight)
            return;
        rootU = std::sqrt(u);
        f = ((long double)ax * dx + (long double)ay * dy) / u;
        // g = v/u − f² = (A × D)²/u², exactly 0 when A and D are parallel.
        const __int128 cross = __int128(ax) * dy - __int128(ay) * dx;
        collinear = cross == 0;
        if (!collinear) {
            const long double c = (long double)cross / u;
            g = c * c;
        }
    }
    // x·√(x² + g) + g·ln(x + √(x² + g)) up to a constant, which the differences drop; asinh keeps
    // it exact where x + √(x² + g) cancels.
    long double F(long double x) const
    {
        if (collinear)
            return x * std::fabs(x);
        return x * std::sqrt(x * x + g) + g * std::asinh(x / std::sqrt(g));
    }
    long double lengthTo(long double t) const { return rootU * (F(f + t) - F(f)); }
    qint64 length() const { return straight ? roundFloat(std::sqrt(4 * v)) : roundFloat(lengthTo(1)); }
    QPoint at(long double t, const QPoint& s) const
    {
        return QPoint(int(roundFloat(t * (t * ax + 2 * (long double)dx)) + s.x()),
                      int(roundFloat(t * (t * ay + 2 * (long double)dy)) + s.y()));
    }
};

// The distance of m from the line through a and c, as the chart measures it.
qint64 lineDistance(const QPoint& a, const QPoint& c, const QPoint& m)
{
    qint64 dx = qint64(c.x()) - a.x(), dy = qint64(c.y()) - a.y();
    if (dx == 0 && dy == 0) {
        // A point of a segment: a direction at right angles to a → m.
        dx = qint64(a.y()) - m.y();
        dy = qint64(m.x()) - a.x();
        if (dx == 0 && dy == 0) {
            dx = 1;
            dy = 0;
        }
    }
    const qint64 mx = qint64(m.x()) - a.x(), my = qint64(m.y()) - a.y();
    const qint64 d = abs64(dy) >= abs64(dx) ? mx - MulDiv64(my, dx, dy) : my - MulDiv64(mx, dy, dx);
    if (d == 0)
        return 0;
    const qint64 hi = std::max(abs64(dx), abs64(dy)), lo = std::min(abs64(dx), abs64(dy));
    const qint64 k = hi * 181 / 128;
    return MulDiv64(abs64(d), k, lo + k);
}

// Whether m lies in the rectangle of the points enlarged by t, its right and bottom edges left out.
bool nearBox(const QPoint& a, const QPoint& c, int t, const QPoint& m)
{
    const qint64 x1 = std::min(a.x(), c.x()), x2 = std::max(a.x(), c.x());
    const qint64 y1 = std::min(a.y(), c.y()), y2 = std::max(a.y(), c.y());
    return x1 - t <= m.x() && m.x() < x2 + t && y1 - t <= m.y() && m.y() < y2 + t;
}

bool nearBox(const QPoint& a, const QPoint& b, const QPoint& c, int t, const QPoint& m)
{
    const qint64 x1 = std::min({a.x(), b.x(), c.x()}), x2 = std::max({a.x(), b.x(), c.x()});
    const qint64 y1 = std::min({a.y(), b.y(), c.y()}), y2 = std::max({a.y(), b.y(), c.y()});
    return x1 - t <= m.x() && m.x() < x2 + t && y1 - t <= m.y() && m.y() < y2 + t;
}

bool straightHit(const QPoint& a, const QPoint& c, int t, const QPoint& m)
{
    return nearBox(a, c, t, m) && t >= lineDistance(a, c, m);
}

int outCode(qint64 x, qint64 y, const QRect& g)
{
    return (x < g.left() ? 1 : 0) | (y < g.top() ? 2 : 0) | (x > g.right() ? 4 : 0) | (y > g.bottom() ? 8 : 0);
}

// Cohen and Sutherland: whether the segment touches g.
bool segmentInRect(const QPoint& p, const QPoint& q, const QRect& g)
{
    qint64 x1 = p.x(), y1 = p.y();
    const qint64 x2 = q.x(), y2 = q.y();
    const int c2 = outCode(x2, y2, g);
    for (int round = 0; round < kClipRounds; ++round) {
        const int c1 = outCode(x1, y1, g);
        if (c1 & c2)
            return false;
        if (c1 == 0 || c2 == 0)
            return true;
        if ((c1 | c2) == 5 || (c1 | c2) == 10)
            return true;
        if (c1 & 1) {
            y1 += MulDiv64(y2 - y1, g.left() - x1, x2 - x1);
            x1 = g.left();
        } else if (c1 & 2) {
            x1 += MulDiv64(x2 - x1, g.top() - y1, y2 - y1);
            y1 = g.top();
        } else if (c1 & 4) {
            y1 += MulDiv64(y2 - y1, g.right() - x1, x2 - x1);
            x1 = g.right();
        } else {
            x1 += MulDiv64(x2 - x1, g.bottom() - y1, y2 - y1);
            y1 = g.bottom();
        }
    }
    return false;
}

// The samples of a piece followed by its end; 0 when the piece has no samples.
int pieceRun(const FcCurvePiece& piece, FcSampleBuffer& buffer)
{
    const int n = CurvePieceSampleCount(piece);
    if (n == 0)
        return 0;
    // The chart reserves this when the geometry changes; a caller of its own may not have.
    if (buffer.Capacity() < n + 1)
        buffer.Reserve(n + 1);
    SampleCurvePiece(piece, buffer.Data());
    buffer.Data()[n] = piece.end;
    return n + 1;
}

// A hit on sample segment j of a run of count points names the piece, or the next segment when
// it lies in the second half.
int curveHitSegment(int k, int j, int count) { return 2 * j + 2 >= count ? k + 1 : k; }

}  // namespace

qint64 StraightLength(qint64 dx, qint64 dy)
{
    if (dx == 0 || dy == 0)
        return abs64(dx + dy);
    // A double holds the squares exactly up to 2^26; beyond, the rounding needs more bits.
    constexpr qint64 exact = qint64(1) << 26;
    if (abs64(dx) < exact && abs64(dy) < exact)
        return std::llrint(std::sqrt(double(dx * dx + dy * dy)));
    return roundFloat(std::sqrt((long double)dx * dx + (long double)dy * dy));
}

void FcSampleBuffer::Reserve(int count)
{
    if (count > Capacity())
        m_points.resize(size_t(count));
}

int EffectiveStyle(int style, int count)
{
    if (style == fclCurved)
        return count < 3 ? fclStraight : fclCurved;
    return style == fclRectH || style == fclRectV ? style : fclStraight;
}

int SegmentCount(int style, int count)
{
    if (count < 2)
        return 0;
    return isCurved(EffectiveStyle(style, count)) ? count - 2 : count - 1;
}

FcCurvePiece CurvePiece(const QPoint* points, int count, int k)
{
    return {k == 0 ? points[0] : midPoint(points[k], points[k + 1]), points[k + 1],
            k == count - 3 ? points[count - 1] : midPoint(points[k + 1], points[k + 2])};
}

int CurvePieceSampleCount(const FcCurvePiece& piece)
{
    // The 16-bit length of the legs; a longer piece keeps the finest step instead of wrapping.
    qint64 n = std::min<qint64>(chebyshev(piece.start, piece.control) + chebyshev(piece.control, piece.end), 0xFFFF);
    if (n == 0)
        return 0;
    while (n <= 8)
        n *= 2;
    const qint64 step = 524288 / n;
    return int(0xFFFF / step + 1);
}

int SampleCurvePiece(const FcCurvePiece& piece, QPoint* out)
{
    const int n = CurvePieceSampleCount(piece);
    if (n == 0)
        return 0;
    qint64 legs = std::min<qint64>(chebyshev(piece.start, piece.control) + chebyshev(piece.control, piece.end), 0xFFFF);
    while (legs <= 8)
        legs *= 2;
    const qint64 step = 524288 / legs;
    const Arc arc(piece);
    for (int i = 0; i < n; ++i)
        out[i] = arc.at((long double)(i * step) / 65536.0L, piece.start);
    return n;
}

int LineBufferNeed(int style, const QPoint* points, int count)
{
    const int eff = EffectiveStyle(style, count);
    if (isElbow(eff))
        return count > 0 ? 2 * count - 1 : 0;
    if (!isCurved(eff))
        return 0;
    int need = 0;
    for (int k = 0; k < count - 2; ++k)
        need = std::max(need, CurvePieceSampleCount(CurvePiece(points, count, k)) + 1);
    return need;
}

// ---- lengths and the middle ----

qint64 SegmentLength(int style, const QPoint* points, int count, int k)
{
    const int eff = EffectiveStyle(style, count);
    if (k < 0 || k >= SegmentCount(eff, count))
        return 0;
    if (isCurved(eff))
        return Arc(CurvePiece(points, count, k)).length();
    const QPoint& a = points[k];
    const QPoint& c = points[k + 1];
    if (isElbow(eff))
        return abs64(qint64(c.x()) - a.x()) + abs64(qint64(c.y()) - a.y());
    return straightLength(a, c);
}

QPoint PointAtDistance(int style, const QPoint* points, int count, int k, qint64 s)
{
    const int eff = EffectiveStyle(style, count);
    if (k < 0 || k >= SegmentCount(eff, count))
        return count > 0 ? points[0] : QPoint();
    if (isCurved(eff)) {
        const FcCurvePiece piece = CurvePiece(points, count, k);
        const Arc arc(piece);
        long double t = 0.5L;
        if (arc.straight) {
            // The piece runs at an even speed of 2|D|: the distance gives t directly.
            t = arc.v == 0 ? 0.0L : std::clamp((long double)s / (2 * std::sqrt(arc.v)), 0.0L, 1.0L);
        } else if (!arc.collinear) {
            long double step = 0.25L;
            for (int round = 0; round < kBisectionRounds; ++round) {
                const qint64 l = roundFloat(arc.lengthTo(t));
                if (l == s)
                    break;
                t += l <= s ? step : -step;
                step /= 2;
            }
        }
        return arc.at(t, piece.start);
    }
    const QPoint& a = points[k];
    const QPoint& c = points[k + 1];
    const qint64 dx = qint64(c.x()) - a.x(), dy = qint64(c.y()) - a.y();
    if (isElbow(eff)) {
        // Along the first leg, then the second.
        const bool verticalFirst = eff == fclRectV;
        const qint64 first = verticalFirst ? abs64(dy) : abs64(dx);
        const qint64 along = std::min(s, first), rest = std::clamp<qint64>(s - first, 0, verticalFirst ? abs64(dx) : abs64(dy));
        const auto sign = [](qint64 v) { return v < 0 ? -1 : 1; };
        if (verticalFirst)
            return QPoint(int(a.x() + sign(dx) * rest), int(a.y() + sign(dy) * along));
        return QPoint(int(a.x() + sign(dx) * along), int(a.y() + sign(dy) * rest));
    }
    const qint64 length = straightLength(a, c);
    if (length == 0)
        return a;
    return QPoint(int(a.x() + MulDiv64(dx, s, length)), int(a.y() + MulDiv64(dy, s, length)));
}

QPoint PathMidPoint(int style, const QPoint* points, int count)
{
    if (count < 2)
        return count > 0 ? points[0] : QPoint();
    const int eff = EffectiveStyle(style, count);
    const int segments = SegmentCount(eff, count);
    // The lengths of a short line are kept; a long one measures them again.
    constexpr int kept = 16;
    qint64 lengths[kept];
    qint64 total = 0;
    for (int k = 0; k < segments; ++k) {
        const qint64 length = SegmentLength(eff, points, count, k);
        if (k < kept)
            lengths[k] = length;
        total += length;
    }
    qint64 before = 0;
    for (int k = 0; k < segments; ++k) {
        const qint64 length = k < kept ? lengths[k] : SegmentLength(eff, points, count, k);
        const qint64 after = total - before - length;
        if (before + length >= after && length + after >= before)
            return PointAtDistance(eff, points, count, k, (length + after - before) / 2);
        before += length;
    }
    return points[0];
}

// ---- tests ----

bool LineHitTest(int style, const QPoint* points, int count, int tolerance, int x, int y, FcSampleBuffer& buffer)
{
    t_lastHit = -1;
    const QPoint m(x, y);
    const int eff = EffectiveStyle(style, count);
    const int segments = SegmentCount(eff, count);
    for (int k = 0; k < segments; ++k) {
        if (isCurved(eff)) {
            const FcCurvePiece piece = CurvePiece(points, count, k);
            if (!nearBox(piece.start, piece.control, piece.end, tolerance, m))
                continue;
            const int run = pieceRun(piece, buffer);
            const QPoint* s = buffer.Data();
            for (int j = 0; j + 1 < run; ++j) {
                if (straightHit(s[j], s[j + 1], tolerance, m)) {
                    t_lastHit = curveHitSegment(k, j, run);
                    return true;
                }
            }
            continue;
        }
        const QPoint& a = points[k];
        const QPoint& c = points[k + 1];
        if (!nearBox(a, c, tolerance, m))
            continue;
        bool hit;
        if (isElbow(eff)) {
            const QPoint corner = elbowCorner(a, c, eff == fclRectV);
            hit = tolerance >= std::min(abs64(qint64(m.x()) - corner.x()), abs64(qint64(m.y()) - corner.y()));
        } else {
            hit = tolerance >= lineDistance(a, c, m);
        }
        if (hit) {
            t_lastHit = k;
            return true;
        }
    }
    return false;
}

bool LineInRect(int style, const QPoint* points, int count, const QRect& rect, FcSampleBuffer& buffer)
{
    t_lastHit = -1;
    const int eff = EffectiveStyle(style, count);
    const int segments = SegmentCount(eff, count);
    for (int k = 0; k < segments; ++k) {
        if (isCurved(eff)) {
            const FcCurvePiece piece = CurvePiece(points, count, k);
            const int cs = outCode(piece.start.x(), piece.start.y(), rect);
            const int cc = outCode(piece.control.x(), piece.control.y(), rect);
            const int ce = outCode(piece.end.x(), piece.end.y(), rect);
            if (cs & cc & ce)
                continue;
            if (cs == 0 || cc == 0 || ce == 0) {
                t_lastHit = k;
                return true;
            }
            const int run = pieceRun(piece, buffer);
            const QPoint* s = buffer.Data();
            for (int j = 0; j + 1 < run; ++j) {
                if (segmentInRect(s[j], s[j + 1], rect)) {
                    t_lastHit = curveHitSegment(k, j, run);
                    return true;
                }
            }
            continue;
        }
        const QPoint& a = points[k];
        const QPoint& c = points[k + 1];
        bool hit;
        if (isElbow(eff)) {
            const QPoint corner = elbowCorner(a, c, eff == fclRectV);
            hit = segmentInRect(a, corner, rect) || segmentInRect(corner, c, rect);
        } else {
            hit = segmentInRect(a, c, rect);
        }
        if (hit) {
            t_lastHit = k;
            return true;
        }
    }
    return false;
}

int LastHitSegment() { return t_lastHit; }

// ---- drawing ----

void DrawLine(FcLineCanvas& canvas, int style, const QPoint* points, int count, FcSampleBuffer& buffer)
{
    const int eff = EffectiveStyle(style, count);
    if (isCurved(eff))
        DrawCurveLine(canvas, points, count, buffer);
    else if (isElbow(eff))
        DrawElbowLine(canvas, points, count, eff == fclRectV, buffer);
    else if (count > 0)
        canvas.Polyline(points, count);
}

void DrawCurveLine(FcLineCanvas& canvas, const QPoint* points, int count, FcSampleBuffer& buffer)
{
    if (count < 3) {
        if (count > 0)
            canvas.Polyline(points, count);
        return;
    }
    for (int k = 0; k < count - 2; ++k) {
        const int run = pieceRun(CurvePiece(points, count, k), buffer);
        if (run > 0)
            canvas.Polyline(buffer.Data(), run);
    }
}

void DrawElbowLine(FcLineCanvas& canvas, const QPoint* points, int count, bool verticalFirst, FcSampleBuffer& buffer)
{
    if (count <= 0)
        return;
    const int need = 2 * count - 1;
    if (buffer.Capacity() < need)
        buffer.Reserve(need);
    QPoint* out = buffer.Data();
    out[0] = points[0];
    for (int i = 1; i < count; ++i) {
        out[2 * i - 1] = elbowCorner(points[i - 1], points[i], verticalFirst);
        out[2 * i] = points[i];
    }
    canvas.Polyline(out, need);
}

}  // namespace pelor::flowchart
