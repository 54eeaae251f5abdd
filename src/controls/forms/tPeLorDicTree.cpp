// SPDX-License-Identifier: GPL-3.0-or-later
#include "tPeLorDicTree.h"

#include "TPelorDicFrm.h"
#include "TfrmCopyNode.h"
#include "TfrmRovDicTreeProperty.h"
#include "controls/catalogue/CatalogueCommands.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"

#include <QMenu>

namespace pelor {

tPeLorDicTree::tPeLorDicTree(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current, QTreeWidgetItem*) {
        if (current)
            Change(current);
    });
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        if (!m_menu)
            return;
        PopupMenuPopup();
        m_menu->popup(viewport()->mapToGlobal(at));
    });
}

tPeLorDicTree::~tPeLorDicTree()
{
    m_copyList.clear();
    ClearNodes();
}

namespace {

// A node of an S_MLS row: its record kept in the node itself, the images answered from its kind.
// Nodes are made by the thousand when a fonds opens, so they hold no more than they must.
class CatalogueItem : public QTreeWidgetItem {
public:
    static constexpr int Kind = QTreeWidgetItem::UserType + 1;
    CatalogueItem(TreeRec r, bool made) : QTreeWidgetItem(Kind), rec(std::move(r)), created(made) {}

    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            if (role == TreeRecRole)
                return QVariant::fromValue(rec);
            if (role == TreeImageRole || role == TreeSelectedImageRole) {
                const NodeImages img = NodeImagesOf(rec.JDSX, created);
                const int index = role == TreeImageRole ? img.image : img.selected;
                return index < 0 ? QVariant() : QVariant(index);
            }
        }
        const QVariant own = QTreeWidgetItem::data(column, role);
        // A node loaded from S_MLS shows its name as stored until it is given a text of its own.
        if (column == 0 && role == Qt::DisplayRole && !own.isValid())
            return rec.JDMC;
        return own;
    }

    TreeRec rec;
    bool created;
};

}  // namespace

bool tPeLorDicTree::hasRec(const QTreeWidgetItem* node) { return node && node->type() == CatalogueItem::Kind; }

TreeRec tPeLorDicTree::recOf(const QTreeWidgetItem* node)
{
    return hasRec(node) ? static_cast<const CatalogueItem*>(node)->rec : TreeRec{};
}

TreeLoadOptions tPeLorDicTree::options() const
{
    TreeLoadOptions o;
    o.Qzh = Qzh;
    o.Datatype = Datatype;
    o.UserDid = UserDid;
    o.RovVolType = RovVolType;
    return o;
}

void tPeLorDicTree::openError()
{
    m_session->prompter.message(QStringLiteral("提示"), TreeOpenError(), BoxIcon::Information);
}

// --- Loading ------------------------------------------------------------------------------------

void tPeLorDicTree::LoadTree()
{
    ClearNodes();
    if (HasMenu)
        BuildPopupMenu();
    LoadTopNodes();
}

void tPeLorDicTree::ClearNodes()
{
    m_latest.clear();
    clear();
}

void tPeLorDicTree::setRec(QTreeWidgetItem* node, const TreeRec& rec)
{
    if (hasRec(node))
        static_cast<CatalogueItem*>(node)->rec = rec;
}

QTreeWidgetItem* tPeLorDicTree::addNode(QTreeWidgetItem* parent, TreeRec rec, bool created, bool attach)
{
    const int did = rec.DID;
    const int kind = rec.JDSX;
    auto* node = new CatalogueItem(std::move(rec), created);
    if (!m_images.isEmpty()) {
        const NodeImages img = NodeImagesOf(kind, created);
        if (img.image >= 0 && img.image < m_images.size())
            node->setIcon(0, m_images.at(img.image));
    }
    if (parent)
        parent->addChild(node);
    else if (attach)
        addTopLevelItem(node);
    m_latest.insert(did, node);
    return node;
}

void tPeLorDicTree::LoadTopNodes()
{
    if (!m_session)
        return;
    TreeRecs rows;
    const bool ok = LoadTopRows(m_session->db(), options(), rows);
    setUpdatesEnabled(false);
    for (const TreeRec& r : rows) {
        QTreeWidgetItem* node = addNode(nullptr, r, false);
        node->setText(0, TrimLow(r.JDMC));
        new QTreeWidgetItem(node, QStringList{QStringLiteral("temp")});
    }
    setUpdatesEnabled(true);
    if (!ok)
        openError();
}

