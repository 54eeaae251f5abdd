// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the settings windows.
#pragma once

namespace pelor::settingstexts {

// Holds the window messages as UTF-8 character arrays, which SaveRuleSetup turns into text with
// QString::fromUtf8; other users must convert them as UTF-8 too, or the Chinese is garbled.
inline constexpr char kTableUnreadable[] = "文件服务器配置信息库打开错!";
inline constexpr char kRowGone[] = "对不起，该配置可能已被删除!";
inline constexpr char kNeedName[] = "请输入配置名!";
inline constexpr char kNeedServer[] = "请输入服务器地址!";
inline constexpr char kNeedFolder[] = "请输入虚拟目录名!";
inline constexpr char kNeedPort[] = "请输入端口号!";
inline constexpr char kNeedDbType[] = "请选择数据库类型!";
inline constexpr char kNeedDbName[] = "请输入数据库名!";
inline constexpr char kNameTaken[] = "已定义了相同的配置名!";
inline constexpr char kRenameTaken[] = "对不起，已定义了相同的配置名!";
inline constexpr char kNoNumber[] = "获取数据ID出错!";
inline constexpr char kAddFailed[] = "保存设置信息出错，添加失败!";
inline constexpr char kChangeFailed[] = "保存设置信息出错，修改失败!";
inline constexpr char kAdded[] = "添加配置成功!";
inline constexpr char kChanged[] = "修改配置成功!";
inline constexpr char kDeleted[] = "删除配置成功!";
// One text covers deleting and renaming, the two actions for which the storage rows answer InUse.
inline constexpr char kInUse[] = "该配置已被电子文件使用，不能删除或改名";
inline constexpr char kFtpOk[] = "测试配置成功";
inline constexpr char kFtpFailed[] = "测试配置失败";
inline constexpr char kDbOk[] = "测试连接成功";
inline constexpr char kDbFailed[] = "测试连接失败";
inline constexpr char kFolderLabel[] = "虚拟目录名：";
inline constexpr char kDbNameLabel[] = "数据库名：";
inline constexpr char kDeleteFailed[] = "删除配置失败!";

// The save rules.
inline constexpr char kArchivesUnreadable[] = "打开档案表错误！";
// Shown when no archive type is live, even if document libraries have filled the list.
inline constexpr char kNoArchives[] = "没有档案表！";
inline constexpr char kRuleSaved[] = "保存成功！";
// Shown for every failed write of a rule, be it the lock, the count, the statement or the commit;
// the cause is not told.
inline constexpr char kRuleFailed[] = "保存失败！";

// The update server.
inline constexpr char kUpdateUnreadable[] = "自动更新服务器配置信息库打开错!";
// A question, unlike the notices above, so it needs a box that returns an answer.
inline constexpr char kAskDeleteUpdate[] = "确认要删除系统自动更新配置吗?";

}  // namespace pelor::settingstexts
