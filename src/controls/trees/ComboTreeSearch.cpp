// SPDX-License-Identifier: GPL-3.0-or-later
#include "ComboTreeSearch.h"

namespace pelor {

// Works out, from plain values and without touching a widget, what the edit and its drop-down tree
// should show. Both searches walk the nodes in tree order and answer an index with the text and
// selection to set, so the caller applies the result. The index found by one search can serve as
// the start of FindNextComboNode, which looks only at later nodes.
ComboFound FindComboNode(const QList<ComboSearchNode>& nodes, const QString& value, bool exact,
                         const QString& currentText, int selectedNode, bool onlyLeaves)
{
    ComboFound r;
    if (value.isEmpty()) {
        r.cleared = true;
        return r;
    }
    bool numeric = false;
    currentText.toInt(&numeric);
    int start = 0;
    // Starting on the selected node lets further typing stay on it while it still fits. The walk
    // does not come back to the nodes before it.
    if (!exact && !numeric && selectedNode >= 0 && selectedNode < nodes.size())
        start = selectedNode;
    for (int i = start; i < nodes.size(); ++i) {
        const ComboSearchNode& n = nodes[i];
        int selStart = 0;
        int selLength = 0;
        bool match = false;
        if (exact && numeric) {
            match = n.data == value;
            selStart = 1;
            selLength = int(n.text.size());
        } else if (exact) {
            const int at = int(n.text.indexOf(value));
            match = at >= 0;
            // Only provisional: a later hit takes the mark back.
            if (!match)
                r.cleared = true;
            selStart = at;
            selLength = int(value.size());
        } else {
            // Typing "ab" with a node "abcd" selects the two characters from position 2, so the
            // next key replaces the completed part.
            match = n.text.startsWith(value);
            selStart = int(value.size());
            selLength = int(n.text.size() - value.size());
        }
        if (!match || (onlyLeaves && n.hasChildren))
            continue;
        r.node = i;
        r.text = n.text;
        r.selStart = selStart;
        r.selLength = selLength;
        r.cleared = false;
        return r;
    }
    return r;
}

ComboFound FindNextComboNode(const QList<ComboSearchNode>& nodes, const QString& value, int from,
                             bool onlyLeaves)
{
    ComboFound r;
    if (value.trimmed().isEmpty() || from < 0)
        return r;
    for (int i = from + 1; i < nodes.size(); ++i) {
        const ComboSearchNode& n = nodes[i];
        if (onlyLeaves && n.hasChildren)
            continue;
        // The value is trimmed only for the blank test; here its outer blanks count as part of the
        // text sought.
        const int at = int(n.text.indexOf(value));
        if (at < 0)
            continue;
        r.node = i;
        r.text = n.text;
        r.selStart = at;
        r.selLength = int(value.size());
        return r;
    }
    return r;
}

int BackspaceEdit(QString& text, int selStart, int selLength, int caret)
{
    if (selLength > 0) {
        text.remove(selStart, selLength);
        return selStart;
    }
    if (text.isEmpty() || caret <= 0)
        return caret;
    int from = caret - 1;
    // Qt counts UTF-16 units, so a character outside the basic plane takes two. With the caret at
    // 3 after "a" and such a character, from goes from 2 to 1 and both halves are removed; taking
    // one would leave a broken half.
    if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate())
        --from;
    text.remove(from, caret - from);
    return from;
}

QPoint DropDownPosition(QPoint editTopLeft, int editHeight, QSize tree, QSize screen)
{
    int y = editTopLeft.y() + editHeight;
    // With the edit at y 700 and 20 high, a tree of 300 on a screen of 900 would end at 1020, so
    // it opens at 400. A tree that ends exactly at the bottom edge stays below.
    if (screen.height() < y + tree.height())
        y = editTopLeft.y() - tree.height();
    int x = editTopLeft.x();
    if (x < 0)
        x = 0;
    else if (screen.width() < x + tree.width())
        x = screen.width() - tree.width();
    return {x, y};
}

int EditLeftMargin(bool imageValid, bool stateImageValid)
{
    if (imageValid && stateImageValid)
        return 45;
    return imageValid || stateImageValid ? 23 : 0;
}

}  // namespace pelor
