// SPDX-License-Identifier: GPL-3.0-or-later
// The conditions of the two fuzzy searches: one keyword matched anywhere in a row, as
// "<column> LIKE '%keyword%'" terms joined by OR. Columns that hold no text are read as text
// where the kind needs it (the dialect's LIKE operand); large objects are not searched.
#pragma once

#include <QString>

namespace pelor {

class Database;
struct Session;

// Over the user columns (FCATTR below 21) that F_<table> lists on the shared connection, by
// FIELDNAME or, with chineseNames, by the quoted display name (for a query that shows its columns
// under those names). With an initial condition: "(" terms ") AND " initial. No terms (the
// catalogue unreadable, no column): an empty condition.
QString CatalogueFuzzyCondition(Session& session, const QString& table, const QString& keyword,
                                const QString& initial, bool chineseNames);

// Over every column of a table of another connection, in the order that connection reports
// them, each name quoted for it. With an initial condition: "(" terms ") and " initial. A table
// that cannot be read, or whose name is no plain identifier: an empty condition.
QString DataFuzzyCondition(Database& connection, const QString& table, const QString& keyword,
                           const QString& initial);

}  // namespace pelor
