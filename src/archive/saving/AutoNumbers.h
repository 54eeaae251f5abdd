// SPDX-License-Identifier: GPL-3.0-or-later
// The auto-numbered fields of a row being saved (item and volume numbers), by the rules kept in
// S_ZZZDSZ for the grid's fonds and table: each target gets the largest stored value plus one
// among the rows of its group. The numbering runs inside the save's transaction, after the
// table's work lock, so two clients numbering one group never take the same number.
#pragma once

#include <QString>

namespace pelor {

class ArchiveGrid;
struct Session;

// Fills the targets of the grid's current row. ParentDid "-1": the row has no parent; with
// renumber 0 only targets still empty are filled. Runs in the open transaction of a save (see
// SaveWithAutoNumbers); a number that cannot be taken throws GridAbort with the message, so that
// nothing is written.
void FillAutoNumbers(Session& session, ArchiveGrid& grid, const QString& parentDid, int renumber);

// Saves the grid's row being edited with its auto numbers filled in the save's transaction;
// false when the save failed or was stopped (the grid told why).
bool SaveWithAutoNumbers(Session& session, ArchiveGrid& grid, const QString& parentDid, int renumber);

// The message of a number that could not be taken.
inline QString AutoNumberFailedMessage(const QString& chName)
{
    return QStringLiteral("自动编号失败，数据没有保存：") + chName;
}

}  // namespace pelor
