// SPDX-License-Identifier: GPL-3.0-or-later
// The chart stream: the exact bytes of objects and connections, round trips of streams written by
// hand, the repaired forms, read errors and long texts.
#include "flowchart_fixture.h"

#include "core/Text.h"

#include <QBuffer>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace pelor::test {
namespace {

// Streams are put together by hand from records, loaded into a chart, saved again and compared
// byte for byte, which pins the format down in both directions. A stream is a two-byte object
// count, the object records, a two-byte connection count and the connection records; connections
// and unions name objects by their index. Most tests start from baseFixture, change some fields
// and build the expected stream from the same records. Literals go through gbk because the records
// hold raw stored bytes, which also lets a test append bytes that are no valid text.
QByteArray gbk(const char* utf8) { return ToGbk(QString::fromUtf8(utf8)); }

class FlowChartStream : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so a missing codec shows up as this
    // one message and not as a row of wrong bytes.
    void SetUp() override
    {
        // Every text of the stream is GBK; without the codec nothing here means anything.
        ASSERT_TRUE(QStringEncoder("GBK").isValid());
        ASSERT_TRUE(QStringDecoder("GBK").isValid());
    }
    TdxFlowChart chart;
};

TEST_F(FlowChartStream, AnEmptyChartIsFourZeroBytesAndReadingThemEmptiesTheChart)
{
    // Two counts of two bytes each, both zero.
    EXPECT_EQ(chart.SaveToBytes(), Hex("00 00 00 00"));
    chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    // The connection hangs on the object, so the load below has to clear a joined pair and not
    // just a lone object.
    chart.CreateConnection(chart.Objects(0), nullptr, 0, 0);
    chart.LoadFromBytes(Hex("00 00 00 00"));
    EXPECT_EQ(chart.ObjectCount(), 0);
    EXPECT_EQ(chart.ConnectionCount(), 0);
}

