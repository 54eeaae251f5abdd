// SPDX-License-Identifier: GPL-3.0-or-later
// The messages, captions and right names of the archived-data workspace.
#pragma once

#include <QString>

namespace pelor::workspacetexts {

// Gives the workspace's display texts, right names and ini names one definition each as inline
// constants, so the sources that include them share the same spelling. Some are plain messages or
// captions, while others act as lookup keys: right names, a column name, and sections and keys of
// the ini file. A change to a message alters what the user reads; a change to a key makes its
// lookup miss. The grouping comments tell the two sorts apart.
inline const QString kCaption = QStringLiteral("档案管理");
// Equal to kCaption today but a separate constant, so either text can change without the other.
inline const QString kModuleText = QStringLiteral("档案管理");

// Refusals.
inline const QString kNoRight = QStringLiteral("您的权限级别不够,请跟系统管理员联系!");
inline const QString kAppendRefused = QStringLiteral("您没有权限增加条目，请与管理员联系");
inline const QString kChooseParentFirst = QStringLiteral("请先选择上一级的条目");
inline const QString kAddRefused = QStringLiteral("您的权限不够请与管理员联系!");
inline const QString kNoTypeEditRight = QStringLiteral("您没有档案类型修改权限，请与管理员联系!");
inline const QString kNoDeleteRight = QStringLiteral("您没有删除权限，请与管理员联系!");
inline const QString kReadOnlySelected = QStringLiteral("您的选择的数据有只读数据，请重新选择!");
// Differs from kAddRefused only in its full-width exclamation mark, so the two are not the same
// string.
inline const QString kBatchAttachRefused = QStringLiteral("您的权限不够请与管理员联系！");
inline const QString kBatchEditReadOnly = QStringLiteral("批量修改选择的数据中不允许有只读数据！");

// Transfers of rows in and out.
inline const QString kImported = QStringLiteral("转入数据成功.");
inline const QString kImportFailed = QStringLiteral("转入数据失败.");
inline const QString kImportError = QStringLiteral("转入数据出错.");

// Scroll hints.
inline const QString kHintAuthor = QStringLiteral("作者:");
inline const QString kHintEditor = QStringLiteral("修改者:");
inline const QString kHintEditTime = QStringLiteral("修改时间:");
inline const QString kHintReason = QStringLiteral("打回原因:");
// The column's name carries no colon; kHintReason is the same wording with one, as a label. They
// cannot stand in for each other.
inline const QString kReasonColumn = QStringLiteral("打回原因");

// Labels above the grids.
inline const QString kProject = QStringLiteral("项目");
inline const QString kProjectVolumes = QStringLiteral("项目内案卷");
inline const QString kProjectFiles = QStringLiteral("项目内文件");
inline const QString kVolume = QStringLiteral("案卷");
inline const QString kVolumeFiles = QStringLiteral("案卷内文件");
inline const QString kGroupNote = QStringLiteral("分组说明");
inline const QString kBox = QStringLiteral("盒");
inline const QString kBoxFiles = QStringLiteral("盒内文件");
inline const QString kFile = QStringLiteral("文件");

// The data-range actions and the search captions.
inline const QString kAllDepartments = QStringLiteral("所有部门数据");
inline const QString kOwnDepartment = QStringLiteral("本部门数据");
inline const QString kOwnData = QStringLiteral("本人数据");
inline const QString kSearch = QStringLiteral("检索");
inline const QString kSearchProjects = QStringLiteral("检索项目");
inline const QString kSearchVolumes = QStringLiteral("检索案卷");
inline const QString kSearchFiles = QStringLiteral("检索文件");

// Rights: names asked as they stand, and suffixes of the caption prefix.
inline const QString kTreeMenuRight = QStringLiteral("目录树操作");
inline const QString kTypeRight = QStringLiteral("档案类型权限");
inline const QString kTypeEditRight = QStringLiteral("档案类型修改权限");
// A right name, matched as text; the filing code asks for a right of the same spelling. It is not
// the caption kAllDepartments, which lacks the leading verb.
inline const QString kSeeAllDepartments = QStringLiteral("查看所有部门数据");
// The suffixes bring their own hyphen, so the prefix is joined without a separator: a prefix X and
// kDelete give "X-删除数据".
inline const QString kMaintain = QStringLiteral("-数据维护(增、改)");
inline const QString kOwnMaintain = QStringLiteral("-数据维护(个人数据增、改)");
inline const QString kDelete = QStringLiteral("-删除数据");
inline const QString kUntransferredRows = QStringLiteral("-录入数据为未移交数据");
inline const QString kEditTransferred = QStringLiteral("-可以修改移交以后数据");
inline const QString kReceive = QStringLiteral("-接收、打回");
inline const QString kExportRight = QStringLiteral("-转出数据");
inline const QString kImportRight = QStringLiteral("-转入数据");
inline const QString kTopicRight = QStringLiteral("-加入专题");

// The role fonds list and the multi-fonds administrator.
inline const QString kMultiFondsRole = QStringLiteral("(多全宗管理员)");

// 设置.ini switches.
inline const QString kShowSection = QStringLiteral("数据显示方式");
// Section and key are looked up as a pair, so each key belongs with the section constant defined
// just before it.
inline const QString kShowKey = QStringLiteral("直接显示");
inline const QString kGridEditSection = QStringLiteral("网格编辑");
inline const QString kGridEditKey = QStringLiteral("是否允许网格编辑");
inline const QString kPersonalSection = QStringLiteral("个性设置");
inline const QString kPersonalKey = QStringLiteral("个人个性设置");
inline const QString kValid = QStringLiteral("有效");

}  // namespace pelor::workspacetexts
