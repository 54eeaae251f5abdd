// SPDX-License-Identifier: GPL-3.0-or-later
// The workbench's own texts.
#pragma once

namespace pelor::scantexts {

// Holds the interface texts as UTF-8 char arrays, which callers turn into QString with fromUtf8.
inline constexpr char kError[] = "错误";
inline constexpr char kNoScanner[] = "无法连接扫描仪，请检查扫描仪状态";
inline constexpr char kScannerError[] = "扫描仪错误";
// The caller fills %1 with the file name.
inline constexpr char kBadFormat[] = "不支持的图像格式: %1 !";
inline constexpr char kImportError[] = "导入错误";
// Here %1 is the page's number in the list, counted from 1.
inline constexpr char kGreyQuestion[] = "无法对彩色图像进行操作，是否将图%1转换为灰度图像？";
inline constexpr char kGreyCaption[] = "转换为灰度图像";
inline constexpr char kBinaryRefused[] = "无法对二值图像进行处理";
inline constexpr char kBadNumber[] = "图号输入错误";
inline constexpr char kNothingToDelete[] = "未选中要删除的图像";
inline constexpr char kSelectFirst[] = "请先选择图像";
inline constexpr char kFieldMismatch[] = "识别结果与字段不匹配";
inline constexpr char kRecognitionFailed[] = "识别出错";
inline constexpr char kLoseQuestion[] = "未进行挂接就退出程序图像数据将丢失，是否挂接?";
inline constexpr char kWarning[] = "警告";
// The command's caption, without its shortcut mark, is appended to this and to kRedo.
inline constexpr char kUndo[] = "撤销(&U)";
inline constexpr char kRedo[] = "恢复(&R)";

}  // namespace pelor::scantexts
