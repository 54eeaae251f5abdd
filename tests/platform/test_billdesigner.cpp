// SPDX-License-Identifier: GPL-3.0-or-later
// The table-report designer window opened offscreen through the report's Design: closing with and
// without saving, the font size box, the line buttons, merging and the enabling of the actions,
// band labels, row heights and column widths, sum functions, the clipboard and the statement
// dialog's cancel.
#include "platform/report/forms/BillSelection.h"
#include "platform/report/forms/PrintPath.h"
#include "platform/report/forms/TFormPreview.h"
#include "platform/report/forms/TFormFormula.h"
#include "platform/report/forms/TFormSetColRow.h"
#include "platform/report/forms/TLabelPanel.h"
#include "platform/report/forms/Tfrm_SETSQL.h"
#include "platform/report/forms/TfrmProgress1.h"
#include "platform/report/forms/Tfrmreplacestr.h"
#include "platform/billdesigner_fixture.h"

#include <QClipboard>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

using namespace pelor;
using namespace pelor::bill;
using namespace pelor::test;

namespace {

using BillDesigner = DesignerTest;

// Every line of a range, the edges included, as one text: 1 where the line is drawn.
QString lines(const TCustomBill& b, const BillRange& r)
{
    QString s;
    // Both loops run one past the range because a line is read only as some cell's top or left:
    // the bottom edge of row 3 is the top line of row 4. For 1,1-3,3 that gives 4 × 3 top and 3 ×
    // 4 left lines, 24 characters.
    for (int row = r.Top; row <= r.Bottom + 1; ++row)
        for (int col = r.Left; col <= r.Right + 1; ++col) {
            // Column Right + 1 gives only left lines and row Bottom + 1 only top lines, so lines
            // that run on beyond the range never enter the text.
            if (col <= r.Right)
                s += b.GetTopLine(col, row) ? QLatin1Char('1') : QLatin1Char('0');
            if (row <= r.Bottom)
                s += b.GetLeftLine(col, row) ? QLatin1Char('1') : QLatin1Char('0');
        }
    return s;
}

// The callback edits the window's copy in three ways, a text, a merge and a band label, and the
// checks after design() read the report itself, so a leak of any of the three would show.
TEST_F(BillDesigner, CancelAsksAndLeavesTheReportAsItWas)
{
    report->GetCellAt(0, 1)->Text = QStringLiteral("标题");
    report->GetCellAt(2, 2)->Text = QStringLiteral("原文");
    design([&](TBillDesigner& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("BillDesigner"));
        EXPECT_EQ(d.Bill().GetCellAt(2, 2)->Text, QStringLiteral("原文")) << "the window edits a copy";
        EXPECT_FALSE(d.Bill().isVisible());
        EXPECT_EQ(d.focusWidget(), &d.Frame()) << "the surface has the focus";
        d.Bill().GetCellAt(2, 2)->Text = QStringLiteral("改过");
        select(d, 1, 1, 3, 3);
        d.actUnite->trigger();
        d.btnHeadFooter->click();
        // Cancel on the question keeps the window open; OK closes it.
        prompter.queueChoices({BoxAnswer::Cancel});
        // The answer has to be queued before the trigger, because the question is put and answered
        // while the action runs; the visibility is checked right after it.
        d.actCancel->trigger();
        EXPECT_TRUE(d.isVisible());
        // Confirming is queued as Yes although the box carries OK and Cancel buttons.
        prompter.queueChoices({BoxAnswer::Yes});
        d.actCancel->trigger();
        EXPECT_FALSE(d.isVisible());
    });
    // Both attempts must have asked, the refused one and the confirmed one, and with the same box.
    ASSERT_EQ(prompter.shown().size(), 2);
    for (const ShownBox& box : prompter.shown()) {
        EXPECT_EQ(box.caption, QStringLiteral("请问"));
        EXPECT_EQ(box.text, QStringLiteral("您确定退出，不保存任何改动吗？"));
        EXPECT_EQ(box.icon, BoxIcon::Question);
        EXPECT_EQ(box.buttons, BoxButtons::OkCancel);
    }
    EXPECT_EQ(report->GetCellAt(2, 2)->Text, QStringLiteral("原文"));
    EXPECT_FALSE(report->GetCellAt(1, 1)->Merged());
    EXPECT_TRUE(report->HeadItems.empty());
}

