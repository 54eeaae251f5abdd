// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_yhgl.h"

#include "admin/forms/TFrmjucx.h"
#include "admin/forms/Tfrm_addrol.h"
#include "admin/forms/Tfrm_adduser.h"
#include "admin/forms/Tfrm_editgrp.h"
#include "admin/forms/TfrmSendSelectUser.h"
#include "admin/users/OrgTexts.h"
#include "admin/users/OrgTree.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/SqlBinds.h"
#include "core/forms/ActionManager.h"
#include "core/forms/TreeWidgetFill.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QApplication>
#include <QDrag>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace pelor {

// Manages users, groups and roles in three trees on tab pages beside one icon list that all of
// them share. A tree's change handler fills the list from the current node, and the list selection
// fills the labels. Commands read the tags on nodes and items (G a group, U a user, Q a fonds, a
// bare number a role), act through m_actions or a dialog, then patch tree and list or rebuild the
// role tree. m_focused decides whether a popup command means the list or the tree. The event
// filter keeps it current and carries the drag of a user onto a group.
const QString Tfrm_yhgl::kUserDragFormat = QStringLiteral("application/x-pelor-org-user");

namespace {

// List items keep the tag that commands act on and the index of their image in the current image
// set.
constexpr int kTagRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;

QString tagOf(const QTreeWidgetItem* node) { return node ? node->data(0, NodeConditionRole).toString() : QString(); }
// Null gives -1, which matches no image, and tagOf gives an empty text, so callers may pass the
// current item without checking it first.
int imageOf(const QTreeWidgetItem* node) { return node ? node->data(0, NodeImageRole).toInt() : -1; }
QString tagOf(const QListWidgetItem* item) { return item ? item->data(kTagRole).toString() : QString(); }

// Counts the parents: 0 for a root or null, 2 for a node two levels below a root. Deleting and
// editing from the tree need at least 2.
int depthOf(const QTreeWidgetItem* node)
{
    int depth = 0;
    for (const QTreeWidgetItem* n = node; n && n->parent(); n = n->parent())
        ++depth;
    return depth;
}

// The node's icon: its image, and its selected image while selected.
QIcon nodeIcon(const QList<QIcon>& images, int image, int selected)
{
    QIcon icon;
    for (const auto& [index, mode] : {std::pair{image, QIcon::Normal}, std::pair{selected, QIcon::Selected}}) {
        // An index outside the set is skipped, so an unknown image gives an empty icon instead of
        // a read past the end.
        if (index >= 0 && index < images.size())
            icon.addPixmap(images[index].pixmap(16, 16), mode);
    }
    return icon;
}

void showNodes(QTreeWidget* tree, const TreeNodes& nodes, const QList<QIcon>& images)
{
    // FreeTreeData comes first because ShowTreeNodes puts new nodes in place of those it works on.
    FreeTreeData(tree);
    ShowTreeNodes(tree, nodes);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        (*it)->setIcon(0, nodeIcon(images, (*it)->data(0, NodeImageRole).toInt(),
                                   (*it)->data(0, NodeSelectedImageRole).toInt()));
    }
}

// Nodes in index order (each node before its children), as the role query scans them.
QList<QTreeWidgetItem*> nodesInOrder(QTreeWidget* tree)
{
    // The iterator goes depth first, parent before children. Callers use a node's position in this
    // list to find the place again after the tree was rebuilt, when the old item pointers are
    // gone.
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        out << *it;
    return out;
}

// The child of node with the tag, or null.
QTreeWidgetItem* childWithTag(QTreeWidgetItem* node, const QString& tag)
{
    // A null node ends the loop at once and gives null.
    for (int i = 0; node && i < node->childCount(); ++i) {
        if (tagOf(node->child(i)) == tag)
            return node->child(i);
    }
    return nullptr;
}

// The icon list, whose icons may be placed where a drop puts them.
class OrgList : public QListWidget {
public:
    using QListWidget::QListWidget;
    using QListView::setPositionForIndex;
};

// The order of kinds matters: nodes store an image as an index into the returned list.
QList<QIcon> images(std::initializer_list<QStyle::StandardPixmap> kinds)
{
    QList<QIcon> out;
    for (QStyle::StandardPixmap k : kinds)
        out << QApplication::style()->standardIcon(k);
    return out;
}

}  // namespace

