// SPDX-License-Identifier: GPL-3.0-or-later
// The login log S_LOGIN: one row per login ("登录系统"), per refused password ("登录失败") and
// per account lockout ("锁定帐户"), stamped with the server time; the logout time is written at
// the end of the program.
#pragma once

#include <QString>

namespace pelor {

struct Session;

inline const QString kLoginKindLogin = QStringLiteral("登录系统");
inline const QString kLoginKindLockout = QStringLiteral("锁定帐户");
inline const QString kLoginKindFailure = QStringLiteral("登录失败");
// A lockout the administrator lifted (日志管理's 解锁).
inline const QString kLoginKindUnlocked = QStringLiteral("锁定帐户 (解锁)");

// Appends a row (DID the largest plus one, the workstation's address, the server time) and
// answers its DID, or -1 when it could not be written.
int WriteLoginLog(Session& session, const QString& kind, const QString& note,
                  const QString& userName, const QString& userCode);

}  // namespace pelor