TEST_F(BillDesigner, SaveAndExitCopiesTextsMergesLinesAndBandLabelsBack)
{
    design([&](TBillDesigner& d) {
        d.Bill().GetCellAt(0, 1)->Text = QStringLiteral("年度报表");
        select(d, 1, 1, 3, 3);
        // Outlining comes before the merge, so the block that is saved has its outer lines drawn
        // and its inner ones cleared.
        d.LineButtonClicked(0);
        d.actUnite->trigger();
        d.btnHeadFooter->click();
        d.btnTailFooter->click();
        d.actExit->trigger();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_TRUE(prompter.shown().isEmpty()) << "保存退出 asks nothing";
    EXPECT_EQ(report->GetCellAt(0, 1)->Text, QStringLiteral("年度报表"));
    // Merged positions share one TCell, so equal pointers from two corners prove the merge;
    // GetBillRange then gives the block's extent.
    EXPECT_EQ(report->GetCellAt(1, 1), report->GetCellAt(3, 3));
    EXPECT_EQ(report->GetCellAt(1, 1)->GetBillRange(), (BillRange{1, 1, 3, 3}));
    EXPECT_FALSE(report->GetTopLine(2, 2));
    // The block's right edge after column 3 is stored as the left line of column 4.
    EXPECT_TRUE(report->GetLeftLine(4, 2));
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(report->HeadItems.size(), 1u);
    EXPECT_EQ(report->HeadItems[0]->Text, QStringLiteral("表头文字1"));
    EXPECT_EQ(report->FootItems.size(), 1u);
}

TEST_F(BillDesigner, TheFontSizeBoxChecksTheTypedSize)
{
    report->GetCellAt(1, 1)->FontSize = 11;
    design([&](TBillDesigner& d) {
        // Key presses and focus changes reach the box only in the active window, so the designer
        // is activated before anything is typed.
        QApplication::setActiveWindow(&d);
        select(d, 1, 1, 3, 3);
        QComboBox* box = d.ComFontSize;
        EXPECT_EQ(box->currentText(), QStringLiteral("11")) << "the tool bar follows the current cell";
        box->setFocus();
        // The box remembers its size on getting the focus, so the focus event has to be handled
        // before the typing starts.
        QApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());

        // Too large: the message, and the size the box had when it got the focus.
        box->lineEdit()->selectAll();
        // The old text is selected, so the typed digits replace it; without that 300 would be
        // added to the 11.
        QTest::keyClicks(box, QStringLiteral("300"));
        EXPECT_EQ(box->currentText(), QStringLiteral("300"));
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(prompter.shown().size(), 1);
        EXPECT_EQ(prompter.shown()[0].text, QStringLiteral("字体大小必须举行介于5到250之间"));
        EXPECT_EQ(prompter.shown()[0].caption, QStringLiteral("BillDesigner"));
        EXPECT_EQ(prompter.shown()[0].icon, BoxIcon::Stop);
        // 300 is above the limit of 250, so the box goes back to 11 and the cell is not touched.
        EXPECT_EQ(box->currentText(), QStringLiteral("11"));
        EXPECT_EQ(d.Bill().GetCellAt(1, 1)->FontSize, 11);

        // Typed but left without Enter: the current cell's size comes back, nothing changes.
        d.Bill().GetCellAt(1, 1)->FontSize = 10;
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, QStringLiteral("12"));
        d.Frame().setFocus();
        QApplication::processEvents();
        // The cell was set to 10 behind the tool bar's back. Seeing 10 here, and neither the typed
        // 12 nor the earlier 11, shows that leaving the box reads the cell afresh.
        EXPECT_EQ(box->currentText(), QStringLiteral("10"));
        EXPECT_EQ(d.Bill().GetCellAt(2, 2)->FontSize, 9);

        // A letter is dropped; Enter gives every cell of the selection the size.
        box->setFocus();
        QApplication::processEvents();
        box->lineEdit()->selectAll();
        QTest::keyClicks(box, QStringLiteral("1x4"));
        EXPECT_EQ(box->currentText(), QStringLiteral("14"));
        QTest::keyClick(box, Qt::Key_Return);
        // The count is still the one from the 300: a valid size raises no message.
        EXPECT_EQ(prompter.shown().size(), 1);
        billdesign::ForEachCell(d.Bill(), {1, 1, 3, 3}, [](TCell& c) { EXPECT_EQ(c.FontSize, 14); });
        // Column 4 lies just outside the selection and keeps the default size.
        EXPECT_EQ(d.Bill().GetCellAt(4, 1)->FontSize, 9);
        EXPECT_EQ(d.focusWidget(), &d.Frame()) << "the surface has the focus again";

        // A size chosen from the list applies at once.
        QApplication::processEvents();
        box->setCurrentIndex(box->findText(QStringLiteral("24")));
        // QComboBox emits activated only when a user picks an entry, not on setCurrentIndex, so
        // the test sends the signal itself.
        emit box->activated(box->currentIndex());
        EXPECT_EQ(d.Bill().GetCellAt(3, 3)->FontSize, 24);
    });
}

