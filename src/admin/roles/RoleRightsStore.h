// SPDX-License-Identifier: GPL-3.0-or-later
// A role's name and rights in the database: what the role dialog reads for the logged-in user
// (four selects and the one probe for "文件管理"), and the save that rewrites the role's
// S_ROLERIGHT rows as a whole in one transaction.
#pragma once

#include "admin/roles/RoleRights.h"

#include <QString>

namespace pelor {

class Progress;
struct Session;

// JSMC of the role; empty with *ok false on a database error.
QString ReadRoleName(Session& session, int roleDid, bool* ok = nullptr);

// Builds the three pages for the logged-in user and checks what the role holds. A user with a
// fonds who is no fonds administrator is offered only the functions his own roles hold, and
// the fonds pages list only his own fonds unless he administers several. Steps the progress
// per catalogue row; false with the database's message in *error.
bool ReadRoleRights(Session& session, int roleDid, RoleRights& rights, Progress& progress,
                    QString* error);

// Stores the name and the rows of the checked nodes (RoleRights::RowsToWrite) in place of the
// role's rows, in one transaction: on any failure nothing is changed and *error holds the
// database's message. Steps the progress per row written.
bool SaveRoleRights(Session& session, int roleDid, const QString& name, const RoleRights& rights,
                    Progress& progress, QString* error);

// Removes the S_ROLE row of a new role that was cancelled.
bool DeleteNewRole(Session& session, int roleDid, QString* error);

}  // namespace pelor
