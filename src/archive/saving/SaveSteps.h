// SPDX-License-Identifier: GPL-3.0-or-later
// The save steps of the archived-data workspace's three grids: before a save opens its
// transaction the archival code is composed and a code already taken is asked about; inside the
// transaction the entry checks fill the grid's flags and a new row writes its "增加" log row.
#pragma once

#include "archive/saving/ArchivalCode.h"
#include "archive/saving/EntryChecks.h"

namespace pelor {

class ArchiveGrid;
class ArchiveWorkspace;
struct Session;

// The log row of a new row (title and code by the table's catalogue); false when not written.
bool WriteNewRowLog(Session& session, ArchiveGrid& grid);

// Binds the steps to the workspace's grids (they stay bound while the workspace lives).
void BindArchiveSaveSteps(Session& session, ArchiveWorkspace& workspace);
// Unbinds them.
void UnbindArchiveSaveSteps(ArchiveWorkspace& workspace);

}  // namespace pelor