TEST_F(BillDesigner, LineButtonsOutlineClearAndDrawTheSelectionAndItsDiagonals)
{
    design([&](TBillDesigner& d) {
        TCustomBill& b = d.Bill();
        const BillRange sel{1, 1, 3, 3};
        select(d, 1, 1, 3, 3);
        ASSERT_EQ(d.Frame().selection(), sel);
        // A new report has every line of the block drawn. This text of 24 ones is kept as the
        // reference for the button that draws all lines again.
        const QString all = lines(b, sel);
        ASSERT_EQ(all, QString(all.size(), QLatin1Char('1')));

        // Button 0 leaves just the outline: tops survive in row 1 and lefts in column 1, and the
        // six inner tops and six inner lefts go.
        d.LineButtons[0]->click();
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col) {
                EXPECT_EQ(b.GetTopLine(col, row), row == 1) << col << "," << row;
                EXPECT_EQ(b.GetLeftLine(col, row), col == 1) << col << "," << row;
            }
        // The right and bottom edges belong to the neighbours, as left lines of column 4 and top
        // lines of row 4.
        for (int i = 1; i <= 3; ++i) {
            EXPECT_TRUE(b.GetLeftLine(4, i));
            EXPECT_TRUE(b.GetTopLine(i, 4));
        }
        // Lines outside the selection stay.
        EXPECT_TRUE(b.GetTopLine(2, 5));
        EXPECT_TRUE(b.GetLeftLine(5, 2));

        // Button 3 clears inner and outer lines alike, which makes the state from which button 1
        // must draw all of them.
        d.LineButtons[3]->click();
        EXPECT_EQ(lines(b, sel), QString(all.size(), QLatin1Char('0')));
        d.LineButtons[1]->click();
        EXPECT_EQ(lines(b, sel), all);
        // Button 2 is the reverse of button 0: the outer lines go and the inner ones stay. It
        // needs the fully drawn block made by button 1 just before, or the inner line checked
        // below would prove nothing.
        d.LineButtons[2]->click();
        EXPECT_FALSE(b.GetTopLine(2, 1));
        EXPECT_FALSE(b.GetLeftLine(4, 3));
        EXPECT_TRUE(b.GetTopLine(2, 2));
        // Button 5 draws the bottom edge of the selection, which is read as the top line of row 4.
        d.LineButtons[5]->click();
        EXPECT_TRUE(b.GetTopLine(3, 4));

        // Each flag has a pair of neighbouring buttons, the first setting it and the next clearing
        // it; the member pointer lets one loop check all three flags.
        const struct {
            int on, off;
            bool TCell::*flag;
        } diagonals[] = {{8, 9, &TCell::Diagonal}, {10, 11, &TCell::SlantTop}, {12, 13, &TCell::SlantLeft}};
        // Setting comes before clearing in each round, so the second click has something to remove
        // and the next flag starts from a clean selection.
        for (const auto& k : diagonals) {
            d.LineButtons[k.on]->click();
            billdesign::ForEachCell(b, sel, [&](TCell& c) { EXPECT_TRUE(c.*k.flag) << k.on; });
            EXPECT_FALSE(b.GetCellAt(4, 1)->*k.flag);
            d.LineButtons[k.off]->click();
            billdesign::ForEachCell(b, sel, [&](TCell& c) { EXPECT_FALSE(c.*k.flag) << k.off; });
        }

        // The width is stored per cell, so column 4, just right of the selection, must keep its 0.
        d.ToolButton14->click();
        for (int row = 1; row <= 3; ++row)
            for (int col = 1; col <= 3; ++col)
                EXPECT_EQ(b.GetLineWidth(col, row), 2);
        EXPECT_EQ(b.GetLineWidth(4, 1), 0);
    });
}

TEST_F(BillDesigner, MergeFixedAndFunctionFollowTheBlockOfTheSelection)
{
    design([&](TBillDesigner& d) {
        // The flags depend on which part of the table the block lies in. Rows 1 and up are the
        // head, 5 and 6 the body, 10 and 11 the tail. In the body a merge may join columns but not
        // rows: 1,5-2,5 is allowed, 1,5-1,6 is not.
        const struct {
            BillRange sel;
            bool merge, fixed, func;
        } cases[] = {
            {{1, 1, 3, 3}, true, true, false},   // head: free merging
            {{1, 1, 1, 1}, false, true, false},  // one cell
            {{1, 5, 2, 5}, true, false, false},  // two columns of one body row
            {{1, 5, 1, 6}, false, false, false}, // two body rows
            {{1, 5, 2, 6}, false, false, false},
            {{0, 10, 0, 10}, false, true, true}, // the tail
            {{0, 10, 1, 11}, true, true, true},
        };
        for (const auto& c : cases) {
            select(d, c.sel.Left, c.sel.Top, c.sel.Right, c.sel.Bottom);
            // Names the block in a failure message, for example "at 1,5-2,5", since every case
            // runs through the same four checks.
            const std::string at = "at " + std::to_string(c.sel.Left) + "," + std::to_string(c.sel.Top) + "-"
                                   + std::to_string(c.sel.Right) + "," + std::to_string(c.sel.Bottom);
            EXPECT_EQ(d.actUnite->isEnabled(), c.merge) << at;
            // Merge and split share one flag: split is enabled for 1,1-3,3 although nothing there
            // is merged yet.
            EXPECT_EQ(d.actSplit->isEnabled(), c.merge) << at;
            EXPECT_EQ(d.actFixed->isEnabled(), c.fixed) << at;
            EXPECT_EQ(d.actFunc->isEnabled(), c.func) << at;
        }
        select(d, 1, 5, 2, 5);
        d.actUnite->trigger();
        EXPECT_EQ(d.Bill().GetCellAt(1, 5), d.Bill().GetCellAt(2, 5));
        EXPECT_EQ(d.Bill().GetCellAt(1, 5)->GetBillRange(), (BillRange{1, 5, 2, 5}));
        // The block is still selected after the merge, so the split acts on the same cells and
        // gives each position its own TCell again.
        d.actSplit->trigger();
        EXPECT_NE(d.Bill().GetCellAt(1, 5), d.Bill().GetCellAt(2, 5));

        // Fixed text from the button for every cell of the selection.
        select(d, 0, 10, 1, 11);
        // The cells start out fixed, so one click on the button turns the flag off for all four of
        // them; column 2 is outside and keeps it.
        d.btnFixed->click();
        billdesign::ForEachCell(d.Bill(), {0, 10, 1, 11}, [](TCell& c) { EXPECT_FALSE(c.Fixed); });
        EXPECT_TRUE(d.Bill().GetCellAt(2, 10)->Fixed);

        // A whole column: insert column, nothing to merge or fix.
        QTest::mouseClick(d.Frame().viewport(), Qt::LeftButton, Qt::NoModifier,
                          {d.Frame().CellRect({2, 1, 2, 1}).center().x(), 10});
        // The click at height 10 falls on the header strip above column 2. The events are
        // processed before the mode is read.
        QApplication::processEvents();
        ASSERT_EQ(d.Frame().selectMode(), smCol);
        // The action's caption follows the selection: with cells selected it reads 插入行列 and is
        // disabled, with a whole column it becomes 插入列 and is enabled.
        EXPECT_EQ(d.actInsRowCol->text(), QStringLiteral("插入列"));
        EXPECT_EQ(d.actInsRowCol->toolTip(), QStringLiteral("插入列"));
        EXPECT_TRUE(d.actInsRowCol->isEnabled());
        EXPECT_FALSE(d.actFixed->isEnabled());
        EXPECT_FALSE(d.actUnite->isEnabled());
        d.actInsRowCol->trigger();
        // The report has six columns, so one insertion makes seven.
        EXPECT_EQ(d.Bill().ColCount(), 7);
    });
}

