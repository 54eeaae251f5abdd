// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/RolePicker.h"

#include "admin/users/UserTexts.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

namespace pelor {

// Keeps a two-level tree in one flat list, where a node's parent is the list index of its top node
// and -1 marks a top node. Load rebuilds the list through addRoles, Click flips checks by index,
// and Ok and CheckedRoles read those checks back. Node indexes hold only until the next Load.
RolePicker::RolePicker(Session& session) : m_s(session) {}

void RolePicker::addRoles(int top, const QString& sql, const QVariantList& binds)
{
    Query q(m_s.db());
    // A failed select leaves the top node without children and shows nothing.
    if (!q.open(sql, binds))
        return;
    for (; !q.eof(); q.next())
        m_nodes.append({q.text(QStringLiteral("JSMC")), q.text(QStringLiteral("DID")), top, false});
}

void RolePicker::Load()
{
    m_nodes.clear();
    const TCurrentUser& me = StateOf(m_s).CurrentUser;
    const bool multi = me.RoleText.contains(QStringLiteral("(多全宗管理员)"));
    m_nodes.append({QStringLiteral("默认角色"), QStringLiteral("-1"), -1, false});
    if (multi)
        addRoles(0, QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=1 ORDER BY DID"), {});
    else
        addRoles(0, QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=1 AND JSMC<>? ORDER BY DID"),
                 {QStringLiteral("多全宗管理员")});
    // Taken before the append, so it is the index the next top node gets: with three default roles
    // the list holds four nodes and this is 4.
    const int userDefined = int(m_nodes.size());
    const QString byName = m_s.dialect().orderText(QStringLiteral("JSMC"));
    m_nodes.append({QStringLiteral("用户定义角色"), QStringLiteral("-1"), -1, false});
    if (multi)
        addRoles(userDefined, QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=0 ORDER BY ") + byName, {});
    else
        addRoles(userDefined,
                 QStringLiteral("SELECT DID,JSMC FROM S_ROLE WHERE ISXTMR=0 AND DID IN "
                                "(SELECT JSID FROM S_ROLERIGHT WHERE BZ=?) ORDER BY ")
                     + byName,
                 {QStringLiteral("asdad,") + me.QZH + QLatin1Char(',')});
    ClickArmed = true;
}

bool RolePicker::Click(int node)
{
    if (!ClickArmed) {
        ClickArmed = true;
        return false;
    }
    // Top nodes have parent -1, so they can't be checked.
    if (node < 0 || node >= m_nodes.size() || m_nodes[node].parent < 0)
        return false;
    m_nodes[node].checked = !m_nodes[node].checked;
    return true;
}

void RolePicker::Ok()
{
    Accepted = true;
    // No checked role is accepted too, so callers must expect an empty list.
    if (CheckedRoles().size() > 1) {
        Accepted = false;
        MsgInfo(m_s.prompter, usertexts::kPickOneRole);
    }
}

QList<UserRole> RolePicker::CheckedRoles() const
{
    QList<UserRole> roles;
    for (const RolePickerNode& n : m_nodes) {
        if (n.checked && n.tag != QLatin1String("-1"))
            roles.append({n.tag.toInt(), n.text});
    }
    return roles;
}

}  // namespace pelor
