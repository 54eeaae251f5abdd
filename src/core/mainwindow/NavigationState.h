// SPDX-License-Identifier: GPL-3.0-or-later
// The navigation bar's state over its table: which items are visible, which are open, and
// which panel is on top. The bar's widget only shows this state.
#pragma once

#include "core/mainwindow/NavigationTable.h"

#include <QList>

namespace pelor {

class NavigationState {
public:
    // Items as the table has them; the first panel is on top and open.
    explicit NavigationState(const QList<NavPanelDef>& table = NavigationTable());

    int panelCount() const { return int(m_table.size()); }
    int itemCount(int panel) const;
    bool isValid(int panel, int item) const;
    const NavPanelDef& panel(int panel) const { return m_table.at(panel); }
    const NavItemDef& item(int panel, int item) const;

    bool isVisible(int panel, int item) const;
    // The item's open state (a header shows its members while it is open).
    bool isOpen(int panel, int item) const;
    void setOpen(int panel, int item, bool open);

    int topPanel() const { return m_topPanel; }
    void setTopPanel(int panel);

    // A click on an item: flips its open state; every item of the panel with a higher level,
    // the same indent and a caption other than "网上赋权审批" is shown exactly while the item is
    // open (a header shows or hides its members; the approval item is never shown this way).
    // Answers the new open state.
    bool toggle(int panel, int item);
    // Opens a header as a navigation request does: the following items one level deeper become
    // visible, up to the next item of the header's level.
    void expandGroup(int panel, int header);

private:
    struct ItemState {
        bool visible = true;
        bool open = false;
    };

    QList<NavPanelDef> m_table;
    QList<QList<ItemState>> m_state;
    int m_topPanel = 0;
};

}  // namespace pelor
