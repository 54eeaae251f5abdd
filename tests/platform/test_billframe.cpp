// SPDX-License-Identifier: GPL-3.0-or-later
// The table-report designer's surface driven offscreen with mouse and key events on a report of
// 12 columns and 20 rows: a head block of rows 1-3 with a merged cell over columns C-E, one left
// column and the body in rows 4-13, the tail in rows 14-18.
#include "platform/report/forms/TBillFrame.h"
#include "platform/report/forms/TLabelPanel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <QTest>

using namespace pelor;
using namespace pelor::bill;

namespace {

// The report is declared before the owner, so it is destroyed after it. The frame is a child of
// the owner and works on the report by reference, so the report has to outlive it.
class BillFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        report.SetColCount(12);
        report.SetRowCountHead(3);
        report.SetRowCountBody(10);
        report.SetRowCountTail(5);
        report.HeadBlock->MergeRange({2, 1, 4, 1});
        owner.resize(600, 400);
        frame = new TBillFrame(&owner, report);
        frame->OnCurrentMove = [this](TCustomBillFrame*, int c, int r) { moves.push_back({c, r}); };
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        // The three head, ten body and five tail rows make 18, and the header and footer bands add
        // rows 0 and 19.
        ASSERT_EQ(report.RowCount(), 20);
        ASSERT_EQ(report.ColCount(), 12);
    }

    QWidget* vp() const { return frame->viewport(); }
    // The point is in viewport coordinates, so a press there reaches the cell only while it is
    // scrolled into view.
    QPoint cellPoint(int col, int row) const { return frame->CellRect({col, row, col, row}).center(); }
    // The column headers take the top 20 pixels and the row headers the left 48, so y = 10 here
    // and x = 20 in rowHeader() fall inside them.
    QPoint colHeader(int col) const { return {cellPoint(col, 1).x(), 10}; }
    QPoint rowHeader(int row) const { return {20, cellPoint(0, row).y()}; }
    void press(const QPoint& p) { QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, p); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(frame, k, m); }
    void scroll(QScrollBar* bar, QAbstractSlider::SliderAction a) { bar->triggerAction(a); }
    QImage shot() { return vp()->grab().toImage(); }

    TCustomBill report;
    QWidget owner;
    TBillFrame* frame = nullptr;
    std::vector<std::pair<int, int>> moves;
};

TEST_F(BillFrameTest, StartsOnTheFirstGridCellWithTheEditLineAbove)
{
    EXPECT_EQ(frame->selectMode(), smNormal);
    EXPECT_EQ(frame->selection(), (BillRange{0, 1, 0, 1}));
    EXPECT_EQ(frame->headerPanel()->labelPanel()->CreateText, QStringLiteral("表头文字"));
    EXPECT_EQ(frame->footerPanel()->labelPanel()->CreateText, QStringLiteral("表尾文字"));
    EXPECT_EQ(frame->editLine()->parentWidget(), &owner);
    EXPECT_LT(frame->editLine()->geometry().bottom(), frame->geometry().top());
    EXPECT_EQ(frame->editLine()->height(), frame->editLine()->fontMetrics().height() + 6);
    // The bars have a fixed range of 0 to 127 whatever the table's size, so their values are
    // proportions and not row or column numbers.
    EXPECT_EQ(frame->horizontalScrollBar()->maximum(), 127);
    EXPECT_EQ(frame->verticalScrollBar()->maximum(), 127);
}

