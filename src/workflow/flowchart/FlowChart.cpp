// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowChart.h"

#include <algorithm>

namespace pelor::flowchart {

// Owns the chart's objects and connections and keeps the selection as raw pointers to them. Items
// enter through AdoptObject and AdoptConnection. They leave through freeObject and freeConnection,
// which run ItemDeleting to deselect and announce the item, cut its links and erase it last.
// Handlers run in the middle of these steps, so m_freeing and m_destroying mark items on their way
// out. Repaint requests pass through RepaintAll and InvalidateRect, which hold them back between
// BeginUpdate and EndUpdate; the extent is recomputed when the outermost update ends.
void TdxFcSelection::AddHandle(const QPoint& p)
{
    const int x = p.x(), y = p.y();
    m_polygons.push_back({QPoint(x - 2, y - 2), QPoint(x + 2, y - 2), QPoint(x + 2, y + 2), QPoint(x - 2, y + 2),
                          QPoint(x - 2, y - 2)});
}

TdxCustomFlowChart::TdxCustomFlowChart() : m_font(DefaultChartFont()) {}

TdxCustomFlowChart::~TdxCustomFlowChart()
{
    // The chart goes with its items; nobody is told about each of them any more.
    m_freeing = true;
    m_canvas = nullptr;
    // The raw pointers of the selection go first, then the connections, and last the objects that
    // the connections refer to.
    m_selObjects.clear();
    m_selConnections.clear();
    m_connections.clear();
    m_objects.clear();
}

// ---- items ----

TdxFcObject* TdxCustomFlowChart::Objects(int i) const
{
    return i >= 0 && i < ObjectCount() ? m_objects[size_t(i)].get() : nullptr;
}

TdxFcConnection* TdxCustomFlowChart::Connections(int i) const
{
    return i >= 0 && i < ConnectionCount() ? m_connections[size_t(i)].get() : nullptr;
}

TdxFcObject* TdxCustomFlowChart::SelectedObjects(int i) const
{
    return i >= 0 && i < SelectedObjectCount() ? static_cast<TdxFcObject*>(m_selObjects[size_t(i)]) : nullptr;
}

TdxFcConnection* TdxCustomFlowChart::SelectedConnections(int i) const
{
    return i >= 0 && i < SelectedConnectionCount() ? static_cast<TdxFcConnection*>(m_selConnections[size_t(i)])
                                                   : nullptr;
}

TdxFcObject* TdxCustomFlowChart::SelectedObject() const
{
    // A single object counts only when no connection is selected beside it; SelectedConnection
    // mirrors this.
    return m_selObjects.size() == 1 && m_selConnections.empty() ? SelectedObjects(0) : nullptr;
}

TdxFcConnection* TdxCustomFlowChart::SelectedConnection() const
{
    return m_selConnections.size() == 1 && m_selObjects.empty() ? SelectedConnections(0) : nullptr;
}

int TdxCustomFlowChart::indexOf(const TdxFcObject* obj) const
{
    for (size_t i = 0; i < m_objects.size(); ++i)
        if (m_objects[i].get() == obj)
            return int(i);
    return -1;
}

// index is the place in the finished list, counted after the object is taken out: moving A to 2 in
// A B C D gives B C A D.
void TdxCustomFlowChart::moveObject(TdxFcObject* obj, int index)
{
    const int from = indexOf(obj);
    if (from < 0 || from == index)
        return;
    // Ownership is held here while the slot is erased; erasing the slot directly would destroy the
    // object.
    std::unique_ptr<TdxFcObject> held = std::move(m_objects[size_t(from)]);
    m_objects.erase(m_objects.begin() + from);
    m_objects.insert(m_objects.begin() + index, std::move(held));
}

// ---- creation and freeing ----

TdxFcObject* TdxCustomFlowChart::AdoptObject(std::unique_ptr<TdxFcObject> obj)
{
    TdxFcObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    // An object read from a stream gets its geometry once its bounds are read.
    if (!m_loading)
        raw->UpdateGeometry();
    return raw;
}

TdxFcConnection* TdxCustomFlowChart::AdoptConnection(std::unique_ptr<TdxFcConnection> conn)
{
    TdxFcConnection* raw = conn.get();
    m_connections.push_back(std::move(conn));
    return raw;
}

TdxFcObject* TdxCustomFlowChart::NewObject() { return AdoptObject(std::make_unique<TdxFcObject>(*this)); }

TdxFcConnection* TdxCustomFlowChart::NewConnection()
{
    return AdoptConnection(std::make_unique<TdxFcConnection>(*this));
}

TdxFcObject* TdxCustomFlowChart::CreateObject(int left, int top, int width, int height, int shape)
{
    TdxFcObject* obj = NewObject();
    // The handler sees the object before its shape and bounds are set, so the values passed to
    // CreateObject win over what it sets for them.
    if (OnCreateItem)
        OnCreateItem(this, obj);
    obj->SetShape(shape);
    obj->SetBounds(left, top, width, height);
    return obj;
}

TdxFcConnection* TdxCustomFlowChart::CreateConnection(TdxFcObject* source, TdxFcObject* dest, int sourcePoint,
                                                      int destPoint)
{
    TdxFcConnection* conn = NewConnection();
    if (OnCreateItem)
        OnCreateItem(this, conn);
    conn->SetSource(source, sourcePoint);
    conn->SetDest(dest, destPoint);
    return conn;
}

void TdxCustomFlowChart::ItemDeleting(TdxFcItem* item)
{
    CancelDrag();
    item->Invalidate();
    // Taken off the list by hand, without asking CanSelect, and OnSelected runs before OnDeletion.
    if (item->m_selected) {
        auto& list = item->SelectionList();
        list.erase(std::find(list.begin(), list.end(), item));
        item->m_selected = false;
        ItemSelected(item);
    }
    if (OnDeletion)
        OnDeletion(this, item);
    // Set only once OnDeletion has returned. freeConnection reads it on the ends of a connection
    // to see whether an object is going too.
    item->m_destroying = true;
    ForgetHitTest();
}

void TdxCustomFlowChart::FreeItem(TdxFcItem* item)
{
    // m_freeing stops a handler from freeing an item a second time while it is already being
    // freed; items of another chart are ignored.
    if (!item || item->m_freeing || &item->Owner() != this)
        return;
    if (TdxFcObject* obj = item->AsObject())
        freeObject(obj);
    else
        freeConnection(item->AsConnection());
}

void TdxCustomFlowChart::freeConnection(TdxFcConnection* conn)
{
    conn->m_freeing = true;
    ItemDeleting(conn);
    // Read before detachEnds, while the ends are still known. When an object is going, freeObject
    // updates the extent once at its end instead of once per connection.
    const bool endGoing = (conn->m_source && conn->m_source->m_destroying) ||
                          (conn->m_dest && conn->m_dest->m_destroying);
    conn->detachEnds();
    // Looked up only now, because handlers run by ItemDeleting may have freed other connections
    // and shifted the positions.
    const auto it = std::find_if(m_connections.begin(), m_connections.end(),
                                 [conn](const auto& held) { return held.get() == conn; });
    m_connections.erase(it);
    if (!endGoing)
        UpdateChartExtent();
}

void TdxCustomFlowChart::freeObject(TdxFcObject* obj)
{
    obj->m_freeing = true;
    ItemDeleting(obj);
    // The search starts afresh after each connection, since freeing one changes the list and its
    // handlers may free more. Connections already marked m_freeing are being freed further up the
    // call stack and are left to that call.
    for (;;) {
        const auto& list = obj->m_connections;
        const auto next =
            std::find_if(list.begin(), list.end(), [](const TdxFcConnection* c) { return !c->m_freeing; });
        if (next == list.end())
            break;
        freeConnection(*next);
    }
    // A connection whose own freeing led here (from its deletion notification) loses this end now.
    while (!obj->m_connections.empty())
        obj->m_connections.front()->dropEnds(obj);
    // Out of every union: the objects it links and the objects that link it.
    for (TdxFcObject* other : obj->m_linkedBy)
        if (other != obj)
            other->m_linked.erase(std::remove(other->m_linked.begin(), other->m_linked.end(), obj),
                                  other->m_linked.end());
    // A link to itself is skipped because erasing it would change the list being walked; the
    // clear() calls below remove it.
    for (TdxFcObject* other : obj->m_linked)
        if (other != obj)
            other->m_linkedBy.erase(std::remove(other->m_linkedBy.begin(), other->m_linkedBy.end(), obj),
                                    other->m_linkedBy.end());
    obj->m_linked.clear();
    obj->m_linkedBy.clear();
    // Erasing destroys the object, so this comes after all other lists have let go of it.
    m_objects.erase(m_objects.begin() + indexOf(obj));
    UpdateChartExtent();
}

void TdxCustomFlowChart::Clear()
{
    BeginUpdate();
    // Clearing the flags here keeps ItemDeleting from reporting a deselection for each item;
    // OnDeletion still runs for each.
    for (TdxFcItem* item : m_selObjects)
        item->m_selected = false;
    for (TdxFcItem* item : m_selConnections)
        item->m_selected = false;
    m_selObjects.clear();
    m_selConnections.clear();
    // Connections go first, so the objects are freed without having to take theirs along. The loop
    // takes the front each time because a handler may free further items.
    while (!m_connections.empty())
        freeConnection(m_connections.front().get());
    while (!m_objects.empty())
        freeObject(m_objects.front().get());
    EndUpdate();
}

void TdxCustomFlowChart::DeleteSelection()
{
    // ItemDeleting takes each item off the selection, so front() moves on by itself. Connections
    // go first, as freeing an object frees its connections too.
    while (!m_selConnections.empty())
        FreeItem(m_selConnections.front());
    while (!m_selObjects.empty())
        FreeItem(m_selObjects.front());
}

// ---- selection ----

bool TdxCustomFlowChart::CanSelect(TdxFcItem* item)
{
    // The option is only the starting answer; OnSelection has the last word.
    bool allow = (m_options & fcoCanSelect) != 0;
    if (OnSelection)
        OnSelection(this, item, allow);
    return allow;
}

void TdxCustomFlowChart::ItemSelected(TdxFcItem* item)
{
    if (OnSelected)
        OnSelected(this, item);
}

void TdxCustomFlowChart::setItemSelected(TdxFcItem* item, bool selected)
{
    if (selected == item->m_selected)
        return;
    auto& list = item->SelectionList();
    if (selected) {
        if (item->m_freeing || item->m_destroying || !CanSelect(item))
            return;
        // The old selection is cleared only after CanSelect has agreed, so a refused item leaves
        // it as it was.
        if (!(m_options & fcoMultiSelect))
            ClearSelection();
        item->m_selected = true;
        list.push_back(item);
        item->Invalidate();
    } else {
        // Invalidated before the flag is cleared, the reverse of the order above, so the item
        // still counts as selected at the time of the call.
        item->Invalidate();
        list.erase(std::find(list.begin(), list.end(), item));
        item->m_selected = false;
    }
    ItemSelected(item);
}

void TdxCustomFlowChart::ClearSelection()
{
    // Deselecting never asks CanSelect, so each pass shortens the list and the loop ends.
    while (!m_selConnections.empty())
        setItemSelected(m_selConnections.front(), false);
    while (!m_selObjects.empty())
        setItemSelected(m_selObjects.front(), false);
}

void TdxCustomFlowChart::SelectAll()
{
    for (int i = 0; i < ObjectCount(); ++i)
        Objects(i)->SetSelected(true);
    for (int i = 0; i < ConnectionCount(); ++i)
        Connections(i)->SetSelected(true);
}

void TdxCustomFlowChart::selectWithLinked(TdxFcObject* obj, std::vector<const TdxFcObject*>& visited)
{
    // Stored unions may form cycles; each object is taken once.
    if (std::find(visited.begin(), visited.end(), obj) != visited.end())
        return;
    // A list of its own is needed because m_selected is already set on the starting objects and
    // would stop the walk at once.
    visited.push_back(obj);
    obj->SetSelected(true);
    if (!(m_options & fcoMultiSelect))
        return;
    for (size_t i = 0; i < obj->m_linked.size(); ++i)
        selectWithLinked(obj->m_linked[i], visited);
}

int TdxCustomFlowChart::SelectLinked()
{
    const int n = SelectedObjectCount();
    if (n == 0)
        return 0;
    // Silences handlers and repaints for the length of the walk; the destructor puts everything
    // back on every way out, an exception included.
    struct Quiet {
        TdxCustomFlowChart& chart;
        TdxFcOptions options = chart.m_options;
        TdxFcEvent selected = std::move(chart.OnSelected);
        TdxFcAllowEvent selection = std::move(chart.OnSelection);
        explicit Quiet(TdxCustomFlowChart& c) : chart(c)
        {
            chart.OnSelected = nullptr;
            chart.OnSelection = nullptr;
            // Both bits are forced on, or each newly selected object would be refused or would
            // clear the ones before it.
            chart.m_options |= fcoCanSelect | fcoMultiSelect;
            ++chart.m_repaintSuppressed;
        }
        ~Quiet()
        {
            --chart.m_repaintSuppressed;
            // Written straight to m_options, because SetOptions would clear the new selection if
            // either bit was off before.
            chart.m_options = options;
            chart.OnSelected = std::move(selected);
            chart.OnSelection = std::move(selection);
        }
    } quiet(*this);
    std::vector<const TdxFcObject*> visited;
    for (int i = 0; i < n; ++i)
        selectWithLinked(SelectedObjects(i), visited);
    // The count from before the walk. Linked objects are appended behind the first n, so
    // TrimSelection(n) takes them off again.
    return n;
}

void TdxCustomFlowChart::TrimSelection(int count)
{
    count = std::max(count, 0);
    if (count >= SelectedObjectCount())
        return;
    // Only the flags and the list change; no handler runs and no repaint is asked for.
    for (size_t i = size_t(count); i < m_selObjects.size(); ++i)
        m_selObjects[i]->m_selected = false;
    m_selObjects.resize(size_t(count));
}

void TdxCustomFlowChart::SetOptions(TdxFcOptions options)
{
    // Only a change in the two selection bits matters. Going from fcoCanSelect | fcoMultiSelect
    // (12) to fcoCanSelect (4) changes bit 8 and clears the selection; switching fcoCanDelete
    // alone does not.
    const TdxFcOptions changed = m_options ^ options;
    m_options = options;
    const TdxFcOptions both = fcoCanSelect | fcoMultiSelect;
    if ((changed & both) && (options & both) != both)
        ClearSelection();
}

// ---- notifications and repaints ----

void TdxCustomFlowChart::Changed(TdxFcItem* item)
{
    if (m_loading)
        return;
    if (OnChange)
        OnChange(this, item);
}

void TdxCustomFlowChart::BeginUpdate()
{
    // Only the outermost call resets the flag, so a nested one keeps the requests made before it.
    if (m_updateCount++ == 0)
        m_repaintPending = false;
}

void TdxCustomFlowChart::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, and inner calls only count down.
    if (m_updateCount == 0 || --m_updateCount > 0)
        return;
    // The count is 0 by now, so this reaches the canvas: requests held back during the update,
    // rectangles included, become one full repaint.
    if (m_repaintPending)
        RepaintAll();
    UpdateChartExtent();
}

