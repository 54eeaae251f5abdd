// SPDX-License-Identifier: GPL-3.0-or-later
// The rules behind the flow property dialogs, without a screen: the unions of a chart, the
// write-back of marked properties to every selected item, the kind mappings of the arrow lists,
// the checks of 确定 and the texts the chart stream cannot keep.
#include "flowchart_fixture.h"

#include "workflow/flowchart/WfView.h"
#include "workflow/flows/ActivityProperties.h"
#include "workflow/flows/ApproverTree.h"
#include "workflow/flows/ConnectionProperties.h"
#include "workflow/flows/FlowUnions.h"

namespace pelor::test {
namespace {

constexpr TColor kRed = 0x0000FF;
constexpr TColor kBlue = 0xFF0000;

QStringList captions(const std::vector<UnionEntry>& entries)
{
    QStringList out;
    for (const UnionEntry& e : entries)
        out << e.caption;
    return out;
}

TdxFcObject* object(TWfView& view, const QString& text, int left)
{
    TdxFcObject* obj = view.CreateObject(left, 10, 60, 40, fcsRectangle);
    obj->SetText(text);
    return obj;
}

TEST(FlowUnions, NoUnionsListNothing)
{
    TWfView view;
    TdxFcObject* a = object(view, "A", 10);
    EXPECT_EQ(NextUnion(view, nullptr), nullptr);
    EXPECT_TRUE(UnionEntries(view, nullptr).empty());
    a->SetSelected(true);
    EXPECT_TRUE(UnionEntries(view, a).empty());
    EXPECT_FALSE(BelongsToUnion(view, a));
    EXPECT_EQ(UnionNumber(view, a), 0);
}

TEST(FlowUnions, NumbersFollowTheMainObjectsInChartOrder)
{
    // A and the untitled D both hold C; D also holds E. B is in no union.
    TWfView view;
    TdxFcObject* a = object(view, "A", 10);
    TdxFcObject* b = object(view, "B", 100);
    TdxFcObject* c = object(view, "C", 200);
    TdxFcObject* d = object(view, "", 300);
    TdxFcObject* e = object(view, "E", 400);
    a->LinkObject(c);
    d->LinkObject(c);
    d->LinkObject(e);

    EXPECT_EQ(NextUnion(view, nullptr), a);
    EXPECT_EQ(NextUnion(view, a), d);
    EXPECT_EQ(NextUnion(view, d), nullptr);
    EXPECT_EQ(NextUnionContaining(view, c, nullptr), a);
    EXPECT_EQ(NextUnionContaining(view, c, a), d);
    EXPECT_EQ(NextUnionContaining(view, c, d), nullptr);
    EXPECT_EQ(NextUnionContaining(view, a, nullptr), nullptr) << "a main object is not in its own union";
    EXPECT_TRUE(BelongsToUnion(view, c));
    EXPECT_TRUE(BelongsToUnion(view, e));
    EXPECT_FALSE(BelongsToUnion(view, b));
    EXPECT_FALSE(BelongsToUnion(view, a));
    EXPECT_EQ(UnionNumber(view, a), 1);
    EXPECT_EQ(UnionNumber(view, d), 2);
    EXPECT_EQ(UnionNumber(view, b), 0);
    EXPECT_EQ(captions(UnionEntries(view, nullptr)), (QStringList{"组合 1 ( A )", "组合 2"}));

    // E (only in union 2) selected before C (in both): each union once, sorted.
    e->SetSelected(true);
    c->SetSelected(true);
    b->SetSelected(true);
    const auto entries = UnionEntries(view, e);
    EXPECT_EQ(captions(entries), (QStringList{"组合 1 ( A )", "组合 2"}));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].main, a);
    EXPECT_EQ(entries[1].main, d);

    // Moving D below A renumbers the unions.
    d->SendToBack();
    EXPECT_EQ(UnionNumber(view, d), 1);
    EXPECT_EQ(UnionNumber(view, a), 2);
    EXPECT_EQ(captions(UnionEntries(view, nullptr)), (QStringList{"组合 1", "组合 2 ( A )"}));
}