TEST_F(BillFrameTest, HeaderPressesSelectWholeColumnsAndRows)
{
    scroll(frame->verticalScrollBar(), QAbstractSlider::SliderPageStepAdd);
    ASSERT_GT(frame->topLeftRow(), 1);
    const QColor face = frame->palette().color(QPalette::Button);
    press(colHeader(3));
    EXPECT_EQ(frame->selectMode(), smCol);
    // A whole column runs from row 1 to row 18, leaving out both band rows, even though the view
    // is scrolled and row 1 is not at the top.
    EXPECT_EQ(frame->selection(), (BillRange{3, 1, 3, 18}));
    EXPECT_EQ(frame->currentCol(), 3);
    EXPECT_EQ(frame->currentRow(), 1);
    QImage img = shot();
    // The pixel lies 20 right and 6 down of the header's middle. It has to miss the caption, or
    // the unselected header would not show the plain button colour.
    EXPECT_NE(img.pixelColor(colHeader(3) + QPoint(20, 6)), face) << "the current column's header is inverted";
    EXPECT_EQ(img.pixelColor(colHeader(4) + QPoint(20, 6)), face);

    scroll(frame->horizontalScrollBar(), QAbstractSlider::SliderPageStepAdd);
    ASSERT_GT(frame->topLeftCol(), 0);
    press(rowHeader(frame->topLeftRow() + 1));
    EXPECT_EQ(frame->selectMode(), smRow);
    const int row = frame->topLeftRow() + 1;
    EXPECT_EQ(frame->selection(), (BillRange{0, row, 11, row}));
    // The bands' rows are no grid rows.
    press({20, 10});
    EXPECT_EQ(frame->selection(), (BillRange{0, row, 11, row}));
}

TEST_F(BillFrameTest, UpOnTheFirstRowShowsTheHeaderBand)
{
    scroll(frame->verticalScrollBar(), QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(frame->topLeftRow(), 1);
    EXPECT_TRUE(frame->headerPanel()->isHidden());
    // The current row cannot go above 1, as row 0 is the band, so the key scrolls the view instead
    // and brings the band back.
    key(Qt::Key_Up);
    EXPECT_EQ(frame->topLeftRow(), 0);
    EXPECT_EQ(frame->currentRow(), 1);
    EXPECT_FALSE(frame->headerPanel()->isHidden());
}

TEST_F(BillFrameTest, KeysStepOverMergedCellsAndShiftGrowsByWholeMerges)
{
    frame->SetCurrentCell(2, 1, true);
    key(Qt::Key_Right);
    // The merge covers columns 2 to 4, so one step to the right leaves it whole and lands on 5.
    EXPECT_EQ(frame->currentCol(), 5);
    key(Qt::Key_Left);
    EXPECT_EQ(frame->currentCol(), 4) << "Left from column F lands in the merged cell";
    EXPECT_EQ(frame->selection(), (BillRange{2, 1, 4, 1}));
    frame->SetCurrentCell(1, 1, true);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(frame->currentCol(), 1);
    // Taking in column 2 brings in the whole merge, so one key press extends the selection from
    // column 1 to 4. The current cell stays at column 1 while Shift is held.
    EXPECT_EQ(frame->selection(), (BillRange{1, 1, 4, 1}));
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(frame->selection(), (BillRange{1, 1, 5, 1}));
    key(Qt::Key_End);
    EXPECT_EQ(frame->currentCol(), 11);
    key(Qt::Key_Home);
    EXPECT_EQ(frame->currentCol(), 0);
    key(Qt::Key_Tab);
    EXPECT_EQ(frame->currentCol(), 1);
    key(Qt::Key_Down);
    EXPECT_EQ(frame->currentRow(), 2);
}

TEST_F(BillFrameTest, DragAnchorStaysInTheBlockItStartedIn)
{
    const QPoint start = cellPoint(3, 5);
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_EQ(frame->mouseState(), 1);
    // The pointer ends in the left column and the head, outside the body where the press was made.
    // The moving corner is therefore held at column 1, row 4, while the current cell stays at the
    // pressed cell.
    QTest::mouseMove(vp(), cellPoint(0, 2));
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, cellPoint(0, 2));
    EXPECT_EQ(frame->mouseState(), 0);
    EXPECT_EQ(frame->anchorCol(), 1) << "the body begins after the left column";
    EXPECT_EQ(frame->anchorRow(), 4);
    EXPECT_EQ(frame->selection(), (BillRange{1, 4, 3, 5}));
    EXPECT_EQ(frame->currentCol(), 3);
    EXPECT_EQ(frame->currentRow(), 5);
}