Tfrm_yhgl::Tfrm_yhgl(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_s(session), m_host(host), m_actions(session)
{
    setObjectName(QStringLiteral("frm_yhgl"));
    setWindowTitle(orgtexts::kTitle);
    // Groups and roles number their images separately, so each tree has its own set. m_listImages
    // points to the one the list uses at the moment.
    m_orgImages = images({QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon, QStyle::SP_DirLinkIcon,
                          QStyle::SP_DirLinkOpenIcon, QStyle::SP_FileDialogInfoView});
    m_roleImages = images({QStyle::SP_DirClosedIcon, QStyle::SP_DirOpenIcon, QStyle::SP_FileDialogContentsView,
                           QStyle::SP_FileDialogDetailedView});
    // The order is fixed: buildActions adds to the tool bar and connects to the trees made by
    // build, and FormShow enables actions that buildActions has to have created.
    build();
    buildActions();
    FormShow();
}

// Runs while the trees still exist; as child widgets they are destroyed only after this body.
Tfrm_yhgl::~Tfrm_yhgl()
{
    for (QTreeWidget* t : {tvrol, TreeView1, tvgn})
        FreeTreeData(t);
}

void Tfrm_yhgl::build()
{
    acttb1 = ModuleToolBar(this, "acttb1");
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Builds one page with its tree. The filter sits on the tree and on its viewport because focus
    // events arrive at the tree, mouse and drag events at the viewport.
    auto page = [&](const char* name, const QString& caption, const char* treeName) {
        auto* p = new QWidget(PageControl1);
        p->setObjectName(QLatin1String(name));
        auto* tree = new QTreeWidget(p);
        tree->setObjectName(QLatin1String(treeName));
        tree->setHeaderHidden(true);
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        tree->installEventFilter(this);
        tree->viewport()->installEventFilter(this);
        auto* l = new QVBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(tree);
        PageControl1->addTab(p, caption);
        return tree;
    };
    // The order of these calls fixes the page numbers tested throughout: 0 roles, 1 users and
    // groups, 2 functions.
    tvrol = page("ts1", orgtexts::kRolesPage, "tvrol");
    TreeView1 = page("ts2", orgtexts::kUsersPage, "TreeView1");
    tvgn = page("ts3", orgtexts::kFunctionsPage, "tvgn");
    // The function page is built and filled, but its tab isn't offered to the user.
    PageControl1->setTabVisible(2, false);
    TreeView1->setAcceptDrops(true);
    TreeView1->viewport()->setAcceptDrops(true);

    auto* right = new QWidget(this);
    auto label = [&](const char* name, const QString& text = {}) {
        auto* l = new QLabel(text, right);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    lbl1 = label("lbl1", QStringLiteral("当前"));
    img1 = label("img1");
    img1->setFixedSize(32, 32);
    img1->setScaledContents(true);
    lbl2 = label("lbl2");
    lbl3 = label("lbl3");
    lbl4 = label("lbl4");
    lbl5 = label("lbl5");
    // Has to be an OrgList, since the drop branch of eventFilter casts lv1 to it.
    lv1 = new OrgList(right);
    lv1->setObjectName(QStringLiteral("lv1"));
    // Icon mode with free movement is what lets setPositionForIndex place a dropped icon; in list
    // mode or with static movement that call has no effect.
    lv1->setViewMode(QListView::IconMode);
    lv1->setMovement(QListView::Free);
    lv1->setResizeMode(QListView::Adjust);
    lv1->setGridSize(QSize(96, 64));
    lv1->setIconSize(QSize(32, 32));
    lv1->setSelectionMode(QAbstractItemView::SingleSelection);
    lv1->setDragEnabled(false);  // the drag of a user starts in the event filter
    lv1->setAcceptDrops(true);
    lv1->viewport()->setAcceptDrops(true);
    lv1->setContextMenuPolicy(Qt::CustomContextMenu);
    lv1->installEventFilter(this);
    lv1->viewport()->installEventFilter(this);
    auto* header = new QGridLayout;
    header->addWidget(lbl1, 0, 0);
    header->addWidget(img1, 0, 1, 2, 1);
    header->addWidget(lbl2, 0, 2);
    header->addWidget(lbl3, 1, 2);
    header->addWidget(lbl4, 1, 3);
    header->addWidget(lbl5, 1, 4);
    header->setColumnStretch(5, 1);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(header);
    rightLayout->addWidget(lv1, 1);

    auto* split = new QSplitter(this);
    split->addWidget(PageControl1);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the module.
    layout->addWidget(acttb1);
    layout->addWidget(split, 1);

    // The signals are connected at the end of build. Adding the first tab already emits
    // currentChanged, and ts1Show would then ask for actions that don't exist yet.
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this] { TreeView1Change(); });
    connect(tvrol, &QTreeWidget::currentItemChanged, this, [this] { tvrolChange(); });
    connect(tvgn, &QTreeWidget::currentItemChanged, this, [this] { tvgnChange(); });
    connect(lv1, &QListWidget::itemSelectionChanged, this, [this] { lv1Click(); });
    connect(lv1, &QListWidget::itemDoubleClicked, this, [this] { lv1DblClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == 0)
            ts1Show();
        else if (page == 1)
            ts2Show();
        else
            ts3Show();
    });
}

