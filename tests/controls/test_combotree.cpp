// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/forms/TDIComboTree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pelor;

namespace {

// Builds a host window with the combo at the top and a button below it. In tree order the nodes
// are 文书, 文书一, 文书二, 科技, 第十二类 and 公文, and the search tests depend on that order. The host owns both
// widgets as its children, so the raw pointers need no delete.
class ComboTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(300, 80);
        combo = new TDIComboTree(&host);
        combo->move(0, 0);
        other = new QPushButton(QStringLiteral("其他"), &host);
        other->move(0, 40);
        QTreeWidget* items = combo->GetItems();
        wenshu = node(nullptr, "文书", "1");
        node(wenshu, "文书一", "11");
        node(wenshu, "文书二", "13");
        keji = node(nullptr, "科技", "2");
        node(nullptr, "第十二类", "12");
        last = node(nullptr, "公文", "3");
        // Collapsed children have no rectangle on screen, and clickLabel needs one.
        items->expandAll();
    }
    // A null parent makes a top-level node. New nodes go to the end, so the order of calls is the
    // search order.
    QTreeWidgetItem* node(QTreeWidgetItem* parent, const char* text, const char* code)
    {
        auto* i = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(combo->GetItems());
        i->setText(0, QString::fromUtf8(text));
        i->setData(0, ComboCodeRole, QString::fromUtf8(code));
        return i;
    }
    // Waits until the window is really on screen, since global positions and mouse clicks mean
    // little before that.
    void showAt(int x, int y)
    {
        host.move(x, y);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    }
    // Sends the events straight to the combo, so neither focus nor an active window is needed. It
    // sends one per QChar, which would split a surrogate pair in two.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(combo, &press);
        }
    }
    void key(Qt::Key k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(combo, &press);
    }
    // Clicks a little inside the left edge of the label. The place matters, because a click on the
    // same row but beyond the text clears the choice instead.
    void clickLabel(QTreeWidgetItem* item)
    {
        QTreeWidget* tree = combo->Tree();
        const QRect r = tree->visualItemRect(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(r.left() + 8, r.center().y()));
    }

    QWidget host;
    TDIComboTree* combo = nullptr;
    QPushButton* other = nullptr;
    QTreeWidgetItem* wenshu = nullptr;
    QTreeWidgetItem* keji = nullptr;
    QTreeWidgetItem* last = nullptr;
};

}  // namespace

TEST_F(ComboTree, TypingCompletesFromTheFirstMatch)
{
    type("文");
    EXPECT_EQ(combo->text(), "文书");
    // The completed part is selected, so the next typed character replaces it.
    EXPECT_EQ(combo->selectedText(), "书");
    EXPECT_EQ(combo->Tree()->currentItem(), wenshu);
    combo->clear();
    type("农");  // no node: typed as usual
    EXPECT_EQ(combo->text(), "农");
    combo->clear();
    combo->CanOnlySelLastLvl = true;
    // Typing searches from the current node, which is still 文书 here. Clearing it starts the search
    // at the top.
    combo->Tree()->setCurrentItem(nullptr);
    type("文");
    EXPECT_EQ(combo->text(), "文书一");
    EXPECT_EQ(combo->selectedText(), "书一");
}

TEST_F(ComboTree, EnterFindsByCodeOrText)
{
    // Digits are looked up among the codes: the found text does not contain "12" at all.
    combo->setText("12");
    key(Qt::Key_Return);
    EXPECT_EQ(combo->text(), "第十二类");
    EXPECT_EQ(combo->selectedText(), "十二类");
    EXPECT_EQ(combo->Tree()->currentItem()->data(0, ComboCodeRole).toString(), "12");
    combo->setText("无");
    key(Qt::Key_Return);
    // A failed Enter empties the text and also drops the current node, so the two cannot disagree.
    EXPECT_EQ(combo->text(), "");
    EXPECT_EQ(combo->Tree()->currentItem(), nullptr);
}

