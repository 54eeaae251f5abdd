// SPDX-License-Identifier: GPL-3.0-or-later
// What lies under the mouse, the selection by the mouse and the five drags of the chart.
#include "workflow/flowchart/FlowChart.h"
#include "workflow/flowchart/FcLines.h"

#include <algorithm>
#include <cstdlib>

namespace pelor::flowchart {

namespace {

// A connection bit in a hit code says that a certain part of the connection was struck. HitTest
// also strips the whole mask at once when an object or the selected item takes precedence.
constexpr int kConnectionBits = fchtLine | fchtText | fchtSourceArrow | fchtDestArrow;

// Each axis is compared on its own, so the catch area is a 5 by 5 square: (12, 8) is near (10,
// 10), but (13, 10) is not. Both points must be in the same coordinates; HitTest passes zoomed
// ones.
bool nearPoint(const QPoint& a, const QPoint& b) { return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2; }

}  // namespace

// Objects are searched first, then connections, then conflicts between the two are settled, and
// last the handles of the selected item override what was found. The results go to m_hitCode,
// m_hitObject, m_hitConnection and m_hitSegment, which the mouse and drag methods read directly.
int TdxCustomFlowChart::HitTest(int x, int y)
{
    const QPoint m(x, y);
    // The cache is keyed by the mouse position alone. A change to geometry or selection under a
    // resting mouse does not show in it until ForgetHitTest is called, as endDrag does.
    if (m_hitValid && m == m_hitPoint)
        return m_hitCode;
    m_hitPoint = m;
    m_hitValid = true;
    int code = fchtNone;
    TdxFcObject* obj = nullptr;
    TdxFcConnection* conn = nullptr;
    // DisplayRect is compared with the client point m, while regions, arrow and text rectangles,
    // handles and display points are compared with zm. Mixing the two goes unnoticed until the
    // chart is scrolled.
    const QPoint zm(x + m_leftEdge, y + m_topEdge);  // the point in zoomed coordinates
    // The search runs from the last object down, so later objects win. The first one whose widened
    // rectangle holds the point is kept as merely near, but an object further down replaces it if
    // the point is in its interior.
    for (int i = ObjectCount() - 1; i >= 0; --i) {
        TdxFcObject* o = m_objects[size_t(i)].get();
        if (!o->Visible() || !o->DisplayRect().adjusted(-3, -3, 3, 3).contains(m))
            continue;
        if (!obj) {
            obj = o;
            code = fchtNear;
        }
        if (o->InteriorRegion().Contains(zm)) {
            obj = o;
            code = fchtNear | fchtInterior;
            break;
        }
    }
    // Reset before the search, so that a segment from an earlier test cannot direct
    // insertBendPoint to the wrong place.
    m_hitSegment = -1;
    for (int i = ConnectionCount() - 1; i >= 0; --i) {
        TdxFcConnection* c = m_connections[size_t(i)].get();
        if (!c->DisplayRect().adjusted(-3, -3, 3, 3).contains(m))
            continue;
        // A connection whose rectangle only contains the point is remembered without ending the
        // search. If none of those below it is struck, m_hitConnection can therefore name a
        // connection although no connection bit is set.
        conn = c;
        code &= ~fchtNone;
        if (c->HitTest(x, y)) {
            code |= fchtLine;
            // LastHitSegment reports on the latest line test of any connection, so it must be read
            // before another line is tested.
            m_hitSegment = LastHitSegment();
        }
        if (c->SourceArrow().Shown() && c->SourceArrow().ArrowRect().contains(zm))
            code |= fchtSourceArrow;
        if (c->DestArrow().Shown() && c->DestArrow().ArrowRect().contains(zm))
            code |= fchtDestArrow;
        if (!c->Text().isEmpty() && c->TextRect().contains(zm))
            code |= fchtText;
        if (code & kConnectionBits)
            break;
    }
    // Interior and connection bits must not both survive, because MouseDown picks its item by
    // them. Behind() decides which of the two gives way; the near bit stays in either case.
    if ((code & fchtInterior) && (code & kConnectionBits)) {
        if (conn->Behind())
            code &= ~kConnectionBits;
        else
            code &= ~fchtInterior;
    }
    // A handle of the selected object wins even when another object covers it. The interior bit
    // found for that other object is dropped, since m_hitObject changes to the selected one.
    if (TdxFcObject* sel = SelectedObject(); sel && sel->DisplayRect().adjusted(-3, -3, 3, 3).contains(m)) {
        const int h = sel->NearestHandle(x, y);
        if (nearPoint(sel->HandlePoint(h), zm)) {
            code |= fchtHandle;
            if (obj != sel)
                code &= ~fchtInterior;
            obj = sel;
        }
    }
    // An object handle found just before has priority over the points of the selected connection.
    // If another connection was found, its bits are cleared before handle and line are set for the
    // selected one.
    if (TdxFcConnection* sel = SelectedConnection(); sel && !(code & fchtHandle) &&
                                                      sel->DisplayRect().adjusted(-3, -3, 3, 3).contains(m)) {
        for (const QPoint& p : sel->DisplayPoints()) {
            if (!nearPoint(p, zm))
                continue;
            if (conn != sel)
                code &= ~kConnectionBits;
            code |= fchtHandle | fchtLine;
            conn = sel;
        }
    }
    // Zero remains when the point is in a connection's rectangle but on none of its parts, with no
    // object near. Callers then get fchtNone and no connection, as if nothing had been there.
    if (code == 0) {
        code = fchtNone;
        conn = nullptr;
    }
    m_hitCode = code;
    m_hitObject = obj;
    m_hitConnection = conn;
    return code;
}

TdxFcObject* TdxCustomFlowChart::ObjectAt(int x, int y)
{
    HitTest(x, y);
    return m_hitObject;
}

TdxFcConnection* TdxCustomFlowChart::ConnectionAt(int x, int y)
{
    HitTest(x, y);
    return m_hitConnection;
}

// Answers -1 away from handles, the object's handle number on the selected object, and 8 on a
// point of a connection, a value outside the object handles 0 to 7.
int TdxCustomFlowChart::CursorHandle(int x, int y)
{
    const int code = HitTest(x, y);
    if (!(code & fchtHandle))
        return -1;
    if (SelectedObject() && m_hitObject == SelectedObject())
        return m_hitObject->NearestHandle(x, y);
    return 8;
}

// ---- moving the selection ----

void TdxCustomFlowChart::MoveSelection(int dx, int dy)
{
    if ((dx == 0 && dy == 0) || m_selObjects.empty())
        return;
    // SelectLinked widens the selection for the move, and its result lets TrimSelection cut it
    // back. The trimming has to wait until the connections are done, because their loop asks
    // Selected() of the objects at both ends.
    const int n = SelectLinked();
    BeginUpdate();
    for (TdxFcItem* item : m_selObjects) {
        TdxFcObject* obj = item->AsObject();
        obj->SetBounds(obj->Left() + dx, obj->Top() + dy, obj->Width(), obj->Height());
    }
    for (const auto& conn : m_connections) {
        TdxFcObject* s = conn->SourceObject();
        TdxFcObject* d = conn->DestObject();
        const bool sSel = s && s->Selected(), dSel = d && d->Selected();
        // Only connections with both ends in the moved set take their own points along. If one end
        // stays behind, the bend points stay too and just the attached end follows its object.
        if (!(sSel && dSel))
            continue;
        for (int i = 0; i < conn->PointCount(); ++i)
            conn->SetPoint(i, conn->Points(i) + QPoint(dx, dy));
    }
    EndUpdate();
    TrimSelection(n);
    UpdateChartExtent();
}

// ---- the mouse ----

QPoint TdxCustomFlowChart::clampToClient(int x, int y) const
{
    // The inner max keeps the upper bound from falling below 0 when the client area is empty, as
    // std::clamp requires ordered bounds. With a width of 200, x = 250 becomes 199.
    return QPoint(std::clamp(x, 0, std::max(0, m_clientSize.width() - 1)),
                  std::clamp(y, 0, std::max(0, m_clientSize.height() - 1)));
}

void TdxCustomFlowChart::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y, bool doubleClick)
{
    SetFocused(true);
    // The second press of a double click does not arm the drag that MouseMove starts once the
    // mouse has moved far enough.
    m_leftHeld = button == Qt::LeftButton && !doubleClick;
    m_lastMouse = QPoint(x, y);
    bool started = false;
    if (button == Qt::LeftButton && !(mods & (Qt::AltModifier | Qt::ControlModifier))) {
        m_pressPos = QPoint(x, y);
        const int code = HitTest(x, y);
        // Only a handle starts its drag on the press itself. Moves, new connections and new bend
        // points wait for MouseMove, so a plain click can still select.
        if (code & fchtHandle)
            started = startDrag(mods, x, y);
        if (!started) {
            const bool shift = mods & Qt::ShiftModifier;
            if ((code & fchtInterior) && m_hitObject->Selected() && !shift) {
                m_hitObject->SelectWithLinked();
            } else if (code & (fchtInterior | kConnectionBits)) {
                TdxFcItem* item = (code & fchtInterior) ? static_cast<TdxFcItem*>(m_hitObject) : m_hitConnection;
                // Without Shift the selection is emptied first, so the toggle below ends up
                // selecting the item. With Shift the others stay and the toggle can also deselect.
                if (!shift)
                    ClearSelection();
                if (item)
                    item->SetSelected(!item->Selected());
            }
        }
    }
    // A press that started a drag is not reported to the handler.
    if (!started && OnMouseDown)
        OnMouseDown(this, button, mods, x, y);
}

