// SPDX-License-Identifier: GPL-3.0-or-later
// What the user management workspace writes: deleting a user, a group, a role, copying a role,
// making a new role and moving a user to another group. Each action asks its question first,
// runs as one transaction and shows the database's message after the rollback; the caller
// changes its trees and list only when the action answers true. Nothing is logged.
#pragma once

#include <QString>

namespace pelor {

struct Session;

class OrgActions {
public:
    explicit OrgActions(Session& session) : m_s(session) {}

    // "此操作无法恢复,您确定要删除该用户吗？"; the user row, its roles, its login time window and its
    // own rights rows (records, rules, granted temporary rights; its requests stay).
    bool DeleteUser(int userDid);
    // "确定要删除该组及组内的所有用户吗?"; the group row, its users as DeleteUser removes them, and
    // the group's own rights rows. Sub-groups and their users stay.
    bool DeleteGroup(int groupDid);
    // "不能删除默认角色!" under 默认角色; else "此操作无法恢复,您确定要删除该角色吗？"; the role row, its
    // rights and the users' links to it.
    bool DeleteRole(int roleDid, bool isDefaultRole);
    // "用户不能复制默认角色属性" under 默认角色 (-1); else a new role named one blank with a copy of
    // every S_ROLERIGHT row (BZ as stored). The new role's DID, -1 when nothing was made.
    int CopyRole(int roleDid, bool isDefaultRole);
    // A new role row named one blank, for the role dialog to name (its 取消 deletes it). -1 on
    // failure.
    int AddBlankRole();
    // "移动用户后,此用户的角色将被清空,确认移动吗?"; the user's group becomes groupDid and his roles
    // are removed.
    bool MoveUser(int userDid, int groupDid);

    // The warning box of 属性 on a default role.
    void WarnDefaultRoleEdit();

private:
    // Runs the statements in one transaction; false (message shown after the rollback) on
    // failure.
    bool runAll(const QList<std::pair<QString, QVariantList>>& statements);
    void showError(const QString& error);

    Session& m_s;
};

}  // namespace pelor