TEST_F(ComboTree, F3GoesOnAndStopsAtTheLastNode)
{
    // The first hit comes from Enter, and F3 goes on from there. The term stays "文" although the
    // edit now shows 文书, or 公文 would never be reached.
    combo->setText("文");
    key(Qt::Key_Return);
    ASSERT_EQ(combo->text(), "文书");
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        key(Qt::Key_F3);
        seen << combo->text();
    }
    // 科技 and 第十二类 are passed over for lack of the term. The fourth press finds nothing more and
    // leaves 公文 in place.
    EXPECT_EQ(seen, (QStringList{"文书一", "文书二", "公文", "公文"}));
    EXPECT_EQ(combo->Tree()->currentItem(), last);
    EXPECT_EQ(combo->selectedText(), "文");
}

TEST_F(ComboTree, BackspaceRemovesOneCharacterAndAlwaysChanges)
{
    QSignalSpy changes(combo, &TDIComboTree::OnChange);
    combo->setText("文书档案");
    // setText reports a change too, so the spy is emptied before counting.
    changes.clear();
    // The caret stands after 档, which is the character removed, and moves back to 2.
    combo->setCursorPosition(3);
    key(Qt::Key_Backspace);
    EXPECT_EQ(combo->text(), "文书案");
    EXPECT_EQ(combo->cursorPosition(), 2);
    combo->setCursorPosition(0);
    key(Qt::Key_Backspace);
    EXPECT_EQ(combo->text(), "文书案");
    // The second Backspace had nothing to remove at position 0 but still counts as a change.
    EXPECT_EQ(changes.size(), 2);
    combo->setSelection(1, 2);
    key(Qt::Key_Backspace);
    EXPECT_EQ(combo->text(), "文");
}

TEST_F(ComboTree, OpensBelowAboveAndInsideTheScreen)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    showAt(100, 100);
    combo->BoxClick();
    ASSERT_TRUE(combo->DroppedDown());
    const QPoint at = combo->mapToGlobal(QPoint(0, 0));
    // The tree opens right under the edit, 50 pixels wider than it and 97 high.
    EXPECT_EQ(combo->Tree()->geometry(), QRect(at.x(), at.y() + combo->height(), combo->width() + 50, 97));
    combo->BoxClick();  // a second click closes
    EXPECT_FALSE(combo->DroppedDown());
    EXPECT_FALSE(combo->Tree()->isVisible());

    // Off the left edge and with too little room below, so both corrections apply at once: x
    // becomes 0 and the tree goes above the edit.
    showAt(-40, screen.height() - 30);
    combo->BoxClick();
    const QPoint low = combo->mapToGlobal(QPoint(0, 0));
    // Makes sure the window really went off screen; otherwise an x of 0 would prove nothing.
    ASSERT_LT(low.x(), 0);
    EXPECT_EQ(combo->Tree()->geometry().topLeft(), QPoint(0, low.y() - 97));
    combo->BoxClick();
    showAt(screen.width() - 100, 100);
    combo->BoxClick();
    // QRect::right() is the last pixel inside, hence width - 1 for a tree flush with the edge.
    EXPECT_EQ(combo->Tree()->geometry().right(), screen.width() - 1);
}

TEST_F(ComboTree, ClicksInTheTreeChooseOrClear)
{
    showAt(100, 100);
    combo->CanOnlySelLastLvl = true;
    combo->BoxClick();
    clickLabel(wenshu);  // a node with children: empty text, the tree stays open
    EXPECT_EQ(combo->text(), "");
    EXPECT_TRUE(combo->Tree()->isVisible());
    clickLabel(keji);
    EXPECT_EQ(combo->text(), "科技");
    EXPECT_FALSE(combo->Tree()->isVisible());
    // Closing by a choice must reset this flag too, or the next click on the button would close
    // instead of open.
    EXPECT_FALSE(combo->DroppedDown());
    combo->BoxClick();  // one click opens again
    ASSERT_TRUE(combo->Tree()->isVisible());
    QTreeWidget* tree = combo->Tree();
    const QRect r = tree->visualItemRect(keji);
    // Same row, but 4 pixels from the right edge and so beyond the label: this clears the text and
    // closes the tree.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(tree->viewport()->width() - 4, r.center().y()));
    EXPECT_EQ(combo->text(), "");
    EXPECT_FALSE(combo->Tree()->isVisible());
}

