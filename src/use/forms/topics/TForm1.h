// SPDX-License-Identifier: GPL-3.0-or-later
// "CEB制作", behind 转化到ceb: one file (单独转换) or every file of a folder tree (批量转换) queued
// for the conversion service on a connection of the dialog's own, the message area, and the
// poll once a second that writes the converted documents. The rules are CebQueue's.
#pragma once

#include "core/TDM_Conn.h"
#include "use/ceb/CebQueue.h"

#include <QDialog>
#include <QTimer>
#include <memory>

class QLineEdit;
class QListWidget;
class QTabWidget;

namespace pelor {

class FileChoice;
struct Session;

class TForm1 : public QDialog {
    Q_OBJECT
public:
    // files may be null: the program's file dialogs.
    TForm1(Session& session, FileChoice* files = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    // Opens the dialog's connection with the main connection's target; false when it failed.
    bool OpenConnection();
    TDM_Conn& connection() { return m_dm; }
    CebQueue* queue() const { return m_queue.get(); }
    QTimer& timer() { return m_timer; }
    QTabWidget* pages() const { return m_pages; }
    QListWidget* messages() const { return m_messages; }
    QLineEdit* edit(const char* name) const;

    void ChooseSource();
    void ChooseResult();
    void ChooseSourceFolder();
    void ChooseResultFolder();
    void StartSingle();
    void StartBatch();
    // One tick of the poll (the timer's).
    void Tick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showMessages();

    Session& m_s;
    FileChoice* m_files;
    std::unique_ptr<FileChoice> m_ownFiles;
    TDM_Conn m_dm;
    std::unique_ptr<CebQueue> m_queue;
    QTimer m_timer;
    QTabWidget* m_pages;
    QListWidget* m_messages;
};

// 转化到ceb: the dialog on a connection of its own, shown modally and freed. False when the
// connection could not be opened (after "数据库打开错!").
bool ShowCebConverter(Session& session, FileChoice* files = nullptr, QWidget* parent = nullptr);

}  // namespace pelor
