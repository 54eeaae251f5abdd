// SPDX-License-Identifier: GPL-3.0-or-later
// The words of attaching and clearing electronic files, as their users know them.
#pragma once

namespace pelor::attachtexts {
inline constexpr const char* kAttachFailed = "挂接失败,请检查文件服务器配置";
inline constexpr const char* kAttachDone = "挂接成功.";
inline constexpr const char* kAttachPartly = "部分文件挂接成功.";
inline constexpr const char* kNoRight = "您的权限级别不够,请跟系统管理员联系!";
inline constexpr const char* kClearAsk = "确定要清空选中条目下挂接的所有电子文件吗?";
inline constexpr const char* kRecycleFailedAsk = "写入回收站出错，清空后数据将丢失，要继续清空吗？";
inline constexpr const char* kClearFailed = "清空电子文件出错";
inline constexpr const char* kClearDone = "清空电子文件成功";
inline constexpr const char* kClearKind = "清空电子文件";
inline constexpr const char* kUploadCaption = "正在上传文件";
inline constexpr const char* kCheckServers = "请检查文件服务器设置";
inline constexpr const char* kSetServersFirst = "请先设置文件服务器";
inline constexpr const char* kChooseConfig = "请选择挂接配置名!";
inline constexpr const char* kSelectRowsFirst = "请先选择要挂接的数据";
inline constexpr const char* kOneRowAsk = "只选择了一条数据，确定要使用批量挂接吗？";
inline constexpr const char* kFolderWrong = "文件路径输入错误";
inline constexpr const char* kNoExpression = "没有添加表达式";
inline constexpr const char* kEnterText = "请输入字符串";
}  // namespace pelor::attachtexts
