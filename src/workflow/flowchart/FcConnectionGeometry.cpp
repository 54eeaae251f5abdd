// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of a connection: its ends on their link points, the bounds, the end arrows, the
// text at the middle of the line, and the tests against a point and a rectangle.
#include "FcConnection.h"

#include "workflow/flowchart/FcLines.h"
#include "workflow/flowchart/FlowChart.h"

#include <algorithm>

namespace pelor::flowchart {

// ---- the end arrows ----

bool TdxFcConnectionArrow::Shown() const { return m_kind != fcaNone && m_owner.DisplayPoints().size() >= 2; }

void TdxFcConnectionArrow::Update(const QPoint& tip, const QPoint& neighbour, int style, bool atSource)
{
    if (m_kind == fcaNone)
        return;
    if (m_valid) {
        if (tip == m_tip && neighbour == m_neighbour)
            return;
        // The whole line moved: the same shape, moved along.
        const QPoint shift = tip - m_tip;
        if (neighbour - m_neighbour == shift) {
            for (QPoint& p : m_points)
                p += shift;
            m_rect.translate(shift);
            m_tip = tip;
            m_neighbour = neighbour;
            return;
        }
    }
    m_valid = true;
    m_tip = tip;
    m_neighbour = neighbour;
    const int w = m_zoomedWidth, h = m_zoomedHeight;
    if (m_kind != fcaArrow) {
        m_points = {tip, tip, tip};
        m_rect = QRect(tip.x() - w / 2, tip.y() - h / 2, w, h);
        return;
    }
    qint64 dx = qint64(neighbour.x()) - tip.x(), dy = qint64(neighbour.y()) - tip.y();
    // An elbow line's arrow points along the leg it ends on.
    const bool horizontalLeg = atSource ? style == fclRectH : style == fclRectV;
    const bool verticalLeg = atSource ? style == fclRectV : style == fclRectH;
    if (horizontalLeg && dx != 0)
        dy = 0;
    else if (verticalLeg && dy != 0)
        dx = 0;
    const qint64 length = std::max<qint64>(StraightLength(dx, dy), 1);
    const qint64 a = (h + 1) / 2;
    const auto turn = [&](qint64 x, qint64 y) {
        return QPoint(int((x * dx - y * dy) / length + tip.x()), int((x * dy + y * dx) / length + tip.y()));
    };
    m_points = {turn(w, a), tip, turn(w, -a)};
    int x1 = tip.x(), x2 = x1, y1 = tip.y(), y2 = y1;
    for (const QPoint& p : m_points) {
        x1 = std::min(x1, p.x());
        x2 = std::max(x2, p.x());
        y1 = std::min(y1, p.y());
        y2 = std::max(y2, p.y());
    }
    m_rect = QRect(QPoint(x1, y1), QPoint(x2, y2));
}

void TdxFcConnection::updateArrows()
{
    const size_t n = m_displayPoints.size();
    if (n < 2)
        return;
    m_sourceArrow.Update(m_displayPoints[0], m_displayPoints[1], m_style, true);
    m_destArrow.Update(m_displayPoints[n - 1], m_displayPoints[n - 2], m_style, false);
}

// ---- the line ----

void TdxFcConnection::UpdateGeometry()
{
    const int z = Owner().EffectiveZoom();
    const auto placeEnd = [&](size_t at, const TdxFcObject* obj, int link) {
        const QPoint p = obj->LinkPoint(link);
        m_displayPoints[at] = p;
        // The chart-unit entry of an end only holds the place; ends always follow their objects.
        m_chartPoints[at] = QPoint(MulDiv(p.x(), 100, z), MulDiv(p.y(), 100, z));
    };
    if (m_source)
        placeEnd(0, m_source, m_sourcePoint);
    if (m_dest)
        placeEnd(m_displayPoints.size() - 1, m_dest, m_destPoint);
    if (m_displayPoints.empty()) {
        m_bounds = QRect();
    } else {
        int minX = m_displayPoints.front().x(), maxX = minX;
        int minY = m_displayPoints.front().y(), maxY = minY;
        for (const QPoint& p : m_displayPoints) {
            minX = std::min(minX, p.x());
            maxX = std::max(maxX, p.x());
            minY = std::min(minY, p.y());
            maxY = std::max(maxY, p.y());
        }
        m_bounds = QRect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    }
    updateArrows();
    centreText();
    // Drawing and testing the line then find the room they need.
    const int count = int(m_displayPoints.size());
    Owner().m_lineBuffer.Reserve(LineBufferNeed(m_style, m_displayPoints.data(), count));
    Owner().ForgetHitTest();
}

void TdxFcConnection::UpdateZoom()
{
    for (size_t i = 0; i < m_chartPoints.size(); ++i)
        m_displayPoints[i] = Owner().ZoomPoint(m_chartPoints[i]);
    m_sourceArrow.UpdateZoomedSize();
    m_destArrow.UpdateZoomedSize();
    RefreshDisplayFont();
    measureText();
    UpdateGeometry();
}

// ---- the text ----

void TdxFcConnection::measureText()
{
    const FlowChartCanvas* canvas = Owner().Canvas();
    m_textSize = Text().isEmpty() || !canvas ? QSize(0, 0) : canvas->TextExtent(DisplayFont(), Text());
    Owner().ForgetHitTest();
}

void TdxFcConnection::centreText()
{
    m_textAnchor = PathMidPoint(m_style, m_displayPoints.data(), int(m_displayPoints.size()));
    m_textRect = QRect(m_textAnchor.x() - m_textSize.width() / 2, m_textAnchor.y() - m_textSize.height() / 2,
                       m_textSize.width(), m_textSize.height());
}

QRect TdxFcConnection::DisplayRect() const
{
    QRect r = m_bounds;
    if (!Text().isEmpty())
        r = r.united(m_textRect);
    for (const TdxFcConnectionArrow* arrow : {&m_sourceArrow, &m_destArrow})
        if (arrow->Shown())
            r = r.united(arrow->ArrowRect().adjusted(-3, -3, 3, 3));
    return r.translated(-Owner().LeftEdge(), -Owner().TopEdge());
}

// ---- tests ----

bool TdxFcConnection::HitTest(int x, int y) const
{
    const TdxCustomFlowChart& chart = Owner();
    const int t = chart.LineTolerance();
    const qint64 mx = qint64(x) + chart.LeftEdge(), my = qint64(y) + chart.TopEdge();
    // Every segment, and every curve piece, lies in the bounds: a point outside them enlarged by
    // the tolerance is on no segment, and the segments need not be looked at.
    const bool nearLine = !m_displayPoints.empty() && m_bounds.left() - t <= mx && mx < qint64(m_bounds.right()) + t &&
                          m_bounds.top() - t <= my && my < qint64(m_bounds.bottom()) + t;
    return LineHitTest(m_style, m_displayPoints.data(), nearLine ? int(m_displayPoints.size()) : 0, t, int(mx),
                       int(my), chart.m_lineBuffer);
}

bool TdxFcConnection::InRect(const QRect& rect) const
{
    const TdxCustomFlowChart& chart = Owner();
    return LineInRect(m_style, m_displayPoints.data(), int(m_displayPoints.size()),
                      rect.translated(chart.LeftEdge(), chart.TopEdge()), chart.m_lineBuffer);
}

}  // namespace pelor::flowchart