void Tfrm_yhgl::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    const QString operations = QStringLiteral("操作(&O)");
    // Creates a named action through the manager and connects it to a member of this form. The
    // name matters: action() finds it again by that text.
    auto add = [&](const char* name, const char* text, const QString& category, void (Tfrm_yhgl::*slot)()) {
        QAction* a = manager->AddAction(QLatin1String(name), QString::fromUtf8(text), category);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    QAction* exit = add("act_exit", "退出(&Z)", {}, &Tfrm_yhgl::act_exitExecute);
    QAction* addRole = add("act1", "添加角色(&W)", operations, &Tfrm_yhgl::act1Execute);
    QAction* addGroup = add("act_addgroup", "添加组(&Y)", operations, &Tfrm_yhgl::act_addgroupExecute);
    QAction* addUser = add("act_adduser", "添加用户(&X)", operations, &Tfrm_yhgl::act_adduserExecute);
    QAction* search = add("actUserSearch", "用户查询(&F)", operations, &Tfrm_yhgl::actUserSearchExecute);
    QAction* query = add("jscx", "角色查询(&V)", operations, &Tfrm_yhgl::jscxExecute);
    acttb1->addAction(exit);
    acttb1->addSeparator();
    for (QAction* a : {addRole, addGroup, addUser})
        acttb1->addAction(a);
    acttb1->addSeparator();
    acttb1->addAction(search);
    acttb1->addAction(query);

    // The popups' items are their own, so that enabling them as a popup opens leaves the tool
    // bar's actions alone.
    auto item = [&](QMenu* menu, const char* name, const char* text, void (Tfrm_yhgl::*slot)()) {
        QAction* a = menu->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    pm2 = new QMenu(this);
    pm2->setObjectName(QStringLiteral("pm2"));
    // The submenu and its menu action share the name N1: menu() finds the one, and pm2Popup
    // disables the other through action().
    QMenu* fresh = pm2->addMenu(QStringLiteral("新建"));
    fresh->setObjectName(QStringLiteral("N1"));
    fresh->menuAction()->setObjectName(QStringLiteral("N1"));
    item(fresh, "N3", "添加用户", &Tfrm_yhgl::act_adduserExecute);
    item(fresh, "N4", "添加组", &Tfrm_yhgl::act_addgroupExecute);
    item(pm2, "MenuItem6", "删除", &Tfrm_yhgl::MenuItem6Click);
    item(pm2, "MenuItem7", "属性", &Tfrm_yhgl::MenuItem7Click);
    pm3 = new QMenu(this);
    pm3->setObjectName(QStringLiteral("pm3"));
    item(pm3, "N5", "添加角色", &Tfrm_yhgl::act1Execute);
    item(pm3, "MenuItem13", "删除", &Tfrm_yhgl::MenuItem13Click);
    item(pm3, "N_CopyRole", "复制角色", &Tfrm_yhgl::N_CopyRoleClick);
    item(pm3, "MenuItem14", "属性", &Tfrm_yhgl::N2Click);
    // The list starts with the popup of the user page; ts1Show and ts2Show switch it with the
    // page.
    m_listPopup = pm2;

    // m_focused is set before the popup handler runs, because that handler asks listFocused()
    // which items to enable.
    auto popupAt = [this](QWidget* from, QMenu* menu, const QPoint& at) {
        m_focused = from;
        if (menu == pm2)
            pm2Popup();
        else
            pm3Popup();
        // The requested position is relative to the viewport of a scrolling widget, so it is
        // mapped from there and not from the widget's own corner.
        QWidget* surface = from == lv1 ? lv1->viewport() : static_cast<QTreeWidget*>(from)->viewport();
        menu->popup(surface->mapToGlobal(at));
    };
    connect(TreeView1, &QWidget::customContextMenuRequested, this,
            [this, popupAt](const QPoint& at) { popupAt(TreeView1, pm2, at); });
    connect(tvrol, &QWidget::customContextMenuRequested, this, [this, popupAt](const QPoint& at) { popupAt(tvrol, pm3, at); });
    // m_listPopup is read when the menu is asked for, so the list shows the menu of the page then
    // open.
    connect(lv1, &QWidget::customContextMenuRequested, this,
            [this, popupAt](const QPoint& at) { popupAt(lv1, m_listPopup, at); });
}

// Searches all objects below the form and gives null for an unknown name. Callers in this class
// use the result unchecked, so a name used there has to match one set in buildActions.
QAction* Tfrm_yhgl::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }
QMenu* Tfrm_yhgl::menu(const char* name) const { return findChild<QMenu*>(QLatin1String(name)); }

QString Tfrm_yhgl::labelText(const char* name) const
{
    const auto* l = findChild<QLabel*>(QLatin1String(name));
    return l ? l->text() : QString();
}

// Fills all three trees, then opens the user page. The constructor calls it after everything has
// been built.
void Tfrm_yhgl::FormShow()
{
    ApplySkin(true, this, acttb1);
    DragBlocked = false;
    TreeNodes nodes;
    FillOrgTree(m_s, nodes);
    showNodes(TreeView1, nodes, m_orgImages);
    nodes.clear();
    FillFunctionTree(m_s, nodes);
    showNodes(tvgn, nodes, m_roleImages);
    FillRoleTreeNodes();
    PageControl1->setCurrentIndex(1);
    // Called directly because setCurrentIndex emits nothing when page 1 is already the current
    // one.
    ts2Show();
}

// Rebuilds the role tree silently. Every old item is gone afterwards, so callers that need the
// list to follow pick a node again and call tvrolChange themselves.
void Tfrm_yhgl::FillRoleTreeNodes()
{
    TreeNodes nodes;
    FillRoleTree(m_s, nodes);
    QSignalBlocker quiet(tvrol);
    showNodes(tvrol, nodes, m_roleImages);
}

// Roles can be added only on the role page, groups and users only on the user page.
void Tfrm_yhgl::updateActions()
{
    const int page = PageControl1->currentIndex();
    action("act1")->setEnabled(page == 0);
    action("act_addgroup")->setEnabled(page == 1);
    action("act_adduser")->setEnabled(page == 1);
}