void TdxCustomFlowChart::RepaintAll()
{
    // Suppressed requests are dropped and leave no pending mark, unlike those made during an
    // update, which are made up for in EndUpdate.
    if (m_repaintSuppressed)
        return;
    m_repaintPending = true;
    if (m_updateCount == 0 && m_canvas)
        m_canvas->InvalidateAll();
}

void TdxCustomFlowChart::InvalidateRect(const QRect& rect)
{
    if (m_repaintSuppressed)
        return;
    m_repaintPending = true;
    if (m_updateCount == 0 && m_canvas && !rect.isEmpty())
        m_canvas->InvalidateRect(rect);
}

void TdxCustomFlowChart::InvalidateObject(TdxFcObject* obj)
{
    QRect r = obj->DisplayRect();
    // Selection handles reach 2 pixels out from their centre (see AddHandle), so the rectangle of
    // a selected object is widened by 3.
    if (obj->Selected())
        r.adjust(-3, -3, 3, 3);
    InvalidateRect(r);
}

void TdxCustomFlowChart::InvalidateConnection(TdxFcConnection* conn)
{
    if (conn->DisplayPoints().size() < 2)
        return;
    QRect r = conn->DisplayRect();
    if (conn->Selected())
        r.adjust(-3, -3, 3, 3);
    InvalidateRect(r);
}