TEST_F(ComboTree, PressOutsideOrFocusLossCloses)
{
    showAt(100, 100);
    combo->BoxClick();
    ASSERT_TRUE(combo->Tree()->isVisible());
    QTest::mousePress(combo, Qt::LeftButton);  // inside: stays
    EXPECT_TRUE(combo->Tree()->isVisible());
    QTest::mousePress(other, Qt::LeftButton);
    EXPECT_FALSE(combo->Tree()->isVisible());
    // Completes the press above, so the button is not left held down for the second half.
    QTest::mouseRelease(other, Qt::LeftButton);

    // Qt gives the keyboard focus just to widgets of the active window, so the focus checks need
    // this first.
    host.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    combo->setFocus();
    combo->BoxClick();
    ASSERT_TRUE(combo->Tree()->isVisible());
    EXPECT_TRUE(combo->hasFocus());  // the open tree does not take the focus
    other->setFocus();
    EXPECT_FALSE(combo->Tree()->isVisible());
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboTree, ButtonThatCannotClickOnlyReports)
{
    // With clicking switched off the button still raises OnMouseDown, with the mouse button first
    // and the position third, but the tree stays closed.
    combo->BoxCanClick = false;
    QSignalSpy downs(combo, &TDIComboTree::OnMouseDown);
    combo->Box()->click();
    ASSERT_EQ(downs.size(), 1);
    EXPECT_EQ(downs[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    EXPECT_EQ(downs[0][2].toPoint(), QPoint(0, 0));
    EXPECT_FALSE(combo->DroppedDown());
}

TEST_F(ComboTree, TextStartsBesideTheImages)
{
    QPixmap pix(16, 16);
    pix.fill(Qt::red);
    EXPECT_EQ(combo->textMargins().left(), 0);
    combo->setImages({QIcon(pix), QIcon(pix)});
    // An image takes up room when its index points into the list: one image gives 23 pixels, image
    // and state image together 45.
    combo->setImageIndex(1);
    EXPECT_EQ(combo->textMargins().left(), 23);
    combo->setStateImages({QIcon(pix)});
    combo->setStateIndex(0);
    EXPECT_EQ(combo->textMargins().left(), 45);
    // The list has two icons, so index 2 shows nothing and the state image's 23 pixels remain.
    combo->setImageIndex(2);  // beyond the list
    EXPECT_EQ(combo->textMargins().left(), 23);
    // Choosing a node takes its images.
    keji->setData(0, ComboImageRole, 0);
    combo->chooseNode(keji);
    EXPECT_EQ(combo->ImageIndex(), 0);
    // The node has no state image set, so choosing it drops the previous state index and its room
    // in the margin.
    EXPECT_EQ(combo->StateIndex(), -1);
    EXPECT_EQ(combo->textMargins().left(), 23);
}

TEST_F(ComboTree, CheckBoxesAndTreeEvents)
{
    combo->setShowCheckBox(true);
    EXPECT_EQ(wenshu->checkState(0), Qt::Unchecked);
    QSignalSpy treeChanges(combo, &TDIComboTree::OnTreeChange);
    combo->Tree()->setCurrentItem(keji);
    EXPECT_EQ(treeChanges.size(), 1);
    TDIScreenTreeView::SetNodeChecked(keji, true);
    EXPECT_EQ(keji->checkState(0), Qt::Checked);
    // Under this setting a node with children cannot be chosen, and trying to choose it takes its
    // check mark away.
    combo->CanOnlySelLastLvl = true;
    wenshu->setCheckState(0, Qt::Checked);
    combo->chooseNode(wenshu);
    EXPECT_EQ(wenshu->checkState(0), Qt::Unchecked);
}

TEST_F(ComboTree, FlatBorderIsHotWhenAsked)
{
    combo->setFlat(true);
    EXPECT_FALSE(combo->hasFrame());
    EXPECT_FALSE(combo->BorderHot());
    // The two settings are undone one after the other, so the hot border and the frame are each
    // seen to follow their own setting.
    combo->setAlwaysShowBorder(true);
    EXPECT_TRUE(combo->BorderHot());
    EXPECT_TRUE(combo->Box()->autoRaise());
    combo->setAlwaysShowBorder(false);
    EXPECT_FALSE(combo->BorderHot());
    combo->setFlat(false);
    EXPECT_TRUE(combo->hasFrame());
}
