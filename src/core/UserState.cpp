// SPDX-License-Identifier: GPL-3.0-or-later
#include "UserState.h"

#include "core/Session.h"
#include "core/Text.h"

namespace pelor {

// Keeps the login part of the program state apart from the rest: ClearLogin resets the same four
// members that AdoptLogin copies, so a new per-login value has to go into both.
bool AppState::IsRootUser() const
{
    return TrimLow(CurrentUser.UserCode).toUpper() == QLatin1String("ROOT");
}

void AppState::ClearLogin()
{
    CurrentUser = TCurrentUser();
    DeptFilter.clear();
    LoginLogId = -1;
    LoginTimeLimited = false;
}

void AppState::AdoptLogin(const AppState& login)
{
    CurrentUser = login.CurrentUser;
    DeptFilter = login.DeptFilter;
    LoginLogId = login.LoginLogId;
    LoginTimeLimited = login.LoginTimeLimited;
}

void AppState::Clear() { *this = AppState(); }

const AppState& StateOf(const Session& session)
{
    static const AppState nobody;
    // The fallback is shared by callers whose session has no state, hence const.
    return session.state ? *session.state : nobody;
}

}  // namespace pelor
