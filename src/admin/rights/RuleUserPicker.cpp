// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/rights/RuleUserPicker.h"

#include "controls/trees/UserPickers.h"
#include "core/Query.h"
#include "core/Session.h"

#include <QHash>

namespace pelor {

// The group chains are read before the users, so each user only needs a hash lookup by PID. Both
// failure returns come before the first append, so a failed load never leaves part of a list.
bool RuleUserPicker::Load(Session& session)
{
    m_users.clear();
    GroupChains chains;
    if (!LoadGroupChains(session, chains))
        return false;
    // The paths are made once per group.
    QHash<int, std::pair<QString, QString>> paths;
    // Names and DIDs run in parallel from the top group down: fonds "F" with number 12, groups A
    // (3) and B (7) give "F>A>B" and "12>3>7".
    for (auto it = chains.constBegin(); it != chains.constEnd(); ++it) {
        QString names = it->fondsName, ids = it->qzh;
        for (int i = 0; i < it->names.size(); ++i) {
            names += QLatin1Char('>') + it->names[i];
            ids += QLatin1Char('>') + QString::number(it->dids.value(i));
        }
        paths.insert(it.key(), {names, ids});
    }
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT PID, USERCODE, USERNAME, DID FROM S_USER WHERE USERNAME IS NOT NULL "
                               "ORDER BY DID")))
        return false;
    for (; !q.eof(); q.next()) {
        const QString code = q.value(1).toString();
        if (code.compare(QLatin1String("ROOT"), Qt::CaseInsensitive) == 0)
            continue;
        const auto path = paths.constFind(q.value(0).toInt());
        if (path == paths.constEnd())  // a user of no group chain is not offered
            continue;
        const int did = q.value(3).toInt();
        m_users.append({path->first, q.value(2).toString(), code, did, path->second});
    }
    return true;
}

// Trimming only decides whether to search; the match uses the text as typed, spaces and letter
// case included.
QList<int> RuleUserPicker::Search(const QString& text, SearchBy by, bool* searched) const
{
    QList<int> found;
    const bool run = !text.trimmed().isEmpty() && text != Placeholder();
    if (searched)
        *searched = run;
    if (!run)
        return found;
    for (int i = 0; i < m_users.size(); ++i) {
        const PickerUser& u = m_users[i];
        if ((by == SearchBy::Name ? u.name : u.department).contains(text))
            found.append(i);
    }
    return found;
}

// The index counts in Users(), as the results of Search do; one out of range gives an empty list.
// A user with DID 45 under "12>3>7" gives 12, 3, 7, 45.
QStringList RuleUserPicker::Ids(int index) const
{
    if (index < 0 || index >= m_users.size())
        return {};
    const PickerUser& chosen = m_users[index];
    for (const PickerUser& u : m_users)
        if (u.department == chosen.department && u.name == chosen.name)
            return (u.groupIds + QLatin1Char('>') + QString::number(u.did)).split(QLatin1Char('>'));
    return {};
}

}  // namespace pelor
