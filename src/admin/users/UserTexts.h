// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the user, group and role-picker dialogs.
#pragma once

#include <QString>

namespace pelor::usertexts {

// Supplies the fixed wording for message boxes and administration log rows, and the two words that
// stand for the temporary-user flag.
inline const QString kTooManyRoles = QStringLiteral("一个用户只能赋予一个角色,请删除多余的角色!");
inline const QString kPickOneRole = QStringLiteral("一个用户只能赋予一个角色,请重新选择角色!");
inline const QString kPasswordsDiffer = QStringLiteral("两次输入密码不一致");
inline const QString kUnknownCharacter = QStringLiteral("密码中含有无法识别的字符，请重新输入。");
inline const QString kCodeExists = QStringLiteral("用户代码已经存在");
inline const QString kGroupCodeNotInteger = QStringLiteral("组代码需为一个整数");

// The administration log rows of a save.
inline const QString kUserTable = QStringLiteral("S_USER");
inline const QString kUserTableName = QStringLiteral("用户表");
// Save picks this set when the code already existed exactly as spelled, else the set for a
// creation.
inline const QString kChanged = QStringLiteral("修改用户");
// A prefix: Save appends the code and role detail directly, without a separator.
inline const QString kChangedContent = QStringLiteral("修改");
inline const QString kChangedRemark = QStringLiteral("修改成功");
inline const QString kCreated = QStringLiteral("创建用户");
inline const QString kCreatedContent = QStringLiteral("新建");
inline const QString kCreatedRemark = QStringLiteral("创建成功");

// SetTemporaryText compares with this exact word, so the control must offer it unchanged; any
// other text stores "0".
inline const QString kYes = QStringLiteral("是");
inline const QString kNo = QStringLiteral("否");

}  // namespace pelor::usertexts
