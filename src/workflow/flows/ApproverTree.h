// SPDX-License-Identifier: GPL-3.0-or-later
// The tree of the approver picker "选择赋权人": fonds, their groups (by GID) with their sub-groups
// and users (by name), built by the person-picker tree in one read of the groups and one of the
// users; the ticks of its nodes, the search of its name box and the adding of the ticked users
// to an activity's approvers.
#pragma once

#include "workflow/flows/FlowPublic.h"

#include <QString>
#include <vector>

namespace pelor {

struct Session;

// Which users the picker offers.
enum ApproverMode {
    kAllUsers = 0,           // every user of every fonds
    kFlowFondsApprovers = 1,  // the approvers of the flow's fonds
    kAllApprovers = 2,       // the approvers of every fonds
};

// The picker mode the activity dialog asks for: the flow's fonds when the data's department
// takes part, every fonds when the applicant's department does, else every user.
int ApproverModeFor(bool dataDept, bool userDept);

struct ApproverNode {
    QString text;
    int kind = 0;  // kFondsNode, kGroupNode, kUserNode of the person-picker tree
    int image = 0;
    int selectedImage = 0;
    int parent = -1;
    int depth = 0;
    std::vector<int> children;
    TUserData user;  // user nodes: the trimmed name and code
    bool ticked = false;
};

// The image that marks a ticked node.
inline constexpr int kTickImage = 10;

class ApproverTree {
public:
    // Builds the tree; shows "全宗信息库打开错!" and answers false (an empty tree) when the fonds
    // cannot be read.
    bool Load(Session& session, int mode, const QString& flowQzh);
    // The nodes depth first, as the tree shows them.
    const std::vector<ApproverNode>& Nodes() const { return m_nodes; }
    int Count() const { return int(m_nodes.size()); }
    bool IsTicked(int index) const { return m_nodes[size_t(index)].ticked; }
    // A click on a node: it and all below it take the other state; above it each parent takes
    // that state too, except that a parent with another ticked child stays ticked (and so does
    // everything above it). Answers the nodes whose state changed.
    std::vector<int> Toggle(int index);
    // The first node after `selected` (from the second node when nothing is selected) whose
    // text holds the text; -1 when none or the text is empty.
    int Search(const QString& text, int selected) const;
    // The ticked users in tree order.
    std::vector<TUserData> TickedUsers() const;

private:
    std::vector<ApproverNode> m_nodes;
};

// Orders the list by name as the approver list shows it: in Chinese (pinyin) order, users of one
// name in the order they were added.
void SortApprovers(std::vector<TUserData>& list);

// Adds the users not yet in the list, matched by user code, so that two users of one name are
// both approvers and one user chosen twice is there once. Answers how many were added.
int AddApprovers(std::vector<TUserData>& list, const std::vector<TUserData>& users);

}  // namespace pelor