TEST_F(BillFrameTest, TypingWritesTheCurrentCell)
{
    frame->SetCurrentCell(3, 5, true);
    // Both keys go to the frame itself. The first starts a new text and the second must be added
    // to it, not start again.
    QTest::keyClicks(frame, "ab");
    EXPECT_EQ(frame->editLine()->text(), QStringLiteral("ab"));
    // The body's ten rows show one text per column, so writing row 5 changes what is read at rows
    // 4 to 13.
    for (int row = 4; row <= 13; ++row)
        EXPECT_EQ(report.GetCellAt(3, row)->Text, QStringLiteral("ab")) << row;
    // The text shows on every body row in view.
    const QImage img = shot();
    for (int row = 4; row <= frame->vert().LastFullVisible && row <= 13; ++row) {
        // The inset of 3 pixels keeps the cell's lines and the red frame of the current cell out
        // of the search for ink.
        const QRect r = frame->CellRect({3, row, 3, row}).adjusted(3, 3, -3, -3);
        bool ink = false;
        for (int x = r.left(); x < r.right() && !ink; ++x)
            for (int y = r.top(); y < r.bottom() && !ink; ++y)
                ink = qGray(img.pixel(x, y)) < 100;
        EXPECT_TRUE(ink) << row;
    }
}

TEST_F(BillFrameTest, TypingOnTheSurfaceReplacesAndEscRestores)
{
    report.GetCellAt(0, 1)->Text = QStringLiteral("old");
    frame->SetCurrentCell(0, 1, true);
    frame->setFocus();
    QTest::keyClick(frame, Qt::Key_X, Qt::NoModifier);
    EXPECT_EQ(report.GetCellAt(0, 1)->Text, QStringLiteral("x"));
    // The first key typed on the surface also moves the focus to the edit line, so Esc is sent
    // there. It has to restore both the line and the cell, as the cell was already overwritten.
    EXPECT_TRUE(frame->editLine()->hasFocus());
    QTest::keyClick(frame->editLine(), Qt::Key_Escape);
    EXPECT_EQ(frame->editLine()->text(), QStringLiteral("old"));
    EXPECT_EQ(report.GetCellAt(0, 1)->Text, QStringLiteral("old"));
}

