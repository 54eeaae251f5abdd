// SPDX-License-Identifier: GPL-3.0-or-later
// The fonds the logged-in user's fonds-scope rights (function 99998) name, as the borrowing
// trees read them.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// The BZ texts of the user's fonds-scope rights joined one after the other, as ",001,002,";
// false on a database error.
bool ReadFondsScope(Session& session, QString& scope);

// Whether the joined scope names the fonds as a whole item.
bool FondsInScope(const QString& scope, const QString& fonds);

}  // namespace pelor
