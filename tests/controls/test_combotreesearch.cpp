// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/trees/ComboTreeSearch.h"

#include <gtest/gtest.h>

using namespace pelor;

namespace {

// 文书 (with 文书一, 文书二), 科技, 12 号 (code 12), 文件.
const QList<ComboSearchNode> kNodes{
    {"文书", "1", true}, {"文书一", "11", false}, {"文书二", "13", false},
    {"科技", "2", false}, {"第十二类", "12", false}, {"文件", "3", false},
};

// One search and its expected result. current is the text in the edit, selected the index of the
// tree's current node or -1, and node the index found. exact means a search by Enter, not full
// equality: "技" finds 科技. cleared tells a miss that empties the edit from one that leaves the
// typing alone.
struct FindCase {
    const char* name;
    QString value;
    bool exact;
    QString current;
    int selected;
    bool onlyLeaves;
    int node;
    QString text;
    int selStart;
    int selLength;
    bool cleared;
};

}  // namespace

TEST(ComboTreeSearch, FindNode)
{
    const FindCase cases[] = {
        {"typing completes", "文", false, "", -1, false, 0, "文书", 1, 1, false},
        {"only leaves complete to a leaf", "文", false, "", -1, true, 1, "文书一", 1, 2, false},
        {"typing starts at the selection", "文", false, "文", 2, false, 2, "文书二", 1, 2, false},
        {"no match types on", "农", false, "", -1, false, -1, "", 0, 0, false},
        {"Enter on a number finds the code", "12", true, "12", -1, false, 4, "第十二类", 1, 4, false},
        {"Enter on a number of no code", "99", true, "99", -1, false, -1, "", 0, 0, false},
        {"Enter on text finds the part", "技", true, "技", -1, false, 3, "科技", 1, 1, false},
        {"Enter on unknown text clears", "无", true, "无", -1, false, -1, "", 0, 0, true},
        {"Enter skips parents with only leaves", "文书", true, "文书", -1, true, 1, "文书一", 0, 2, false},
        {"empty clears", "", true, "", -1, false, -1, "", 0, 0, true},
        {"case matters", "a", false, "", -1, false, -1, "", 0, 0, false},
    };
    // The extra node goes at the end, so the indices of the others stay as they are. It gives the
    // "case matters" row something that would match if case were ignored.
    QList<ComboSearchNode> nodes = kNodes;
    nodes.append({"Abc", "", false});
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ComboFound r = FindComboNode(nodes, c.value, c.exact, c.current, c.selected, c.onlyLeaves);
        EXPECT_EQ(r.node, c.node);
        EXPECT_EQ(r.cleared, c.cleared);
        // Text and selection mean something just for a hit, so they are not compared on a miss.
        if (r.found()) {
            EXPECT_EQ(r.text, c.text);
            EXPECT_EQ(r.selStart, c.selStart);
            EXPECT_EQ(r.selLength, c.selLength);
        }
    }
}

TEST(ComboTreeSearch, NextNodeStopsAtTheEnd)
{
    // The search starts after the given index: from 0 it gives 1, and from 2 it passes 科技 and 第十二类
    // and gives 5.
    ComboFound r = FindNextComboNode(kNodes, "文", 0, false);
    EXPECT_EQ(r.node, 1);
    r = FindNextComboNode(kNodes, "文", 2, false);
    EXPECT_EQ(r.node, 5);
    EXPECT_EQ(r.selStart, 0);
    EXPECT_EQ(r.selLength, 1);
    EXPECT_FALSE(FindNextComboNode(kNodes, "文", 5, false).found());  // no wrap-around
    EXPECT_FALSE(FindNextComboNode(kNodes, "  ", 0, false).found());
    EXPECT_FALSE(FindNextComboNode(kNodes, "文", -1, false).found());  // nothing selected
    EXPECT_EQ(FindNextComboNode(kNodes, "书", -0, true).node, 1);
}

TEST(ComboTreeSearch, Backspace)
{
    // A selection length of 0 means no selection, and then the caret decides which character goes.
    struct Case {
        QString text;
        int selStart, selLength, caret;
        QString after;
        int caretAfter;
    };
    // In the last row the middle character takes two QChars, so the caret at 3 stands behind both.
    // They must go together, which leaves "ab" with the caret at 1.
    const Case cases[] = {
        {"文书档案", 1, 2, 3, "文案", 1},
        {"文书档案", 0, 0, 2, "文档案", 1},
        {"文书", 0, 0, 0, "文书", 0},
        {"", 0, 0, 0, "", 0},
        {QString::fromUtf8("a\xF0\xA0\x80\x80" "b"), 0, 0, 3, "ab", 1},  // both halves of a pair
    };
    for (const Case& c : cases) {
        // BackspaceEdit changes the text in place and returns the new caret, so it gets a copy of
        // the constant case.
        QString t = c.text;
        EXPECT_EQ(BackspaceEdit(t, c.selStart, c.selLength, c.caret), c.caretAfter);
        EXPECT_EQ(t, c.after);
    }
}

TEST(ComboTreeSearch, DropDownPlacement)
{
    const QSize screen(800, 600);
    const QSize tree(191, 97);
    struct Case {
        QPoint edit;
        QPoint at;
    };
    // With an edit 21 high the usual y is 100 + 21 = 121. At 560 the tree would end at 678, beyond
    // 600, so it goes to 560 - 97 = 463. At x 700 it would reach 891, so it moves to 800 - 191 =
    // 609.
    const Case cases[] = {
        {{100, 100}, {100, 121}},
        {{100, 560}, {100, 463}},   // near the bottom: above the edit
        {{-40, 100}, {0, 121}},     // left off screen: at x 0
        {{700, 100}, {609, 121}},   // near the right edge: flush with it
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropDownPosition(c.edit, 21, tree, screen), c.at) << c.edit.x() << "," << c.edit.y();
}

TEST(ComboTreeSearch, EditMargins)
{
    // Either image alone takes 23 pixels, and the second adds 22 more, not another 23.
    EXPECT_EQ(EditLeftMargin(false, false), 0);
    EXPECT_EQ(EditLeftMargin(true, false), 23);
    EXPECT_EQ(EditLeftMargin(false, true), 23);
    EXPECT_EQ(EditLeftMargin(true, true), 45);
}
