// SPDX-License-Identifier: GPL-3.0-or-later
// An object of a flow chart: a box with bounds, shape, frame, fill, text and image, the workflow
// settings of an activity, its connections and its union links.
#pragma once

#include "workflow/flowchart/FcItem.h"
#include "workflow/flowchart/FcRegion.h"
#include "workflow/flows/FlowPublic.h"

#include <QRect>
#include <array>
#include <memory>
#include <vector>

namespace pelor::flowchart {

class TdxFcObject : public TdxFcItem {
public:
    explicit TdxFcObject(TdxCustomFlowChart& owner);
    ~TdxFcObject() override;

    TdxFcObject* AsObject() override { return this; }

    // ---- bounds, in chart units ----
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, m_top, m_width, m_height); }
    void SetTop(int v) { SetBounds(m_left, v, m_width, m_height); }
    void SetWidth(int v) { SetBounds(m_left, m_top, v, m_height); }
    void SetHeight(int v) { SetBounds(m_left, m_top, m_width, v); }

    // ---- look ----
    int Shape() const { return m_shape; }
    void SetShape(int shape);
    int FrameWidth() const { return m_frameWidth; }
    void SetFrameWidth(int width);
    TColor FrameColor() const { return m_frameColor; }
    void SetFrameColor(TColor color);
    TColor FillColor() const { return m_fillColor; }
    void SetFillColor(TColor color);
    bool Transparent() const { return m_transparent != 0; }
    void SetTransparent(bool transparent);
    int EdgeStyle() const { return m_edgeStyle; }
    void SetEdgeStyle(int style);
    int EdgeSides() const { return m_edgeSides; }
    void SetEdgeSides(int sides);
    int TextHorzPos() const { return m_textHorzPos; }
    void SetTextHorzPos(int pos);
    int TextVertPos() const { return m_textVertPos; }
    void SetTextVertPos(int pos);
    int ImageIndex() const { return m_imageIndex; }
    void SetImageIndex(int index);
    int ImageHorzPos() const { return m_imageHorzPos; }
    void SetImageHorzPos(int pos);
    int ImageVertPos() const { return m_imageVertPos; }
    void SetImageVertPos(int pos);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    qint32 Tag() const { return m_tag; }
    void SetTag(qint32 tag);
    const QString& Remark() const { return m_remark.Text(); }
    void SetRemark(const QString& remark);
    void SetText(const QString& text) override;

    // ---- workflow settings of an activity ----
    qint32 FlowStyle() const { return m_flowStyle; }  // 0 all approvers, 1 any of them
    void SetFlowStyle(qint32 style);
    bool CanEndFlow() const { return m_canEndFlow != 0; }
    void SetCanEndFlow(bool v);
    bool DataDeptApprover() const { return m_dataDeptApprover != 0; }
    void SetDataDeptApprover(bool v);
    bool UserDeptApprover() const { return m_userDeptApprover != 0; }
    void SetUserDeptApprover(bool v);
    // The approvers; an entry's text is the user's name. The object owns them.
    const std::vector<TUserData>& Approvers() const { return m_approvers; }
    int ApproverCount() const { return int(m_approvers.size()); }
    const QString& ApproverText(int i) const { return m_approvers[size_t(i)].userName; }
    // Replaces the whole list.
    void SetApprovers(std::vector<TUserData> approvers);

    // ---- place in the chart ----
    int Index() const;
    int ZOrder() const { return Index(); }
    void SetZOrder(int index);
    void BringToFront();
    void SendToBack();

    TdxFcConnection* Connections(int i) const;
    int ConnectionCount() const { return int(m_connections.size()); }

    // ---- union links ----
    virtual TdxFcObject* LinkedObjects(int i) const;
    int LinkedObjectCount() const { return int(m_linked.size()); }
    bool HasLinkedObjects() const { return !m_linked.empty(); }
    // Joins obj to this object's union unless it is none, this object, or already reachable.
    void LinkObject(TdxFcObject* obj);
    void UnlinkObject(TdxFcObject* obj);
    void UnlinkAll();
    // True for none, this object, and every object reachable through links.
    bool IsLinkedTo(const TdxFcObject* obj) const;
    // Selects the object and, with several selections allowed, its union.
    void SelectWithLinked();

    // ---- geometry at the chart's zoom ----
    // The zoomed bounds.
    const QRect& ZoomedBounds() const { return m_zoomed; }
    // The zoomed bounds in client coordinates.
    QRect DisplayRect() const;
    int ZoomedFrameWidth() const { return m_zoomedFrameWidth; }
    // A link point in zoomed coordinates; a point outside 0..15 is taken as 0.
    QPoint LinkPoint(int point) const { return m_linkPoints[size_t(LinkPointInRange(point))]; }
    // Recomputes the zoomed bounds, frame width and link points, and re-attaches the connections.
    void UpdateGeometry();
    // The link point nearest to a client point among the five of its quarter around the centre.
    int NearestLinkPoint(int x, int y) const;
    // The 8 resize handles in zoomed coordinates, clockwise from the top-left corner.
    QPoint HandlePoint(int handle) const;
    // The handle nearest to a client point among the three of its quarter.
    int NearestHandle(int x, int y) const;
    // The link points that are the corners of the shape's outline (shapes 4 to 9), else none.
    static std::vector<int> ShapeCorners(int shape);

    // ---- regions, in zoomed coordinates; made when first asked for and kept until the link
    // points, the frame width or the edge style change ----
    const FcRegion& OuterRegion() const;
    const FcRegion& InteriorRegion() const;
    const FcRegion& FrameRegion() const;
    // How far the interior lies inside the outline: 1 for no shape and for an edged rectangle,
    // else the zoomed frame width.
    int RegionInset() const;
    // Whether a client rectangle meets the interior of a visible object.
    bool InRect(const QRect& rect) const;

    void Assign(const TdxFcItem& source) override;
    void FontChanged() override;
    void Invalidate() override;
    std::vector<TdxFcItem*>& SelectionList() override;

    // ---- the chart stream ----
    virtual void LoadFromStream(FcReader& in);
    virtual void SaveToStream(FcWriter& out) const;