TEST_F(BillDesigner, AlignmentButtonsMoveSelectedLabelsAndFontCommandsGoToThem)
{
    design([&](TBillDesigner& d) {
        d.btnHeadFooter->click();
        d.btnHeadFooter->click();
        TLabelPanel* panel = d.Frame().headerPanel()->labelPanel();
        ASSERT_EQ(panel->labels().size(), 2);
        TDummyLabel* a = panel->labels()[0];
        TDummyLabel* b = panel->labels()[1];
        // The two labels start at different x positions, 20 and 90, so that equal left edges
        // afterwards can only come from the alignment.
        a->move(20, 5);
        b->move(90, 12);
        // Adding labels may leave one of them selected; clearing first makes the selection exactly
        // a and b.
        panel->ClearSelection(true);
        panel->SelectLabel(a);
        panel->SelectLabel(b);
        QApplication::processEvents();
        // With labels selected no cells are, and this mode is what sends the font and alignment
        // commands to the labels.
        ASSERT_EQ(d.Frame().selectMode(), smNone);
        EXPECT_TRUE(d.actFixed->isEnabled());

        d.AlignButtons[0]->click();
        EXPECT_EQ(a->x(), b->x()) << "the left edges are aligned";
        d.btnBold->click();
        EXPECT_TRUE(a->values().fontStyle & fsBold);
        EXPECT_TRUE(b->values().fontStyle & fsBold);
        d.btnRight->click();
        // Alignment 1 is right; 2 is centre, as the tool bar test uses it for a cell.
        EXPECT_EQ(b->values().alignment, 1);
        // 固定 sets the current label's flag from the button.
        TDummyLabel* current = panel->currentLabel();
        ASSERT_TRUE(current);
        // The flag is read before the click because the button toggles it: the label and the
        // action must both end up at the opposite value.
        const bool fixed = current->values().fixed;
        d.btnFixed->click();
        EXPECT_EQ(current->values().fixed, !fixed);
        EXPECT_EQ(d.actFixed->isChecked(), !fixed);
        d.FontNameChanged(QStringLiteral("黑体"));
        EXPECT_EQ(a->values().fontName, QStringLiteral("黑体"));
        EXPECT_EQ(d.Bill().GetCellAt(0, 1)->FontName, QStringLiteral("宋体")) << "no cell changed";
        EXPECT_EQ(d.Bill().GetCellAt(0, 1)->FontStyle, 0);

        // With cells selected the alignment buttons leave the labels where they are.
        const QPoint aAt = a->pos(), bAt = b->pos();
        // The first alignment left both labels at the same x. Moving b away to 140 is needed for
        // the check: otherwise another alignment would change nothing and the test could not tell
        // that the buttons had been ignored.
        b->move(140, 12);
        select(d, 0, 1, 1, 1);
        ASSERT_EQ(d.Frame().selectMode(), smNormal);
        d.AlignButtons[0]->click();
        d.AlignButtons[2]->click();
        EXPECT_EQ(a->pos(), aAt);
        // bAt was taken before the move, so only its y still holds; the x is the 140 set above.
        EXPECT_EQ(b->pos(), QPoint(140, bAt.y()));
        // The same button that made the labels bold now acts on the selected cells 0,1 and 1,1 and
        // stops before column 2.
        d.btnBold->click();
        EXPECT_TRUE(d.Bill().GetCellAt(1, 1)->FontStyle & fsBold);
        EXPECT_FALSE(d.Bill().GetCellAt(2, 1)->FontStyle & fsBold);
    });
}

