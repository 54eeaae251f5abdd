// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/import/CopyRecords.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/RecordCopy.h"
#include "platform/Progress.h"

namespace pelor {

// Copies the marked records of an archive grid one by one and returns how many were copied. The
// grid's controls are off during the loop, and the grid is reloaded after it.
int CopySelectedRecords(Session& session, ArchiveGrid& grid, Progress& progress)
{
    if (!grid.Adq().isOpen() || grid.MarkedCount() == 0 || !IsPlainIdentifier(grid.Tbname())) {
        MsgInfo(session.prompter, QStringLiteral("请先选择数据!"));
        return 0;
    }
    GridDataSet& q = grid.Adq();
    Database& db = session.db();
    // A table name cannot be bound as a parameter and is joined into the SQL text, hence the
    // identifier check above.
    const QString table = grid.Tbname();
    int copied = 0;
    int step = 0;
    q.disableControls();
    progress.start(QString(), grid.MarkedCount());
    grid.ForEachMarkedKey([&](GridDataSet::Bookmark did) {
        bool ok = false;
        const QVariant pid = db.scalar(QStringLiteral("SELECT PID FROM ") + table + QStringLiteral(" WHERE DID=?"),
                                       {did}, &ok);
        // A null PID is passed as -1. Records whose lookup or copy fails are not counted, but
        // still advance the progress.
        if (ok && CopyChildRecords(session, table, pid.isNull() ? -1 : pid.toInt(), int(did)) > 0)
            ++copied;
        return progress.update(++step);
    });
    progress.finish();
    q.enableControls();
    MsgInfo(session.prompter, QStringLiteral("复制完成!"));
    grid.RefreshData();
    // Saved again, so that the parent's roll-ups count the copies.
    if (q.isOpen() && !q.isEmpty()) {
        q.edit();
        q.post();
    }
    return copied;
}

}  // namespace pelor
