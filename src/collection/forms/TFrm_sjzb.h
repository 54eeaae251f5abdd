// SPDX-License-Identifier: GPL-3.0-or-later
// The module "收集整编": the catalogue tree and the classification tree on their tabs beside the
// project, volume and file grids, with the tool bar, the data-range menu and the grids' pop-up
// menu. The rules are CollectionWorkspace's; this form lays out what it says and hands it the
// dialogs of the other windows.
#pragma once

#include "collection/workspace/CollectionWorkspace.h"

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
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class ModuleRegistry;
struct ModuleCall;
class TPeLorcattree;
class TROVGrid;
class tPeLorDicTree;

class TFrm_sjzb : public QWidget {
    Q_OBJECT
public:
    TFrm_sjzb(Session& session, ModuleHost* host, const ModuleRegistry* registry, const QString& caption,
              QWidget* parent = nullptr);
    ~TFrm_sjzb() override;

    CollectionWorkspace& logic() { return *m_logic; }
    tPeLorDicTree* tree() const { return m_tree; }
    TROVGrid* gridPro() const { return m_gridPro; }
    TROVGrid* gridVol() const { return m_gridVol; }
    TROVGrid* gridFile() const { return m_gridFile; }
    TROVGrid* widgetOf(const ArchiveGrid& grid) const;
    QToolBar* toolBar() const { return m_bar; }
    QMenu* popupMenu() const { return m_popup; }
    QAction* action(const char* name) const;
    QLabel* labelVol() const { return m_labelVol; }
    QLabel* labelFile() const { return m_labelFile; }

    // actaddUpdate: the action states applied to the actions (run when idle).
    void UpdateActions();
    void Exit();
    // The panel widths of the volume panel's two header images.
    void Image6Click();
    void Image5Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildActions();
    void bindRoutines();
    void applyLayout();
    void trigger(const QString& name);
    void rangePicked(QAction* item);
    void pageChanged(int index);

    Session& m_session;
    ModuleHost* m_host;
    const ModuleRegistry* m_registry;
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
    QWidget* m_panel2 = nullptr;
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
    TROVGrid* m_gridDa = nullptr;
    QTreeWidget* m_filePreview = nullptr;
    QStatusBar* m_status = nullptr;
    int m_volPanelWidth = 0;
    QTimer m_idle;
    std::unique_ptr<CollectionWorkspace> m_logic;
};

// The entry routine of 收集整编: docks the form into the module area; true when shown.
bool ShowCollectionWorkspace(ModuleCall& call, const ModuleRegistry* registry);

}  // namespace pelor