TEST_F(BillFrameTest, EditLineKeys)
{
    frame->SetCurrentCell(5, 5, true);
    QLineEdit* edit = frame->editLine();
    edit->setFocus();
    QTest::keyClicks(edit, "a");
    QTest::keyClick(edit, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClicks(edit, "b");
    EXPECT_EQ(report.GetCellAt(5, 5)->Text, QStringLiteral("a\nb"));
    EXPECT_EQ(frame->currentRow(), 5) << "Ctrl+Enter stays in the cell";
    QTest::keyClick(edit, Qt::Key_Tab);
    EXPECT_EQ(frame->currentCol(), 6);
    EXPECT_TRUE(frame->hasFocus());
    // Tab gave the focus back to the frame, so the edit line must be focused again before its next
    // key is tried.
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(frame->currentCol(), 6);
    EXPECT_EQ(frame->currentRow(), 6);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(frame->currentCol(), 5);
}

TEST_F(BillFrameTest, DeletingRowsColumnsAndTexts)
{
    // The texts of the selection go, their look stays.
    for (int c = 0; c <= 1; ++c) {
        report.GetCellAt(c, 2)->Text = QStringLiteral("t");
        report.GetCellAt(c, 2)->FontStyle = fsBold;
    }
    frame->SetCurrentCell(0, 2, true);
    key(Qt::Key_Right, Qt::ShiftModifier);
    frame->DeleteSelection();
    for (int c = 0; c <= 1; ++c) {
        EXPECT_TRUE(report.GetCellAt(c, 2)->Text.isEmpty());
        EXPECT_EQ(report.GetCellAt(c, 2)->FontStyle, fsBold);
    }
    EXPECT_TRUE(frame->editLine()->text().isEmpty());

    // The row after the top one is pressed because the top one may be the band row 0, which cannot
    // be selected.
    press(rowHeader(frame->topLeftRow() + 1));
    // Moving the current cell keeps the row mode, so the deletion below takes the whole of row 18.
    // That is the last grid row, so the selection must fall back to row 17 and not run into the
    // footer band.
    frame->SetCurrentCell(0, 18, true);
    ASSERT_EQ(frame->selectMode(), smRow);
    frame->DeleteSelection();
    EXPECT_EQ(report.RowCount(), 19);
    EXPECT_EQ(frame->currentRow(), 17);
    EXPECT_EQ(frame->selection(), (BillRange{0, 17, 11, 17}));

    press(colHeader(frame->topLeftCol()));
    frame->SetCurrentCell(11, 1, true);
    frame->DeleteSelection();
    EXPECT_EQ(report.ColCount(), 11);
    EXPECT_EQ(frame->currentCol(), 10);
}

TEST_F(BillFrameTest, InsertingByMode)
{
    frame->SetCurrentCell(2, 5, true);
    frame->InsertRowCol();
    EXPECT_EQ(report.ColCount(), 12) << "a cell selection inserts nothing";
    EXPECT_EQ(report.RowCount(), 20);
    press(colHeader(2));
    frame->InsertRowCol();
    EXPECT_EQ(report.ColCount(), 13);
    EXPECT_EQ(frame->selection(), (BillRange{2, 1, 2, 18}));
    // The earlier insertion left 13 columns, so the new row's selection reaches column 12.
    press(rowHeader(5));
    frame->InsertRowCol();
    EXPECT_EQ(report.RowCount(), 21);
    EXPECT_EQ(frame->selection(), (BillRange{0, 5, 12, 5}));
    EXPECT_EQ(frame->verticalScrollBar()->value(), ScrollPosition(frame->topLeftRow(),
              LargestTopLeft(report.RowHeights, 20, vp()->height())));
}

TEST_F(BillFrameTest, GuideGridShowsWhereNoLineIsRuled)
{
    report.SetLeftLine(6, 8, false);
    const QRect cell = frame->CellRect({6, 8, 6, 8});
    // A cell's left line is drawn in its first pixel column; halfway down, no horizontal line can
    // hide it.
    const QPoint onLine(cell.left(), cell.center().y());
    const QPoint ruled(frame->CellRect({7, 8, 7, 8}).left(), cell.center().y());
    EXPECT_EQ(shot().pixelColor(onLine), QColor(220, 220, 220));
    EXPECT_EQ(shot().pixelColor(ruled), QColor(Qt::black));
    frame->ShowGridLines(false);
    EXPECT_FALSE(frame->gridLinesShown());
    EXPECT_EQ(shot().pixelColor(onLine), QColor(Qt::white));
}

TEST(BillFrameOneColumn, DeletingTheOnlyColumnChangesNothing)
{
    TCustomBill report;
    report.SetColCount(1);
    QWidget owner;
    owner.resize(300, 300);
    // The frame is a local declared after its parent, so it is destroyed first and the owner does
    // not try to delete it.
    TBillFrame frame(&owner, report);
    owner.show();
    QTest::mouseClick(frame.viewport(), Qt::LeftButton, Qt::NoModifier, {60, 10});
    ASSERT_EQ(frame.selectMode(), smCol);
    frame.DeleteSelection();
    EXPECT_EQ(report.ColCount(), 1);
    EXPECT_EQ(frame.currentCol(), 0);
    EXPECT_EQ(frame.selection(), (BillRange{0, 1, 0, report.RowCount() - 2}));
}

TEST_F(BillFrameTest, DraggingAColumnLine)
{
    const struct {
        // The width changes by the distance from the press, so starting one pixel beside the line
        // makes no difference. A drag of -62 leaves 2, the smallest width kept; -63 would leave 1,
        // so the old 64 stays.
        int by;
        int expected;  // the width after the drag
    } cases[] = {{30, 94}, {-20, 44}, {-62, 2}, {-63, 64}, {-80, 64}};
    for (const auto& c : cases) {
        report.ColWidths.SetSize(2, 64);
        // The width is set on the report directly, so the frame has to work out its layout again
        // before LineAfter() can give the line's new place.
        frame->RefreshLayout();
        const int line = frame->horz().LineAfter(report.ColWidths, 2);
        QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, {line + 1, 10});
        EXPECT_EQ(frame->mouseState(), 3);
        QTest::mouseMove(vp(), {line + 1 + c.by, 10});
        QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, {line + 1 + c.by, 10});
        EXPECT_EQ(report.ColWidths.GetSize(2), c.expected) << c.by;
        EXPECT_EQ(frame->mouseState(), 0);
    }
    // A row line the same way.
    const int line = frame->vert().LineAfter(report.RowHeights, 2);
    // Mouse state 2 is a row line being dragged and 3 a column line. From line - 2 to line + 8 is
    // 10 pixels, which takes the row from 22 to 32.
    QTest::mousePress(vp(), Qt::LeftButton, Qt::NoModifier, {20, line - 2});
    EXPECT_EQ(frame->mouseState(), 2);
    QTest::mouseMove(vp(), {20, line + 8});
    QTest::mouseRelease(vp(), Qt::LeftButton, Qt::NoModifier, {20, line + 8});
    EXPECT_EQ(report.RowHeights.GetSize(2), 32);
}

