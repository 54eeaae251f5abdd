// SPDX-License-Identifier: GPL-3.0-or-later
// 复制: the selected rows of a grid copied with everything below them, each under its own parent,
// one step of the progress per row; the grid is then reloaded and its current row saved again so
// that its parent's roll-ups count the copies.
#pragma once

namespace pelor {

class ArchiveGrid;
class Progress;
struct Session;

// The rows copied; 0 after "请先选择数据!". Copy errors are told by the copy routine.
int CopySelectedRecords(Session& session, ArchiveGrid& grid, Progress& progress);

}  // namespace pelor