void Tfrm_yhgl::showNodeHeader(const QTreeWidgetItem* node, const QList<QIcon>& images)
{
    const int index = node ? node->data(0, NodeImageRole).toInt() : -1;
    img1->setPixmap(index >= 0 && index < images.size() ? images[index].pixmap(32, 32) : QPixmap());
    lbl2->setText(node ? node->text(0) : QString());
}

// Adds an item with its tag and an icon from the current image set, so m_listImages must be right
// before the call. A position below 0 or above the item count appends.
void Tfrm_yhgl::addListItem(const QString& caption, const QString& tag, int image, int at)
{
    auto* item = new QListWidgetItem(caption);
    item->setData(kTagRole, tag);
    item->setData(kImageRole, image);
    if (image >= 0 && image < m_listImages->size())
        item->setIcon(m_listImages->at(image));
    if (at < 0 || at > lv1->count())
        lv1->addItem(item);
    else
        lv1->insertItem(at, item);
}

void Tfrm_yhgl::refreshListIcons()
{
    for (int i = 0; i < lv1->count(); ++i) {
        const int image = lv1->item(i)->data(kImageRole).toInt();
        lv1->item(i)->setIcon(image >= 0 && image < m_listImages->size() ? m_listImages->at(image) : QIcon());
    }
}

// Fills the list with the node's children in tree order, or leaves it empty for null. Signals are
// blocked so that the work raises no selection change for each step; lv1Click then updates the
// labels once.
void Tfrm_yhgl::fillListWithChildren(const QTreeWidgetItem* node)
{
    QSignalBlocker quiet(lv1);
    lv1->clear();
    // clear() deletes the items, so a remembered press would point to freed memory.
    m_pressItem = nullptr;
    for (int i = 0; node && i < node->childCount(); ++i)
        addListItem(node->child(i)->text(0), tagOf(node->child(i)), imageOf(node->child(i)));
    lv1Click();
}

// Lists the child nodes first and a group's users after them. lv1DblClick and act_addgroupExecute
// depend on this order.
void Tfrm_yhgl::TreeView1Change()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    m_listImages = &m_orgImages;
    showNodeHeader(node, m_orgImages);
    fillListWithChildren(node);
    if (!node)
        return;
    const QString tag = tagOf(node);
    // Only groups have users of their own to read; for other nodes the child nodes are the whole
    // list.
    if (const auto group = TagNumber(tag, QLatin1Char('G'))) {
        QList<OrgListItem> users;
        ReadGroupUsers(m_s, *group, users);  // a failing read lists no users
        QSignalBlocker quiet(lv1);
        for (const OrgListItem& u : users)
            addListItem(u.caption, u.tag, u.image);
    }
}

// Differs from showNodeHeader in taking the node's selected image, not its normal one, for the
// heading.
void Tfrm_yhgl::tvrolChange()
{
    QTreeWidgetItem* node = tvrol->currentItem();
    m_listImages = &m_roleImages;
    img1->setPixmap(QPixmap());
    if (node) {
        const int selected = node->data(0, NodeSelectedImageRole).toInt();
        if (selected >= 0 && selected < m_roleImages.size())
            img1->setPixmap(m_roleImages[selected].pixmap(32, 32));
    }
    lbl2->setText(node ? node->text(0) : QString());
    fillListWithChildren(node);
}

// Fills the list without ReadGroupUsers or any other query, from the tree's nodes alone.
void Tfrm_yhgl::tvgnChange()
{
    QTreeWidgetItem* node = tvgn->currentItem();
    m_listImages = &m_roleImages;
    showNodeHeader(node, m_roleImages);
    QSignalBlocker quiet(lv1);
    lv1->clear();
    m_pressItem = nullptr;
    // Each item takes its parent's image.
    for (int i = 0; node && i < node->childCount(); ++i)
        addListItem(node->child(i)->text(0), tagOf(node->child(i)), imageOf(node));
}

// Switches popup, image set and tool bar to the roles, then shows the first root.
void Tfrm_yhgl::ts1Show()
{
    m_listPopup = pm3;
    m_listImages = &m_roleImages;
    updateActions();
    // Without roles there is no node to show, so list and heading are emptied here.
    if (tvrol->topLevelItemCount() == 0) {
        lv1->clear();
        lbl2->clear();
        return;
    }
    // The tree's signal is held back and the handler called by hand. It thus runs exactly once,
    // also when the first node was current already and no signal would come.
    QSignalBlocker quiet(tvrol);
    tvrol->setCurrentItem(tvrol->topLevelItem(0));
    tvrolChange();
}

void Tfrm_yhgl::ts2Show()
{
    m_listPopup = pm2;
    m_listImages = &m_orgImages;
    updateActions();
    QSignalBlocker quiet(TreeView1);
    // In an empty tree topLevelItem(0) is null; TreeView1Change then clears the heading and the
    // list.
    TreeView1->setCurrentItem(TreeView1->topLevelItem(0));
    TreeView1Change();
}

void Tfrm_yhgl::ts3Show()
{
    updateActions();
    QSignalBlocker quiet(tvgn);
    tvgn->setCurrentItem(tvgn->topLevelItem(0));
    tvgnChange();
}

