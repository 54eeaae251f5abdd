// SPDX-License-Identifier: GPL-3.0-or-later
// The module "档案管理" behind the navigation item 数据管理: the catalogue tree and the
// classification tree on their tabs beside the project, volume and file grids, with the tool bar
// and the grids' pop-up menu. The rules are ArchiveWorkspace's; this form lays out what it says
// and hands it the dialogs of the other windows.
#pragma once

#include "archive/operations/FileMoveAction.h"
#include "archive/workspace/ArchiveWorkspace.h"

#include <QTimer>
#include <QWidget>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QSplitter;
class QStatusBar;
class QTabWidget;
class QToolBar;
class QTreeWidgetItem;

namespace pelor {

class FileChoice;
class ModuleHost;
class ModuleRegistry;
class TPeLorcattree;
class TROVGrid;
class tPeLorDicTree;

class Tfrm_DAGL : public QWidget {
    Q_OBJECT
public:
    // registry: the named entries the form calls (AddToTopicLibrary); files may be null (the
    // program's file dialogs).
    Tfrm_DAGL(Session& session, ModuleHost* host, const ModuleRegistry* registry, const QString& caption,
              FileChoice* files = nullptr, QWidget* parent = nullptr);
    ~Tfrm_DAGL() override;

    ArchiveWorkspace& logic() { return *m_logic; }
    tPeLorDicTree* tree() const { return m_tree; }
    TPeLorcattree* classTree() const { return m_classTree; }
    TROVGrid* gridPro() const { return m_gridPro; }
    TROVGrid* gridVol() const { return m_gridVol; }
    TROVGrid* gridFile() const { return m_gridFile; }
    TROVGrid* widgetOf(const ArchiveGrid& grid) const;
    QToolBar* toolBar() const { return m_bar; }
    QMenu* popupMenu() const { return m_popup; }
    QAction* action(const char* name) const;
    QTabWidget* pages() const { return m_pages; }

    // The action states applied to the actions (the idle update).
    void UpdateActions();
    void Exit();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildActions();
    void bindRoutines();
    void applyLayout();
    void trigger(const QString& name);
    void treeChanged(QTreeWidgetItem* node);
    void treeExpanded(QTreeWidgetItem* node);
    void pageChanged(int index);
    void paintState(TROVGrid* grid, QPainter* painter, const QRect& rect);

    Session& m_session;
    ModuleHost* m_host;
    const ModuleRegistry* m_registry;
    FileChoice* m_files;
    std::unique_ptr<FileChoice> m_ownFiles;
    QString m_caption;
    bool m_shown = false;
    QToolBar* m_bar = nullptr;
    QMenu* m_popup = nullptr;
    QMenu* m_rangeMenu = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_treePage = nullptr;
    QWidget* m_classPage = nullptr;
    tPeLorDicTree* m_tree = nullptr;
    TPeLorcattree* m_classTree = nullptr;
    QSplitter* m_spl4 = nullptr;
    QSplitter* m_spl3 = nullptr;
    QWidget* m_panelPro = nullptr;
    QWidget* m_panelVol = nullptr;
    QWidget* m_panelFile = nullptr;
    QLabel* m_labelPro = nullptr;
    QLabel* m_labelVol = nullptr;
    QLabel* m_labelFile = nullptr;
    TROVGrid* m_gridPro = nullptr;
    TROVGrid* m_gridVol = nullptr;
    TROVGrid* m_gridFile = nullptr;
    QStatusBar* m_status = nullptr;
    QTimer m_idle;
    std::unique_ptr<ArchiveWorkspace> m_logic;
    // 文件迁移's own rule (the type's volumes, the file grid, its selection).
    FileMoveAction m_fileMove;
};

}  // namespace pelor
