// SPDX-License-Identifier: GPL-3.0-or-later
// "电子文件列表": the live electronic files of one record; 打开 or a double click opens the chosen
// one in the viewer, behind the browse right for archive types (document libraries need none).
#pragma once

#include "efiles/store/FetchEFile.h"

#include <QDialog>

class QTreeWidget;

namespace pelor {

class ArchiveGrid;
struct Session;

struct RecordFileListCall {
    QString recordDid;
    QString libCode;
    QString testCode;   // holds "QT" for a document library
    ArchiveGrid* grid = nullptr;
    QString tableName;  // the grid's table when there is no grid
};

class TfrmShowEFile : public QDialog {
    Q_OBJECT
public:
    TfrmShowEFile(Session& s, RecordFileListCall call, QWidget* parent = nullptr);
    QTreeWidget* list() const { return m_list; }
    const QList<EFileListItem>& items() const { return m_items; }
    // 打开: the selected file in the viewer.
    void openSelected();

private:
    Session& m_s;
    RecordFileListCall m_call;
    QTreeWidget* m_list;
    QList<EFileListItem> m_items;
};

void ShowRecordFileList(Session& s, const RecordFileListCall& call, QWidget* parent = nullptr);

}  // namespace pelor
