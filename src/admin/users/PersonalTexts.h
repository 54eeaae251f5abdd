// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the personal-settings dialog.
#pragma once

#include <QString>

namespace pelor::personaltexts {

inline const QString kTitle = QStringLiteral("用户自定义设置");
inline const QString kCaption = QStringLiteral("系统提示");
inline const QString kWrongOld =
    QStringLiteral("对不起，您输入的旧密码不正确，若忘记旧密码，请与管理员联系。");
inline const QString kMismatch = QStringLiteral("对不起，您两次输入的密码不一致，请重新尝试。");
inline const QString kChanged = QStringLiteral("密码修改成功。");
inline const QString kFailed = QStringLiteral("对不起，密码修改失败，请重新尝试或与管理员联系。");
inline const QString kFolderCaption = QStringLiteral("请选择电子文件存放的路径");
// A save for a user whose row is gone.
inline const QString kNoUserRow = QStringLiteral("用户不存在");

}  // namespace pelor::personaltexts
