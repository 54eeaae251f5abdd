// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/ordering/WorkspaceEFiles.h"

#include "controls/grid/ArchiveGrid.h"
#include "core/EFileRights.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "efiles/links/RecordEFiles.h"
#include "efiles/store/RuleLayout.h"

#include <QDir>
#include <utility>

namespace pelor {

namespace {

// Downloads the electronic files of a grid's marked rows and prepares the preview list of its
// current row. The download picks a project, volume or record routine by the grid's table name and
// passes one FetchRun through all calls, whose failure count ends up in the outcome. For the
// preview, FilePreviewEnabled answers from the row already held, while ListPreviewFiles reads the
// index and the user's rights.
const QString kDownloadRight = QStringLiteral("电子文件下载");
const QString kBrowseRight = QStringLiteral("电子文件浏览");

QString text(const GridDataSet& q, const QString& column)
{
    // A column that is unnamed or not in the dataset reads as empty text, so callers handle it
    // like a blank value.
    return column.isEmpty() || !q.hasColumn(column) ? QString() : q.value(column).toString().trimmed();
}

}  // namespace

DownloadOutcome DownloadSelectedEFiles(Session& s, ArchiveGrid& grid, const QString& folder)
{
    DownloadOutcome out;
    GridDataSet& q = grid.Adq();
    const QString table = grid.Tbname().toUpper();
    const int type = ArchiveTypeCodeOf(table);
    const QString code = type > 0 ? QString::number(type) : QString();
    if (!q.isOpen() || code.isEmpty())
        return out;
    const bool projects = table.startsWith(QLatin1String("D_PRJ"));
    const bool files = table.startsWith(QLatin1String("D_FILE"));
    const QString column = grid.ColumnOf(projects ? QStringLiteral("项目代号") : QStringLiteral("档号"));
    if (column.isEmpty())
        return out;
    // The rows are walked without reloading the detail grids, then the current row is back.
    const GridDataSet::Bookmark current = q.bookmark();
    // The hook is held here until the walk is over. The loop leaves by break, not return, so that
    // the restoring lines after it are reached.
    auto scroll = std::exchange(q.hooks.afterScroll, nullptr);
    FetchRun run;
    for (int i = 0, n = grid.MarkedCount(); i < n; ++i) {
        if (!grid.GoToMarked(i))
            break;
        const QString name = text(q, column);
        const QString did = q.value(QStringLiteral("DID")).toString().trimmed();
        // The name becomes the target folder, so a row without one is skipped. ATTACHED is tested
        // for file rows only.
        if (name.isEmpty() || (files && text(q, grid.ResultName(QStringLiteral("ATTACHED"))) != QLatin1String("1"))) {
            ++out.skipped;
            continue;
        }
        // The code is one folder of the chosen one, whatever characters it holds.
        const QString target = QDir(folder).filePath(PathComponent(name));
        // A table that is neither D_PRJ nor D_FILE is handled as a volume table.
        if (projects) {
            DownloadProjectEFiles(s, did, code, target, &run);
        } else if (!files) {
            DownloadVolumeEFiles(s, did, code, target, &run);
        } else if (HasEFileRight(s, kDownloadRight, grid.Tbname(), did, false, QStringLiteral("0"))) {
            DownloadRecordEFiles(s, did, code, target, &run);
        } else {
            MsgInfo(s.prompter, QStringLiteral("您没有权限下载该电子文件"));
            ++out.skipped;
            continue;
        }
        // Counts rows handed to a download routine, even if some of their files failed. Of five
        // marked rows, one without a code and one without the right give skipped 2 and rows 3.
        ++out.rows;
    }
    // Goes back while the hook is still off; restored first, it would fire for this move.
    q.gotoBookmark(current);
    q.hooks.afterScroll = std::move(scroll);
    out.failed = run.failed;
    return out;
}

QString DownloadOutcomeText(const DownloadOutcome& outcome)
{
    if (outcome.failed == 0)
        return QStringLiteral("下载成功");
    return QStringLiteral("下载完成，%1个电子文件下载失败。").arg(outcome.failed);
}

bool FilePreviewEnabled(const ArchiveGrid* grid)
{
    if (!grid || !grid->Tbname().toUpper().contains(QLatin1String("D_FILE")))
        return false;
    // Asked at every idle update: the current row as it is held, no statement.
    const GridDataSet& q = grid->Adq();
    // An open dataset may have no current row, and then there is no ATTACHED value to read.
    if (!q.isOpen() || q.currentRow() < 0)
        return false;
    return text(q, grid->ResultName(QStringLiteral("ATTACHED"))) == QLatin1String("1");
}

FilePreview ListPreviewFiles(Session& s, ArchiveGrid& grid)
{
    FilePreview p;
    GridDataSet& q = grid.Adq();
    if (const int type = ArchiveTypeCodeOf(grid.Tbname()); type > 0)
        p.code = QString::number(type);
    if (p.code.isEmpty() || !q.isOpen() || q.isEmpty())
        return p;
    p.did = q.value(QStringLiteral("DID")).toString().trimmed();
    bool ok = false;
    p.items = ListRecordEFiles(s, p.code, p.did, &ok);
    if (!ok) {
        MsgWarn(s.prompter, QStringLiteral("电子文件索引库打开错!"));
        return p;
    }
    // Set only after a successful read: listed with no items means the record has no files, while
    // not listed means there was no usable row or the index failed.
    p.listed = true;
    if (p.items.isEmpty())
        return p;
    // Rights are looked up only when there are files to show, and the download right only once
    // browsing is granted.
    p.browse = HasEFileRight(s, kBrowseRight, grid.Tbname(), p.did, false, QStringLiteral("0"));
    if (p.browse)
        p.download = HasEFileRight(s, kDownloadRight, grid.Tbname(), p.did, false, QStringLiteral("0"));
    return p;
}

}  // namespace pelor
