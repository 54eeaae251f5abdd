// SPDX-License-Identifier: GPL-3.0-or-later
// The fixed texts of the main window.
#pragma once

#include <QString>

namespace pelor::maintexts {

inline QString Denied() { return QStringLiteral("您的权限级别不够,请跟系统管理员联系!"); }
inline QString ApplicationTitle() { return QStringLiteral("沐原澜川电子档案管理系统"); }
inline QString StatusProduct() { return QStringLiteral("澜川电子档案管理系统"); }
inline QString StatusUser() { return QStringLiteral("当前用户:"); }
inline QString StatusCloseTime() { return QStringLiteral("   软件关闭时间："); }
inline QString ReminderCaption() { return QStringLiteral("系统提示"); }
inline QString ReminderBefore() { return QStringLiteral("系统将在"); }
inline QString ReminderAfter()
{
    return QStringLiteral("分钟后关闭，若有未保存内容，请及时保存。");
}
inline QString ConfirmLogout() { return QStringLiteral("确认注销?"); }
// The window caption while a module is open: title + this + caption + CaptionClose.
inline QString CaptionOpen() { return QStringLiteral("  【"); }
inline QString CaptionClose() { return QStringLiteral("】"); }

}  // namespace pelor::maintexts
