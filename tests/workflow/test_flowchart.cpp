// SPDX-License-Identifier: GPL-3.0-or-later
// The flow-chart model: defaults, creation and freeing, the notifications and their deferral,
// object and connection operations, unions, and the selection rules.
#include "flowchart_fixture.h"

#include "views/ViewTypes.h"

#include <functional>

namespace pelor::test {
namespace {

// Drives the flow-chart model through its public calls and compares the state it ends in with the
// notifications and repaints seen on the way. A test builds its own chart, by hand or through Flow
// or Three, so no state passes from one test to the next. EventLog gathers notifications as text
// lines and is created after the setup, which keeps the setup out of the expected lines.
// RecordingCanvas gathers repaints; it is declared after its chart and so dies first, which is why
// SetCanvas(nullptr) comes before the end of a test.
TEST(FlowChartMath, MulDivRoundsHalfAwayFromZeroAndAnswersMinusOneForNoDivisor)
{
    // The rows cover halves in each sign combination: 5 * 1 / 2 = 2.5 gives 3 and -5 * 1 / 2 =
    // -2.5 gives -3. In 2000000000 * 3 / 4 the product, 6000000000, does not fit in 32 bits
    // although the result does, so the product needs a wider type.
    const struct {
        int a, b, c, result;
    } cases[] = {
        {5, 1, 2, 3},     {-5, 1, 2, -3},       {5, -1, 2, -3},
        {-5, -1, -2, -3}, {4, 1, 2, 2},         {7, 50, 100, 4},
        {1, 1, 0, -1},    {3000, 32, 100, 960}, {2000000000, 3, 4, 1500000000},
        {1000, 95, 3000, 32},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.result) << c.a << " " << c.b << " " << c.c;
}

// Other tests rely on these values: they treat a property as changed or copied only because it
// differs from the default checked here.
TEST(FlowChartModel, ANewChartAndItsItemsStartFromTheirDefaults)
{
    TdxFlowChart chart;
    EXPECT_EQ(chart.Options(), TdxFcOptions(fcoCanDelete | fcoCanDrag | fcoCanSelect | fcoMultiSelect |
                                            fcoHideSelection | fcoDelOnClick));
    EXPECT_EQ(chart.Zoom(), 100);
    EXPECT_EQ(chart.EffectiveZoom(), 100);
    EXPECT_EQ(chart.Color(), TColor(0x80000005u));
    EXPECT_EQ(chart.Font().Name, QStringLiteral("宋体"));
    // Height and size describe the same font: at 96 dots per inch, 12 * 72 / 96 = 9 points.
    EXPECT_EQ(chart.Font().Height, -12);
    EXPECT_EQ(chart.Font().Size(), 9);
    EXPECT_EQ(chart.Font().Color, views::kClWindowText);
    EXPECT_EQ(chart.ClientSize(), QSize(320, 200));
    EXPECT_EQ(chart.BorderStyle(), TdxFcBorderStyle::Single);

    TdxFcObject* obj = chart.NewObject();
    // The fill, like the arrow colour further down, equals the chart's colour, while frames and
    // lines start black.
    EXPECT_EQ(obj->FillColor(), chart.Color());
    EXPECT_EQ(obj->FrameColor(), kClBlack);
    EXPECT_EQ(obj->FrameWidth(), 1);
    EXPECT_EQ(obj->EdgeSides(), 15);
    EXPECT_EQ(obj->ImageIndex(), -1);
    EXPECT_EQ(obj->FlowStyle(), 1);
    EXPECT_TRUE(obj->Visible());
    EXPECT_TRUE(obj->ParentFont());
    // With ParentFont on, the object answers with the chart's font; AssignCopiesTheLook below
    // shows SetFont turning it off.
    EXPECT_EQ(obj->Font(), chart.Font());
    EXPECT_EQ(obj->Index(), 0);
    TdxFcConnection* conn = chart.NewConnection();
    EXPECT_EQ(conn->SourceArrow().Color(), chart.Color());
    EXPECT_EQ(conn->DestArrow().Kind(), fcaNone);
    EXPECT_EQ(conn->Color(), kClBlack);
    EXPECT_EQ(conn->PenStyle(), 0);
    EXPECT_EQ(conn->PointCount(), 0);
    // Keys are compared across the two kinds of item, so an object and a connection must not get
    // the same one either.
    EXPECT_NE(obj->Key(), conn->Key());
    // Outside the lists there is no item.
    EXPECT_EQ(chart.Objects(1), nullptr);
    EXPECT_EQ(chart.Objects(-1), nullptr);
    EXPECT_EQ(chart.Connections(1), nullptr);
    EXPECT_EQ(chart.SelectedObjects(0), nullptr);
}

// Pins the moment of OnCreateItem: the item exists and its kind is known, but the arguments of
// CreateObject or CreateConnection have not reached it yet.
TEST(FlowChartModel, CreationTellsTheItemBeforeItIsGivenItsProperties)
{
    TdxFlowChart chart;
    QStringList seen;
    chart.OnCreateItem = [&](TdxCustomFlowChart* sender, TdxFcItem* item) {
        EXPECT_EQ(sender, &chart);
        // AsObject answers null for a connection, which is how a handler tells the two kinds
        // apart.
        if (TdxFcObject* obj = item->AsObject())
            seen << QStringLiteral("object %1 %2 %3").arg(obj->Shape()).arg(obj->Width()).arg(obj->Left());
        else
            seen << QStringLiteral("connection %1").arg(item->AsConnection()->SourceObject() ? 1 : 0);
    };
    TdxFcObject* a = chart.CreateObject(10, 20, 100, 60, fcsEllipse);
    TdxFcObject* b = chart.CreateObject(200, 20, 100, 60, fcsRectangle);
    TdxFcConnection* c = chart.CreateConnection(a, b, 6, 14);
    // The first object is made as an ellipse at 10 with width 100, yet the handler reads 0 for
    // shape, width and left; the connection likewise has no source object at that moment.
    EXPECT_EQ(seen, (QStringList{"object 0 0 0", "object 0 0 0", "connection 0"}));
    EXPECT_EQ(a->Shape(), fcsEllipse);
    EXPECT_EQ(QRect(a->Left(), a->Top(), a->Width(), a->Height()), QRect(10, 20, 100, 60));
    EXPECT_EQ(c->SourceObject(), a);
    EXPECT_EQ(c->DestObject(), b);
    // Without bend points a connection shows just its two ends, each computed from the object and
    // its link point number.
    EXPECT_EQ(c->DisplayPoints(), (std::vector<QPoint>{a->LinkPoint(6), b->LinkPoint(14)}));
    // The last created object is on top.
    EXPECT_EQ(b->ZOrder(), 1);
}

// A start, an activity and an end, joined in a row, with a connection from the activity to
// itself.
struct Flow {
    // The chart owns the items, and the pointers below only refer to them: once a test has freed
    // an item, directly or along with its object, its pointer must not be used.
    TdxFlowChart chart;
    TdxFcObject* s;
    TdxFcObject* a;
    TdxFcObject* e;
    TdxFcConnection* sa;
    TdxFcConnection* ae;
    TdxFcConnection* aa;
    Flow()
    {
        // Creation order matters to the tests: it gives the stacking order s, a, e and the order
        // sa, ae, aa in which connections are later reported.
        s = chart.CreateObject(0, 0, 40, 40, fcsEllipse);
        a = chart.CreateObject(100, 0, 80, 40, fcsRectangle);
        e = chart.CreateObject(250, 0, 40, 40, fcsEllipse);
        // EventLog names items by their text, so these short texts are what the expected lines
        // contain.
        s->SetText("S");
        a->SetText("A");
        e->SetText("E");
        // On these shapes link point 2 is the middle of the top edge, 6 of the right, 10 of the
        // bottom and 14 of the left, so sa runs from the right of s to the left of a.
        sa = chart.CreateConnection(s, a, 6, 14);
        ae = chart.CreateConnection(a, e, 6, 14);
        aa = chart.CreateConnection(a, a, 2, 10);
        sa->SetText("sa");
        ae->SetText("ae");
        aa->SetText("aa");
    }
};

// Freeing an object must also clear what others hold of it: its connections, their entries at the
// far objects, links from other objects, and the selection.
TEST(FlowChartModel, FreeingAnObjectFreesItsConnectionsAfterIt)
{
    Flow f;
    // sa, ae and aa; the loop aa counts once although both its ends are on a.
    EXPECT_EQ(f.a->ConnectionCount(), 3);
    EXPECT_EQ(f.e->ConnectionCount(), 1);
    // Links run in both directions between a and e, so the test covers those a holds and those
    // that point at a.
    f.s->LinkObject(f.a);
    f.e->LinkObject(f.a);
    f.a->LinkObject(f.e);
    f.ae->SetSelected(true);
    EventLog log(f.chart);
    f.chart.FreeItem(f.a);
    // The object reports first, then its connections in list order. ae was selected, so it is
    // deselected, with a notification, just before its own deletion; the others have no such line.
    EXPECT_EQ(log.lines, (QStringList{"delete A", "delete sa", "selected ae 0", "delete ae", "delete aa"}));
    EXPECT_EQ(f.chart.ObjectCount(), 2);
    EXPECT_EQ(f.chart.ConnectionCount(), 0);
    EXPECT_EQ(f.s->ConnectionCount(), 0);
    EXPECT_EQ(f.e->ConnectionCount(), 0);
    EXPECT_FALSE(f.s->HasLinkedObjects());
    EXPECT_FALSE(f.e->HasLinkedObjects());
    EXPECT_EQ(f.chart.SelectedCount(), 0);
    // The remaining objects still free cleanly.
    f.chart.FreeItem(f.e);
    EXPECT_EQ(f.chart.ObjectCount(), 1);
}

TEST(FlowChartModel, FreeingAConnectionLeavesItsObjects)
{
    Flow f;
    EventLog log(f.chart);
    f.chart.FreeItem(f.aa);
    EXPECT_EQ(f.a->ConnectionCount(), 2);
    f.chart.FreeItem(f.sa);
    EXPECT_EQ(f.s->ConnectionCount(), 0);
    // With sa and aa gone, ae has moved up to index 0 of a's list.
    EXPECT_EQ(f.a->Connections(0), f.ae);
    EXPECT_EQ(log.lines, (QStringList{"delete aa", "delete sa"}));
    // An item of another chart is not this chart's to free.
    TdxFlowChart other;
    // ae belongs to f.chart, so the call must neither free it nor report anything; the count of 1
    // below shows it survived.
    other.FreeItem(f.ae);
    EXPECT_EQ(f.chart.ConnectionCount(), 1);
}

// A handler may call FreeItem again while an item is going. The model has to notice that the item
// is already being freed, or it would recurse without end or free twice.
TEST(FlowChartModel, FreeingFromTheDeletionNotificationFreesOnce)
{
    Flow f;
    int deletions = 0;
    f.chart.OnDeletion = [&](TdxCustomFlowChart* chart, TdxFcItem* item) {
        ++deletions;
        chart->FreeItem(item);
    };
    f.chart.FreeItem(f.e);
    // One for e and one for its connection ae; the handler's own FreeItem calls add none.
    EXPECT_EQ(deletions, 2);
    EXPECT_EQ(f.chart.ObjectCount(), 2);

    // A connection's notification freeing its source, and selecting what is going.
    Flow g;
    QStringList seen;
    g.chart.OnDeletion = [&](TdxCustomFlowChart* chart, TdxFcItem* item) {
        seen << item->Text();
        // Selecting an item that is going must leave nothing in the selection, or the list would
        // keep a pointer to a freed item; SelectedCount is checked for 0 below.
        item->SetSelected(true);
        if (TdxFcConnection* c = item->AsConnection())
            chart->FreeItem(c->SourceObject());
    };
    g.chart.FreeItem(g.sa);
    // Freeing sa makes the handler free S, whose list may still name sa. sa must not report a
    // second time.
    EXPECT_EQ(seen, (QStringList{"sa", "S"}));
    EXPECT_EQ(g.chart.ObjectCount(), 2);
    EXPECT_EQ(g.chart.ConnectionCount(), 2);
    // ae and aa remain at a; only sa has left its list.
    EXPECT_EQ(g.a->ConnectionCount(), 2);
    EXPECT_EQ(g.chart.SelectedCount(), 0);
    g.chart.FreeItem(g.a);
    // The same handler is still installed and seen still grows. When ae and aa report, their
    // source A is already going, so no second "A" appears.
    EXPECT_EQ(seen, (QStringList{"sa", "S", "A", "ae", "aa"}));
    EXPECT_EQ(g.chart.ObjectCount(), 1);
    EXPECT_EQ(g.e->ConnectionCount(), 0);
}

// Contrasts the two bulk deletions: DeleteSelection reports each deselection, Clear does not.
TEST(FlowChartModel, ClearAndDeleteSelectionFreeConnectionsFirst)
{
    Flow f;
    f.a->SetSelected(true);
    f.sa->SetSelected(true);
    f.e->SetSelected(true);
    {
        EventLog log(f.chart);
        f.chart.DeleteSelection();
        // a was selected before sa, yet sa goes first because connections precede objects. ae and
        // aa were not selected; they go along with A, after it, as in a single FreeItem.
        EXPECT_EQ(log.lines, (QStringList{"selected sa 0", "delete sa", "selected A 0", "delete A", "delete ae",
                                          "delete aa", "selected E 0", "delete E"}));
    }
    EXPECT_EQ(f.chart.ObjectCount(), 1);
    Flow g;
    // Gives Clear a selection to empty; a "selected S 0" line in the log would mean it had
    // notified.
    g.s->SetSelected(true);
    EventLog log(g.chart);
    RecordingCanvas canvas;
    g.chart.SetCanvas(&canvas);
    g.chart.Clear();
    // The selection is emptied without notifications; then connections, then objects.
    EXPECT_EQ(log.lines, (QStringList{"delete sa", "delete ae", "delete aa", "delete S", "delete A", "delete E"}));
    // Clear asks for one repaint of the whole chart instead of one rectangle per item.
    EXPECT_EQ(canvas.all, 1);
    EXPECT_TRUE(canvas.rects.empty());
    EXPECT_EQ(g.chart.ChartWidth(), 0);
    g.chart.SetCanvas(nullptr);
}

// Covers nested updates: changes made inside are gathered, and only the EndUpdate that brings the
// count back to 0 repaints and recomputes the extent.
TEST(FlowChartModel, RepaintsWaitForTheOutermostEndUpdate)
{
    TdxFlowChart chart;
    RecordingCanvas canvas;
    chart.SetCanvas(&canvas);
    TdxFcObject* obj = chart.CreateObject(10, 10, 50, 50, fcsRectangle);
    // Drops the repaints caused by creating the object, so the counts below come from the update
    // alone.
    canvas.reset();
    chart.BeginUpdate();
    chart.BeginUpdate();
    obj->SetFillColor(0x00FF0000);
    obj->SetBounds(100, 100, 20, 20);
    obj->SetText(QStringLiteral("x"));
    chart.EndUpdate();
    EXPECT_TRUE(canvas.rects.empty());
    EXPECT_EQ(canvas.all, 0);
    // Still the old right edge, 10 + 50 = 60, although the object already lies at 100 with width
    // 20.
    EXPECT_EQ(chart.ChartWidth(), 60);  // the extent waits too
    chart.EndUpdate();
    EXPECT_TRUE(canvas.rects.empty());
    // The three changes end in a single repaint of the whole chart, with no rectangles of their
    // own.
    EXPECT_EQ(canvas.all, 1);
    // 100 + 20 = 120 for the new right edge, and the same for the bottom.
    EXPECT_EQ(chart.ChartWidth(), 120);
    EXPECT_EQ(chart.ChartHeight(), 120);
    // An unbalanced EndUpdate changes nothing.
    chart.EndUpdate();
    // The count must stop at 0. At -1 the next BeginUpdate would only bring it back to 0, and that
    // update would not defer anything.
    EXPECT_EQ(chart.UpdateCount(), 0);
    EXPECT_EQ(canvas.all, 1);

    // Outside an update a move repaints the old and the new place; a selected object its place
    // enlarged by 3 for the handles.
    canvas.reset();
    obj->SetBounds(0, 0, 20, 20);
    // The old place comes first and then the new one; without the old one the former picture would
    // stay on the screen.
    EXPECT_EQ(canvas.rects, (std::vector<QRect>{QRect(100, 100, 20, 20), QRect(0, 0, 20, 20)}));
    obj->SetSelected(true);
    canvas.reset();
    obj->SetFrameColor(0x00FF);
    // 3 is added on every side of the 20 by 20 object: it starts at 0 - 3 and measures 20 + 2 * 3
    // = 26.
    EXPECT_EQ(canvas.rects, std::vector<QRect>{QRect(-3, -3, 26, 26)});
    chart.SetCanvas(nullptr);
}

// Repainting and reporting are separate decisions. A new value is reported even where nothing
// drawn depends on it, such as a fill with fcsNone; setting an equal value does neither.
TEST(FlowChartModel, ObjectSettersRepaintOnlyVisibleChangesAndReportEveryStoredOne)
{
    using Set = std::function<void(TdxFcObject&)>;
    const struct {
        const char* name;
        int shape;
        // Optional step that puts the object into the state the row needs; neither its repaints
        // nor its notifications are counted.
        Set prepare;
        Set change;
        // Whether the change must ask for at least one rectangle; how many is not checked.
        bool repaint;
        // Whether OnChange must fire, exactly once. Hiding is the row that repaints without being
        // reported.
        bool reported;
    } cases[] = {
        {"fill of a rectangle", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetFillColor(1); }, true, true},
        {"fill without a shape", fcsNone, nullptr, [](TdxFcObject& o) { o.SetFillColor(1); }, false, true},
        {"fill of a transparent box", fcsRectangle, [](TdxFcObject& o) { o.SetTransparent(true); },
         [](TdxFcObject& o) { o.SetFillColor(1); }, false, true},
        {"frame colour without a shape", fcsNone, nullptr, [](TdxFcObject& o) { o.SetFrameColor(1); }, false, true},
        {"transparency of an ellipse", fcsEllipse, nullptr, [](TdxFcObject& o) { o.SetTransparent(true); }, true,
         true},
        {"edge of an ellipse", fcsEllipse, nullptr, [](TdxFcObject& o) { o.SetEdgeStyle(1); }, false, true},
        {"edge of a rectangle", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetEdgeStyle(1); }, true, true},
        {"edge sides without an edge", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetEdgeSides(3); }, false,
         true},
        {"edge sides of an edged rectangle", fcsRectangle, [](TdxFcObject& o) { o.SetEdgeStyle(1); },
         [](TdxFcObject& o) { o.SetEdgeSides(3); }, true, true},
        {"text position without text", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetTextHorzPos(1); }, false,
         true},
        {"text position with text", fcsRectangle, [](TdxFcObject& o) { o.SetText("t"); },
         [](TdxFcObject& o) { o.SetTextVertPos(2); }, true, true},
        {"image without images", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetImageIndex(0); }, false, true},
        {"image place without an image", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetImageHorzPos(1); },
         false, true},
        {"tag", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetTag(5); }, false, true},
        {"remark", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetRemark("r"); }, false, true},
        {"flow style", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetFlowStyle(0); }, false, true},
        {"may end the flow", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetCanEndFlow(true); }, false, true},
        {"approvers", fcsRectangle, nullptr,
         [](TdxFcObject& o) { o.SetApprovers({TUserData{"张三", "zs"}}); }, false, true},
        {"frame width", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetFrameWidth(3); }, true, true},
        {"text", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetText("t"); }, true, true},
        {"shape", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetShape(fcsDiamond); }, true, true},
        {"hiding", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetVisible(false); }, true, false},
        {"the same fill", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetFillColor(o.FillColor()); }, false,
         false},
        {"the same bounds", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetLeft(o.Left()); }, false, false},
        {"the same approvers", fcsRectangle, nullptr, [](TdxFcObject& o) { o.SetApprovers({}); }, false, false},
        {"true on a flag already true", fcsRectangle, [](TdxFcObject& o) { o.SetDataDeptApprover(true); },
         [](TdxFcObject& o) { o.SetDataDeptApprover(true); }, false, false},
    };
    // A new chart per row keeps a setting of one row, such as an edge style, from deciding the
    // repaint of the next.
    for (const auto& c : cases) {
        TdxFlowChart chart;
        RecordingCanvas canvas;
        chart.SetCanvas(&canvas);
        TdxFcObject* obj = chart.CreateObject(10, 10, 50, 50, c.shape);
        // A row with nullptr holds an empty std::function, and calling that would throw.
        if (c.prepare)
            c.prepare(*obj);
        int changes = 0;
        // Installed only after creation and preparation, so that changes counts the tested setter
        // alone.
        chart.OnChange = [&](TdxCustomFlowChart*, TdxFcItem* item) {
            EXPECT_EQ(item, obj);
            ++changes;
        };
        // Has to follow the preparation, whose own repaints would otherwise count as the change's.
        canvas.reset();
        c.change(*obj);
        EXPECT_EQ(!canvas.rects.empty(), c.repaint) << c.name;
        EXPECT_EQ(changes, c.reported ? 1 : 0) << c.name;
        chart.SetCanvas(nullptr);
    }
}

