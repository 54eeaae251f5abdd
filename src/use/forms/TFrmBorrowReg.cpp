// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmBorrowReg.h"

#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "core/DbRoutines.h"
#include "core/Lookups.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/ActionManager.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "use/borrow/BorrowListMarks.h"
#include "use/borrow/Grouping.h"
#include "use/borrow/Lending.h"
#include "use/borrow/RegistrationTree.h"
#include "use/forms/TFrmDlgBorrow.h"
#include "use/forms/TFrmWBX.h"
#include "use/forms/TFrm_NodeConfig.h"
#include "use/forms/TfrmBorrowDirection.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Becomes null by itself when the window is destroyed elsewhere, for example by the host, so
// ShowBorrowRegistration can delete through it without keeping count.
QPointer<TFrmBorrowReg> g_instance;

// The item data role holding a node's image number (ImageList2: 0/1 volume level, 2/3 file
// level, 4/5 archive type, 6/7 fonds and grouping value).
constexpr int kImageRole = Qt::UserRole + 1;
// The fonds number, set on top-level nodes only. It is null on the 无权限操作 node, which is how
// expandFonds tells that node from a real fonds.
constexpr int kFondsRole = Qt::UserRole + 2;

// The two numbers of a pair share one icon: 4 and 5 both halve to 2, the drive. The remainder
// keeps larger numbers inside the table.
QIcon imageOf(const QWidget* w, int image)
{
    static const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirClosedIcon, QStyle::SP_FileIcon,
                                                     QStyle::SP_DriveHDIcon, QStyle::SP_DirHomeIcon};
    return w->style()->standardIcon(pixmaps[(image / 2) % 4]);
}

// Marked rows on RGB(165,165,210), the focused row on the window colour, both in black; the
// text 2 pixels from the cell's left and top edges.
class ListDelegate : public QStyledItemDelegate {
public:
    // The list is held by reference, so marks are read at paint time and a change of marks needs
    // only a repaint. The list must live as long as the view can paint.
    ListDelegate(const BorrowList& list, QTableWidget* view) : QStyledItemDelegate(view), m_list(list), m_view(view) {}
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int row = index.row();
        QColor back = option.palette.color(QPalette::Base);
        // A mark wins over the focus, so the current row looks like the other marked rows. The
        // base class does not paint, so the view's own selection colour does not appear.
        if (m_list.isMarked(row))
            back = QColor(165, 165, 210);
        else if (m_view->currentRow() == row && m_view->hasFocus())
            back = option.palette.color(QPalette::Window);
        p->fillRect(option.rect, back);
        p->setPen(Qt::black);
        p->drawText(option.rect.adjusted(2, 2, -1, -1), Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    }

private:
    const BorrowList& m_list;
    QTableWidget* m_view;
};

QPushButton* button(QWidget* parent, QHBoxLayout* bar, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    bar->addWidget(b);
    return b;
}

}  // namespace

