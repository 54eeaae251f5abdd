// SPDX-License-Identifier: GPL-3.0-or-later
// The archived-data workspace's actions on the order and the electronic files of the rows it
// shows: 开始排序, 取消排序, 提交排序 and the drags of manual ordering, 临时排序, 批量下载电子文件
// and 原文浏览 with its list ListView_FilePreview.
#pragma once

#include "core/Session.h"

class QWidget;
class QTreeWidget;

namespace pelor {

class ArchiveWorkspace;
class FileChoice;
class TROVGrid;

// Binds the actions on the workspace; the preview list is added to previewHost's layout.
// volumes and files: the grids rows are dragged in.
QTreeWidget* BindOrderingActions(Session& session, ArchiveWorkspace& ws, TROVGrid* volumes, TROVGrid* files,
                                 FileChoice& choice, QWidget* previewHost, QWidget* parent);

// 原文浏览's rule: enabled on a file grid whose current row has files.
bool UpdateFilePreviewAction(const ArchiveWorkspace& ws);

}  // namespace pelor