// Connections store no end positions of their own to keep in step by hand: moving the object alone
// must update their points, bounds and the chart's extent.
TEST(FlowChartModel, MovingAnObjectMovesTheEndsOfItsConnections)
{
    Flow f;
    int changes = 0;
    f.chart.OnChange = [&](TdxCustomFlowChart*, TdxFcItem*) { ++changes; };
    f.a->SetBounds(100, 200, 80, 40);
    // The object and each of its three connections.
    EXPECT_EQ(changes, 4);
    // Link point 14, the left middle: x = 100 and y = 200 + 40 / 2 = 220.
    EXPECT_EQ(f.sa->DisplayPoints().back(), QPoint(100, 220));
    // Link point 6 lies on the last pixel of the right edge: 100 + 80 - 1 = 179.
    EXPECT_EQ(f.ae->DisplayPoints().front(), QPoint(179, 220));
    // Both ends of the loop move: x is 100 + 80 / 2 = 140, the top is 200 and the bottom 200 + 40
    // - 1 = 239.
    EXPECT_EQ(f.aa->DisplayPoints(), (std::vector<QPoint>{QPoint(140, 200), QPoint(140, 239)}));
    // From (39, 20) on s to (100, 220) on a with both end pixels included: the width is 100 - 39 +
    // 1 = 62 and the height 220 - 20 + 1 = 201.
    EXPECT_EQ(f.sa->Bounds(), QRect(39, 20, 62, 201));
    EXPECT_EQ(f.chart.ChartHeight(), 240);
}

