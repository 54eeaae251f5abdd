// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/users/UserDirectory.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"

namespace pelor {

namespace {

// Nothing but characters up to U+0020, as TrimLow cuts them.
bool blank(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() > 0x20)
            return false;
    }
    return true;
}

}  // namespace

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
    // Every group of a chain has the fonds number the chains were read for, so the users' own
    // groups need no join: the chains decide who is listed. The super user is passed over here,
    // not by comparing every code on the server (a case-blind compare per row under the
    // database's collation).
    QString sql = QStringLiteral("Select PID, USERCODE, USERNAME, DID From S_USER Where USERNAME IS NOT NULL");
    QVariantList binds;
    if (!everybody) {
        sql += QStringLiteral(" AND PID IN (SELECT DID FROM S_GROUP WHERE QZH=?)");
        binds << me.QZH;
    }
    Query q(session.db());
    // In the order the server reads them, as the list always was.
    if (!q.open(sql, binds))
        return false;
    // Labels are made once per group.
    QHash<int, QString> labels;
    for (; !q.eof(); q.next()) {
        const QString name = q.value(2).toString();
        const QVariant code = q.value(1);
        if (blank(name) || code.isNull() || code.toString().compare(QLatin1String("ROOT"), Qt::CaseInsensitive) == 0)
            continue;
        const int group = q.value(0).toInt();
        auto label = labels.constFind(group);
        if (label == labels.constEnd()) {
            const auto chain = chains.constFind(group);
            label = labels.insert(group, chain == chains.constEnd() ? QString() : DepartmentLabel(*chain));
        }
        if (label->isEmpty())
            continue;
        m_users.append({*label, name, code.toString(), q.value(3).toInt()});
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
