// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainMenuModel.h"

namespace pelor {

// Turns the navigation table and its visibility state into a tree of captions and tags, built anew
// on each call, so a change of visibility shows only in a tree built after it.
QString NavigationMenuCaption()
{
    return QStringLiteral("业务");
}

MenuNode NavigationMenu(const NavigationState& navigation)
{
    MenuNode top;
    top.caption = NavigationMenuCaption();
    for (int p = 0; p < navigation.panelCount(); ++p) {
        MenuNode panel;
        panel.caption = navigation.panel(p).caption;
        for (int i = 0; i < navigation.itemCount(p); ++i) {
            const NavItemDef& def = navigation.item(p, i);
            if (!navigation.isVisible(p, i) && def.level == 0)
                continue;
            MenuNode item{def.caption, MenuTag(p, i), {}};
            // Relies on table order: a deeper item joins the last entry added, or the panel itself
            // when none precedes it.
            if (def.level != 0 && !panel.children.isEmpty())
                panel.children.last().children << item;
            else
                panel.children << item;
        }
        top.children << panel;
    }
    return top;
}

QString MenuBarCaption(const QString& caption)
{
    QString text = caption;
    const qsizetype amp = text.indexOf(QLatin1Char('&'));
    // Only one is removed: "A&B&C" becomes "AB&C".
    if (amp >= 0)
        text.remove(amp, 1);
    return text;
}

}  // namespace pelor