// Widgets and actions come first, then the connections, which look the actions up by name, and
// last FormShow, which uses nearly all of them.
TFrmBorrowReg::TFrmBorrowReg(Session& session, ModuleHost* host, const QString& caption, QWidget* parent)
    : QWidget(parent), RightsPrefix(caption), m_session(session), m_host(host)
{
    setObjectName(QStringLiteral("FrmBorrowReg"));
    setWindowTitle(caption);
    m_actions = new TActionManager(this);
    m_actions->setObjectName(QStringLiteral("ActionManager1"));
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ActionToolBar1"));
    const QString operate = QStringLiteral("操作(&O)");
    // The tool bar in its order; the menu takes the actions that have a category.
    addAction("btn_exit", QStringLiteral("退出(&Z)"));
    m_toolBar->addSeparator();
    addAction("act_search", QStringLiteral("检索"), QStringLiteral("检索(&S)"));
    m_toolBar->addSeparator();
    // 打印 is made first for the menu's order; it is not shown on the tool bar, where it stays
    // hidden (it is run after a loan).
    QAction* print = m_actions->AddAction(QStringLiteral("btn_Print"), QStringLiteral("打印(&T)"), operate);
    // Takes the category of its neighbours so that it divides the menu between 打印 and 预约信息; it is
    // not put on the tool bar.
    auto* menuSeparator = new QAction(m_actions);
    menuSeparator->setSeparator(true);
    SetActionCategory(menuSeparator, operate);
    QAction* reservations = addAction("btn_Yuyue", QStringLiteral("预约信息(&W)"), operate);
    // btn_YuyueExecute reads the checked state to know whether to open or leave the reservation
    // view. Qt flips that state before it emits triggered.
    reservations->setCheckable(true);
    m_toolBar->addSeparator();
    addAction("btn_Borrow", QStringLiteral("借阅(&V)"), operate);
    addAction("actBorrowDirection", QStringLiteral("借阅去向"));
    m_toolBar->addSeparator();
    // Stays off until btn_YuyueExecute has opened the reservation view; choosing a node or
    // entering a bar code turns it off again.
    addAction("Act_del_yy", QStringLiteral("删除"), operate)->setEnabled(false);
    addAction("act_zfyy", QStringLiteral("作废预约"));
    addAction("act_NodeConfig", QStringLiteral("节点设置"));

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TVBorrowReg"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook1"));
    auto* page = new QWidget(m_notebook);
    m_notebook->addWidget(page);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_panel11 = new QWidget(page);
    m_panel11->setObjectName(QStringLiteral("Panel11"));
    m_panel11->setMinimumHeight(24);
    m_label3 = new QLabel(page);
    m_label3->setObjectName(QStringLiteral("Label3"));
    m_label3->hide();
    m_grid = new TROVGrid(session, page);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pageLayout->addWidget(m_panel11);
    pageLayout->addWidget(m_label3);
    pageLayout->addWidget(m_grid, 3);

    auto* bar = new QHBoxLayout;
    connect(button(page, bar, "btnAdd", QStringLiteral("加入")), &QPushButton::clicked, this, &TFrmBorrowReg::AddClick);
    connect(button(page, bar, "btnCancel", QStringLiteral("取消")), &QPushButton::clicked, this,
            &TFrmBorrowReg::CancelClick);
    connect(button(page, bar, "btnRefresh", QStringLiteral("刷新")), &QPushButton::clicked, this,
            [this] { m_grid->logic().RefreshData(); });
    connect(button(page, bar, "btnClear", QStringLiteral("清空")), &QPushButton::clicked, this,
            &TFrmBorrowReg::ClearClick);
    connect(button(page, bar, "btnUnmark", QStringLiteral("取消全选")), &QPushButton::clicked, this,
            &TFrmBorrowReg::UnmarkClick);
    m_barCode = new QLineEdit(page);
    m_barCode->setObjectName(QStringLiteral("Edit1"));
    m_barCode->setPlaceholderText(QStringLiteral("扫入条码号"));
    m_barCode->setToolTip(QStringLiteral("输入完条码号之后按回车键自动处理"));
    m_barCode->installEventFilter(this);
    bar->addWidget(m_barCode, 1);
    pageLayout->addLayout(bar);

    m_listView = new QTableWidget(page);
    m_listView->setObjectName(QStringLiteral("StringGrid1"));
    // One narrow blank column and the seven columns of the borrow list.
    m_listView->setColumnCount(8);
    m_listView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Contiguous selection lets listReleased describe the selected rows by their first and last
    // row alone.
    m_listView->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_listView->verticalHeader()->hide();
    m_listView->horizontalHeader()->setFixedHeight(18);
    m_listView->verticalHeader()->setDefaultSectionSize(20);
    m_listView->horizontalHeader()->setMinimumSectionSize(10);
    m_listView->setItemDelegate(new ListDelegate(m_list, m_listView));
    // Mouse events in a table go to its viewport, so a filter on the table itself would not see
    // the button release.
    m_listView->viewport()->installEventFilter(this);
    pageLayout->addWidget(m_listView, 2);

    auto* split = new QSplitter(this);
    split->addWidget(m_tree);
    split->addWidget(m_notebook);
    split->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(split, 1);

    // Without a host the window deletes itself, but later: the signal comes from an action the
    // window owns, which must not be destroyed while it is still emitting.
    connect(action("btn_exit"), &QAction::triggered, this, [this] {
        if (m_host)
            m_host->CloseModule(this);
        else
            deleteLater();
    });
    connect(action("act_search"), &QAction::triggered, this, &TFrmBorrowReg::act_searchExecute);
    // Connected to triggered and not to toggled, so that setChecked in leaveReservationView and
    // ShowBorrowReservations changes the button without running the slot.
    connect(reservations, &QAction::triggered, this, &TFrmBorrowReg::btn_YuyueExecute);
    connect(action("btn_Borrow"), &QAction::triggered, this, &TFrmBorrowReg::btn_BorrowExecute);
    connect(action("actBorrowDirection"), &QAction::triggered, this, &TFrmBorrowReg::actBorrowDirectionExecute);
    connect(print, &QAction::triggered, this, &TFrmBorrowReg::btn_PrintExecute);
    connect(action("Act_del_yy"), &QAction::triggered, this, &TFrmBorrowReg::Act_del_yyExecute);
    connect(action("act_zfyy"), &QAction::triggered, this, &TFrmBorrowReg::act_zfyyExecute);
    connect(action("act_NodeConfig"), &QAction::triggered, this, [this] { ShowGroupingFieldSettings(m_session, this); });
    connect(m_tree, &QTreeWidget::itemExpanded, this, &TFrmBorrowReg::expand);
    // The current item is null when the tree is emptied; recordOf then finds no record and the
    // change ends early.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { TVBorrowRegChange(node); });
    connect(m_barCode, &QLineEdit::returnPressed, this, &TFrmBorrowReg::BarCodeEntered);
    FormShow();
}