void TdxCustomFlowChart::CancelDrag()
{
    // The mouse handling ends its drag here; the model itself has none to end.
    m_dragging = false;
}

void TdxCustomFlowChart::SetImages(FlowChartImages* images)
{
    if (images == m_images)
        return;
    m_images = images;
    RepaintAll();
}

void TdxCustomFlowChart::SetCanvas(FlowChartCanvas* canvas)
{
    m_canvas = canvas;
    for (const auto& conn : m_connections) {
        if (conn->Text().isEmpty())
            continue;
        conn->measureText();
        conn->centreText();
    }
    UpdateChartExtent();
}

void TdxCustomFlowChart::ApplyZoom(int z)
{
    // A zoom of 0 or less is refused, as ClientToChart divides by m_z.
    if (z <= 0 || z == m_z)
        return;
    BeginUpdate();
    // Set before the items are refreshed, because ZoomPoint reads it.
    m_z = z;
    for (const auto& obj : m_objects) {
        obj->RefreshDisplayFont();
        obj->updateZoomed();
    }
    for (const auto& conn : m_connections)
        conn->UpdateZoom();
    RepaintAll();
    EndUpdate();
}

void TdxCustomFlowChart::SetScreenWidth(int width)
{
    if (width == m_screenWidth)
        return;
    m_screenWidth = width;
    ForgetHitTest();
}

