// SPDX-License-Identifier: GPL-3.0-or-later
// The band editors' label panel: its geometry as plain rectangles, then the widgets driven with
// the mouse and keys offscreen.
#include "platform/report/forms/LabelGeometry.h"
#include "platform/report/forms/TLabelPanel.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::bandlabels;

namespace {

// Checks the rectangle arithmetic first, with fixed numbers, and then the panel that puts it to
// use. In the widget tests a press goes to a label, a handle or the panel, while the moves and the
// release go to the panel in its own coordinates. Results are read from label geometry, the
// selection and a counter raised by the selection callback. A dragged group moves only its
// outlines until the release, so the order of press, move and release matters. The last test sends
// labels through their stored form and back.
QList<int> lefts(const QList<QRect>& rs)
{
    QList<int> out;
    for (const QRect& r : rs)
        out << r.x();
    return out;
}

class Panel : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(600, 60);
        // The panel comes from the host, so the pointer is valid only as long as the host lives.
        panel = host.labelPanel();
        panel->CreateText = QStringLiteral("表头文字");
        panel->OnSelectionChange = [this](TLabelPanel*) { ++events; };
        // Qt reports a child as visible only when its parents are shown, and several tests ask
        // isVisible() of the handles.
        host.show();
    }
    // Geometry is relative to the parent, so for a label on the panel this is a position that
    // release() can take directly.
    QPoint centre(QWidget* w) const { return w->geometry().center(); }
    // The position is local to the pressed widget. A null point means its centre, and QPoint(0, 0)
    // is null as well.
    void press(QWidget* w, Qt::KeyboardModifiers mods = {}, QPoint at = {})
    {
        QTest::mousePress(w, Qt::LeftButton, mods, at.isNull() ? w->rect().center() : at);
    }
    void moveTo(const QPoint& panelPos) { QTest::mouseMove(panel, panelPos); }
    void release(const QPoint& panelPos, Qt::KeyboardModifiers mods = {})
    {
        QTest::mouseRelease(panel, Qt::LeftButton, mods, panelPos);
    }

    TDummyPanel host;
    TLabelPanel* panel = nullptr;
    int events = 0;
};

}  // namespace

TEST(LabelGeometry, HandlesReshapeAndTurnALabelOver)
{
    const QRect r(100, 20, 40, 10);  // right 140, bottom 30
    const struct {
        int handle;
        QPoint pointer;
        QRect expected;
    } cases[] = {
        {6, {120, 35}, {100, 20, 40, 15}},
        {6, {120, 12}, {100, 12, 40, 9}},   // above the top: upside down, the old top + 1
        {1, {120, 15}, {100, 15, 40, 15}},
        {1, {120, 34}, {100, 29, 40, 6}},   // below the bottom
        {4, {150, 25}, {100, 20, 50, 10}},
        {4, {90, 25}, {90, 20, 11, 10}},
        {3, {95, 25}, {95, 20, 45, 10}},
        {3, {145, 25}, {139, 20, 6, 10}},
        {7, {100, 20}, {100, 20, 1, 1}},    // never below 1
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResizeByHandle(c.handle, r, c.pointer), c.expected) << c.handle << " " << c.pointer.x() << ","
                                                                      << c.pointer.y();
    // Sizing handles are 5 pixel squares centred on the edge: 98 to 102 around the left edge at
    // 100. Corner handles lie wholly inside the label, so the last one starts at 140 - 5 = 135 and
    // 30 - 5 = 25.
    EXPECT_EQ(SizingHandleRect(0, r), QRect(98, 18, 5, 5));
    EXPECT_EQ(SizingHandleRect(6, r), QRect(118, 28, 5, 5));
    EXPECT_EQ(CornerHandleRects(r).at(3), QRect(135, 25, 5, 5));
}

TEST(LabelGeometry, AGroupStaysInsideItsPanel)
{
    const QRect group(10, 5, 100, 20);
    // The result is the allowed step, not a position. The group starts at 10 and may go left by 10
    // only; to the right it has 600 - 110 = 490.
    EXPECT_EQ(ClampGroupMove(group, -50, 0, 600, 60), QPoint(-10, 0));
    EXPECT_EQ(ClampGroupMove(group, 600, 0, 600, 60), QPoint(490, 0));
    EXPECT_EQ(ClampGroupMove(group, 0, 80, 600, 60), QPoint(0, 35));
    EXPECT_EQ(ClampGroupMove(group, 0, -9, 600, 60), QPoint(0, -5));
    // Wider than the panel: the right edge wins, and for height the top.
    EXPECT_EQ(ClampGroupMove(QRect(10, 5, 700, 80), -20, 10, 600, 60), QPoint(-110, -5));
}

