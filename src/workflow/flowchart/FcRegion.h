// SPDX-License-Identifier: GPL-3.0-or-later
// A set of pixels kept as horizontal bands of sorted spans: the shape, interior and frame of a
// flow-chart object. The logic library has no Qt Gui, so it scan-converts its own shapes; the
// painter turns a region into a QRegion from Rects().
#pragma once

#include <QPoint>
#include <QRect>
#include <vector>

namespace pelor::flowchart {

class FcRegion {
public:
    FcRegion() = default;

    // The pixels of a rectangle (Qt's inclusive rectangle: left() … right(), top() … bottom()).
    static FcRegion Rect(const QRect& r);
    // The ellipse inscribed in the pixels of r.
    static FcRegion Ellipse(const QRect& r);
    // r with its corners rounded by an ellipse cornerWidth wide and cornerHeight high.
    static FcRegion RoundRect(const QRect& r, int cornerWidth, int cornerHeight);
    // The polygon through the points, filled by the winding rule.
    static FcRegion Polygon(const QPoint* points, int count);

    bool IsEmpty() const { return m_bands.empty(); }
    bool Contains(const QPoint& p) const;
    // Whether any pixel of r (inclusive, as Rect) is in the region.
    bool Intersects(const QRect& r) const;
    // The smallest rectangle holding every pixel; an empty region gives a null rectangle.
    QRect BoundingRect() const;
    // Rectangles that together are the region, one per span of each band.
    std::vector<QRect> Rects() const;

    FcRegion United(const FcRegion& other) const;
    FcRegion Intersected(const FcRegion& other) const;
    FcRegion Subtracted(const FcRegion& other) const;
    FcRegion Translated(int dx, int dy) const;

    bool operator==(const FcRegion& other) const;

private:
    // Rows top … bottom − 1 share the spans first … first + count − 1; each span is the pixels
    // x1 … x2 − 1. Bands are sorted, do not overlap, and two touching bands never have the
    // same spans.
    struct Band {
        int top, bottom, first, count;
    };
    struct Span {
        int x1, x2;
        bool operator==(const Span&) const = default;
    };
    enum class Op { Union, Intersect, Subtract };

    static FcRegion combine(const FcRegion& a, const FcRegion& b, Op op);
    // Appends the row top … bottom − 1 with the spans, joining it to the last band when they match.
    void appendBand(int top, int bottom, const Span* spans, int count);
    // One scan line at a time, top to bottom; rows without spans are skipped.
    void appendRow(int y, const Span* spans, int count) { appendBand(y, y + 1, spans, count); }
    const Span* spansOf(const Band& b) const { return m_spans.data() + b.first; }

    std::vector<Band> m_bands;
    std::vector<Span> m_spans;
};

}  // namespace pelor::flowchart
