// SPDX-License-Identifier: GPL-3.0-or-later
// The role picker "添加用户所属角色": the default roles and the user-defined roles of the
// administrator's fonds, of which the user dialog takes exactly one.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

struct Session;

struct UserRole {
    int did = 0;
    QString name;
    bool operator==(const UserRole&) const = default;
};

struct RolePickerNode {
    QString text;
    QString tag;  // "-1" for the two top nodes, else the role's DID
    int parent = -1;
    bool checked = false;
};

class RolePicker {
public:
    explicit RolePicker(Session& session);

    // Fills "默认角色" (without 多全宗管理员 unless the administrator is one) and "用户定义角色"
    // (those whose fonds scope is exactly the administrator's fonds, or all for a multi-fonds
    // administrator); nothing checked; arms the clicks.
    void Load();
    const QList<RolePickerNode>& Nodes() const { return m_nodes; }

    // Whether a click toggles: not before the tree is filled (such a click only arms). Qt
    // reports no item click for a branch arrow, so expanding never reaches a check.
    bool ClickArmed = false;
    // A click on a node: below the top level it toggles its check when armed; true when the
    // check changed.
    bool Click(int node);

    // 确定: Accepted unless more than one role is checked (then the box says so).
    bool Accepted = false;
    void Ok();
    // The checked roles in tree order.
    QList<UserRole> CheckedRoles() const;

private:
    void addRoles(int top, const QString& sql, const QVariantList& binds);

    Session& m_s;
    QList<RolePickerNode> m_nodes;
};

}  // namespace pelor
