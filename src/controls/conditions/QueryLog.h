// SPDX-License-Identifier: GPL-3.0-or-later
// The operation-log row of a search, and the library code a table name carries.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// Kinds of search as the log names them: 0 "模糊查询", 1 "组合查询", 2 "卡片查询", others "查询".
enum QueryKind { kFuzzyQuery = 0, kCombinedQuery = 1, kCardQuery = 2 };

// The library code of a table: the first of W_FW (-1), W_SW (-2), W_QT (-3), D_PRJ, D_VOL and
// D_FILE contained in the name decides; for the archive prefixes the code is the number of the
// leading digits after the prefix (at most as many characters as the prefix is long). No match,
// or no digit after an archive prefix, leaves Code unchanged. Name is always answered empty.
void LibCodeOfTable(const QString& table, int& code, QString& name);

// Writes the search into the operation log (the server's time, the user's code and name); true
// once the log routine was called, whatever it answered.
bool LogQuery(Session& session, const QString& table, int kind, const QString& detail,
              const QString& fqr = {}, const QString& bz = {});

}  // namespace pelor
