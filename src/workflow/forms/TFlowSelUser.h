// SPDX-License-Identifier: GPL-3.0-or-later
// "选择赋权人": a tree of fonds, groups and users in which the user ticks the approvers of an
// activity; Enter in the name box finds the next node holding the typed text.
#pragma once

#include "workflow/flows/ApproverTree.h"

#include <QDialog>
#include <QPoint>
#include <vector>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace pelor {

struct FlowContext;

class TFlowSelUser : public QDialog {
public:
    TFlowSelUser(FlowContext& context, int mode, QWidget* parent = nullptr);

    const ApproverTree& Tree() const { return m_tree; }
    // The tree's item of a node.
    QTreeWidgetItem* Item(int node) const { return m_items[size_t(node)]; }
    // The ticked users once 确定 closed the dialog.
    const std::vector<TUserData>& Chosen() const { return m_chosen; }

    void NodeClick(QTreeWidgetItem* item);
    void edtNameReturn();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh(int node);

    ApproverTree m_tree;
    std::vector<QTreeWidgetItem*> m_items;
    std::vector<TUserData> m_chosen;
    QTreeWidget* m_view;
    QLineEdit* m_name;
    // Where the last left press of the tree was, to tell its icon and text from its indentation.
    QPoint m_press{-1, -1};
};

// Shows the picker in a mode (every user, the approvers of the flow's fonds, the approvers of
// every fonds) and adds the ticked users that are not in the list yet; false when cancelled.
bool ShowApproverPicker(FlowContext& context, std::vector<TUserData>& list, int mode, QWidget* parent = nullptr);

}  // namespace pelor
