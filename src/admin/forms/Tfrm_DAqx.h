// SPDX-License-Identifier: GPL-3.0-or-later
// The module "权限设置" behind the navigation item 数据权限: the catalogue and classification
// trees beside three read-only grids (projects, volumes in a project, files in a volume), the
// 归档前/归档后 switch, and the actions that open the per-record, rule and default rights
// dialogs. The rules are WorkbenchState's; this form lays out what it says.
#pragma once

#include "admin/rights/WorkbenchState.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QRadioButton;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class ModuleRegistry;
class TPeLorcattree;
class TROVGrid;
class Tfrm_szyhqx;
class tPeLorDicTree;

class Tfrm_DAqx : public QWidget {
    Q_OBJECT
public:
    Tfrm_DAqx(Session& session, ModuleHost* host, const ModuleRegistry* registry, QWidget* parent = nullptr);
    ~Tfrm_DAqx() override;

    WorkbenchState& logic() { return *m_logic; }
    tPeLorDicTree* tree() const { return m_tree; }
    TPeLorcattree* classTree() const { return m_classTree; }
    TROVGrid* gridPro() const { return m_gridPro; }
    TROVGrid* gridVol() const { return m_gridVol; }
    TROVGrid* gridFile() const { return m_gridFile; }
    QToolBar* toolBar() const { return m_bar; }
    QMenu* popupMenu() const { return m_popup; }
    QTabWidget* pages() const { return m_pages; }
    QAction* action(const char* name) const;

    // The dialogs of the per-record and rule rights; 档案权限 and 规则权限 hand them what the
    // workbench gathered (without one the action stops after its checks).
    std::function<void(const RecordRightsInput&)> openRecordRights;
    std::function<void(const RuleRightsInput&)> openRuleRights;

    void SetCurrentGrid(TROVGrid* grid);
    // 保存 of 设置用户权限: the rows of the dialog's changed members for the selected records.
    bool SaveRecordRights(Tfrm_szyhqx& dialog);
    // 退出.
    void actCLoseExecute();
    void actszqxExecute();
    void actgzqxExecute();
    void actmroperExecute();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPanels();
    void buildActions();
    void treeChanged(QTreeWidgetItem* node);
    void treeExpanded(QTreeWidgetItem* node);
    void libraryKindChanged();
    void pageChanged(int index);
    void applyLayout();
    TROVGrid* widgetOf(const ArchiveGrid* grid) const;

    Session& m_session;
    ModuleHost* m_host;
    const ModuleRegistry* m_registry;
    bool m_shown = false;
    QToolBar* m_bar = nullptr;
    QMenu* m_popup = nullptr;
    QTabWidget* m_pages = nullptr;
    QWidget* m_treePage = nullptr;
    QWidget* m_classPage = nullptr;
    tPeLorDicTree* m_tree = nullptr;
    TPeLorcattree* m_classTree = nullptr;
    QRadioButton* m_rb1 = nullptr;
    QRadioButton* m_rb2 = nullptr;
    QSplitter* m_spl4 = nullptr;
    QSplitter* m_spl3 = nullptr;
    QWidget* m_panelPro = nullptr;
    QWidget* m_panelVol = nullptr;
    QLabel* m_labelPro = nullptr;
    QLabel* m_labelVol = nullptr;
    QLabel* m_labelFile = nullptr;
    TROVGrid* m_gridPro = nullptr;
    TROVGrid* m_gridVol = nullptr;
    TROVGrid* m_gridFile = nullptr;
    std::unique_ptr<WorkbenchState> m_logic;
};

// "权限设置" docked as the module form; false when it could not be made or docked (nothing is
// left recorded then).
struct ModuleCall;
bool ShowDataRights(ModuleCall& call, const ModuleRegistry* registry = nullptr);

}  // namespace pelor
