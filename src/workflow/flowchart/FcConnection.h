// SPDX-License-Identifier: GPL-3.0-or-later
// A connection of a flow chart: a line from a source to a destination object (either end may be
// free) through bend points, with a decoration at each end.
#pragma once

#include "workflow/flowchart/FcItem.h"

#include <QRect>
#include <QSize>
#include <array>
#include <vector>

namespace pelor::flowchart {

class TdxFcConnection;

// The decoration at one end of a connection; owned by the connection.
class TdxFcConnectionArrow {
public:
    TdxFcConnectionArrow(TdxFcConnection& owner, TColor color) : m_owner(owner), m_color(color) {}

    int Kind() const { return m_kind; }
    void SetKind(int kind);
    int Width() const { return m_width; }
    void SetWidth(int width);
    int Height() const { return m_height; }
    void SetHeight(int height);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    // The size at the chart's zoom.
    int ZoomedWidth() const { return m_zoomedWidth; }
    int ZoomedHeight() const { return m_zoomedHeight; }
    // Takes the size at the chart's zoom; the shape is made again.
    void UpdateZoomedSize();

    // Drawn when it has a kind and the line has two points.
    bool Shown() const;
    // The shape at the last computation, in zoomed coordinates: for an arrow the open polyline
    // wing, tip, wing; the rectangle holds it (for an ellipse or rectangle end, the figure).
    const std::array<QPoint, 3>& ArrowPoints() const { return m_points; }
    const QRect& ArrowRect() const { return m_rect; }
    QPoint Tip() const { return m_tip; }
    QPoint Neighbour() const { return m_neighbour; }
    // Shapes the end at tip, with the line's next point; nothing when neither moved, a shift when
    // both moved alike.
    void Update(const QPoint& tip, const QPoint& neighbour, int style, bool atSource);
    // Drops the shape, so that the next update makes it again.
    void Forget() { m_valid = false; }

    void Assign(const TdxFcConnectionArrow& source);
    // The 7 bytes of the stream.
    void Read(const char* block);
    void Write(char* block) const;

private:
    void begin();
    void end();

    TdxFcConnection& m_owner;
    quint8 m_kind = fcaNone;
    quint8 m_width = 0;
    quint8 m_height = 0;
    TColor m_color;
    int m_zoomedWidth = 0;
    int m_zoomedHeight = 0;
    bool m_valid = false;
    QPoint m_tip, m_neighbour;
    std::array<QPoint, 3> m_points{};
    QRect m_rect;
};

class TdxFcConnection : public TdxFcItem {
public:
    explicit TdxFcConnection(TdxCustomFlowChart& owner);
    ~TdxFcConnection() override;

    TdxFcConnection* AsConnection() override { return this; }

    TdxFcObject* SourceObject() const { return m_source; }
    TdxFcObject* DestObject() const { return m_dest; }
    // The link point as stored; LinkPointInRange gives the one looked up.
    int SourcePoint() const { return m_sourcePoint; }
    int DestPoint() const { return m_destPoint; }
    void SetSource(TdxFcObject* obj, int point);
    void SetDest(TdxFcObject* obj, int point);

    // ---- bend points, in chart units (the end points are not among them) ----
    QPoint Points(int i) const;
    int PointCount() const;
    void AddPoint(const QPoint& p);
    void InsertPoint(int i, const QPoint& p);
    void SetPoint(int i, const QPoint& p);
    void RemovePoint(int i);
    // Every point of the line, end points included: in chart units (an end's entry is a
    // placeholder) and at the chart's zoom.
    const std::vector<QPoint>& ChartPoints() const { return m_chartPoints; }
    const std::vector<QPoint>& DisplayPoints() const { return m_displayPoints; }

    int Style() const { return m_style; }
    void SetStyle(int style);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);
    int PenStyle() const { return m_penStyle; }
    void SetPenStyle(int style);
    bool Behind() const { return m_behind; }
    void SetBehind(bool behind);
    void SetText(const QString& text) override;

    TdxFcConnectionArrow& SourceArrow() { return m_sourceArrow; }
    TdxFcConnectionArrow& DestArrow() { return m_destArrow; }
    const TdxFcConnectionArrow& SourceArrow() const { return m_sourceArrow; }
    const TdxFcConnectionArrow& DestArrow() const { return m_destArrow; }

    // The smallest rectangle holding the display points, one pixel wider and higher (zoomed).
    const QRect& Bounds() const { return m_bounds; }
    // The rectangle the connection paints, in client coordinates: the bounds with the text and
    // the shown arrows (3 pixels about each).
    QRect DisplayRect() const;
    // The middle of the line (zoomed), and the measured text centred on it.
    QPoint TextAnchor() const { return m_textAnchor; }
    const QRect& TextRect() const { return m_textRect; }
    // Whether a client point lies on the line, within the chart's line tolerance.
    bool HitTest(int x, int y) const;
    // Whether the line touches a client rectangle.
    bool InRect(const QRect& rect) const;
    // Moves the end points onto their link points and recomputes the bounds.
    void UpdateGeometry();
    // Recomputes every display point from the chart points at the chart's zoom.
    void UpdateZoom();

    void Assign(const TdxFcItem& source) override;
    void FontChanged() override;
    void Invalidate() override;
    std::vector<TdxFcItem*>& SelectionList() override;

    virtual void LoadFromStream(FcReader& in);
    virtual void SaveToStream(FcWriter& out) const;

private:
    friend class TdxCustomFlowChart;
    friend class TdxFcConnectionArrow;
    friend class TdxFcObject;

    void afterPointsChanged();
    // Measures the text at the display font (nothing without a canvas) and centres it.
    void measureText();
    void centreText();
    void updateArrows();
    void setEnd(bool source, TdxFcObject* obj, int point);
    // Moves an end to an object (or frees it) in the lists alone.
    void joinEnd(bool source, TdxFcObject* obj, int point);
    void detachEnds();
    // Frees the ends that are at obj.
    void dropEnds(const TdxFcObject* obj);
    int firstBend() const { return m_source ? 1 : 0; }

    TdxFcObject* m_source = nullptr;
    TdxFcObject* m_dest = nullptr;
    quint8 m_sourcePoint = 0;
    quint8 m_destPoint = 0;
    std::vector<QPoint> m_chartPoints;
    std::vector<QPoint> m_displayPoints;
    quint8 m_style = fclStraight;
    TColor m_color = kClBlack;
    quint8 m_penStyle = 0;
    bool m_behind = false;
    TdxFcConnectionArrow m_sourceArrow;
    TdxFcConnectionArrow m_destArrow;
    QRect m_bounds;
    QPoint m_textAnchor;
    QSize m_textSize;
    QRect m_textRect;
};

}  // namespace pelor::flowchart
