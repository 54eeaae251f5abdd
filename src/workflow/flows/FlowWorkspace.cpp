// SPDX-License-Identifier: GPL-3.0-or-later
#include "FlowWorkspace.h"

#include "core/Database.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "workflow/flows/FlowFilter.h"
#include "workflow/flows/FlowTables.h"

namespace pelor {

namespace {

const QString kVolumes = QStringLiteral("案卷");
const QString kFiles = QStringLiteral("文件");

// Builds a leaf of the tree. The commands on listed flows test for level 2 together with data, so
// both must be set here.
FlowNode tableKindNode(const QString& text, int libCode, const QString& qzh, const char* kind)
{
    FlowNode n;
    n.text = text;
    n.level = 2;
    n.data = TArchivesData{libCode, qzh, QLatin1String(kind)};
    n.image = 2;
    n.selectedImage = 3;
    return n;
}

// The path of the nth node (from 0) in tree order; empty when the tree holds fewer.
QList<int> nthNode(const QList<FlowNode>& nodes, int& n, QList<int> prefix = {})
{
    for (int i = 0; i < nodes.size(); ++i) {
        QList<int> path = prefix;
        path << i;
        // n is shared by the whole recursion and drops by one per node visited. From 2, the first
        // fonds leaves 1, its first type leaves 0, and that type's first child matches, which
        // gives the path 0, 0, 0.
        if (n-- == 0)
            return path;
        const QList<int> found = nthNode(nodes.at(i).children, n, path);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

const FlowNode* nodeAt(const QList<FlowNode>& nodes, const QList<int>& path)
{
    const QList<FlowNode>* level = &nodes;
    const FlowNode* node = nullptr;
    // An empty path never enters the loop and yields null, which stands for no selection. The
    // result points into the given tree and lasts only until that tree changes.
    for (int i : path) {
        if (i < 0 || i >= level->size())
            return nullptr;
        node = &level->at(i);
        level = &node->children;
    }
    return node;
}

// A null that still has the string type, so clearing a filter passes a null value and not an empty
// text.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

}  // namespace

FlowWorkspace::FlowWorkspace(Session& session, FlowWorkspaceView& view) : m_session(session), m_view(view) {}

FlowWorkspace::~FlowWorkspace() = default;

void FlowWorkspace::SetFlowDesigner(FlowDesigner designer)
{
    // Whether 设计流程 is enabled depends on the designer being set, so the states are published
    // again.
    m_designer = std::move(designer);
    UpdateFlowActions();
}

void FlowWorkspace::FormShow()
{
    m_context = std::make_unique<FlowContext>(m_session);
    // The tables are ensured before the tree is filled, since selecting a node below already lists
    // its flows.
    EnsureFlowTables(m_session);
    loadTree();
    m_view.ShowTree(m_nodes);
    int third = 2;
    const QList<int> path = nthNode(m_nodes, third);
    if (!path.isEmpty())
        m_view.SelectNode(path);
    // SelectNode does not report back, so the change is run by hand. It also runs for an empty
    // path, which publishes an empty list and its command states.
    tvArchiveChange(path);
}

void FlowWorkspace::FormClose() { m_context.reset(); }

void FlowWorkspace::loadTree()
{
    m_nodes.clear();
    Database& db = m_session.db();
    QString sql = QStringLiteral("SELECT QZH,QZMC FROM S_QZH WHERE DID <> 0");
    QVariantList binds;
    // Everyone but the root user sees just the fonds of their own account; a missing user state is
    // treated as not root.
    if (!m_session.state || !m_session.state->IsRootUser()) {
        sql += QStringLiteral(" AND QZH = ?");
        binds << (m_session.state ? m_session.state->CurrentUser.QZH : QString());
    }
    sql += QStringLiteral(" ORDER BY DID");
    Query fonds(db);
    if (!OpenQuery(db, fonds, sql, binds)) {
        InfoBox(m_session, kFlowFondsUnreadable);
        return;
    }
    // The archive types are the same under every fonds: read once.
    struct Type {
        QString name;
        int code;
        bool hasVol;
    };
    // The optional tells "not read yet" from "read and empty", so an empty type table is not
    // queried again for every fonds.
    std::optional<QList<Type>> types;
    for (; !fonds.eof(); fonds.next()) {
        const QString qzh = TrimLow(fonds.text(QStringLiteral("QZH")));
        FlowNode f;
        // actDefaultExecute hands this text to FondsOfNodeText to get the fonds back, so the
        // braces and their place must stay in step with that function.
        f.text = QLatin1Char('{') + qzh + QLatin1Char('}') + TrimLow(fonds.text(QStringLiteral("QZMC")));
        m_nodes.append(f);
        if (!types) {
            Query q(db);
            if (!OpenQuery(db, q, QStringLiteral("SELECT CODE,CHNAME,HASVOL FROM S_DALX WHERE STATUS=0 ORDER BY DID"))) {
                InfoBox(m_session, kFlowTypesUnreadable);
                // The fonds appended just above stays in the tree without children.
                return;
            }
            types.emplace();
            for (; !q.eof(); q.next())
                types->append({q.text(QStringLiteral("CHNAME")), q.integer(QStringLiteral("CODE")),
                               q.integer(QStringLiteral("HASVOL")) == 1});
        }
        for (const Type& t : *types) {
            FlowNode type;
            type.text = t.name;
            type.level = 1;
            // Volumes come before files, and only for types that have them. This decides which
            // node is the third one that FormShow selects.
            if (t.hasVol)
                type.children.append(tableKindNode(kVolumes, t.code, qzh, "D_VOL"));
            type.children.append(tableKindNode(kFiles, t.code, qzh, "D_FILE"));
            m_nodes.last().children.append(type);
        }
    }
}

const FlowNode* FlowWorkspace::selectedNode() const { return nodeAt(m_nodes, m_path); }

const FlowItem* FlowWorkspace::currentItem() const
{
    // The pointer goes into m_items, so it is dead once the list is loaded again or an entry is
    // removed.
    return m_item >= 0 && m_item < m_items.size() ? &m_items.at(m_item) : nullptr;
}

bool FlowWorkspace::onTableKind() const
{
    const FlowNode* n = selectedNode();
    return n && n->level == 2 && n->data;
}

bool FlowWorkspace::onFonds() const
{
    const FlowNode* n = selectedNode();
    return n && n->level == 0;
}

void FlowWorkspace::tvArchiveChange(const QList<int>& path)
{
    m_path = path;
    LoadFlowList();
}

void FlowWorkspace::setNodeActions()
{
    m_actions.addFlow = onTableKind();
    // Looks at the listed flows, so it must run after m_items has been filled for the current
    // node.
    m_actions.defaultFlow = onFonds() && m_items.isEmpty();
}

void FlowWorkspace::LoadFlowList()
{
    m_items.clear();
    // The old index would point into another node's list, so no flow is selected until the view
    // reports one.
    m_item = -1;
    // A failure leaves the list empty without a message.
    if (const FlowNode* node = selectedNode(); node && !SelectFlows(m_session.db(), *node, m_items))
        m_items.clear();
    m_view.ShowFlows(m_items);
    // After every listing, so that 默认流程 goes off once the fonds has its default flow.
    setNodeActions();
    UpdateFlowActions();
}

void FlowWorkspace::lvFlowChange(int item)
{
    // An index outside the list becomes -1, the one value for no selection.
    m_item = item >= 0 && item < m_items.size() ? item : -1;
    UpdateFlowActions();
}

void FlowWorkspace::UpdateFlowActions()
{
    const bool item = currentItem() != nullptr;
    const bool listed = item && onTableKind();
    m_actions.editFlow = listed;
    m_actions.delFlow = listed;
    m_actions.filter = listed;
    m_actions.clear = listed;
    // The default flow of a fonds node may be designed, though not edited, filtered or deleted.
    m_actions.desFlow = item && bool(m_designer);
    publishActions();
}

void FlowWorkspace::publishActions() { m_view.ShowActions(m_actions); }

void FlowWorkspace::lvFlowDblClick() { actEditFlowExecute(); }

void FlowWorkspace::actEditFlowExecute()
{
    // A double click comes here without passing the enabled states, so the conditions are tested
    // again.
    if (currentItem() && !onFonds())
        EditFlow(true);
}

void FlowWorkspace::EditFlow(bool isEdit)
{
    if (!onTableKind())
        return;
    const FlowItem* item = currentItem();
    if (isEdit && !item)
        return;
    const std::optional<FlowNodeAnswer> answer =
        m_view.AskNodeData(isEdit, isEdit ? item->code : QString(), isEdit ? item->name : QString());
    if (!answer)
        return;
    Database& db = m_session.db();
    // A new flow gets its key before the write; an edited one keeps the key it was listed with.
    const QString key = isEdit ? item->data.key : NewGuidKey();
    Query probe(db);
    // Only whether FLOWDEF can be read matters here, not whether a row came back. When the query
    // fails the command ends without a message.
    if (!OpenQuery(db, probe, QStringLiteral("SELECT GUID FROM FLOWDEF WHERE GUID=?"), {key}))
        return;
    probe.close();
    // The code of a flow being edited stays as listed: its box is disabled.
    const QString code = isEdit ? item->code : TrimLow(answer->code);
    const QString name = TrimLow(answer->name);
    const FlowWrite done = isEdit ? RenameFlow(db, key, code, name)
                                  : InsertFlow(db, *selectedNode()->data, key, code, name);
    if (done == FlowWrite::Failed)
        PlainBox(m_session, kFlowSaveFailed);
    // Runs after a failed write too, so the list shows what is stored. item points into the old
    // list and must not be used past this call.
    LoadFlowList();
}

void FlowWorkspace::actDelFlowExecute()
{
    const FlowItem* item = currentItem();
    // Default flows, listed under a fonds node, are not deleted from here.
    if (!item || !selectedNode() || onFonds())
        return;
    if (m_session.prompter.ask(kFlowDeleteCaption, kFlowDeleteQuestion, BoxIcon::Question, BoxButtons::OkCancel,
                               BoxAnswer::Yes)
        != BoxAnswer::Yes)
        return;
    if (DeleteFlow(m_session.db(), item->data.key) == FlowWrite::Failed) {
        PlainBox(m_session, kFlowDeleteFailed);
        return;
    }
    // The entry is taken out of the list in memory without another query. The node's own states
    // need no update, because a fonds node, the only kind whose default command depends on the
    // list, was turned away above.
    m_items.removeAt(m_item);
    m_item = -1;
    m_view.ShowFlows(m_items);
    UpdateFlowActions();
}

void FlowWorkspace::actDefaultExecute()
{
    const FlowNode* node = selectedNode();
    if (!node || node->level != 0)
        return;
    // The fonds is read back from the node's text, as a fonds node carries no data record.
    if (AddDefaultFlow(m_session.db(), FondsOfNodeText(node->text)) == FlowWrite::Failed)
        PlainBox(m_session, kFlowDefaultFailed);
    LoadFlowList();
}

void FlowWorkspace::actDesFlowExecute()
{
    const FlowItem* item = currentItem();
    if (!item || !m_designer || !m_context)
        return;
    const FlowNode* node = selectedNode();
    // A fonds node has no archive table, so the designer gets an empty name for its default flow.
    const QString table = node && node->data ? NodeTableName(*node->data) : QString();
    m_designer(*m_context, item->data.key, table);
}

void FlowWorkspace::actFilterExecute()
{
    const FlowItem* item = currentItem();
    if (!item || !onTableKind() || !m_context)
        return;
    // Copied before the dialog opens, because item would dangle if the list were loaded again
    // meanwhile.
    const QString key = item->data.key;
    const std::optional<FlowFilterAnswer> answer = m_view.AskFilter(*m_context, NodeTableName(*selectedNode()->data));
    // An OK without any condition stores nothing; an existing filter is removed through
    // actClearExecute.
    if (!answer || answer->sqlItems.isEmpty())
        return;
    const QString sql = FlowFilterSql(answer->sqlItems);
    const QString reading = FlowFilterReading(answer->lines, answer->sqlItems);
    if (StoreFlowFilter(m_session.db(), key, sql, reading) == FlowWrite::Failed)
        InfoBox(m_session, kFlowFilterFailed);
    LoadFlowList();
}

void FlowWorkspace::actClearExecute()
{
    const FlowItem* item = currentItem();
    if (!item || !onTableKind())
        return;
    const QString key = item->data.key;
    if (m_session.prompter.ask(kFlowClearCaption, kFlowClearQuestion, BoxIcon::Question, BoxButtons::OkCancel,
                               BoxAnswer::Yes)
        != BoxAnswer::Yes)
        return;
    // The statement and its readable form go together, so the two never disagree about whether a
    // filter exists.
    if (StoreFlowFilter(m_session.db(), key, nullText(), nullText()) == FlowWrite::Failed)
        PlainBox(m_session, kFlowClearFailed);
    LoadFlowList();
}

}  // namespace pelor
