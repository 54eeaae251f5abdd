// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/operations/JoinToParent.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/Messages.h"
#include "core/Session.h"

#include <QList>
#include <functional>
#include <utility>

namespace pelor {

namespace {

// Moves the marked rows of a child grid under the current row of its parent grid. JoinToParent
// chooses a step from the display mode and the current grid, then runs it inside one transaction.
// The step reads the parent's DID through currentValue and hands it to reparent, which saves the
// rows one by one through the child's dataset. A failed row undoes the rows before it, and the
// grid is reloaded only after the commit.
QVariant currentValue(ArchiveGrid& grid, const QString& field)
{
    const QString column = grid.ResultName(field);
    return column.isEmpty() ? QVariant() : grid.Adq().value(column);
}

// Each marked row of child: PID (and what fill gives) set, then saved through the grid.
bool reparent(ArchiveGrid& child, const QVariant& parentDid, const std::function<bool(GridDataSet&)>& fill)
{
    const QString pid = child.ResultName(QStringLiteral("PID"));
    // A missing PID column or parent DID is refused before a row is touched; currentValue returns
    // an invalid value when the grid has no such column.
    if (pid.isEmpty() || !parentDid.isValid() || parentDid.isNull())
        return false;
    // The keys are gathered first because the loop below moves the dataset's current row and
    // saves, which should not happen in the middle of the walk over the marks.
    QList<GridDataSet::Bookmark> keys;
    child.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        keys << key;
        return true;
    });
    GridDataSet& q = child.Adq();
    for (GridDataSet::Bookmark key : std::as_const(keys)) {
        if (!q.gotoBookmark(key))
            return false;
        if (!q.editing())
            q.edit();
        // The parent link and the extra fields go into one save, so fill must run before post. A
        // failure can leave the row in edit state, which JoinToParent cancels.
        if (!q.setValue(pid, parentDid.toLongLong()) || (fill && !fill(q)) || !q.post())
            return false;
    }
    return true;
}

// The grid's current row marked (beside the rows marked already).
void markCurrent(ArchiveGrid& grid)
{
    const int row = grid.Adq().currentRow();
    if (row < 0)
        return;
    grid.Marks().mark(row);
    if (grid.marksChanged)
        grid.marksChanged();
}

}  // namespace

bool JoinToParent(Session& session, ArchiveWorkspace& workspace)
{
    ArchiveGrid* grid = workspace.CurrentGrid;
    if (!grid)
        return true;
    const QString mode = workspace.DisplayMode;
    ArchiveGrid& projects = workspace.projects();
    ArchiveGrid& volumes = workspace.volumes();
    ArchiveGrid& files = workspace.files();
    // The step only runs inside the transaction below; capturing by reference works because it is
    // called before this function returns.
    std::function<bool()> step;
    if (mode == QLatin1String("10") && grid == &files) {
        step = [&] {
            if (!projects.Adq().isOpen() || projects.Adq().currentRow() < 0)
                return false;
            // A file grid without its parent link (its rows shown apart from the projects) is
            // chained to the project grid again, so the saves roll values up into the project.
            // Its reload waits until the rows are moved: reloading first would drop the
            // selection and join nothing.
            if (!files.ParentGrid) {
                files.ParentGrid = &projects;
                projects.SonGrid = &files;
                files.Awhere.clear();
            }
            markCurrent(projects);
            return reparent(files, currentValue(projects, QStringLiteral("DID")), nullptr);
        };
    } else if ((mode == QLatin1String("01") || mode == QLatin1String("11")) && grid == &files) {
        step = [&] { return reparent(files, currentValue(volumes, QStringLiteral("DID")), nullptr); };
    } else if (mode == QLatin1String("11") && grid == &volumes) {
        step = [&] {
            const QVariant attrex = currentValue(projects, QStringLiteral("ATTREX"));
            const QString attrexColumn = volumes.ResultName(QStringLiteral("ATTREX"));
            return reparent(volumes, currentValue(projects, QStringLiteral("DID")), [&](GridDataSet& q) {
                // ATTREX is taken over even when the project's value is empty, unlike the follow
                // fields below.
                if (!attrexColumn.isEmpty() && !q.setValue(attrexColumn, attrex))
                    return false;
                for (const QString& follow : std::as_const(volumes.FollowList)) {
                    const QString mine = volumes.ColumnOf(follow);
                    const QString theirs = projects.ColumnOf(follow);
                    if (mine.isEmpty() || theirs.isEmpty())
                        continue;
                    const QVariant v = projects.Adq().value(theirs);
                    // A null or blank project value leaves the volume's own value in place. A
                    // value the volume's column refuses fails the whole join.
                    if (!v.isNull() && !v.toString().trimmed().isEmpty() && !q.setValue(mine, v))
                        return false;
                }
                return true;
            });
        };
    } else {
        return true;
    }
    // The flag is held false while the rows are saved and put back on success and failure alike,
    // so no return may be added before it is restored.
    const bool repeat = std::exchange(volumes.RepeatRecord, false);
    bool done = false;
    {
        Transaction tx(session.db());
        done = tx.ok() && step() && tx.commit();
        if (!done && tx.ok())
            tx.rollback();
    }
    volumes.RepeatRecord = repeat;
    if (!done) {
        // The rollback undoes the database work, but a row still being edited keeps its unsaved
        // values until it is cancelled.
        if (grid->Adq().editing())
            grid->Adq().cancel();
        MsgInfo(session.prompter, QStringLiteral("操作失败,请检查自动跟随上级的字段类型是否与上级一致"));
        return false;
    }
    grid->RefreshData();
    // The project is marked again after the reload, in the one mode where the step marked it.
    if (mode == QLatin1String("10") && grid == &files)
        markCurrent(projects);
    return true;
}

}  // namespace pelor