void TdxCustomFlowChart::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, int x, int y)
{
    m_lastMouse = QPoint(x, y);
    if (m_drag != FcDrag::None) {
        dragStep(x, y);
    } else if (m_leftHeld && m_focused && (buttons & Qt::LeftButton) &&
               std::abs(x - m_pressPos.x()) + std::abs(y - m_pressPos.y()) > 4) {
        // The drag belongs to what was under the press, not to what is under the mouse now.
        // startDrag does no hit test of its own but reads the m_hit fields, which other calls may
        // have overwritten since. The threshold is the sum of both distances: 2 across and 2 down
        // is still a click, 3 and 2 is a drag.
        HitTest(m_pressPos.x(), m_pressPos.y());
        // The mouse has moved already: the drag takes this position as its first step.
        if (startDrag(mods, x, y))
            dragStep(x, y);
    }
    if (OnMouseMove)
        OnMouseMove(this, Qt::NoButton, mods, x, y);
}

void TdxCustomFlowChart::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y)
{
    m_leftHeld = false;
    m_lastMouse = QPoint(x, y);
    // The release of whichever button ends the drag, and the chart is changed before the handler
    // is told.
    if (m_drag != FcDrag::None)
        endDrag(x, y);
    if (OnMouseUp)
        OnMouseUp(this, button, mods, x, y);
}

