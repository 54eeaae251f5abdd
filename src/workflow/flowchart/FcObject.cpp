// SPDX-License-Identifier: GPL-3.0-or-later
#include "FcObject.h"

#include "core/Text.h"
#include "workflow/flowchart/FlowChart.h"

#include <algorithm>

namespace pelor::flowchart {

namespace {

// Holds the state of a chart object and carries each change to the chart. A setter narrows the new
// value to the field's width, returns if nothing differs, and otherwise stores it, redraws where
// the change shows and reports it. Changes of bounds, shape or frame width also pass through
// UpdateGeometry, which refreshes the zoomed rectangle and link points before the connections
// follow. Union links are kept at both ends, so m_linked and m_linkedBy must change together.
// Saving and loading share one order: a 51-byte block, link indexes, an optional font record, then
// strings, with links left as indexes until the whole chart is read.
constexpr int kObjectBlock = 51;

template <typename T>
void eraseAll(std::vector<T*>& list, const T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

// Takes out the first match only. A back link is listed once per link, so with two links to the
// same object the second entry has to survive the removal of the first.
template <typename T>
void eraseOne(std::vector<T*>& list, const T* item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

TdxFcObject::TdxFcObject(TdxCustomFlowChart& owner) : TdxFcItem(owner), m_fillColor(owner.Color()) {}

TdxFcObject::~TdxFcObject() = default;

// ---- setters ----

void TdxFcObject::changedVisible(bool visible)
{
    // The change is reported even when nothing needs repainting, since a hidden setting is still
    // part of the chart's data.
    if (visible)
        Invalidate();
    ReportChanged();
}

bool TdxFcObject::hasImage() const
{
    const FlowChartImages* images = Owner().Images();
    return images && m_imageIndex >= 0 && m_imageIndex < images->Count();
}

void TdxFcObject::SetBounds(int left, int top, int width, int height)
{
    // Narrowed before the comparison, so the test sees what would really be stored: a width of
    // 65546 becomes 10 and counts as no change on an object 10 wide.
    const quint16 w = quint16(width);
    const quint16 h = quint16(height);
    if (left == m_left && top == m_top && w == m_width && h == m_height)
        return;
    // Invalidated twice: here for the area the object leaves, and again after UpdateGeometry for
    // the area it now covers. Without this first call the old picture could remain.
    Invalidate();
    m_left = left;
    m_top = top;
    m_width = w;
    m_height = h;
    UpdateGeometry();
    Invalidate();
    Owner().UpdateChartExtent();
    ReportChanged();
}

void TdxFcObject::SetShape(int shape)
{
    if (quint8(shape) == m_shape)
        return;
    Invalidate();
    m_shape = quint8(shape);
    UpdateGeometry();
    Invalidate();
    ReportChanged();
}

void TdxFcObject::SetFrameWidth(int width)
{
    if (quint8(width) == m_frameWidth)
        return;
    m_frameWidth = quint8(width);
    // The bounds stay put, but the zoomed frame width and the cached regions depend on this value,
    // and both are renewed through here.
    UpdateGeometry();
    changedVisible(true);
}

void TdxFcObject::SetFrameColor(TColor color)
{
    if (color == m_frameColor)
        return;
    m_frameColor = color;
    changedVisible(m_shape != fcsNone);
}

void TdxFcObject::SetFillColor(TColor color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    // The fill shows only inside a shape that is not transparent; in other cases the colour is
    // stored and reported without a redraw.
    changedVisible(m_shape != fcsNone && !Transparent());
}

void TdxFcObject::SetTransparent(bool transparent)
{
    if (transparent == Transparent())
        return;
    m_transparent = transparent ? 1 : 0;
    changedVisible(m_shape != fcsNone);
}

void TdxFcObject::SetEdgeStyle(int style)
{
    if (quint16(style) == m_edgeStyle)
        return;
    m_edgeStyle = quint16(style);
    // An edged rectangle's interior starts one pixel in, a framed one's inside the frame.
    forgetRegions();
    changedVisible(m_shape == fcsRectangle);
}

void TdxFcObject::SetEdgeSides(int sides)
{
    if (quint16(sides) == m_edgeSides)
        return;
    m_edgeSides = quint16(sides);
    changedVisible(m_shape == fcsRectangle && m_edgeStyle != 0);
}

void TdxFcObject::SetTextHorzPos(int pos)
{
    if (quint8(pos) == m_textHorzPos)
        return;
    m_textHorzPos = quint8(pos);
    changedVisible(!Text().isEmpty());
}

void TdxFcObject::SetTextVertPos(int pos)
{
    if (quint8(pos) == m_textVertPos)
        return;
    m_textVertPos = quint8(pos);
    changedVisible(!Text().isEmpty());
}

void TdxFcObject::SetImageIndex(int index)
{
    if (qint16(index) == m_imageIndex)
        return;
    m_imageIndex = qint16(index);
    // Asks for an image list rather than hasImage(), because a change from a valid index to -1
    // must also redraw, to wipe the old picture.
    changedVisible(Owner().Images() != nullptr);
}

void TdxFcObject::SetImageHorzPos(int pos)
{
    if (quint8(pos) == m_imageHorzPos)
        return;
    m_imageHorzPos = quint8(pos);
    changedVisible(hasImage());
}

void TdxFcObject::SetImageVertPos(int pos)
{
    if (quint8(pos) == m_imageVertPos)
        return;
    m_imageVertPos = quint8(pos);
    changedVisible(hasImage());
}

void TdxFcObject::SetVisible(bool visible)
{
    if (visible == m_visible)
        return;
    Invalidate();
    m_visible = visible;
    Owner().ForgetHitTest();
    // Showing or hiding is no change of the chart.
}

void TdxFcObject::SetTag(qint32 tag)
{
    if (tag == m_tag)
        return;
    m_tag = tag;
    ReportChanged();
}

void TdxFcObject::SetRemark(const QString& remark)
{
    if (m_remark.Set(remark))
        ReportChanged();
}

void TdxFcObject::SetText(const QString& text)
{
    if (!StoreText(text))
        return;
    changedVisible(true);
}

void TdxFcObject::SetFlowStyle(qint32 style)
{
    if (style == m_flowStyle)
        return;
    m_flowStyle = style;
    ReportChanged();
}

void TdxFcObject::SetCanEndFlow(bool v)
{
    if (v == CanEndFlow())
        return;
    m_canEndFlow = v ? 1 : 0;
    ReportChanged();
}

void TdxFcObject::SetDataDeptApprover(bool v)
{
    if (v == DataDeptApprover())
        return;
    m_dataDeptApprover = v ? 1 : 0;
    ReportChanged();
}

void TdxFcObject::SetUserDeptApprover(bool v)
{
    if (v == UserDeptApprover())
        return;
    m_userDeptApprover = v ? 1 : 0;
    ReportChanged();
}

void TdxFcObject::SetApprovers(std::vector<TUserData> approvers)
{
    const auto same = [](const TUserData& a, const TUserData& b) {
        return a.userName == b.userName && a.userCode == b.userCode;
    };
    // Compares names and codes pairwise in order, so the same people in another order count as a
    // change. The four-iterator form also copes with lists of different length.
    if (std::equal(approvers.begin(), approvers.end(), m_approvers.begin(), m_approvers.end(), same))
        return;
    m_approvers = std::move(approvers);
    // The bytes belong to the replaced list. Once they are gone the sizes differ for any non-empty
    // list, and SaveToStream encodes the new names and codes instead.
    m_approverBytes.clear();
    ReportChanged();
}

// ---- place in the chart ----

int TdxFcObject::Index() const { return Owner().indexOf(this); }

void TdxFcObject::SetZOrder(int index)
{
    const int last = Owner().ObjectCount() - 1;
    // An empty chart gives last = -1; the inner max keeps the upper bound at 0, as std::clamp
    // requires bounds in order.
    index = std::clamp(index, 0, std::max(last, 0));
    if (index == Index())
        return;
    Owner().moveObject(this, index);
    Owner().ForgetHitTest();
    Invalidate();
    ReportChanged();
}

void TdxFcObject::BringToFront() { SetZOrder(Owner().ObjectCount() - 1); }

void TdxFcObject::SendToBack() { SetZOrder(0); }

TdxFcConnection* TdxFcObject::Connections(int i) const
{
    return i >= 0 && i < ConnectionCount() ? m_connections[size_t(i)] : nullptr;
}

// ---- union links ----

TdxFcObject* TdxFcObject::LinkedObjects(int i) const
{
    return i >= 0 && i < LinkedObjectCount() ? m_linked[size_t(i)] : nullptr;
}

void TdxFcObject::LinkObject(TdxFcObject* obj)
{
    // An object of another chart would be left behind when that chart frees it.
    if (IsLinkedTo(obj) || &obj->Owner() != &Owner())
        return;
    // The two entries form a pair: each one in m_linked needs its counterpart in the other
    // object's m_linkedBy. Links have a direction, so a linked to b does not keep b from linking
    // to a.
    m_linked.push_back(obj);
    obj->m_linkedBy.push_back(this);
    ReportChanged();
}

void TdxFcObject::UnlinkObject(TdxFcObject* obj)
{
    // A null or unlinked object is simply not found. If obj is linked twice, one call removes one
    // link and its one back entry.
    const auto it = std::find(m_linked.begin(), m_linked.end(), obj);
    if (it == m_linked.end())
        return;
    m_linked.erase(it);
    eraseOne(obj->m_linkedBy, this);
    ReportChanged();
}

void TdxFcObject::UnlinkAll()
{
    if (m_linked.empty())
        return;
    // An object linked twice is met twice here and loses one back entry each time. Only outgoing
    // links go; those that other objects hold to this one stay.
    for (TdxFcObject* obj : m_linked)
        eraseOne(obj->m_linkedBy, this);
    m_linked.clear();
    ReportChanged();
}

bool TdxFcObject::IsLinkedTo(const TdxFcObject* obj) const
{
    // Null counts as linked, which lets LinkObject test this first and dereference its argument
    // afterwards.
    if (!obj || obj == this)
        return true;
    // Depth first; stored links may form cycles, so every object is walked once.
    std::vector<const TdxFcObject*> visited{this};
    std::vector<const TdxFcObject*> stack{this};
    while (!stack.empty()) {
        const TdxFcObject* cur = stack.back();
        stack.pop_back();
        // Pushed in reverse so that the first link is popped first: with links b and c, c goes on
        // the stack before b, and b is walked next.
        for (auto it = cur->m_linked.rbegin(); it != cur->m_linked.rend(); ++it) {
            const TdxFcObject* next = *it;
            if (next == obj)
                return true;
            if (std::find(visited.begin(), visited.end(), next) == visited.end()) {
                visited.push_back(next);
                stack.push_back(next);
            }
        }
    }
    return false;
}

void TdxFcObject::SelectWithLinked()
{
    std::vector<const TdxFcObject*> visited;
    Owner().selectWithLinked(this, visited);
}

// ---- geometry ----

QRect TdxFcObject::DisplayRect() const { return m_zoomed.translated(-Owner().LeftEdge(), -Owner().TopEdge()); }

void TdxFcObject::UpdateGeometry()
{
    // Has to come first: the connections are recomputed next and should meet the object's new link
    // points, not the old ones.
    updateZoomed();
    attachConnections();
}

void TdxFcObject::updateZoomed()
{
    const int z = Owner().EffectiveZoom();
    // Scaled from the stored chart units each time, not from the previous zoomed rectangle, so
    // rounding does not build up over repeated zooming.
    m_zoomed = QRect(MulDiv(m_left, z, 100), MulDiv(m_top, z, 100), MulDiv(m_width, z, 100),
                     MulDiv(m_height, z, 100));
    // Rounds to the nearest pixel: a frame of 3 at 50 percent gives (150 + 50) / 100 = 2.
    m_zoomedFrameWidth = (m_frameWidth * z + 50) / 100;
    // A thin frame must not vanish when zoomed out: 1 at 40 percent gives 90 / 100 = 0 and is
    // raised to 1. Only a stored width of 0 stays 0.
    if (m_zoomedFrameWidth == 0 && m_frameWidth != 0)
        m_zoomedFrameWidth = 1;
    // This also drops the cached regions, which were built from the former rectangle and frame
    // width.
    computeLinkPoints();
    Owner().ForgetHitTest();
}

void TdxFcObject::attachConnections()
{
    for (TdxFcConnection* conn : m_connections) {
        // As with the object itself, the connection is invalidated on its old course and again on
        // its new one.
        conn->Invalidate();
        conn->UpdateGeometry();
        conn->Invalidate();
        conn->ReportChanged();
    }
}

// ---- item operations ----

void TdxFcObject::Assign(const TdxFcItem& source)
{
    // A source that is not an object, or is this object, leaves everything as it is, including the
    // part held by the base class.
    const auto* src = dynamic_cast<const TdxFcObject*>(&source);
    if (!src || src == this)
        return;
    // The setters below each redraw and report by themselves; the bracket makes them one update
    // for the chart. Workflow settings, approvers, visibility and links are not copied in this
    // method.
    Owner().BeginUpdate();
    TdxFcItem::Assign(source);
    SetBounds(src->m_left, src->m_top, src->m_width, src->m_height);
    SetShape(src->m_shape);
    SetFrameWidth(src->m_frameWidth);
    SetFrameColor(src->m_frameColor);
    SetFillColor(src->m_fillColor);
    SetTransparent(src->Transparent());
    SetEdgeStyle(src->m_edgeStyle);
    SetEdgeSides(src->m_edgeSides);
    SetImageIndex(src->m_imageIndex);
    SetTextHorzPos(src->m_textHorzPos);
    SetTextVertPos(src->m_textVertPos);
    SetImageHorzPos(src->m_imageHorzPos);
    SetImageVertPos(src->m_imageVertPos);
    SetTag(src->m_tag);
    SetRemark(src->Remark());
    // SetRemark passes only the text. Copying the whole FcText brings the source's stored bytes
    // along, so both objects save the same remark.
    if (m_remark.Text() == src->m_remark.Text())
        m_remark = src->m_remark;
    Owner().EndUpdate();
}

void TdxFcObject::FontChanged() { Invalidate(); }

void TdxFcObject::Invalidate() { Owner().InvalidateObject(this); }

std::vector<TdxFcItem*>& TdxFcObject::SelectionList() { return Owner().m_selObjects; }

// ---- the chart stream ----

void TdxFcObject::SaveToStream(FcWriter& out) const
{
    // The count has only 16 bits in the block; 65536 links would be written as 0 and the reader
    // would lose its place.
    if (m_linked.size() > 0xFFFF)
        throw FcWriteError("an object has more linked objects than the chart stream holds");
    char b[kObjectBlock];
    PutAt<qint32>(b, 0, m_left);
    PutAt<qint32>(b, 4, m_top);
    PutAt<quint16>(b, 8, m_width);
    PutAt<quint16>(b, 10, m_height);
    PutAt<quint16>(b, 12, m_edgeStyle);
    PutAt<quint16>(b, 14, m_edgeSides);
    b[16] = char(m_textHorzPos);
    b[17] = char(m_textVertPos);
    b[18] = char(m_imageHorzPos);
    b[19] = char(m_imageVertPos);
    PutAt<qint32>(b, 20, m_fillColor);
    PutAt<qint32>(b, 24, m_frameColor);
    PutAt<qint32>(b, 28, m_tag);
    PutAt<quint16>(b, 32, quint16(m_linked.size()));
    PutAt<qint16>(b, 34, m_imageIndex);
    b[36] = char(m_shape);
    b[37] = char(m_frameWidth);
    b[38] = char(ParentFontByte());
    b[39] = char(m_transparent);
    PutAt<qint32>(b, 40, m_flowStyle);
    b[44] = char(m_canEndFlow);
    b[45] = char(m_dataDeptApprover);
    b[46] = char(m_userDeptApprover);
    // The last field, at bytes 47 to 50, which completes the 51. Its offset is not a multiple of
    // 4, so it goes through PutAt rather than an integer pointer.
    PutAt<quint32>(b, 47, quint32(m_approvers.size()));
    out.Raw(b, kObjectBlock);
    // The linked objects need their m_streamIndex set before this runs. An index left at -1 would
    // be written as 65535.
    for (const TdxFcObject* obj : m_linked)
        out.U16(quint16(obj->m_streamIndex));
    if (ParentFontByte() == 0)
        WriteFontRecord(out);
    out.String(TextBytes());
    out.String(KeyBytes());
    out.String(m_remark.Bytes());
    // Approvers that were read and not replaced go back byte for byte; otherwise the byte list is
    // empty and the text is encoded afresh.
    const bool stored = m_approverBytes.size() == m_approvers.size();
    for (size_t i = 0; i < m_approvers.size(); ++i) {
        out.String(stored ? m_approverBytes[i].first : StreamStringBytes(m_approvers[i].userName));
        out.String(stored ? m_approverBytes[i].second : StreamStringBytes(m_approvers[i].userCode));
    }
}

void TdxFcObject::LoadFromStream(FcReader& in)
{
    const char* b = in.Take(kObjectBlock);
    // The fields are filled directly, without the setters, so loading does not redraw and report
    // once per field.
    m_left = GetAt<qint32>(b, 0);
    m_top = GetAt<qint32>(b, 4);
    m_width = GetAt<quint16>(b, 8);
    m_height = GetAt<quint16>(b, 10);
    m_edgeStyle = GetAt<quint16>(b, 12);
    m_edgeSides = GetAt<quint16>(b, 14);
    m_textHorzPos = quint8(b[16]);
    m_textVertPos = quint8(b[17]);
    m_imageHorzPos = quint8(b[18]);
    m_imageVertPos = quint8(b[19]);
    m_fillColor = GetAt<qint32>(b, 20);
    m_frameColor = GetAt<qint32>(b, 24);
    m_tag = GetAt<qint32>(b, 28);
    const quint16 linkCount = GetAt<quint16>(b, 32);
    m_imageIndex = GetAt<qint16>(b, 34);
    m_shape = quint8(b[36]);
    m_frameWidth = quint8(b[37]);
    SetParentFontByte(quint8(b[38]));
    // The flag bytes are kept as read: a 2 counts as true and is saved as 2 again, while the
    // setters store only 0 or 1.
    m_transparent = quint8(b[39]);
    m_flowStyle = GetAt<qint32>(b, 40);
    m_canEndFlow = quint8(b[44]);
    m_dataDeptApprover = quint8(b[45]);
    m_userDeptApprover = quint8(b[46]);
    const quint32 approverCount = GetAt<quint32>(b, 47);
    // Needs the bounds, shape and frame width from the block, as the link points and zoomed frame
    // width are derived from them.
    UpdateGeometry();

    // Two bytes per index, so 300 links need 600 bytes. The check stands before the resize because
    // the count comes from the stream.
    in.NeedRecords(linkCount, 2);
    // Only indexes are kept here, since a linked object may come later in the stream and not exist
    // yet.
    m_pendingLinks.resize(linkCount);
    for (quint16& index : m_pendingLinks)
        index = in.U16();
    if (ParentFontByte() == 0)
        ReadFontRecord(in);
    SetStoredText(in.String());
    SetStoredKey(in.String());
    m_remark.SetStored(in.String());

    // Each approver is at least its two empty strings.
    in.NeedRecords(approverCount, 4);
    m_approvers.clear();
    m_approverBytes.clear();
    // The count is a full 32-bit value from the stream, so memory is reserved only after the check
    // above.
    m_approvers.reserve(approverCount);
    m_approverBytes.reserve(approverCount);
    for (quint32 i = 0; i < approverCount; ++i) {
        // Name and code are read in separate statements to fix their order. Both are decoded to
        // text before the raw bytes are moved away.
        QByteArray name = in.String();
        QByteArray code = in.String();
        m_approvers.push_back(TUserData{StreamStringText(name), StreamStringText(code)});
        m_approverBytes.emplace_back(std::move(name), std::move(code));
    }
}

}  // namespace pelor::flowchart