TEST_F(FlowChartStream, OneNewObjectWritesItsDefaultsExactly)
{
    TdxFcObject* obj = chart.CreateObject(10, 20, 100, 60, fcsRectangle);
    obj->SetFillColor(0x00FFFFFF);
    obj->SetText(QStringLiteral("S"));
    // The key is taken from the object and spliced into the expected bytes, as it is not a
    // constant the test could spell out.
    const QByteArray key = obj->Key().toLatin1();
    ASSERT_EQ(key.size(), 32);
    // After the count comes a block of 51 bytes of fixed size, then the text, the key and the
    // empty remark, each with a two-byte length in front, and last the connection count: 2 + 51 +
    // 3 + 34 + 2 + 2 = 94.
    const QByteArray expected = Hex("01 00 0a 00 00 00 14 00 00 00 64 00 3c 00 00 00 0f 00 00 00 00 00 ff ff ff 00"
                                    "00 00 00 00 00 00 00 00 00 00"
                                    "ff ff 01 01 01 00 01 00 00 00"
                                    "00 00 00 00 00 00 00"
                                    "01 00 53 20 00") +
                                key + Hex("00 00 00 00");
    ASSERT_EQ(expected.size(), 94);
    EXPECT_EQ(chart.SaveToBytes().toHex(' '), expected.toHex(' '));

    // Read into another chart, the fields and the stored key come back and write the same bytes.
    const QByteArray stored = expected.left(58) + "0123456789ABCDEF0123456789ABCDEF" + Hex("00 00 00 00");
    TdxFlowChart other;
    other.LoadFromBytes(stored);
    ASSERT_EQ(other.ObjectCount(), 1);
    const TdxFcObject* read = other.Objects(0);
    EXPECT_EQ(read->Key(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    EXPECT_EQ(QRect(read->Left(), read->Top(), read->Width(), read->Height()), QRect(10, 20, 100, 60));
    EXPECT_EQ(read->FillColor(), 0x00FFFFFF);
    EXPECT_EQ(read->EdgeSides(), 15);
    EXPECT_EQ(read->ImageIndex(), -1);
    EXPECT_EQ(read->FlowStyle(), 1);
    EXPECT_TRUE(read->ParentFont());
    EXPECT_EQ(read->Text(), QStringLiteral("S"));
    EXPECT_EQ(other.SaveToBytes(), stored);
}

TEST_F(FlowChartStream, ChineseTextIsWrittenInGbk)
{
    chart.CreateObject(0, 0, 10, 10, fcsRectangle)->SetText(QStringLiteral("活动 1"));
    // The length counts bytes, not characters: two Chinese characters of two bytes each, a space
    // and a digit make 6.
    EXPECT_TRUE(chart.SaveToBytes().contains(Hex("06 00 bb ee b6 af 20 31")));
}

TEST_F(FlowChartStream, AConnectionWithFreeEndsWritesOnlyItsBendPoints)
{
    TdxFcConnection* conn = chart.CreateConnection(nullptr, nullptr, 15, 3);
    conn->AddPoint(QPoint(5, 6));
    conn->SetPenStyle(2);
    conn->SetBehind(true);
    conn->DestArrow().SetKind(fcaArrow);
    conn->DestArrow().SetWidth(10);
    conn->DestArrow().SetHeight(10);
    const QByteArray bytes = chart.SaveToBytes();
    // Skips the two counts, zero objects and one connection.
    const QByteArray record = bytes.mid(4);
    // Free ends are stored as index −1. The next count is that of the bend points. Then 2f packs
    // pen style 2 in the high half and source point 15 in the low half, and 83 is destination
    // point 3 with the top bit set for a connection that lies behind.
    EXPECT_TRUE(record.startsWith(Hex("ff ff ff ff 01 00 00 00 00 00 2f 83 00 01"))) << record.toHex(' ').data();
    // Source arrow: none in the chart's colour; destination arrow: kind 1 of 10 x 10.
    EXPECT_EQ(record.mid(14, 14), Hex("00 00 00 05 00 00 80 01 0a 0a 05 00 00 80"));
    // The two arrows take seven bytes each, kind, width, height and a four-byte colour, so the
    // bend points start at 14 + 14 = 28.
    EXPECT_EQ(record.mid(28, 8), Hex("05 00 00 00 06 00 00 00"));

    TdxFlowChart other;
    other.LoadFromBytes(bytes);
    ASSERT_EQ(other.ConnectionCount(), 1);
    const TdxFcConnection* read = other.Connections(0);
    // Without objects there are no end points to add, so the bend point is the whole line.
    EXPECT_EQ(read->ChartPoints(), std::vector<QPoint>{QPoint(5, 6)});
    EXPECT_EQ(read->DisplayPoints(), std::vector<QPoint>{QPoint(5, 6)});
    EXPECT_EQ(read->PointCount(), 1);
    EXPECT_EQ(read->SourcePoint(), 15);
    EXPECT_EQ(read->DestPoint(), 3);
    EXPECT_EQ(read->PenStyle(), 2);
    EXPECT_TRUE(read->Behind());
    EXPECT_EQ(read->DestArrow().Kind(), fcaArrow);
    EXPECT_EQ(other.SaveToBytes(), bytes);
}

// Two objects joined by a connection, the base of the round-trip cases.
struct Fixture {
    // The position in this list is the index by which connections and links refer to an object, so
    // reordering it changes what they join.
    std::vector<ObjRec> objects;
    std::vector<ConnRec> connections;
};

Fixture baseFixture()
{
    Fixture f;
    ObjRec a;
    a.left = 10;
    a.top = 20;
    a.width = 100;
    a.height = 60;
    a.text = gbk("活动 1");
    // The second object starts as a copy, so fields not set again below are the same in both. It
    // gets its own key to stay distinct.
    ObjRec b = a;
    b.left = 200;
    b.text = gbk("活动 2");
    b.key = "00000000000000000000000000000002";
    ConnRec c;
    c.source = 0;
    c.dest = 1;
    // Source point 6 and destination point 14, with the pen style and the behind bit left at zero.
    c.byte10 = 6;
    c.byte11 = 14;
    c.bends = {QPoint(150, 50)};
    c.destArrow = {fcaArrow, 10, 10, 0x80000005u};
    f.objects = {a, b};
    f.connections = {c};
    return f;
}

TEST_F(FlowChartStream, StreamsWrittenByHandAreWrittenBackByteForByte)
{
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything and work
        // only on the fixture passed in.
        void (*change)(Fixture&);
    } cases[] = {
        {"plain", [](Fixture&) {}},
        {"every object field away from its default",
         [](Fixture& f) {
             ObjRec& o = f.objects[0];
             o.left = -50;
             // The values are picked by field size: 70000 does not fit into 16 bits, 65535 is the
             // largest unsigned 16-bit width and would turn negative if read as signed, and 0x80F
             // has a bit above the low byte.
             o.top = 70000;
             o.width = 65535;
             o.height = 1;
             o.edgeStyle = 5;
             o.edgeSides = 0x80F;
             o.textH = 1;
             o.textV = 2;
             o.imageH = 2;
             o.imageV = 1;
             o.fill = 0x00123456;
             o.frame = 0x00654321;
             o.tag = 0x7FFFFFFF;
             o.imageIndex = 3;
             o.shape = fcsHexagon;
             o.frameWidth = 4;
             o.transparent = 1;
             o.flowStyle = 0;
             o.canEnd = 1;
             o.dataDept = 1;
             o.userDept = 1;
             o.remark = gbk("备注");
             o.approvers = {{gbk("张三"), "zs"}, {gbk("李四"), "ls"}};
             o.links = {1};
         }},
        {"a font record with a name",
         [](Fixture& f) {
             f.objects[1].parentFont = 0;
             f.objects[1].font = FontRecord(-16, 0xFF, 2, 5, 134, gbk("黑体"));
             f.connections[0].parentFont = 0;
             f.connections[0].font = FontRecord(-14, 0, 1, 1, 0, "Arial");
         }},
        {"a font record differing only in size",
         [](Fixture& f) {
             f.objects[0].parentFont = 0;
             // The empty name stands for the chart's own font name, so only the height sets this
             // font apart.
             f.objects[0].font = FontRecord(-15, 0x80000008u, 0, 0, 1, "");
         }},
        {"the chart's font name written out", [](Fixture& f) {
             f.objects[0].parentFont = 0;
             // Here the chart's font name is spelled out. Once read, the font looks the same as
             // one with an empty name, yet the written form has to come back and must not be
             // shortened.
             f.objects[0].font = FontRecord(-12, 0x80000008u, 0, 0, 1, gbk("宋体"));
         }},
        {"system colours",
         [](Fixture& f) {
             f.objects[0].fill = 0x8000000Fu;
             f.objects[0].frame = 0x80000010u;
             f.connections[0].color = 0x80000012u;
             f.connections[0].sourceArrow.color = 0x8000000Du;
         }},
        {"flag bytes of 2",
         [](Fixture& f) {
             // Any nonzero byte reads as true, but writing a plain 1 would change the stream, so
             // the stored byte itself has to survive. A nonzero parent font byte also means that
             // no font record follows, whatever its value.
             f.objects[0].canEnd = 2;
             f.objects[0].dataDept = 0xFF;
             f.objects[0].transparent = 2;
             f.objects[1].parentFont = 2;
             f.connections[0].parentFont = 7;
         }},
        {"a destination link point of 20 and the pen style in the high half",
         [](Fixture& f) {
             // 20 | 0x80 is 0x94: the behind bit and link point 20, which is above the highest
             // real point, 15. 0xF5 is pen style 15 with source point 5.
             f.connections[0].byte11 = 20 | 0x80;
             f.connections[0].byte10 = 0xF5;
         }},
        {"a text ending in a lone GBK lead byte",
         [](Fixture& f) {
             // A lead byte without its second byte does not decode to a character, so the stream
             // can only be reproduced if the stored bytes are kept beside the decoded text.
             f.objects[0].text = gbk("活动") + "\xb0";
             f.connections[0].text = "\x81";
         }},
        {"cycles and self-links of unions",
         [](Fixture& f) {
             // Object 0 links to object 1 and to itself, and object 1 links back, so code that
             // follows links without marking where it has been would not end.
             f.objects[0].links = {1, 0};
             f.objects[1].links = {0};
         }},
        {"connections from an object to itself and with free ends",
         [](Fixture& f) {
             ConnRec self;
             self.source = 1;
             self.dest = 1;
             self.byte10 = 4;
             self.byte11 = 12;
             self.bends = {QPoint(400, 0), QPoint(400, 100)};
             ConnRec loose;
             loose.byte10 = 0x3F;
             loose.style = fclCurved;
             // The last point holds the two extremes of a 32-bit coordinate, which have to be
             // written back unclipped.
             loose.bends = {QPoint(-5, -6), QPoint(7, 8), QPoint(INT_MAX, INT_MIN)};
             loose.text = gbk("同意");
             f.connections.push_back(self);
             f.connections.push_back(loose);
         }},
        {"unusual stored values",
         [](Fixture& f) {
             // Numbers outside the known shapes, positions, styles and arrow kinds are kept as
             // they are and not clamped to a valid one.
             f.objects[0].shape = 200;
             f.objects[0].textH = 9;
             f.connections[0].style = 9;
             f.connections[0].sourceArrow = {7, 255, 0, 0xFFFFFFFFu};
         }},
    };
    for (const auto& c : cases) {
        // A new base for each case, so no change leaks into the next.
        Fixture f = baseFixture();
        c.change(f);
        const QByteArray stream = ChartStream(f.objects, f.connections);
        TdxFlowChart read;
        read.LoadFromBytes(stream);
        EXPECT_EQ(read.ObjectCount(), int(f.objects.size())) << c.name;
        EXPECT_EQ(read.ConnectionCount(), int(f.connections.size())) << c.name;
        EXPECT_EQ(read.SaveToBytes().toHex(' '), stream.toHex(' ')) << c.name;
    }
}

TEST_F(FlowChartStream, ReadFieldsAreTheStoredOnes)
{
    Fixture f = baseFixture();
    ObjRec& o = f.objects[0];
    o.tag = 0x7FFFFFFF;
    o.flowStyle = 0;
    // A stored 2 reads as true below, while the untouched data department flag reads as false.
    o.canEnd = 2;
    o.userDept = 1;
    o.remark = gbk("备注");
    o.approvers = {{gbk("张三"), "zs"}, {gbk("李四"), "ls"}};
    o.links = {1};
    f.objects[1].parentFont = 0;
    f.objects[1].font = FontRecord(-16, 0xFF, 2, 5, 134, "");
    f.connections[0].byte11 = 20 | 0x80;
    chart.LoadFromBytes(ChartStream(f.objects, f.connections));
    const TdxFcObject* a = chart.Objects(0);
    const TdxFcObject* b = chart.Objects(1);
    EXPECT_EQ(a->Tag(), 0x7FFFFFFF);
    EXPECT_EQ(a->FlowStyle(), 0);
    EXPECT_TRUE(a->CanEndFlow());
    EXPECT_FALSE(a->DataDeptApprover());
    EXPECT_TRUE(a->UserDeptApprover());
    EXPECT_EQ(a->Remark(), QStringLiteral("备注"));
    ASSERT_EQ(a->ApproverCount(), 2);
    EXPECT_EQ(a->ApproverText(1), QStringLiteral("李四"));
    EXPECT_EQ(a->Approvers()[1].userCode, QStringLiteral("ls"));
    ASSERT_EQ(a->LinkedObjectCount(), 1);
    EXPECT_EQ(a->LinkedObjects(0), b);
    EXPECT_EQ(a->Key(), QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    // An empty name in the font record keeps the chart's font name.
    EXPECT_FALSE(b->ParentFont());
    EXPECT_EQ(b->Font().Name, QStringLiteral("宋体"));
    EXPECT_EQ(b->Font().Height, -16);
    // Height −16 is 16 pixels, which at 96 pixels per inch is 16 × 72 / 96 = 12 points.
    EXPECT_EQ(b->Font().Size(), 12);
    EXPECT_EQ(b->Font().Style, 5);
    EXPECT_EQ(b->Font().Charset, 134);
    const TdxFcConnection* c = chart.Connections(0);
    EXPECT_EQ(c->SourceObject(), a);
    EXPECT_EQ(c->DestObject(), b);
    // Loading also enters the connection in the lists of both objects it joins, not only the ends
    // in the connection.
    EXPECT_EQ(a->Connections(0), c);
    EXPECT_EQ(b->Connections(0), c);
    // A stored link point above 15 stays in the field and is looked up as point 0.
    EXPECT_EQ(c->DestPoint(), 20);
    EXPECT_TRUE(c->Behind());
    EXPECT_EQ(c->DisplayPoints().back(), b->LinkPoint(0));
    EXPECT_EQ(c->DisplayPoints().front(), a->LinkPoint(6));
    // Both lists hold the two ends and the bend, while Points counts from the first bend and
    // leaves the source end out.
    EXPECT_EQ(c->ChartPoints().size(), c->DisplayPoints().size());
    EXPECT_EQ(c->Points(0), QPoint(150, 50));
}

TEST_F(FlowChartStream, ChangingOneTextChangesOnlyItsString)
{
    Fixture f = baseFixture();
    // Two texts with a broken last byte stay untouched while others change, which shows that a
    // save does not encode every string anew.
    f.objects[0].text = gbk("活动") + "\xb0";
    f.objects[0].remark = "\xfe";
    f.connections[0].text = gbk("同意");
    chart.LoadFromBytes(ChartStream(f.objects, f.connections));
    chart.Objects(1)->SetText(QStringLiteral("审批"));
    chart.Connections(0)->SetText(QStringLiteral("不同意"));
    f.objects[1].text = gbk("审批");
    f.connections[0].text = gbk("不同意");
    EXPECT_EQ(chart.SaveToBytes().toHex(' '), ChartStream(f.objects, f.connections).toHex(' '));
    // Setting the text a stored one reads as keeps the stored bytes.
    chart.Objects(0)->SetText(chart.Objects(0)->Text());
    EXPECT_EQ(chart.SaveToBytes(), ChartStream(f.objects, f.connections));
}

TEST_F(FlowChartStream, FontsAreWrittenOnlyWhenTheItemHasItsOwn)
{
    TdxFcObject* parent = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    TdxFcObject* sized = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    TdxFcObject* named = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    // Starting from the chart's font, the first change alters only the size and the second also
    // the name, which gives a record with an empty name and one with a name.
    TFcFont font = chart.Font();
    font.SetSize(12);
    sized->SetFont(font);
    font.Name = QStringLiteral("黑体");
    font.Style = 1;
    named->SetFont(font);
    EXPECT_TRUE(parent->ParentFont());
    EXPECT_FALSE(sized->ParentFont());
    const QByteArray bytes = chart.SaveToBytes();
    FcReader in(bytes);
    // Passes over the object count; the reader then stands at the first record.
    in.Take(2);
    // Reads one object record and returns its font part. The reader moves on with each call, so
    // the calls have to follow the order of the objects. It works only for objects without
    // approvers and links, as it stops after the remark.
    const auto recordAfterBlock = [&](const TdxFcObject* obj) {
        const char* block = in.Take(51);
        QByteArray font;
        // Byte 38 of the block is the parent font flag; only a zero there is followed by nine
        // fixed bytes and the font name.
        if (block[38] == 0) {
            font = QByteArray(in.Take(9), 9);
            // The reader strips the length of the name, and Str puts it back so that the result
            // can be compared with a whole record.
            font += Str(in.String());
        }
        in.String();
        EXPECT_EQ(in.String(), obj->Key().toLatin1());
        in.String();
        return font;
    };
    EXPECT_EQ(recordAfterBlock(parent), QByteArray());
    EXPECT_EQ(recordAfterBlock(sized), FontRecord(-16, 0x80000008u, 0, 0, 1, ""));
    EXPECT_EQ(recordAfterBlock(named), FontRecord(-16, 0x80000008u, 0, 1, 1, gbk("黑体")));

    // Following the chart's font again drops the record.
    named->SetParentFont(true);
    EXPECT_EQ(named->Font(), chart.Font());
    // The record that goes away is nine fixed bytes, two for the length and four for a name of two
    // Chinese characters.
    EXPECT_EQ(chart.SaveToBytes().size(), bytes.size() - 9 - 2 - 4);
}

TEST_F(FlowChartStream, IndexesOutsideTheListAreTheTwoRepairedForms)
{
    Fixture f = baseFixture();
    // With two objects only the indexes 0 and 1 exist, so 2 and 9 are dropped from the links.
    f.objects[0].links = {1, 2, 9};
    f.connections[0].dest = 2;
    // Copied after the destination was changed to 2, so the copy needs a valid destination again
    // for its source to be the only bad end.
    ConnRec farSource = f.connections[0];
    farSource.source = -7;
    farSource.dest = 1;
    f.connections.push_back(farSource);
    chart.LoadFromBytes(ChartStream(f.objects, f.connections));
    EXPECT_EQ(chart.Objects(0)->LinkedObjectCount(), 1);
    EXPECT_EQ(chart.Connections(0)->DestObject(), nullptr);
    EXPECT_EQ(chart.Connections(1)->SourceObject(), nullptr);
    // The end becomes free but its link point number is kept.
    EXPECT_EQ(chart.Connections(0)->DestPoint(), 14);

    // What is saved is the cleaned form: the dropped links are gone and both bad ends are −1, even
    // the one read as −7.
    Fixture repaired = f;
    repaired.objects[0].links = {1};
    repaired.connections[0].dest = -1;
    repaired.connections[1].source = -1;
    EXPECT_EQ(chart.SaveToBytes().toHex(' '), ChartStream(repaired.objects, repaired.connections).toHex(' '));
}

TEST_F(FlowChartStream, LoadingRaisesNoCreationAndNoChangeAndFreesWhatWasThere)
{
    TdxFcObject* old = chart.CreateObject(0, 0, 10, 10, fcsRectangle);
    old->SetText(QStringLiteral("旧"));
    old->SetSelected(true);
    // The log is attached after the old object is set up, so its lines come from the load alone:
    // one deletion and nothing about the new items.
    EventLog log(chart);
    const Fixture f = baseFixture();
    chart.LoadFromBytes(ChartStream(f.objects, f.connections));
    EXPECT_EQ(log.lines, QStringList{QStringLiteral("delete 旧")});
    EXPECT_EQ(chart.SelectedCount(), 0);
    EXPECT_FALSE(chart.IsLoading());
    EXPECT_EQ(chart.UpdateCount(), 0);
    // After loading, changes are reported again.
    chart.Objects(0)->SetTag(1);
    EXPECT_EQ(log.count("change"), 1);
}

TEST_F(FlowChartStream, ACutOrOverlongStreamRaisesTheReadErrorAndKeepsWhatWasRead)
{
    Fixture f = baseFixture();
    const QByteArray whole = ChartStream(f.objects, f.connections);
    ObjRec hugeApprovers = f.objects[0];
    // The record claims 4,294,967,295 approvers while four bytes follow. The texts are emptied so
    // that those bytes are the only thing left after the strings.
    hugeApprovers.approverCount = 0xFFFFFFFFu;
    hugeApprovers.text.clear();
    hugeApprovers.key.clear();
    hugeApprovers.remark.clear();
    // After the block: three empty strings and 4 bytes more, 10 in all.
    const QByteArray approvers = Le16(1) + hugeApprovers.bytes() + Hex("01 00 41 00");
    ASSERT_EQ(approvers.size() - 2 - 51, 10);

    // An object stays once its 51-byte block has been read, even if a string after it is cut; one
    // cut inside the block does not. A count that cannot fit is refused before the first item,
    // which is why the two valid objects behind ff ff are not kept.
    const struct {
        const char* name;
        QByteArray stream;
        int objectsKept;
        int connectionsKept;
    } cases[] = {
        {"cut after 30 bytes", whole.left(30), 0, 0},
        {"cut inside the second object's text", whole.left(2 + int(f.objects[0].bytes().size()) + 54), 2, 0},
        {"cut inside the connection's bend points", whole.left(whole.size() - 40), 2, 1},
        {"an approver count of ff ff ff ff", approvers, 1, 0},
        {"an object count that cannot fit", Hex("ff ff") + whole.mid(2), 0, 0},
        {"a connection count that cannot fit",
         whole.left(2 + int(f.objects[0].bytes().size() + f.objects[1].bytes().size())) + Hex("ff 7f 00 00"), 2, 0},
        {"a string longer than what is left", Le16(1) + whole.mid(2, 51) + Hex("ff ff") + QByteArray(10, 'A'), 1, 0},
        {"nothing at all", QByteArray(), 0, 0},
    };
    for (const auto& c : cases) {
        TdxFlowChart read;
        RecordingCanvas canvas;
        read.SetCanvas(&canvas);
        // This object must be gone after the failed load too: none of the kept counts includes it,
        // not even that of the empty stream.
        read.CreateObject(0, 0, 5, 5, fcsRectangle);
        EXPECT_THROW(read.LoadFromBytes(c.stream), FcReadError) << c.name;
        EXPECT_FALSE(read.IsLoading()) << c.name;
        EXPECT_EQ(read.UpdateCount(), 0) << c.name;
        EXPECT_EQ(read.ObjectCount(), c.objectsKept) << c.name;
        EXPECT_EQ(read.ConnectionCount(), c.connectionsKept) << c.name;
        // The update was ended: the chart was repainted once.
        EXPECT_EQ(canvas.all, 1) << c.name;
    }
    // What was read before the failure is there with its fields.
    TdxFlowChart read;
    EXPECT_THROW(read.LoadFromBytes(approvers), FcReadError);
    EXPECT_EQ(read.Objects(0)->Left(), 10);
    EXPECT_EQ(read.Objects(0)->ApproverCount(), 0);
}

TEST_F(FlowChartStream, TextsLongerThanAStringAreCutAtACharacterBoundary)
{
    // A length has 16 bits, so 65535 bytes are the most a string can hold. Characters of two bytes
    // cannot fill that odd number: 32767 of them take 65534 bytes and the next one is left out
    // whole. The last case just fits and is not cut.
    const struct {
        QString text;
        int bytes;
        int readBack;
    } cases[] = {
        {QString(70000, QLatin1Char('a')), 65535, 65535},
        {QString(40000, QChar(0x6D3B)), 65534, 32767},  // 活
        {QString(65535, QLatin1Char('b')), 65535, 65535},
    };
    for (const auto& c : cases) {
        TdxFlowChart written;
        written.CreateObject(0, 0, 10, 10, fcsRectangle)->SetText(c.text);
        const QByteArray bytes = written.SaveToBytes();
        // The text is the first string after the block, because an object with the chart's font
        // has no font record in between.
        EXPECT_EQ(quint8(bytes[2 + 51]) | (quint8(bytes[2 + 51 + 1]) << 8), c.bytes);
        TdxFlowChart read;
        read.LoadFromBytes(bytes);
        EXPECT_EQ(read.Objects(0)->Text().size(), c.readBack);
        EXPECT_TRUE(c.text.startsWith(read.Objects(0)->Text()));
    }
}

TEST_F(FlowChartStream, FilesAndDevices)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const Fixture f = baseFixture();
    const QByteArray stream = ChartStream(f.objects, f.connections);
    chart.LoadFromBytes(stream);
    const QString file = dir.filePath(QStringLiteral("流程.fc"));
    chart.SaveToFile(file);
    chart.SaveToFile(file);  // truncates
    TdxFlowChart read;
    read.LoadFromFile(file);
    EXPECT_EQ(read.SaveToBytes(), stream);
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), stream);

    // A missing file is a read error and a folder that does not exist a write error, so callers
    // can tell the two apart by type.
    EXPECT_THROW(read.LoadFromFile(dir.filePath(QStringLiteral("missing"))), FcReadError);
    EXPECT_THROW(chart.SaveToFile(dir.filePath(QStringLiteral("no/such/folder/x"))), FcWriteError);
    QByteArray held;
    QBuffer readOnly(&held);
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_THROW(chart.SaveToStream(readOnly), FcWriteError);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    chart.SaveToStream(buffer);
    // Writing left the position at the end, and the load reads from where the device stands.
    buffer.seek(0);
    TdxFlowChart fromDevice;
    fromDevice.LoadFromStream(buffer);
    EXPECT_EQ(fromDevice.SaveToBytes(), stream);
}

