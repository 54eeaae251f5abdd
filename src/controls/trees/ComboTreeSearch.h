// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the combo box with a drop-down tree that need no widget: finding a node from typed
// text (exact, incremental, the next one), the Backspace edit, where the tree opens on the screen
// and where the edit text starts beside the images.
#pragma once

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace pelor {

// A node of the drop-down tree in tree order: its text, its code (the node data) and whether it
// has children.
struct ComboSearchNode {
    QString text{};
    QString data{};
    bool hasChildren = false;
};

// What a search does to the edit: the node chosen (-1 none), the edit text and its selection.
// Cleared means the edit was emptied and the tree's selection dropped.
struct ComboFound {
    int node = -1;
    QString text{};
    int selStart = 0;
    int selLength = 0;
    bool cleared = false;
    bool found() const { return node >= 0; }
};

// Exact (Enter): when the edit's current text reads as an integer, the node whose code is Value,
// the text selected from its second character; else the first node whose text contains Value,
// that part selected, the edit cleared when none does. Incremental (typing): the first node whose
// text begins with Value, the completed rest selected; a non-numeric edit text starts the walk at
// the selected node. With OnlyLeaves nodes with children never match. An empty Value clears.
ComboFound FindComboNode(const QList<ComboSearchNode>& nodes, const QString& value, bool exact,
                         const QString& currentText, int selectedNode, bool onlyLeaves);

// F3: the next node after From whose text contains Value, that part selected; nothing when Value
// is blank, nothing is selected or the end is reached (no wrap-around).
ComboFound FindNextComboNode(const QList<ComboSearchNode>& nodes, const QString& value, int from,
                             bool onlyLeaves);

// Backspace: removes the selection, else the one character before the caret (both halves of a
// surrogate pair); nothing at the start of the text. Answers the caret position afterwards.
int BackspaceEdit(QString& text, int selStart, int selLength, int caret);

// The top left corner of the open tree: under the edit, above it when the screen's bottom would
// cut it; at x 0 when the edit's left is off screen, flush with the screen's right edge when the
// right edge would cut it.
QPoint DropDownPosition(QPoint editTopLeft, int editHeight, QSize tree, QSize screen);

// Where the edit text starts: 45 beside both images, 23 beside one, 0 without.
int EditLeftMargin(bool imageValid, bool stateImageValid);

}  // namespace pelor
