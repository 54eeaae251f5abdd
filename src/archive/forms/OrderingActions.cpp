// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/OrderingActions.h"

#include "archive/forms/TFrm_ly_field_set.h"
#include "archive/forms/TfrmSortTemp.h"
#include "archive/ordering/ManualOrdering.h"
#include "archive/ordering/WorkspaceEFiles.h"
#include "archive/workspace/ArchiveWorkspace.h"
#include "controls/forms/TROVGrid.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/forms/FileTypeIcon.h"
#include "core/Messages.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "platform/FileChoice.h"

#include <QApplication>
#include <QHeaderView>
#include <QLayout>
#include <QStyle>
#include <QTreeWidget>
#include <memory>

namespace pelor {

namespace {

// Binds the ordering and electronic-file actions to the workspace as lambdas in ws.bound, keyed by
// action name, with the preview's enabling rule kept in ws.boundEnabled. The manual-ordering
// lambdas and the row-drop handlers share one ManualOrdering through a shared_ptr, so it lives as
// long as one of them holds it. The session, the workspace, the file chooser and the parent are
// kept by pointer or reference, so they must outlive the bindings. Preview and download act on
// whatever grid is current when the action runs and do nothing without one.
QTreeWidget* makePreviewList(QWidget* host)
{
    auto* list = new QTreeWidget(host);
    list->setObjectName(QStringLiteral("ListView_FilePreview"));
    list->setRootIsDecorated(false);
    list->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("扩展名"), QStringLiteral("配置名"), QStringLiteral("DID")});
    // Column 3 carries the DID in each row without showing it.
    list->setColumnHidden(3, true);
    list->setMaximumHeight(160);
    if (host && host->layout())
        host->layout()->addWidget(list);
    return list;
}

void preview(Session& s, ArchiveWorkspace& ws, QTreeWidget* list, QWidget* parent)
{
    ArchiveGrid* g = ws.CurrentGrid;
    if (!g)
        return;
    // When nothing was listed, the function returns before clear(), so the rows of the previous
    // preview stay in the list.
    const FilePreview p = ListPreviewFiles(s, *g);
    if (!p.listed)
        return;
    list->clear();
    const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    for (const EFileListItem& file : p.items) {
        auto* item = new QTreeWidgetItem(list, {file.title, file.ext, file.pzm, file.did});
        const QIcon icon = FileTypeIcon(s.db(), file.ext);
        item->setIcon(0, icon.isNull() ? fallback : icon);
    }
    if (p.items.isEmpty())
        return;
    // The right to browse is tested only after the rows are filled in: a user without it still
    // sees the titles, but no file is fetched. A record without files has already returned above
    // and gives no message.
    if (!p.browse) {
        MsgInfo(s.prompter, QStringLiteral("您没有权限浏览该电子文件"));
        return;
    }
    // Row 0 of the list, p.items.first() and the index 0 handed to the viewer must all name the
    // same file, so change them together.
    list->setCurrentItem(list->topLevelItem(0));
    const QString path = FetchEFileToCache(s, &p.items.first(), p.code);
    if (!path.isEmpty())
        ShowEFileViewer(s, path, g, p.items, 0, p.code, p.download, parent);
}

void download(Session& s, ArchiveWorkspace& ws, FileChoice& choice)
{
    ArchiveGrid* g = ws.CurrentGrid;
    if (!g)
        return;
    // A dismissed chooser gives no value and a blank answer counts the same: neither starts a
    // download nor shows a message.
    const std::optional<QString> folder = choice.folderName(QStringLiteral("请选择电子文件存放位置"));
    if (!folder || folder->trimmed().isEmpty())
        return;
    const DownloadOutcome outcome = DownloadSelectedEFiles(s, *g, *folder);
    MsgInfo(s.prompter, DownloadOutcomeText(outcome));
}

}  // namespace

bool UpdateFilePreviewAction(const ArchiveWorkspace& ws) { return FilePreviewEnabled(ws.CurrentGrid); }

QTreeWidget* BindOrderingActions(Session& session, ArchiveWorkspace& ws, TROVGrid* volumes, TROVGrid* files,
                                 FileChoice& choice, QWidget* previewHost, QWidget* parent)
{
    Session* s = &session;
    auto ordering = std::make_shared<ManualOrdering>(session, ws);
    ws.bound.insert(QStringLiteral("actbeginsort"), [ordering](ArchiveWorkspace&) { ordering->Begin(); });
    ws.bound.insert(QStringLiteral("actcaclesort"), [ordering](ArchiveWorkspace&) { ordering->Cancel(); });
    ws.bound.insert(QStringLiteral("actdosort"), [ordering, s, parent](ArchiveWorkspace&) {
        ordering->Commit([s, parent](const QString& fieldTable) { return AskSerialField(*s, fieldTable, parent); });
    });
    // Rows dragged within the volume or the file grid while the mode is on.
    for (TROVGrid* grid : {volumes, files}) {
        if (!grid)
            continue;
        // A drag from another TROVGrid is accepted too, but RowDragging is set only when the
        // grid's own rows are dragged while SortMode is on.
        grid->acceptDrag = [grid, &ws](QObject* source) {
            if (source == grid && ws.SortMode)
                grid->logic().RowDragging = true;
            return qobject_cast<TROVGrid*>(source) != nullptr;
        };
        // The grid is also the connection's context object, so destroying the grid drops the
        // handler and its share of the ordering. Rows from another grid never reach Drop, and the
        // repaint happens only when Drop reports true.
        QObject::connect(grid, &TROVGrid::rowsDropped, grid, [grid, ordering](QObject* source) {
            if (source == grid && ordering->Drop(grid->logic()))
                grid->viewport()->update();
        });
    }
    // 临时排序: the order chosen holds for one load of the grid.
    ws.bound.insert(QStringLiteral("Action4"), [s, parent](ArchiveWorkspace& w) {
        ArchiveGrid* g = w.CurrentGrid;
        if (!g)
            return;
        const std::optional<QString> order = AskTempSortOrder(*s, g->Tbname(), false, parent);
        if (!order)
            return;
        // TempOrderStr must be set before RefreshData and cleared after it; left in place, it
        // would still be there at the next load.
        g->TempOrderStr = *order;
        g->RefreshData();
        g->TempOrderStr.clear();
    });
    ws.bound.insert(QStringLiteral("Action5"), [s, &choice](ArchiveWorkspace& w) { download(*s, w, choice); });
    // One list serves every preview: the action keeps the raw pointer and refills it, so the
    // widget has to live as long as the binding.
    QTreeWidget* list = makePreviewList(previewHost);
    ws.bound.insert(QStringLiteral("act_FilePreview"),
                    [s, list, parent](ArchiveWorkspace& w) { preview(*s, w, list, parent); });
    ws.boundEnabled.insert(QStringLiteral("act_FilePreview"), UpdateFilePreviewAction);
    return list;
}

}  // namespace pelor