TEST(FlowChartModel, ZOrderClampsAndMovesTheObjectInTheStackingOrder)
{
    Flow f;
    EventLog log(f.chart);
    // There are three objects, so 9 is clamped to the top index 2 and the order s, a, e becomes a,
    // e, s.
    f.s->SetZOrder(9);
    EXPECT_EQ(f.chart.Objects(2), f.s);
    EXPECT_EQ(f.s->ZOrder(), 2);
    // The order is now e, a, s; bringing a to the front below makes it e, s, a.
    f.e->SendToBack();
    EXPECT_EQ(f.chart.Objects(0), f.e);
    EXPECT_EQ(f.chart.Objects(1), f.a);
    f.a->BringToFront();
    EXPECT_EQ(f.a->Index(), 2);
    // a is already on top, and in the next call -4 clamps to 0, where e already is. Neither moves
    // anything, so the log holds three lines for five calls.
    f.a->BringToFront();
    f.e->SetZOrder(-4);
    EXPECT_EQ(log.lines, (QStringList{"change S", "change E", "change A"}));
    EXPECT_FALSE(f.chart.HitTestValid());
}

// Indexes count the bend points alone, without the ends. Those outside the list are ignored by the
// setters.
TEST(FlowChartModel, BendPointsStayBetweenTheEnds)
{
    Flow f;
    TdxFcConnection* c = f.sa;
    c->AddPoint(QPoint(50, 50));
    c->AddPoint(QPoint(70, 50));
    // Inserting at 0 pushes the others back: (45, 30), (50, 50), (70, 50).
    c->InsertPoint(0, QPoint(45, 30));
    c->InsertPoint(4, QPoint(1, 1));   // past the end: nothing
    c->InsertPoint(-1, QPoint(1, 1));  // nothing
    ASSERT_EQ(c->PointCount(), 3);
    EXPECT_EQ(c->Points(0), QPoint(45, 30));
    EXPECT_EQ(c->Points(2), QPoint(70, 50));
    // An index past the end answers (0, 0), which a real bend point could also be, so callers must
    // go by PointCount.
    EXPECT_EQ(c->Points(3), QPoint());
    // Three bend points and the two ends.
    EXPECT_EQ(c->ChartPoints().size(), 5u);
    EXPECT_EQ(c->DisplayPoints()[1], QPoint(45, 30));
    EXPECT_EQ(c->DisplayPoints().back(), f.a->LinkPoint(14));
    c->SetPoint(1, QPoint(60, 60));
    // 3 equals the count, so it is already one past the last bend point.
    c->SetPoint(3, QPoint(9, 9));  // nothing
    c->RemovePoint(0);
    // Index 2 was valid until the removal just above left two points.
    c->RemovePoint(2);  // nothing
    EXPECT_EQ(c->PointCount(), 2);
    EXPECT_EQ(c->Points(0), QPoint(60, 60));
    EXPECT_EQ(c->DisplayPoints().size(), c->ChartPoints().size());
    // The lowest point is now the bend at (60, 60), so the height is 60 - 20 + 1 = 41; the width
    // still spans the ends, 39 to 100.
    EXPECT_EQ(c->Bounds(), QRect(39, 20, 62, 41));

    // A free end keeps its link point, and the bend points stay.
    f.chart.FreeItem(f.a);
    // All three connections had an end on a, so none is left for the rest of the test.
    EXPECT_EQ(f.chart.ConnectionCount(), 0);
    TdxFcConnection* loose = f.chart.CreateConnection(f.s, nullptr, 6, 0);
    loose->AddPoint(QPoint(300, 300));
    loose->SetSource(nullptr, 3);
    // Ends without an object add no point, so only the bend remains.
    EXPECT_EQ(loose->ChartPoints(), std::vector<QPoint>{QPoint(300, 300)});
    EXPECT_EQ(loose->SourcePoint(), 3);
    EXPECT_EQ(f.s->ConnectionCount(), 0);
}

