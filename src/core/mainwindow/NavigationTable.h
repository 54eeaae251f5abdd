// SPDX-License-Identifier: GPL-3.0-or-later
// The navigation bar's table: five panels of items, each item with its caption, level and
// indent, whether it starts hidden, and the module entry it opens with its argument.
//
// An item of level 0 with an indent above 0 is a group header; the items of level 1 with the
// same indent are its members, hidden until the header is opened. Items of level 0 with indent
// 0 are plain items. Panel and item indexes are positions, from 0.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

// What an entry is given.
enum class EntryArgument {
    None,     // nothing
    Caption,  // the item's caption
    Fixed,    // a text of its own (NavItemDef::fixedArgument)
};

struct NavItemDef {
    QString caption;
    int level = 0;
    int indent = 0;
    bool hidden = false;
    QString entry;  // the entry routine's name in the module registry; empty: opens nothing
    EntryArgument argument = EntryArgument::None;
    QString fixedArgument;

    bool isGroupHeader() const { return level == 0 && indent > 0; }
    // Items that are tested for rights and may open a module: members and plain items.
    bool isLeaf() const { return level != 0 || indent == 0; }
    // The text the entry is called with.
    QString entryArgument() const;
};

struct NavPanelDef {
    QString caption;
    QList<NavItemDef> items;
};

// The table the program's navigation bar shows.
const QList<NavPanelDef>& NavigationTable();

// Every entry name the table, the start-up notice and the navigation request call.
QStringList KnownEntryNames();

}  // namespace pelor
