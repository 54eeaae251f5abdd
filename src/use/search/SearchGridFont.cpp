// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/search/SearchGridFont.h"

#include "core/IniFile.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"

namespace pelor {

int UserGridFontSize(const Session& s)
{
    constexpr int kDefault = 9;
    const QString did = StateOf(s).CurrentUser.DID;
    // A DID that is not a whole number gives the default without asking the database; otherwise it
    // is bound as a number.
    bool number = false;
    const qlonglong key = did.toLongLong(&number);
    if (!number)
        return kDefault;
    Query q(s.db());
    if (!q.open(QStringLiteral("Select INI From S_USER Where DID=?"), {key}) || q.eof() || q.value(0).isNull())
        return kDefault;
    // The column holds a whole settings text, parsed here in memory: FONTSIZE=12 under [FONTINFO]
    // gives 12.
    IniFile ini;
    ini.setText(DecodeLocalText(q.value(0).toByteArray()));
    return ini.readInteger(QStringLiteral("FONTINFO"), QStringLiteral("FONTSIZE"), kDefault);
}

}  // namespace pelor