TEST_F(BillFrameTest, BandPanelsFollowTheScrolling)
{
    EXPECT_FALSE(frame->headerPanel()->isHidden());
    EXPECT_EQ(frame->headerPanel()->geometry().topLeft(), QPoint(48, 20));
    EXPECT_EQ(frame->headerPanel()->height(), report.RowHeights.GetSize(0) + 1);
    EXPECT_TRUE(frame->footerPanel()->isHidden());
    scroll(frame->verticalScrollBar(), QAbstractSlider::SliderSingleStepAdd);
    EXPECT_TRUE(frame->headerPanel()->isHidden());
    EXPECT_TRUE(frame->headerPanel()->geometry().isEmpty());
    scroll(frame->verticalScrollBar(), QAbstractSlider::SliderToMaximum);
    ASSERT_EQ(frame->vert().LastFullVisible, 19);
    EXPECT_FALSE(frame->footerPanel()->isHidden());
    EXPECT_EQ(frame->footerPanel()->geometry().top(), frame->CellRect({0, 19, 0, 19}).top() + 20 - 20);
    // The labels scroll with the columns.
    scroll(frame->horizontalScrollBar(), QAbstractSlider::SliderSingleStepAdd);
    // The label panel is as wide as the whole table and is moved left inside the band by the width
    // of the columns scrolled away, so labels keep their place over the columns.
    EXPECT_EQ(frame->footerPanel()->labelPanel()->x(), -report.ColWidths.GetPos(1));
    EXPECT_EQ(frame->footerPanel()->labelPanel()->width(), report.GetWidth());
}

TEST_F(BillFrameTest, ALabelOnABandTakesTheEditLine)
{
    std::vector<TDummyLabel*> changes;
    frame->OnDummyChange = [&](TDummyLabel* l) { changes.push_back(l); };
    std::vector<TSelectMode> modes;
    frame->OnSelModeChange = [&](TCustomBillFrame*, TSelectMode m) { modes.push_back(m); };
    frame->AddFooterLabel(true);
    TLabelPanel* panel = frame->headerPanel()->labelPanel();
    ASSERT_EQ(panel->labels().size(), 1);
    TDummyLabel* label = panel->labels().front();
    // Adding a label may already select it, so the selection and the recorded changes are cleared
    // to make sure the click is what reports it.
    panel->ClearSelection(false);
    changes.clear();
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, {3, 3});
    EXPECT_EQ(frame->selectMode(), smNone);
    EXPECT_EQ(frame->selection(), (BillRange{0, 0, 0, 0}));
    EXPECT_EQ(frame->activeLabelPanel(), panel);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.back(), label);
    EXPECT_EQ(frame->editLine()->text(), label->caption());
    EXPECT_FALSE(label->caption().isEmpty());
    // The edit line writes the label.
    frame->editLine()->setText(QStringLiteral("标题"));
    EXPECT_EQ(label->caption(), QStringLiteral("标题"));
    // A press on the grid returns to the cells and lets the label go.
    press(cellPoint(1, 2));
    EXPECT_EQ(frame->selectMode(), smNormal);
    EXPECT_EQ(panel->selectedCount(), 0);
    // The edit line still held the label's text when the cell was pressed; it must not be written
    // into the cell.
    EXPECT_EQ(report.GetCellAt(1, 2)->Text, QString());
    ASSERT_GE(modes.size(), 2u);
    EXPECT_EQ(modes[modes.size() - 2], smNone);
    EXPECT_EQ(modes.back(), smNormal);
    // Stored into the header's items and loaded back.
    frame->StoreFooters();
    ASSERT_EQ(report.HeadItems.size(), 1u);
    EXPECT_EQ(report.HeadItems.front()->Text, QStringLiteral("标题"));
    frame->LoadFooters();
    // Loading replaces the labels on the band and does not add to them, so one remains. The labels
    // are asked for again, as the earlier pointer may no longer be valid.
    ASSERT_EQ(panel->labels().size(), 1);
    EXPECT_EQ(panel->labels().front()->caption(), QStringLiteral("标题"));
}

