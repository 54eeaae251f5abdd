// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/saving/SaveSteps.h"

#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Lookups.h"
#include "core/OperLog.h"

#include <stdexcept>

namespace pelor {

namespace {

// Attaches the save steps to the workspace's project, volume and file grids and writes the log
// entry of a new row. The before-save handler composes the code and turns a refusal or an error
// into GridAbort; the before-post handler runs the entry checks and logs an inserted row that
// passed them. The handlers refer to the session and the workspace, so both must outlive the
// binding.
QString textOf(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

// An empty Chinese name or a column the grid lacks gives an empty string, so the log row is still
// written with that value blank.
QString valueOf(ArchiveGrid& grid, const QString& chName)
{
    const QString column = chName.isEmpty() ? QString() : grid.ColumnOf(chName);
    return column.isEmpty() ? QString() : textOf(grid.Adq().value(column));
}

}  // namespace

bool WriteNewRowLog(Session& session, ArchiveGrid& grid)
{
    const bool project = grid.Tbname().contains(QStringLiteral("PRJ"), Qt::CaseInsensitive);
    // The catalogue turns the field name into the Chinese name, by which valueOf then finds the
    // grid's column.
    const QString title = GetFieldChName(session, grid.Tbname(),
                                         project ? QStringLiteral("PRJNAME") : QStringLiteral("TITLE"), 2);
    const QString code = GetFieldChName(session, grid.Tbname(),
                                        project ? QStringLiteral("PRJCODE") : QStringLiteral("KEYWORD"), 2);
    OperLogRow row;
    row.LibCode = QString::number(grid.DAlxdm);
    row.SrcTEnName = grid.Tbname();
    row.Detail = QStringLiteral("增加");
    row.Keyword = valueOf(grid, code);
    row.Title = valueOf(grid, title);
    row.Operation = QStringLiteral("增加");
    row.Bz = session.clock.now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return WriteOperLog(session, row);
}

void BindArchiveSaveSteps(Session& session, ArchiveWorkspace& workspace)
{
    ArchiveWorkspace* w = &workspace;
    for (ArchiveGrid* g : {&w->projects(), &w->volumes(), &w->files()}) {
        g->Ondbbeforesave = [&session, w](ArchiveGrid& grid) {
            ArchivalCodeOptions options;
            // A file row can draw on a volume and a project, a volume row on a project only, a
            // project row on neither.
            options.volumes = &grid == &w->files() ? &w->volumes() : nullptr;
            options.projects = &grid != &w->projects() ? &w->projects() : nullptr;
            options.ordering = w->SortMode;
            try {
                // Thrown without a message, since the user has just answered the question.
                if (!ComposeArchivalCode(session, grid, options))
                    throw GridAbort{};
            } catch (const std::runtime_error& e) {
                throw GridAbort{QString::fromStdString(e.what())};
            }
        };
        g->Ondbbeforepost = [&session](ArchiveGrid& grid) {
            const bool isNew = grid.Adq().inserting();
            CheckEntryRules(session, grid);
            // The flags were set by the check just above; a row that fails it will not be stored
            // and so gets no log entry.
            if (isNew && !grid.NotNullValueCheck && !grid.RepeatValueCheck)
                WriteNewRowLog(session, grid);
        };
    }
}

void UnbindArchiveSaveSteps(ArchiveWorkspace& workspace)
{
    for (ArchiveGrid* g : {&workspace.projects(), &workspace.volumes(), &workspace.files()}) {
        // Clears whatever handler is set, including one bound elsewhere after
        // BindArchiveSaveSteps.
        g->Ondbbeforesave = nullptr;
        g->Ondbbeforepost = nullptr;
    }
}

}  // namespace pelor
