// SPDX-License-Identifier: GPL-3.0-or-later
#include "NavigationState.h"

namespace pelor {

namespace {

// Opening its header never shows this item; its module is reached otherwise.
const QString kNeverShownByToggle = QStringLiteral("网上赋权审批");

}  // namespace

// Builds m_state parallel to the copied table: m_state[p][i] belongs to item i of panel p, so one
// isValid check covers both lists. Items start closed, even the visible ones.
NavigationState::NavigationState(const QList<NavPanelDef>& table) : m_table(table)
{
    for (const NavPanelDef& p : m_table) {
        QList<ItemState> states;
        for (const NavItemDef& item : p.items)
            states << ItemState{!item.hidden, false};
        m_state << states;
    }
}

int NavigationState::itemCount(int panel) const
{
    return panel >= 0 && panel < panelCount() ? int(m_table.at(panel).items.size()) : 0;
}

bool NavigationState::isValid(int panel, int item) const
{
    return item >= 0 && item < itemCount(panel);
}

// The pair must already satisfy isValid; unlike isVisible and isOpen, this has no fallback for a
// bad index.
const NavItemDef& NavigationState::item(int panel, int item) const
{
    return m_table.at(panel).items.at(item);
}

bool NavigationState::isVisible(int panel, int item) const
{
    return isValid(panel, item) && m_state.at(panel).at(item).visible;
}

bool NavigationState::isOpen(int panel, int item) const
{
    return isValid(panel, item) && m_state.at(panel).at(item).open;
}

void NavigationState::setOpen(int panel, int item, bool open)
{
    if (isValid(panel, item))
        m_state[panel][item].open = open;
}

void NavigationState::setTopPanel(int panel)
{
    if (panel >= 0 && panel < panelCount())
        m_topPanel = panel;
}

bool NavigationState::toggle(int panel, int item)
{
    if (!isValid(panel, item))
        return false;
    ItemState& clicked = m_state[panel][item];
    clicked.open = !clicked.open;
    const NavItemDef& def = this->item(panel, item);
    for (int i = 0; i < itemCount(panel); ++i) {
        const NavItemDef& other = this->item(panel, i);
        ItemState& state = m_state[panel][i];
        // The whole panel is scanned, not just the rows after the clicked one. Opening a level 0
        // item of indent 1 shows items of levels 1 and 2 with indent 1, but leaves those of indent
        // 2 alone. The clicked item never matches, as its level is not above itself.
        if (other.level > def.level && other.indent == def.indent
            && other.caption != kNeverShownByToggle && state.visible != clicked.open)
            state.visible = clicked.open;
    }
    return clicked.open;
}

void NavigationState::expandGroup(int panel, int header)
{
    if (!isValid(panel, header))
        return;
    // For levels 0, 1, 2, 1, 0 starting at the first item, the second and fourth become visible,
    // the third keeps its state and the fifth ends the loop. The open flag is not touched here;
    // callers set it with setOpen.
    const int level = item(panel, header).level;
    for (int i = header + 1; i < itemCount(panel); ++i) {
        const int l = item(panel, i).level;
        if (l <= level)
            break;
        if (l == level + 1)
            m_state[panel][i].visible = true;
    }
}

}  // namespace pelor
