// SPDX-License-Identifier: GPL-3.0-or-later
// The workspace's work on the electronic files of the rows it shows: 批量下载电子文件 of the
// selected projects, volumes or files into a folder per 项目代号 or 档号 (each code one path
// component of the chosen folder), and 原文浏览 of the current file record's files with the rule
// that enables it.
#pragma once

#include "core/Session.h"
#include "efiles/store/FetchEFile.h"

#include <QList>
#include <QString>

namespace pelor {

class ArchiveGrid;

// What a download brought: rows downloaded, rows passed over (no code, ATTACHED not 1, refused)
// and files that did not arrive.
struct DownloadOutcome {
    int rows = 0;
    int skipped = 0;
    int failed = 0;
};

// The files of the grid's selected rows into folder (a folder per row, named by its code); a
// refused download right is told for each refused file and the others go on.
DownloadOutcome DownloadSelectedEFiles(Session& s, ArchiveGrid& grid, const QString& folder);
// The closing message of a download: "下载成功", or how many files failed.
QString DownloadOutcomeText(const DownloadOutcome& outcome);

// Whether 原文浏览 may run on the grid: a file table, open with rows, the current row's
// ATTACHED "1".
bool FilePreviewEnabled(const ArchiveGrid* grid);

// The files of the current file record for the preview list, and what the user may do with
// them; listed false (after the warning) when the index could not be read.
struct FilePreview {
    bool listed = false;
    QString code;
    QString did;
    QList<EFileListItem> items;
    bool browse = false;
    bool download = false;
};
FilePreview ListPreviewFiles(Session& s, ArchiveGrid& grid);

}  // namespace pelor
