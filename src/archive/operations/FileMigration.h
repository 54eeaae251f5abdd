// SPDX-License-Identifier: GPL-3.0-or-later
// 文件迁移: the selected files of the file grid move into another volume of the type, with one
// log row each; every volume they left and the one they entered get their 密级 (the highest
// level among their live files), 文件件数 and roll-up fields again, all in one transaction.
#pragma once

#include <QList>
#include <functional>

namespace pelor {

class ArchiveGrid;
class ArchiveWorkspace;
struct Session;

// The picker of the target volume over the volume grid's table: its DID, 0 when none was chosen.
using VolumePick = std::function<int(ArchiveGrid& volumes)>;

// Moves the marked rows of files into volume target; true when it committed (both grids
// reloaded, "文件迁移成功."). The refusals and "文件迁移失败." are shown here.
bool MoveFilesToVolume(Session& session, ArchiveGrid& files, ArchiveGrid* volumes, int typeCode, int target);
// The same for the files of the given DIDs, in that order (a search may show files of several
// volumes: each former volume is recomputed).
bool MoveFilesToVolume(Session& session, ArchiveGrid& files, ArchiveGrid* volumes, int typeCode, int target,
                       const QList<int>& dids);

// 文件迁移 on the workspace's current grid: the checks, the picker, then the move.
bool RunFileMigration(Session& session, ArchiveWorkspace& workspace, const VolumePick& pick);

}  // namespace pelor
