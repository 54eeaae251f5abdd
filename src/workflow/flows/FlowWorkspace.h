// SPDX-License-Identifier: GPL-3.0-or-later
// The flow designer's workspace "流程设计": the tree of fonds, archive types and table kinds,
// the flows of the chosen node, and the commands on them. The form shows what this decides
// through FlowWorkspaceView and reports the user's choices back.
#pragma once

#include "workflow/flows/DmMain.h"
#include "workflow/flows/FlowRows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace pelor {

struct Session;

inline const QString kFlowDeleteQuestion = QStringLiteral("确定要删除当前选择流程信息吗？");
inline const QString kFlowDeleteCaption = QStringLiteral("确认删除");
inline const QString kFlowClearQuestion = QStringLiteral("确定要清除当前选择流程检索条件吗？");
inline const QString kFlowClearCaption = QStringLiteral("确认清楚");
inline const QString kFlowDeleteFailed = QStringLiteral("删除选择流程失败，请重新操作！");
inline const QString kFlowClearFailed = QStringLiteral("清楚流程检索条件失败，请重新操作！");
inline const QString kFlowSaveFailed = QStringLiteral("保存流程节点失败！");
inline const QString kFlowDefaultFailed = QStringLiteral("增加默认流程失败！");
inline const QString kFlowFilterFailed = QStringLiteral("保存检索信息出错，请重新操作！");
inline const QString kFlowFondsUnreadable = QStringLiteral("打开全宗信息出错！");
inline const QString kFlowTypesUnreadable = QStringLiteral("打开档案信息表出错！");

// Which commands may be used now.
struct FlowActionStates {
    bool addFlow = false;
    bool editFlow = false;
    bool delFlow = false;
    bool defaultFlow = false;
    bool desFlow = false;
    bool filter = false;
    bool clear = false;
};

// What the node dialog answered: the trimmed code and name.
struct FlowNodeAnswer {
    QString code;
    QString name;
};

// What the filter builder answered on OK: its SQL pieces and its list lines.
struct FlowFilterAnswer {
    QStringList sqlItems;
    QStringList lines;
};

class FlowWorkspaceView {
public:
    virtual ~FlowWorkspaceView() = default;
    virtual void ShowTree(const QList<FlowNode>& nodes) = 0;
    // Selects and expands the node at the path (indexes from the top) without reporting it back.
    virtual void SelectNode(const QList<int>& path) = 0;
    virtual void ShowFlows(const QList<FlowItem>& items) = 0;
    virtual void ShowActions(const FlowActionStates& states) = 0;
    // The node dialog; when editing, the code shows disabled. No value when it was cancelled.
    virtual std::optional<FlowNodeAnswer> AskNodeData(bool edit, const QString& code, const QString& name) = 0;
    // The filter builder on the archive table. No value when it was cancelled.
    virtual std::optional<FlowFilterAnswer> AskFilter(FlowContext& context, const QString& table) = 0;
};

// Opens the flow editor on a flow: the flow key and the archive table of the node (empty for a
// fonds default flow).
using FlowDesigner = std::function<void(FlowContext& context, const QString& key, const QString& table)>;

class FlowWorkspace {
public:
    FlowWorkspace(Session& session, FlowWorkspaceView& view);
    ~FlowWorkspace();

    // The editor; without one 设计流程 stays disabled.
    void SetFlowDesigner(FlowDesigner designer);

    // Makes the data module, ensures the six tables, fills the tree and selects its third node.
    void FormShow();
    // Frees the data module.
    void FormClose();

    // The tree's selection moved to the node at path (empty: none).
    void tvArchiveChange(const QList<int>& path);
    // The list's selection moved to the item (-1: none).
    void lvFlowChange(int item);
    void lvFlowDblClick();

    void actAddFlowExecute() { EditFlow(false); }
    void actEditFlowExecute();
    void actDelFlowExecute();
    void actDefaultExecute();
    void actDesFlowExecute();
    void actFilterExecute();
    void actClearExecute();

    void LoadFlowList();
    void EditFlow(bool isEdit);
    void UpdateFlowActions();

    const QList<FlowNode>& nodes() const { return m_nodes; }
    const QList<FlowItem>& items() const { return m_items; }
    const FlowActionStates& actions() const { return m_actions; }
    const FlowNode* selectedNode() const;
    int selectedItem() const { return m_item; }
    // Null while the workspace is not shown.
    FlowContext* context() const { return m_context.get(); }

private:
    void loadTree();
    const FlowItem* currentItem() const;
    // A table-kind node is selected (the commands on listed flows), or a fonds node.
    bool onTableKind() const;
    bool onFonds() const;
    void setNodeActions();
    void publishActions();

    Session& m_session;
    FlowWorkspaceView& m_view;
    std::unique_ptr<FlowContext> m_context;
    FlowDesigner m_designer;
    QList<FlowNode> m_nodes;
    QList<int> m_path;
    QList<FlowItem> m_items;
    int m_item = -1;
    FlowActionStates m_actions;
};

}  // namespace pelor