void tPeLorDicTree::placeRows(TreeRecs& rows)
{
    // New nodes are built apart from the tree and joined to the nodes already shown in one step
    // per parent, so that the view hears of one insertion per parent, not one per node.
    QList<QTreeWidgetItem*> shownParents;
    QHash<QTreeWidgetItem*, QList<QTreeWidgetItem*>> pending;
    for (TreeRec& r : rows) {
        // The latest node of the parent's DID; a row whose parent is not in the tree is dropped.
        QTreeWidgetItem* parent = m_latest.value(r.PID);
        if (!parent)
            continue;
        QTreeWidgetItem* node = addNode(nullptr, std::move(r), false, false);
        if (parent->treeWidget()) {
            auto it = pending.find(parent);
            if (it == pending.end()) {
                shownParents << parent;
                it = pending.insert(parent, {});
            }
            it->append(node);
        } else {
            parent->addChild(node);
        }
    }
    setUpdatesEnabled(false);
    for (QTreeWidgetItem* parent : shownParents)
        parent->addChildren(pending.value(parent));
    setUpdatesEnabled(true);
}

namespace {

// Takes away the placeholder of a node about to be loaded, when the page left it.
void dropPlaceholder(QTreeWidgetItem* node)
{
    for (int i = node->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* child = node->child(i);
        if (!tPeLorDicTree::hasRec(child) && child->text(0) == QLatin1String("temp"))
            delete node->takeChild(i);
    }
}

}  // namespace

void tPeLorDicTree::ExpandFondsNode(QTreeWidgetItem* node)
{
    if (!m_session || !hasRec(node))
        return;
    dropPlaceholder(node);
    TreeRecs rows;
    const bool ok = LoadFondsRows(m_session->db(), options(), recOf(node).QZH, rows);
    placeRows(rows);
    if (!ok)
        openError();
}

void tPeLorDicTree::ExpandDataNodes(QTreeWidgetItem* node)
{
    if (!m_session || !hasRec(node))
        return;
    dropPlaceholder(node);
    const TreeRec r = recOf(node);
    TreeRecs rows;
    const bool ok = LoadDataRows(m_session->db(), options(), r.QZH, r.LIBCODE, rows);
    placeRows(rows);
    if (!ok)
        openError();
}

void tPeLorDicTree::GetShowMode(int code, QString& tableName, QString& showMode)
{
    tableName.clear();
    showMode.clear();
    if (m_session)
        pelor::GetShowMode(m_session->db(), code, tableName, showMode, m_flags);
}

QString tPeLorDicTree::tableOf(int libCode)
{
    QString table, mode;
    GetShowMode(libCode, table, mode);
    return table;
}

void tPeLorDicTree::Change(QTreeWidgetItem* node)
{
    emit OnChange(node);
    if (!m_session || !hasRec(node))
        return;
    const TreeRec r = recOf(node);
    if (r.JDSX == kJdsxRoot)
        return;
    QString table, mode;
    GetShowMode(r.LIBCODE, table, mode);
    if (table.isEmpty())
        return;
    QString condition;
    if (!BuildNodeCondition(m_session->db(), r.DID, condition))
        return;
    emit OnRovChange(mode, table, condition, r.QZH, r.LIBCODE);
    StatusWhere = JoinWhere(StatusWhere, condition);
}

// --- Menu ---------------------------------------------------------------------------------------