TEST_F(FlowChartStream, MoreObjectsThanTheCountHoldsAreAWriteError)
{
    // Adding the objects inside one update holds back the chart's refresh until EndUpdate.
    chart.BeginUpdate();
    for (int i = 0; i < 65536; ++i)
        chart.NewObject();
    chart.EndUpdate();
    EXPECT_THROW(chart.SaveToBytes(), FcWriteError);
    chart.FreeItem(chart.Objects(0));
    // One object less gives 65535, the largest count. Both bytes are ff, so reading the hex text
    // in the wrong byte order does no harm.
    EXPECT_EQ(quint16(chart.SaveToBytes().left(2).toHex().toUShort(nullptr, 16)), 0xFFFF);
}

TEST_F(FlowChartStream, AChartMadeThroughItsOperationsReadsBackToTheSameBytes)
{
    TdxFcObject* a = chart.CreateObject(-40, 30, 120, 50, fcsDiamond);
    TdxFcObject* b = chart.CreateObject(300, 30, 80, 80, fcsHexagon);
    a->SetText(QStringLiteral("审批"));
    a->SetRemark(QStringLiteral("备注"));
    a->SetTag(0x7FFFFFFF);
    a->SetFlowStyle(0);
    a->SetCanEndFlow(true);
    a->SetDataDeptApprover(true);
    a->SetUserDeptApprover(true);
    a->SetApprovers({TUserData{QStringLiteral("张三"), QStringLiteral("zs")},
                     TUserData{QStringLiteral("李四"), QStringLiteral("ls")}});
    a->LinkObject(b);
    TFcFont font = chart.Font();
    font.Name = QStringLiteral("黑体");
    b->SetFont(font);
    // The font set on the second object goes on to the connection with another size, so name and
    // size both differ from the chart's there.
    TdxFcConnection* c = chart.CreateConnection(a, b, 6, 14);
    c->AddPoint(QPoint(200, 55));
    c->SetText(QStringLiteral("同意"));
    c->SetStyle(fclRectH);
    c->SourceArrow().SetKind(fcaRectangle);
    c->SourceArrow().SetColor(0x000000FF);
    font.SetSize(11);
    c->SetFont(font);
    const QByteArray bytes = chart.SaveToBytes();
    TdxFlowChart read;
    read.LoadFromBytes(bytes);
    EXPECT_EQ(read.SaveToBytes(), bytes);
    EXPECT_EQ(read.Objects(0)->Key(), a->Key());
    EXPECT_EQ(read.Connections(0)->Key(), c->Key());
    EXPECT_EQ(read.Objects(1)->Font(), b->Font());
    EXPECT_EQ(read.Connections(0)->Font(), c->Font());
    EXPECT_EQ(read.Objects(0)->ApproverText(1), QStringLiteral("李四"));
}

