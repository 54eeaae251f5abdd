// SPDX-License-Identifier: GPL-3.0-or-later
// The module "日志管理": the tree of log kinds beside the log grid, with the tool bar and menus of
// the log commands. The rules are OperationLog's.
#pragma once

#include "admin/logs/OperationLog.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class ModuleHost;
class TROVGrid;

class TFrm_ManageLog : public QWidget {
    Q_OBJECT
public:
    // files may be null: the program's file dialogs.
    TFrm_ManageLog(Session& session, ModuleHost* host, FileChoice* files = nullptr, QWidget* parent = nullptr);
    ~TFrm_ManageLog() override;

    OperationLog& logic() { return *m_logic; }
    TROVGrid* grid() const { return m_grid; }
    QTreeWidget* tree() const { return m_tree; }
    QToolBar* toolBar() const { return m_bar; }
    QAction* action(const char* name) const;
    QString statusText() const;

    // A click on a tree node (the selected one when none is given).
    void TreeView1Click(QTreeWidgetItem* node = nullptr);
    void Search();
    void Refresh();
    void Delete();
    void DeleteAll();
    void SelectAll();
    void PersonalSettings();
    void Export();
    void Print();
    void Unlock();
    void Exit();

private:
    void buildActions();
    void showStatus();
    void updateActions();

    Session& m_session;
    ModuleHost* m_host;
    FileChoice* m_files;
    std::unique_ptr<FileChoice> m_ownFiles;
    QToolBar* m_bar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_caption = nullptr;
    TROVGrid* m_grid = nullptr;
    QStatusBar* m_statusBar = nullptr;
    std::unique_ptr<OperationLog> m_logic;
};

// Whether node's text is text, or with ancestors, the text of one of its ancestors.
bool IsNodeUnder(const QTreeWidgetItem* node, const QString& text, bool withAncestors);
// Forgets every node with its condition and the selection (errors ignored).
void ClearDataTree(QTreeWidget* tree);

// The body the log and recycle-bin windows share: the tree TreeView1 left of the caption panel
// Panel1 (caption GroupBox2) over the read-only grid ROVGrid1, in one splitter.
struct TreeAndGrid {
    QTreeWidget* tree = nullptr;
    QLabel* caption = nullptr;
    TROVGrid* grid = nullptr;
    QWidget* body = nullptr;
};
TreeAndGrid BuildTreeAndGrid(Session& session, QWidget* owner, const QString& caption);

}  // namespace pelor