// The list allows a single selection, so the first entry is the only one. Null when nothing is
// selected.
QListWidgetItem* Tfrm_yhgl::selectedItem() const
{
    const QList<QListWidgetItem*> chosen = lv1->selectedItems();
    return chosen.isEmpty() ? nullptr : chosen.first();
}

// Shows name and kind of the selected item, or clears the labels. A tag such as G12 is a group and
// U12 a user; fonds and role tags contain neither letter when they are plain numbers, and then
// show no kind.
void Tfrm_yhgl::lv1Click()
{
    QListWidgetItem* item = selectedItem();
    if (!item) {
        lbl3->clear();
        lbl4->clear();
        lbl5->clear();
        return;
    }
    const QString tag = tagOf(item);
    if (tag.contains(QLatin1Char('G')))
        lbl5->setText(orgtexts::kGroupKind);
    else if (tag.contains(QLatin1Char('U')))
        lbl5->setText(orgtexts::kUserKind);
    else
        lbl5->clear();
    lbl3->setText(orgtexts::kNameLabel);
    lbl4->setText(item->text());
}

// m_focused is the widget last pressed, focused or asked for a popup. It is remembered because an
// open menu takes the keyboard focus, and its commands still have to know where they came from.
bool Tfrm_yhgl::listFocused() const { return m_focused == lv1; }

// True only for the first root of the role tree; null gives false. Callers pass a role's parent,
// or the node whose roles the list shows.
bool Tfrm_yhgl::underDefaultRoles(const QTreeWidgetItem* node) const
{
    return node && node == tvrol->topLevelItem(0);
}

// Opens the selected item: a role or a user in its dialog, a group or fonds as the tree's current
// node. Roles listed under the first root are refused with a warning.
void Tfrm_yhgl::lv1DblClick()
{
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    if (PageControl1->currentIndex() == 0) {
        QTreeWidgetItem* node = tvrol->currentItem();
        if (!node)
            return;
        if (underDefaultRoles(node)) {
            m_actions.WarnDefaultRoleEdit();
            return;
        }
        if (const auto role = IntOf(tagOf(item)))
            ShowEditRole(m_s, *role, this);
        return;
    }
    if (PageControl1->currentIndex() != 1)
        return;
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (!node)
        return;
    const QString tag = tagOf(item);
    if (tag.startsWith(QLatin1Char('G')) || tag.startsWith(QLatin1Char('Q'))) {
        // The list shows the node's children first, in tree order.
        const int row = lv1->row(item);
        // Rows below childCount() match the child nodes one to one. With 3 child groups and 2
        // users, rows 0 to 2 are nodes and rows 3 and 4 are users.
        if (row < node->childCount())
            TreeView1->setCurrentItem(node->child(row));
        // Choosing the node has refilled the list and deleted item, so nothing may follow here.
        return;
    }
    if (const auto user = TagNumber(tag, QLatin1Char('U'))) {
        QString did = QString::number(*user).left(10);
        QString name;
        if (ShowUserDialog(m_s, did, {}, &name, this))
            item->setText(name);
        // Set whether the dialog was confirmed or not; the next press on the list clears it.
        DragBlocked = true;
    }
}

// Adds a group below the current node, which must itself have a parent. The new node is put into
// the tree and list directly, without reading the tree again.
void Tfrm_yhgl::act_addgroupExecute()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (PageControl1->currentIndex() != 1 || !node || !node->parent())
        return;
    // Stays 0 when the current node isn't a group, so the new group has no parent group.
    QString parent = QStringLiteral("0");
    QString fonds;
    if (const auto group = TagNumber(tagOf(node), QLatin1Char('G')))
        parent = QString::number(*group);
    // Climbs to the nearest fonds above. For G7 inside G3 inside Q001 the fonds is 001 and the
    // parent group 7.
    for (const QTreeWidgetItem* n = node; n; n = n->parent()) {
        if (tagOf(n).startsWith(QLatin1Char('Q'))) {
            fonds = tagOf(n).mid(1);
            break;
        }
    }
    // Goes into the dialog empty for a new group and comes back with the number the tag is made
    // of.
    QString did;
    QString name;
    if (!ShowGroupDialog(m_s, did, fonds, parent, &name, this))
        return;
    const QString tag = QStringLiteral("G") + did;
    // Created under node first, so that childCount() below already counts it. After two earlier
    // child groups it is 3, and the list item goes in at row 2.
    auto* child = new QTreeWidgetItem(node);
    child->setText(0, name);
    child->setData(0, NodeConditionRole, tag);
    child->setData(0, NodeImageRole, kOrgGroupImage);
    child->setData(0, NodeSelectedImageRole, kOrgGroupSelected);
    child->setIcon(0, nodeIcon(m_orgImages, kOrgGroupImage, kOrgGroupSelected));
    // Beside the other child groups, before the users, so that the list keeps the tree's order.
    addListItem(name, tag, kOrgGroupImage, node->childCount() - 1);
}

void Tfrm_yhgl::act_adduserExecute()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (PageControl1->currentIndex() != 1 || !node)
        return;
    // A user can be added only to a group; on any other node the command does nothing.
    const auto group = TagNumber(tagOf(node), QLatin1Char('G'));
    if (!group)
        return;
    QString did;
    QString name;
    // Appended at the end of the list, where the users stand. Users have no tree nodes, so the
    // tree is left alone.
    if (ShowUserDialog(m_s, did, QString::number(*group), &name, this))
        addListItem(name, QStringLiteral("U") + did, kOrgUserImage);
}