// A running drag is completed at the last known mouse position, with the same effect on the chart
// as a release there; nothing is rolled back.
void TdxCustomFlowChart::CancelDrag()
{
    m_leftHeld = false;
    if (m_drag != FcDrag::None)
        endDrag(m_lastMouse.x(), m_lastMouse.y());
    m_dragging = false;
}

void TdxCustomFlowChart::FocusIn() { SetFocused(true); }

void TdxCustomFlowChart::FocusOut()
{
    m_leftHeld = false;
    CancelDrag();
    SetFocused(false);
}

// ---- the drags ----

bool TdxCustomFlowChart::startDrag(Qt::KeyboardModifiers mods, int x, int y)
{
    // With a modifier held no drag begins, so MouseDown goes on to treat a Shift press on a handle
    // as a selection click.
    if (!(m_options & fcoCanDrag) || (mods & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const int code = m_hitCode;
    TdxFcObject* obj = m_hitObject;
    TdxFcConnection* conn = m_hitConnection;
    const QPoint cur = clampToClient(x, y);
    FcDrag kind = FcDrag::None;
    if (obj && obj->Selected() && !(code & (fchtInterior | fchtHandle))) {
        // A new connection out of the object, dragged by its destination end.
        const int p = obj->NearestLinkPoint(cur.x(), cur.y());
        // The connection starts as a loop on the object, with both ends at the link point nearest
        // the mouse. The ConnectionEnd case below then detaches its last point, and the drag goes
        // on like that of an existing end.
        conn = CreateConnection(obj, obj, p, p);
        m_dragConn = conn;
        m_dragIndex = int(conn->DisplayPoints().size()) - 1;
        kind = FcDrag::ConnectionEnd;
    } else if (code & fchtHandle) {
        if (SelectedObjectCount() == 1 && SelectedConnectionCount() == 0) {
            kind = FcDrag::Resize;
        } else if (conn) {
            const auto& pts = conn->DisplayPoints();
            const QPoint zc(cur.x() + m_leftEdge, cur.y() + m_topEdge);
            int best = 0;
            qint64 bestD = -1;
            // Squared distances in 64 bits are enough to find the nearest point and cannot
            // overflow for ordinary coordinates. On a tie the lower index wins. The first and last
            // points drag an end, those between drag a bend.
            for (int i = 0; i < int(pts.size()); ++i) {
                const qint64 ddx = pts[size_t(i)].x() - zc.x(), ddy = pts[size_t(i)].y() - zc.y();
                const qint64 d = ddx * ddx + ddy * ddy;
                if (bestD < 0 || d < bestD) {
                    bestD = d;
                    best = i;
                }
            }
            m_dragConn = conn;
            m_dragIndex = best;
            kind = (best == 0 || best == int(pts.size()) - 1) ? FcDrag::ConnectionEnd : FcDrag::BendPoint;
        }
    } else if ((code & fchtInterior) && obj && obj->Selected()) {
        kind = FcDrag::Move;
    } else if ((code & fchtLine) && conn && conn == SelectedConnection()) {
        // This drag is set up completely by insertBendPoint, including the paint call, so the
        // common setup below is skipped. It uses the press position, where the line was hit.
        insertBendPoint(conn, m_pressPos.x(), m_pressPos.y());
        return true;
    }
    if (kind == FcDrag::None)
        return false;
    m_drag = kind;
    m_dragging = true;
    // The drag runs from where the button went down, so the first pixels are not lost.
    m_dragStart = clampToClient(m_pressPos.x(), m_pressPos.y());
    m_dragCur = cur;
    m_dragMoved = false;
    switch (kind) {
    case FcDrag::Move: {
        // The outline has to show everything MoveSelection will move, so the selection is widened
        // in the same way while the frames are collected and then cut back. The translation takes
        // the outline from zoomed to client coordinates.
        const int n = SelectLinked();
        FcRegion outline;
        for (TdxFcItem* item : m_selObjects)
            outline = outline.United(item->AsObject()->FrameRegion());
        TrimSelection(n);
        m_dragOutline = outline.Translated(-m_leftEdge, -m_topEdge);
        break;
    }
    case FcDrag::Resize: {
        TdxFcObject* sel = SelectedObject();
        const QRect r = sel->DisplayRect();
        const int h = sel->NearestHandle(m_pressPos.x(), m_pressPos.y());
        // Handles run clockwise from the top-left corner; the opposite one stays.
        const int fixedX = (h == 0 || h == 6 || h == 7) ? r.left() + r.width() : r.left();
        // The edges are taken as left plus width and top plus height, because QRect's right() and
        // bottom() lie one less.
        const int fixedY = (h == 0 || h == 1 || h == 2) ? r.top() + r.height() : r.top();
        m_fixedCorner = QPoint(fixedX, fixedY);
        m_resizeX = h != 1 && h != 5;
        m_resizeY = h != 3 && h != 7;
        // An edge handle moves on one axis only; on the other the moving corner is placed opposite
        // the fixed one and stays there. For a rectangle at (10, 20) of 100 by 50, handle 1 gives
        // the fixed corner (10, 70) and a moving corner with x = 110 and y from the mouse.
        m_dragCur = QPoint(m_resizeX ? cur.x() : (fixedX == r.left() ? r.left() + r.width() : r.left()),
                           m_resizeY ? cur.y() : (fixedY == r.top() ? r.top() + r.height() : r.top()));
        break;
    }
    case FcDrag::ConnectionEnd: {
        TdxFcConnection* c = m_dragConn;
        m_savedSource = c->SourceObject();
        m_savedDest = c->DestObject();
        m_savedSourcePoint = c->SourcePoint();
        m_savedDestPoint = c->DestPoint();
        const bool source = m_dragIndex == 0;
        // Copied by value before the end is detached, since the changes below alter the
        // connection's points.
        const QPoint old = c->DisplayPoints()[size_t(m_dragIndex)];
        const QPoint oldChart = ClientToChart(old.x() - m_leftEdge, old.y() - m_topEdge);
        m_dragEndWasFree = source ? !m_savedSource : !m_savedDest;
        m_savedPoint = m_dragEndWasFree ? c->Points(source ? 0 : c->PointCount() - 1) : oldChart;
        // An attached end is replaced by a free point at the same spot, so the line keeps its
        // shape while either kind of end is dragged alike. dropConnectionEnd relies on this free
        // point being the first or last one.
        if (!m_dragEndWasFree) {
            BeginUpdate();
            if (source) {
                c->SetSource(nullptr, m_savedSourcePoint);
                c->InsertPoint(0, oldChart);
            } else {
                c->SetDest(nullptr, m_savedDestPoint);
                c->AddPoint(oldChart);
            }
            EndUpdate();
        }
        // Found anew, because detaching and inserting have changed the list.
        m_dragIndex = source ? 0 : int(c->DisplayPoints().size()) - 1;
        break;
    }
    case FcDrag::BendPoint:
        m_savedPoint = m_dragConn->ChartPoints()[size_t(m_dragIndex)];
        break;
    case FcDrag::None:
        break;
    }
    if (OnDragPaint)
        OnDragPaint();
    return true;
}

void TdxCustomFlowChart::insertBendPoint(TdxFcConnection* conn, int x, int y)
{
    const auto& pts = conn->DisplayPoints();
    const int count = int(pts.size());
    int index;
    // Segment k runs from display point k to k + 1, so a new point on it takes index k + 1. The
    // second condition keeps the index within the existing points; otherwise the place is found by
    // distance.
    if (m_hitSegment >= 0 && m_hitSegment + 1 < count) {
        index = m_hitSegment + 1;
    } else {
        const QPoint zm(x + m_leftEdge, y + m_topEdge);
        int c = 1;
        qint64 best = -1;
        for (int i = 1; i < count; ++i) {
            const qint64 ddx = pts[size_t(i)].x() - zm.x(), ddy = pts[size_t(i)].y() - zm.y();
            if (best < 0 || ddx * ddx + ddy * ddy < best) {
                best = ddx * ddx + ddy * ddy;
                c = i;
            }
        }
        index = c;
        if (c < count - 1) {
            auto v = [&](int j) { return pts[size_t(j)] - zm; };
            auto dot = [](const QPoint& a, const QPoint& b) { return qint64(a.x()) * b.x() + qint64(a.y()) * b.y(); };
            // The smaller dot product tells on which side of the nearest point c the press lies,
            // as vectors to two points on opposite sides give a negative one. With neighbours (0,
            // 0) and (20, 0), c at (10, 0) and the press at (12, 0), the products are 24 and -16,
            // so the new point goes after c.
            if (dot(v(c), v(c + 1)) < dot(v(c), v(c - 1)))
                index = c + 1;
        }
    }
    // The display index counts the attached source end; the bend points do not.
    const int bend = index - (conn->SourceObject() ? 1 : 0);
    // The point enters the connection now, not at the drop. With an attached source, a hit on
    // segment 0 gives index 1 and bend 0.
    conn->InsertPoint(bend, ClientToChart(x, y));
    m_dragConn = conn;
    m_dragIndex = index;
    m_drag = FcDrag::BendPoint;
    m_dragging = true;
    m_dragStart = m_dragCur = clampToClient(x, y);
    m_dragMoved = false;
    m_savedPoint = conn->ChartPoints()[size_t(index)];
    if (OnDragPaint)
        OnDragPaint();
}

// Only the figure changes here; the chart's items are untouched until endDrag. Setting m_dragMoved
// is what separates a drag from a click in dropBendPoint.
void TdxCustomFlowChart::dragStep(int x, int y)
{
    const QPoint cur = clampToClient(x, y);
    if (m_drag == FcDrag::Resize)
        m_dragCur = QPoint(m_resizeX ? cur.x() : m_dragCur.x(), m_resizeY ? cur.y() : m_dragCur.y());
    else
        m_dragCur = cur;
    m_dragMoved = true;
    if (OnDragPaint)
        OnDragPaint();
}

// Answers the figure in client coordinates, and an empty one when no drag is running.
TdxCustomFlowChart::FcDragFigure TdxCustomFlowChart::DragFigure() const
{
    FcDragFigure f;
    switch (m_drag) {
    case FcDrag::Move:
        f.outline = m_dragOutline.Translated(m_dragCur.x() - m_dragStart.x(), m_dragCur.y() - m_dragStart.y());
        break;
    case FcDrag::Resize:
        f.rect = QRect(m_fixedCorner, m_dragCur).normalized();
        break;
    case FcDrag::ConnectionEnd:
    case FcDrag::BendPoint:
        for (const QPoint& p : m_dragConn->DisplayPoints())
            f.line.push_back(p - QPoint(m_leftEdge, m_topEdge));
        if (m_dragIndex >= 0 && m_dragIndex < int(f.line.size()))
            f.line[size_t(m_dragIndex)] = m_dragCur;
        f.color = m_dragConn->Color();
        break;
    case FcDrag::None:
        break;
    }
    return f;
}

void TdxCustomFlowChart::endDrag(int x, int y)
{
    const QPoint end = clampToClient(x, y);
    const FcDrag kind = m_drag;
    // The state is cleared before the paint call, so DragFigure is already empty and the old
    // figure disappears. The kind is kept in a local for the work that follows.
    m_drag = FcDrag::None;
    m_dragging = false;
    if (OnDragPaint)
        OnDragPaint();
    switch (kind) {
    case FcDrag::Move: {
        const QPoint a = ClientToChart(m_dragStart.x(), m_dragStart.y());
        const QPoint b = ClientToChart(end.x(), end.y());
        // Both positions are converted and then subtracted, so the scroll offset cancels out and a
        // distance in chart units remains.
        MoveSelection(b.x() - a.x(), b.y() - a.y());
        break;
    }
    case FcDrag::Resize: {
        if (TdxFcObject* sel = SelectedObject()) {
            QPoint moving(m_resizeX ? end.x() : m_dragCur.x(), m_resizeY ? end.y() : m_dragCur.y());
            const QPoint a = ClientToChart(m_fixedCorner.x(), m_fixedCorner.y());
            const QPoint b = ClientToChart(moving.x(), moving.y());
            // The moving corner may have crossed the fixed one, so the edges are sorted to keep
            // width and height from turning negative.
            const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
            const int t = std::min(a.y(), b.y()), btm = std::max(a.y(), b.y());
            sel->SetBounds(l, t, r - l, btm - t);
        }
        break;
    }
    case FcDrag::ConnectionEnd:
        dropConnectionEnd(end.x(), end.y());
        break;
    case FcDrag::BendPoint:
        dropBendPoint(end.x(), end.y());
        break;
    case FcDrag::None:
        break;
    }
    // Cleared only after the drop methods, which still work on this connection.
    m_dragConn = nullptr;
    ForgetHitTest();
}

void TdxCustomFlowChart::dropConnectionEnd(int x, int y)
{
    TdxFcConnection* c = m_dragConn;
    const bool source = m_dragIndex == 0;
    const int freeIndex = source ? 0 : c->PointCount() - 1;
    HitTest(x, y);
    // An object counts as the target when the point is merely near it, not just inside, so an end
    // can be dropped on its border.
    TdxFcObject* target = m_hitObject;
    BeginUpdate();
    if (target) {
        const int p = target->NearestLinkPoint(x, y);
        const QString t = target->Text();
        const int e = target->ConnectionCount();
        // The target's text decides: "E" and "T" take no source end, and "S" takes one only while
        // it has no connection. For destination ends the roles are reversed. The comparison is
        // exact, so other texts are never refused.
        const bool refused = source ? (t == QLatin1String("E") || t == QLatin1String("T") || (t == QLatin1String("S") && e > 0))
                                    : (t == QLatin1String("S") || ((t == QLatin1String("E") || t == QLatin1String("T")) && e > 0));
        if (!refused) {
            // The free point only stood in for the end. It is removed before attaching, or it
            // would remain as an extra bend beside the object.
            c->RemovePoint(freeIndex);
            source ? c->SetSource(target, p) : c->SetDest(target, p);
        } else if (m_dragEndWasFree) {
            // A refused drop changes nothing: the free end goes back where it was.
            c->SetPoint(freeIndex, m_savedPoint);
        } else {
            c->RemovePoint(freeIndex);
            source ? c->SetSource(m_savedSource, m_savedSourcePoint) : c->SetDest(m_savedDest, m_savedDestPoint);
        }
    } else {
        const QPoint drop = ClientToChart(x, y);
        if (m_dragEndWasFree) {
            c->SetPoint(freeIndex, drop);
        } else {
            // The end goes back to its object; where it was dropped becomes a bend point.
            c->SetPoint(freeIndex, drop);
            source ? c->SetSource(m_savedSource, m_savedSourcePoint) : c->SetDest(m_savedDest, m_savedDestPoint);
        }
    }
    EndUpdate();
}

void TdxCustomFlowChart::dropBendPoint(int x, int y)
{
    TdxFcConnection* c = m_dragConn;
    const int bend = m_dragIndex - (c->SourceObject() ? 1 : 0);
    // A press and release on a bend point without a move deletes it under this option. A newly
    // inserted point escapes this, because MouseMove makes a drag step directly after starting the
    // drag.
    if ((m_options & fcoDelOnClick) && !m_dragMoved) {
        c->RemovePoint(bend);
        return;
    }
    const QPoint n = ClientToChart(x, y);
    // Zooming the converted chart point back gives the position the bend will really have after
    // rounding, which is the one to compare with its neighbours.
    const QPoint nz = ZoomPoint(n);
    const auto& pts = c->DisplayPoints();
    // Both neighbours exist, because a BendPoint drag is never started for the first or last
    // display point.
    const QPoint prev = pts[size_t(m_dragIndex - 1)];
    const QPoint next = pts[size_t(m_dragIndex + 1)];
    bool redundant = false;
    switch (c->Style()) {
    case 0: {
        const QPoint seg[2] = {prev, next};
        // A bend close enough to the straight line between its neighbours is dropped. The
        // tolerance grows with the screen: a width of 1920 gives 3.
        redundant = LineHitTest(0, seg, 2, m_screenWidth / 512, nz.x(), nz.y(), m_lineBuffer);
        break;
    }
    // With prev (0, 0) and next (100, 50), a drop at (40, 0) shares its y with prev, so style 2
    // removes the bend, while style 3 keeps it.
    case 2: redundant = nz.x() == next.x() || nz.y() == prev.y(); break;
    case 3: redundant = nz.x() == prev.x() || nz.y() == next.y(); break;
    default: break;
    }
    if (redundant)
        c->RemovePoint(bend);
    else
        c->SetPoint(bend, n);
}

}  // namespace pelor::flowchart
