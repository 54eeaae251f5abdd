// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the field-correspondence wizard, the sort dialog and the two web-field dialogs.
#pragma once

namespace pelor::fieldtexts {

// The field-correspondence wizard and its add-pair dialog.
inline constexpr char kWizardCaption[] = "字段对应关系设置";
inline constexpr char kTitleStart[] = "默认常用的对应表.必须通过下步设置对应 通过\"增加\"按钮可增加对应表";
inline constexpr char kTitleBack[] =
    "只是默认几个常用的对应表.必须通过下步设置对应 通过\"增加\"按钮可增加新的对应表";
inline constexpr char kTitleRules[] = "设置字段间的对应关系";
inline constexpr char kNextCaption[] = "下一步>";
inline constexpr char kFinishCaption[] = "完成";
inline constexpr char kRuleColumn[] = "对应规则";
inline constexpr char kPairUnreadable[] = "取对应表信息出错！";
inline constexpr char kDuplicatePair[] = "禁止选重复表";
inline constexpr char kPairAddFailed[] = "添加对应表的数据出错！";
inline constexpr char kPairDeleteFailed[] = "删除对应表数据出错";
inline constexpr char kChoosePair[] = "请选择对应的表项！";
inline constexpr char kRulesFailed[] = "保存数据出错！";
inline constexpr char kRulesSaved[] = "保存字段设置数据成功！";
inline constexpr char kAddCaption[] = "添加内容";
inline constexpr char kNeedTwoTables[] = "请输入添加的内容！";
inline constexpr char kSourceRole[] = "源表";
inline constexpr char kTargetRole[] = "目的表";

// The sort dialog and the publication dialog.
inline constexpr char kAscending[] = "升序";
inline constexpr char kDescending[] = "降序";
inline constexpr char kStateColumn[] = "排序状态";
inline constexpr char kSettingsSaved[] = "设置成功！";
// A table that the table catalogue does not list (the tree was older than the catalogue).
inline constexpr char kNotCatalogued[] = "表%1不在表目录中";

// The web field dialog.
inline constexpr char kWebCaption[] = "系统提示";
inline constexpr char kWebSaved[] = "BS端字段显示设置成功。";
inline constexpr char kWebFailed[] = "BS端字段显示设置失败，请重新尝试或与管理员联系。";

}  // namespace pelor::fieldtexts
