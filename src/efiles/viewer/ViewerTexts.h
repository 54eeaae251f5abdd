// SPDX-License-Identifier: GPL-3.0-or-later
// The viewer window's messages.
#pragma once

namespace pelor::viewertext {

// Each message points to a static, null-terminated UTF-16 literal that needs no freeing and must
// not be written to, and inline constexpr lets several sources include the definitions without
// clashing when the program is linked.
inline constexpr const char16_t* kNoDownload = u"您没有权限下载该电子文件的权限，不能用外部工具浏览文件！";
inline constexpr const char16_t* kNoProgram = u"打开该文件的Exe文件不存在,请安装打开该文件的应用程序！";
inline constexpr const char16_t* kViewError = u"浏览出错！";
inline constexpr const char16_t* kInfoCaption = u"信息提示";
inline constexpr const char16_t* kSaveFailed = u"保存失败！";
inline constexpr const char16_t* kFieldMismatch = u"识别结果与字段不匹配";
inline constexpr const char16_t* kErrorCaption = u"错误";
inline constexpr const char16_t* kNoScreenCopy = u"不许拷贝屏幕！";
inline constexpr const char16_t* kNoCopy = u"不许复制或剪切！";
inline constexpr const char16_t* kNoPrint = u"不许打印！";
inline constexpr const char16_t* kOfficePrintFailed = u"异常";

}  // namespace pelor::viewertext