TEST(FlowChartModel, MovingAnEndChangesTheObjectsItBelongsTo)
{
    Flow f;
    EventLog log(f.chart);
    // Same object and same link point: nothing is stored, so nothing may be reported.
    f.ae->SetDest(f.e, 14);  // unchanged
    EXPECT_TRUE(log.lines.isEmpty());
    // The end leaves e's list and enters that of s, which then holds sa and ae.
    f.ae->SetDest(f.s, 2);
    EXPECT_EQ(f.e->ConnectionCount(), 0);
    EXPECT_EQ(f.s->ConnectionCount(), 2);
    EXPECT_EQ(f.ae->DisplayPoints().back(), f.s->LinkPoint(2));
    // The object stays the same and only the link point differs; that still counts as a change and
    // is reported.
    f.ae->SetDest(f.s, 3);
    EXPECT_EQ(f.ae->DisplayPoints().back(), f.s->LinkPoint(3));
    EXPECT_EQ(log.lines, (QStringList{"change ae", "change ae"}));
    // A connection from an object to itself is in its list once, and stays while one end is there.
    f.aa->SetSource(f.s, 0);
    // The loop's destination is still on a, so a must keep it in its list although the source has
    // left.
    EXPECT_EQ(f.a->ConnectionCount(), 3);
    f.aa->SetDest(f.s, 0);
    EXPECT_EQ(f.a->ConnectionCount(), 2);
    // sa, ae and aa; the loop is not entered a second time when its other end arrives.
    EXPECT_EQ(f.s->ConnectionCount(), 3);
    // Moving an end to another link point of the same object must not touch the list.
    f.aa->SetSource(f.s, 1);
    EXPECT_EQ(f.s->ConnectionCount(), 3);
}

