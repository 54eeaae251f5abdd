// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the login time settings.
#pragma once

#include <QString>

namespace pelor::timetexts {

inline const QString kTitle = QStringLiteral("登录时间设置");
inline const QString kSpecialTitle = QStringLiteral("特殊时间设置");
inline const QString kCaption = QStringLiteral("系统提示");
inline const QString kSaved = QStringLiteral("设置保存成功。");
inline const QString kSaveFailed = QStringLiteral("设置保存失败，请重新尝试或与管理员联系。");
inline const QString kTimesMissing = QStringLiteral("请先将所有人员时间设置完毕后，再进行保存。");
inline const QString kSpecialSaved = QStringLiteral("特殊设置保存成功。");
inline const QString kSpecialFailed = QStringLiteral("特殊设置保存失败，请重新尝试或与管理员联系。");
inline const QString kHint = QStringLiteral("加入人员后，双击人员姓名进行时间设置");
// The form of the list's time cells.
inline const QString kStampFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

}  // namespace pelor::timetexts