TFrmBorrowReg::~TFrmBorrowReg() = default;

QAction* TFrmBorrowReg::addAction(const char* name, const QString& caption, const QString& category)
{
    QAction* a = m_actions->AddAction(QLatin1String(name), caption, category);
    m_toolBar->addAction(a);
    return a;
}

// Gives null for an unknown name, and the callers use the result untested, so a name passed here
// must be one the constructor has added.
QAction* TFrmBorrowReg::action(const char* name) const { return m_actions->findChild<QAction*>(QLatin1String(name)); }

// Null for the fonds nodes and the 无权限操作 node, which have no record. The pointer leads into
// m_records, so do not keep it across a change of that map.
const TJYRec* TFrmBorrowReg::recordOf(const QTreeWidgetItem* item) const
{
    auto it = m_records.constFind(item);
    return it == m_records.constEnd() ? nullptr : &*it;
}

const TJYRec* TFrmBorrowReg::ChosenNode() const { return recordOf(m_tree->currentItem()); }

QString TFrmBorrowReg::ChosenCaption() const
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    return node ? node->text(0) : QString();
}

ArchiveGrid& TFrmBorrowReg::Grid() { return m_grid->logic(); }

// No value means the dialog was left without a choice, which the caller can tell apart from a
// chosen kind that is empty.
std::optional<QString> TFrmBorrowReg::ChooseCopyKind(int typeCode, bool volume, int left, int total)
{
    const CopyKindChoice c = ShowCopyKindDialog(m_session, typeCode, volume, left, total, this);
    if (!c.CopyKindChosen)
        return std::nullopt;
    return c.ChosenCopyKind;
}

void TFrmBorrowReg::ListChanged() { fillList(); }

// FirstLoanDid below 1 means no loan has been entered in this window, and the statement is empty.
// After a loan of 3 records starting at 120 it is built from 120 and 3.
QString TFrmBorrowReg::LoanSlip() const
{
    return FirstLoanDid >= 1 ? LoanSlipStatement(FirstLoanDid, LastLoanCount) : QString();
}