// Splits the properties in two: looks, text, tag and place are copied; key, visibility, flow
// settings, approvers, links and connections stay those of the target.
TEST(FlowChartModel, AssignCopiesTheLookButNotTheIdentityOrTheWorkflowSettings)
{
    Flow f;
    TdxFcObject* src = f.a;
    // The source gets values that differ from the defaults, so a copied value cannot be mistaken
    // for one the target had from the start.
    src->SetEdgeStyle(5);
    src->SetTag(77);
    src->SetRemark("备注");
    src->SetImageIndex(2);
    src->SetTextHorzPos(2);
    src->SetFlowStyle(0);
    src->SetCanEndFlow(true);
    src->SetApprovers({TUserData{"张三", "zs"}});
    src->LinkObject(f.e);
    src->SetVisible(false);
    TFcFont font = f.chart.Font();
    font.Name = "黑体";
    src->SetFont(font);
    TdxFcObject* copy = f.chart.CreateObject(0, 0, 1, 1, fcsNone);
    // Taken before Assign, since the check is that the target keeps its own key.
    const QString key = copy->Key();
    copy->Assign(*src);
    EXPECT_EQ(copy->Text(), "A");
    EXPECT_EQ(QRect(copy->Left(), copy->Top(), copy->Width(), copy->Height()), QRect(100, 0, 80, 40));
    EXPECT_EQ(copy->Shape(), fcsRectangle);
    EXPECT_EQ(copy->EdgeStyle(), 5);
    EXPECT_EQ(copy->Tag(), 77);
    EXPECT_EQ(copy->Remark(), "备注");
    EXPECT_EQ(copy->ImageIndex(), 2);
    EXPECT_EQ(copy->TextHorzPos(), 2);
    EXPECT_FALSE(copy->ParentFont());
    EXPECT_EQ(copy->Font().Name, "黑体");
    EXPECT_EQ(copy->Key(), key);
    EXPECT_TRUE(copy->Visible());
    // 1 is the default; the source has 0, so this shows the flow style was left alone.
    EXPECT_EQ(copy->FlowStyle(), 1);
    EXPECT_FALSE(copy->CanEndFlow());
    EXPECT_EQ(copy->ApproverCount(), 0);
    EXPECT_FALSE(copy->HasLinkedObjects());
    EXPECT_EQ(copy->ConnectionCount(), 0);

    TdxFcConnection* c = f.sa;
    c->AddPoint(QPoint(60, 60));
    c->SetStyle(fclRectV);
    c->SetPenStyle(3);
    c->SourceArrow().SetKind(fcaEllipse);
    c->SourceArrow().SetWidth(8);
    // Starts with another source and two bend points of its own, which Assign has to replace and
    // not merely add to.
    TdxFcConnection* cc = f.chart.CreateConnection(f.e, nullptr, 1, 1);
    cc->AddPoint(QPoint(1, 1));
    cc->AddPoint(QPoint(2, 2));
    const QString connKey = cc->Key();
    cc->Assign(*c);
    EXPECT_EQ(cc->SourceObject(), f.s);
    EXPECT_EQ(cc->DestObject(), f.a);
    EXPECT_EQ(cc->SourcePoint(), 6);
    // Two ends and the one copied bend point; the target's own two are gone.
    EXPECT_EQ(cc->ChartPoints().size(), 3u);
    EXPECT_EQ(cc->Points(0), QPoint(60, 60));
    EXPECT_EQ(cc->DisplayPoints(), c->DisplayPoints());
    EXPECT_EQ(cc->Style(), fclRectV);
    EXPECT_EQ(cc->PenStyle(), 3);
    EXPECT_EQ(cc->SourceArrow().Kind(), fcaEllipse);
    EXPECT_EQ(cc->SourceArrow().Width(), 8);
    EXPECT_EQ(cc->Text(), "sa");
    EXPECT_EQ(cc->Key(), connKey);
    // Only ae: by taking over s as its source, cc has left e's list.
    EXPECT_EQ(f.e->ConnectionCount(), 1);

    // The ends of a connection of another chart are not this chart's objects: they stay free.
    TdxFlowChart other;
    TdxFcConnection* foreign = other.CreateConnection(nullptr, nullptr, 0, 0);
    foreign->Assign(*c);
    EXPECT_EQ(foreign->SourceObject(), nullptr);
    EXPECT_EQ(foreign->DestObject(), nullptr);
    EXPECT_EQ(foreign->ChartPoints(), std::vector<QPoint>{QPoint(60, 60)});
    // sa and cc. The connection of the other chart has not entered the list of s.
    EXPECT_EQ(f.s->ConnectionCount(), 2);
}

