// SPDX-License-Identifier: GPL-3.0-or-later
// The administration logs: S_CREATEAdminLOG records the user manager's creation and changes of
// users, and three further log tables of the administrators are created on demand.
#pragma once

#include <QString>

namespace pelor {

struct Session;

// Appends one S_CREATEAdminLOG row once EnsureAdminLogTable confirms the table; CZSJ is the local
// clock. False when nothing was written.
bool WriteAdminLog(Session& session, const QString& operation, const QString& tableEnName,
                   const QString& tableChName, const QString& content, const QString& userCode,
                   const QString& userName, const QString& remark);

// True when the table catalogue lists Name; otherwise the administration log S_CREATEAdminLOG is
// created (whatever Name was) and the answer is whether that succeeded. A log table that exists
// without its catalogue row is kept as it is, not created anew.
bool EnsureAdminLogTable(Session& session, const QString& name);

// Creates one of the on-demand log tables S_CREATEUSERLOG (the name compared in capitals),
// S_QXLOG or S_DeleteLOG and registers it in the table catalogue, both or neither. False for any
// other name and when the creation or the registration failed.
bool CreateAdminLogTable(Session& session, const QString& name);

}  // namespace pelor
