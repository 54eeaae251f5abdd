// SPDX-License-Identifier: GPL-3.0-or-later
// The schema's part of the start-up: the first use (and the completion of one that stopped)
// with the installation's super-user password, and the upgrade after the login.
#pragma once

#include "core/Startup.h"
#include "core/schema/SuperUser.h"

#include <QString>

namespace pelor {

// The super user's initial password as 设置.ini in programDir sets it (section and key
// "超级用户初始密码"), kept as a digest unless "用户登录密码加密" is set to something other than
// "有效".
SuperUserPasswordSource InstallationPasswordSource(const QString& programDir);

// Sets the start-up's schema hooks. An upgrade that stops at an error shows the error and ends
// the program, as every failure before the message loop does.
void WireSchemaSteps(Startup& startup);

}  // namespace pelor