// Links are directed, and reachability follows them over any number of steps.
TEST(FlowChartUnions, LinkingRefusesNoneItselfAndWhatIsAlreadyReachable)
{
    TdxFlowChart chart;
    TdxFcObject* a = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    TdxFcObject* b = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    TdxFcObject* c = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    TdxFlowChart other;
    TdxFcObject* stranger = other.CreateObject(0, 0, 10, 10, fcsRectangle);
    a->LinkObject(b);
    b->LinkObject(c);
    // The rows share the same objects and run in order on the chain a, b, c. The last one is
    // accepted because c cannot reach a yet, and it closes the cycle the checks below rely on.
    const struct {
        const char* name;
        TdxFcObject* from;
        TdxFcObject* to;
        bool linked;
    } cases[] = {
        {"none", a, nullptr, false},
        {"itself", a, a, false},
        {"reachable through b", a, c, false},
        {"already linked", a, b, false},
        {"an object of another chart", a, stranger, false},
        {"back to the start", c, a, true},
    };
    for (const auto& t : cases) {
        // Compared with the count before, since earlier links and rows leave the objects with
        // different counts.
        const int before = t.from->LinkedObjectCount();
        t.from->LinkObject(t.to);
        EXPECT_EQ(t.from->LinkedObjectCount(), before + (t.linked ? 1 : 0)) << t.name;
    }
    // No object, and the object itself, both count as linked.
    EXPECT_TRUE(a->IsLinkedTo(nullptr));
    EXPECT_TRUE(a->IsLinkedTo(a));
    EXPECT_TRUE(b->IsLinkedTo(a));  // through c, now that c links a
    // A stranger is not reachable, so its refusal above cannot come from the reachability rule;
    // belonging to the same chart is a rule of its own.
    EXPECT_FALSE(a->IsLinkedTo(stranger));
    // b was a's only link, so a reaches nothing any more, although b and c still lead to a.
    a->UnlinkObject(b);
    EXPECT_FALSE(a->IsLinkedTo(b));
    c->UnlinkAll();
    EXPECT_FALSE(c->HasLinkedObjects());
    EXPECT_EQ(a->LinkedObjects(0), nullptr);
}

