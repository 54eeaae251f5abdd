// SPDX-License-Identifier: GPL-3.0-or-later
// The field-definition grid widget offscreen: editors over the current cell, keys, flags, the
// hatched read-only cell and dragged rows.
#include "controls/forms/TFD.h"
#include "fielddef_helpers.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

using namespace pelor;
using namespace pelor::test;

namespace {

// Drives the field-definition grid with key, mouse and combo events and reads the outcome from the
// logic object behind the widget. A test starts on cleared rows, fills them through NewTable or
// one of the templates, and only then moves to a cell, because the editor that opens depends on
// the current cell. Rows of the logic count from 1 while Qt rows count from 0, so code that asks
// the view for a rectangle subtracts one.
class TfdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.resize(900, 700);
        tfd = new TFD(Session{dm, prompter, clock, end, QString()}, &panel);
        tfd->setGeometry(0, 0, 900, 700);
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
        tfd->ClearRows();
    }
    FieldDefGrid& g() { return tfd->logic(); }
    // indexOf counts from 0, so the first field is row 1; an unknown name gives -1 + 1 = 0, which
    // is no row of the grid.
    int row(const QString& name) { return FieldNames(g()).indexOf(name) + 1; }
    QImage cellImage(int col, int r)
    {
        tfd->viewport()->repaint();
        const QRect rect = tfd->visualRect(tfd->model()->index(r - 1, col));
        return tfd->viewport()->grab(rect).toImage();
    }

    TDM_Conn dm;
    ScriptedPrompter prompter;
    FakeClock clock;
    ProgramEnd end;
    // Declared after the objects passed into the session, so it is destroyed before them and takes
    // its child tfd along.
    QWidget panel;
    TFD* tfd = nullptr;
};

}  // namespace

TEST_F(TfdTest, TypeListSetsTheLength)
{
    g().NewTable();
    tfd->GoToCell(kColType, 1);
    ASSERT_EQ(tfd->activeEditor(), tfd->typeCombo());
    EXPECT_TRUE(tfd->typeCombo()->isVisible());
    // An empty type opens as 字符 with its length.
    EXPECT_EQ(tfd->typeCombo()->currentText(), "字符");
    EXPECT_EQ(g().model().cell(kColLength, 1), "50");
    // Types 1, 2 and 3 put the length at 0; ending on type 0 shows that 50 comes back.
    for (int i : {1, 2, 3, 0}) {
        tfd->typeCombo()->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so the
        // signal is given by hand.
        emit tfd->typeCombo()->activated(i);
        EXPECT_EQ(g().model().cell(kColLength, 1), i == 0 ? "50" : "0") << i;
    }
    // No activated this time: 日期 has to reach the model without it.
    tfd->typeCombo()->setCurrentIndex(3);
    QTest::keyClick(tfd->typeCombo(), Qt::Key_Right);  // the combo always moves right
    EXPECT_EQ(g().Col(), kColLength);
    EXPECT_EQ(g().model().cell(kColType, 1), "日期");
    EXPECT_EQ(tfd->activeEditor(), tfd->textEdit());
}

TEST_F(TfdTest, LettersInTheLengthStoreZero)
{
    g().NewTable();
    tfd->GoToCell(kColLength, 1);
    ASSERT_EQ(tfd->activeEditor(), tfd->textEdit());
    tfd->textEdit()->clear();
    QTest::keyClicks(tfd->textEdit(), "abc");
    QTest::keyClick(tfd->textEdit(), Qt::Key_Return);
    EXPECT_EQ(g().model().cell(kColLength, 1), "0");
    EXPECT_EQ(g().Col(), kColNotNull);
    EXPECT_EQ(tfd->activeEditor(), nullptr);  // a flag cell takes no editor
}

