// SPDX-License-Identifier: GPL-3.0-or-later
// What a role may do, as the role dialog shows it: the function tree built from the function
// catalogue S_XTGN, the archive types whose data of every department the role sees, and the
// fonds it works in, each node with its check. The tree is data held in memory, so that marking
// what the role holds and working out what to write are lookups, never a query per node.
#pragma once

#include "core/FunctionRights.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <functional>

namespace pelor {

// A function node's right as S_ROLERIGHT stores it: GNID, GNLX (1 the function as a whole, 0
// per archive type) and LIBCODE (kAnyLibrary for none).
struct TGnjd {
    int functionId = 0;
    int kind = 0;
    int libCode = kAnyLibrary;
};

// One S_XTGN row.
struct FunctionCatalogueRow {
    int did = 0;
    int pid = 0;
    QString name;
    int isSystem = 0;
};

// A live archive type (S_DALX) or a fonds (S_QZH): the tag a scope node carries, and its name.
struct ScopeItem {
    QString tag;
    QString name;
};

struct FunctionNode {
    QString text;
    TGnjd gnjd;
    int parent = -1;  // -1 for the root
    int depth = 0;    // 0 for the root
    bool checked = false;
};

struct ScopeNode {
    QString text;
    QString tag;
    bool checked = false;
};

// One S_ROLERIGHT row of a role, without its numbers.
struct RightRow {
    int gnlx = 0;
    int libCode = 0;
    int gnid = 0;
    QString bz;

    bool operator==(const RightRow&) const = default;
};

// The GNID/LIBCODE pairs a role holds.
using GrantedRights = QSet<QPair<int, int>>;

// What a click on a function node changed: the nodes whose check changed, and the nodes the
// click selects (those a coupling checked).
struct FunctionClick {
    QList<int> changed;
    QList<int> selected;
};

// The tag of the scope node "文件管理" on the page of all departments' data.
inline constexpr int kFileManagementLibrary = -1;
// The LIBCODE of the fonds-scope row.
inline constexpr int kFondsScopeLibrary = 99;

class RoleRights {
public:
    // The root "所有功能" and a node per catalogue row (read by DID) whose parent is in the tree
    // already: one node for a function granted as a whole, one per archive type for a function
    // granted per type. Step is called after each row.
    void BuildFunctionRightsTree(const QList<FunctionCatalogueRow>& rows, const QList<ScopeItem>& types,
                                 const std::function<void(int)>& step = {});
    // The archive types (then "文件管理" when the catalogue holds it) and the fonds.
    void FillScopeTrees(const QList<ScopeItem>& types, const QList<ScopeItem>& fonds,
                        bool hasFileManagement);
    // Checks the function nodes whose function and library the role holds.
    void MarkGrantedFunctions(const GrantedRights& granted);
    // Checks the archive types whose all-departments row the role holds and the fonds that
    // the fonds scope (BZ of the role's 99998 row) names.
    void MarkScopes(const GrantedRights& granted, const QString& fondsScope);

    // A click on a function node, by the click rules of the tree.
    FunctionClick ClickFunction(int node);
    void ToggleType(int node) { m_types[node].checked = !m_types[node].checked; }
    void ToggleFonds(int node) { m_fonds[node].checked = !m_fonds[node].checked; }

    // The rows the role is saved as: the checked function nodes, the checked archive types
    // and the fonds-scope row, last; each GNID/LIBCODE pair once.
    QList<RightRow> RowsToWrite() const;
    // "asdad", "," and the fonds for each checked fonds node in list order, and a final ","
    // when one is listed.
    QString FondsScope() const;

    const QList<FunctionNode>& Functions() const { return m_nodes; }
    const QList<ScopeNode>& Types() const { return m_types; }
    const QList<ScopeNode>& Fonds() const { return m_fonds; }

private:
    int addNode(int parent, const QString& text, const TGnjd& gnjd);
    void setChecks(int node, bool checked, FunctionClick& click);
    void setCheck(int node, bool checked, FunctionClick& click);

    QList<FunctionNode> m_nodes;
    QList<ScopeNode> m_types;
    QList<ScopeNode> m_fonds;
    // The last node added for each function id: the parent a later row hangs under.
    QHash<int, int> m_lastNodeOf;
};

}  // namespace pelor
