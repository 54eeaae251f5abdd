// SPDX-License-Identifier: GPL-3.0-or-later
// The super user's initial password: an installation setting with no built-in value, stored in
// the form the login compares.
#pragma once

#include "platform/Prompter.h"

#include <QString>
#include <functional>
#include <optional>

namespace pelor {

struct SuperUserPasswordSource {
    // The installation's value (设置.ini, section and key "超级用户初始密码"); an empty text
    // when the installation sets none. The start-up wires it to the settings reader.
    std::function<QString()> setting;
    // "用户登录密码加密" is "有效": passwords are kept and compared as MD5 digests.
    bool digest = true;
};

// A password in the form S_USER.PASSWD keeps it and the login compares it: with digest the MD5
// of its GBK bytes as 32 lower-case hexadecimal digits, else the text itself.
QString LoginPasswordForm(const QString& password, bool digest);

// The super user's initial password in its stored form. When the installation sets none, the
// user is asked once (typed twice); no value when the user cancels or gives an empty password.
std::optional<QString> InitialSuperUserPassword(Prompter& prompter,
                                                const SuperUserPasswordSource& source);

}  // namespace pelor