TEST_F(BillFrameTest, ScrollBarsRunOverTheLargestTopLeft)
{
    QScrollBar* bar = frame->verticalScrollBar();
    const int before = frame->topLeftRow();
    const int page = frame->vert().Page();
    scroll(bar, QAbstractSlider::SliderPageStepAdd);
    const int largest = LargestTopLeft(report.RowHeights, 20, vp()->height());
    EXPECT_EQ(frame->topLeftRow(), std::min(before + page, largest));
    EXPECT_EQ(bar->value(), frame->topLeftRow() * 127 / largest);
    scroll(bar, QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(frame->topLeftRow(), largest);
    EXPECT_EQ(bar->value(), 127);
    bar->setSliderPosition(64);
    // The way back also divides in whole numbers: with a largest top row of 10, position 64 gives
    // 640 / 127 = 5.
    EXPECT_EQ(frame->topLeftRow(), 64 * largest / 127);
    key(Qt::Key_PageDown);
    EXPECT_GT(frame->currentRow(), 1);
}

TEST_F(BillFrameTest, SetCurrentCellOutsideTheGridIsIgnored)
{
    frame->SetCurrentCell(2, 3, false);
    moves.clear();
    // Rows 0 and 19 are the bands, column 12 is one past the last, and -1 lies before the first.
    // None of them may move the cell or call OnCurrentMove.
    for (const auto& [c, r] : std::vector<std::pair<int, int>>{{1, 0}, {1, 19}, {12, 3}, {-1, 3}})
        frame->SetCurrentCell(c, r, true);
    EXPECT_TRUE(moves.empty());
    EXPECT_EQ(frame->currentCol(), 2);
    EXPECT_EQ(frame->currentRow(), 3);
    frame->SetCurrentCell(2, 3, false);
    frame->SetCurrentCell(2, 3, false);
    // A valid call is reported even when the cell is already the current one, so two equal calls
    // count as two moves.
    EXPECT_EQ(moves.size(), 2u);
}

TEST_F(BillFrameTest, PaintsFixedCellsTheRedFrameAndTheFunctionCaption)
{
    report.GetCellAt(6, 2)->Fixed = true;
    report.GetCellAt(7, 2)->Fixed = false;
    report.GetCellAt(6, 2)->FuncKind = 3;
    report.GetCellAt(6, 2)->FuncColumn = 2;
    EXPECT_EQ(TCustomBillFrame::DisplayText(*report.GetCellAt(6, 2)), QStringLiteral("[列 2 合计]"));
    // The current cell is put away from columns 6 and 7, so that its red frame does not cover the
    // pixels probed there.
    frame->SetCurrentCell(0, 3, true);
    const QImage img = shot();
    const QRect fixed = frame->CellRect({6, 2, 6, 2});
    EXPECT_EQ(img.pixelColor(fixed.left() + 3, fixed.bottom() - 2), QColor(72, 183, 147));
    const QRect plain = frame->CellRect({7, 2, 7, 2});
    EXPECT_EQ(img.pixelColor(plain.center()), QColor(Qt::white));
    const QRect current = frame->CellRect({0, 3, 0, 3});
    EXPECT_EQ(img.pixelColor(current.left() + 2, current.center().y()), QColor(Qt::red));
}

}  // namespace