TEST_F(BillDesigner, TheToolBarFollowsTheCurrentCellAndTheGridButtonItsHint)
{
    TCell* c = report->GetCellAt(2, 3);
    c->FontSize = 16;
    // The values differ from the defaults, so that each tool bar control has to change when this
    // cell becomes the current one.
    c->FontStyle = fsItalic | fsUnderline;
    c->Alignment = 2;
    c->Fixed = false;
    design([&](TBillDesigner& d) {
        EXPECT_EQ(d.ComFontSize->currentText(), QStringLiteral("9")) << "shown on the first cell";
        EXPECT_TRUE(d.btnLeft->isChecked());
        EXPECT_TRUE(d.actFixed->isChecked());
        d.Frame().SetCurrentCell(2, 3, true);
        EXPECT_EQ(d.ComFontSize->currentText(), QStringLiteral("16"));
        EXPECT_FALSE(d.btnBold->isChecked());
        EXPECT_TRUE(d.btnItalic->isChecked());
        EXPECT_TRUE(d.btnUnderline->isChecked());
        EXPECT_TRUE(d.btnCenter->isChecked());
        EXPECT_FALSE(d.actFixed->isChecked());
        // Filling the controls from a cell must not run their change handlers against the bill, or
        // moving the cursor would rewrite fonts.
        EXPECT_EQ(d.Bill().GetCellAt(2, 3)->FontSize, 16) << "loading the tool bar changes no cell";

        // A family chosen in the font box goes to every cell of the selection.
        select(d, 1, 1, 2, 1);
        // Setting the index a combo box already has emits no change signal, so an entry other than
        // the current one is picked: 1 when the box stands at 0, otherwise 0.
        const int other = d.ComFontName->currentIndex() == 0 ? 1 : 0;
        ASSERT_GT(d.ComFontName->count(), 1);
        d.ComFontName->setCurrentIndex(other);
        const QString family = d.ComFontName->currentFont().family();
        EXPECT_EQ(d.Bill().GetCellAt(1, 1)->FontName, family);
        EXPECT_EQ(d.Bill().GetCellAt(2, 1)->FontName, family);
        EXPECT_EQ(d.Bill().GetCellAt(3, 1)->FontName, QStringLiteral("宋体"));
        // Cell 2,3 was outside the selection, so its font is unchanged and the box has to drop the
        // family just chosen.
        d.Frame().SetCurrentCell(2, 3, true);
        EXPECT_EQ(d.ComFontName->currentText(), QStringLiteral("宋体")) << "the box shows the cell's font again";
        EXPECT_EQ(d.Bill().GetCellAt(2, 3)->FontName, QStringLiteral("宋体"));

        EXPECT_EQ(d.btnGrid->text(), QStringLiteral("显示网格"));
        // The caption stays the same while the hint names what the next click will do: hide while
        // the grid lines are shown, show while they are hidden.
        EXPECT_EQ(d.btnGrid->toolTip(), QStringLiteral("隐藏虚框"));
        d.btnGrid->click();
        EXPECT_FALSE(d.Frame().gridLinesShown());
        EXPECT_EQ(d.btnGrid->toolTip(), QStringLiteral("显示虚框"));
        d.btnGrid->click();
        EXPECT_TRUE(d.Frame().gridLinesShown());
        EXPECT_EQ(d.btnGrid->toolTip(), QStringLiteral("隐藏虚框"));
    });
}

TEST_F(BillDesigner, RowHeightsAndColumnWidthsForARun)
{
    design([&](TBillDesigner& d) {
        select(d, 0, 3, 0, 3);
        // The handler is registered before the action is triggered, because the dialog has to be
        // filled in and closed before the trigger returns and the sizes are checked.
        whenShown<TFormSetColRow>([](TFormSetColRow& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("设置行高"));
            // The list holds rows 1 to 12 and leaves out the two band rows, so entry 0 is row 1.
            EXPECT_EQ(f.ComStart->count(), 12);
            EXPECT_EQ(f.ComStart->itemText(0), QStringLiteral("1"));
            EXPECT_EQ(f.ComStart->currentText(), QStringLiteral("3"));
            // The end list starts at the chosen start row: rows 3 to 12 make 10 entries.
            EXPECT_EQ(f.ComEnd->count(), 10) << "from the start to the last row";
            EXPECT_EQ(f.ComEnd->currentText(), QStringLiteral("3"));
            EXPECT_EQ(f.EditValue->value(), 22);
            EXPECT_EQ(f.EditValue->maximum(), 250);
            EXPECT_EQ(f.EditValue->minimum(), 10);
            // Entry 2 of a list that begins at row 3 is row 5, so the run to change is 3 to 5.
            f.ComEnd->setCurrentIndex(2);
            f.EditValue->setValue(40);
            f.btnOk->click();
        });
        d.actRowHeight->trigger();
        const TCustomBill& b = d.Bill();
        // Rows 2 and 6 border the run and must keep their 22; an index taken as a row number, or a
        // run one too long, would show here.
        EXPECT_EQ(b.RowHeights.GetSize(2), 22);
        for (int row = 3; row <= 5; ++row)
            EXPECT_EQ(b.RowHeights.GetSize(row), 40) << row;
        EXPECT_EQ(b.RowHeights.GetSize(6), 22);

        select(d, 2, 1, 2, 1);
        const int width = b.ColWidths.GetSize(2);
        whenShown<TFormSetColRow>([](TFormSetColRow& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("设置列宽"));
            QStringList letters;
            for (int i = 0; i < f.ComStart->count(); ++i)
                letters << f.ComStart->itemText(i);
            // Columns count from 0 and are shown as letters, so the selected column 2 appears as
            // C.
            EXPECT_EQ(letters, QStringList({"A", "B", "C", "D", "E", "F"}));
            EXPECT_EQ(f.ComStart->currentText(), QStringLiteral("C"));
            EXPECT_EQ(f.Label1->text(), QStringLiteral("列"));
            EXPECT_EQ(f.Label2->text(), QStringLiteral("列"));
            EXPECT_EQ(f.Label3->text(), QStringLiteral("宽"));
            // Entry 4 is E. Changing the start rebuilds the end list at once, which leaves just E
            // and F.
            f.ComStart->setCurrentIndex(4);
            EXPECT_EQ(f.ComEnd->count(), 2);
            EXPECT_EQ(f.ComEnd->itemText(0), QStringLiteral("E"));
            f.btnCancel->click();
        });
        d.actColWidth->trigger();
        EXPECT_EQ(b.ColWidths.GetSize(2), width);
    });
}

