// SPDX-License-Identifier: GPL-3.0-or-later
// The messages of the reception settings, as the users know them.
#pragma once

namespace pelor::receptiontexts {

inline constexpr char kBadRowColumn[] = "请填入正确的行数与列数。";
inline constexpr char kCorrespondSaved[] = "录入项已经设置完成";
inline constexpr char kCorrespondFailed[] = "录入项已经设置失败，请重新尝试或与管理员联系。";
inline constexpr char kStorageSaved[] = "相关信息保存成功。";
inline constexpr char kMustSaved[] = "必填项保存成功。";
inline constexpr char kMustFailed[] = "对不起，必填项保存失败，请重新尝试或与管理员联系。";
inline constexpr char kMustIncomplete[] = "必填项数据未填写完整，无法进行接收。";

}  // namespace pelor::receptiontexts
