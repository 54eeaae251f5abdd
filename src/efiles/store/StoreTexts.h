// SPDX-License-Identifier: GPL-3.0-or-later
// The words of the electronic-file store, as its users know them.
#pragma once

namespace pelor::storetexts {

inline constexpr const char* kFtpConnectFailed = "连接FTP服务器发生错误！";
inline constexpr const char* kFileMissing = "文件不存在！";
inline constexpr const char* kFetchFailed = "文件下载失败,请检查文件服务器配置";
inline constexpr const char* kNoConfiguration = "获取服务器配置名失败!";

}  // namespace pelor::storetexts
