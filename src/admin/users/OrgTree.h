// SPDX-License-Identifier: GPL-3.0-or-later
// The three trees of the user management workspace as node lists, and the users of a group.
// Every node carries its data tag in TreeNode::condition: "G0" for the root, "Q" + fonds
// number, "G" + group DID; "-1" for the two top nodes of the roles and the role's DID under
// them; "0" for the root of the functions and the function's DID below it. Tags are parsed as
// integers (TagNumber) before any statement sees them.
#pragma once

#include "core/TreeFillers.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelor {

struct Session;

// The image indexes of the organisation tree and list.
enum OrgImage { kOrgFondsImage = 0, kOrgFondsSelected = 1, kOrgGroupImage = 2, kOrgGroupSelected = 3,
                kOrgUserImage = 4 };

// What the workspace shows the logged-in user: every fonds and role for an administrator of
// several fonds (RoleText with "(多全宗管理员)"), else only his own fonds.
struct OrgScope {
    bool multiFonds = false;
    QString qzh{};
    int userDid = 0;
};
OrgScope OrgScopeOf(Session& session);

// The number after the tag's first letter when that letter is kind ('G', 'U'); none otherwise
// or when the rest is no integer.
std::optional<int> TagNumber(const QString& tag, QChar kind);

// The root of S_QZH row 0 ("{}" without it), the fonds in scope under it by DID, their top
// groups and sub-groups by GID. One read of the fonds and one of the groups, put together in
// memory; every group is entered once, so a cycle of parents ends. Shows "全宗信息库打开错!" and
// answers false when the fonds cannot be read (the nodes so far stay).
bool FillOrgTree(Session& session, TreeNodes& nodes);

// "默认角色" and "用户定义角色" with their roles by name. The default role "多全宗管理员" and every
// user-defined role only for an administrator of several fonds; otherwise the user-defined
// roles whose fonds scope is exactly his own fonds. False when a read failed.
bool FillRoleTree(Session& session, TreeNodes& nodes);

// "所有功能" with the catalogue below it, each row under the latest node of its parent's DID
// read before it (a row whose parent comes later is left out). An administrator without a
// fonds or of several fonds sees every function, any other user those of his roles. One read.
bool FillFunctionTree(Session& session, TreeNodes& nodes);

// One item of the icon list on the right.
struct OrgListItem {
    QString caption{};
    QString tag{};
    int image = 0;
};
// The users of a group (PID = groupDid; 0 for the root) by name: caption USERNAME, tag "U" +
// DID, image 4. False when the read failed.
bool ReadGroupUsers(Session& session, int groupDid, QList<OrgListItem>& items);

// The index of the first caption containing text (case-sensitive), -1 when none does.
int FindRoleNode(const QStringList& captionsInIndexOrder, const QString& text);

}  // namespace pelor
