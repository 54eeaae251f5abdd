// SPDX-License-Identifier: GPL-3.0-or-later
// The module form "流程设计": the tree tvArchive beside the flow list lvFlow, the tool bar
// ActionToolBar1 the main window docks and the list's pop-up menu. The rules are FlowWorkspace's.
#pragma once

#include "workflow/flows/FlowWorkspace.h"

#include <QWidget>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

class ModuleHost;
class TActionToolBar;

class TFlowForm : public QWidget, public FlowWorkspaceView {
    Q_OBJECT
public:
    // host may be null (退出 then only closes the form).
    TFlowForm(Session& session, ModuleHost* host, QWidget* parent = nullptr);
    ~TFlowForm() override;

    FlowWorkspace& logic() { return m_logic; }
    QTreeWidget* tvArchive() const { return m_tree; }
    QTreeWidget* lvFlow() const { return m_list; }
    TActionToolBar* ActionToolBar1() const { return m_bar; }
    QMenu* popupMenu() const { return m_popup; }
    QAction* action(const char* name) const;

    void FormShow();
    void FormClose();
    void actExitExecute();

    // FlowWorkspaceView
    void ShowTree(const QList<FlowNode>& nodes) override;
    void SelectNode(const QList<int>& path) override;
    void ShowFlows(const QList<FlowItem>& items) override;
    void ShowActions(const FlowActionStates& states) override;
    std::optional<FlowNodeAnswer> AskNodeData(bool edit, const QString& code, const QString& name) override;
    std::optional<FlowFilterAnswer> AskFilter(FlowContext& context, const QString& table) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QAction* makeAction(const char* name, const QString& caption);
    QList<int> pathOf(QTreeWidgetItem* item) const;
    void tvArchiveChange();
    void lvFlowChange();

    Session& m_session;
    ModuleHost* m_host;
    FlowWorkspace m_logic;
    TActionToolBar* m_bar;
    QTreeWidget* m_tree;
    QTreeWidget* m_list;
    QMenu* m_popup;
    bool m_shown = false;
    bool m_filling = false;
};

}  // namespace pelor
