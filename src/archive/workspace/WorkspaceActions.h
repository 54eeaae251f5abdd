// SPDX-License-Identifier: GPL-3.0-or-later
// The actions of the archived-data workspace as data: name, caption, shortcut, whether the tool
// bar shows them and whether the grids' pop-up menu holds them; and the state the workspace
// computes for each.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace pelor {

struct ActionDef {
    const char* name;
    const char* caption;
    const char* shortcut;  // "Ctrl+U"; empty none
    bool visible = true;   // on the tool bar
    bool popup = false;    // in the grids' pop-up menu
    bool checkable = false;
};

// In tool bar order, then the pop-up-only and hidden ones.
const QList<ActionDef>& WorkspaceActionDefs();

struct ActionState {
    bool enabled = false;
    bool checked = false;
    QString caption;  // empty: the defined caption
};
using ActionStates = QHash<QString, ActionState>;

}  // namespace pelor