void tPeLorDicTree::BuildPopupMenu()
{
    delete m_menu;
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("PopupMenu"));
    struct Item {
        const char* text;
        void (tPeLorDicTree::*command)();
        int image;
    };
    static const Item kItems[] = {
        {"添加节点", &tPeLorDicTree::AddTopNode, 0},
        {"添加子节点", &tPeLorDicTree::AddChildNode, 1},
        {"-", nullptr, -1},
        {"编辑节点", &tPeLorDicTree::EditNode, 2},
        {"删除节点", &tPeLorDicTree::DeleteNode, 3},
        {"上移节点", &tPeLorDicTree::MoveNodeUp, -1},
        {"下移节点", &tPeLorDicTree::MoveNodeDown, -1},
        {"-", nullptr, -1},
        {"复制节点", &tPeLorDicTree::CopyNode, -1},
        {"复制全宗节点", &tPeLorDicTree::CopyFondsNode, -1},
        {"粘贴节点", &tPeLorDicTree::PasteNodes, -1},
        {"-", nullptr, -1},
        {"属性", &tPeLorDicTree::ShowNodeProperties, 4},
    };
    for (const Item& item : kItems) {
        if (!item.command) {
            m_menu->addSeparator();
            continue;
        }
        QAction* a = m_menu->addAction(QString::fromUtf8(item.text));
        if (item.image >= 0 && item.image < PopupMenuImages.size())
            a->setIcon(PopupMenuImages.at(item.image));
        connect(a, &QAction::triggered, this, item.command);
    }
    connect(m_menu, &QMenu::aboutToShow, this, &tPeLorDicTree::PopupMenuPopup);
}

