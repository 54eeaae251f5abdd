// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_szyhqx.h"

#include "admin/forms/MemberListView.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Edits the rights of users and groups on a set of records: a tree of members, a paged list of the
// current node's children and a panel of 有/无 pairs. Tree items and list rows point to the same
// MemberNode objects, which m_tree owns, so a right set through either is stored once. Selecting a
// tree node loads its children and fills the list; selecting in the list or clicking the tree
// shows rights in the panel. m_focus records which of the two was clicked last and so where
// SetRight writes. Nothing is written to the database here; onSave receives the dialog for that.
constexpr int kNodeRole = Qt::UserRole + 1;

// Object names of the two buttons and the caption of one right. The caption is UTF-8 and must be
// read with fromUtf8; the names are plain ASCII.
struct PairDef {
    const char* yes;
    const char* no;
    const char* caption;
};
// Mask positions 2 to 5.
const PairDef kPairs[4] = {{"rb4", "rb5", "电子文件浏览"},
                           {"rb10", "rb11", "电子文件下载"},
                           {"rb7", "rb8", "原文借阅"},
                           {"RadioButton1", "RadioButton2", "原文打印"}};

QIcon IconOf(const QWidget* w, int image)
{
    return w->style()->standardIcon(image == 2 ? QStyle::SP_FileIcon : QStyle::SP_DirIcon);
}

// Leaves both buttons of a pair off. An exclusive group keeps its checked button checked, so
// exclusivity is lifted for the two calls and restored afterwards; without that the last shown
// right would stay on.
void Uncheck(QRadioButton* a, QRadioButton* b)
{
    auto* group = a->group();
    if (group)
        group->setExclusive(false);
    a->setChecked(false);
    b->setChecked(false);
    if (group)
        group->setExclusive(true);
}

}  // namespace