// A chart whose objects carry one byte more, as a chart of another kind of items does.
class ByteObject : public TdxFcObject {
public:
    using TdxFcObject::TdxFcObject;
    quint8 extra = 0;
    // The base record comes first and the extra byte last; loading has to take them in the same
    // order or the byte would be read as part of the base fields.
    void SaveToStream(FcWriter& out) const override
    {
        TdxFcObject::SaveToStream(out);
        out.U8(extra);
    }
    void LoadFromStream(FcReader& in) override
    {
        TdxFcObject::LoadFromStream(in);
        extra = in.U8();
    }
};

class ByteChart : public TdxFlowChart {
public:
    // Creating and loading both get their objects from here, which is what makes the casts to
    // ByteObject below valid.
    TdxFcObject* NewObject() override { return AdoptObject(std::make_unique<ByteObject>(*this)); }
};

TEST_F(FlowChartStream, ReadersMakeTheirOwnItemsAndTheirRecordsCarryWhatTheyAdd)
{
    ByteChart written;
    static_cast<ByteObject*>(written.CreateObject(1, 2, 3, 4, fcsRectangle))->extra = 7;
    const QByteArray bytes = written.SaveToBytes();
    ASSERT_EQ(bytes.size(), 2 + 51 + 2 + 34 + 2 + 1 + 2);
    // The extra byte ends the object record, just before the two bytes of the connection count.
    EXPECT_EQ(bytes.at(bytes.size() - 3), 7);
    ByteChart read;
    read.LoadFromBytes(bytes);
    ASSERT_EQ(read.ObjectCount(), 1);
    EXPECT_EQ(static_cast<ByteObject*>(read.Objects(0))->extra, 7);
    EXPECT_EQ(read.SaveToBytes(), bytes);
    // A plain chart does not know the extra byte: the stream is not its stream.
    EXPECT_THROW(chart.LoadFromBytes(bytes), FcReadError);
}

}  // namespace
}  // namespace pelor::test
