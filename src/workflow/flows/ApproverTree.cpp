// SPDX-License-Identifier: GPL-3.0-or-later
#include "workflow/flows/ApproverTree.h"

#include "controls/trees/UserPickers.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace pelor {

// Builds the approver picker's tree as one flat list and works on it by index. The department
// choice gives the mode, the data's department going before the applicant's; Load reads the nested
// groups for that mode and flattens them depth first. Toggle, Search and TickedUsers rely on that
// order, in which a node's descendants follow it directly. The ticked users then go through
// AddApprovers, which drops repeated codes, and SortApprovers puts a list in name order.
int ApproverModeFor(bool dataDept, bool userDept)
{
    if (dataDept)
        return kFlowFondsApprovers;
    if (userDept)
        return kAllApprovers;
    return kAllUsers;
}

namespace {

int countOf(const UserGroupNodes& nodes)
{
    int n = int(nodes.size());
    for (const UserGroupNode& node : nodes)
        n += countOf(node.children);
    return n;
}

// Most names carry no blanks to cut; those keep their text as it is.
QString trimmed(QString s)
{
    // Looks at both ends first, so a name without blanks or control characters there is passed on
    // untouched.
    if (!s.isEmpty() && (s.front().unicode() <= 0x20 || s.back().unicode() <= 0x20))
        return TrimLow(s);
    return s;
}

// Takes the nodes apart into the list, depth first.
void flatten(UserGroupNodes& nodes, int parent, int depth, std::vector<ApproverNode>& out)
{
    for (UserGroupNode& n : nodes) {
        // The index the node will have once pushed; its children get it as their parent. A fonds,
        // its group and a user in it become 0, 1 and 2 with depths 0, 1 and 2.
        const int index = int(out.size());
        ApproverNode a;
        // The text is moved out, so the source nodes are of no further use after this.
        a.text = std::move(n.caption);
        a.kind = n.rec.kind;
        a.parent = parent;
        a.depth = depth;
        switch (n.rec.kind) {
        case kGroupNode: a.image = 2; a.selectedImage = 3; break;
        case kUserNode:
            a.image = a.selectedImage = 8;
            a.user = {trimmed(std::move(n.rec.USERNAME)), trimmed(std::move(n.rec.USERCODE))};
            break;
        default: a.image = 0; a.selectedImage = 1; break;
        }
        out.push_back(std::move(a));
        // Links go by index because a pointer into the list would break if it grew.
        if (parent >= 0)
            out[size_t(parent)].children.push_back(index);
        flatten(n.children, index, depth + 1, out);
    }
}

}  // namespace

bool ApproverTree::Load(Session& session, int mode, const QString& flowQzh)
{
    m_nodes.clear();
    UserTreeLimits limits;
    limits.oneFonds = mode == kFlowFondsApprovers;
    limits.fonds = flowQzh;
    limits.approversOnly = mode == kFlowFondsApprovers || mode == kAllApprovers;
    limits.byCodeAndName = true;
    limits.departments = false;
    UserGroupNodes nodes;
    if (!FillUserAndGroupTree(session, nodes, limits)) {
        InfoBox(session, QStringLiteral("全宗信息库打开错!"));
        return false;
    }
    m_nodes.reserve(size_t(countOf(nodes)));
    flatten(nodes, -1, 0, m_nodes);
    return true;
}

std::vector<int> ApproverTree::Toggle(int index)
{
    std::vector<int> changed;
    if (index < 0 || index >= Count())
        return changed;
    // Read before any tick changes; the clicked node alone decides the new state for all the
    // others.
    const bool state = !m_nodes[size_t(index)].ticked;
    auto set = [&](int i) {
        if (m_nodes[size_t(i)].ticked != state) {
            m_nodes[size_t(i)].ticked = state;
            changed.push_back(i);
        }
    };
    // The node and its descendants: in depth-first order they follow it while deeper.
    const int depth = m_nodes[size_t(index)].depth;
    set(index);
    // Stops at the first node that is not deeper: with depths 0, 1, 2, 2, 1 a click on node 1 also
    // sets 2 and 3, but not 4.
    for (int i = index + 1; i < Count() && m_nodes[size_t(i)].depth > depth; ++i)
        set(i);
    // Ticking climbs to the root without a test. Unticking one of two ticked users in a group
    // stops at the group; unticking the second clears the group and goes on up.
    for (int child = index, p = m_nodes[size_t(index)].parent; p >= 0; child = p, p = m_nodes[size_t(p)].parent) {
        if (!state) {
            const auto& siblings = m_nodes[size_t(p)].children;
            const bool otherTicked = std::any_of(siblings.begin(), siblings.end(),
                                                 [&](int c) { return c != child && m_nodes[size_t(c)].ticked; });
            if (otherTicked)
                break;
        }
        set(p);
    }
    return changed;
}

int ApproverTree::Search(const QString& text, int selected) const
{
    if (text.isEmpty())
        return -1;
    // Does not wrap round to the top, and upper and lower case differ.
    for (int i = selected >= 0 ? selected + 1 : 1; i < Count(); ++i)
        if (m_nodes[size_t(i)].text.contains(text))
            return i;
    return -1;
}

std::vector<TUserData> ApproverTree::TickedUsers() const
{
    std::vector<TUserData> users;
    // A ticked fonds or group adds nothing itself; its users count by their own ticks.
    for (const ApproverNode& n : m_nodes)
        if (n.ticked && n.kind == kUserNode)
            users.push_back(n.user);
    return users;
}

int AddApprovers(std::vector<TUserData>& list, const std::vector<TUserData>& users)
{
    int added = 0;
    for (const TUserData& u : users) {
        // Checks the growing list, so a code that comes twice within users is also added once.
        const bool listed = std::any_of(list.begin(), list.end(),
                                        [&](const TUserData& e) { return e.userCode == u.userCode; });
        if (!listed) {
            list.push_back(u);
            ++added;
        }
    }
    return added;
}

void SortApprovers(std::vector<TUserData>& list)
{
    // Built on the first call and kept for later sorts.
    static const QCollator pinyin(QLocale(QLocale::Chinese, QLocale::China));
    std::stable_sort(list.begin(), list.end(),
                     [](const TUserData& a, const TUserData& b) { return pinyin.compare(a.userName, b.userName) < 0; });
}

}  // namespace pelor
