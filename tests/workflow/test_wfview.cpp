// SPDX-License-Identifier: GPL-3.0-or-later
// The chart of the flow editor: its item classes, its stream fields, its selection operations
// and its mouse wheel.
#include "flowchart_fixture.h"

#include "workflow/flowchart/WfView.h"

namespace pelor::test {
namespace {

// A view stream of objects and connections, each record followed by its extra field.
QByteArray ViewStream(const std::vector<std::pair<ObjRec, quint8>>& objects,
                      const std::vector<std::pair<ConnRec, qint16>>& connections)
{
    // Each count goes out as a two-byte little-endian value ahead of its records, and the objects
    // come first, so a connection can name its source and dest as indexes into the object list.
    QByteArray out = Le16(int(objects.size()));
    for (const auto& [rec, kind] : objects)
        out += rec.bytes() + QByteArray(1, char(kind));
    out += Le16(int(connections.size()));
    for (const auto& [rec, width] : connections)
        out += rec.bytes() + Le16(width);
    return out;
}

// Loads a hand-built stream and writes it back, which checks reading and writing against the same
// bytes.
TEST(WfView, ItemsReadFromAStreamAreActivitiesAndWorkflowConnections)
{
    ObjRec start, end;
    start.text = "S";
    end.text = "E";
    ConnRec conn;
    conn.source = 0;
    conn.dest = 1;
    const QByteArray bytes = ViewStream({{start, 1}, {end, 2}}, {{conn, 0}});
    TWfView view;
    view.LoadFromBytes(bytes);
    ASSERT_EQ(view.ObjectCount(), 2);
    ASSERT_EQ(view.ConnectionCount(), 1);
    auto* s = dynamic_cast<TWfActiG*>(view.Objects(0));
    auto* c = dynamic_cast<TWfConnG*>(view.Connections(0));
    // The asserts stop the test when an item is of another class, before the null result of its
    // cast is dereferenced.
    ASSERT_TRUE(s);
    ASSERT_TRUE(c);
    EXPECT_EQ(s->Kind(), 1);
    EXPECT_EQ(dynamic_cast<TWfActiG*>(view.Objects(1))->Kind(), 2);
    // A stored width of 0 reads as 1, draws 1 pixel wide and is written back as 0.
    EXPECT_EQ(c->LineWidth(), 1);
    EXPECT_EQ(c->PenWidth(), 1);
    EXPECT_EQ(view.SaveToBytes().toHex(' '), bytes.toHex(' '));
    c->SetLineWidth(1);
    EXPECT_EQ(view.SaveToBytes(), bytes) << "setting 1 on a width never set changes nothing";
    c->SetLineWidth(3);
    // The only connection is the last record, so its width is the last two bytes of the stream: 3
    // is written as 03 00.
    EXPECT_EQ(view.SaveToBytes().right(2), Hex("03 00"));
    // Created items are of the view's classes too.
    EXPECT_TRUE(dynamic_cast<TWfActiG*>(view.CreateObject(0, 0, 10, 10, fcsRectangle)));
    EXPECT_TRUE(dynamic_cast<TWfConnG*>(view.CreateConnection(nullptr, nullptr, 0, 0)));
}

// Saves the same object from a TWfView and from a plain TdxFlowChart, so that whatever differs in
// length comes from the kind byte.
TEST(WfView, TheKindByteFollowsTheObjectRecord)
{
    TWfView view;
    TdxFcObject* obj = view.CreateObject(10, 20, 100, 60, fcsRectangle);
    static_cast<TWfActiG*>(obj)->SetKind(TWfActiG::Start);
    obj->SetText(QStringLiteral("S"));
    TdxFlowChart plain;
    plain.CreateObject(10, 20, 100, 60, fcsRectangle)->SetText(QStringLiteral("S"));
    const QByteArray plainBytes = plain.SaveToBytes();
    const QByteArray bytes = view.SaveToBytes();
    ASSERT_EQ(plainBytes.size(), 94);
    // The keys differ; everything else is the plain record with the kind before the final 00 00.
    ASSERT_EQ(bytes.size(), 95);
    // One object adds one byte, 94 + 1 = 95. Of the last three bytes, 01 is the kind Start and 00
    // 00 is the count of connections, of which this chart has none.
    EXPECT_EQ(bytes.left(58), plainBytes.left(58));
    EXPECT_EQ(bytes.mid(bytes.size() - 3), Hex("01 00 00"));
    TWfView again;
    again.LoadFromBytes(bytes);
    EXPECT_EQ(again.SaveToBytes(), bytes);
}

// A view record is longer by one byte for an object and two for a connection, so the wrong reader
// is out of step once it has passed the first object. The connection from the object to itself
// puts more records behind that point, and both directions have to end in FcReadError.
TEST(WfView, APlainStreamAndAViewStreamCannotBeReadByTheOther)
{
    TdxFlowChart plain;
    TdxFcObject* a = plain.CreateObject(0, 0, 10, 10, fcsRectangle);
    plain.CreateConnection(a, a, 0, 1);
    TWfView view;
    EXPECT_THROW(view.LoadFromBytes(plain.SaveToBytes()), FcReadError);
    TWfView source;
    TdxFcObject* b = source.CreateObject(0, 0, 10, 10, fcsRectangle);
    source.CreateConnection(b, b, 0, 1);
    EXPECT_THROW(plain.LoadFromBytes(source.SaveToBytes()), FcReadError);
}

// The steps share one view, and several start from the selection the step before left, so their
// order matters.
TEST(WfView, SelectionOperations)
{
    TWfView view;
    auto make = [&](const char* text, quint8 kind) {
        auto* obj = static_cast<TWfActiG*>(view.CreateObject(0, 0, 10, 10, fcsRectangle));
        obj->SetText(QString::fromLatin1(text));
        obj->SetKind(kind);
        return obj;
    };
    TWfActiG* act = make("a", TWfActiG::Activity);
    TWfActiG* term = make("T", TWfActiG::Terminate);
    TWfActiG* end = make("E", TWfActiG::End);
    TdxFcConnection* link = view.CreateConnection(act, end, 0, 0);
    // A second link in the opposite direction: SelectConnectionBetween(act, end) has to pick the
    // first one, which shows that the direction counts.
    view.CreateConnection(end, act, 0, 0);
    view.ClearSelection();
    act->SetSelected(true);
    // No start object: false, and the selection stays.
    EXPECT_FALSE(view.SelectKind(TWfActiG::Start));
    EXPECT_TRUE(act->Selected());
    EXPECT_TRUE(view.SelectKind(TWfActiG::Terminate));
    EXPECT_EQ(view.SelectedObject(), term);
    EXPECT_FALSE(view.HasStartOrEnd()) << "a terminate object does not count";
    end->SetSelected(true);
    EXPECT_TRUE(view.HasStartOrEnd());
    EXPECT_TRUE(view.SelectConnectionBetween(act, end));
    EXPECT_EQ(view.SelectedConnection(), link);
    // No connection joins these two objects in either direction.
    EXPECT_FALSE(view.SelectConnectionBetween(term, act));
    view.SelectAllActivities();
    // With several objects selected, SelectedObject gives act, the first one created.
    EXPECT_EQ(view.SelectedObject(), act);
    view.SelectAllConnections();
    // Selecting the connections drops the objects from the selection; the count of 2 is the two
    // opposite links.
    EXPECT_EQ(view.SelectedObjectCount(), 0);
    EXPECT_EQ(view.SelectedConnectionCount(), 2);
}

TEST(WfView, TheWheelZoomsAndScrolls)
{
    TWfView view;
    RecordingCanvas canvas;
    view.SetClientSize(QSize(200, 100));
    view.SetCanvas(&canvas);
    // Far larger than the 200 x 100 client area, so at 100 % the chart has room to scroll both
    // ways.
    view.CreateObject(0, 0, 1000, 800, fcsRectangle);
    view.SetZoom(0);
    view.MouseWheel(120, Qt::ControlModifier);
    EXPECT_EQ(view.Zoom(), 0) << "away from the user in fit mode";
    // A wheel delta of 120 is one notch and a negative one turns towards the user. From fit mode,
    // which is zoom 0, such a notch leads to 10.
    view.MouseWheel(-120, Qt::ControlModifier);
    EXPECT_EQ(view.Zoom(), 10);
    view.SetZoom(480);
    view.MouseWheel(-120, Qt::ControlModifier);
    // One notch adds 10, 480 to 490. The next one changes nothing, so the wheel stops there.
    EXPECT_EQ(view.Zoom(), 490);
    view.MouseWheel(-120, Qt::ControlModifier);
    EXPECT_EQ(view.Zoom(), 490);
    view.MouseWheel(120, Qt::ControlModifier);
    EXPECT_EQ(view.Zoom(), 480);
    view.SetZoom(100);
    view.ScrollTo(0, 0);
    view.MouseWheel(-120, Qt::ShiftModifier);
    EXPECT_EQ(view.LeftEdge(), 30);
    view.MouseWheel(-120, Qt::NoModifier);
    EXPECT_EQ(view.TopEdge(), 20);
    // The first notch back goes from 20 to 0; the second would reach -20 and is held at 0.
    view.MouseWheel(120, Qt::NoModifier);
    view.MouseWheel(120, Qt::NoModifier);
    EXPECT_EQ(view.TopEdge(), 0) << "clamped at the chart's top";
    // Locals are destroyed in reverse order, the canvas before the view, so the view must let go
    // of it here or it would be left with a dangling pointer.
    view.SetCanvas(nullptr);
}

}  // namespace
}  // namespace pelor::test
