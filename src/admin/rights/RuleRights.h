// SPDX-License-Identifier: GPL-3.0-or-later
// Rule rights of one archive type, table and library kind: the rules a member holds (a record
// condition, its description and a five-position mask in S_GZOPER), saving a rule's mask for the
// members whose rights were set, changing and deleting a rule, and copying a member's rules onto
// another. Every value is bound; each write is one transaction.
#pragma once

#include "admin/rights/MemberTree.h"
#include "admin/rights/WorkbenchState.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace pelor {

class Progress;
struct Session;

// One listed rule: its condition, description and row number (-1 while not yet saved).
struct RuleItem {
    QString condition;
    QString description;
    qint64 did = -1;
};

// One entry of the rule clipboard.
struct tRuleRightRecord {
    int kind = kGroupMember;
    QString condition;
    QString description;
    QString mask;
};

class RuleRights {
public:
    // input: the dialog's table, type code and library kind ("1" or "0").
    RuleRights(Session& session, RuleRightsInput input);

    const RuleRightsInput& input() const { return m_in; }
    QString LastError() const { return m_error; }

    // The rules of a member of this table and library kind, in row order. False on a database
    // error or a member without an integer number (it holds no rules).
    bool LoadRules(const MemberNode& member, std::vector<RuleItem>& rules);
    // The five flags of a stored rule: 1 where its mask says "1", else 2.
    bool ShowRuleRights(qint64 did, MemberFlags& flags);
    // Writes the rule for every changed node (its own mask) and clears their marks; a rule not
    // yet saved gets a new number per member. *lastDid: the number last written.
    bool SaveRule(const std::vector<MemberNode*>& nodes, const RuleItem& rule, qint64* lastDid = nullptr);
    // Changes the condition and description of the member's rule, in both library kinds.
    bool ChangeRule(const MemberNode& member, const QString& oldCondition, const QString& condition,
                    const QString& description);
    // Deletes the rule of every member given, in both library kinds.
    bool DeleteRule(const std::vector<const MemberNode*>& members, const QString& condition);

    // The clipboard of the listed rules: one mask for all, "1" where 有 is shown, else "0".
    static std::vector<tRuleRightRecord> CopyRules(int kind, const std::vector<RuleItem>& rules,
                                                   const MemberFlags& shown);
    // Adds every clipboard entry as a rule of the member (pasting twice adds them twice).
    bool PasteRules(const MemberNode& member, const std::vector<tRuleRightRecord>& clipboard);

private:
    bool fail(const QString& message);

    Session& m_session;
    RuleRightsInput m_in;
    QString m_error;
};

// The confirmed condition of the condition builder: " 1=1 " (no condition row) is taken without a
// test; anything else is tried as one count over a catalogued table. The accepted condition comes
// back in brackets. False with the database's message when the table is not catalogued or the
// database refuses the condition.
bool CheckRuleCondition(Session& session, const QString& table, const QString& condition, QString& bracketed,
                        QString* error = nullptr);
// 用户查找: from the first node of the tree, walks forward to the first node of each id in turn,
// loading its children, and goes on with the next id from the node after it; stops at the first
// id not found. Steps the progress per node passed. The last node found, or null.
MemberNode* LocateMemberPath(MemberTree& tree, const QStringList& ids, Progress& progress);

// Removes every stored search more than 1000 numbers below the largest (errors ignored): the rule
// dialog's own trim, by number, where the search windows keep the newest rows by count.
void TrimSearchHistoryByNumber(Session& session);

}  // namespace pelor