// An expandable node shows its handle while it still has no children; opening it is what makes
// expand read them. The record is stored under the item's address, where recordOf looks for it.
QTreeWidgetItem* TFrmBorrowReg::addNode(QTreeWidgetItem* parent, const QString& caption, const TJYRec& rec, int image,
                                        bool expandable)
{
    auto* item = new QTreeWidgetItem(parent, {caption});
    item->setData(0, kImageRole, image);
    item->setIcon(0, imageOf(this, image));
    item->setChildIndicatorPolicy(expandable ? QTreeWidgetItem::ShowIndicator
                                             : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    m_records.insert(item, rec);
    return item;
}

void TFrmBorrowReg::FormShow()
{
    ApplySkin(true, this, m_toolBar);
    m_tree->clear();
    // Both maps are keyed by item address and must be emptied with the tree. A new item may get
    // the address of a deleted one and would otherwise pass for filled, or carry a foreign record.
    m_records.clear();
    m_filled.clear();
    m_grid->logic().ShowSearchBox = true;
    for (const BorrowFonds& f : ReadBorrowFonds(m_session)) {
        auto* node = new QTreeWidgetItem(m_tree, {f.name});
        node->setData(0, kFondsRole, f.qzh);
        node->setData(0, kImageRole, 6);
        node->setIcon(0, imageOf(this, 6));
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // This node has neither a fonds number nor a record, so choosing or expanding it loads
    // nothing.
    if (m_tree->topLevelItemCount() == 0)
        new QTreeWidgetItem(m_tree, {QStringLiteral("无权限操作")});
    fillList();
    m_notebook->setCurrentIndex(0);
    m_barCode->setFocus();
}

// Children are read on the first expansion only. Top-level nodes go to expandFonds, type nodes
// already have their levels, and the nodes below get their grouping values here.
void TFrmBorrowReg::expand(QTreeWidgetItem* item)
{
    if (m_filled.value(item))
        return;
    if (!item->parent()) {
        expandFonds(item);  // marks the fonds filled once its types are there
        return;
    }
    // Marked before the children are read, so a node that turns out to have none is not queried at
    // each expansion.
    m_filled.insert(item, true);
    const TJYRec* rec = recordOf(item);
    if (!rec || rec->NodeKind == 0)
        return;  // a type's level nodes are made with it
    // A copy, because addNode inserts into the map that rec points into.
    const TJYRec parent = *rec;
    for (const GroupingChild& c : GroupingChildren(m_session, parent))
        addNode(item, c.caption, c.node, 6, c.expandable);
}

void TFrmBorrowReg::expandFonds(QTreeWidgetItem* item)
{
    if (item->data(0, kFondsRole).isNull())
        return;  // 无权限操作
    const QList<BorrowType> types = ReadFondsTypes(m_session, item->text(0));
    // The fonds is not marked filled here, so expanding it again reads the types again.
    if (types.isEmpty()) {
        MsgWarn(m_session.prompter, QStringLiteral("档案类型为空，没有添加档案类型！"));
        return;
    }
    m_filled.insert(item, true);
    // Read once for the whole fonds instead of once for each level node.
    const QSet<QString> grouped = GroupedTables(m_session);
    for (const BorrowType& t : types) {
        QTreeWidgetItem* type = addNode(item, t.name, {t.did, t.code, 0, t.hasVolumes, t.hasProjects, {}}, 4, true);
        // The levels are added in the loop below, so expand has nothing left to do for a type
        // node.
        m_filled.insert(type, true);
        // A level with NodeKind 1 is the volume level with image 0, the others are file levels
        // with image 2. A level gets a handle only when its table is among the grouped ones.
        for (const TJYRec& level : LevelNodes(t))
            addNode(type, level.NodeKind == 1 ? QStringLiteral("案卷") : QStringLiteral("文件"), level,
                    level.NodeKind == 1 ? 0 : 2, grouped.contains(NodeTable(level)));
    }
}

// Climbs to the top-level node, the one that carries the fonds number. A null item gives an empty
// string.
QString TFrmBorrowReg::fondsOf(const QTreeWidgetItem* item) const
{
    while (item && item->parent())
        item = item->parent();
    return item ? item->data(0, kFondsRole).toString() : QString();
}

// setChecked does not emit triggered, so this does not start btn_YuyueExecute again, even when
// that method is what led here.
void TFrmBorrowReg::leaveReservationView()
{
    m_reservationView = 0;
    action("btn_Yuyue")->setChecked(false);
}

// Puts back what btn_YuyueExecute changes for the reservation view: Panel11 instead of Label3, and
// Isda on. Both callers run it before LoadData.
void TFrmBorrowReg::linkLabels()
{
    m_panel11->show();
    m_grid->setLinkControl(m_panel11);
    m_grid->setShowlabel(nullptr);
    m_label3->hide();
    m_grid->logic().Isda = true;
}

// Leaves the reservation view first, whatever the node is. A fonds node then leaves the grid
// alone, a type node closes it, and a level or grouping node loads its table within the limits
// that LimitsOfNode gives.
void TFrmBorrowReg::TVBorrowRegChange(QTreeWidgetItem* node)
{
    QApplication::processEvents();
    // Stays empty unless a node with limits is reached; btn_YuyueExecute takes an empty value as a
    // sign to use the user's own fonds.
    CurrentFonds.clear();
    m_notebook->setCurrentIndex(0);
    leaveReservationView();
    action("Act_del_yy")->setEnabled(false);
    const TJYRec* rec = recordOf(node);
    if (!rec)
        return;
    ArchiveGrid& g = m_grid->logic();
    if (rec->NodeKind == 0) {
        g.CloseData();
        return;
    }
    const std::optional<NodeLimits> limits = LimitsOfNode(m_session, *rec, fondsOf(node));
    if (!limits)
        return;
    CurrentTable = limits->table;
    CurrentFonds = fondsOf(node);
    g.SetCon(&m_session.db());
    g.SetTbname(limits->table);
    g.Auser = StateOf(m_session).CurrentUser.UserCode;
    g.Alimit = limits->alimit;
    g.Aqzh = limits->aqzh;
    // Drops the condition of an earlier search or of the reservation view, which was made for
    // another node or table.
    g.Awhere.clear();
    linkLabels();
    g.LoadData();
    m_barCode->setFocus();
}

// Runs after the button has changed state. Unchecked, it reloads the chosen node; checked, it
// turns the same grid over to S_BORROW, so the grid's table, condition and labels all have to be
// switched.
void TFrmBorrowReg::btn_YuyueExecute()
{
    QApplication::processEvents();
    ArchiveGrid& g = m_grid->logic();
    if (!action("btn_Yuyue")->isChecked()) {
        action("Act_del_yy")->setEnabled(false);
        TVBorrowRegChange(m_tree->currentItem());
        return;
    }
    g.CloseData();
    // The grid is already closed at this point and m_reservationView is not set, so without the
    // table no reservation work is allowed.
    if (!TableExists(m_session.db(), QStringLiteral("S_BORROW")))
        return;
    g.SetCon(&m_session.db());
    g.SetTbname(QStringLiteral("S_BORROW"));
    g.Auser = StateOf(m_session).CurrentUser.UserCode;
    // Opened by the navigation request no node is chosen yet: the user's own fonds then.
    g.Awhere = ReservationCondition(m_session,
                                    CurrentFonds.isEmpty() ? StateOf(m_session).CurrentUser.QZH : CurrentFonds);
    // The limit left by a node or a bar code belongs to an archive table and must not be applied
    // to S_BORROW.
    g.Alimit.clear();
    g.HasLinkControl = false;
    m_panel11->hide();
    m_grid->setShowlabel(m_label3);
    m_label3->show();
    g.Isda = false;
    g.LoadData();
    // Read by act_zfyyExecute, which refuses to work without it, and handed to the loan dialog by
    // btn_BorrowExecute.
    m_reservationView = 1;
    action("Act_del_yy")->setEnabled(true);
}

void TFrmBorrowReg::act_searchExecute()
{
    const QTreeWidgetItem* node = m_tree->currentItem();
    const TJYRec* rec = recordOf(node);
    if (!rec || rec->NodeKind == 0) {
        m_session.prompter.ask(QStringLiteral("系统提示"), QStringLiteral("请选择要查询的档案！"), BoxIcon::Information,
                               BoxButtons::OkCancel, BoxAnswer::Yes);
        return;
    }
    QString condition;
    QString scope = QStringLiteral("All");
    if (!ShowSearchDialog(m_session, NodeTable(*rec), condition, scope, nullptr, this))
        return;
    ArchiveGrid& g = m_grid->logic();
    // The present condition goes in together with the new one and the scope, and the result takes
    // its place. A second search therefore starts from the outcome of the first.
    g.Awhere = SearchCondition(m_session, g.Awhere, CurrentFonds, condition, scope);
    g.LoadData();
}

// One scan does the work of three steps: it finds the record in the chosen node's table, shows it
// alone in the grid, and puts it into the borrow list. The chosen node only tells which table to
// search.
void TFrmBorrowReg::BarCodeEntered()
{
    const TJYRec* rec = ChosenNode();
    if (!rec || rec->NodeKind == 0) {
        MsgInfo(m_session.prompter, QStringLiteral("请选择案卷层或者文件层或者案卷层文件层的子节点！"));
        return;
    }
    const QString code = m_barCode->text();
    // Trimming serves the test for an empty box only; the lookup gets the text as it was entered.
    if (code.trimmed().isEmpty())
        return;
    const QString table = NodeTable(*rec);
    const BarCodeHit hit = FindBarCode(m_session, table, code);
    switch (hit.kind) {
    // The code stays in the box here, since the table and not the code is the trouble. The other
    // two misses clear it for the next scan.
    case BarCodeHit::NoColumn:
        MsgInfo(m_session.prompter, QStringLiteral("在档案库中未找到中文名称为“条码号”的字段！"));
        return;
    case BarCodeHit::NotFound:
        MsgInfo(m_session.prompter, QStringLiteral("没有检索到符合条件的记录信息!"));
        m_barCode->clear();
        return;
    case BarCodeHit::Failed:
        MsgInfo(m_session.prompter, QStringLiteral("没有检索到符合条件的记录信息,或者有某些错误发生!"));
        m_barCode->clear();
        return;
    case BarCodeHit::Found: break;
    }
    m_notebook->setCurrentIndex(0);
    leaveReservationView();
    action("Act_del_yy")->setEnabled(false);
    CurrentTable = table;
    ArchiveGrid& g = m_grid->logic();
    g.SetCon(&m_session.db());
    g.SetTbname(table);
    g.Auser = StateOf(m_session).CurrentUser.UserCode;
    // Limits the grid to the record that was hit, where a chosen node would set its own limit. The
    // rest of the set-up follows TVBorrowRegChange.
    g.Alimit = BarCodeLimit(hit.did);
    g.Awhere.clear();
    linkLabels();
    if (g.LoadData()) {
        // Stands in for the user's own selection; after it the same routine runs as for 加入.
        m_grid->SelectAll();
        AddToBorrowList(m_session, *this);
    } else {
        MsgInfo(m_session.prompter, QStringLiteral("没有检索到符合条件的记录信息,或者有某些错误发生!"));
    }
    m_barCode->clear();
}

// Any early return leaves the borrow list as it is, so the user can correct the matter and start
// again. The list is emptied only once the loan has been entered.
void TFrmBorrowReg::btn_BorrowExecute()
{
    if (m_list.isEmpty()) {
        MsgInfo(m_session.prompter, QStringLiteral("无借阅内容,借阅操作终止."));
        return;
    }
    const QString first = m_list.row(0)[kReservation];
    // Only the first row is asked for its reservation. A row holding 57 passes 57 to the dialog, a
    // row without one passes -1.
    const qint64 reservation = first == kNoReservation ? -1 : first.toLongLong();
    const BorrowDialogResult d =
        ShowBorrowDialog(m_session, QStringLiteral("借阅信息"), m_list, reservation, m_reservationView, this);
    if (!d.confirmed || d.name.isEmpty())
        return;
    if (!TableExists(m_session.db(), QStringLiteral("S_BORROW"))) {
        MsgInfo(m_session.prompter, QStringLiteral("打开数据表失败,请重试!"));
        return;
    }
    const LoanEntry entry{d.code, d.name, d.department, d.temporary, d.time, d.periodDays, d.purpose, d.memo};
    const LendResult r = LendBorrowList(m_session, m_list, entry);
    if (r.outcome != LendResult::Lent)
        return;
    // Kept for LoanSlip, which needs them after the list is cleared and for as long as no further
    // loan replaces them.
    FirstLoanDid = r.firstDid;
    LastLoanCount = r.count;
    m_list.clear();
    fillList();
    m_grid->logic().RefreshData();
    if (MsgAsk(m_session.prompter, QStringLiteral("是否打印借阅单?")))
        btn_PrintExecute();
}

void TFrmBorrowReg::btn_PrintExecute()
{
    if (FirstLoanDid >= 1)
        ShowCommonPrintSql(m_session, QStringLiteral("S_BORROW"), LoanSlip(), QStringLiteral("2"), nullptr, this);
}

namespace {

// Copies the keys out before anything is changed, so no row is deleted or voided while the grid is
// being walked. A closed data set gives an empty list.
QList<qint64> markedKeys(ArchiveGrid& g)
{
    QList<qint64> out;
    if (!g.Adq().isOpen())
        return out;
    g.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        out << key;
        return true;
    });
    return out;
}

}  // namespace

