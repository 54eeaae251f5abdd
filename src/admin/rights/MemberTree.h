// SPDX-License-Identifier: GPL-3.0-or-later
// The members tree of the rights dialogs: fonds, their groups and subgroups, and the users of
// each group, read a node at a time. The per-record dialog reads each child's rights on the
// selected records with it (one select per table over all children of a node); the rule dialog
// loads the same tree without rights.
#pragma once

#include "admin/rights/WorkbenchState.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace pelor {

struct Session;

// What one position of a member's rights says here: 0 nothing, 1 有, 2 无, 3 shown "-".
using MemberFlags = std::array<int, 5>;

enum MemberKind { kGroupMember = 0, kUserMember = 1, kFondsMember = 2 };

struct MemberNode {
    QString id;
    int kind = kGroupMember;
    MemberFlags flags{};
    bool changed = false;
    bool loaded = false;
    // Users: the DID of their first temporary grant on the selected records.
    std::optional<qint64> tempRow;
    QString text;
    int image = 0;  // 0 group or fonds, 2 user
    bool hasChildren = false;
    MemberNode* parent = nullptr;
    std::vector<std::unique_ptr<MemberNode>> children;

    // Rights can be written only for a member whose number is an integer (GID is one).
    bool CanHoldRights() const;
};

inline constexpr int kMembersPerPage = 20;

// "?,?,…" for n bound values (the DID lists of the selected records).
QString BindMarks(int n);

class MemberTree {
public:
    // records: the selected records and their table; without them no rights are read.
    MemberTree(Session& session, const RecordRightsInput* records);

    // Adds the children of parent (the top level when null): id "0" the fonds, else with kind
    // "1" the users and groups of group id, with "2" the top groups of fonds id. False on a
    // database error.
    bool LoadMembers(MemberNode* parent, const QString& id, const QString& kind);
    // Loads a node's children once (choosing a node in the tree).
    bool Expand(MemberNode& node);

    const std::vector<std::unique_ptr<MemberNode>>& Roots() const { return m_roots; }
    // Every node in tree order (what saving walks).
    std::vector<MemberNode*> Nodes() const;
    QString LastError() const { return m_error; }

    // Pages of a node's children: the count (rounded up) and the children of page (1-based).
    static int PageCount(const MemberNode& node);
    static std::vector<MemberNode*> Page(const MemberNode& node, int page);
    // The text of a list selection: one member's caption, "选择了n用户", "选择了n个组", or
    // "选择了n个组或者用户".
    static QString SelectionText(const std::vector<const MemberNode*>& selected);
    // The state of one right over a selection: 1 有, 2 无, 0 neither, -1 mixed (both greyed).
    static int SelectionState(const std::vector<const MemberNode*>& selected, int position);
    // The sub-item text of a flag: "有权限", "无权限", "-", "".
    static QString FlagText(int flag);

private:
    MemberNode* add(MemberNode* parent, std::unique_ptr<MemberNode> node);
    bool readRights(const std::vector<MemberNode*>& members, int isUser);
    bool readTempGrants(const std::vector<MemberNode*>& users);

    Session& m_session;
    const RecordRightsInput* m_records;
    std::vector<std::unique_ptr<MemberNode>> m_roots;
    QString m_error;
};

}  // namespace pelor
