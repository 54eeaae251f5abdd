// SPDX-License-Identifier: GPL-3.0-or-later
// The hidden rebuild of the rights tables: a left click released with Ctrl and Alt held in the
// top-left corner of the main window's background recreates, empty but for their standard rows,
// the tables of roles, rights and system functions. Every right of every user is lost, so only
// the super user may run it, and only after saying yes to the question.
#pragma once

#include <QStringList>

namespace pelor {

struct Session;

// The tables recreated, in their order.
const QStringList& RightsRebuildTables();

// The corner of the background picture that answers, in pixels from its top-left.
inline constexpr int kRebuildCorner = 30;

// A left-button release with Ctrl and Alt held inside the corner.
bool IsRightsRebuildGesture(bool leftButton, bool ctrl, bool alt, int x, int y);

enum class RightsRebuildResult {
    NotAllowed,  // not the super user: nothing is asked, nothing changes
    Declined,    // the question was answered no
    Done,        // the tables were recreated (a table that failed is left as the step left it)
    Failed,      // the schema work could not begin or not be kept
};

// Asks "是否开始升级库结构(原权限相关设置将被清空)?" and on yes recreates the tables through the schema
// builder, each in a step of its own whose failure does not stop the others.
RightsRebuildResult RebuildRightsTables(const Session& session);

}  // namespace pelor
