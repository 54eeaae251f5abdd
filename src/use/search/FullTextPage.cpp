// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/search/FullTextPage.h"

#include "core/IniFile.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QDir>
#include <QUrl>

namespace pelor {

QByteArray FullTextSearchAddress(const Session& s)
{
    const QString address = IniFile(QDir(s.programDir).filePath(QStringLiteral("设置.ini")))
                                .readString(QStringLiteral("全文检索地址"), QStringLiteral("BS全文检索地址"));
    if (address.isEmpty())
        return {};
    const TCurrentUser& user = StateOf(s).CurrentUser;
    // Non-ASCII characters of the address itself go as UTF-8, every other character unchanged.
    return address.toUtf8() + "USERCODE=" + QUrl::toPercentEncoding(user.UserCode) + "&FromCSPW="
           + QUrl::toPercentEncoding(user.Password);
}

}  // namespace pelor
