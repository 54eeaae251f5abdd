// SPDX-License-Identifier: GPL-3.0-or-later
// The flow-chart window driven by real mouse, key and wheel events offscreen: selecting,
// moving and resizing at two zooms, the start distance of a drag, and the line a connection-end
// drag draws over the picture held under it.
#include "flowchart_fixture.h"
#include "support/MouseEvents.h"
#include "workflow/flowchart/WfView.h"
#include "workflow/forms/FlowChartSurface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace pelor::test {
namespace {

using workflow::FlowChartSurface;

// A at (20, 20) 100 × 60 joined to B at (300, 200) 60 × 40 in a union, a connection A → B with
// a bend point, in a 600 × 400 window.
struct Window {
    TdxFlowChart chart;
    TdxFcObject* a;
    TdxFcObject* b;
    TdxFcConnection* ab;
    FlowChartSurface surface{chart};
    QWidget* vp;
    explicit Window(int zoom)
    {
        a = chart.CreateObject(20, 20, 100, 60, fcsRectangle);
        b = chart.CreateObject(300, 200, 60, 40, fcsRectangle);
        a->LinkObject(b);
        ab = chart.CreateConnection(a, b, 0, 0);
        ab->AddPoint(QPoint(200, 100));
        chart.ClearSelection();
        surface.resize(620, 420);
        surface.show();
        chart.SetZoom(zoom);
        vp = surface.viewport();
    }
    // A chart point as the window shows it.
    QPoint at(int x, int y) const { return chart.ZoomPoint(QPoint(x, y)); }
};

TEST(FlowChartSurfaceMouse, SelectingMovingAndResizingAtTwoZooms)
{
    for (int zoom : {100, 50}) {
        SCOPED_TRACE(zoom);
        Window w(zoom);
        const QPoint inA = w.at(40, 70);
        ASSERT_EQ(w.chart.HitTest(inA.x(), inA.y()), 6);
        click(w.vp, inA);
        EXPECT_TRUE(w.a->Selected());
        EXPECT_TRUE(w.surface.hasFocus() || QApplication::focusWidget() == nullptr);
        // Again without Shift: kept, and its union joins.
        click(w.vp, inA);
        EXPECT_TRUE(w.a->Selected());
        EXPECT_TRUE(w.b->Selected());
        // A drag of (30, 20) pixels moves A, its union and the bend point between them.
        drag(w.vp, inA, inA + QPoint(30, 20));
        const int k = 100 / zoom;
        EXPECT_EQ(QPoint(w.a->Left(), w.a->Top()), QPoint(20 + 30 * k, 20 + 20 * k));
        EXPECT_EQ(QPoint(w.b->Left(), w.b->Top()), QPoint(300 + 30 * k, 200 + 20 * k));
        EXPECT_EQ(w.ab->Points(0), QPoint(200 + 30 * k, 100 + 20 * k));
        // Shift-pressing A deselects it.
        const QPoint low = w.a->DisplayRect().bottomLeft() + QPoint(5, -5);
        mouse(w.vp, QEvent::MouseButtonPress, low, Qt::LeftButton, Qt::ShiftModifier);
        mouse(w.vp, QEvent::MouseButtonRelease, low, Qt::NoButton, Qt::ShiftModifier);
        EXPECT_FALSE(w.a->Selected());
        // Handle 4 (bottom right) of A alone dragged to a corner resizes A to it.
        w.chart.ClearSelection();
        w.a->SetSelected(true);
        const QRect r = w.a->DisplayRect();
        const QPoint corner(r.left() + r.width(), r.top() + r.height());
        // Over the handle the cursor shows the diagonal sizing arrows, away from it the normal one.
        mouse(w.vp, QEvent::MouseMove, corner, Qt::NoButton);
        EXPECT_EQ(w.vp->cursor().shape(), Qt::SizeFDiagCursor);
        mouse(w.vp, QEvent::MouseMove, QPoint(590, 390), Qt::NoButton);
        EXPECT_EQ(w.vp->cursor().shape(), Qt::ArrowCursor);
        drag(w.vp, corner, corner + QPoint(40, 30));
        EXPECT_EQ(QSize(w.a->Width(), w.a->Height()), QSize(100 + 40 * k, 60 + 30 * k));
    }
}

TEST(FlowChartSurfaceMouse, ADragStartsBeyondFourPixels)
{
    Window w(100);
    click(w.vp, {40, 70});
    ASSERT_TRUE(w.a->Selected());
    for (int d : {4, 5}) {
        const QPoint from(40, 70);
        mouse(w.vp, QEvent::MouseButtonPress, from, Qt::LeftButton);
        mouse(w.vp, QEvent::MouseMove, from + QPoint(d, 0), Qt::LeftButton);
        EXPECT_EQ(w.chart.Dragging(), d == 5) << d;
        mouse(w.vp, QEvent::MouseButtonRelease, from + QPoint(d, 0), Qt::NoButton);
    }
    EXPECT_EQ(w.a->Left(), 25);
}

TEST(FlowChartSurfaceMouse, AConnectionEndDragDrawsTheLineOverTheHeldPicture)
{
    Window w(100);
    w.chart.ClearSelection();
    w.ab->SetSelected(true);
    const QPoint end = w.ab->DisplayPoints().back();
    mouse(w.vp, QEvent::MouseButtonPress, end, Qt::LeftButton);
    mouse(w.vp, QEvent::MouseMove, QPoint(500, 50), Qt::LeftButton);
    ASSERT_EQ(w.chart.DragKind(), TdxCustomFlowChart::FcDrag::ConnectionEnd);
    ASSERT_TRUE(w.surface.Painter().Dragging());
    const QImage shot = w.vp->grab().toImage();
    // The dragged segment from the bend point (200, 100) to (500, 50) passes (350, 75).
    EXPECT_EQ(QColor(shot.pixel(350, 75)), QColor(Qt::black));
    EXPECT_NE(QColor(shot.pixel(350, 90)), QColor(Qt::black));
    // The line's old segment from the bend point to B is not in the held picture: (250, 150) lies on it.
    EXPECT_NE(QColor(shot.pixel(250, 150)), QColor(Qt::black));
    if (const QByteArray dir = qgetenv("PELOR_SHOT_DIR"); !dir.isEmpty())
        shot.save(QString::fromLocal8Bit(dir) + "/flowchart-drag.jpg", "JPG", 95);
    mouse(w.vp, QEvent::MouseButtonRelease, QPoint(500, 50), Qt::NoButton);
    EXPECT_FALSE(w.surface.Painter().Dragging());
    EXPECT_EQ(w.ab->DestObject(), w.b);
    EXPECT_EQ(w.ab->PointCount(), 2);
}

TEST(FlowChartSurfaceMouse, KeysAndTheWheelReachTheChart)
{
    TWfView view;
    TdxFcObject* a = view.CreateObject(20, 20, 2000, 1000, fcsRectangle);
    FlowChartSurface surface(view);
    surface.resize(420, 320);
    surface.show();
    view.ClearSelection();
    a->SetSelected(true);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    QApplication::sendEvent(&surface, &key);
    EXPECT_EQ(a->Width(), 2001);
    const int top = view.TopEdge();
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface.viewport(), &wheel);
    EXPECT_EQ(view.TopEdge(), top + 20);
}

}  // namespace
}  // namespace pelor::test