QAction* tPeLorDicTree::menuItem(const QString& text) const
{
    if (!m_menu)
        return nullptr;
    for (QAction* a : m_menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

void tPeLorDicTree::ResolveCopiedType(QTreeWidgetItem* node)
{
    if (m_copiedType != -1 || !node)
        return;
    for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) {
        const TreeRec r = recOf(up);
        if (hasRec(up) && r.JDSX == kJdsxArchive) {
            m_copiedType = r.LIBCODE;
            return;
        }
    }
}

void tPeLorDicTree::PopupMenuPopup()
{
    QTreeWidgetItem* node = currentItem();
    if (!m_menu || !hasRec(node))
        return;
    const TreeRec r = recOf(node);
    menuItem(QStringLiteral("复制节点"))->setEnabled(r.JDSX == kJdsxClass || r.JDSX == kJdsxData);
    menuItem(QStringLiteral("复制全宗节点"))->setEnabled(r.JDSX == kJdsxFonds);
    bool paste = false;
    if (!m_copyList.isEmpty()) {
        ResolveCopiedType(node);
        paste = r.LIBCODE == m_copiedType && r.JDSX == m_copiedKind;
    }
    menuItem(QStringLiteral("粘贴节点"))->setEnabled(paste);
}

// --- Add, edit, delete, move ----------------------------------------------------------------------

TPelorDicFrm* tPeLorDicTree::nodeForm()
{
    if (!m_nodeForm && m_session)
        m_nodeForm = new TPelorDicFrm(*m_session, this);
    return m_nodeForm;
}

TfrmCopyNode* tPeLorDicTree::copyForm()
{
    if (!m_copyForm)
        m_copyForm = new TfrmCopyNode(this);
    return m_copyForm;
}

namespace {

NodeFormContext contextOf(const tPeLorDicTree& tree, int mode, const QString& kindCode,
                          const std::optional<TreeRec>& node, const QString& table)
{
    NodeFormContext c;
    c.mode = mode;
    c.kindCode = kindCode;
    c.Qzh = tree.Qzh;
    c.Datatype = tree.Datatype;
    c.UserDid = tree.UserDid;
    c.node = node;
    c.RovVolType = tree.RovVolType;
    c.RovLimit = tree.RovLimit;
    c.tableName = table;
    return c;
}

}  // namespace

void tPeLorDicTree::AddTopNode()
{
    TPelorDicFrm* form = nodeForm();
    if (!form)
        return;
    const NodeFormContext c = contextOf(*this, 1, QStringLiteral("1121"), std::nullopt, {});
    if (form->logic().copyFondsMode())
        form->ShowNodeFormCopyFonds(c);
    else
        form->ShowNodeForm(c);
    if (!form->logic().okFlag())
        return;
    const TreeRec r = form->logic().saved();
    addNode(nullptr, r, true)->setText(0, TrimLow(r.JDMC));
    emit OnRovUpdate(r.LIBCODE, QString(), AddDetail(r.JDSX), QStringLiteral("添加"), r.QZH);
}

void tPeLorDicTree::AddChildNode()
{
    TPelorDicFrm* form = nodeForm();
    if (!form)
        return;
    QTreeWidgetItem* node = currentItem();
    std::optional<TreeRec> selected;
    if (hasRec(node))
        selected = recOf(node);
    else
        node = nullptr;
    const ChildKind kind = AddChildKind(selected, [this](int code) { return tableOf(code); });
    form->ShowNodeForm(contextOf(*this, 1, kind.kindCode, selected, kind.tableName));
    if (!form->logic().okFlag())
        return;
    const TreeRec r = form->logic().saved();
    addNode(node, r, true)->setText(0, TrimLow(r.JDMC));
    emit OnRovUpdate(r.LIBCODE, kind.tableName, AddDetail(r.JDSX), QStringLiteral("添加"), r.QZH);
}

void tPeLorDicTree::EditNode()
{
    QTreeWidgetItem* node = currentItem();
    TPelorDicFrm* form = nodeForm();
    if (!form || !hasRec(node))
        return;
    TreeRec r = recOf(node);
    const QString code = EditKindCode(r.JDSX);
    if (code.isEmpty())
        return;
    const QString table = tableOf(r.LIBCODE);
    form->ShowNodeForm(contextOf(*this, 2, code, r, table));
    if (!form->logic().okFlag())
        return;
    const TreeRec& saved = form->logic().saved();
    r.JDDM = saved.JDDM;
    r.JDMC = saved.JDMC;
    r.AW = saved.AW;
    r.BZ = saved.BZ;
    setRec(node, r);
    node->setText(0, TrimLow(r.JDMC));
    emit OnRovUpdate(r.LIBCODE, table, EditDetail(r.JDSX), QStringLiteral("编辑"), r.QZH);
}

void tPeLorDicTree::forget(QTreeWidgetItem* node)
{
    for (int i = 0; i < node->childCount(); ++i)
        forget(node->child(i));
    const TreeRec r = recOf(node);
    if (hasRec(node) && m_latest.value(r.DID) == node)
        m_latest.remove(r.DID);
}

void tPeLorDicTree::DeleteNode()
{
    QTreeWidgetItem* node = currentItem();
    if (!m_session || !hasRec(node))
        return;
    const TreeRec r = recOf(node);
    if (r.JDSX == kJdsxRoot) {
        MsgInfo(m_session->prompter, QStringLiteral("根节点不能被删除!"));
        return;
    }
    if (node->childCount() > 0) {
        MsgInfo(m_session->prompter, QStringLiteral("该节点下还存在子节点，不能删除！"));
        return;
    }
    if (m_session->prompter.ask(QStringLiteral("信息"), QStringLiteral("您确定删除该节点？"), BoxIcon::Question,
                                BoxButtons::YesNo, BoxAnswer::Yes)
        != BoxAnswer::Yes)
        return;
    if (!DeleteCatalogueNode(m_session->db(), r.DID, r.JDSX == kJdsxData)) {
        MsgInfo(m_session->prompter, QStringLiteral("删除出错！"));
        return;
    }
    forget(node);
    delete node;
    viewport()->update();
    const QString table = r.LIBCODE != -1 ? tableOf(r.LIBCODE) : QString();
    emit OnRovUpdate(r.LIBCODE, table, DeleteDetail(r.JDSX), QStringLiteral("删除"), r.QZH);
}

void tPeLorDicTree::MoveNodeUp() { MoveNode(true); }

void tPeLorDicTree::MoveNodeDown() { MoveNode(false); }

void tPeLorDicTree::MoveNode(bool up)
{
    QTreeWidgetItem* node = currentItem();
    if (!m_session || !hasRec(node))
        return;
    const TreeRec r = recOf(node);
    if (r.JDSX == kJdsxRoot) {
        MsgInfo(m_session->prompter, QStringLiteral("根节点不能被移动!"));
        return;
    }
    const int neighbour = MoveCatalogueNode(m_session->db(), r.DID, up);
    if (neighbour < 0) {
        MsgInfo(m_session->prompter, QStringLiteral("移动出错！"));
        return;
    }
    if (neighbour == 0)
        return;
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : indexOfTopLevelItem(node);
    const int count = parent ? parent->childCount() : topLevelItemCount();
    const int to = up ? index - 1 : index + 1;
    if (to < 0 || to >= count)
        return;
    const bool expanded = node->isExpanded();
    QTreeWidgetItem* taken = parent ? parent->takeChild(index) : takeTopLevelItem(index);
    if (parent)
        parent->insertChild(to, taken);
    else
        insertTopLevelItem(to, taken);
    taken->setExpanded(expanded);
    setCurrentItem(taken);
    viewport()->update();
}

// --- Copy, paste, properties ----------------------------------------------------------------------

QList<CopySource> tPeLorDicTree::loadedChildren(QTreeWidgetItem* node) const
{
    QList<CopySource> out;
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (!hasRec(child))
            continue;
        out.append(CopySource{recOf(child), loadedChildren(child)});
    }
    return out;
}