// Has no test for the reservation view, because its action is enabled only there. The grid is read
// again only when the deletion reports success.
void TFrmBorrowReg::Act_del_yyExecute()
{
    ArchiveGrid& g = m_grid->logic();
    if (DeleteReservations(m_session, markedKeys(g)))
        g.RefreshData();
}

void TFrmBorrowReg::act_zfyyExecute()
{
    ArchiveGrid& g = m_grid->logic();
    if (!g.Adq().isOpen() || g.Adq().isEmpty() || g.MarkedCount() == 0)
        return;
    // This action stays enabled in every view, unlike 删除, so the view has to be tested here. With
    // nothing marked the method has already ended without a message.
    if (m_reservationView != 1) {
        MsgWarn(m_session.prompter, QStringLiteral("不允许此操作."));
        return;
    }
    if (VoidReservations(m_session, markedKeys(g)))
        g.RefreshData();
}

// Works on the current record, not on the marked ones. A title that cannot be found is passed as
// empty and the window still opens for the DID.
void TFrmBorrowReg::actBorrowDirectionExecute()
{
    ArchiveGrid& g = m_grid->logic();
    if (!g.Adq().isOpen() || g.Adq().isEmpty())
        return;
    const QString did = g.Adq().value(g.ResultName(QStringLiteral("DID"))).toString();
    const QString titleName = GetFieldChName(m_session, g.Tbname(), QStringLiteral("TITLE"), 2);
    // The grid's column is looked up by the Chinese name of TITLE when the field has one,
    // otherwise by the field name itself.
    const QString column = titleName.isEmpty() ? g.ResultName(QStringLiteral("TITLE")) : g.ColumnOf(titleName);
    const QString title = column.isEmpty() ? QString() : g.Adq().value(column).toString();
    ShowBorrowDirection(m_session, did, title, this);
}

