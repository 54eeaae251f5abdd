// SPDX-License-Identifier: GPL-3.0-or-later
// Manual ordering of a workspace grid: 开始排序 writes every row's order key (its position and
// "0") into the work column DELTOR and sorts the rows on it, a row dropped on another gets the
// target's position less one and "5" (so it sorts just before it; the rows an earlier drop moved
// get their positions' keys back first), 取消排序 gives the rows their
// loaded order back, and 提交排序 numbers a field of the rows in the order they now stand, posted
// through the grid so that codes and roll-ups follow. The keys are written by set statements of
// many rows each in one transaction: a work column has nothing for the save steps to do.
#pragma once

#include "controls/grid/GridDataSet.h"
#include "core/Session.h"

#include <QString>
#include <functional>
#include <optional>

namespace pelor {

class ArchiveGrid;
class ArchiveWorkspace;

// The digits of a position in an order key: three below 1,000 rows, more for larger grids, so
// that keys of one grid have one length and sort as text in the order of their numbers.
int OrderKeyWidth(int rowCount);
// The key of a position: its digits and "0", or "5" for a row placed before that position's
// successor (a drop on row n gives n-1 and "5").
QString OrderKey(int position, int width, bool dropped);

// What 字段流水字段选择 answers: the field by its Chinese name, the digits and the first number.
struct SerialChoice {
    QString chName;
    int length = 3;
    int start = 1;
};

class ManualOrdering {
public:
    ManualOrdering(Session& session, ArchiveWorkspace& workspace);

    // 开始排序 on the workspace's current grid; false (nothing changed) without open rows or
    // when the keys could not be written.
    bool Begin();
    // The row drag that ended on grid (its DropMark set, the dragged row current): the dragged
    // row placed before the target. False when the mode is off, the grid is not the volume or
    // file grid, or nothing moved.
    bool Drop(ArchiveGrid& grid);
    // 取消排序: the rows in their loaded order again; the keys stay in the rows.
    void Cancel();
    // 提交排序: asks, lets choose the field, numbers the keyed rows in their present order and
    // reloads on the former current row. choose answers nothing when cancelled. False when
    // nothing was numbered.
    bool Commit(const std::function<std::optional<SerialChoice>(const QString& fieldTable)>& choose);

    // The grid in manual ordering, and its key width; null when the mode is off.
    ArchiveGrid* Grid() const { return m_grid; }
    int Width() const { return m_width; }

private:
    // The grid's rows ordered anew by orderBy (a column list of its table).
    bool reorder(ArchiveGrid& grid, const QString& orderBy);
    void end();

    Session& m_session;
    ArchiveWorkspace& m_ws;
    ArchiveGrid* m_grid = nullptr;
    int m_width = 3;
    // The positions the last drop moved rows between (0: none).
    int m_spanFrom = 0;
    int m_spanTo = 0;
    QString m_loadedOrder;
};

}  // namespace pelor