// AddBlankRole creates the role first and the dialog then fills it in. A negative number means
// that no role was created.
void Tfrm_yhgl::act1Execute()
{
    const QList<QTreeWidgetItem*> before = nodesInOrder(tvrol);
    // The position is kept instead of the item, which the rebuild deletes. It is -1 when no node
    // is current, and then none is chosen afterwards.
    const int at = int(before.indexOf(tvrol->currentItem()));
    const int did = m_actions.AddBlankRole();
    if (did < 0)
        return;
    ShowAddRole(m_s, did, this);
    FillRoleTreeNodes();
    const QList<QTreeWidgetItem*> after = nodesInOrder(tvrol);
    if (at >= 0 && at < after.size())
        tvrol->setCurrentItem(after[at]);
    // Needed when no node was chosen above: the rebuild raised no signal, and the list would still
    // show the old content.
    tvrolChange();
}

// Edits the current tree node if it is a role, otherwise the role selected in the list.
void Tfrm_yhgl::N2Click()
{
    if (PageControl1->currentIndex() != 0)
        return;
    QTreeWidgetItem* node = tvrol->currentItem();
    // Images 0 and 1 are the folder pair and 2 and 3 the role pair, so 2 or more means that the
    // node is a role.
    if (node && imageOf(node) >= 2) {
        if (underDefaultRoles(node->parent())) {
            m_actions.WarnDefaultRoleEdit();
            return;
        }
        const QList<QTreeWidgetItem*> before = nodesInOrder(tvrol);
        const int at = int(before.indexOf(node));
        if (const auto role = IntOf(tagOf(node)))
            ShowEditRole(m_s, *role, this);
        // The name or place of the role may have changed in the dialog, so the tree is read again
        // and the node at the old position is chosen.
        FillRoleTreeNodes();
        const QList<QTreeWidgetItem*> after = nodesInOrder(tvrol);
        if (at >= 0 && at < after.size())
            tvrol->setCurrentItem(after[at]);
        tvrolChange();
        return;
    }
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    // Here node is the folder whose roles are listed, so it is tested itself and not its parent.
    if (underDefaultRoles(node)) {
        m_actions.WarnDefaultRoleEdit();
        return;
    }
    if (const auto role = IntOf(tagOf(item)))
        ShowEditRole(m_s, *role, this);
}

// Edits a group from the tree, or a group or user from the list, depending on where the popup was
// opened.
void Tfrm_yhgl::MenuItem7Click()
{
    if (PageControl1->currentIndex() != 1)
        return;
    if (!listFocused()) {
        QTreeWidgetItem* node = TreeView1->currentItem();
        // A node that isn't a group gives 0, which the test below turns away along with nodes less
        // than two levels deep.
        QString did = node ? QString::number(TagNumber(tagOf(node), QLatin1Char('G')).value_or(0)) : QString();
        if (!node || depthOf(node) < 2 || did == QLatin1String("0"))
            return;
        QString name;
        if (ShowGroupDialog(m_s, did, {}, {}, &name, this)) {
            node->setText(0, name);
            // The heading repeats the current node's name and isn't refreshed by changing the
            // node's text.
            lbl2->setText(name);
        }
        return;
    }
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    const QString tag = tagOf(item);
    QString name;
    if (const auto group = TagNumber(tag, QLatin1Char('G'))) {
        QString did = QString::number(*group);
        if (ShowGroupDialog(m_s, did, {}, {}, &name, this)) {
            item->setText(name);
            // A group in the list is also a child node in the tree, so both get the new name.
            if (QTreeWidgetItem* child = childWithTag(TreeView1->currentItem(), tag))
                child->setText(0, name);
        }
    } else if (const auto user = TagNumber(tag, QLatin1Char('U'))) {
        QString did = QString::number(*user);
        if (ShowUserDialog(m_s, did, {}, &name, this))
            item->setText(name);
    }
}

// Deletes a user or group. The form removes an item or node only after m_actions has reported
// success, so a refused delete leaves the display as it was.
void Tfrm_yhgl::MenuItem6Click()
{
    if (PageControl1->currentIndex() != 1)
        return;
    QTreeWidgetItem* node = TreeView1->currentItem();
    if (listFocused()) {
        QListWidgetItem* item = selectedItem();
        if (!item)
            return;
        const QString tag = tagOf(item);
        if (const auto user = TagNumber(tag, QLatin1Char('U'))) {
            if (m_actions.DeleteUser(*user)) {
                // The remembered press may be this very item, so it is dropped before the item is
                // deleted.
                m_pressItem = nullptr;
                delete item;
            }
        } else if (const auto group = TagNumber(tag, QLatin1Char('G'))) {
            if (!m_actions.DeleteGroup(*group))
                return;
            // The list item is removed by hand below, so the tree's change handler has no need to
            // run.
            QSignalBlocker quiet(TreeView1);
            delete childWithTag(node, tag);
            m_pressItem = nullptr;
            delete item;
        }
        lv1Click();
        return;
    }
    const auto group = TagNumber(tagOf(node), QLatin1Char('G'));
    // The tag was read before this test, which is possible because tagOf takes a null node.
    if (!node || depthOf(node) < 2 || !group)
        return;
    if (m_actions.DeleteGroup(*group))
        delete node;  // the tree selects another node, whose list is shown
}

