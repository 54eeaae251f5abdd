// SPDX-License-Identifier: GPL-3.0-or-later
// The geometry of flow-chart objects: link points by shape and zoom, the nearest link point and
// handle, and the regions with the rectangle test that takes objects into a rubber band.
#include "flowchart_fixture.h"

#include <memory>

namespace pelor::test {
namespace {

// A user shape whose link point 1 lies right of the centre, near the top, and whose region is
// the upper half of its rectangle.
class UserShape : public TdxFcObject {
public:
    using TdxFcObject::TdxFcObject;

protected:
    void UserLinkPoints() override { LinkPointRef(1) = ZoomedBounds().topLeft() + QPoint(60, 2); }
    FcRegion UserShapeRegion(const QRect& r) const override
    {
        return FcRegion::Rect(QRect(r.left(), r.top(), r.width(), r.height() / 2));
    }
};

class UserShapeChart : public TdxFlowChart {
public:
    TdxFcObject* NewObject() override { return AdoptObject(std::make_unique<UserShape>(*this)); }
};

// Whether p lies on the outline of the region: within three pixels of it are pixels in it and
// pixels outside it (the pixels at a sharp corner have their centres outside the shape).
bool OnOutline(const FcRegion& region, const QPoint& p)
{
    bool in = false, out = false;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            (region.Contains(p + QPoint(dx, dy)) ? in : out) = true;
    return in && out;
}

TEST(FlowChartLinkPoints, TheShapesPutTheirLinkPointsWhereTheTableSays)
{
    const struct {
        int shape, point;
        QPoint at;
    } cases[] = {
        // The rectangle keeps the base points.
        {fcsRectangle, 3, {75, 0}},
        {fcsRectangle, 5, {99, 15}},
        {fcsRectangle, 9, {75, 59}},
        {fcsRectangle, 13, {0, 45}},
        {fcsRectangle, 8, {99, 59}},
        // The ellipse moves the corners in by c = 15, d = 9 and the quarter points by k = 7, m = 4.
        {fcsEllipse, 0, {15, 9}},
        {fcsEllipse, 1, {25, 4}},
        {fcsEllipse, 8, {84, 50}},
        {fcsEllipse, 13, {7, 45}},
        {fcsEllipse, 6, {99, 30}},
        // The rounded rectangle moves only its corners, by half as much.
        {fcsRoundRect, 0, {7, 4}},
        {fcsRoundRect, 1, {25, 0}},
        {fcsDiamond, 0, {25, 15}},
        {fcsDiamond, 1, {37, 7}},
        {fcsDiamond, 9, {63, 52}},
        {fcsNorthTriangle, 0, {25, 30}},
        {fcsNorthTriangle, 7, {87, 45}},
        {fcsSouthTriangle, 15, {12, 15}},
        {fcsEastTriangle, 4, {50, 15}},
        {fcsEastTriangle, 11, {25, 52}},
        {fcsWestTriangle, 12, {50, 45}},
        {fcsWestTriangle, 3, {75, 7}},
        {fcsHexagon, 0, {12, 15}},
        {fcsHexagon, 7, {87, 45}},
    };
    TdxFlowChart chart;
    TdxFcObject* obj = chart.CreateObject(0, 0, 100, 60, fcsRectangle);
    for (const auto& c : cases) {
        obj->SetShape(c.shape);
        EXPECT_EQ(obj->LinkPoint(c.point), c.at) << "shape " << c.shape << " point " << c.point;
    }
}

TEST(FlowChartLinkPoints, EveryLinkPointOfAPolygonShapeLiesOnItsOutline)
{
    TdxFlowChart chart;
    for (const QRect& bounds : {QRect(0, 0, 100, 60), QRect(-37, 15, 61, 97)}) {
        TdxFcObject* obj = chart.CreateObject(bounds.left(), bounds.top(), bounds.width(), bounds.height(), fcsDiamond);
        for (int shape = fcsDiamond; shape <= fcsHexagon; ++shape) {
            obj->SetShape(shape);
            const std::vector<int> corners = TdxFcObject::ShapeCorners(shape);
            ASSERT_GE(corners.size(), 3u) << shape;
            const FcRegion& outline = obj->OuterRegion();
            for (int i = 0; i < kFcLinkPointCount; ++i)
                EXPECT_TRUE(OnOutline(outline, obj->LinkPoint(i))) << "shape " << shape << " point " << i;
            // The centre is inside, the corners of the bounds of a diamond are not.
            EXPECT_TRUE(outline.Contains(bounds.center())) << shape;
        }
        EXPECT_FALSE(OnOutline(obj->OuterRegion(), bounds.center()));
    }
}

TEST(FlowChartLinkPoints, LinkPointsAndEndsFollowTheZoom)
{
    TdxFlowChart chart;
    TdxFcObject* a = chart.CreateObject(0, 0, 100, 60, fcsRectangle);
    TdxFcObject* b = chart.CreateObject(200, 100, 100, 60, fcsEllipse);
    TdxFcConnection* c = chart.CreateConnection(a, b, 5, 0);
    c->InsertPoint(0, QPoint(150, 15));
    chart.ApplyZoom(50);
    EXPECT_EQ(a->ZoomedBounds(), QRect(0, 0, 50, 30));
    EXPECT_EQ(a->LinkPoint(3), QPoint(38, 0));
    EXPECT_EQ(a->LinkPoint(5), QPoint(49, 7));
    // The ends lie on the new link points, the bend point is zoomed, the chart point is kept.
    EXPECT_EQ(c->DisplayPoints(), (std::vector<QPoint>{QPoint(49, 7), QPoint(75, 8), b->LinkPoint(0)}));
    EXPECT_EQ(b->LinkPoint(0), QPoint(100 + 7, 50 + 4));
    EXPECT_EQ(c->Points(0), QPoint(150, 15));
    chart.ApplyZoom(100);
    EXPECT_EQ(a->LinkPoint(5), QPoint(99, 15));
    EXPECT_EQ(c->DisplayPoints().front(), QPoint(99, 15));
    EXPECT_EQ(c->DisplayPoints()[1], QPoint(150, 15));
}

TEST(FlowChartLinkPoints, AStoredLinkPointAbove15IsLookedUpAs0)
{
    ObjRec diamond;
    diamond.shape = fcsDiamond;
    diamond.width = 100;
    diamond.height = 60;
    ConnRec conn;
    conn.source = 0;
    conn.dest = 0;
    conn.byte10 = 5;
    conn.byte11 = 20;
    TdxFlowChart chart;
    chart.LoadFromBytes(ChartStream({diamond}, {conn}));
    const TdxFcConnection* c = chart.Connections(0);
    EXPECT_EQ(c->DestPoint(), 20);
    EXPECT_EQ(c->DisplayPoints().back(), QPoint(25, 15));
    EXPECT_EQ(c->DisplayPoints().front(), chart.Objects(0)->LinkPoint(5));
}

TEST(FlowChartLinkPoints, AUserShapePlacesItsOwnPointsAndRegion)
{
    UserShapeChart chart;
    TdxFcObject* obj = chart.CreateObject(10, 20, 100, 60, fcsUser);
    EXPECT_EQ(obj->LinkPoint(1), QPoint(70, 22));
    // The other points are the rectangle's.
    EXPECT_EQ(obj->LinkPoint(5), QPoint(109, 35));
    EXPECT_TRUE(obj->OuterRegion().Contains(QPoint(50, 30)));
    EXPECT_FALSE(obj->OuterRegion().Contains(QPoint(50, 60)));
    // Its interior is the same shape on the rectangle shrunk by the frame.
    EXPECT_EQ(obj->InteriorRegion().BoundingRect(), QRect(11, 21, 98, 29));
}

// ---- nearest link point and handle ----

TEST(FlowChartNearest, ThePointPicksAmongTheFiveLinkPointsOfItsQuarter)
{
    TdxFlowChart chart;
    TdxFcObject* rect = chart.CreateObject(0, 0, 100, 62, fcsRectangle);
    const struct {
        QPoint at;
        int point;
    } cases[] = {
        {{90, 10}, 5},   // upper right: 2 … 6
        {{95, 50}, 7},   // lower right: 6 … 10
        {{10, 50}, 13},  // lower left: 10 … 14
        {{20, 2}, 1},    // upper left: 14 … 2
        // 14 and 15 are equally near: the first examined wins.
        {{0, 23}, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rect->NearestLinkPoint(c.at.x(), c.at.y()), c.point) << c.at.x() << "," << c.at.y();

    // Right of and above the centre only 2 to 6 count, even with point 1 nearer.
    UserShapeChart user;
    TdxFcObject* obj = user.CreateObject(0, 0, 100, 60, fcsUser);
    ASSERT_EQ(obj->LinkPoint(1), QPoint(60, 2));
    EXPECT_EQ(obj->NearestLinkPoint(62, 2), 2);
}

TEST(FlowChartNearest, ThePointPicksAmongTheThreeHandlesOfItsQuarter)
{
    TdxFlowChart chart;
    TdxFcObject* obj = chart.CreateObject(0, 0, 100, 60, fcsRectangle);
    const QPoint handles[] = {{0, 0}, {50, 0}, {99, 0}, {99, 30}, {99, 59}, {50, 59}, {0, 59}, {0, 30}};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(obj->HandlePoint(i), handles[i]) << i;
    EXPECT_EQ(obj->NearestHandle(95, 55), 4);
    EXPECT_EQ(obj->NearestHandle(5, 55), 6);
    EXPECT_EQ(obj->NearestHandle(5, 5), 0);
    EXPECT_EQ(obj->NearestHandle(60, 20), 1);

    // No width: from (0, 20), handle 7 at (0, 30) is the nearest, but the point is in the upper
    // right quarter, which has 1, 2 and 3.
    TdxFcObject* thin = chart.CreateObject(0, 0, 0, 60, fcsRectangle);
    EXPECT_EQ(thin->HandlePoint(7), QPoint(0, 30));
    EXPECT_EQ(thin->NearestHandle(0, 20), 3);
    // Handles 2 and 3 are equally near: the first examined wins.
    TdxFcObject* flat = chart.CreateObject(0, 0, 100, 4, fcsRectangle);
    EXPECT_EQ(flat->NearestHandle(99, 1), 2);
}

// ---- regions ----

TEST(FlowChartRegions, TheRegionsOfEachShapeHoldTheRightPoints)
{
    const struct {
        int shape, frameWidth, edgeStyle;
        QPoint at;
        bool outer, interior;
    } cases[] = {
        {fcsEllipse, 1, 0, {50, 30}, true, true},
        {fcsEllipse, 1, 0, {1, 1}, false, false},
        {fcsEllipse, 3, 0, {50, 1}, true, false},
        {fcsEllipse, 3, 0, {50, 5}, true, true},
        {fcsEllipse, 3, 0, {0, 30}, true, false},
        {fcsDiamond, 1, 0, {2, 2}, false, false},
        {fcsDiamond, 1, 0, {50, 30}, true, true},
        {fcsNorthTriangle, 1, 0, {5, 5}, false, false},
        {fcsNorthTriangle, 1, 0, {50, 40}, true, true},
        {fcsRoundRect, 1, 0, {0, 0}, false, false},
        {fcsRoundRect, 1, 0, {50, 0}, true, false},
        {fcsRoundRect, 1, 0, {50, 1}, true, true},
        {fcsHexagon, 1, 0, {3, 3}, false, false},
        {fcsHexagon, 1, 0, {3, 30}, true, true},
        // A framed rectangle's interior starts inside the frame, an edged one's one pixel in.
        {fcsRectangle, 3, 0, {1, 1}, true, false},
        {fcsRectangle, 3, 0, {3, 3}, true, true},
        {fcsRectangle, 3, 1, {1, 1}, true, true},
        {fcsRectangle, 3, 1, {0, 0}, true, false},
        // No shape: the rectangle, one pixel in, whatever the frame.
        {fcsNone, 5, 0, {1, 1}, true, true},
        {fcsNone, 5, 0, {99, 59}, true, false},
        {fcsNone, 5, 0, {100, 30}, false, false},
    };
    TdxFlowChart chart;
    TdxFcObject* obj = chart.CreateObject(0, 0, 100, 60, fcsRectangle);
    for (const auto& c : cases) {
        obj->SetShape(c.shape);
        obj->SetFrameWidth(c.frameWidth);
        obj->SetEdgeStyle(c.edgeStyle);
        const QString what = QStringLiteral("shape %1 frame %2 edge %3 at (%4, %5)")
                                 .arg(c.shape).arg(c.frameWidth).arg(c.edgeStyle).arg(c.at.x()).arg(c.at.y());
        EXPECT_EQ(obj->OuterRegion().Contains(c.at), c.outer) << what.toStdString();
        EXPECT_EQ(obj->InteriorRegion().Contains(c.at), c.interior) << what.toStdString();
        // The frame is what the interior leaves of the outline.
        EXPECT_EQ(obj->FrameRegion().Contains(c.at), c.outer && !c.interior) << what.toStdString();
    }
}

TEST(FlowChartRegions, TheRegionsFollowTheBoundsZoomAndFrame)
{
    TdxFlowChart chart;
    TdxFcObject* obj = chart.CreateObject(0, 0, 100, 60, fcsEllipse);
    EXPECT_EQ(obj->OuterRegion().BoundingRect(), QRect(0, 0, 100, 60));
    obj->SetBounds(200, 100, 40, 20);
    EXPECT_EQ(obj->OuterRegion().BoundingRect(), QRect(200, 100, 40, 20));
    EXPECT_FALSE(obj->OuterRegion().Contains(QPoint(50, 30)));
    obj->SetFrameWidth(4);
    EXPECT_EQ(obj->InteriorRegion().BoundingRect(), QRect(204, 104, 32, 12));
    chart.ApplyZoom(50);
    EXPECT_EQ(obj->OuterRegion().BoundingRect(), QRect(100, 50, 20, 10));
    // The zoomed frame width is 2.
    EXPECT_EQ(obj->InteriorRegion().BoundingRect(), QRect(102, 52, 16, 6));
    // A frame of 1 at a small zoom stays one pixel wide.
    obj->SetFrameWidth(1);
    chart.ApplyZoom(40);
    EXPECT_EQ(obj->ZoomedFrameWidth(), 1);
    EXPECT_EQ(obj->InteriorRegion().BoundingRect(), obj->OuterRegion().BoundingRect().adjusted(1, 1, -1, -1));
}

TEST(FlowChartRegions, ARubberBandTakesAnObjectOnlyWhenItMeetsTheInterior)
{
    TdxFlowChart chart;
    TdxFcObject* obj = chart.CreateObject(0, 0, 100, 60, fcsRectangle);
    obj->SetFrameWidth(3);
    // Over the frame alone (pixels 0 … 2), then one pixel into the interior.
    EXPECT_FALSE(obj->InRect(QRect(QPoint(-20, -20), QPoint(2, 2))));
    EXPECT_TRUE(obj->InRect(QRect(QPoint(-20, -20), QPoint(3, 3))));
    EXPECT_FALSE(obj->InRect(QRect(QPoint(97, 10), QPoint(150, 20))));
    EXPECT_TRUE(obj->InRect(QRect(QPoint(20, 20), QPoint(30, 30))));
    // A transparent object counts the same way; an invisible one never.
    obj->SetTransparent(true);
    EXPECT_TRUE(obj->InRect(QRect(QPoint(20, 20), QPoint(30, 30))));
    obj->SetVisible(false);
    EXPECT_FALSE(obj->InRect(QRect(QPoint(-20, -20), QPoint(200, 200))));
    // An ellipse's corner lies outside it.
    TdxFcObject* ellipse = chart.CreateObject(200, 0, 100, 60, fcsEllipse);
    EXPECT_FALSE(ellipse->InRect(QRect(QPoint(195, -5), QPoint(205, 5))));
    EXPECT_TRUE(ellipse->InRect(QRect(QPoint(245, 25), QPoint(255, 35))));
}

TEST(FlowChartRegions, RegionsUniteIntersectSubtractAndMove)
{
    const FcRegion a = FcRegion::Rect(QRect(0, 0, 10, 10));
    const FcRegion b = FcRegion::Rect(QRect(5, 5, 10, 10));
    const FcRegion both = a.United(b);
    const FcRegion common = a.Intersected(b);
    const FcRegion aOnly = a.Subtracted(b);
    const struct {
        QPoint at;
        bool inBoth, inCommon, inAOnly;
    } cases[] = {
        {{0, 0}, true, false, true},    {{9, 9}, true, true, false}, {{5, 5}, true, true, false},
        {{14, 14}, true, false, false}, {{4, 9}, true, false, true}, {{10, 0}, false, false, false},
        {{12, 2}, false, false, false}, {{-1, 5}, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(both.Contains(c.at), c.inBoth) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(common.Contains(c.at), c.inCommon) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(aOnly.Contains(c.at), c.inAOnly) << c.at.x() << "," << c.at.y();
    }
    EXPECT_EQ(both.BoundingRect(), QRect(0, 0, 15, 15));
    EXPECT_EQ(common, FcRegion::Rect(QRect(5, 5, 5, 5)));
    EXPECT_TRUE(a.Subtracted(a).IsEmpty());
    EXPECT_EQ(aOnly.United(common), a);
    // The rectangles cover the region once: 100 + 100 − 25 pixels.
    int area = 0;
    for (const QRect& r : both.Rects())
        area += r.width() * r.height();
    EXPECT_EQ(area, 175);
    const FcRegion moved = both.Translated(-5, 20);
    EXPECT_EQ(moved.BoundingRect(), QRect(-5, 20, 15, 15));
    EXPECT_TRUE(moved.Contains(QPoint(-5, 20)));
    EXPECT_FALSE(moved.Contains(QPoint(0, 0)));
    EXPECT_TRUE(both.Intersects(QRect(14, 14, 5, 5)));
    EXPECT_FALSE(both.Intersects(QRect(11, 0, 4, 4)));
    EXPECT_TRUE(FcRegion::Ellipse(QRect()).IsEmpty());
    EXPECT_FALSE(FcRegion().Contains(QPoint(0, 0)));
}

}  // namespace
}  // namespace pelor::test
