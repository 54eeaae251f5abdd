// SPDX-License-Identifier: GPL-3.0-or-later
// The module "回收站管理": the tree of archive types and document libraries beside the grid of
// recycle-bin rows, with the restore, purge, search and exchange commands. The rules are
// RecycleBin's.
#pragma once

#include "admin/recycle/RecycleBin.h"

#include <QWidget>

#include <memory>

class QAction;
class QLabel;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class ModuleHost;
class TROVGrid;

class TFrm_ManageRecyle : public QWidget {
    Q_OBJECT
public:
    // files may be null: the program's file dialogs.
    TFrm_ManageRecyle(Session& session, ModuleHost* host, FileChoice* files = nullptr, QWidget* parent = nullptr);
    ~TFrm_ManageRecyle() override;

    RecycleBin& logic() { return *m_logic; }
    TROVGrid* grid() const { return m_grid; }
    QTreeWidget* tree() const { return m_tree; }
    QToolBar* toolBar() const { return m_bar; }
    QAction* action(const char* name) const;
    QString captionText() const;

    // The change of the tree's node (the selected one when none is given).
    void TreeView1Change(QTreeWidgetItem* node = nullptr);
    void Search();
    void FuzzySearch();
    void CombinedSearch();
    void Restore();
    void Purge();
    void Refresh();
    void SelectAll();
    void Export();
    void Import();
    void Exit();

private:
    void buildActions();

    Session& m_session;
    ModuleHost* m_host;
    FileChoice* m_files;
    std::unique_ptr<FileChoice> m_ownFiles;
    QToolBar* m_bar = nullptr;
    QTreeWidget* m_tree = nullptr;
    QLabel* m_caption = nullptr;
    TROVGrid* m_grid = nullptr;
    std::unique_ptr<RecycleBin> m_logic;
};

// The navigation item 回收站管理: the form docked as the current module; false, with the form
// freed, when it could not be made or shown.
struct ModuleCall;
bool ShowRecycleBin(ModuleCall& call, FileChoice* files = nullptr);

}  // namespace pelor
