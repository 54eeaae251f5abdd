// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/borrow/FondsScope.h"

#include "core/FunctionRights.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/UserState.h"

namespace pelor {

// Joins the BZ texts of the current user's fonds-scope rights into one string, empty when there
// are none, which FondsInScope then searches.
bool ReadFondsScope(Session& session, QString& scope)
{
    scope.clear();
    Query q(session.db());
    if (!q.open(QStringLiteral("SELECT BZ FROM S_ROLERIGHT WHERE JSID IN (SELECT JSID FROM S_USERROLE WHERE YHID=?) "
                               "AND GNID=?"),
                {IntBind(StateOf(session).CurrentUser.DID), kFondsScopeRight}))
        return false;
    for (; !q.eof(); q.next())
        scope += q.text(QStringLiteral("BZ")).trimmed();
    return true;
}

bool FondsInScope(const QString& scope, const QString& fonds)
{
    // The commas on both sides force a whole match: ",001,002," holds "001" but not "01".
    return scope.contains(QLatin1Char(',') + fonds + QLatin1Char(','));
}

}  // namespace pelor
