// SPDX-License-Identifier: GPL-3.0-or-later
#include "RoleRights.h"

#include "core/Text.h"

namespace pelor {

namespace {

// Checking the first function checks every node that carries the second: changing data
// handed over to the archive needs the right to maintain it.
struct Coupling {
    // Compared with the whole node text. A function granted per type has "-" and the type name
    // appended, so such a node does not match.
    const char16_t* trigger;
    const char16_t* coupled;
};
constexpr Coupling kCouplings[] = {
    {u"收集整编-可以修改移交以后数据", u"收集整编-数据维护(个人数据增、改)"},
    {u"数据管理-可以修改移交以后数据", u"数据管理-数据维护(个人数据增、改)"},
};

}  // namespace

int RoleRights::addNode(int parent, const QString& text, const TGnjd& gnjd)
{
    const int index = int(m_nodes.size());
    FunctionNode& n = m_nodes.emplace_back();
    n.text = text;
    n.gnjd = gnjd;
    n.parent = parent;
    // The parent must already be in m_nodes, which puts each child at a higher index than its
    // parent; setChecks depends on that.
    n.depth = parent < 0 ? 0 : m_nodes[parent].depth + 1;
    // A later node of the same function replaces the earlier entry. If function 7 has nodes for
    // types A and B, a row with PID 7 hangs under the node of B.
    m_lastNodeOf.insert(gnjd.functionId, index);
    return index;
}

void RoleRights::BuildFunctionRightsTree(const QList<FunctionCatalogueRow>& rows,
                                         const QList<ScopeItem>& types,
                                         const std::function<void(int)>& step)
{
    m_nodes.clear();
    m_lastNodeOf.clear();
    QStringList typeSuffixes;
    QList<int> typeCodes;
    for (const ScopeItem& t : types) {
        typeSuffixes << QLatin1Char('-') + TrimLow(t.name);
        typeCodes << t.tag.toInt();
    }
    // At most a node per whole function and one per type for the others.
    qsizetype most = 1;
    // With 4 types, one whole function and two per-type functions reserve 1 + 1 + 4 + 4 = 10
    // nodes, the first being the root.
    for (const FunctionCatalogueRow& r : rows)
        most += r.isSystem != 0 ? 1 : types.size();
    m_nodes.reserve(most);
    // The root is entered under function id 0, so rows with PID 0 become its children. It must be
    // added before the loop, or no row would find a parent.
    addNode(-1, QStringLiteral("所有功能"), {0, 0, kAnyLibrary});
    for (int i = 0; i < rows.size(); ++i) {
        const FunctionCatalogueRow& r = rows[i];
        // The parent is the node added last for the row's PID; a parent that comes later by
        // DID is not in the tree yet, and the row is not offered.
        const auto parent = m_lastNodeOf.constFind(r.pid);
        if (parent != m_lastNodeOf.constEnd()) {
            // Copied out because addNode inserts into m_lastNodeOf, which may invalidate the
            // iterator, and because the rows of one function must share one parent.
            const int under = *parent;
            const QString name = TrimLow(r.name);
            if (r.isSystem != 0) {
                addNode(under, name, {r.did, 1, kAnyLibrary});
            } else {
                // Without archive types a per-type function gets no node, and rows that name it as
                // parent are then left out as well.
                for (int t = 0; t < types.size(); ++t)
                    addNode(under, name + typeSuffixes[t], {r.did, 0, typeCodes[t]});
            }
        }
        if (step)
            step(i + 1);
    }
}

void RoleRights::FillScopeTrees(const QList<ScopeItem>& types, const QList<ScopeItem>& fonds,
                                bool hasFileManagement)
{
    m_types.clear();
    m_fonds.clear();
    for (const ScopeItem& t : types)
        m_types.append({TrimLow(t.name), t.tag});
    for (const ScopeItem& f : fonds)
        m_fonds.append({TrimLow(f.name), f.tag});
    if (hasFileManagement)
        m_types.append({QStringLiteral("文件管理"), QString::number(kFileManagementLibrary)});
}

void RoleRights::MarkGrantedFunctions(const GrantedRights& granted)
{
    // Sets each check both ways, so marking again with other rights leaves nothing over. The kind
    // is not part of the key.
    for (FunctionNode& n : m_nodes)
        n.checked = granted.contains({n.gnjd.functionId, n.gnjd.libCode});
}

void RoleRights::MarkScopes(const GrantedRights& granted, const QString& fondsScope)
{
    for (ScopeNode& t : m_types)
        t.checked = granted.contains({kSeeAllDepartmentsFunction, t.tag.toInt()});
    // The commas on both sides keep a tag from matching inside a longer one: in "asdad,5,12," the
    // tag 12 is found, but 1 and 2 are not. FondsScope must go on writing the leading and the
    // final comma for this to work.
    for (ScopeNode& f : m_fonds)
        f.checked = fondsScope.contains(QLatin1Char(',') + f.tag + QLatin1Char(','));
}

void RoleRights::setCheck(int node, bool checked, FunctionClick& click)
{
    // Nodes that already have the wanted state are not reported, so the view redraws just the real
    // changes.
    if (m_nodes[node].checked == checked)
        return;
    m_nodes[node].checked = checked;
    click.changed.append(node);
}

// The node, its children and its grandchildren.
void RoleRights::setChecks(int node, bool checked, FunctionClick& click)
{
    setCheck(node, checked, click);
    // One forward pass is enough because descendants come after their node. Nodes more than two
    // levels below keep their check.
    for (int i = node + 1; i < m_nodes.size(); ++i) {
        const int parent = m_nodes[i].parent;
        if (parent == node || (parent > node && m_nodes[parent].parent == node))
            setCheck(i, checked, click);
    }
}

FunctionClick RoleRights::ClickFunction(int node)
{
    FunctionClick click;
    const bool check = !m_nodes[node].checked;
    // Checking a node at depth 2 also checks its parent. Unchecking it leaves the parent alone.
    if (check && m_nodes[node].depth == 2)
        setCheck(m_nodes[node].parent, true, click);
    setChecks(node, check, click);
    if (!check)
        return click;
    for (const Coupling& c : kCouplings) {
        if (m_nodes[node].text != QStringView(c.trigger))
            continue;
        for (int i = 0; i < m_nodes.size(); ++i) {
            // Only the coupled node is checked, not what lies below it. It is selected even if it
            // was checked before, and then does not appear in changed.
            if (m_nodes[i].text == QStringView(c.coupled)) {
                setCheck(i, true, click);
                click.selected.append(i);
            }
        }
    }
    return click;
}

QList<RightRow> RoleRights::RowsToWrite() const
{
    QList<RightRow> rows;
    GrantedRights written;
    for (const FunctionNode& n : m_nodes) {
        // Two nodes can carry the same function and library; the set lets the pair through once.
        if (n.checked && !written.contains({n.gnjd.functionId, n.gnjd.libCode})) {
            written.insert({n.gnjd.functionId, n.gnjd.libCode});
            rows.append({n.gnjd.kind, n.gnjd.libCode, n.gnjd.functionId, {}});
        }
    }
    for (const ScopeNode& t : m_types) {
        const QPair<int, int> key{kSeeAllDepartmentsFunction, t.tag.toInt()};
        if (t.checked && !written.contains(key)) {
            written.insert(key);
            rows.append({0, key.second, kSeeAllDepartmentsFunction, {}});
        }
    }
    // Written even with no fonds checked, so a saved role has at least this one row.
    rows.append({0, kFondsScopeLibrary, kFondsScopeRight, FondsScope()});
    return rows;
}

QString RoleRights::FondsScope() const
{
    QString bz = QStringLiteral("asdad");
    bool listed = false;
    for (const ScopeNode& f : m_fonds) {
        if (f.checked) {
            // Checked fonds 5 and 12 give "asdad,5,12,"; with none checked the text stays "asdad".
            bz += QLatin1Char(',') + f.tag;
            listed = true;
        }
    }
    if (listed)
        bz += QLatin1Char(',');
    return bz;
}

}  // namespace pelor
