// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of 日志管理.
#pragma once

#include <QString>

namespace pelor::logtexts {

inline const QString kTitle = QStringLiteral("日志管理");
inline const QString kCaptionStart = QStringLiteral("日志信息");
inline const QString kChooseRows = QStringLiteral("请选择要删除的数据!");
inline const QString kAskDelete = QStringLiteral("删除当前选择日志信息后将无法恢复，确认要继续吗?");
inline const QString kDeleted = QStringLiteral("日志删除成功!");
inline const QString kAskDeleteAll = QStringLiteral("删除当前全部日志信息后将无法恢复，确认要继续吗?");
inline const QString kAllDeleted = QStringLiteral("全部日志删除成功!");
inline const QString kNothingToSelect = QStringLiteral("无记录可以选择!");
inline const QString kNothingToExport = QStringLiteral("无记录可以导出!");
inline const QString kExportPrompt = QStringLiteral("导出数据");
inline const QString kExportTitle = QStringLiteral("导出提示信息");
inline const QString kExportDelete = QStringLiteral("删除导出后回收站中的数据");

}  // namespace pelor::logtexts