// Loaded data may hold links LinkObject refuses, such as an object linked to itself, so each walk
// has to remember where it has been or it would never end.
TEST(FlowChartUnions, WalksOverLoadedCyclesAndSelfLinksEnd)
{
    std::vector<ObjRec> objects(4);
    // Links are indexes into the object list: 0 to 1, 1 to 2 and to itself, 2 back to 0. Object 3
    // stands alone.
    objects[0].links = {1};
    objects[1].links = {2, 1};
    objects[2].links = {0};
    TdxFlowChart chart;
    chart.LoadFromBytes(ChartStream(objects, {}));
    TdxFcObject* a = chart.Objects(0);
    EXPECT_TRUE(a->IsLinkedTo(chart.Objects(2)));
    // The telling case: the target is not in the cycle, so the search has to exhaust it before it
    // can answer false.
    EXPECT_FALSE(a->IsLinkedTo(chart.Objects(3)));
    a->SelectWithLinked();
    EXPECT_EQ(chart.SelectedObjectCount(), 3);
    EXPECT_FALSE(chart.Objects(3)->Selected());
    // Freeing an object of the cycle takes it out of every union.
    chart.FreeItem(chart.Objects(1));
    EXPECT_FALSE(a->HasLinkedObjects());
    // The former object 2 has moved to index 1 and keeps its link to a; only links to the freed
    // object are gone.
    EXPECT_EQ(chart.Objects(1)->LinkedObjects(0), a);
}

// Two boxes and a connection between them, the least that shows the order of objects and
// connections in the selection. As in Flow, the pointers refer to items the chart owns.
struct Three {
    TdxFlowChart chart;
    TdxFcObject* a;
    TdxFcObject* b;
    TdxFcConnection* c;
    Three()
    {
        a = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
        b = chart.CreateObject(50, 0, 10, 10, fcsRectangle);
        c = chart.CreateConnection(a, b, 6, 14);
        a->SetText("a");
        b->SetText("b");
        c->SetText("c");
    }
};

// Each row gives options, steps, the final selection and the exact notifications, so a wrong order
// fails as well as a wrong result.
TEST(FlowChartSelection, SelectingFollowsTheOptionsAndTheNotifications)
{
    using Step = std::function<void(Three&)>;
    const struct {
        const char* name;
        TdxFcOptions options;
        // Gets the whole fixture, since some steps install a handler or change the options midway.
        Step steps;
        QString selected;  // the selected objects, then the connections
        QStringList notified;
    } cases[] = {
        {"several selections", kAllFcOptions,
         [](Three& t) {
             t.a->SetSelected(true);
             t.c->SetSelected(true);
         },
         "a c", {"selected a 1", "selected c 1"}},
        {"without several selections selecting clears first", kAllFcOptions & ~fcoMultiSelect,
         [](Three& t) {
             t.a->SetSelected(true);
             // a is deselected and reported before b is reported as selected, so a handler does
             // not see two items selected.
             t.b->SetSelected(true);
         },
         "b", {"selected a 1", "selected a 0", "selected b 1"}},
        {"selecting again changes nothing", kAllFcOptions,
         [](Three& t) {
             t.a->SetSelected(true);
             t.a->SetSelected(true);
         },
         "a", {"selected a 1"}},
        {"refused by the notification", kAllFcOptions,
         [](Three& t) {
             // Replaces the permission hook only; the log still receives "selected a 1", so it
             // listens to another notification.
             t.chart.OnSelection = [](TdxCustomFlowChart*, TdxFcItem* item, bool& allow) {
                 allow = item->Text() != "b";
             };
             t.a->SetSelected(true);
             t.b->SetSelected(true);
         },
         "a", {"selected a 1"}},
        {"no selection unless the notification allows it", kAllFcOptions & ~fcoCanSelect,
         [](Three& t) {
             // Refused, because without fcoCanSelect and without a handler nothing grants it; b
             // passes below because the handler sets allow to true.
             t.a->SetSelected(true);
             t.chart.OnSelection = [](TdxCustomFlowChart*, TdxFcItem*, bool& allow) { allow = true; };
             t.b->SetSelected(true);
         },
         "b", {"selected b 1"}},
        {"clearing takes connections first", kAllFcOptions,
         [](Three& t) {
             t.a->SetSelected(true);
             // Selected between the two objects on purpose: clearing still takes c first, then a
             // and b in the order they were selected.
             t.c->SetSelected(true);
             t.b->SetSelected(true);
             t.chart.ClearSelection();
         },
         "",
         {"selected a 1", "selected c 1", "selected b 1", "selected c 0", "selected a 0", "selected b 0"}},
        {"all, objects first", kAllFcOptions, [](Three& t) { t.chart.SelectAll(); }, "a b c",
         {"selected a 1", "selected b 1", "selected c 1"}},
        {"all without several selections ends on the last connection", kAllFcOptions & ~fcoMultiSelect,
         [](Three& t) { t.chart.SelectAll(); }, "c",
         {"selected a 1", "selected a 0", "selected b 1", "selected b 0", "selected c 1"}},
        {"options without several selections clear it", kAllFcOptions,
         [](Three& t) {
             t.a->SetSelected(true);
             t.b->SetSelected(true);
             // Taking fcoMultiSelect away empties the selection altogether instead of keeping one
             // item.
             t.chart.SetOptions(kAllFcOptions & ~fcoMultiSelect);
         },
         "", {"selected a 1", "selected b 1", "selected a 0", "selected b 0"}},
        {"other options keep it", kAllFcOptions,
         [](Three& t) {
             t.a->SetSelected(true);
             t.chart.SetOptions(kAllFcOptions & ~(fcoDelOnClick | fcoHideSelection));
         },
         "a", {"selected a 1"}},
        {"a union without several selections is the object alone", kAllFcOptions & ~fcoMultiSelect,
         [](Three& t) {
             // Linking is a stored change of a, hence "change a" before the selection lines; b is
             // not reported.
             t.a->LinkObject(t.b);
             t.a->SelectWithLinked();
         },
         "a", {"change a", "selected a 1"}},
        {"a union with several selections", kAllFcOptions,
         [](Three& t) {
             t.a->LinkObject(t.b);
             t.a->SelectWithLinked();
         },
         "a b", {"change a", "selected a 1", "selected b 1"}},
    };
    for (const auto& t : cases) {
        Three three;
        // Set before the log exists, so whatever the options themselves cause stays out of the
        // expected lines.
        three.chart.SetOptions(t.options);
        EventLog log(three.chart);
        t.steps(three);
        QStringList selected;
        for (int i = 0; i < three.chart.SelectedObjectCount(); ++i)
            selected << three.chart.SelectedObjects(i)->Text();
        for (int i = 0; i < three.chart.SelectedConnectionCount(); ++i)
            selected << three.chart.SelectedConnections(i)->Text();
        EXPECT_EQ(selected.join(' '), t.selected) << t.name;
        EXPECT_EQ(log.lines, t.notified) << t.name;
        // An item's own flag and the chart's lists must agree, for the unselected items too.
        for (TdxFcItem* item : std::initializer_list<TdxFcItem*>{three.a, three.b, three.c})
            EXPECT_EQ(item->Selected(), selected.contains(item->Text())) << t.name;
    }
}

