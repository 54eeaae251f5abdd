// SPDX-License-Identifier: GPL-3.0-or-later
// The row filter of an archive table (D_PRJ<c>, D_VOL<c>, D_FILE<c>) for the logged-in user: a
// WHERE fragment composed from the archive type's default right (S_MROPER), the rules that
// grant or refuse rows matching a condition to a user or a group (S_GZOPER), the user's
// department and the function rights that limit a user to the own rows. The rules' conditions
// are stored WHERE fragments; the values this code adds are literals of the dialect.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// The full filter of Table for the logged-in user (UserDID is not used). Bz is "1" in the
// collection workspace, "0" in the archived-data workspace, and picks the default of that library
// kind (the first default of the type when it has none of the kind); with SkipDefault the default right
// is not consulted. False on a database error or a table that is no catalogued archive table;
// Filter then keeps what it held.
bool BuildRowFilter(Session& session, int userDid, const QString& table, QString& filter,
                    const QString& bz, bool skipDefault);
// The rule-only filter of Table: the default grants unless it refuses, and each rule in turn
// decides for the rows it covers (user rules after group rules).
bool BuildRuleFilter(Session& session, int userDid, const QString& table, QString& filter);

}  // namespace pelor