// Deletes the role of the current node or of the selected list item, again only after m_actions
// agrees.
void Tfrm_yhgl::MenuItem13Click()
{
    if (PageControl1->currentIndex() != 0)
        return;
    QTreeWidgetItem* node = tvrol->currentItem();
    if (!listFocused()) {
        if (!node || !node->parent())
            return;
        const auto role = IntOf(tagOf(node));
        // DeleteRole is asked even when the tag holds no number, then with -1, and is told whether
        // the role is under the first root. The node goes only if there was a number and the call
        // succeeded.
        if (m_actions.DeleteRole(role.value_or(-1), underDefaultRoles(node->parent())) && role)
            delete node;
        return;
    }
    QListWidgetItem* item = selectedItem();
    if (!item)
        return;
    const auto role = IntOf(tagOf(item));
    if (!m_actions.DeleteRole(role.value_or(-1), underDefaultRoles(node)) || !role)
        return;
    QSignalBlocker quiet(tvrol);
    // Comes before item is deleted, because the tag to look for is read from it.
    delete childWithTag(node, tagOf(item));
    m_pressItem = nullptr;
    delete item;
    lv1Click();
}

// Copies the role of the current tree node, even when the popup was opened on the list, and opens
// the copy for editing at once.
void Tfrm_yhgl::N_CopyRoleClick()
{
    QTreeWidgetItem* node = tvrol->currentItem();
    if (PageControl1->currentIndex() != 0 || !node || !node->parent())
        return;
    const auto role = IntOf(tagOf(node));
    if (!role)
        return;
    const int copy = m_actions.CopyRole(*role, underDefaultRoles(node->parent()));
    // A negative result means that no copy was made, and the tree stays as it is.
    if (copy < 0)
        return;
    ShowEditRole(m_s, copy, this);
    // The copy appears only once the tree is read again; the first root is then chosen.
    FillRoleTreeNodes();
    tvrol->setCurrentItem(tvrol->topLevelItem(0));
    tvrolChange();
}

void Tfrm_yhgl::jscxExecute()
{
    TFrmjucx dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString text = dialog.Text();
    if (text.isEmpty()) {
        MsgInfo(m_s.prompter, orgtexts::kEnterRoleName);
        return;
    }
    // Captions are collected in the same order as the nodes, so the index that FindRoleNode
    // returns for one list is valid for the other.
    const QList<QTreeWidgetItem*> nodes = nodesInOrder(tvrol);
    QStringList captions;
    for (const QTreeWidgetItem* n : nodes)
        captions << n->text(0);
    const int found = FindRoleNode(captions, text);
    if (found < 0)
        return;
    // The role page is shown, so that the chosen node is seen.
    if (PageControl1->currentIndex() != 0)
        PageControl1->setCurrentIndex(0);
    // The page change has to come before this point: it runs ts1Show, which selects the first root
    // and would undo the choice. The page change doesn't rebuild the tree, so the pointers in
    // nodes are still valid.
    nodes[found]->setExpanded(true);
    tvrol->setCurrentItem(nodes[found]);
}

void Tfrm_yhgl::actUserSearchExecute() { ShowUserSearch(m_s, this); }

void Tfrm_yhgl::act_exitExecute() { CloseModuleForm(m_host, this); }

// True when a user is selected in the list and node is a group, recognised by either of its two
// images. The dragged user is taken from the list selection, not from the drag data; a null node
// gives false.
bool Tfrm_yhgl::TreeView1DragOver(const QTreeWidgetItem* node) const
{
    const QListWidgetItem* item = selectedItem();
    const int image = imageOf(node);
    return item && TagNumber(tagOf(item), QLatin1Char('U')) && (image == kOrgGroupImage || image == kOrgGroupSelected);
}

// Tests the target again, so it can be called without a preceding drag move.
void Tfrm_yhgl::TreeView1DragDrop(QTreeWidgetItem* node)
{
    if (!TreeView1DragOver(node))
        return;
    QListWidgetItem* item = selectedItem();
    const auto user = TagNumber(tagOf(item), QLatin1Char('U'));
    const auto group = TagNumber(tagOf(node), QLatin1Char('G'));
    if (!user || !group)
        return;
    // The list shows the users of the group being left, so a moved user disappears from it. If the
    // move fails the item stays.
    if (m_actions.MoveUser(*user, *group)) {
        m_pressItem = nullptr;
        delete item;
        lv1Click();
    }
}

void Tfrm_yhgl::pm2Popup()
{
    const QTreeWidgetItem* node = TreeView1->currentItem();
    // The same bounds as in MenuItem6Click and MenuItem7Click, so these entries are enabled only
    // where a tree node is deep enough or a list item is selected.
    const bool onItem = listFocused() ? selectedItem() != nullptr : depthOf(node) >= 2;
    action("MenuItem6")->setEnabled(onItem);
    action("MenuItem7")->setEnabled(onItem);
    // A root can't take a new group, so the submenu and its two entries are disabled there.
    const bool belowRoot = node && node->parent();
    for (const char* name : {"N1", "N3", "N4"})
        action(name)->setEnabled(belowRoot);
}

