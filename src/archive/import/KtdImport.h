// SPDX-License-Identifier: GPL-3.0-or-later
// 读入快图档文件: a workbook exported by a drawing-management system (one row per file record,
// a column with the path of its drawing) becomes file records of the file grid, each saved
// through the grid (its defaults, code, checks and roll-ups), with the TIF and PDF files found
// beside the path attached, and the new records then linked to their volumes by the column both
// tables name 挂接对应字段. There is no transaction around the import: rows saved before an
// error stay.
#pragma once

#include <QList>
#include <QString>

namespace pelor {

class ArchiveGrid;
class UploadProgress;
struct Session;

struct KtdImportOutcome {
    bool read = false;     // the workbook could be read
    int rows = 0;          // records saved
    int attached = 0;      // electronic files attached
    QList<qint64> dids;    // the new records, in workbook order
    bool linked = false;   // the link to volumes ran and succeeded
};

// Reads the first sheet of the workbook at path into the file grid (its parent grid, when it is
// the volume grid of the same type, takes the link). Messages: the reader's error (nothing
// written then), "导入完成!", then "数据关联上级完成!" or "数据关联更新失败!".
KtdImportOutcome ImportKtdWorkbook(Session& session, ArchiveGrid& files, const QString& path, UploadProgress& upload);

// The files beside a drawing's path: its last three characters replaced by TIF and by PDF, each
// with its title (the file name from its first "_", at most 100 characters, and the extension).
struct KtdAttachment {
    QString path;
    QString title;
};
QList<KtdAttachment> KtdAttachments(const QString& drawingPath);

// Links the files of the list (by DID, 500 at a time) to the live volume of the fonds whose key
// column holds the same value; false when a statement failed.
bool LinkFilesToVolumes(Session& session, const QString& fileTable, const QString& fileKey,
                        const QString& volumeTable, const QString& volumeKey, const QString& fonds,
                        const QList<qint64>& dids);

}  // namespace pelor
