// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu's navigation part: the top item "业务" with one item per navigation panel and
// under it one item per navigation item, each tagged with panel × 100 + item so that a click
// finds its way back to the bar. The menu bar's widget renders this tree.
#pragma once

#include "core/mainwindow/NavigationState.h"

#include <QList>
#include <QString>

namespace pelor {

struct MenuNode {
    QString caption;
    int tag = -1;  // panel × 100 + item; -1 for the top item and the panel items
    QList<MenuNode> children;
};

inline constexpr int kMenuTagFactor = 100;

inline int MenuTag(int panel, int item) { return panel * kMenuTagFactor + item; }
inline int MenuTagPanel(int tag) { return tag / kMenuTagFactor; }
inline int MenuTagItem(int tag) { return tag % kMenuTagFactor; }

// The caption of the navigation menu's top item.
QString NavigationMenuCaption();

// The navigation menu: "业务", its panels, and under each panel the items that are visible or
// of a level other than 0. An item of a level other than 0 goes under the last item of its
// panel's menu (the header before it), the others directly under the panel's menu.
MenuNode NavigationMenu(const NavigationState& navigation);

// A caption as the menu bar draws it: the first "&" removed.
QString MenuBarCaption(const QString& caption);

}  // namespace pelor
