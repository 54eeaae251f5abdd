// SPDX-License-Identifier: GPL-3.0-or-later
// The chart under the mouse and the keyboard, without a screen: the hit codes, selecting by
// pressing, the drags (connection ends, bend points, new connections) and the keys.
#include "flowchart_fixture.h"

namespace pelor::test {
namespace {

// Feeds mouse, focus and key calls straight into a flow chart and checks the resulting selection,
// geometry, connections and scroll position. Two small charts serve as fixtures: one with
// overlapping shapes, lines, text and arrows for hit testing and selection, the other with one
// selected connection whose ends and bend points are dragged. A drag runs as press, move, release,
// and what a press begins depends on what lies under the point and on what is already selected.
// That is why the tests set or clear the selection before they press. The key tests at the end
// walk, resize, move, scroll and delete through the same chart interface.
constexpr auto L = Qt::LeftButton;
constexpr auto NoMod = Qt::NoModifier;

// Rectangle A (20, 20) 100 × 60, ellipse B (220, 20) 100 × 60, A → B from A's right middle to
// B's left middle with a text and arrows of 20 × 20 at both ends, and a free Behind connection
// (10, 130) - (10, 70) - (130, 70) across A.
struct HitChart {
    // The chart is declared before the canvas, so the canvas is destroyed first. Keep this in mind
    // with the destructor below when reordering members.
    TdxFlowChart chart;
    RecordingCanvas canvas;
    TdxFcObject* a;
    TdxFcObject* b;
    TdxFcConnection* ab;
    TdxFcConnection* behind;
    HitChart()
    {
        chart.SetClientSize(QSize(500, 300));
        chart.SetCanvas(&canvas);
        a = chart.CreateObject(20, 20, 100, 60, fcsRectangle);
        b = chart.CreateObject(220, 20, 100, 60, fcsEllipse);
        // Objects cover whole pixels from their left edge, so A spans x 20 to 20 + 100 - 1 = 119.
        // The link points are asked for at (119, 50) and (220, 50), the last column of A and the
        // first of B, both at half height.
        ab = chart.CreateConnection(a, b, a->NearestLinkPoint(119, 50), b->NearestLinkPoint(220, 50));
        ab->SetText(QStringLiteral("abcdef"));
        for (TdxFcConnectionArrow* arrow : {&ab->SourceArrow(), &ab->DestArrow()}) {
            arrow->SetKind(fcaArrow);
            arrow->SetWidth(20);
            arrow->SetHeight(20);
        }
        // The free connection runs at y = 70 inside A, while its bend at (10, 70) lies 10 pixels
        // left of A. One line thus gives both a point covered by an object and a bend handle that
        // no object covers.
        behind = chart.CreateConnection(nullptr, nullptr, 0, 0);
        for (QPoint p : {QPoint(10, 130), QPoint(10, 70), QPoint(130, 70)})
            behind->AddPoint(p);
        behind->SetBehind(true);
        // The tests start with nothing selected, since selection handles change the hit codes and
        // what a press does.
        chart.ClearSelection();
    }
    // Members die in reverse order, the canvas before the chart. Detaching it here keeps the chart
    // from holding a pointer to a destroyed canvas during its own destruction.
    ~HitChart() { chart.SetCanvas(nullptr); }
};

TEST(FlowChartHitTest, CodesOfTheFixtureChart)
{
    HitChart f;
    ASSERT_EQ(f.ab->DisplayPoints().front(), QPoint(119, 50));
    ASSERT_EQ(f.ab->DisplayPoints().back(), QPoint(220, 50));
    // With tips at (119, 50) and (220, 50) and a size of 20 × 20, the source arrow covers x 119 to
    // 139 and the destination arrow x 200 to 220, both y 40 to 60. The wing points below come out
    // at (129, 41) and (210, 41), 9 pixels above the line.
    const QRect src = f.ab->SourceArrow().ArrowRect();
    const QRect dst = f.ab->DestArrow().ArrowRect();
    // Beside a wing: the arrow's top row, well off the line, outside both enlarged rectangles.
    const QPoint srcWing(src.center().x(), src.top() + 1), dstWing(dst.center().x(), dst.top() + 1);
    // Guards the table: were a wing point closer to A or B, the object's bit would join the code
    // and the row would no longer test the arrow alone.
    ASSERT_GT(srcWing.x(), 122);
    ASSERT_LT(dstWing.x(), 217);
    const QRect text = f.ab->TextRect();
    // The codes are sums of bits: 1 nothing, 2 an object, 4 its inside, 8 a line, 16 the text, 32
    // the source arrow, 64 the destination arrow. So 40 is 32 + 8, source arrow and line. Inside A
    // near its line gives 10 = 2 + 8: the line takes the place of the inside bit. Over the Behind
    // line the answer stays 6, because the object wins.
    struct Case {
        const char* what;
        QPoint at;
        int code;
        TdxFcObject* object;
        TdxFcConnection* connection;
    } cases[] = {
        {"empty canvas", {400, 200}, 1, nullptr, nullptr},
        {"2 pixels outside A", {18, 40}, 2, f.a, nullptr},
        {"inside A", {60, 40}, 6, f.a, nullptr},
        {"on the line between A and B", {144, 50}, 8, nullptr, f.ab},
        {"inside A near its line", {117, 50}, 10, f.a, f.ab},
        {"the Behind line inside A", {60, 70}, 6, f.a, f.behind},
        {"the text off the line", {text.center().x(), text.top() + 1}, 16, nullptr, f.ab},
        {"the source arrow off the line", srcWing, 32, nullptr, f.ab},
        {"the destination arrow off the line", dstWing, 64, nullptr, f.ab},
        {"the source arrow on the line", {src.center().x(), 50}, 40, nullptr, f.ab},
        {"the destination arrow on the line", {dst.center().x(), 50}, 72, nullptr, f.ab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(f.chart.HitTest(c.at.x(), c.at.y()), c.code);
        EXPECT_EQ(f.chart.ObjectAt(c.at.x(), c.at.y()), c.object);
        // 120 is 8 + 16 + 32 + 64, the bits that speak of a connection. For other codes the
        // connection column is not compared, so the value in those rows has no effect.
        if (c.code & 120)
            EXPECT_EQ(f.chart.ConnectionAt(c.at.x(), c.at.y()), c.connection);
    }
    // Handles: 1 of A alone selected on A's frame; a bend point of the Behind line alone selected.
    f.a->SetSelected(true);
    // 128 marks a handle and is added to the bit of its owner: 130 = 128 + 2 for the object, 136 =
    // 128 + 8 for the connection. Handle 1 is the middle of the top edge, x = 20 + 100 / 2 = 70.
    EXPECT_EQ(f.chart.HitTest(70, 20), 130);
    EXPECT_EQ(f.chart.CursorHandle(70, 20), 1);
    // A must be deselected first, as the handle of the bend point is expected with the connection
    // alone selected.
    f.chart.ClearSelection();
    f.behind->SetSelected(true);
    EXPECT_EQ(f.chart.HitTest(10, 70), 136);
    EXPECT_EQ(f.chart.ConnectionAt(10, 70), f.behind);
    EXPECT_EQ(f.chart.CursorHandle(10, 70), 8);
}

TEST(FlowChartHitTest, TheCacheIsKeptUntilTheGeometryChanges)
{
    HitChart f;
    // The first call fills the cache that the next line finds valid. A geometry change must
    // invalidate it, or the old 6 would be returned for a place A has left.
    EXPECT_EQ(f.chart.HitTest(60, 40), 6);
    EXPECT_TRUE(f.chart.HitTestValid());
    // Moving A away drops the cache, so the same point is tested again.
    f.a->SetLeft(300);
    EXPECT_FALSE(f.chart.HitTestValid());
    EXPECT_EQ(f.chart.HitTest(60, 40), 1);
}

TEST(FlowChartMouse, PressingSelectsTogglesAndKeepsTheSelectionOnEmptyCanvas)
{
    HitChart f;
    // The link puts A and B in one union. The first press still selects A alone; the union joins
    // only on a press on an A that is already selected.
    f.a->LinkObject(f.b);
    f.chart.MouseDown(L, NoMod, 60, 40);
    f.chart.MouseUp(L, NoMod, 60, 40);
    EXPECT_TRUE(f.a->Selected());
    EXPECT_FALSE(f.b->Selected());
    // Pressing the selected A again keeps it and adds its union.
    f.chart.MouseDown(L, NoMod, 60, 40);
    f.chart.MouseUp(L, NoMod, 60, 40);
    EXPECT_TRUE(f.a->Selected());
    EXPECT_TRUE(f.b->Selected());
    // Empty canvas changes nothing; Shift on a selected object deselects it alone.
    f.chart.MouseDown(L, NoMod, 400, 200);
    EXPECT_EQ(f.chart.SelectedObjectCount(), 2);
    f.chart.MouseDown(L, Qt::ShiftModifier, 60, 40);
    EXPECT_FALSE(f.a->Selected());
    EXPECT_TRUE(f.b->Selected());
    // The line without Shift selects the connection alone.
    f.chart.MouseDown(L, NoMod, 170, 50);
    EXPECT_EQ(f.chart.SelectedConnection(), f.ab);
}

TEST(FlowChartMouse, MouseDownIsNotRaisedForAPressThatStartsADrag)
{
    HitChart f;
    int downs = 0;
    f.chart.OnMouseDown = [&](TdxCustomFlowChart*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) { ++downs; };
    // A press that merely selects does raise the event, which gives the count of 1 that must not
    // grow when the handle is pressed.
    f.chart.MouseDown(L, NoMod, 60, 40);
    EXPECT_EQ(downs, 1);
    f.chart.MouseUp(L, NoMod, 60, 40);
    // Handle 1 of the one selected A starts a resize at the press.
    f.chart.MouseDown(L, NoMod, 70, 20);
    EXPECT_EQ(f.chart.DragKind(), TdxCustomFlowChart::FcDrag::Resize);
    EXPECT_EQ(downs, 1);
    // There is no move before this release, so the release itself has to apply its position. The
    // top edge goes from 20 to 10 and the bottom stays at 80, hence height 60 + 10 = 70 with the
    // width untouched.
    f.chart.MouseUp(L, NoMod, 70, 10);
    EXPECT_EQ(f.a->Top(), 10);
    EXPECT_EQ(f.a->Height(), 70);
    EXPECT_EQ(f.a->Width(), 100);
}

TEST(FlowChartMouse, LosingTheFocusEndsAMoveAtTheCursor)
{
    HitChart f;
    f.chart.MouseDown(L, NoMod, 60, 40);
    f.chart.MouseMove(L, NoMod, 80, 50);
    ASSERT_EQ(f.chart.DragKind(), TdxCustomFlowChart::FcDrag::Move);
    // The move is committed, not undone: the cursor went by (20, 10) from the press, so A goes
    // from (20, 20) to (40, 30).
    f.chart.FocusOut();
    EXPECT_FALSE(f.chart.Dragging());
    EXPECT_EQ(QPoint(f.a->Left(), f.a->Top()), QPoint(40, 30));
}

// Three objects by their texts and a connection from the first to the second, whose destination
// end is dragged to a drop point.
struct EndChart {
    // The same order of members as in the other fixture, so here too the destructor has to detach
    // the canvas.
    TdxFlowChart chart;
    RecordingCanvas canvas;
    TdxFcObject* from;
    TdxFcObject* to;
    TdxFcObject* target;
    TdxFcConnection* conn;
    EndChart(const QString& targetText, bool targetHasConnection)
    {
        chart.SetClientSize(QSize(600, 400));
        chart.SetCanvas(&canvas);
        from = chart.CreateObject(20, 20, 60, 40, fcsRectangle);
        to = chart.CreateObject(220, 20, 60, 40, fcsRectangle);
        target = chart.CreateObject(220, 220, 60, 40, fcsRectangle);
        target->SetText(targetText);
        conn = chart.CreateConnection(from, to, from->NearestLinkPoint(79, 40), to->NearestLinkPoint(220, 40));
        // The extra connection starts at the target, so the target has a connection before the
        // drop. The rules for S, E and T depend on that.
        if (targetHasConnection)
            chart.CreateConnection(target, from, 0, 0);
        chart.ClearSelection();
        // The ends are dragged by a press on the line's end points, which needs the connection to
        // be selected beforehand.
        conn->SetSelected(true);
    }
    ~EndChart() { chart.SetCanvas(nullptr); }
    // Takes the end from the display points, where the front is the source and the back the
    // destination, and plays a whole drag. The press must hit the end exactly as it is drawn now,
    // so the points are read just before it.
    void dragEnd(bool source, QPoint drop)
    {
        const QPoint at = source ? conn->DisplayPoints().front() : conn->DisplayPoints().back();
        chart.MouseDown(L, NoMod, at.x(), at.y());
        chart.MouseMove(L, NoMod, drop.x(), drop.y());
        chart.MouseUp(L, NoMod, drop.x(), drop.y());
    }
};

TEST(FlowChartMouse, DroppingAConnectionEndFollowsTheStartEndAndTerminateRules)
{
    // The object's text decides its role. S refuses every destination end, E and T refuse every
    // source end; E and T with a connection refuse a destination, and S with a connection refuses
    // a further source. Any other text, here x, takes the end although it already has a
    // connection.
    struct Case {
        const char* what;
        bool source;
        QString text;
        bool hasConnection;
        bool attaches;
    } cases[] = {
        {"destination onto S", false, "S", false, false},
        {"destination onto E with a connection", false, "E", true, false},
        {"destination onto T with a connection", false, "T", true, false},
        {"destination onto E without one", false, "E", false, true},
        {"destination onto an activity", false, "x", true, true},
        {"source onto E", true, "E", false, false},
        {"source onto T", true, "T", false, false},
        {"source onto S with a connection", true, "S", true, false},
        {"source onto S without one", true, "S", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndChart f(c.text, c.hasConnection);
        const int oldPoint = c.source ? f.conn->SourcePoint() : f.conn->DestPoint();
        // The saved bytes cover more than the end and its link point, so a refused drop that left
        // some other saved trace would show as well.
        const QByteArray before = f.chart.SaveToBytes();
        // The target covers (220, 220) to (279, 259), so this point is inside it, close to the
        // bottom edge. An attached end must take the link point nearest the drop, not keep its old
        // index.
        const QPoint drop(250, 258);
        f.dragEnd(c.source, drop);
        TdxFcObject* end = c.source ? f.conn->SourceObject() : f.conn->DestObject();
        if (c.attaches) {
            EXPECT_EQ(end, f.target);
            EXPECT_EQ(c.source ? f.conn->SourcePoint() : f.conn->DestPoint(), f.target->NearestLinkPoint(drop.x(), drop.y()));
        } else {
            EXPECT_EQ(end, c.source ? f.from : f.to);
            EXPECT_EQ(c.source ? f.conn->SourcePoint() : f.conn->DestPoint(), oldPoint);
            EXPECT_EQ(f.chart.SaveToBytes(), before) << "a refused drop changes nothing";
        }
        // Holds for refused drops too: a refusal over an object leaves no bend point, unlike a
        // drop on empty canvas.
        EXPECT_EQ(f.conn->PointCount(), 0);
    }
}

TEST(FlowChartMouse, AnEndDroppedOnEmptyCanvasGoesBackAndLeavesABendPoint)
{
    for (bool source : {true, false}) {
        SCOPED_TRACE(source ? "source" : "destination");
        EndChart f("x", false);
        const int oldPoint = source ? f.conn->SourcePoint() : f.conn->DestPoint();
        f.dragEnd(source, {150, 150});
        EXPECT_EQ(f.conn->SourceObject(), f.from);
        EXPECT_EQ(f.conn->DestObject(), f.to);
        EXPECT_EQ(source ? f.conn->SourcePoint() : f.conn->DestPoint(), oldPoint);
        ASSERT_EQ(f.conn->PointCount(), 1);
        EXPECT_EQ(f.conn->Points(0), QPoint(150, 150));
    }
    // A free end stays free and moves to the drop.
    EndChart f("x", false);
    TdxFcConnection* loose = f.chart.CreateConnection(f.from, nullptr, 0, 0);
    // With no destination object the single point is itself the free end. Dragging it must
    // therefore move that point, and the count stays 1 instead of growing by a bend.
    loose->AddPoint(QPoint(100, 300));
    f.chart.ClearSelection();
    loose->SetSelected(true);
    f.chart.MouseDown(L, NoMod, 100, 300);
    f.chart.MouseMove(L, NoMod, 150, 330);
    f.chart.MouseUp(L, NoMod, 150, 330);
    EXPECT_EQ(loose->DestObject(), nullptr);
    ASSERT_EQ(loose->PointCount(), 1);
    EXPECT_EQ(loose->Points(0), QPoint(150, 330));
}

TEST(FlowChartMouse, APressOnTheOutlineOfASelectedObjectDrawsANewConnection)
{
    EndChart f("x", false);
    f.chart.ClearSelection();
    f.to->SetSelected(true);
    // Just outside the right edge of the object at (220, 20) 60 × 40.
    f.chart.MouseDown(L, NoMod, 282, 40);
    f.chart.MouseMove(L, NoMod, 250, 150);
    ASSERT_EQ(f.chart.DragKind(), TdxCustomFlowChart::FcDrag::ConnectionEnd);
    f.chart.MouseUp(L, NoMod, 250, 240);
    ASSERT_EQ(f.chart.ConnectionCount(), 2);
    // The fixture's own connection has index 0, so the new one is appended at 1. Its source is the
    // object pressed on, its destination the one under the release at (250, 240).
    TdxFcConnection* made = f.chart.Connections(1);
    EXPECT_EQ(made->SourceObject(), f.to);
    EXPECT_EQ(made->DestObject(), f.target);
}

TEST(FlowChartMouse, BendPointsAreInsertedMovedAndRemoved)
{
    EndChart f("x", false);
    f.conn->AddPoint(QPoint(150, 40));
    f.conn->AddPoint(QPoint(150, 100));
    f.chart.ClearSelection();
    f.conn->SetSelected(true);
    // Display points: start, (150, 40), (150, 100), end; a press on segment 1 inserts at 2.
    f.chart.MouseDown(L, NoMod, 150, 70);
    f.chart.MouseMove(L, NoMod, 170, 70);
    ASSERT_EQ(f.chart.DragKind(), TdxCustomFlowChart::FcDrag::BendPoint);
    f.chart.MouseUp(L, NoMod, 170, 70);
    ASSERT_EQ(f.conn->PointCount(), 3);
    EXPECT_EQ(f.conn->Points(1), QPoint(170, 70));

    // With fcoDelOnClick a click on a bend point removes it, on an end point nothing.
    f.chart.SetOptions(f.chart.Options() | fcoDelOnClick);
    f.conn->SetSelected(true);
    // Press and release at the same spot make a click; with the option set, the same press
    // followed by a move would be a drag.
    f.chart.MouseDown(L, NoMod, 170, 70);
    f.chart.MouseUp(L, NoMod, 170, 70);
    EXPECT_EQ(f.conn->PointCount(), 2);
    const QPoint end = f.conn->DisplayPoints().back();
    f.chart.MouseDown(L, NoMod, end.x(), end.y());
    f.chart.MouseUp(L, NoMod, end.x(), end.y());
    EXPECT_EQ(f.conn->PointCount(), 2);
    EXPECT_EQ(f.conn->DestObject(), f.to);
}

TEST(FlowChartMouse, AVerticalFirstElbowPointDraggedToThePreviousXIsRemoved)
{
    EndChart f("x", false);
    f.conn->SetStyle(fclRectV);
    f.conn->AddPoint(QPoint(150, 100));
    f.chart.ClearSelection();
    f.conn->SetSelected(true);
    const QPoint start = f.conn->DisplayPoints().front();
    f.chart.MouseDown(L, NoMod, 150, 100);
    // Only x matches the start, while y goes to 120 against the start's 40. When the vertical leg
    // comes first, a point straight above or below the previous one makes no turn there, so it is
    // dropped whatever its y.
    f.chart.MouseMove(L, NoMod, start.x(), 120);
    f.chart.MouseUp(L, NoMod, start.x(), 120);
    EXPECT_EQ(f.conn->PointCount(), 0);
}

// Five objects round a middle one, for walking with the arrow keys.
TEST(FlowChartKeys, TheKeyTable)
{
    TdxFlowChart chart;
    RecordingCanvas canvas;
    chart.SetClientSize(QSize(200, 100));
    chart.SetCanvas(&canvas);
    TdxFcObject* mid = chart.CreateObject(300, 300, 10, 10, fcsRectangle);
    TdxFcObject* right = chart.CreateObject(400, 310, 10, 10, fcsRectangle);
    TdxFcObject* farRight = chart.CreateObject(380, 360, 10, 10, fcsRectangle);  // nearer in x, far across
    TdxFcObject* up = chart.CreateObject(290, 100, 10, 10, fcsRectangle);
    TdxFcObject* left = chart.CreateObject(100, 300, 1, 10, fcsRectangle);
    chart.ClearSelection();
    // No selection: nothing.
    chart.KeyDown(Qt::Key_Left, Qt::NoModifier);
    EXPECT_EQ(chart.SelectedCount(), 0);
    // The walk weighs the distance across as well as along. To the right, the object 100 along and
    // 10 across beats the one 80 along and 60 across; downwards, that second object wins. With
    // nothing further in the direction, the selection stays.
    struct Walk {
        TdxFcObject* from;
        int key;
        TdxFcObject* to;
    } walks[] = {{mid, Qt::Key_Right, right}, {mid, Qt::Key_Up, up},  {mid, Qt::Key_Left, left},
                 {mid, Qt::Key_Down, farRight}, {left, Qt::Key_Left, left}};
    for (const Walk& w : walks) {
        chart.ClearSelection();
        w.from->SetSelected(true);
        chart.KeyDown(w.key, Qt::NoModifier);
        EXPECT_EQ(chart.SelectedObject(), w.to) << w.key;
    }
    // Shift+Left on width 1 leaves 1; Shift+PgDn at zoom 50 adds 2 units.
    chart.ClearSelection();
    left->SetSelected(true);
    chart.KeyDown(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(left->Width(), 1);
    // At zoom 50 one pixel is two chart units, so a one-pixel step grows 1 × 10 to 3 × 12. The
    // zoom is set back afterwards so that the Alt move below is one unit.
    chart.SetZoom(50);
    chart.KeyDown(Qt::Key_PageDown, Qt::ShiftModifier);
    EXPECT_EQ(QSize(left->Width(), left->Height()), QSize(3, 12));
    chart.SetZoom(100);
    // Alt+Down moves the union too.
    left->LinkObject(up);
    chart.KeyDown(Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(left->Top(), 301);
    EXPECT_EQ(up->Top(), 101);
    // Home, End, Ctrl+PgDn scroll.
    chart.KeyDown(Qt::Key_End, Qt::NoModifier);
    // The client area is 200 × 100, so End puts the chart's right edge at the right of the window,
    // and Ctrl+PgDn below does the same with the bottom edge and 100.
    EXPECT_EQ(chart.LeftEdge(), chart.ChartLeft() + chart.ChartWidth() - 200);
    chart.KeyDown(Qt::Key_Home, Qt::NoModifier);
    EXPECT_EQ(chart.LeftEdge(), chart.ChartLeft());
    chart.KeyDown(Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(chart.TopEdge(), chart.ChartTop() + chart.ChartHeight() - 100);
    // Delete only with fcoCanDelete; OnKeyDown runs first and may take the key.
    chart.SetOptions(chart.Options() & ~fcoCanDelete);
    chart.KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(chart.ObjectCount(), 5);
    chart.SetOptions(chart.Options() | fcoCanDelete);
    left->SetSelected(true);
    // The handler gets the key by reference, and setting it to 0 swallows it. The handler has to
    // be removed again before the last Delete can work.
    chart.OnKeyDown = [](TdxCustomFlowChart*, int& key, Qt::KeyboardModifiers) { key = 0; };
    chart.KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(chart.ObjectCount(), 5);
    chart.OnKeyDown = nullptr;
    chart.KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(chart.ObjectCount(), 4);
    // The deleted object was created last, at index 4, so the others keep their places. Finding
    // its union partner still at index 3 shows that Delete does not spread to the union.
    EXPECT_EQ(chart.Objects(3), up);
    // The local canvas is destroyed before the chart, so it is detached first.
    chart.SetCanvas(nullptr);
}

TEST(FlowChartKeys, KeysDuringADragDoNothing)
{
    HitChart f;
    f.chart.MouseDown(L, NoMod, 60, 40);
    f.chart.MouseMove(L, NoMod, 80, 40);
    ASSERT_TRUE(f.chart.Dragging());
    // Outside a drag this would move A down to 21; the drag keeps it at 20. The drag itself
    // survives both keys and ends at 20 + 20 = 40.
    f.chart.KeyDown(Qt::Key_Down, Qt::AltModifier);
    f.chart.KeyDown(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(f.chart.ObjectCount(), 2);
    EXPECT_EQ(f.a->Top(), 20);
    f.chart.MouseUp(L, NoMod, 80, 40);
    EXPECT_EQ(f.a->Left(), 40);
}

}  // namespace
}  // namespace pelor::test