TEST_F(BillDesigner, TheSumFunctionOfATailCell)
{
    design([&](TBillDesigner& d) {
        // A column is stored although no function is set, so the dialog must show it while keeping
        // its field disabled.
        d.Bill().GetCellAt(0, 10)->FuncColumn = 1;
        select(d, 0, 10, 0, 10);
        ASSERT_TRUE(d.actFunc->isEnabled());
        whenShown<TFormFormula>([](TFormFormula& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("设置A10求和函数"));
            EXPECT_EQ(f.ComFunc->count(), 4);
            EXPECT_EQ(f.ComFunc->currentText(), QStringLiteral("无"));
            EXPECT_FALSE(f.EditCol->isEnabled()) << "无 has no column";
            EXPECT_EQ(f.EditCol->value(), 1);
            EXPECT_EQ(f.EditCol->maximum(), 255);
            // The entry's index is the FuncKind that gets stored: entry 2 becomes kind 2, and
            // entry 0 means no function.
            f.ComFunc->setCurrentIndex(2);
            EXPECT_TRUE(f.EditCol->isEnabled());
            EXPECT_EQ(f.ComFunc->currentText(), QStringLiteral("至本页累计"));
            f.EditCol->setValue(3);
            f.btnOk->click();
        });
        d.btnFunc->click();
        EXPECT_EQ(d.Bill().GetCellAt(0, 10)->FuncKind, 2);
        EXPECT_EQ(d.Bill().GetCellAt(0, 10)->FuncColumn, 3);
        EXPECT_EQ(TCustomBillFrame::DisplayText(*d.Bill().GetCellAt(0, 10)), QStringLiteral("[列 3 累计]"));

        whenShown<TFormFormula>([](TFormFormula& f) {
            EXPECT_EQ(f.ComFunc->currentIndex(), 2);
            // The column field reacts to the choice at once, but the cell is written only on OK;
            // after the cancel it still has kind 2.
            f.ComFunc->setCurrentIndex(0);
            EXPECT_FALSE(f.EditCol->isEnabled());
            f.btnCancel->click();
        });
        d.actFunc->trigger();
        EXPECT_EQ(d.Bill().GetCellAt(0, 10)->FuncKind, 2) << "cancelled";
    });
}

TEST_F(BillDesigner, CopyPasteAndCutMoveCellTextsThroughTheClipboard)
{
    report->GetCellAt(1, 1)->Text = QStringLiteral("甲");
    report->GetCellAt(2, 1)->Text = QStringLiteral("乙");
    report->GetCellAt(1, 2)->Text = QStringLiteral("丙");
    report->GetCellAt(2, 2)->Text = QStringLiteral("丁");
    design([&](TBillDesigner& d) {
        TCustomBill& b = d.Bill();
        select(d, 1, 1, 2, 2);
        d.actCopy->trigger();
        // Tabs separate columns and line feeds separate rows, with none after the last row.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("甲\t乙\n丙\t丁"));
        // The paste starts at the current cell, so the block copied from 1,1 lands two columns
        // right and two rows down, at 3,3 to 4,4.
        d.Frame().SetCurrentCell(3, 3, true);
        d.actPaste->trigger();
        EXPECT_EQ(b.GetCellAt(3, 3)->Text, QStringLiteral("甲"));
        EXPECT_EQ(b.GetCellAt(4, 3)->Text, QStringLiteral("乙"));
        EXPECT_EQ(b.GetCellAt(3, 4)->Text, QStringLiteral("丙"));
        EXPECT_EQ(b.GetCellAt(4, 4)->Text, QStringLiteral("丁"));
        // The edit line shows the current cell's text, so the paste has to refresh it as well as
        // the grid.
        EXPECT_EQ(d.Frame().editLine()->text(), QStringLiteral("甲"));

        // At the grid's corner only what fits is written; the footer band's row takes nothing.
        d.Frame().SetCurrentCell(5, 12, true);
        d.actPaste->trigger();
        // Cell 5,12 is the last column and the last row above the footer band. Of the four texts
        // only the first has a place, and the paste adds no columns.
        EXPECT_EQ(b.GetCellAt(5, 12)->Text, QStringLiteral("甲"));
        EXPECT_EQ(b.ColCount(), 6);

        select(d, 1, 1, 2, 2);
        d.actCut->trigger();
        billdesign::ForEachCell(b, {1, 1, 2, 2}, [](TCell& c) { EXPECT_TRUE(c.Text.isEmpty()); });
        // The pastes did not touch the source cells, so cutting them gives the same text as
        // copying did.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("甲\t乙\n丙\t丁"));
        EXPECT_EQ(b.GetCellAt(3, 3)->Text, QStringLiteral("甲"));
    });
}

TEST(BillSelectionTexts, PasteIsCutAtTheGridsEdgesAndTakesWindowsLineEnds)
{
    TCustomBill b;
    b.SetColCount(3);
    b.SetRowCountHead(2);
    b.SetRowCountBody(1);
    b.SetRowCountTail(0);
    // Two head rows, one body row and no tail row, plus the header band in row 0 and the footer
    // band in row 4.
    ASSERT_EQ(b.RowCount(), 5);
    billdesign::PasteTexts(b, 1, 2, QStringLiteral("a\tb\tc\r\nd\te\tf\r\ng\r\n"));
    // Pasting at column 1, row 2 leaves room for two columns and two rows: c and f would fall in
    // column 3, and g in the footer band's row 4. The carriage returns must not end up in the
    // cells.
    EXPECT_EQ(billdesign::CopyTexts(b, {0, 1, 2, 3}), QStringLiteral("\t\t\n\ta\tb\n\td\te"));
    EXPECT_TRUE(b.GetCellAt(0, 1)->Text.isEmpty());
    billdesign::PasteTexts(b, 0, 0, QStringLiteral("x"));
    // The text aimed at the band is dropped, not moved down to the first head row.
    EXPECT_EQ(billdesign::CopyTexts(b, {0, 1, 0, 1}), QString()) << "row 0 is the header band";
}