protected:
    // Moves link points of the user shape; the base points stand for it here.
    virtual void UserLinkPoints() {}
    // The region of the user shape in a rectangle (zoomed coordinates); none here.
    virtual FcRegion UserShapeRegion(const QRect& rect) const;
    QPoint& LinkPointRef(int point) { return m_linkPoints[size_t(point)]; }

private:
    friend class TdxCustomFlowChart;
    friend class TdxFcConnection;

    void changedVisible(bool visible);
    bool hasImage() const;
    void attachConnections();
    // The zoomed bounds, frame width and link points, without moving the connections.
    void updateZoomed();
    void computeLinkPoints();
    void adjustLinkPoints();
    int quadrantOf(const QPoint& zoomed) const;
    void forgetRegions() { m_regions.reset(); }

    qint32 m_left = 0;
    qint32 m_top = 0;
    quint16 m_width = 0;
    quint16 m_height = 0;
    quint16 m_edgeStyle = 0;
    quint16 m_edgeSides = 15;
    quint8 m_textHorzPos = 0;
    quint8 m_textVertPos = 0;
    quint8 m_imageHorzPos = 0;
    quint8 m_imageVertPos = 0;
    TColor m_fillColor;
    TColor m_frameColor = kClBlack;
    qint32 m_tag = 0;
    qint16 m_imageIndex = -1;
    quint8 m_shape = fcsNone;
    quint8 m_frameWidth = 1;
    quint8 m_transparent = 0;
    qint32 m_flowStyle = 1;
    quint8 m_canEndFlow = 0;
    quint8 m_dataDeptApprover = 0;
    quint8 m_userDeptApprover = 0;
    bool m_visible = true;
    FcText m_remark;
    std::vector<TUserData> m_approvers;
    // The approvers' names and codes as read, written back while the list is not replaced.
    std::vector<std::pair<QByteArray, QByteArray>> m_approverBytes;

    std::vector<TdxFcConnection*> m_connections;
    std::vector<TdxFcObject*> m_linked;
    // The objects whose links hold this one (once per link), so that freeing it is quick.
    std::vector<TdxFcObject*> m_linkedBy;
    // Linked-object indexes of a record being read, resolved once every object is there.
    std::vector<quint16> m_pendingLinks;
    // Where the object stands in the list while a stream is written.
    mutable int m_streamIndex = -1;

    QRect m_zoomed;
    int m_zoomedFrameWidth = 1;
    std::array<QPoint, kFcLinkPointCount> m_linkPoints{};
    struct Regions {
        FcRegion outer, interior, frame;
    };
    mutable std::unique_ptr<Regions> m_regions;
};

}  // namespace pelor::flowchart
