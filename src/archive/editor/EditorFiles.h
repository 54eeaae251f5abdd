// SPDX-License-Identifier: GPL-3.0-or-later
// The electronic files of the row the record editor shows: the list, the rights and checks of
// 挂接 and 图像挂接 with the record's ATTACHED mark, the deletion of chosen files as one unit
// with the mark, the log row and the recycle-bin rows, renaming, and what a double click may
// open. The editor's window shows the list and opens the dialogs.
#pragma once

#include "efiles/store/FetchEFile.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

class RecordEditor;

class EditorFiles {
public:
    explicit EditorFiles(RecordEditor& editor) : m_e(editor) {}

    // The live files of the row ("电子文件索引库打开错!" when the index cannot be read); none for
    // a row not stored yet.
    QList<EFileListItem> List();

    // 挂接 and 图像挂接 may open: the right, and for 挂接 the storage configurations; a new row is
    // saved first. False after the refusal's message.
    bool MayAttach(bool checkServers);
    // ATTACHED := 1 on the row, saved through the grid; false when it has no such column or the
    // save failed.
    bool MarkAttached();
    // Pages the scanning workbench made, attached under its configuration; ATTACHED set on
    // success. True when a file was attached.
    bool AttachScannedPages(const QStringList& pages, const QString& configName, class UploadProgress& window);

    // 删除 of the files with these DIDs (lastTitle names the log row): the right, the question,
    // then the files' STATUS, the row's ATTACHED when no live file is left, the log row and the
    // recycle-bin rows of the grid's selection in one transaction. A recycle-bin failure undoes
    // it all and asks (nothing held) whether to delete without them. True when committed.
    bool Delete(const QStringList& dids, const QString& lastTitle);
    // The new title of a file; false when it was not written.
    bool Rename(const QString& did, const QString& title);
    // A double click: the browse right (refused: "您没有权限浏览该电子文件"), the file fetched to
    // the cache; empty when it cannot be opened. download tells whether the viewer may save.
    QString Open(const EFileListItem& item, bool& download);
    // The file fetched for the recognition panel, behind the browse right; empty when refused.
    QString Preview(const EFileListItem& item);

private:
    enum class Outcome { Done, Gone, Failed, IndexError, RecycleFailed };
    Outcome deleteOnce(const QStringList& dids, const QString& lastTitle, bool withRecycle);
    QString fileTable() const;
    QString rowAttr() const;

    RecordEditor& m_e;
};

}  // namespace pelor