TEST(ActivityProperties, OnlyMarkedPropertiesReachEverySelectedObject)
{
    TWfView view;
    TdxFcObject* first = view.CreateObject(10, 20, 80, 40, fcsRectangle);
    TdxFcObject* second = view.CreateObject(200, 30, 90, 50, fcsEllipse);
    first->SetFillColor(kRed);
    second->SetFillColor(kBlue);
    first->SetText("甲");
    second->SetText("乙");
    first->SetSelected(true);
    second->SetSelected(true);

    ActivityValues v = ReadActivity(*first);
    EXPECT_EQ(v.fillColor, kRed);
    EXPECT_EQ(v.width, 80);
    EXPECT_EQ(v.flowStyle, 1) << "a new activity is OR";
    v.width = 120;
    v.fillColor = kBlue;  // changed but not marked: not written
    v.textPosition = 5;   // 右: horizontal 2, vertical 1
    v.edgeSides = 2 | 8;
    v.approvers = {{"张三", "zs1"}};
    ChangeMarks marks;
    marks.Mark("seWidth");
    marks.Mark("cbTextPosition");
    marks.Mark("cbLeft");
    marks.Mark("ListUser");
    WriteActivity(view, v, marks);
    for (TdxFcObject* obj : {first, second}) {
        EXPECT_EQ(obj->Width(), 120);
        EXPECT_EQ(obj->TextHorzPos(), 2);
        EXPECT_EQ(obj->TextVertPos(), 1);
        EXPECT_EQ(obj->EdgeSides(), 10) << "any border box marked writes all ten as one value";
        EXPECT_EQ(obj->EdgeStyle(), 0);
        ASSERT_EQ(obj->ApproverCount(), 1);
        EXPECT_EQ(obj->Approvers()[0].userCode, "zs1");
    }
    EXPECT_EQ(first->FillColor(), kRed);
    EXPECT_EQ(second->FillColor(), kBlue);
    EXPECT_EQ(second->Height(), 50);
    EXPECT_EQ(second->Left(), 200);
    EXPECT_EQ(second->Shape(), fcsEllipse);
    EXPECT_EQ(second->Text(), "乙");

    // An image chosen without an image list changes nothing; cleared it is -1.
    v.imageIndex = 2;
    marks.Clear();
    marks.Mark("lwImage");
    WriteActivity(view, v, marks);
    EXPECT_EQ(first->ImageIndex(), -1);
}

TEST(ActivityProperties, ChecksOfOk)
{
    const std::vector<TUserData> one{{"u1", "u1"}};
    struct Case {
        const char* what;
        int kind;
        bool dataDept, userDept;
        std::vector<TUserData> approvers;
        QString text;
        QString refused;
    };
    const Case cases[] = {
        {"both departments", 0, true, true, one, "审批", kBothDepartmentsText},
        {"both departments on a start object", 1, true, true, {}, "S", kBothDepartmentsText},
        {"an activity without approvers", 0, false, false, {}, "审批", kNoApproverText},
        {"a start object without approvers", 1, false, false, {}, "S", {}},
        {"an end object without approvers", 2, false, false, {}, "E", {}},
        {"one department and an approver", 0, true, false, one, "审批 1", {}},
        {"a character GBK cannot hold", 0, false, false, one, "审批😀", kUnsavableText},
        {"a terminate object's text likewise", 3, false, false, {}, "T😀", kUnsavableText},
    };
    for (const Case& c : cases) {
        ActivityValues v;
        v.dataDept = c.dataDept;
        v.userDept = c.userDept;
        v.approvers = c.approvers;
        v.text = c.text;
        EXPECT_EQ(CheckActivity(c.kind, v), c.refused) << c.what;
    }
    EXPECT_FALSE(HasUnsavableChars(""));
    EXPECT_FALSE(HasUnsavableChars("a€·—"));
    EXPECT_TRUE(HasUnsavableChars("ẞ"));
}

TEST(ActivityProperties, ActivitiesNamedLikeTheMarkersGetABlank)
{
    struct Case {
        int kind;
        QString text, stored;
    };
    const Case cases[] = {{0, "S", "S "}, {0, "E", "E "}, {0, "T", "T "}, {0, "s", "s"},  {0, "S1", "S1"},
                          {0, "S ", "S "}, {1, "S", "S"},  {2, "E", "E"},  {3, "T", "T"}};
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(SpaceReservedText(c.kind, text), c.stored != c.text) << c.kind << ' ' << c.text.toStdString();
        EXPECT_EQ(text, c.stored);
    }
}

TEST(ActivityProperties, CaptionsAndPickerModes)
{
    EXPECT_EQ(ActivityCaption(0), "活动");
    EXPECT_EQ(ActivityCaption(1), "开始");
    EXPECT_EQ(ActivityCaption(2), "结束");
    EXPECT_EQ(ActivityCaption(3), "终止");
    EXPECT_EQ(ApproverModeFor(false, false), kAllUsers);
    EXPECT_EQ(ApproverModeFor(true, false), kFlowFondsApprovers);
    EXPECT_EQ(ApproverModeFor(false, true), kAllApprovers);
}

TEST(ApproverList, UsersAreMatchedByCode)
{
    std::vector<TUserData> list{{"张三", "zs1"}};
    EXPECT_EQ(AddApprovers(list, {{"张三", "zs2"}, {"张三", "zs1"}, {"u1", "u1"}}), 2);
    EXPECT_EQ(AddApprovers(list, {{"u1", "u1"}}), 0);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1].userCode, "zs2");
    EXPECT_EQ(list[2].userCode, "u1");

    // Shown and stored in pinyin order (王 wang before 张 zhang), namesakes as they came.
    list.insert(list.begin(), TUserData{"王雷", "wl"});
    list.push_back({"李芳", "lf"});
    SortApprovers(list);
    QStringList order;
    for (const TUserData& u : list)
        order << u.userCode;
    EXPECT_EQ(order, (QStringList{"lf", "wl", "zs1", "zs2", "u1"}));
}

