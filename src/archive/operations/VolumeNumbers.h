// SPDX-License-Identifier: GPL-3.0-or-later
// 同步案卷号: every file row of the type that has a volume takes that volume's number (the columns
// named 案卷号 in both catalogues), whatever the state of either row, in one statement.
#pragma once

namespace pelor {

class ArchiveWorkspace;
struct Session;

// Needs the workspace's volume and file grids over tables of one type. Nothing happens (and
// nothing is said) when either catalogue has no 案卷号; "同步完成" after the update. False when
// nothing was done.
bool SyncVolumeNumbers(Session& session, ArchiveWorkspace& workspace);

}  // namespace pelor
