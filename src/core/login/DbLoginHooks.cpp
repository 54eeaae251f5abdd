// SPDX-License-Identifier: GPL-3.0-or-later
#include "DbLoginHooks.h"

namespace pelor {

DbLoginHooks& DbLoginPromptHooks()
{
    static DbLoginHooks hooks;
    return hooks;
}

bool AskDbLogin(const QString& databaseName, QString& userName, QString& password)
{
    const auto& hook = DbLoginPromptHooks().login;
    return hook && hook(databaseName, userName, password);
}

bool AskDbLoginEx(const QString& databaseName, QString& userName, QString& password,
                  bool nameReadOnly)
{
    const auto& hook = DbLoginPromptHooks().loginEx;
    return hook && hook(databaseName, userName, password, nameReadOnly);
}

bool AskRemoteLogin(QString& userName, QString& password)
{
    const auto& hook = DbLoginPromptHooks().remoteLogin;
    return hook && hook(userName, password);
}

void SetDbScreenCursor(ScreenCursor cursor)
{
    if (const auto& hook = DbLoginPromptHooks().setScreenCursor)
        hook(cursor);
}

}  // namespace pelor