void TFrmBorrowReg::AddClick() { AddToBorrowList(m_session, *this); }

// A negative result means there is nothing to redraw. Otherwise the table is refilled first and
// the focus set afterwards, on column 1 because column 0 is the narrow blank one.
void TFrmBorrowReg::CancelClick()
{
    const int focus = m_list.cancel(m_listView->currentRow());
    if (focus < 0)
        return;
    fillList();
    m_listView->setCurrentCell(focus, 1);
}

void TFrmBorrowReg::ClearClick()
{
    m_list.clear();
    fillList();
}

// The marks live in m_list and not in the table's items, so a repaint through the delegate is
// enough.
void TFrmBorrowReg::UnmarkClick()
{
    m_list.clearMarks();
    m_listView->viewport()->update();
}

// Rewrites the whole table from m_list, so it has to run after each change of the rows. List
// column 0 goes to table column 1 and column 6 to table column 7.
void TFrmBorrowReg::fillList()
{
    QStringList headers{QString()};
    for (const char* h : kBorrowHeaders)
        headers << QString::fromUtf8(h);
    m_listView->setHorizontalHeaderLabels(headers);
    m_listView->setColumnWidth(0, 10);
    // Set before the items: it cuts off rows left from a longer list and makes room for new ones.
    // setItem then deletes the item it replaces.
    m_listView->setRowCount(m_list.rowCount());
    for (int r = 0; r < m_list.rowCount(); ++r)
        for (int c = 0; c < 7; ++c)
            m_listView->setItem(r, c + 1, new QTableWidgetItem(m_list.row(r)[c]));
    m_listView->viewport()->update();
}

