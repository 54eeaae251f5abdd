// SPDX-License-Identifier: GPL-3.0-or-later
#include "Department.h"

#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/Text.h"
#include "core/UserState.h"

#include <QSet>

namespace pelor {

// Walks S_GROUP from a group up its parent links and turns the numbers met into department codes,
// names and filter text. CollectGroupChain gathers the numbers within one fonds, nearest group
// first. FillUserDepartment stores that list in the session state, makes the BMID from it and has
// BuildDepartmentFilter walk the groups again for names and terms. GetUserDeptCode makes the same
// kind of code for another user and leaves the state alone.
void CollectGroupChain(Database& db, QString& list, const QString& groupDid, const QString& fonds)
{
    QSet<int> seen;
    auto did = IntOf(groupDid);
    Query q(db);
    while (did && !seen.contains(*did)) {
        seen.insert(*did);
        if (!q.open(QStringLiteral("SELECT DID,PID FROM S_GROUP WHERE QZH=? AND DID=?   ORDER BY DID"),
                    {fonds, *did})
            || q.eof())
            break;
        // The number is added once its row is found, so a group outside the fonds ends the walk
        // and adds nothing. Group 7 under group 3, whose parent has no row, adds "7,3,"; the
        // caller cuts the last comma.
        list += TrimLow(q.text(QStringLiteral("DID"))) + QLatin1Char(',');
        did = IntOf(q.text(QStringLiteral("PID")));
    }
    q.close();
}

void CollectParentGroups(Session& session, QString& list, const QString& groupDid)
{
    CollectGroupChain(session.db(), list, groupDid, StateOf(session).CurrentUser.QZH);
}

void CollectParentGroupsOfFonds(Session& session, QString& list, const QString& groupDid,
                                const QString& fonds)
{
    CollectGroupChain(session.db(), list, groupDid, fonds);
}

void CommaToUnderscore(QString& text) { text.replace(QLatin1Char(','), QLatin1Char('_')); }

// Only the first number of the chain is read; after that PID leads. With QZH "A", chain "7,3" and
// path "7_3" the codes are A_7_3, A_x_7_3 and A_y_x_7_3, x and y being the GIDs of groups 7 and 3.
int BuildDepartmentFilter(Session& session, const QString& chain, const QString& path)
{
    if (!session.state)
        return 1;
    AppState& st = *session.state;
    TCurrentUser& user = st.CurrentUser;
    QString c = chain;
    QString p = path;
    QSet<int> seen;
    Query q(session.db());
    for (;;) {
        // The code enters the filter text as a literal of the dialect (quotes doubled).
        const QString term = QStringLiteral("( BMID = ")
                             + session.dialect().textLiteral(user.QZH + QLatin1Char('_') + p)
                             + QLatin1Char(')');
        st.DeptFilter += st.DeptFilter.isEmpty() ? term : QStringLiteral(" OR ") + term;
        const auto did = IntOf(c.section(QLatin1Char(','), 0, 0));
        if (!did || seen.contains(*did))
            break;
        seen.insert(*did);
        if (!q.open(QStringLiteral("SELECT * FROM S_GROUP WHERE DID=?"), {*did}) || q.eof())
            break;
        const QString name = TrimLow(q.text(QStringLiteral("GNAME")));
        // The first row read is the user's own group, so DeptName keeps that one, while DeptNames
        // grows at the front and ends up with the top group first.
        if (user.DeptName.isEmpty())
            user.DeptName = name;
        user.DeptNames = name + user.DeptNames;
        c = TrimLow(q.text(QStringLiteral("PID")));
        p = TrimLow(q.text(QStringLiteral("GID"))) + QLatin1Char('_') + p;
    }
    q.close();
    return 1;
}

void FillUserDepartment(Session& session)
{
    if (!session.state)
        return;
    AppState& st = *session.state;
    TCurrentUser& user = st.CurrentUser;
    QString list;
    CollectParentGroups(session, list, user.GroupDID);
    // These must be empty before BuildDepartmentFilter runs: it appends to DeptFilter and
    // DeptNames and sets DeptName only when that is empty.
    st.DeptFilter.clear();
    user.DeptName.clear();
    user.DeptNames.clear();
    if (list.isEmpty()) {
        user.BMID.clear();
        user.GroupPath = QStringLiteral("-1");
        return;
    }
    list.chop(1);
    user.GroupPath = list;
    QString path = list;
    CommaToUnderscore(path);
    BuildDepartmentFilter(session, user.GroupPath, path);
    user.BMID = user.QZH + QLatin1Char('_') + path;
}

QString GetUserDeptCode(Session& session, const QString& fonds, const QString& userCode)
{
    Query q(session.db());
    if (!q.open(QStringLiteral(" SELECT USERCODE,PID FROM S_USER WHERE ")
                    + session.dialect().equalsIgnoringCase(QStringLiteral("USERCODE")),
                {userCode})
        || q.eof())
        return {};
    const QString pid = q.text(QStringLiteral("PID"));
    q.close();
    QString list;
    CollectGroupChain(session.db(), list, pid, fonds);
    if (list.isEmpty())
        return QStringLiteral("-1");
    list.chop(1);
    CommaToUnderscore(list);
    return fonds + QLatin1Char('_') + list;
}

}  // namespace pelor
