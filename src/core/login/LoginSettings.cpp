// SPDX-License-Identifier: GPL-3.0-or-later
#include "LoginSettings.h"

#include "core/IniFile.h"

#include <QDir>

namespace pelor {

namespace {

const QString kValid = QStringLiteral("有效");
const QString kDomainSection = QStringLiteral("AD用户认证");

IniFile settingsFile(const QString& programDir)
{
    return IniFile(QDir(programDir).filePath(QStringLiteral("设置.ini")));
}

// The section and the key share one name. A missing entry reads as kValid and so turns digests on;
// any value other than kValid turns them off.
bool digestSwitch(const IniFile& ini)
{
    const QString name = QStringLiteral("用户登录密码加密");
    return ini.readString(name, name, kValid) == kValid;
}

}  // namespace

QString LoginSettings::bindName(const QString& userCode) const
{
    // A code that names its domain already binds as typed.
    if (bindNameTemplate.isEmpty()
        && (userCode.contains(QLatin1Char('@')) || userCode.contains(QLatin1Char('\\'))))
        return userCode;
    const QString pattern = bindNameTemplate.isEmpty()
                                ? QStringLiteral("%1@") + domain
                                : bindNameTemplate;
    // Inside a distinguished name the code is a value and must not add components.
    const bool distinguished = pattern.contains(QLatin1Char('='));
    // The code goes in by a plain replacement, which fills every "%1" of the pattern and does not
    // scan the inserted text again, so a code that itself contains "%1" is left intact. An "="
    // anywhere in the pattern is what selects the escaping.
    QString out = pattern;
    out.replace(QLatin1String("%1"), distinguished ? EscapeDnValue(userCode) : userCode);
    return out;
}

LoginSettings LoginSettings::read(const QString& programDir)
{
    const IniFile ini = settingsFile(programDir);
    LoginSettings s;
    s.digestPasswords = digestSwitch(ini);
    s.domainAuthentication = ini.readString(kDomainSection, kDomainSection, kValid) == kValid;
    s.domain = ini.readString(kDomainSection, QStringLiteral("AD域名"), QStringLiteral("doname"));
    s.base = ini.readString(kDomainSection, QStringLiteral("base"));
    s.bindNameTemplate = ini.readString(kDomainSection, QStringLiteral("绑定名"));
    // Unlike the two switches above, this one defaults to the off value, so a missing entry never
    // permits an unencrypted bind.
    s.allowPlainBind =
        ini.readString(kDomainSection, QStringLiteral("允许明文绑定"), QStringLiteral("无效")) == kValid;
    const QString initial = QStringLiteral("域用户初始密码");
    // Kept as configured, blanks and all.
    s.domainUserPassword = ini.readUntrimmed(initial, initial);
    return s;
}

// Reads the ini file anew on each call, by the same rule as LoginSettings::read, so the two agree
// on the same file.
bool PasswordDigestSwitch(const QString& programDir) { return digestSwitch(settingsFile(programDir)); }

}  // namespace pelor
