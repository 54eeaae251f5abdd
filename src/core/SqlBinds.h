// SPDX-License-Identifier: GPL-3.0-or-later
// Values of the rights and lookup statements as they are bound: row numbers held as text
// become integers (an integer column compared with text fails on PostgreSQL), and comma lists
// of row numbers become lists of placeholders.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>

namespace pelor {

// The integer a trimmed text spells (optional sign and digits), or nothing.
std::optional<int> IntOf(const QString& text);
// The integer of the text as a bound value; a null integer (which matches nothing) when the
// text is no integer.
QVariant IntBind(const QString& text);
// "?,?,…" for the integers of a comma list such as "12,3,1", their values appended to binds;
// "NULL" when the list holds none, so that "IN (NULL)" matches nothing.
QString InPlaceholders(const QString& commaList, QVariantList& binds);

}  // namespace pelor
