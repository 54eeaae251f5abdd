// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the user management workspace "用户管理".
#pragma once

#include <QString>

namespace pelor::orgtexts {

// Holds the captions, questions and warnings that the tree builders and the actions show, as
// inline constants so that every including source shares one object of each.
inline const QString kTitle = QStringLiteral("用户管理");
inline const QString kUsersPage = QStringLiteral("用户和组");
inline const QString kRolesPage = QStringLiteral("角色");
inline const QString kFunctionsPage = QStringLiteral("功能");
// This and the next text caption the two top nodes of the role tree. FillRoleTree fills those
// nodes by position, so rewording them does not affect which roles appear where.
inline const QString kDefaultRoles = QStringLiteral("默认角色");
inline const QString kUserRoles = QStringLiteral("用户定义角色");
inline const QString kAllFunctions = QStringLiteral("所有功能");

// Shown when either fonds query of FillOrgTree fails; a failing read of the groups shows no box.
inline const QString kFondsOpenError = QStringLiteral("全宗信息库打开错!");
inline const QString kNoDefaultRoleEdit = QStringLiteral("用户不能编辑默认角色属性");
inline const QString kAskDeleteUser = QStringLiteral("此操作无法恢复,您确定要删除该用户吗？");
inline const QString kAskDeleteGroup = QStringLiteral("确定要删除该组及组内的所有用户吗?");
inline const QString kNoDefaultRoleDelete = QStringLiteral("不能删除默认角色!");
inline const QString kAskDeleteRole = QStringLiteral("此操作无法恢复,您确定要删除该角色吗？");
inline const QString kNoDefaultRoleCopy = QStringLiteral("用户不能复制默认角色属性");
inline const QString kAskMoveUser = QStringLiteral("移动用户后,此用户的角色将被清空,确认移动吗?");
inline const QString kEnterRoleName = QStringLiteral("请输入要查询的角色名称！");
// Box title for the messages OrgActions sends straight to the prompter.
inline const QString kCaption = QStringLiteral("提示");
inline const QString kGroupKind = QStringLiteral("组");
inline const QString kUserKind = QStringLiteral("用户");
inline const QString kNameLabel = QStringLiteral("名称:");

}  // namespace pelor::orgtexts