TEST_F(TfdTest, TabAndShiftTab)
{
    g().NewTable();
    tfd->GoToCell(kColFmAttr, 1);
    QTest::keyClick(tfd, Qt::Key_Tab);
    EXPECT_EQ(g().model().DefinitionRows(), 2);
    EXPECT_EQ(g().Row(), 2);
    EXPECT_EQ(g().Col(), kColChName);
    ASSERT_EQ(tfd->activeEditor(), tfd->textEdit());
    QTest::keyClick(tfd->textEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(g().Row(), 1);
    EXPECT_EQ(g().Col(), kColFmAttr);
    tfd->GoToCell(kColChName, 1);
    QTest::keyClick(tfd->textEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
    // The first cell of the first row has nothing before it. A count of 1 also shows that the Tab
    // and Backtab above were silent.
    EXPECT_EQ(tfd->beeps(), 1);
    EXPECT_EQ(g().Col(), kColChName);
    // Typed text is kept when the editor moves on.
    tfd->textEdit()->insert("题名");
    QTest::keyClick(tfd->textEdit(), Qt::Key_Down);
    EXPECT_EQ(g().model().cell(kColChName, 1), "题名");
    EXPECT_EQ(g().Row(), 2);
}

TEST_F(TfdTest, ReadOnlyCellOpensNoEditorAndIsHatched)
{
    g().FileTemplate();
    const int did = row("DID");
    tfd->GoToCell(kColChName, did);
    EXPECT_EQ(tfd->activeEditor(), nullptr);
    EXPECT_FALSE(tfd->textEdit()->isVisible());
    // Taken while the cell is current; the same cell is compared again once the current cell has
    // moved on.
    const QImage hatched = cellImage(kColChName, did);
    // A picture of the file template for people (under Xvfb with QT_QPA_PLATFORM=xcb).
    if (qEnvironmentVariableIsSet("PELOR_SCREENSHOT"))
        panel.grab().save(qEnvironmentVariable("PELOR_SCREENSHOT"));
    // The cell below, editable, opens the edit; the read-only cell no longer current is plain.
    tfd->GoToCell(kColChName, row("QZH") + 1);
    EXPECT_EQ(tfd->activeEditor(), tfd->textEdit());
    EXPECT_NE(cellImage(kColChName, did), hatched);
    // Read-only flags do not toggle; editable ones toggle by space and double click.
    tfd->GoToCell(kColNotNull, did);
    // The flag is expected to stay at *, so a toggle would show up as an empty cell.
    QTest::keyClick(tfd, Qt::Key_Space);
    EXPECT_EQ(g().model().cell(kColNotNull, did), "*");
    const int qzh = row("QZH");
    tfd->GoToCell(kColNotNull, qzh);
    QTest::keyClick(tfd, Qt::Key_Space);
    EXPECT_EQ(g().model().cell(kColNotNull, qzh), "*");
    const QRect r = tfd->visualRect(tfd->model()->index(qzh - 1, kColNotNull));
    QTest::mouseDClick(tfd->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(g().model().cell(kColNotNull, qzh), "");
}

TEST_F(TfdTest, DraggedRowMovesInTheModel)
{
    g().ProjectTemplate();
    const int bz = row("BZ");
    tfd->verticalHeader()->moveSection(bz - 1, 0);
    EXPECT_EQ(FieldNames(g()).first(), "BZ");
    // The row order lives in the model, so the header has to be back in its natural order; a
    // section left moved would displace the rows on screen once more.
    EXPECT_EQ(tfd->verticalHeader()->visualIndex(0), 0);
    EXPECT_EQ(g().model().mask(1)->bits(), TRowParam::of({1, 3, 7, 8, 9}).bits());
}

TEST_F(TfdTest, ClickedCellOpensItsEditorThere)
{
    g().ProjectTemplate();
    const int bz = row("BZ");
    const QRect r = tfd->visualRect(tfd->model()->index(bz - 1, kColChName));
    QTest::mouseClick(tfd->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(g().Row(), bz);
    EXPECT_EQ(g().Col(), kColChName);
    ASSERT_EQ(tfd->activeEditor(), tfd->textEdit());
    EXPECT_EQ(tfd->textEdit()->text(), "备注");
    // The cell's rectangle is relative to the viewport and the edit's is not, so the cell is
    // mapped to the panel before the two are compared.
    const QRect placed(tfd->viewport()->mapTo(&panel, r.topLeft()), r.size());
    EXPECT_TRUE(placed.contains(tfd->textEdit()->geometry())) << "the edit lies over its cell";
    // Another click commits what was typed.
    tfd->textEdit()->setText("附注");
    const QRect other = tfd->visualRect(tfd->model()->index(0, kColChName));
    QTest::mouseClick(tfd->viewport(), Qt::LeftButton, {}, other.center());
    EXPECT_EQ(g().model().cell(kColChName, bz), "附注");
    EXPECT_EQ(tfd->activeEditor(), nullptr);  // 创建者 keeps its name
}
