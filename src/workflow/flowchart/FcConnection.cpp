// SPDX-License-Identifier: GPL-3.0-or-later
#include "FcConnection.h"

#include "workflow/flowchart/FlowChart.h"

#include <algorithm>

namespace pelor::flowchart {

namespace {

// A line between two chart objects with bend points, a decoration at each end and a text.
// m_chartPoints and m_displayPoints run in parallel, in chart units and zoomed: the source end,
// the bends, the destination end, where an end has a slot only while an object is attached. Edits
// that move the line invalidate the old area, change the data, renew the geometry and invalidate
// again. joinEnd keeps the slots and the objects' connection lists in step. The stream holds a
// fixed block, then the bends, an optional font, the text and the key.
constexpr int kConnectionBlock = 28;
// Three single bytes and a 4-byte colour. Two such records after the 14 leading bytes fill the
// block: 14 + 7 + 7 = 28.
constexpr int kArrowBytes = 7;

}  // namespace

// ---- the end decoration ----

void TdxFcConnectionArrow::begin() { m_owner.Invalidate(); }

// Closes a change opened by begin, which invalidated the old look. The zoomed size is renewed
// first, so that updateArrows meets the new one.
void TdxFcConnectionArrow::end()
{
    UpdateZoomedSize();
    m_owner.updateArrows();
    m_owner.Invalidate();
    m_owner.ReportChanged();
}

void TdxFcConnectionArrow::SetKind(int kind)
{
    if (quint8(kind) == m_kind)
        return;
    begin();
    m_kind = quint8(kind);
    end();
}

void TdxFcConnectionArrow::SetWidth(int width)
{
    // The width lives in one byte and is compared after the same cut: 300 becomes 44, so it is no
    // change on a width of 44.
    if (quint8(width) == m_width)
        return;
    begin();
    m_width = quint8(width);
    end();
}

void TdxFcConnectionArrow::SetHeight(int height)
{
    if (quint8(height) == m_height)
        return;
    begin();
    m_height = quint8(height);
    end();
}

void TdxFcConnectionArrow::SetColor(TColor color)
{
    if (color == m_color)
        return;
    begin();
    m_color = color;
    end();
}

// Needed after a change of size or zoom: a width of 6 at zoom 150 becomes 9. Clearing m_valid
// marks what was derived from the old size as stale.
void TdxFcConnectionArrow::UpdateZoomedSize()
{
    const int z = m_owner.Owner().EffectiveZoom();
    m_zoomedWidth = MulDiv(m_width, z, 100);
    m_zoomedHeight = MulDiv(m_height, z, 100);
    m_valid = false;
}

// Goes through the setters, so only the fields that differ cause a repaint and a change report.
void TdxFcConnectionArrow::Assign(const TdxFcConnectionArrow& source)
{
    SetWidth(source.m_width);
    SetHeight(source.m_height);
    SetColor(source.m_color);
    SetKind(source.m_kind);
}

// Sets the fields directly: loading neither repaints nor reports a change, but the zoomed size
// still has to be derived.
void TdxFcConnectionArrow::Read(const char* block)
{
    m_kind = quint8(block[0]);
    m_width = quint8(block[1]);
    m_height = quint8(block[2]);
    m_color = GetAt<qint32>(block, 3);
    UpdateZoomedSize();
}

void TdxFcConnectionArrow::Write(char* block) const
{
    block[0] = char(m_kind);
    block[1] = char(m_width);
    block[2] = char(m_height);
    PutAt<qint32>(block, 3, m_color);
}

// ---- the connection ----

TdxFcConnection::TdxFcConnection(TdxCustomFlowChart& owner)
    : TdxFcItem(owner), m_sourceArrow(*this, owner.Color()), m_destArrow(*this, owner.Color())
{
}

TdxFcConnection::~TdxFcConnection() = default;

void TdxFcConnection::SetSource(TdxFcObject* obj, int point) { setEnd(true, obj, point); }

void TdxFcConnection::SetDest(TdxFcObject* obj, int point) { setEnd(false, obj, point); }

void TdxFcConnection::setEnd(bool source, TdxFcObject* obj, int point)
{
    // The same object with another point number is a change too; joinEnd then stores the number
    // and leaves lists and slots alone.
    if ((source ? m_source : m_dest) == obj && (source ? m_sourcePoint : m_destPoint) == quint8(point))
        return;
    Invalidate();
    joinEnd(source, obj, point);
    UpdateGeometry();
    Invalidate();
    ReportChanged();
}

void TdxFcConnection::joinEnd(bool source, TdxFcObject* obj, int point)
{
    // A reference, so assigning to it below sets the member itself; the other end is only read.
    TdxFcObject*& end = source ? m_source : m_dest;
    TdxFcObject* other = source ? m_dest : m_source;
    if (end != obj) {
        if (end) {
            // A connection from an object to itself stays in its list while one end is there.
            if (end != other) {
                auto& list = end->m_connections;
                // Relies on the connection being in the list, which holds it once even when both
                // ends are on that object.
                list.erase(std::find(list.begin(), list.end(), this));
            }
            // The source slot is first and the destination slot last: with both ends and two bends
            // there are four points, and the destination is at index 3.
            const auto at = source ? 0 : std::ptrdiff_t(m_chartPoints.size()) - 1;
            m_chartPoints.erase(m_chartPoints.begin() + at);
            m_displayPoints.erase(m_displayPoints.begin() + at);
        }
        end = obj;
        if (obj) {
            if (obj != other) {
                // Most objects of a flow have a few connections: room for them at once.
                if (obj->m_connections.capacity() == 0)
                    obj->m_connections.reserve(4);
                obj->m_connections.push_back(this);
            }
            const auto at = source ? 0 : std::ptrdiff_t(m_chartPoints.size());
            // The new slot is only a placeholder at the origin; the caller must run UpdateGeometry
            // to place it.
            m_chartPoints.insert(m_chartPoints.begin() + at, QPoint());
            m_displayPoints.insert(m_displayPoints.begin() + at, QPoint());
        }
    }
    (source ? m_sourcePoint : m_destPoint) = quint8(point);
}

// Frees both ends at once and keeps the bends. It neither repaints nor reports, and the points are
// left without end slots.
void TdxFcConnection::detachEnds()
{
    if (m_source) {
        auto& list = m_source->m_connections;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // A connection from an object to itself was listed once and is already out.
    if (m_dest && m_dest != m_source) {
        auto& list = m_dest->m_connections;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (m_dest) {
        m_chartPoints.pop_back();
        m_displayPoints.pop_back();
    }
    if (m_source) {
        m_chartPoints.erase(m_chartPoints.begin());
        m_displayPoints.erase(m_displayPoints.begin());
    }
    m_source = nullptr;
    m_dest = nullptr;
}

// Both tests are needed for a connection from obj to itself: the first call leaves it listed
// because the other end is still there, the second takes it out. This alters obj's own list, so a
// loop over that list must not rely on its iterators across the call.
void TdxFcConnection::dropEnds(const TdxFcObject* obj)
{
    if (m_source == obj)
        joinEnd(true, nullptr, m_sourcePoint);
    if (m_dest == obj)
        joinEnd(false, nullptr, m_destPoint);
}

// ---- bend points ----

int TdxFcConnection::PointCount() const
{
    // Five points with both ends attached are three bends; with one end free they are four.
    return int(m_chartPoints.size()) - (m_source ? 1 : 0) - (m_dest ? 1 : 0);
}

QPoint TdxFcConnection::Points(int i) const
{
    // An index out of range gives the origin, which looks the same as a bend placed there.
    return i >= 0 && i < PointCount() ? m_chartPoints[size_t(firstBend() + i)] : QPoint();
}

void TdxFcConnection::AddPoint(const QPoint& p) { InsertPoint(PointCount(), p); }

void TdxFcConnection::InsertPoint(int i, const QPoint& p)
{
    // An index equal to the count is allowed and appends after the last bend, still ahead of the
    // destination slot.
    if (i < 0 || i > PointCount())
        return;
    Invalidate();
    const auto at = std::ptrdiff_t(firstBend() + i);
    m_chartPoints.insert(m_chartPoints.begin() + at, p);
    m_displayPoints.insert(m_displayPoints.begin() + at, Owner().ZoomPoint(p));
    afterPointsChanged();
}

void TdxFcConnection::SetPoint(int i, const QPoint& p)
{
    if (i < 0 || i >= PointCount() || Points(i) == p)
        return;
    Invalidate();
    const auto at = size_t(firstBend() + i);
    m_chartPoints[at] = p;
    m_displayPoints[at] = Owner().ZoomPoint(p);
    afterPointsChanged();
}

void TdxFcConnection::RemovePoint(int i)
{
    if (i < 0 || i >= PointCount())
        return;
    Invalidate();
    const auto at = std::ptrdiff_t(firstBend() + i);
    m_chartPoints.erase(m_chartPoints.begin() + at);
    m_displayPoints.erase(m_displayPoints.begin() + at);
    afterPointsChanged();
}

// The callers have invalidated the old shape already; here the new one is derived before it is
// invalidated. The chart extent comes last because a bend may have moved the outer edge.
void TdxFcConnection::afterPointsChanged()
{
    UpdateGeometry();
    Invalidate();
    ReportChanged();
    Owner().UpdateChartExtent();
}

// ---- setters ----

void TdxFcConnection::SetStyle(int style)
{
    if (quint8(style) == m_style)
        return;
    Invalidate();
    m_style = quint8(style);
    m_sourceArrow.Forget();
    m_destArrow.Forget();
    UpdateGeometry();
    Invalidate();
    ReportChanged();
}

void TdxFcConnection::SetColor(TColor color)
{
    if (color == m_color)
        return;
    // Colour does not move the line, so one invalidation is enough and the geometry stays.
    m_color = color;
    Invalidate();
    ReportChanged();
}

void TdxFcConnection::SetPenStyle(int style)
{
    if (quint8(style) == m_penStyle)
        return;
    m_penStyle = quint8(style);
    Invalidate();
    ReportChanged();
}

void TdxFcConnection::SetBehind(bool behind)
{
    if (behind == m_behind)
        return;
    m_behind = behind;
    Invalidate();
    ReportChanged();
}

void TdxFcConnection::SetText(const QString& text)
{
    if (text == Text())
        return;
    Invalidate();
    StoreText(text);
    // Measured before the geometry is renewed, so that the text is placed with its new size.
    measureText();
    UpdateGeometry();
    Invalidate();
    ReportChanged();
    Owner().UpdateChartExtent();
}

// ---- item operations ----

void TdxFcConnection::Assign(const TdxFcItem& source)
{
    const auto* src = dynamic_cast<const TdxFcConnection*>(&source);
    // An item of another kind, or the connection itself, is ignored; the latter also keeps the
    // insert below from copying a vector's range into itself.
    if (!src || src == this)
        return;
    Owner().BeginUpdate();
    // Ends on objects of another chart are left free: this chart does not hold those objects.
    const auto ownEnd = [&](TdxFcObject* obj) { return obj && &obj->Owner() == &Owner() ? obj : nullptr; };
    SetSource(ownEnd(src->m_source), src->m_sourcePoint);
    SetDest(ownEnd(src->m_dest), src->m_destPoint);
    m_sourceArrow.Assign(src->m_sourceArrow);
    m_destArrow.Assign(src->m_destArrow);
    SetColor(src->m_color);
    SetPenStyle(src->m_penStyle);
    SetBehind(src->m_behind);
    SetStyle(src->m_style);
    Invalidate();
    const auto bendsOf = [](const TdxFcConnection& c) {
        return std::make_pair(c.m_chartPoints.begin() + c.firstBend(),
                              c.m_chartPoints.begin() + c.firstBend() + c.PointCount());
    };
    const auto [mine, mineEnd] = bendsOf(*this);
    // Only the bends are replaced; the end slots belong to this connection's own objects. The
    // returned iterator marks the gap between them.
    const auto at = m_chartPoints.erase(mine, mineEnd);
    const auto [theirs, theirsEnd] = bendsOf(*src);
    m_chartPoints.insert(at, theirs, theirsEnd);
    m_displayPoints.resize(m_chartPoints.size());
    // Zoomed afresh rather than copied, since the source may belong to a chart with another zoom.
    for (size_t i = 0; i < m_chartPoints.size(); ++i)
        m_displayPoints[i] = Owner().ZoomPoint(m_chartPoints[i]);
    afterPointsChanged();
    TdxFcItem::Assign(source);
    Owner().EndUpdate();
}

// Like SetText without the change report: the text is the same but its size is not.
void TdxFcConnection::FontChanged()
{
    Invalidate();
    measureText();
    UpdateGeometry();
    Invalidate();
    Owner().UpdateChartExtent();
}

void TdxFcConnection::Invalidate() { Owner().InvalidateConnection(this); }

std::vector<TdxFcItem*>& TdxFcConnection::SelectionList() { return Owner().m_selConnections; }

// ---- the chart stream ----

void TdxFcConnection::SaveToStream(FcWriter& out) const
{
    // The count is stored in 16 bits, where 65537 would read back as 1; the check stands before
    // anything is written.
    const int bends = PointCount();
    if (bends > 0xFFFF)
        throw FcWriteError("a connection has more bend points than the chart stream holds");
    char b[kConnectionBlock];
    // The objects must carry their stream indexes before connections are saved; -1 stands for a
    // free end.
    PutAt<qint16>(b, 0, qint16(m_source ? m_source->m_streamIndex : -1));
    PutAt<qint16>(b, 2, qint16(m_dest ? m_dest->m_streamIndex : -1));
    PutAt<quint16>(b, 4, quint16(bends));
    PutAt<qint32>(b, 6, m_color);
    // Two values share a byte: point 3 with pen style 2 gives 0x23. The source point has four bits
    // here, so 0 to 15.
    b[10] = char((m_sourcePoint & 0x0F) | (m_penStyle << 4));
    // The top bit carries the behind flag: point 5 behind the objects gives 0x85.
    b[11] = char((m_destPoint & 0x7F) | (m_behind ? 0x80 : 0));
    b[12] = char(m_style);
    b[13] = char(ParentFontByte());
    m_sourceArrow.Write(b + 14);
    m_destArrow.Write(b + 14 + kArrowBytes);
    out.Raw(b, kConnectionBlock);
    for (int i = 0; i < bends; ++i) {
        // Bends are saved in chart units, independent of the zoom; the end points are left out, as
        // loading derives them from the objects.
        const QPoint& p = m_chartPoints[size_t(firstBend() + i)];
        out.I32(p.x());
        out.I32(p.y());
    }
    if (ParentFontByte() == 0)
        WriteFontRecord(out);
    out.String(TextBytes());
    out.String(KeyBytes());
}

void TdxFcConnection::LoadFromStream(FcReader& in)
{
    // The block is read again for the arrows after the bends, so it must stay readable while the
    // reader moves on. The objects have to be loaded by now, since the ends are looked up by
    // index.
    const char* b = in.Take(kConnectionBlock);
    m_style = quint8(b[12]);
    m_color = GetAt<qint32>(b, 6);
    SetParentFontByte(quint8(b[13]));
    m_behind = (quint8(b[11]) & 0x80) != 0;
    m_penStyle = quint8(b[10]) >> 4;
    const quint16 bends = GetAt<quint16>(b, 4);
    // Each bend takes two 32-bit numbers, 8 bytes; this comes before memory is reserved on the
    // strength of the count.
    in.NeedRecords(bends, 8);
    m_chartPoints.reserve(m_chartPoints.size() + bends + 2);
    m_displayPoints.reserve(m_displayPoints.size() + bends + 2);
    // An index of -1 or outside the object list leaves that end free. The ends are placed
    // once, with the bend points, below.
    joinEnd(true, Owner().Objects(GetAt<qint16>(b, 0)), quint8(b[10]) & 0x0F);
    joinEnd(false, Owner().Objects(GetAt<qint16>(b, 2)), quint8(b[11]) & 0x7F);
    for (quint16 i = 0; i < bends; ++i) {
        const int x = in.I32();
        const int y = in.I32();
        // Keeps the destination slot last: with both ends attached and no bends yet, the first
        // bend goes in at index 1.
        const auto at = std::ptrdiff_t(m_chartPoints.size()) - (m_dest ? 1 : 0);
        m_chartPoints.insert(m_chartPoints.begin() + at, QPoint(x, y));
        m_displayPoints.insert(m_displayPoints.begin() + at, Owner().ZoomPoint(QPoint(x, y)));
    }
    m_sourceArrow.Read(b + 14);
    m_destArrow.Read(b + 14 + kArrowBytes);
    UpdateGeometry();
    if (ParentFontByte() == 0)
        ReadFontRecord(in);
    // Text and key follow the font record, so the measuring below runs after the font was read.
    SetStoredText(in.String());
    SetStoredKey(in.String());
    // The geometry above placed the line; only a text has a size to centre.
    if (!Text().isEmpty()) {
        measureText();
        centreText();
    }
}

}  // namespace pelor::flowchart
