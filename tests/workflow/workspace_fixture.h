// SPDX-License-Identifier: GPL-3.0-or-later
// The flow designer's workspace over fonds 001 and 002 (S_QZH DID 1 and 2, beside the root row
// DID 0), the archive types 文书档案 (CODE 1, with volumes) and 科技档案 (CODE 3, files only) and a
// retired type, the users ROOT and u1 of fonds 001, the file table D_FILE3 the filter builder
// reads, and a view that records what the workspace shows and answers its dialogs from a script.
#pragma once

#include "rights_fixture.h"
#include "workflow/flows/FlowWorkspace.h"

#include <QList>
#include <functional>
#include <optional>

namespace pelor::test {

class ScriptedFlowView : public FlowWorkspaceView {
public:
    void ShowTree(const QList<FlowNode>& nodes) override { tree = nodes; }
    void SelectNode(const QList<int>& path) override { selected = path; }
    void ShowFlows(const QList<FlowItem>& items) override { list = items; }
    void ShowActions(const FlowActionStates& s) override { states = s; }
    std::optional<FlowNodeAnswer> AskNodeData(bool edit, const QString& code, const QString& name) override
    {
        asked.append({edit, code, name});
        if (nodeAnswers.isEmpty())
            return std::nullopt;
        return nodeAnswers.takeFirst();
    }
    std::optional<FlowFilterAnswer> AskFilter(FlowContext& context, const QString& table) override
    {
        filterTables.append(table);
        return filterAnswer ? filterAnswer(context, table) : std::nullopt;
    }

    struct Asked {
        bool edit;
        QString code;
        QString name;
    };
    QList<FlowNode> tree;
    QList<int> selected;
    QList<FlowItem> list;
    FlowActionStates states;
    QList<Asked> asked;
    QList<std::optional<FlowNodeAnswer>> nodeAnswers;
    QStringList filterTables;
    std::function<std::optional<FlowFilterAnswer>(FlowContext&, const QString&)> filterAnswer;
};

class WorkspaceDb : public RightsDb {
protected:
    void SetUp() override;

    // A workspace over the scripted view, shown.
    std::unique_ptr<FlowWorkspace> shown();
    // Selects the node at the path as a click does.
    void choose(FlowWorkspace& w, const QList<int>& path) { w.tvArchiveChange(path); }
    // Adds a flow through the workspace on the node at path.
    void addFlow(FlowWorkspace& w, const QList<int>& path, const QString& code, const QString& name);
    // The codes the view lists.
    QStringList listedCodes() const;
    // FLOWDEF's rows as "CODE|NAME|LIBCODE|SORTID|QZH|KIND", in SORTID order.
    QStringList flowRows();

    ScriptedFlowView view;
};

// The paths of the fixture's nodes for ROOT.
inline const QList<int> kFonds001{0};
inline const QList<int> kTypeWs001{0, 0};
inline const QList<int> kVolWs001{0, 0, 0};
inline const QList<int> kFileWs001{0, 0, 1};
inline const QList<int> kFileKj001{0, 1, 0};
inline const QList<int> kFileKj002{1, 1, 0};

}  // namespace pelor::test