TEST_F(BillDesigner, CancelOfTheStatementDialogGivesEveryCellTheTopLeftStatement)
{
    report->GetCellAt(1, 2)->SqlText = QStringLiteral("select 1");
    report->GetCellAt(2, 2)->SqlText = QStringLiteral("select 2");
    design([&](TBillDesigner& d) {
        select(d, 1, 2, 3, 2);
        // The dialog loads the statement of the selection's top-left cell, 1,2, whatever the other
        // selected cells hold.
        whenShown<Tfrm_SETSQL>([](Tfrm_SETSQL& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("自动生成数据设置"));
            EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("select 1"));
            f.Memo1->setPlainText(QStringLiteral("select 99"));
            f.btnCancel->click();
        });
        // Cancel discards the typed text but still writes the loaded statement to the whole
        // selection: cell 2,2 loses its "select 2" and the empty cell 3,2 gets "select 1".
        d.btn1->click();
        for (int col = 1; col <= 3; ++col)
            EXPECT_EQ(d.Bill().GetCellAt(col, 2)->SqlText, QStringLiteral("select 1")) << col;
        EXPECT_TRUE(d.Bill().GetCellAt(4, 2)->SqlText.isEmpty());

        // Without a connection no statement runs: 测试 and 确定 refuse it.
        whenShown<Tfrm_SETSQL>([this](Tfrm_SETSQL& f) {
            // Each refusal leaves the dialog open, so it has to be closed with Cancel for the
            // click on the button to return.
            f.btnTest->click();
            EXPECT_EQ(prompter.texts().last(), QStringLiteral("该语句不可以正确执行，请检查错误"));
            f.btnOk->click();
            EXPECT_EQ(prompter.texts().last(), QStringLiteral("sql语句定义有错误"));
            EXPECT_TRUE(f.isVisible());
            f.btnCancel->click();
        });
        d.btn1->click();
    });
}

TEST_F(BillDesigner, ReplaceAsksAndReportsItsProgressInTheProgressWindow)
{
    struct Conn : BillConnection {
        // The optional holds a null QVariant, so the connection does give an answer, one without a
        // value, as opposed to an empty optional.
        std::optional<QVariant> FirstValue(const QString&) override { return QVariant(); }
    } conn;
    // The connection is set before design() so that the window's copy takes over the pointer; conn
    // has to outlive the window.
    report->COnn = &conn;
    report->GetCellAt(0, 1)->SqlText = QStringLiteral("select count(*) from D_FILE3 where ND='2008'");
    report->GetCellAt(3, 11)->SqlText = QStringLiteral("select 2008");
    design([&](TBillDesigner& d) {
        EXPECT_EQ(d.Bill().COnn, &conn);
        QStringList statuses;
        TfrmProgress1& progress = d.ProgressWindow();
        EXPECT_EQ(progress.windowTitle(), QStringLiteral("进度显示"));
        EXPECT_EQ(progress.Label1->text(), QStringLiteral("处理数据，请稍候．．．"));
        EXPECT_FALSE(progress.windowFlags() & Qt::WindowCloseButtonHint);
        // The work runs inside the trigger, so the window's state during it can only be observed
        // from a slot on the progress bar.
        QObject::connect(progress.ProgressBar1, &QProgressBar::valueChanged, [&] {
            statuses << progress.lblStatus->text();
            EXPECT_TRUE(progress.isVisible());
        });
        whenShown<Tfrmreplacestr>([](Tfrmreplacestr& f) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("查找/替换"));
            f.Edit1->setText(QStringLiteral("2008"));
            f.Edit2->setText(QStringLiteral("2009"));
            f.btnOk->click();
        });
        // The confirmation comes after the replace dialog is accepted, but its answer has to be
        // waiting before the trigger.
        prompter.queueAnswers({true});
        d.ActReplaceStr->trigger();
        EXPECT_EQ(prompter.texts().last(), QStringLiteral("确认要进行替换吗？"));
        EXPECT_EQ(d.Bill().GetCellAt(0, 1)->SqlText, QStringLiteral("select count(*) from D_FILE3 where ND='2009'"));
        EXPECT_EQ(d.Bill().GetCellAt(3, 11)->SqlText, QStringLiteral("select 2009"));
        EXPECT_FALSE(progress.isVisible()) << "hidden when the work is over";
        // QProgressBar signals only when its value really changes, so 72 entries mean 72 different
        // steps, one for each of 6 columns × 12 rows, cells without a statement included.
        EXPECT_EQ(statuses.size(), 6 * 12);
        EXPECT_TRUE(statuses.contains(QStringLiteral("第3列,第11行")));

        // Cancelled: nothing is replaced and nothing asked.
        prompter.clear();
        whenShown<Tfrmreplacestr>([](Tfrmreplacestr& f) {
            f.Edit1->setText(QStringLiteral("2009"));
            f.btnCancel->click();
        });
        d.ActReplaceStr->trigger();
        // The prompter was cleared before, so an empty list means that the cancelled dialog led to
        // no confirmation.
        EXPECT_TRUE(prompter.shown().isEmpty());
        EXPECT_EQ(d.Bill().GetCellAt(3, 11)->SqlText, QStringLiteral("select 2009"));
    });
}