void TFrmBorrowReg::listReleased(Qt::KeyboardModifiers mods)
{
    const QModelIndexList rows = m_listView->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    // The selected rows come in no promised order, so both ends are searched for: rows 4, 2 and 3
    // give 2 and 4.
    int first = rows.first().row(), last = first;
    for (const QModelIndex& i : rows) {
        first = qMin(first, i.row());
        last = qMax(last, i.row());
    }
    // True for Ctrl alone. Ctrl with Shift or Alt gives false, and other modifiers such as the
    // keypad flag are masked out and do not matter.
    MarkByMouse(m_list, first, last, (mods & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) == Qt::ControlModifier);
    m_listView->viewport()->update();
}

// Only watches: both events are passed on, so the edit still places its cursor and the table still
// finishes its selection.
bool TFrmBorrowReg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_barCode && event->type() == QEvent::MouseButtonPress)
        m_barCode->clear();
    if (watched == m_listView->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) {
            // The view's own release handling runs first, so the selection is final.
            const Qt::KeyboardModifiers mods = e->modifiers();
            // The modifiers are copied because the event no longer exists when the timer fires.
            // With this as context the call is dropped if the window is destroyed first.
            QTimer::singleShot(0, this, [this, mods] { listReleased(mods); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The earlier window is deleted before the new one is made, so there is none left if the opening
// fails.
bool ShowBorrowRegistration(Session& session, ModuleHost& host, const QString& caption)
{
    delete g_instance.data();
    TFrmBorrowReg* form = nullptr;
    try {
        form = new TFrmBorrowReg(session, &host, caption);
    } catch (...) {
        // If the constructor throws, form is still null and the delete does nothing.
        delete form;
        return false;
    }
    // The window has no parent until it is docked, so on failure it must be deleted here.
    // g_instance is set only after docking has succeeded.
    if (!host.DockModule(form, form->ActionToolBar1(), {DockTarget::ModuleArea, true})) {
        delete form;
        return false;
    }
    g_instance = form;
    return true;
}

// Uses the registration window if it is the host's current module, with its chosen fonds;
// otherwise it opens a new one, where no node is chosen yet.
bool ShowBorrowReservations(Session& session, ModuleHost& host)
{
    auto* form = qobject_cast<TFrmBorrowReg*>(host.CurrentModule());
    if (!form) {
        if (!ShowBorrowRegistration(session, host, QStringLiteral("借阅登记")))
            return false;
        form = qobject_cast<TFrmBorrowReg*>(host.CurrentModule());
        if (!form)
            return false;
    }
    // The button is checked first because btn_YuyueExecute goes by its state; setChecked alone
    // would not run it.
    form->action("btn_Yuyue")->setChecked(true);
    form->btn_YuyueExecute();
    return true;
}

}  // namespace pelor