QPoint TdxCustomFlowChart::ClientToChart(int x, int y) const
{
    // The scroll offset is in zoomed pixels, so it is added before the zoom is divided out: x 40
    // with left edge 10 at zoom 50 gives 50 × 100 / 50 = 100.
    return QPoint(MulDiv(x + m_leftEdge, 100, m_z), MulDiv(y + m_topEdge, 100, m_z));
}

QPoint TdxCustomFlowChart::ZoomPoint(const QPoint& p) const
{
    return QPoint(MulDiv(p.x(), m_z, 100), MulDiv(p.y(), m_z, 100));
}

void TdxCustomFlowChart::UpdateChartExtent()
{
    if (m_updateCount > 0 || m_freeing)
        return;
    // Starting from 0 keeps the origin inside the extent: a lone object from 50 to 80 gives left 0
    // and width 80.
    int left = 0, top = 0, right = 0, bottom = 0;
    const auto take = [&](const QRect& r) {
        left = std::min(left, r.left());
        top = std::min(top, r.top());
        right = std::max(right, r.left() + r.width());
        bottom = std::max(bottom, r.top() + r.height());
    };
    for (const auto& obj : m_objects)
        take(obj->ZoomedBounds());
    // Connections without display points are left out. The others have the scroll offset added
    // back, to put them in the same coordinates as the objects' zoomed bounds.
    for (const auto& conn : m_connections)
        if (!conn->DisplayPoints().empty())
            take(conn->DisplayRect().translated(m_leftEdge, m_topEdge));
    m_extent = QRect(left, top, right - left, bottom - top);
}

}  // namespace pelor::flowchart