// A → B with bend-free line; start arrow of kind 1 (an arrow) sized 12 × 8, end arrow 6 × 14.
struct ConnChart {
    TWfView view;
    TdxFcObject* a;
    TdxFcObject* b;
    std::vector<TdxFcConnection*> conns;
    ConnChart(int count = 1)
    {
        a = view.CreateObject(10, 10, 80, 40, fcsRectangle);
        b = view.CreateObject(300, 10, 80, 40, fcsRectangle);
        for (int i = 0; i < count; ++i) {
            TdxFcConnection* c = view.CreateConnection(a, b, 4 + i, 12);
            c->SourceArrow().SetKind(fcaArrow);
            c->SourceArrow().SetWidth(12);
            c->SourceArrow().SetHeight(8);
            c->DestArrow().SetKind(fcaArrow);
            c->DestArrow().SetWidth(6);
            c->DestArrow().SetHeight(14);
            c->SetSelected(true);
            conns.push_back(c);
        }
    }
};

TEST(ConnectionProperties, ArrowListsMapToKinds)
{
    struct Case {
        int kind, startEntry, endEntry;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{2, 1, 2}, Case{3, 2, 3}}) {
        EXPECT_EQ(StartEntryOfKind(c.kind), c.startEntry) << c.kind;
        EXPECT_EQ(EndEntryOfKind(c.kind), c.endEntry) << c.kind;
    }
    EXPECT_EQ(StartKindOfEntry(0), fcaNone);
    EXPECT_EQ(StartKindOfEntry(1), fcaEllipse);
    EXPECT_EQ(StartKindOfEntry(2), fcaRectangle);
    EXPECT_EQ(EndKindOfEntry(1), fcaArrow);
    EXPECT_EQ(StartArrowEntries(), (QStringList{"无", "椭圆", "矩形"}));
    EXPECT_EQ(EndArrowEntries(), (QStringList{"无", "箭头"}));
}

TEST(ConnectionProperties, FillingShowsStartWidthEndHeightAndPointsInRange)
{
    ConnChart f;
    const ConnectionValues v = ReadConnection(*f.conns[0]);
    EXPECT_EQ(v.startEntry, 0) << "an arrow at the start shows 无";
    EXPECT_EQ(v.endEntry, 1);
    EXPECT_EQ(v.startSize, 12);
    EXPECT_EQ(v.endSize, 14);
    EXPECT_EQ(v.startPoint, 4);
    EXPECT_EQ(v.endPoint, 12);
    EXPECT_EQ(v.lineWidth, 1);
}

TEST(ConnectionProperties, WidthAlwaysTheRestOnlyWhenMarked)
{
    ConnChart f(3);
    ConnectionValues v = ReadConnection(*f.conns[0]);
    v.lineWidth = 4;
    v.endPoint = 9;
    v.startPoint = 0;  // not marked
    v.startEntry = 0;  // 无, not marked: the arrow of kind 1 stays
    ChangeMarks marks;
    marks.Mark("seDPoint");
    const QPoint sourceEnd = f.conns[1]->DisplayPoints().front();
    WriteConnection(f.view, v, marks);
    for (TdxFcConnection* c : f.conns) {
        EXPECT_EQ(static_cast<TWfConnG*>(c)->LineWidth(), 4);
        EXPECT_EQ(c->DestPoint(), 9);
        EXPECT_EQ(c->DestObject(), f.b);
        EXPECT_EQ(c->SourceObject(), f.a);
        EXPECT_EQ(c->SourceArrow().Kind(), fcaArrow);
        EXPECT_EQ(c->DestArrow().Height(), 14);
    }
    EXPECT_EQ(f.conns[1]->SourcePoint(), 5) << "the source end of each connection stays where it was";
    EXPECT_EQ(f.conns[1]->DisplayPoints().front(), sourceEnd);

    v.startEntry = 1;  // 椭圆
    v.startSize = 300;
    v.endSize = 20;
    marks.Clear();
    marks.Mark("cbSArrowStyle");
    marks.Mark("seSArrowSize");
    marks.Mark("seDArrowSize");
    WriteConnection(f.view, v, marks);
    for (TdxFcConnection* c : f.conns) {
        EXPECT_EQ(c->SourceArrow().Kind(), fcaEllipse);
        EXPECT_EQ(c->SourceArrow().Width(), 255) << "a size is a byte";
        EXPECT_EQ(c->SourceArrow().Height(), 255);
        EXPECT_EQ(c->DestArrow().Width(), 20);
        EXPECT_EQ(c->DestArrow().Height(), 20);
    }
}

}  // namespace
}  // namespace pelor::test