// m_tree gets a pointer to the dialog's own copy of the records, not to the caller's object, so
// m_records has to be declared before m_tree and live as long as it.
Tfrm_szyhqx::Tfrm_szyhqx(Session& session, const RecordRightsInput& records, QWidget* parent)
    : QDialog(parent), m_session(session), m_records(records), m_tree(session, &m_records)
{
    setObjectName(QStringLiteral("frm_szyhqx"));
    setWindowTitle(QStringLiteral("设置用户权限"));

    m_bar = new QToolBar(this);
    m_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto makeAction = [this](const char* name, const char* caption) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    QAction* tc = makeAction("Tc", "退出(&Z)");
    QAction* save = makeAction("actsave", "保存(&Y)");
    QAction* up = makeAction("actup", "向上(&X)");
    QAction* ck = makeAction("actck", "查看(&W)");
    QAction* big = makeAction("actbig", "大图标");
    QAction* rep = makeAction("actrep", "详细资料");
    auto* viewMenu = new QMenu(this);
    viewMenu->addAction(big);
    viewMenu->addAction(rep);
    ck->setMenu(viewMenu);
    m_bar->addAction(tc);
    m_bar->addAction(save);
    m_bar->addSeparator();
    m_bar->addAction(up);
    m_bar->addAction(ck);
    connect(tc, &QAction::triggered, this, &QDialog::reject);
    // onSave is looked up when the action fires, so it can be assigned after construction. With
    // none assigned nothing happens, and the dialog stays open unless the callback closes it.
    connect(save, &QAction::triggered, this, [this] {
        if (onSave)
            onSave(*this);
    });
    connect(up, &QAction::triggered, this, &Tfrm_szyhqx::actupExecute);
    connect(ck, &QAction::triggered, this, &Tfrm_szyhqx::actckExecute);
    connect(big, &QAction::triggered, this, [this] { SetIconView(true); });
    connect(rep, &QAction::triggered, this, [this] { SetIconView(false); });

    m_label1 = new QLabel(this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_tv1 = new QTreeWidget(this);
    m_tv1->setObjectName(QStringLiteral("tv1"));
    m_tv1->setHeaderHidden(true);
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(m_label1);
    leftLayout->addWidget(m_tv1, 1);

    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_label5 = new QLabel(QStringLiteral("所有用户和组"), this);
    m_label5->setObjectName(QStringLiteral("Label5"));
    auto* head = new QHBoxLayout;
    head->addWidget(m_image1);
    head->addWidget(m_label5, 1);
    m_lv1 = new QTreeWidget(this);
    m_lv1->setObjectName(QStringLiteral("lv1"));
    m_lv1->setRootIsDecorated(false);
    m_lv1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_lv1->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lv1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lv1->setDragDropMode(QAbstractItemView::InternalMove);
    // Column 0 holds the name and column c shows flags[c - 1], so columns 1 to 5 take flags[0] to
    // flags[4]. SetRight relies on this when it updates a cell.
    m_lv1->setColumnCount(6);
    m_lv1->setHeaderLabels({QStringLiteral("用户或组名称"), QStringLiteral("条目浏览"), QStringLiteral("电子文件浏览"),
                            QStringLiteral("电子文件下载"), QStringLiteral("原文借阅"), QString()});
    m_lv1->setColumnHidden(5, true);  // the print flag is carried, not shown
    m_lv1->setColumnWidth(0, 120);
    for (int c = 2; c <= 4; ++c)
        m_lv1->setColumnWidth(c, 100);
    m_prev = new QPushButton(QStringLiteral("上一页"), this);
    m_prev->setObjectName(QStringLiteral("btnPrePage"));
    m_next = new QPushButton(QStringLiteral("下一页"), this);
    m_next->setObjectName(QStringLiteral("btnNextPage"));
    // Both stay hidden until tv1Change meets a node with more children than one page holds.
    m_prev->hide();
    m_next->hide();
    // One handler serves both buttons; the tag gives the direction, 1 back and 2 forward.
    connect(m_prev, &QPushButton::clicked, this, [this] { btnPrePageClick(1); });
    connect(m_next, &QPushButton::clicked, this, [this] { btnPrePageClick(2); });
    auto* pageRow = new QHBoxLayout;
    pageRow->addStretch(1);
    pageRow->addWidget(m_prev);
    pageRow->addWidget(m_next);
    m_label2 = new QLabel(QStringLiteral("没有选择用户或组"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_panel5 = new QWidget(this);
    m_panel5->setObjectName(QStringLiteral("Panel5"));
    buildPanel(m_panel5);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addLayout(head);
    rightLayout->addWidget(m_lv1, 1);
    rightLayout->addLayout(pageRow);
    rightLayout->addWidget(m_label2);
    rightLayout->addWidget(m_panel5);

    auto* split = new QSplitter(this);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(m_bar);
    layout->addWidget(split, 1);
    resize(860, 600);

    // A mouse click on another node raises both signals. currentItemChanged comes first, fills the
    // list and selects its first row, which puts that row's rights in the panel; itemClicked
    // follows and turns the panel to the node itself.
    connect(m_tv1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { tv1Change(item); });
    connect(m_tv1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { tv1Click(item); });
    connect(m_lv1, &QTreeWidget::itemSelectionChanged, this, &Tfrm_szyhqx::lv1SelectItem);
    // Clicking a row that is already selected raises no selection change, yet the panel may still
    // show the tree node. The click therefore sets the focus and refreshes the panel itself.
    connect(m_lv1, &QTreeWidget::itemClicked, this, [this] {
        m_focus = QLatin1Char('l');
        lv1SelectItem();
    });
    connect(m_lv1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { lv1DblClick(item); });
}

Tfrm_szyhqx::~Tfrm_szyhqx() = default;

void Tfrm_szyhqx::buildPanel(QWidget* panel)
{
    auto* grid = new QGridLayout;
    // 条目浏览 is carried by the mask but not set here.
    auto* entryCaption = new QLabel(QStringLiteral("条目浏览"), panel);
    auto* rb1 = new QRadioButton(QStringLiteral("有"), panel);
    rb1->setObjectName(QStringLiteral("rb1"));
    auto* rb2 = new QRadioButton(QStringLiteral("无"), panel);
    rb2->setObjectName(QStringLiteral("rb2"));
    for (QWidget* w : {static_cast<QWidget*>(entryCaption), static_cast<QWidget*>(rb1), static_cast<QWidget*>(rb2)})
        w->hide();
    // Pair i belongs to mask position i + 2. The pairs lie two to a row, three columns each: i = 3
    // goes to row 1, columns 3 to 5.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(kPairs[i].caption), panel);
        m_yes[i] = new QRadioButton(QStringLiteral("有"), panel);
        m_yes[i]->setObjectName(QLatin1String(kPairs[i].yes));
        m_no[i] = new QRadioButton(QStringLiteral("无"), panel);
        m_no[i]->setObjectName(QLatin1String(kPairs[i].no));
        // All these radio buttons share one parent, which would make them a single exclusive set.
        // A group for each pair lets every right be chosen on its own.
        auto* group = new QButtonGroup(panel);
        group->addButton(m_yes[i]);
        group->addButton(m_no[i]);
        grid->addWidget(caption, i / 2, (i % 2) * 3);
        grid->addWidget(m_yes[i], i / 2, (i % 2) * 3 + 1);
        grid->addWidget(m_no[i], i / 2, (i % 2) * 3 + 2);
        // A click that leaves the button selected sets the right.
        connect(m_yes[i], &QRadioButton::clicked, this, [this, i](bool on) {
            if (on)
                SetRight(i + 2, 1);
        });
        // clicked is used rather than toggled because setPair checks buttons from code: that emits
        // toggled but not clicked, so merely showing a member's rights doesn't mark it changed.
        connect(m_no[i], &QRadioButton::clicked, this, [this, i](bool on) {
            if (on)
                SetRight(i + 2, 2);
        });
    }
    m_chk1 = new QCheckBox(QStringLiteral("属于临时权限"), panel);
    m_chk1->setObjectName(QStringLiteral("chk1"));
    connect(m_chk1, &QCheckBox::clicked, this, &Tfrm_szyhqx::chk1Click);

    m_grp1 = new QGroupBox(panel);
    m_grp1->setObjectName(QStringLiteral("grp1"));
    m_rb13 = new QRadioButton(QStringLiteral("按时间"), m_grp1);
    m_rb13->setObjectName(QStringLiteral("rb13"));
    m_rb14 = new QRadioButton(QStringLiteral("按次数"), m_grp1);
    m_rb14->setObjectName(QStringLiteral("rb14"));
    m_date1 = new QDateEdit(m_grp1);
    m_date1->setObjectName(QStringLiteral("DateTimePicker1"));
    m_time1 = new QTimeEdit(m_grp1);
    m_time1->setObjectName(QStringLiteral("dtp1"));
    m_date2 = new QDateEdit(m_grp1);
    m_date2->setObjectName(QStringLiteral("DateTimePicker2"));
    m_time2 = new QTimeEdit(m_grp1);
    m_time2->setObjectName(QStringLiteral("dtp2"));
    for (QDateEdit* d : {m_date1, m_date2}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    for (QTimeEdit* t : {m_time1, m_time2})
        t->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    m_edt1 = new QLineEdit(m_grp1);
    m_edt1->setObjectName(QStringLiteral("edt1"));
    // Limits typing to whole numbers from 0 to 1000000. An empty field can still stand, so the
    // count that TempPanel returns may be empty.
    m_edt1->setValidator(new QIntValidator(0, 1000000, m_edt1));
    auto* g = new QGridLayout(m_grp1);
    g->addWidget(m_rb13, 0, 0);
    g->addWidget(m_date1, 0, 1);
    g->addWidget(m_time1, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("至"), m_grp1), 0, 3);
    g->addWidget(m_date2, 0, 4);
    g->addWidget(m_time2, 0, 5);
    g->addWidget(m_rb14, 1, 0);
    g->addWidget(m_edt1, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("次"), m_grp1), 1, 2);
    // Only chk1Click enables these two, for a ticked box and a table that allows temporary grants.
    m_rb13->setEnabled(false);
    m_rb14->setEnabled(false);

    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    v->addLayout(grid);
    v->addWidget(m_chk1);
    v->addWidget(m_grp1);
    enablePairs(false);
}

// Finds an action by the object name given in the constructor; null when no action has that name.
QAction* Tfrm_szyhqx::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Reads back the node pointer kept in the item. Null for a null item, which callers use to mean
// that nothing is selected. The item doesn't own the node.
MemberNode* Tfrm_szyhqx::nodeOf(QTreeWidgetItem* item) const
{
    return item ? static_cast<MemberNode*>(item->data(0, kNodeRole).value<void*>()) : nullptr;
}

// Runs at each show. Page and dates start afresh, but the tree is loaded only while it is empty,
// so nodes already read and rights already set on them survive a second show.
void Tfrm_szyhqx::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_page = 1;
    m_label1->setText(QStringLiteral("对%1条纪录设置权限").arg(m_records.count));
    // Today comes from GetServerTime with the session's database and clock, not from the widgets'
    // defaults.
    const QDate today = GetServerTime(m_session.db(), m_session.clock).date();
    m_date1->setDate(today);
    m_date2->setDate(today);
    m_time1->setTime(QTime(0, 0));
    m_time2->setTime(QTime(0, 0));
    if (m_tv1->topLevelItemCount() == 0) {
        m_tree.LoadMembers(nullptr, QStringLiteral("0"), QStringLiteral("1"));
        addTreeItems(nullptr);
    }
}