TEST_F(BillDesigner, PrintAndPreviewTakeTheBandTextsAsTheyStandInTheWindow)
{
    design([&](TBillDesigner& d) {
        d.btnHeadFooter->click();
        ASSERT_TRUE(d.Bill().HeadItems.empty()) << "a new band text lives on its panel until stored";
        int dialogs = 0;
        // The hook stands in for the real print dialog. It runs in the middle of the action, the
        // moment at which the label must already be stored in the bill.
        RunPrintDialog = [&](QPrintDialog&) {
            ++dialogs;
            EXPECT_EQ(d.Bill().HeadItems.size(), 1u);
            return false;
        };
        d.actPrint->trigger();
        // The hook captures locals of this callback by reference, so it must be taken out before
        // they go out of scope.
        RunPrintDialog = nullptr;
        EXPECT_EQ(dialogs, 1);

        d.btnTailFooter->click();
        bool previewed = false;
        whenShown<TFormPreview>([&](TFormPreview& p) {
            previewed = true;
            EXPECT_TRUE(p.windowState() & Qt::WindowMaximized);
            EXPECT_EQ(d.Bill().FootItems.size(), 1u);
            p.close();
        });
        d.actPreview->trigger();
        // Without this flag the test would pass even if no preview window ever opened, since the
        // checks inside would not run.
        EXPECT_TRUE(previewed);
    });
}

TEST_F(BillDesigner, TheMenusHoldTheActionsWithTheirShortcuts)
{
    design([&](TBillDesigner& d) {
        const struct {
            QAction* action;
            const char* text;
            QKeySequence keys;
        } rows[] = {
            {d.actPrint, "打印(&P)...", QKeySequence(Qt::CTRL | Qt::Key_P)},
            {d.actPreview, "打印预览(&V)", {}},
            {d.actCut, "剪切(&T)", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {d.actCopy, "复制(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {d.actPaste, "粘贴(&P)", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {d.actDelete, "删除(&D)", QKeySequence(Qt::CTRL | Qt::Key_Delete)},
            {d.actInsRowCol, "插入行列", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
            {d.actUnite, "合并单元格", {}},
            {d.actSplit, "拆分单元格", {}},
            {d.actFunc, "设置函数", {}},
            {d.ActReplaceStr, "查找替换", {}},
            {d.actExit, "保存退出(&X)", {}},
            {d.actCancel, "取消(&C)", {}},
        };
        for (const auto& r : rows) {
            EXPECT_EQ(r.action->text(), QString::fromUtf8(r.text));
            // An empty pair of braces in the table is an empty key sequence, so those actions are
            // required to have no shortcut.
            EXPECT_EQ(r.action->shortcut(), r.keys) << r.text;
        }
        EXPECT_EQ(d.actDelete->toolTip(), QStringLiteral("清除"));
        EXPECT_FALSE(d.actInsRowCol->isEnabled()) << "cells are selected";
        QStringList top;
        for (QAction* a : d.MainMenu->actions())
            top << a->text();
        EXPECT_EQ(top, QStringList({"文件(&F)", "编辑(&E)", "保存退出(&X)", "取消(&C)"}));
        EXPECT_EQ(d.ComFontSize->count(), 17);
        EXPECT_EQ(d.ComFontSize->itemText(16), QStringLiteral("72"));
        // The buttons are addressed by index elsewhere, up to 13 for the diagonals, so the count
        // is part of the contract.
        EXPECT_EQ(d.LineButtons.size(), 14);
        EXPECT_EQ(d.AlignButtons.size(), 10);
        EXPECT_EQ(d.btnInsColRow->toolTip(), QStringLiteral("插入行列"));

        // Ctrl+Del clears the selection's texts.
        d.Bill().GetCellAt(1, 1)->Text = QStringLiteral("x");
        select(d, 1, 1, 1, 1);
        // A shortcut fires only in the active window, so the window and then the surface are
        // prepared before the key is sent.
        QApplication::setActiveWindow(&d);
        d.Frame().setFocus();
        QTest::keyClick(&d.Frame(), Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_TRUE(d.Bill().GetCellAt(1, 1)->Text.isEmpty());
    });
}

}  // namespace

namespace {

TEST(ProgressWindow, TakesTheActivationBackWhileShownAndCountsTheSteps)
{
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    TfrmProgress1 progress;
    progress.start(QString(), 12);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&progress));
    EXPECT_EQ(progress.ProgressBar1->maximum(), 12);
    EXPECT_TRUE(progress.update(5));
    EXPECT_EQ(progress.ProgressBar1->value(), 5);
    other.activateWindow();
    // The window takes the activation back through events, so the event loop has to run for a
    // moment before the active window is read.
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), &progress);
    progress.finish();
    EXPECT_FALSE(progress.isVisible());
    // The same steps as above with the window hidden: now the other window must keep the
    // activation, or the rest of the program could not be used after the work.
    other.activateWindow();
    QTest::qWait(20);
    EXPECT_EQ(QApplication::activeWindow(), &other) << "hidden, it lets the activation go";
}

}  // namespace
