// SPDX-License-Identifier: GPL-3.0-or-later
// The design logic without widgets: handles, bands, alignment and spacing, the test window's
// layout, and a design driven with mouse calls in view coordinates.
#include "views/DesignGeometry.h"
#include "views/PropertyRows.h"
#include "views/ViewDesign.h"
#include "views/ViewMessages.h"
#include "views_fixture.h"

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::views;
using namespace pelor::test;

namespace {

// Checks the view designer from its pure functions up to a whole design. The first tests pass
// plain bounds, points and property rows to free functions and compare the results with worked
// numbers. The DesignTest cases then build a ViewDesign over a database document and drive it with
// mouse calls, selections and command codes. The design talks back through a fake property panel,
// callbacks for tool and caption, and the fixture's prompter, so the tests observe it there and in
// the ViewModified mark. That mark is sticky, so tests reset it before the step they measure.
TEST(DesignGeometry, HandlesAndTheirCursors)
{
    // Coordinates are inclusive, so this is 100 × 20 pixels. The squares are five pixels wide:
    // handle 1 covers 5-9 on both axes, handle 2 covers x 57-61 (M - 5 to M - 1), and handle 8
    // covers 110-114 × 30-34.
    const TBounds b{10, 10, 109, 29};  // M = 62, N = 22
    struct Case {
        QPoint p;
        int handle;
        Qt::CursorShape cursor;
    } cases[] = {
        {{5, 5}, 1, Qt::SizeFDiagCursor},   {{9, 9}, 1, Qt::SizeFDiagCursor},
        {{10, 9}, 0, Qt::ArrowCursor},      {{57, 7}, 2, Qt::SizeVerCursor},
        {{110, 5}, 3, Qt::SizeBDiagCursor}, {{7, 19}, 4, Qt::SizeHorCursor},
        {{112, 20}, 5, Qt::SizeHorCursor},  {{5, 30}, 6, Qt::SizeBDiagCursor},
        {{60, 34}, 7, Qt::SizeVerCursor},   {{114, 34}, 8, Qt::SizeFDiagCursor},
        {{115, 35}, 0, Qt::ArrowCursor},    {{50, 20}, 0, Qt::ArrowCursor},
    };
    // The points sit on the outermost pixels of the squares or just past them: (114, 34) is the
    // last pixel of handle 8 and (115, 35) already misses. Handle 0 stands for no handle and must
    // give the plain arrow, also inside the component.
    for (const Case& c : cases) {
        EXPECT_EQ(HandleAt(b, c.p), c.handle) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(HandleCursor(HandleAt(b, c.p)), c.cursor) << c.p.x() << "," << c.p.y();
    }
    // Squares of a tiny rectangle overlap: the higher number wins.
    const TBounds tiny{10, 10, 11, 11};  // handle 1 x 5-9, 2 x 8-12, 3 x 12-16
    // x = 8 lies in both handle 1 (5-9) and handle 2 (8-12), and x = 12 in both 2 and 3. Testing
    // the handles in ascending order and stopping at the first hit would give the wrong answer for
    // these two points.
    EXPECT_EQ(HandleAt(tiny, {8, 7}), 2);
    EXPECT_EQ(HandleAt(tiny, {12, 7}), 3);
    EXPECT_EQ(HandleAt(tiny, {6, 7}), 1);
}

TEST(DesignGeometry, BandReachesTwoPixelsAcrossAndOneDown)
{
    // The cases pair up around each limit. A band from the left needs Right >= 52 (50 + 2), one
    // from the right needs Left <= 98 (100 - 2); vertically Bottom >= 51 and Top <= 69 are enough.
    // The last case is a band lying wholly inside the component, which takes it too.
    const TBounds comp{50, 50, 100, 70};
    struct Case {
        TBounds band;
        bool takes;
    } cases[] = {
        {{0, 0, 51, 200}, false},   {{0, 0, 52, 200}, true},    {{98, 0, 200, 200}, true},
        {{99, 0, 200, 200}, false}, {{0, 0, 200, 50}, false},   {{0, 0, 200, 51}, true},
        {{0, 69, 200, 200}, true},  {{0, 70, 200, 200}, false}, {{60, 55, 70, 60}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BandTakes(c.band, comp), c.takes)
            << c.band.Left << " " << c.band.Top << " " << c.band.Right << " " << c.band.Bottom;
    // The two corners may come in either order; the result has the smaller coordinates as Left and
    // Top.
    EXPECT_EQ(BandBounds({90, 80}, {10, 20}), (TBounds{10, 20, 90, 80}));
}

TEST(DesignGeometry, ResizeByEveryHandleAndOrdering)
{
    const TBounds start{10, 10, 50, 30};
    // The point lies beyond the right and bottom edges, so handles that move Left or Top produce
    // crossed bounds such as {70, 40, 50, 30}. ResizeByHandle must leave them crossed; putting the
    // edges in order is the separate job of Ordered.
    const QPoint p{70, 40};
    const TBounds expect[] = {
        {70, 40, 50, 30}, {10, 40, 50, 30}, {10, 40, 70, 30}, {70, 10, 50, 30},
        {10, 10, 70, 30}, {70, 10, 50, 40}, {10, 10, 50, 40}, {10, 10, 70, 40},
    };
    // A fresh copy per handle keeps one resize from feeding the next. Handles 1-3 move the top
    // edge, 6-8 the bottom edge, 1, 4 and 6 the left, and 3, 5 and 8 the right.
    for (int h = 1; h <= 8; ++h) {
        TBounds b = start;
        ResizeByHandle(b, h, p);
        EXPECT_EQ(b, expect[h - 1]) << h;
    }
    EXPECT_EQ(Ordered({70, 40, 50, 30}), (TBounds{50, 30, 70, 40}));
}

// Three records for the alignment tests. sel() hands out pointers to the members, so the struct
// must outlive the call that uses them, and it lists a first, which makes a the reference for
// operations 1 to 6.
struct Three {
    TComponentRecord a{etEdit}, b{etEdit}, c{etEdit};
    std::vector<TComponentRecord*> sel() { return {&a, &b, &c}; }
};

TEST(DesignGeometry, AlignmentKeepsTheReferenceAndTheSizes)
{
    // Reference 100-199 × 100-119; the others 0-49 × 0-9 and 300-309 × 300-339.
    struct Case {
        // Operations 1-3 match left edges, horizontal centres and right edges; 4-6 do the same for
        // top, middle and bottom. Centring by size: b is 50 wide, so Left = 100 + (100 - 50) / 2 =
        // 125. c is 40 high against 20, so its Top becomes 100 + (20 - 40) / 2 = 90, above the
        // reference.
        int op;
        TBounds b, c;
    } cases[] = {
        {1, {100, 0, 149, 9}, {100, 300, 109, 339}},
        {2, {125, 0, 174, 9}, {145, 300, 154, 339}},
        {3, {150, 0, 199, 9}, {190, 300, 199, 339}},
        {4, {0, 100, 49, 109}, {300, 100, 309, 139}},
        {5, {0, 105, 49, 114}, {300, 90, 309, 129}},
        {6, {0, 110, 49, 119}, {300, 80, 309, 119}},
    };
    for (const Case& k : cases) {
        // New records per operation, because AlignBounds changes the bounds in place.
        Three t;
        t.a.Bounds = {100, 100, 199, 119};
        t.b.Bounds = {0, 0, 49, 9};
        t.c.Bounds = {300, 300, 309, 339};
        ASSERT_TRUE(AlignBounds(t.sel(), k.op));
        EXPECT_EQ(t.a.Bounds, (TBounds{100, 100, 199, 119})) << k.op;
        EXPECT_EQ(t.b.Bounds, k.b) << k.op;
        EXPECT_EQ(t.c.Bounds, k.c) << k.op;
    }
}

TEST(DesignGeometry, EqualSpacingMovesOnlyTheMiddle)
{
    Three t;
    // The order comes from the positions, not from the selection: the lefts sort to 10, 20, 50, so
    // c is the middle one although it is passed last. The step is (50 - 10) / 2 = 20 and c moves
    // to 30 with its width of 20 kept.
    t.a.Bounds = {10, 0, 19, 9};
    t.b.Bounds = {50, 5, 59, 14};
    t.c.Bounds = {20, 7, 39, 16};
    ASSERT_TRUE(AlignBounds(t.sel(), 7));
    EXPECT_EQ(t.a.Bounds, (TBounds{10, 0, 19, 9}));
    EXPECT_EQ(t.b.Bounds, (TBounds{50, 5, 59, 14}));
    EXPECT_EQ(t.c.Bounds, (TBounds{30, 7, 49, 16}));
    // Vertical spacing with the tops 0, 5, 7: step 3, the middle one (5) goes to 3.
    ASSERT_TRUE(AlignBounds(t.sel(), 8));
    // The step is the integer part of 7 / 2. Here b is the middle one, while c, the middle one
    // across, is now an outer one and stays.
    EXPECT_EQ(t.b.Bounds.Top, 3);
    EXPECT_EQ(t.c.Bounds.Top, 7);
    // No room: all lefts equal.
    Three same;
    for (auto* c : same.sel())
        c->Bounds = {5, 5, 10, 10};
    // The false result tells the caller that nothing was aligned.
    EXPECT_FALSE(AlignBounds(same.sel(), 7));
}

TEST(DesignGeometry, OneComponentOrAnUnknownOperationDoesNothing)
{
    TComponentRecord a{etEdit};
    a.Bounds = {3, 4, 5, 6};
    // All eight known operations need at least two components; with one they report false and
    // leave the bounds alone.
    for (int op = 1; op <= 8; ++op)
        EXPECT_FALSE(AlignBounds({&a}, op));
    EXPECT_EQ(a.Bounds, (TBounds{3, 4, 5, 6}));
    TComponentRecord b{etEdit};
    // Two components would be enough here, so it is the number 9 that gets refused.
    EXPECT_FALSE(AlignBounds({&a, &b}, 9));
}

TEST(DesignGeometry, TestWindowLayout)
{
    // Narrow form: the buttons decide the width (3 × 75 + 25).
    TestWindowLayout l = LayOutTestWindow({100, 50}, {QSize(75, 25), QSize(75, 25), QSize(75, 25)});
    // The form keeps its own size and sits 5 pixels in from the left and top of the client area.
    EXPECT_EQ(l.form, QRect(5, 5, 100, 50));
    EXPECT_EQ(l.client.width(), 250);
    // Buttons are placed from the right: 250 - 10 - 75 = 165, then 5 pixels of gap per button
    // gives 85 and 5. Their top is 5 + 50 + 5 = 60, and another 5 below them makes the client
    // height 60 + 25 + 5 = 90.
    EXPECT_EQ(l.buttons[2], QRect(165, 60, 75, 25));
    EXPECT_EQ(l.buttons[1], QRect(85, 60, 75, 25));
    EXPECT_EQ(l.buttons[0], QRect(5, 60, 75, 25));
    EXPECT_EQ(l.client.height(), 90);
    // Wide form: its width + 15.
    l = LayOutTestWindow({400, 50}, {QSize(75, 25), QSize(75, 25), QSize(75, 25)});
    EXPECT_EQ(l.client.width(), 415);
    // QRect::right() is the last pixel inside, hence the + 1. The row ends 10 pixels before the
    // client edge, 415 - 10 = 405, so in a wide form the buttons stay at the right.
    EXPECT_EQ(l.buttons[2].right() + 1, 405);
}

TEST(PropertyRows, CommitRules)
{
    TPropertyList list;
    TPropertyRecord& number = list.Add(99, rtInteger, QStringLiteral("数"));
    number.RowText = QStringLiteral("7");
    // The result says whether the stored text changed, not whether the input was a number. "abc"
    // becomes "0" and replaces "7", so it is true; "x" becomes "0" again, so the next call is
    // false.
    EXPECT_TRUE(CommitRowText(number, QStringLiteral("abc")));
    EXPECT_EQ(number.RowText, QStringLiteral("0"));
    EXPECT_FALSE(CommitRowText(number, QStringLiteral("x")));
    // Surrounding blanks are dropped before the comparison and the store.
    EXPECT_TRUE(CommitRowText(number, QStringLiteral(" 12 ")));
    EXPECT_EQ(number.RowText, QStringLiteral("12"));
    EXPECT_FALSE(CommitRowText(number, QStringLiteral("12")));

    TPropertyRecord& text = list.Add(piName, rtText, QStringLiteral("名称"));
    text.RowText = QStringLiteral("A");
    EXPECT_FALSE(CommitRowText(text, QStringLiteral("A")));
    EXPECT_TRUE(CommitRowText(text, QStringLiteral("B")));
    EXPECT_EQ(text.RowText, QStringLiteral("B"));

    TComponentRecord c{etLabel};
    // Set to 1 first, so that choosing 1 below is no change and choosing 3 is one.
    c.setAlign(1);
    TPropertyRecord& align = *c.Props.FindRow(piAlign);
    EXPECT_EQ(RowValueText(align, &c), QStringLiteral("向左对齐"));
    EXPECT_FALSE(CommitRowChoice(align, &c, 1));
    EXPECT_TRUE(CommitRowChoice(align, &c, 3));
    EXPECT_EQ(c.Align(), 3);
    // Differs from the current 3 and is still refused, so false here means that the choice is not
    // accepted.
    EXPECT_FALSE(CommitRowChoice(align, &c, 4));
    // A text row is no list.
    EXPECT_FALSE(CommitRowChoice(text, &c, 0));
}

// ---- a design on the test database ----------------------------------------------------------

class FakePanel : public PropertyPanel {
public:
    bool IsVisible() const override { return visible; }
    bool IsShowing() const override { return showing; }
    TComponentRecord* Associated() const override { return comp; }
    // A null component is a valid association: the panel then shows the rows of the view itself.
    // That is why showing is kept apart from comp, which is null both in this state and after
    // Clear().
    void Associate(TComponentRecord* c) override
    {
        showing = true;
        comp = c;
        ++associations;
    }
    void Clear() override
    {
        showing = false;
        comp = nullptr;
        ++clears;
    }
    bool visible = true;
    bool showing = false;
    TComponentRecord* comp = nullptr;
    // Counts calls, so a test can tell a repeated association with the same component from none at
    // all.
    int associations = 0;
    int clears = 0;
};

class DesignTest : public ViewsDb {
protected:
    void SetUp() override
    {
        ViewsDb::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before ctx is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        ctx->CurLib.Code = QStringLiteral("1");
        ctx->CurLib.LibType = ltLibFile;
        d = std::make_unique<ViewDesign>(std::make_unique<ViewDocument>(*ctx, QStringLiteral("1"), ltLibFile));
        d->Panel = &panel;
        // The design does not keep the tool itself: it asks for it here and sets it back through
        // the next callback after making a component.
        d->CurrentTool = [this] { return tool; };
        d->SetCurrentTool = [this](int t) { tool = t; };
        d->CaptionChanged = [this](const QString& c) { caption = c; };
    }
    // Creates a component without the mouse. The reference stays usable while others are added or
    // the order changes, since the list holds pointers to the records.
    TComponentRecord& add(int kind, const TBounds& b) { return d->CreateComponent(kind, b); }
    // Goes through a halfway point, so a move or resize that added up its steps wrongly would show
    // in the final bounds. The second argument of MouseMove is the client area the mouse is kept
    // in, large enough here not to interfere unless a test leaves it.
    void drag(QPoint from, QPoint to, MouseMods mods = {})
    {
        d->MouseDown(from, mods);
        d->MouseMove((from + to) / 2, {1000, 1000});
        d->MouseMove(to, {1000, 1000});
        d->MouseUp(to);
    }
    void click(QPoint at, MouseMods mods = {})
    {
        d->MouseDown(at, mods);
        d->MouseUp(at);
    }

    std::unique_ptr<ViewDesign> d;
    FakePanel panel;
    int tool = etGeneral;
    QString caption;
};

TEST_P(DesignTest, AClickWithAToolMakesAHundredByTwenty)
{
    tool = etEdit;
    click({30, 40});
    ASSERT_EQ(d->Components().size(), 1u);
    TComponentRecord& c = *d->Components()[0];
    EXPECT_EQ(c.Bounds, (TBounds{30, 40, 130, 60}));
    EXPECT_EQ(c.Name(), QStringLiteral("EDIT1"));
    EXPECT_EQ(c.InitValue(), QString());
    EXPECT_FALSE(c.isReadonly());
    // Making a component gives the tool back, so the test has to set it again before the next one.
    EXPECT_EQ(tool, etGeneral);
    EXPECT_EQ(d->CurrentComp(), &c);
    EXPECT_EQ(panel.comp, &c);
    EXPECT_TRUE(d->ViewModified());
    // The counters are per kind; labels and buttons take the name as caption.
    tool = etLabel;
    // Dragged from right to left: the corners are ordered into {150, 10, 200, 30}, and a real drag
    // sets the size instead of the fixed 100 × 20.
    drag({200, 10}, {150, 30});
    tool = etEdit;
    click({300, 300});
    tool = etButton;
    click({400, 300});
    ASSERT_EQ(d->Components().size(), 4u);
    EXPECT_EQ(d->Components()[1]->Name(), QStringLiteral("LABEL1"));
    EXPECT_EQ(d->Components()[1]->Caption(), QStringLiteral("LABEL1"));
    EXPECT_EQ(d->Components()[1]->Bounds, (TBounds{150, 10, 200, 30}));
    EXPECT_EQ(d->Components()[2]->Name(), QStringLiteral("EDIT2"));
    EXPECT_EQ(d->Components()[3]->Caption(), QStringLiteral("BUTTON1"));
}

TEST_P(DesignTest, ABandSelectsTheSameWhicheverWayItIsDragged)
{
    TComponentRecord& a = add(etEdit, {10, 10, 60, 30});
    TComponentRecord& b = add(etEdit, {100, 10, 150, 30});
    add(etEdit, {10, 100, 60, 120});
    // b starts at 100 and a band needs to reach 102 to take it.
    drag({5, 5}, {101, 40});  // reaches only 1 pixel into b
    EXPECT_EQ(d->Selection(), (std::vector<TComponentRecord*>{&a}));
    drag({200, 40}, {5, 5});
    const auto leftward = d->Selection();
    drag({5, 5}, {200, 40});
    // Compares the vectors, so the order of the selection must not depend on the direction either.
    EXPECT_EQ(d->Selection(), leftward);
    EXPECT_EQ(leftward, (std::vector<TComponentRecord*>{&a, &b}));
    // With several selected there is no current component, and the panel falls back to the rows of
    // the view.
    EXPECT_EQ(d->CurrentComp(), nullptr);
    EXPECT_EQ(panel.comp, nullptr);
}

TEST_P(DesignTest, ShiftAndCtrlBuildTheSelectionAndSeveralMoveTogether)
{
    TComponentRecord& a = add(etEdit, {10, 10, 60, 30});
    TComponentRecord& b = add(etEdit, {100, 10, 150, 30});
    click({20, 20});
    click({120, 20}, {true, false});
    EXPECT_EQ(d->Selection(), (std::vector<TComponentRecord*>{&a, &b}));
    // Ctrl on a selected one removes it and nothing moves.
    d->MouseDown({120, 20}, {false, true});
    EXPECT_EQ(d->State(), MouseState::Idle);
    d->MouseMove({140, 40}, {1000, 1000});
    d->MouseUp({140, 40});
    EXPECT_EQ(b.Bounds, (TBounds{100, 10, 150, 30}));
    EXPECT_EQ(d->Selection(), (std::vector<TComponentRecord*>{&a}));
    // Ctrl on an unselected component adds it, which restores both for the drag below.
    click({120, 20}, {false, true});
    // Dragging a selected one drags the whole selection; the mouse is kept in the client area.
    drag({20, 20}, {25, 35});
    EXPECT_EQ(a.Bounds, (TBounds{15, 25, 65, 45}));
    EXPECT_EQ(b.Bounds, (TBounds{105, 25, 155, 45}));
    // The press is at x = 20, 5 pixels right of the edge of a at 15. The mouse is held at x = 0
    // instead of -50, so a moves by -20 and ends at -5; the component itself may leave the area.
    d->MouseDown({20, 30}, {});
    d->MouseMove({-50, 30}, {1000, 1000});
    d->MouseUp({-50, 30});
    EXPECT_EQ(a.Bounds.Left, -5);
}

TEST_P(DesignTest, MovingResizingAndLayeringMarkTheViewModified)
{
    TComponentRecord& a = add(etEdit, {10, 10, 60, 30});
    TComponentRecord& b = add(etLabel, {100, 10, 150, 30});
    // Selecting can set the mark by itself because the panel changes, so the mark is reset only
    // after this click.
    click({20, 20});
    d->Doc().ViewModified = false;
    click({20, 20});  // a press without a move changes nothing
    EXPECT_FALSE(d->ViewModified());
    drag({20, 20}, {30, 20});
    EXPECT_TRUE(d->ViewModified());
    // Handle 8 of a (20-70 × 10-30) at (71-75, 31-35); dragged past the opposite corner.
    d->Doc().ViewModified = false;
    d->MouseDown({73, 33}, {});
    EXPECT_EQ(d->State(), MouseState::Resizing);
    EXPECT_EQ(d->CursorAt({73, 33}), Qt::SizeFDiagCursor);
    d->MouseMove({5, 5}, {1000, 1000});
    d->MouseUp({5, 5});
    // Handle 8 moves Right and Bottom to 5, which gives {20, 10, 5, 5}; the bounds end up ordered.
    EXPECT_EQ(a.Bounds, (TBounds{5, 5, 20, 10}));
    EXPECT_TRUE(d->ViewModified());
    d->Doc().ViewModified = false;
    d->SendSelectionToBack();  // already first
    // Layering sets the mark even if the order stays as it was.
    EXPECT_TRUE(d->ViewModified());
    d->BringSelectionToFront();
    // The last component in the list is the front one, the first is the back one.
    EXPECT_EQ(d->Components().back().get(), &a);
    EXPECT_EQ(d->Components().front().get(), &b);
}

TEST_P(DesignTest, LayeringKeepsTheRelativeOrderOfSeveral)
{
    TComponentRecord& a = add(etEdit, {0, 0, 9, 9});
    TComponentRecord& b = add(etEdit, {20, 0, 29, 9});
    TComponentRecord& c = add(etEdit, {40, 0, 49, 9});
    TComponentRecord& e = add(etEdit, {60, 0, 69, 9});
    // Selected as c, then a, against their order in the list. Both layering calls must follow the
    // list order, so a stays before c.
    d->SetSelection({&c, &a});
    d->BringSelectionToFront();
    std::vector<TComponentRecord*> order;
    for (auto& x : d->Components())
        order.push_back(x.get());
    EXPECT_EQ(order, (std::vector<TComponentRecord*>{&b, &e, &a, &c}));
    d->SendSelectionToBack();
    order.clear();
    for (auto& x : d->Components())
        order.push_back(x.get());
    EXPECT_EQ(order, (std::vector<TComponentRecord*>{&a, &c, &b, &e}));
}

TEST_P(DesignTest, DeleteClearsThePropertyWindowThatShowedIt)
{
    add(etEdit, {10, 10, 60, 30});
    add(etEdit, {100, 10, 150, 30});
    click({20, 20});
    ASSERT_NE(panel.comp, nullptr);
    d->DeleteSelection();
    EXPECT_EQ(panel.clears, 1);
    EXPECT_EQ(panel.comp, nullptr);
    EXPECT_EQ(d->Components().size(), 1u);
    EXPECT_TRUE(d->Selection().empty());
    // Several deleted while the window already shows the view still mark the view modified.
    add(etEdit, {10, 100, 60, 130});
    drag({0, 0}, {300, 300});
    ASSERT_EQ(d->Selection().size(), 2u);
    // Precondition of the check below: the panel already shows the view, so emptying the selection
    // gives it nothing new. The mark must then come from the deletion itself.
    ASSERT_TRUE(panel.showing && panel.comp == nullptr);
    d->Doc().ViewModified = false;
    d->DeleteSelection();
    EXPECT_TRUE(d->Components().empty());
    EXPECT_TRUE(d->ViewModified());
}

TEST_P(DesignTest, SelectionChangeMarksOnlyWhenThePanelChanges)
{
    TComponentRecord& a = add(etEdit, {10, 10, 60, 30});
    click({20, 20});
    const int before = panel.associations;
    d->Doc().ViewModified = false;
    // Same component in a visible panel: no new association and no mark.
    d->SetSelection({&a});
    EXPECT_EQ(panel.associations, before);
    EXPECT_FALSE(d->ViewModified());
    // A hidden panel does not count as up to date, even with the right component, so the same
    // selection is associated again and marks the view.
    panel.visible = false;
    d->SetSelection({&a});
    EXPECT_EQ(panel.associations, before + 1);
    EXPECT_TRUE(d->ViewModified());
}

TEST_P(DesignTest, AlignmentMarksModifiedOnlyWhenItRuns)
{
    TComponentRecord& a = add(etEdit, {10, 10, 60, 30});
    TComponentRecord& b = add(etEdit, {100, 50, 150, 70});
    d->SetSelection({&a});
    d->Doc().ViewModified = false;
    // The result tells whether the code is a known command, not whether it did anything: with one
    // component selected these codes return true and move nothing.
    for (int code : {1, 2, 3, 4, 5, 6, 9, 10})
        EXPECT_TRUE(RunDesignCommand(*d, code));
    EXPECT_EQ(a.Bounds, (TBounds{10, 10, 60, 30}));
    EXPECT_FALSE(d->ViewModified());
    // The first in the selection is the reference, so b stays and a goes to its left edge at 100.
    d->SetSelection({&b, &a});
    d->Doc().ViewModified = false;
    EXPECT_TRUE(RunDesignCommand(*d, 1));
    EXPECT_EQ(a.Bounds.Left, 100);
    EXPECT_TRUE(d->ViewModified());
    EXPECT_FALSE(RunDesignCommand(*d, 23));
    EXPECT_FALSE(RunDesignCommand(*d, 11));
}

TEST_P(DesignTest, RowsShownPerKindAndForTwoSelected)
{
    struct Case {
        int kind;
        std::vector<int> rows;
    } cases[] = {
        {etLabel, {1, 3, 8, 9, 15, 18, 19, 20, 21}},
        {etEdit, {1, 2, 3, 8, 15, 16, 19, 20, 21, 22}},
        {etMemo, {1, 2, 3, 8, 15, 16, 19, 20, 21, 22}},
        {etComboBox, {1, 2, 3, 8, 12, 13, 15, 16, 19, 20, 21, 22}},
        {etButton, {1, 3, 15, 18, 19, 21}},
        {etDateTime, {1, 2, 3, 8, 15, 16, 17, 20, 21}},
        {etRect, {}},
    };
    for (const Case& k : cases) {
        TComponentRecord& c = add(k.kind, {0, 0, 9, 9});
        // Property numbers in the order in which the rows are shown; the comparison covers order
        // as well as content. A rectangle has no rows at all.
        std::vector<int> ids;
        for (TPropertyRecord* r : d->ShowProperties(&c))
            ids.push_back(r->PropId);
        EXPECT_EQ(ids, k.rows) << k.kind;
    }
    // Null asks for the rows of the view, which is what several selected components lead to.
    const auto view = d->ShowProperties(nullptr);
    ASSERT_EQ(view.size(), 1u);
    EXPECT_EQ(view[0]->RowCaption, QStringLiteral("标题"));
}

TEST_P(DesignTest, ParamLibraryQuestion)
{
    TComponentRecord& c = add(etComboBox, {0, 0, 99, 19});
    c.Props.FindRow(piParamLib)->RowText = QStringLiteral("密级");
    c.setOptionExpr(QStringLiteral("$密级名称"));
    c.ValueField = QStringLiteral("密级名称");
    d->SetSelection({&c});
    const QString question = QStringLiteral(
        "您改变了参数库名称，是否让系统自动清除您针对原参数库所定义的可选项结构？\r"
        "(提示：如果可选项结构中所引用的参数库字段与您新指定的参数库不匹配，将会发生错误。)");
    // No keeps the option text.
    c.Props.FindRow(piParamLib)->RowText = QStringLiteral("保管期限");
    // The answer has to be queued before the call, because the question is asked inside it.
    prompter.queueAnswers({false});
    d->PropertyChanged({piParamLib});
    EXPECT_TRUE(prompter.hasShown(question));
    EXPECT_EQ(c.OptionExpr(), QStringLiteral("$密级名称"));
    EXPECT_EQ(c.ValueField, QStringLiteral("密级名称"));
    // Changed together with the option text: no question.
    prompter.clear();
    d->PropertyChanged({piParamLib, piOptionExpr});
    EXPECT_TRUE(prompter.shown().isEmpty());
    // Yes clears both.
    prompter.queueAnswers({true});
    d->PropertyChanged({piParamLib});
    EXPECT_EQ(c.OptionExpr(), QString());
    EXPECT_EQ(c.ValueField, QString());
    // Without option text nothing is asked.
    prompter.clear();
    // The option text is empty since the Yes above, so a further change of the library has nothing
    // to clear.
    d->PropertyChanged({piParamLib});
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_P(DesignTest, ViewRowsChangeCaptionAndQuery)
{
    // Nothing is selected and the panel shows the view, so the changed rows are taken as those of
    // the view and not of a component.
    panel.Associate(nullptr);
    d->Doc().View().setCaption(QStringLiteral("案卷录入"));
    d->Doc().ViewModified = false;
    d->PropertyChanged({piCaption});
    EXPECT_EQ(caption, QStringLiteral("案卷录入"));
    EXPECT_TRUE(d->ViewModified());

    d->Doc().View().SqlLines() = QStringList{QStringLiteral("SELECT TITLE AS \"题名\" FROM D_FILE1")};
    EXPECT_EQ(d->SourceFields(), QStringList{QStringLiteral("题名")});
    d->Doc().View().setAlias(QStringLiteral("A"));
    d->Doc().View().SqlLines() = QStringList{QStringLiteral("SELECT RQ AS \"日期\", BZ AS \"备注\" FROM D_FILE1")};
    // A new query drops the alias and refreshes the field names. The columns differ from those of
    // the first query, so a list kept from it would fail the checks below.
    d->PropertyChanged({piSql});
    EXPECT_EQ(d->Doc().View().Alias(), QString());
    EXPECT_EQ(d->SourceFields(), (QStringList{QStringLiteral("日期"), QStringLiteral("备注")}));
    EXPECT_EQ(d->Doc().View().FieldNames(), (QStringList{QStringLiteral("日期"), QStringLiteral("备注")}));
}

TEST_P(DesignTest, SourceFieldsAddTheVolumeViewsColumns)
{
    defineTable(QStringLiteral("D_VOL1"), {
        {"DID", "ID", 3, 0, 1, 1, 1, 21, 0},
        {"AJH", "案卷号", 1, 20, 0, 0, 0, 0, 0},
    });
    TViewRecord vol;
    vol.Context = ctx.get();
    vol.ViewLibType = ltLibVol;
    vol.SqlLines() = QStringList{QStringLiteral("SELECT AJH AS \"案卷号\" FROM D_VOL1")};
    vol.setCaption(QStringLiteral("卷"));
    // The design can reach this view only through the database, so it has to be stored under the
    // same library code before SourceFields is called.
    ASSERT_TRUE(SaveViewDef(*ctx, QStringLiteral("1"), ltLibVol, vol, {}));
    // Turns on the volume columns. They follow the view's own ones and carry the prefix %当前卷%. to
    // tell them apart.
    d->Doc().HasVol = true;
    d->Doc().View().SqlLines() = QStringList{QStringLiteral("SELECT TITLE AS \"题名\" FROM D_FILE1")};
    EXPECT_EQ(d->SourceFields(), (QStringList{QStringLiteral("题名"), QStringLiteral("%当前卷%.案卷号")}));

    // A query that cannot be opened gives none and says so.
    auto broken = std::make_unique<ViewDesign>(std::make_unique<ViewDocument>(*ctx, QStringLiteral("1"), ltLibFile));
    broken->Doc().View().SqlLines() = QStringList{QStringLiteral("SELECT NOSUCH FROM D_FILE1")};
    EXPECT_TRUE(broken->SourceFields().isEmpty());
    EXPECT_TRUE(prompter.texts().join(QString()).contains(QStringLiteral("无法打开数据表 (SQL语句:")));
}

TEST_P(DesignTest, SaveIfModifiedAsksAndSaves)
{
    // False without a design and also after a No; true if there was nothing to save or the save
    // went through.
    EXPECT_FALSE(SaveIfModified(nullptr, prompter));
    d->Doc().ViewModified = false;
    EXPECT_TRUE(SaveIfModified(d.get(), prompter));
    EXPECT_TRUE(prompter.shown().isEmpty());
    tool = etEdit;
    click({10, 10});
    prompter.queueAnswers({false});
    EXPECT_FALSE(SaveIfModified(d.get(), prompter));
    EXPECT_TRUE(prompter.hasShown(QStringLiteral("录入界面已经被修改过了，保存吗？")));
    // The No must leave the database untouched. The mark stays set as well, which is why the next
    // call asks again.
    EXPECT_FALSE(ViewExists(*ctx, QStringLiteral("1"), ltLibFile));
    prompter.queueAnswers({true});
    EXPECT_TRUE(SaveIfModified(d.get(), prompter));
    EXPECT_FALSE(d->ViewModified());
    TViewRecord back;
    back.Context = ctx.get();
    back.ViewLibType = ltLibFile;
    TComponentList list;
    ASSERT_TRUE(LoadViewDef(*ctx, QStringLiteral("1"), ltLibFile, back, list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->Name(), QStringLiteral("EDIT1"));
    EXPECT_EQ(back.FocusName, QStringLiteral("EDIT1"));
    // Reloading gives the stored component again and clears the mark.
    d->SetModified();
    // Code 21 reloads. One component afterwards shows that the stored list replaces the current
    // one instead of being added to it. The panel must let go of the old component too.
    EXPECT_TRUE(RunDesignCommand(*d, 21));
    ASSERT_EQ(d->Components().size(), 1u);
    EXPECT_EQ(d->Components()[0]->Bounds, (TBounds{10, 10, 110, 30}));
    EXPECT_FALSE(d->ViewModified());
    EXPECT_EQ(panel.comp, nullptr);
}

// TEST_P bodies run only for an instantiated suite, so a new DesignTest case needs no registration
// of its own beyond this line.
PELOR_BOTH_BACKENDS(DesignTest);

}  // namespace
