// SPDX-License-Identifier: GPL-3.0-or-later
// The switches of 设置.ini the login reads: whether passwords are kept as digests, whether
// users are verified against a domain directory and how it is reached, and the initial
// password of domain users created on the fly.
#pragma once

#include "platform/DirectoryService.h"

#include <QString>

namespace pelor {

struct LoginSettings {
    // "用户登录密码加密" (default "有效"): passwords are kept and compared as MD5 digests.
    bool digestPasswords = true;
    // "AD用户认证" (default "有效"): users are verified against the domain directory.
    bool domainAuthentication = true;
    // Section "AD用户认证": "AD域名" (default "doname") and "base" (default empty).
    QString domain = QStringLiteral("doname");
    QString base;
    // Section "AD用户认证", key "绑定名": the name a user binds with, "%1" standing for the
    // user code (escaped when the template is a distinguished name); when unset "%1@<domain>",
    // or the code itself when it names its domain ("user@domain", "DOMAIN\user").
    QString bindNameTemplate;
    // Section "AD用户认证", key "允许明文绑定" (default "无效"): a bind to a server that offers
    // no StartTLS sends the password unencrypted only when this is "有效".
    bool allowPlainBind = false;
    // Section and key "域用户初始密码": no built-in value.
    QString domainUserPassword;

    // "LDAP://" + domain.
    QString path() const { return QStringLiteral("LDAP://") + domain; }
    // The bind name of a user code.
    QString bindName(const QString& userCode) const;

    // Reads 设置.ini of the program folder; a missing file gives the defaults.
    static LoginSettings read(const QString& programDir);
};

// "用户登录密码加密" of the program folder's 设置.ini: true unless it says otherwise.
bool PasswordDigestSwitch(const QString& programDir);

}  // namespace pelor
