// SPDX-License-Identifier: GPL-3.0-or-later
// The department of a user: the chain of groups from the user's group up to the top, the
// department code (BMID) that stamps the rows a user creates, and the department filter the
// row filters limit a user with. Groups are walked with a guard, so that a cycle in the
// parent links ends the walk at the first group met twice.
#pragma once

#include <QString>

namespace pelor {

class Database;
struct Session;

// Appends "<DID>," for the group and each ancestor within the fonds, following S_GROUP.PID,
// until a group has no row (or one is met again).
void CollectGroupChain(Database& db, QString& list, const QString& groupDid, const QString& fonds);
// The same walk within the fonds of the logged-in user.
void CollectParentGroups(Session& session, QString& list, const QString& groupDid);
// The same walk within the given fonds.
void CollectParentGroupsOfFonds(Session& session, QString& list, const QString& groupDid,
                                const QString& fonds);
// Replaces every "," by "_".
void CommaToUnderscore(QString& text);

// Appends the department terms of the chain to the state's DeptFilter and fills DeptName and
// DeptNames: one term for the user's own BMID, then one more per group of the chain with its
// group code GID put in front of the path. Chain is the comma list of group numbers, Path the
// same joined by "_" (without the fonds). Always answers 1.
int BuildDepartmentFilter(Session& session, const QString& chain, const QString& path);

// What the login does with the user's group: GroupPath, BMID, DeptFilter, DeptName and
// DeptNames of the state's CurrentUser (whose GroupDID and QZH are set). A group without a
// row gives an empty BMID, GroupPath "-1" and an empty filter.
void FillUserDepartment(Session& session);

// The BMID a user would have in a fonds: empty when the user code has no S_USER row, "-1" when
// the user's group is not one of that fonds.
QString GetUserDeptCode(Session& session, const QString& fonds, const QString& userCode);

}  // namespace pelor