TEST(LabelGeometry, AlignmentCommandsTakeTheFirstAsReference)
{
    // The reference 100,10 40×10; the others 10,30 20×6 and 300,2 60×20; a panel of 600 × 60.
    const QList<QRect> rs{{100, 10, 40, 10}, {10, 30, 20, 6}, {300, 2, 60, 20}};
    const struct {
        int command;
        QList<QRect> expected;
    } cases[] = {
        {0, {{100, 10, 40, 10}, {100, 30, 20, 6}, {100, 2, 60, 20}}},
        {1, {{100, 10, 40, 10}, {110, 30, 20, 6}, {90, 2, 60, 20}}},
        {2, {{215, 10, 40, 10}, {125, 30, 20, 6}, {415, 2, 60, 20}}},
        {3, {{155, 10, 40, 10}, {10, 30, 20, 6}, {300, 2, 60, 20}}},
        {4, {{100, 10, 40, 10}, {120, 30, 20, 6}, {80, 2, 60, 20}}},
        {5, {{100, 10, 40, 10}, {10, 10, 20, 6}, {300, 10, 60, 20}}},
        {6, {{100, 10, 40, 10}, {10, 12, 20, 6}, {300, 5, 60, 20}}},
        {7, {{100, 21, 40, 10}, {10, 41, 20, 6}, {300, 13, 60, 20}}},
        {8, {{100, 16, 40, 10}, {10, 30, 20, 6}, {300, 2, 60, 20}}},
        {9, {{100, 10, 40, 10}, {10, 14, 20, 6}, {300, 0, 60, 20}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AlignRects(c.command, rs, 600, 60), c.expected) << c.command;
    const QList<QRect> four{{50, 0, 5, 5}, {10, 0, 5, 5}, {100, 0, 5, 5}, {20, 0, 5, 5}};
    // Sorted by left edge they are 10, 20, 50 and 100, and steps of 30 give 10, 40, 70 and 100.
    // The result stays in input order, not in sorted order.
    EXPECT_EQ(lefts(AlignRects(3, four, 600, 60)), (QList<int>{70, 10, 100, 40}));
    const QList<QRect> two{{50, 0, 5, 5}, {10, 0, 5, 5}};
    // With two labels there is none between the outer ones, so nothing moves.
    EXPECT_EQ(AlignRects(3, two, 600, 60), two);
    EXPECT_TRUE(BandTouches(QRect(0, 0, 10, 10), QRect(10, 10, 5, 5)));  // an edge touches
    EXPECT_FALSE(BandTouches(QRect(0, 0, 10, 10), QRect(11, 0, 5, 5)));
}

TEST_F(Panel, NewLabelsAreNumberedAfterTheLoadedOnes)
{
    EXPECT_EQ(panel->AddLabel(5, 5)->caption(), "表头文字1");
    EXPECT_EQ(panel->AddLabel(60, 5)->caption(), "表头文字2");
    std::vector<std::unique_ptr<bill::TFooter>> items;
    for (int i = 0; i < 3; ++i) {
        auto item = std::make_unique<bill::TFooter>();
        item->Text = QStringLiteral("项%1").arg(i);
        // The fields are left, top, right and bottom, not a width and a height.
        item->Rect = {10 + 100 * i, 5, 60 + 100 * i, 25};
        items.push_back(std::move(item));
    }
    panel->LoadLabels(items);
    // Loading replaces the two labels added before and leaves nothing selected. The next number
    // then follows from the three loaded ones, which gives 4.
    EXPECT_EQ(panel->labels().size(), 3);
    EXPECT_EQ(panel->selectedCount(), 0);
    EXPECT_EQ(panel->AddLabel(400, 5)->caption(), "表头文字4");
}

TEST_F(Panel, ShiftTogglesAndTheSizingHandlesGoToTheOnlySelectedLabel)
{
    TDummyLabel* a = panel->AddLabel(10, 10);
    // A new label is selected at once, and this raises the first event.
    EXPECT_EQ(events, 1);
    press(a, Qt::ShiftModifier);
    release(centre(a), Qt::ShiftModifier);
    EXPECT_EQ(panel->selectedCount(), 0);
    EXPECT_EQ(events, 1);  // none raised
    press(panel, {}, QPoint(300, 50));
    release(QPoint(300, 50));
    EXPECT_EQ(events, 2);  // the empty panel raises it once

    TDummyLabel* b = panel->AddLabel(200, 10);
    panel->SelectLabel(a);  // a joins b (b selected by its creation)
    EXPECT_EQ(panel->selectedCount(), 2);
    EXPECT_FALSE(panel->sizingHandles().isVisible());
    EXPECT_TRUE(panel->selectionOf(a)->corners().isVisible());
    EXPECT_TRUE(panel->selectionOf(b)->corners().isVisible());
    // Counted from here because adding b and selecting a may have raised events of their own.
    const int before = events;
    press(b, Qt::ShiftModifier);
    release(centre(b), Qt::ShiftModifier);
    EXPECT_EQ(panel->selectedLabels(), QList<TDummyLabel*>{a});
    // When the current label leaves the selection, the remaining one becomes current and gets the
    // sizing handles in place of its corner marks.
    EXPECT_EQ(panel->currentLabel(), a);
    EXPECT_TRUE(panel->sizingHandles().isVisible());
    EXPECT_FALSE(panel->selectionOf(a)->corners().isVisible());
    EXPECT_EQ(panel->sizingHandles().handle(0)->geometry(), SizingHandleRect(0, a->geometry()));
    EXPECT_EQ(events, before + 1);
}

TEST_F(Panel, AGroupDragStopsAtTheEdgesAndTheLabelsMoveOnRelease)
{
    TDummyLabel* a = panel->AddLabel(30, 10);
    TDummyLabel* b = panel->AddLabel(120, 20);
    panel->SelectLabel(a);
    const QRect a0 = a->geometry();
    const QRect b0 = b->geometry();
    press(a, {}, QPoint(2, 2));
    EXPECT_TRUE(panel->moving());
    // The label was grabbed 2 pixels below its top, so this height means no vertical movement, and
    // only the horizontal limit is tested.
    moveTo(QPoint(-100, a0.y() + 2));
    EXPECT_EQ(panel->groupRect().x(), 0);
    EXPECT_EQ(a->geometry(), a0);  // not yet
    EXPECT_EQ(panel->selectionOf(a)->outline()->geometry().x(), 0);
    // The limit applies to the group as a whole, so b keeps its distance from a instead of running
    // to the edge by itself.
    EXPECT_EQ(panel->selectionOf(b)->outline()->geometry().x(), b0.x() - a0.x());
    release(QPoint(-100, a0.y() + 2));
    EXPECT_FALSE(panel->moving());
    EXPECT_EQ(a->geometry().x(), 0);
    EXPECT_EQ(b->geometry().x(), b0.x() - a0.x());
    EXPECT_EQ(a->geometry().size(), a0.size());

    // Pressing a label that is already selected keeps the group together. As the rightmost label,
    // b is the one that meets the panel's edge.
    press(b, {}, QPoint(2, 2));
    moveTo(QPoint(2000, b->geometry().y() + 2));
    release(QPoint(2000, b->geometry().y() + 2));
    EXPECT_EQ(RightOf(panel->groupRect()), panel->width());
    EXPECT_EQ(RightOf(b->geometry()), panel->width());
}

TEST_F(Panel, TheBottomHandleDraggedAboveTheTopTurnsTheLabelOver)
{
    TDummyLabel* a = panel->AddLabel(100, 30);
    const QRect r = a->geometry();
    QWidget* bottom = panel->sizingHandles().handle(6);
    press(bottom);
    EXPECT_TRUE(panel->resizing());
    // Handle 6 follows only the height of the pointer, so the horizontal position has no effect on
    // the result.
    moveTo(QPoint(r.x() + 5, 10));
    release(QPoint(r.x() + 5, 10));
    EXPECT_FALSE(panel->resizing());
    // The rule of the geometry table again: with the old top at 30, a pointer at 10 gives a height
    // of 30 - 10 + 1 = 21.
    EXPECT_EQ(a->geometry(), QRect(r.x(), 10, r.width(), r.y() - 10 + 1));
    EXPECT_TRUE(panel->sizingHandles().isVisible());
}

TEST_F(Panel, ARubberBandTogglesWhatItTouches)
{
    TDummyLabel* a = panel->AddLabel(10, 10);
    TDummyLabel* b = panel->AddLabel(100, 10);
    TDummyLabel* c = panel->AddLabel(300, 10);
    // Ctrl-press on a label starts a band; without Shift it replaces the selection.
    press(a, Qt::ControlModifier, QPoint(0, 0));
    EXPECT_TRUE(panel->rubberBanding());
    // No move is sent in between, so the band has to take its end from the release. Label c,
    // selected by its creation, drops out because Shift is not held.
    release(QPoint(b->geometry().x(), 40), Qt::ControlModifier);  // b's left edge is touched
    EXPECT_EQ(panel->selectedLabels(), (QList<TDummyLabel*>{a, b}));
    press(c, Qt::ControlModifier | Qt::ShiftModifier, QPoint(0, 0));
    release(QPoint(c->geometry().x() + 3, 40), Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(panel->selectedLabels(), (QList<TDummyLabel*>{a, b, c}));
    const int before = events;
    // This band lies in the empty corner and touches no label. Without Shift it clears the
    // selection, and that counts as one event.
    press(panel, {}, QPoint(590, 55));
    moveTo(QPoint(595, 58));
    release(QPoint(595, 58));
    EXPECT_EQ(panel->selectedCount(), 0);
    EXPECT_EQ(events, before + 1);
}

TEST_F(Panel, TextsFontsAndTheHandlesColour)
{
    TDummyLabel* left = panel->AddLabel(10, 10);
    const int w = left->width();
    panel->SetCurrentLabelText("一段更长的表头文字");
    // With its initial alignment a label grows with its text. After the change to alignment 1
    // below, the same text leaves the width alone.
    EXPECT_GT(left->width(), w);
    TDummyLabel* right = panel->AddLabel(300, 10);
    panel->SetLabelsAlignment(1);
    const int rw = right->width();
    panel->SetCurrentLabelText("一段更长的表头文字");
    EXPECT_EQ(right->width(), rw);
    panel->SetCurrentLabelFixed(false);
    EXPECT_EQ(right->color(), QColor(Qt::white));
    EXPECT_EQ(left->color(), QColor(72, 183, 147));
    right->setFunction(2, 3);
    // The second argument is the column number shown in the text, and the first selects the word
    // after it.
    EXPECT_EQ(right->displayText(), "[列3累计]");

    const struct {
        QColor label;
        QColor handles;
    } cases[] = {{Qt::black, Qt::white}, {QColor(0, 0, 128), Qt::white}, {Qt::red, Qt::black}};
    for (const auto& c : cases) {
        left->setColor(c.label);
        // Selecting the label afresh makes the handles take its new colour. It also leaves only
        // this label selected for the font changes and the deletion after the loop.
        panel->ClearSelection(false);
        panel->SelectLabel(left);
        EXPECT_EQ(panel->sizingHandles().color(), c.handles) << qPrintable(c.label.name());
    }
    panel->SetLabelsFontSize(14);
    panel->SetLabelsFontStyle(bill::fsBold, true);
    EXPECT_EQ(left->values().fontSize, 14);
    EXPECT_EQ(left->values().fontStyle, bill::fsBold);
    panel->DeleteSelected();
    EXPECT_EQ(panel->labels(), QList<TDummyLabel*>{right});
}

TEST_F(Panel, StoredLabelsComeBackTheSame)
{
    TDummyLabel* a = panel->AddLabel(10, 10);
    panel->SetCurrentLabelText("单位名称");
    panel->SetLabelsFontName("黑体");
    panel->SetLabelsFontSize(12);
    panel->SetLabelsFontStyle(bill::fsItalic, true);
    panel->SetLabelsAlignment(2);
    TDummyLabel* b = panel->AddLabel(200, 20);
    panel->SetCurrentLabelFixed(false);
    b->setFunction(1, 4);
    b->setLayout(2);
    // Set last, because changes of text and font may resize a label. The stored form holds edges,
    // so 12 + 90 and 8 + 18 give 102 and 26.
    a->setGeometry(12, 8, 90, 18);
    std::vector<std::unique_ptr<bill::TFooter>> items;
    panel->StoreLabels(items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->Rect, (bill::BillRange{12, 8, 102, 26}));

    TDummyPanel other;
    other.resize(600, 60);
    other.labelPanel()->LoadLabels(items);
    std::vector<std::unique_ptr<bill::TFooter>> again;
    other.labelPanel()->StoreLabels(again);
    // The loop below indexes both lists, so a difference in length has to end the test here.
    ASSERT_EQ(again.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        bill::BillWriter w1, w2;
        items[i]->WriteData(w1);
        again[i]->WriteData(w2);
        // Comparing the written bytes covers every field that WriteData puts out, and hex text
        // makes a differing byte easy to find.
        EXPECT_EQ(w2.Bytes().toHex(' '), w1.Bytes().toHex(' ')) << i;
    }
    EXPECT_EQ(other.labelPanel()->labels().at(1)->displayText(), "[列4小计]");
}
