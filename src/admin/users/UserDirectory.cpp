// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/UserDirectory.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"

namespace pelor {

QString UserDirectory::DepartmentLabel(const GroupChain& chain)
{
    if (chain.names.isEmpty())
        return {};
    QString label = chain.fondsName + QLatin1Char('-') + chain.names.first();
    if (chain.names.size() > 1)
        label += QLatin1Char('-') + chain.names.last();
    return label;
}

bool UserDirectory::Load(Session& session)
{
    m_users.clear();
    const AppState& state = StateOf(session);
    const TCurrentUser& me = state.CurrentUser;
    const bool everybody = state.IsRootUser() || me.RoleText.contains(QStringLiteral("(多全宗管理员)"));

    GroupChains chains;
    if (!LoadGroupChains(session, chains, everybody ? nullptr : &me.QZH))
        return false;
    QString sql = QStringLiteral(
        "Select S_USER.PID, S_USER.USERCODE, S_USER.USERNAME, S_USER.DID AS USERDID From S_USER "
        "Left join S_GROUP ON S_USER.PID=S_GROUP.DID Where S_USER.USERNAME IS NOT NULL And "
        "UPPER(S_USER.USERCODE) <> 'ROOT'");
    QVariantList binds;
    if (!everybody) {
        sql += QStringLiteral(" AND S_GROUP.QZH=?");
        binds << me.QZH;
    }
    Query q(session.db());
    if (!q.open(sql + QStringLiteral(" ORDER BY S_USER.DID"), binds))
        return false;
    // Labels are made once per group.
    QHash<int, QString> labels;
    for (; !q.eof(); q.next()) {
        const QString name = q.value(2).toString();
        if (TrimLow(name).isEmpty())
            continue;
        const int group = q.value(0).toInt();
        auto label = labels.constFind(group);
        if (label == labels.constEnd()) {
            const auto chain = chains.constFind(group);
            label = labels.insert(group, chain == chains.constEnd() ? QString() : DepartmentLabel(*chain));
        }
        if (label->isEmpty())
            continue;
        m_users.append({*label, name, q.value(1).toString(), q.value(3).toInt()});
    }
    return true;
}

QList<int> UserDirectory::Search(const QString& text, SearchBy by) const
{
    QList<int> found;
    for (int i = 0; i < m_users.size(); ++i) {
        const DirectoryUser& u = m_users[i];
        if ((by == SearchBy::Name ? u.name : u.department).contains(text, Qt::CaseSensitive))
            found.append(i);
    }
    return found;
}

}  // namespace pelor
