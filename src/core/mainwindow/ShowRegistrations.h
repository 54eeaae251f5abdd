// SPDX-License-Identifier: GPL-3.0-or-later
// The function names the main window makes known to the rights catalogue when it is shown, so
// that the rights administration can grant them before any module has asked for them.
#pragma once

#include "core/mainwindow/NavigationState.h"

#include <QStringList>

namespace pelor {

struct Session;

// Names registered at every show, in order, around the renaming of "领导审批" into
// "BS审批流程管理" (which is registered after the first list when the renaming answered true).
QStringList ShowFunctionNamesBefore();
QStringList ShowFunctionNamesAfter();
// The names of a first run on a new database: "挂接电子文件", "删除电子文件", the trimmed caption
// of every navigation item of a level other than 0 and of every visible item of level 0 with no
// indent, then the module functions of the collection and the archived data.
QStringList FirstRunFunctionNames(const NavigationState& navigation);

// Registers the names of every show, and after a first use (the connection module's Tag is
// 1000, or the database still carries the sign of a first run) also those of the first run. Each name is asked for with the user
// "1" and any archive type, which registers a missing name.
void RegisterShowFunctions(Session& session, const NavigationState& navigation);

}  // namespace pelor