void Tfrm_yhgl::pm3Popup()
{
    const QTreeWidgetItem* node = tvrol->currentItem();
    // In the tree any node below a root counts as a role to delete or edit.
    const bool onItem = listFocused() ? selectedItem() != nullptr : node && node->parent();
    action("MenuItem13")->setEnabled(onItem);
    action("MenuItem14")->setEnabled(onItem);
    action("N_CopyRole")->setEnabled(true);
}

void Tfrm_yhgl::startUserDrag()
{
    QListWidgetItem* item = m_pressItem;
    // Cleared before the drag starts, so that later mouse moves can't start a second drag of the
    // same item.
    m_pressItem = nullptr;
    if (!item || !TagNumber(tagOf(item), QLatin1Char('U')))
        return;
    // Selecting the item is required: TreeView1DragOver and TreeView1DragDrop find the dragged
    // user through the selection.
    lv1->setCurrentItem(item);
    auto* data = new QMimeData;
    data->setData(kUserDragFormat, tagOf(item).toUtf8());
    auto* drag = new QDrag(lv1);
    drag->setMimeData(data);
    drag->setPixmap(item->icon().pixmap(32, 32));
    // Returns after the drop has been handled. A successful move deletes the item, so it mustn't
    // be used after this call.
    drag->exec(Qt::MoveAction);
}

// Tracks the focused widget and handles the drag of a user from press to drop. Returning true
// keeps an event from the view itself; everything else goes to the base class.
bool Tfrm_yhgl::eventFilter(QObject* watched, QEvent* event)
{
    // Events of the pages while the form is still being built.
    if (!lv1 || !TreeView1 || !tvgn)
        return QWidget::eventFilter(watched, event);
    const bool listSurface = watched == lv1->viewport();
    const bool orgSurface = watched == TreeView1->viewport();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (watched == lv1 || watched == TreeView1 || watched == tvrol || watched == tvgn)
            m_focused = static_cast<QWidget*>(watched);
        break;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (listSurface) {
            m_focused = lv1;
            // The press after a user dialog opened by double click starts no drag.
            const bool blocked = DragBlocked;
            DragBlocked = false;
            // Only a left press on an item can become a drag; on empty space itemAt gives null and
            // no drag follows.
            m_pressItem = !blocked && e->button() == Qt::LeftButton ? lv1->itemAt(e->position().toPoint()) : nullptr;
            m_pressAt = e->position().toPoint();
        } else {
            for (QTreeWidget* tree : {TreeView1, tvrol, tvgn}) {
                if (watched != tree->viewport())
                    continue;
                m_focused = tree;
                // A right-button press chooses the node of the popup.
                if (e->button() == Qt::RightButton) {
                    if (QTreeWidgetItem* at = tree->itemAt(e->position().toPoint()))
                        tree->setCurrentItem(at);
                }
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // A drag begins once the pointer has moved far enough from the press, counting both
        // directions together: with a distance of 10, 6 across and 4 down are enough. Smaller
        // moves still count as a click.
        if (listSurface && m_pressItem && (e->buttons() & Qt::LeftButton)
            && (e->position().toPoint() - m_pressAt).manhattanLength() >= QApplication::startDragDistance()) {
            startUserDrag();
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* e = static_cast<QDragMoveEvent*>(event);
        // Drags of any other kind are left to the view.
        if (!e->mimeData()->hasFormat(kUserDragFormat))
            break;
        if (listSurface) {
            e->acceptProposedAction();
            return true;
        }
        if (orgSurface) {
            // Entering is accepted anywhere on the tree, since a widget that refuses the enter
            // event gets no move events. Each move then decides by the node under the pointer.
            if (event->type() == QEvent::DragEnter || TreeView1DragOver(TreeView1->itemAt(e->position().toPoint())))
                e->acceptProposedAction();
            else
                e->ignore();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* e = static_cast<QDropEvent*>(event);
        if (!e->mimeData()->hasFormat(kUserDragFormat))
            break;
        if (listSurface) {
            // On the list itself the icon only moves to where it was dropped.
            if (QListWidgetItem* item = selectedItem())
                static_cast<OrgList*>(lv1)->setPositionForIndex(e->position().toPoint(), lv1->indexFromItem(item));
            e->acceptProposedAction();
            return true;
        }
        if (orgSurface) {
            // itemAt gives null on empty space, which TreeView1DragOver turns away, so such a drop
            // moves nobody.
            QTreeWidgetItem* node = TreeView1->itemAt(e->position().toPoint());
            if (TreeView1DragOver(node)) {
                e->acceptProposedAction();
                TreeView1DragDrop(node);
            } else {
                e->ignore();
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool ShowUserManagement(ModuleCall& call)
{
    // A failure frees the form and leaves no module recorded.
    Tfrm_yhgl* form = nullptr;
    // If the constructor throws, form is still null and the delete below does nothing, since new
    // has already released the memory. The exception ends here and becomes a false result.
    try {
        form = new Tfrm_yhgl(call.session, &call.host);
    } catch (...) {
        delete form;
        return false;
    }
    // The host gets the tool bar separately from the form. If it refuses the module, the form is
    // still this function's to delete.
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace pelor