// Tree items for the nodes that have none yet, under item (the top level when null).
void Tfrm_szyhqx::addTreeItems(QTreeWidgetItem* item)
{
    MemberNode* node = nodeOf(item);
    const auto& children = node ? node->children : m_tree.Roots();
    // Items are appended in the order of children, so the number of items is also the index of the
    // first node without one. With 3 items and 5 nodes the loop adds nodes 3 and 4; a second call
    // adds nothing.
    const int existing = item ? item->childCount() : m_tv1->topLevelItemCount();
    for (size_t i = static_cast<size_t>(existing); i < children.size(); ++i) {
        MemberNode* child = children[i].get();
        auto* c = new QTreeWidgetItem({child->text});
        c->setIcon(0, IconOf(this, child->image));
        c->setData(0, kNodeRole, QVariant::fromValue<void*>(child));
        // Shows an expand arrow for a node whose children haven't been read yet and so have no
        // items.
        if (child->hasChildren)
            c->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        if (item)
            item->addChild(c);
        else
            m_tv1->addTopLevelItem(c);
    }
    // Once loading has shown that there are no children, the arrow is taken away again.
    if (item && node && !node->hasChildren)
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

// Makes item the node whose members are listed: loads its children on the first visit, sets the
// heading, returns to page 1 and fills the list. A null item changes nothing.
void Tfrm_szyhqx::tv1Change(QTreeWidgetItem* item)
{
    MemberNode* node = nodeOf(item);
    if (!node)
        return;
    // Users have no members to load, and loaded keeps a node from being read twice.
    if (!node->loaded && node->kind != kUserMember) {
        // A failed load is reported and the method goes on, so heading and list still follow the
        // selected node with the children it has.
        if (!m_tree.Expand(*node))
            MsgWarn(m_session.prompter, m_tree.LastError());
        addTreeItems(item);
        item->setExpanded(true);
    }
    m_image1->setPixmap(IconOf(this, node->image).pixmap(32, 32));
    m_label5->setText(node->text);
    m_page = 1;
    m_pages = MemberTree::PageCount(*node);
    // Strictly more than one page: with pages of 20, a node with 20 children shows no buttons and
    // one with 21 does.
    const bool paged = node->children.size() > static_cast<size_t>(kMembersPerPage);
    m_prev->setVisible(paged);
    m_next->setVisible(paged);
    fillList();
}

// Rebuilds the list from page m_page of the current tree node, so m_page has to be set before the
// call. With no current node the list ends up empty.
void Tfrm_szyhqx::fillList()
{
    MemberNode* node = nodeOf(m_tv1->currentItem());
    m_lv1->clear();
    if (!node)
        return;
    for (MemberNode* child : MemberTree::Page(*node, m_page)) {
        QStringList texts{child->text};
        for (int f : child->flags)
            texts << MemberTree::FlagText(f);
        auto* item = new QTreeWidgetItem(texts);
        item->setIcon(0, IconOf(this, child->image));
        item->setData(0, kNodeRole, QVariant::fromValue<void*>(child));
        // Rows can be dragged to another place in the list, but without this flag a row can't be
        // dropped into another one and become its child.
        item->setFlags(item->flags() & ~Qt::ItemIsDropEnabled);
        m_lv1->addTopLevelItem(item);
    }
    if (m_lv1->topLevelItemCount() > 0) {
        // Selecting the first row runs lv1SelectItem through itemSelectionChanged, so the panel
        // describes a listed member at once.
        m_lv1->setCurrentItem(m_lv1->topLevelItem(0));
        m_lv1->topLevelItem(0)->setSelected(true);
    }
}

// Turns the panel to the clicked node itself and sends later changes there, through m_focus. The
// flags are read from index 1 on, since flags[0] is 条目浏览, which has no visible pair.
void Tfrm_szyhqx::tv1Click(QTreeWidgetItem* item)
{
    MemberNode* node = nodeOf(item);
    if (!node)
        return;
    enablePairs(node->CanHoldRights());
    m_label2->setText(QStringLiteral("对%1设置权限").arg(node->text));
    m_focus = QLatin1Char('t');
    // The node's own rights: 有 where it grants, 无 otherwise.
    for (int i = 0; i < 4; ++i)
        setPair(i, node->flags[i + 1] == 1 ? 1 : 2);
    // A node with a stored temporary grant brings it back into the panel: the dates for a grant by
    // time, the number for one by count.
    if (node->tempRow) {
        m_chk1->setEnabled(true);
        m_chk1->setChecked(true);
        if (const auto g = ReadTempGrant(m_session, *node->tempRow)) {
            if (g->byTime) {
                m_rb13->setChecked(true);
                // An end that isn't a valid date leaves its picker as it was.
                if (g->from.isValid())
                    m_date1->setDate(g->from.date());
                if (g->to.isValid())
                    m_date2->setDate(g->to.date());
            } else {
                m_rb14->setChecked(true);
                m_edt1->setText(g->count);
            }
        }
        // setChecked doesn't emit clicked, so the handler is called by hand to enable the time and
        // count choices.
        chk1Click();
    }
}

std::vector<MemberNode*> Tfrm_szyhqx::selectedMembers() const
{
    std::vector<MemberNode*> out;
    for (QTreeWidgetItem* item : m_lv1->selectedItems())
        if (MemberNode* n = nodeOf(item))
            out.push_back(n);
    return out;
}

// Shows what the selected rows have in common: a pair is checked where they agree and grey where
// they differ. With nothing selected all pairs are cleared and disabled.
void Tfrm_szyhqx::lv1SelectItem()
{
    m_panel5->show();
    const auto members = selectedMembers();
    // SelectionText and SelectionState are given pointers to const nodes; a vector of plain
    // pointers doesn't convert to that, so the pointers are copied.
    const std::vector<const MemberNode*> selected(members.begin(), members.end());
    m_label2->setText(MemberTree::SelectionText(selected));
    if (selected.empty()) {
        for (int i = 0; i < 4; ++i)
            setPair(i, 0);
        enablePairs(false);
        return;
    }
    // One member that can't hold rights disables the pairs for the whole selection.
    bool canHold = true;
    for (const MemberNode* m : selected)
        canHold = canHold && m->CanHoldRights();
    enablePairs(canHold);
    // E-file browse, download and borrow; print is not shown for a selection.
    for (int i = 0; i < 3; ++i)
        setPair(i, MemberTree::SelectionState(selected, i + 2));
}

// state: 1 有, 2 无, 0 neither, -1 mixed (both grey).
void Tfrm_szyhqx::setPair(int index, int state)
{
    QRadioButton* yes = m_yes[index];
    QRadioButton* no = m_no[index];
    if (state == 1)
        yes->setChecked(true);
    else if (state == 2)
        no->setChecked(true);
    else
        Uncheck(yes, no);
    const QString sheet = state == -1 ? QStringLiteral("background-color: #c0c0c0;") : QString();
    yes->setStyleSheet(sheet);
    no->setStyleSheet(sheet);
    // The grey state is also kept as a property, so it can be read without parsing the style
    // sheet.
    yes->setProperty("mixed", state == -1);
    no->setProperty("mixed", state == -1);
}

void Tfrm_szyhqx::enablePairs(bool enabled)
{
    for (int i = 0; i < 4; ++i) {
        m_yes[i]->setEnabled(enabled);
        m_no[i]->setEnabled(enabled);
    }
}

// Writes one right, 1 for 有 and 2 for 无, to the clicked side's members and marks them changed.
// position counts from 1 in the mask: position 4 is flags[3], list column 4 and button pair 2,
// 原文借阅. Position 1, 条目浏览, is refused.
void Tfrm_szyhqx::SetRight(int position, int value)
{
    if (position < 2 || position > 5)
        return;
    // After a click in the list every selected row gets the value, and its cell is updated.
    // Otherwise only the tree's current node gets it; the list shows that node's children, so no
    // cell changes.
    if (m_focus == QLatin1Char('l')) {
        for (QTreeWidgetItem* item : m_lv1->selectedItems()) {
            MemberNode* n = nodeOf(item);
            if (!n || !n->CanHoldRights())
                continue;
            n->flags[position - 1] = value;
            n->changed = true;
            item->setText(position, MemberTree::FlagText(value));
        }
    } else if (MemberNode* n = nodeOf(m_tv1->currentItem()); n && n->CanHoldRights()) {
        n->flags[position - 1] = value;
        n->changed = true;
    }
    // The members written now agree, so the pair loses its grey look.
    const int index = position - 2;
    m_yes[index]->setStyleSheet(QString());
    m_no[index]->setStyleSheet(QString());
    m_yes[index]->setProperty("mixed", false);
    m_no[index]->setProperty("mixed", false);
}

// Temporary grants can be detailed only for tables whose name contains D_VOL or D_FILE, in any
// letter case. For other tables the two choices stay disabled even with the box ticked.
void Tfrm_szyhqx::chk1Click()
{
    const QString table = m_records.table.toUpper();
    const bool archive = table.contains(QStringLiteral("D_VOL")) || table.contains(QStringLiteral("D_FILE"));
    const bool on = archive && m_chk1->isChecked();
    m_rb13->setEnabled(on);
    m_rb14->setEnabled(on);
    // One choice has to be active once they are enabled; by time is the default, and a choice made
    // earlier is kept.
    if (on && !m_rb13->isChecked() && !m_rb14->isChecked())
        m_rb13->setChecked(true);
}

bool Tfrm_szyhqx::Temporary() const { return m_chk1->isChecked(); }

// Takes the panel as it stands, without checking that from precedes to. A right counts as granted
// only when its 有 button is on; 无 and an unset pair both give false.
TempGrantPanel Tfrm_szyhqx::TempPanel() const
{
    TempGrantPanel p;
    p.byTime = m_rb13->isChecked();
    p.count = m_edt1->text();
    p.from = QDateTime(m_date1->date(), m_time1->time());
    p.to = QDateTime(m_date2->date(), m_time2->time());
    for (int i = 0; i < 4; ++i)
        p.granted[i] = m_yes[i]->isChecked();
    return p;
}

// Opens the double-clicked member in the tree if it has members of its own. The tree item is found
// by node pointer rather than by row, since row 0 of page 2 is child 20 of the current node.
void Tfrm_szyhqx::lv1DblClick(QTreeWidgetItem* item)
{
    QTreeWidgetItem* current = m_tv1->currentItem();
    MemberNode* child = nodeOf(item);
    if (!current || !child)
        return;
    for (int i = 0; i < current->childCount(); ++i) {
        QTreeWidgetItem* c = current->child(i);
        if (nodeOf(c) != child)
            continue;
        MemberNode* n = nodeOf(c);
        // The children must be loaded before the test below, or a group that was never opened
        // would look empty.
        if (!n->loaded && n->kind != kUserMember) {
            m_tree.Expand(*n);
            addTreeItems(c);
        }
        // Changing the current item refills the list and deletes the clicked row, so item mustn't
        // be used after this.
        if (!n->children.empty())
            m_tv1->setCurrentItem(c);
        return;
    }
}

// The list is filled again only when StepMemberPage reports a step; otherwise the shown page
// stays.
void Tfrm_szyhqx::btnPrePageClick(int tag)
{
    if (StepMemberPage(m_session.prompter, m_page, m_pages, tag))
        fillList();
}

// At a top-level node there is no parent and nothing happens. Elsewhere the new current item goes
// through tv1Change like any other.
void Tfrm_szyhqx::actupExecute()
{
    if (QTreeWidgetItem* parent = ParentOfCurrent(m_tv1))
        m_tv1->setCurrentItem(parent);
}

void Tfrm_szyhqx::actckExecute() { SetIconView(!m_iconView); }

void Tfrm_szyhqx::SetIconView(bool icons)
{
    m_iconView = icons;
    SetMemberListIconView(m_lv1, icons, 4);
}

}  // namespace pelor