void tPeLorDicTree::CopyNode()
{
    QTreeWidgetItem* node = currentItem();
    if (!hasRec(node))
        return;
    const TreeRec r = recOf(node);
    m_copiedType = r.LIBCODE;
    m_copiedKind = r.JDSX;
    TfrmCopyNode* form = copyForm();
    form->setList(CollectCopyList(loadedChildren(node)));
    if (form->exec() == QDialog::Accepted)
        m_copyList = form->list();
}

QTreeWidgetItem* tPeLorDicTree::AddRecordNode(QTreeWidgetItem* parent, const TreeRec& rec)
{
    QTreeWidgetItem* node = addNode(parent, rec, true);
    node->setText(0, rec.JDMC);
    return node;
}

namespace {

// Shows why a paste wrote nothing.
void pasteFailed(Session& s)
{
    MsgWarn(s.prompter, s.db().lastError().isEmpty() ? QStringLiteral("粘贴节点出错！") : s.db().lastError());
}

}  // namespace

void tPeLorDicTree::PasteNodes()
{
    QTreeWidgetItem* target = currentItem();
    if (!m_session || !hasRec(target) || m_copyList.isEmpty())
        return;
    const TreeRec t = recOf(target);
    QList<PastedRow> rows;
    if (!PasteUnder(m_session->db(), m_copyList, {t.DID, t.LIBCODE, t.QZH}, false, rows)) {
        pasteFailed(*m_session);
        return;
    }
    QHash<int, QTreeWidgetItem*> made;
    for (const PastedRow& row : rows) {
        made.insert(row.rec.DID, AddRecordNode(made.value(row.parentDid, target), row.rec));
    }
    viewport()->update();
}

void tPeLorDicTree::CopyFondsNode()
{
    QTreeWidgetItem* node = currentItem();
    TPelorDicFrm* form = nodeForm();
    if (!form || !hasRec(node))
        return;
    NodeFormLogic& logic = form->logic();
    logic.SetCopyFondsMode(true);
    logic.SetFormCancelled(false);
    AddTopNode();
    if (!logic.cancelled() && logic.okFlag()) {
        const TreeRec r = recOf(node);
        m_copyList = CollectCopyList(loadedChildren(node));
        m_copiedType = r.LIBCODE;
        m_copiedKind = r.JDSX;
        PasteFondsCopy();
    }
    logic.SetCopyFondsMode(false);
}

void tPeLorDicTree::PasteFondsCopy()
{
    const FondsCopyTarget& t = nodeForm()->logic().fondsCopyTarget();
    QList<PastedRow> rows;
    if (!PasteUnder(m_session->db(), m_copyList, {t.DID.toInt(), t.LIBCODE.toInt(), t.QZH}, true, rows))
        pasteFailed(*m_session);
    LoadTree();
}

void tPeLorDicTree::ShowNodeProperties()
{
    QTreeWidgetItem* node = currentItem();
    if (!m_session || !hasRec(node))
        return;
    TreeRec r = recOf(node);
    Database& db = m_session->db();
    NodeProperties p;
    p.name = node->text(0);
    p.kindName = NodeKindName(r.JDSX);
    p.code = r.JDDM;
    p.fondsName = FondsNameOf(db, r.QZH);
    if (r.LIBCODE != -1) {
        p.counts = CountNodeRecords(db, m_flags, r.LIBCODE, StatusWhere);
        p.bz = NodeRemarkOf(db, r.DID);
    }
    p.did = r.DID;
    TfrmRovDicTreeProperty form(db, p, this);
    if (form.exec() == QDialog::Rejected)
        return;
    node->setText(0, form.name());
    r.JDMC = form.name();
    setRec(node, r);
}

}  // namespace pelor