TEST(FlowChartSelection, OneSelectedItemIsTheSelectedObjectOrConnection)
{
    Three t;
    t.a->SetSelected(true);
    EXPECT_EQ(t.chart.SelectedObject(), t.a);
    EXPECT_EQ(t.chart.SelectedConnection(), nullptr);
    t.c->SetSelected(true);
    // One object is selected, but so is a connection: the single-item answers count both kinds
    // together.
    EXPECT_EQ(t.chart.SelectedObject(), nullptr);
    EXPECT_EQ(t.chart.SelectedCount(), 2);
    t.a->SetSelected(false);
    EXPECT_EQ(t.chart.SelectedConnection(), t.c);
}

// SelectLinked widens the selection by the unions for a while, and TrimSelection cuts it back to
// the size SelectLinked returned; neither notifies nor repaints through the hooks watched here.
TEST(FlowChartSelection, SelectLinkedAddsUnionsQuietlyAndTrimSelectionTakesThemBack)
{
    TdxFlowChart chart;
    std::vector<TdxFcObject*> o;
    for (int i = 0; i < 6; ++i)
        o.push_back(chart.CreateObject(i * 20, 0, 10, 10, fcsRectangle));
    o[0]->LinkObject(o[1]);
    o[1]->LinkObject(o[2]);
    o[2]->LinkObject(o[0]);  // a cycle
    o[3]->LinkObject(o[4]);
    // Selection is refused unless the notification allows it; the unions go in all the same.
    chart.SetOptions(kAllFcOptions & ~fcoCanSelect);
    // Captured by reference, so setting it to false later makes the same handler refuse.
    bool allowed = true;
    chart.OnSelection = [&](TdxCustomFlowChart*, TdxFcItem*, bool& allow) { allow = allowed; };
    // Object 3 is selected before object 0, so the checks can tell the order of selection from the
    // order in the chart.
    o[3]->SetSelected(true);
    o[0]->SetSelected(true);
    ASSERT_EQ(chart.SelectedObjectCount(), 2);
    allowed = false;
    RecordingCanvas canvas;
    chart.SetCanvas(&canvas);
    EventLog log(chart);
    // Answers the number selected beforehand, 2, and not the number added. Objects 4, 1 and 2
    // join, making 5, and 2 is what TrimSelection gets below.
    EXPECT_EQ(chart.SelectLinked(), 2);
    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(canvas.rects.empty());
    ASSERT_EQ(chart.SelectedObjectCount(), 5);
    // The original items must stay in front in their old order, since trimming keeps the first
    // ones.
    EXPECT_EQ(chart.SelectedObjects(0), o[3]);
    EXPECT_EQ(chart.SelectedObjects(1), o[0]);
    EXPECT_FALSE(o[5]->Selected());
    EXPECT_EQ(chart.Options(), kAllFcOptions & ~fcoCanSelect);
    // The hooks came back.
    bool asked = false;
    chart.OnSelection = [&](TdxCustomFlowChart*, TdxFcItem*, bool& allow) {
        asked = true;
        allow = false;
    };
    // Object 5 is in no union and unselected, so selecting it has to ask the handler; if the hook
    // were still switched off, asked would stay false.
    o[5]->SetSelected(true);
    EXPECT_TRUE(asked);
    EXPECT_FALSE(o[5]->Selected());

    // Keeps the first two, objects 3 and 0, and drops the three added ones without a notification.
    chart.TrimSelection(2);
    EXPECT_TRUE(log.lines.isEmpty());
    ASSERT_EQ(chart.SelectedObjectCount(), 2);
    EXPECT_EQ(chart.SelectedObjects(1), o[0]);
    for (int i : {1, 2, 4, 5})
        EXPECT_FALSE(o[size_t(i)]->Selected()) << i;
    EXPECT_TRUE(o[3]->Selected());

    chart.ClearSelection();
    // With nothing selected there is no union to follow, and the answer is 0.
    EXPECT_EQ(chart.SelectLinked(), 0);
    EXPECT_EQ(chart.SelectedObjectCount(), 0);
    chart.SetCanvas(nullptr);
}

}  // namespace
}  // namespace pelor::test
