// SPDX-License-Identifier: GPL-3.0-or-later
// The window "移动载体接收": the catalogue tree of the archive types to receive into, the receive
// list of the sheets and steps, and the buttons 接收, 更新CAD文件, 续传, 设置 and 关闭. The
// reception itself is OuterDataReception; the window asks the user and shows its progress.
#pragma once

#include "collection/reception/OuterDataReception.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class TFrmUpLoadProcess;

class TfrmReceiveOuterData : public QWidget {
    Q_OBJECT
public:
    // files may be null: the program's file dialogs.
    TfrmReceiveOuterData(Session& session, FileChoice* files = nullptr, QWidget* parent = nullptr);
    ~TfrmReceiveOuterData() override;

    OuterDataReception& logic() { return m_logic; }
    QTreeWidget* tree() const { return treeArchives; }
    QTreeWidget* receiveList() const { return lstReceiveInfo; }
    TFrmUpLoadProcess* uploadWindow() const { return m_upload.get(); }
    QString labelText() const;
    // A drawing's answer is being waited for.
    bool busy() const { return m_busy; }

    // Fills the tree from the catalogue.
    void FormShow();
    void ChooseNode(QTreeWidgetItem* node);
    void Receive();
    void ContinueReceive();
    void UpdateDwg();
    void Settings();

private:
    void build();
    void showList();

    Session& m_session;
    std::unique_ptr<FileChoice> m_ownFiles;
    FileChoice* m_files;
    std::unique_ptr<TFrmUpLoadProcess> m_upload;
    OuterDataReception m_logic;
    bool m_cancel = false;
    bool m_busy = false;
    QTreeWidget* treeArchives = nullptr;
    QTreeWidget* lstReceiveInfo = nullptr;
    QLabel* lblInfo = nullptr;
    QPushButton* btnReceive = nullptr;
    QPushButton* btnUpdateDWG = nullptr;
    QPushButton* btnContinueReceive = nullptr;
    QPushButton* btnSet = nullptr;
    QPushButton* btnClose = nullptr;
};

// Makes the window when there is none and shows it free-standing; the open one otherwise. An
// error on opening goes to SysError.Log and no window stays. files may be null.
TfrmReceiveOuterData* ShowReceiveOuterData(Session& session, FileChoice* files = nullptr);
// The same window shown modally over parent, as the collection workspace opens it.
void ShowReceiveOuterDataModal(Session& session, QWidget* parent, FileChoice* files = nullptr);

}  // namespace pelor
