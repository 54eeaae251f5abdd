// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmBorrowManage.h"

#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/TROVGridExchange.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "core/forms/GridListRoutines.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "use/forms/CountGridModel.h"
#include "use/forms/TFrmCOUNTCondition.h"
#include "use/forms/TFrmDate.h"
#include "use/returns/ReturnManagement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Runs the loan management page, where a tree of fonds and their function nodes drives a stack of
// pages for returns, reminders and statistics. FormShow fills the tree and the first lists;
// TVManageChange then sets the fonds, the code list, the page and the enabled actions that the
// handlers work with. The return handlers put a condition into the grid's Awhere and reload it, or
// pass loan keys to the return and renewal functions. g_instance tracks the docked page and
// becomes null by itself when that page is deleted elsewhere.
QPointer<TFrmBorrowManage> g_instance;

// Top-level nodes show the fonds name and keep its qzh under this role; TVManageChange reads it
// from the parent of the chosen function node.
constexpr int kFondsRole = Qt::UserRole + 1;

TROVGrid* makeGrid(Session& session, QWidget* parent, const char* name, bool multi)
{
    auto* grid = new TROVGrid(session, parent);
    grid->setObjectName(QLatin1String(name));
    if (multi)
        grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return grid;
}

QWidget* page(QStackedWidget* notebook, const char* name)
{
    auto* p = new QWidget(notebook);
    p->setObjectName(QLatin1String(name));
    notebook->addWidget(p);
    return p;
}

}  // namespace

// Builds the whole page, then loads it through FormShow. The actions are created first because the
// popup menus and connections below look them up by object name.
TFrmBorrowManage::TFrmBorrowManage(Session& session, ModuleHost* host, const QString& caption, FileChoice* files,
                                   QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_files(files), m_countRows(session.db())
{
    setObjectName(QStringLiteral("FrmBorrowManage"));
    setWindowTitle(caption);
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ActionToolBar1"));
    // The actions in the order of the tool bar; 全选 and 综合检索 are offered by the menu only.
    addAction("btn_exit", QStringLiteral("退出"));
    addAction("btn_Find", QStringLiteral("归还查询"));
    addAction("btn_GH", QStringLiteral("归还"));
    addAction("btn_XJ", QStringLiteral("续借"));
    addAction("btn_CHCX", QStringLiteral("催还查询"));
    addAction("btn_CH", QStringLiteral("催还"));
    addAction("btn_Count", QStringLiteral("统计"));
    addAction("actTBTJ", QStringLiteral("图表统计"));
    addAction("Act_Refresh", QStringLiteral("刷新"));
    addAction("btn_Saveas", QStringLiteral("另存为"));
    addAction("Act_print", QStringLiteral("打印"));
    addAction("Action_Field", QStringLiteral("个性设置(&Y)"));
    addAction("Action1", QStringLiteral("全选"), false);
    addAction("Act_Query", QStringLiteral("综合检索"), false);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TVManage"));
    m_tree->setHeaderLabel(QStringLiteral("借阅管理"));
    m_notebook = new QStackedWidget(this);
    m_notebook->setObjectName(QStringLiteral("Notebook1"));

    // The order of the page calls fixes the stack indices 0, 1 and 2, which the rest of the class
    // uses to select and test pages. The object names 1, 2 and 4 are not indices.
    QWidget* back = page(m_notebook, "1");
    auto* backLayout = new QVBoxLayout(back);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("员工卡号"), back));
    m_card = new QLineEdit(back);
    m_card->setObjectName(QStringLiteral("edtCardNo"));
    bar->addWidget(m_card);
    bar->addWidget(new QLabel(QStringLiteral("过滤"), back));
    m_filter = new QLineEdit(back);
    m_filter->setObjectName(QStringLiteral("Edit1"));
    bar->addWidget(m_filter);
    backLayout->addLayout(bar);
    m_returns = makeGrid(session, back, "DBGrid1", true);
    backLayout->addWidget(m_returns);

    QWidget* remind = page(m_notebook, "2");
    auto* remindLayout = new QVBoxLayout(remind);
    m_reminders = makeGrid(session, remind, "DBGrid2", true);
    remindLayout->addWidget(m_reminders);

    QWidget* stats = page(m_notebook, "4");
    auto* statsLayout = new QVBoxLayout(stats);
    m_loans = makeGrid(session, stats, "dbGrid5", false);
    m_count = new QTableView(stats);
    m_count->setObjectName(QStringLiteral("DBGrdCount"));
    // The model keeps a reference to m_countRows, so it follows that member's state, and its reset
    // has to be called when the result is opened or closed.
    m_countModel = new CountGridModel(m_countRows, m_count);
    m_count->setModel(m_countModel);
    m_count->setItemDelegate(new TGridRowDelegate(m_count));
    m_count->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The loan grid and the count table share the statistics page; it starts with the loan grid in
    // view.
    m_count->hide();
    m_countLabel = new QLabel(stats);
    m_countLabel->setObjectName(QStringLiteral("lblCount"));
    statsLayout->addWidget(m_countLabel);
    statsLayout->addWidget(m_loans);
    statsLayout->addWidget(m_count);

    auto* split = new QSplitter(this);
    split->addWidget(m_tree);
    split->addWidget(m_notebook);
    split->setStretchFactor(1, 1);
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(split, 1);
    layout->addWidget(m_status);

    // The popup menus of the return and reminder grids.
    for (auto [grid, names] : {std::pair{m_returns, QList<const char*>{"btn_GH", "btn_XJ"}},
                               std::pair{m_reminders, QList<const char*>{"btn_CH", "btn_CHCX"}}}) {
        // With this policy the grid's popup menu consists of the actions added to it. They are the
        // same objects as on the tool bar, so enabling or disabling one affects both places.
        grid->setContextMenuPolicy(Qt::ActionsContextMenu);
        for (const char* n : names)
            grid->addAction(action(n));
    }

    connect(action("btn_exit"), &QAction::triggered, this, [this] {
        // The host closes the page when there is one. Otherwise deletion is deferred, because the
        // action whose signal is being handled belongs to this form and would be destroyed in the
        // middle of its own signal.
        if (m_host)
            m_host->CloseModule(this);
        else
            deleteLater();
    });
    connect(action("btn_Find"), &QAction::triggered, this, &TFrmBorrowManage::btn_FindExecute);
    connect(action("btn_GH"), &QAction::triggered, this, &TFrmBorrowManage::btn_GHExecute);
    connect(action("btn_XJ"), &QAction::triggered, this, &TFrmBorrowManage::btn_XJExecute);
    connect(action("btn_CH"), &QAction::triggered, this, &TFrmBorrowManage::btn_CHExecute);
    connect(action("btn_CHCX"), &QAction::triggered, this, &TFrmBorrowManage::btn_CHCXExecute);
    connect(action("btn_Count"), &QAction::triggered, this, &TFrmBorrowManage::btn_CountExecute);
    connect(action("actTBTJ"), &QAction::triggered, this, &TFrmBorrowManage::actTBTJExecute);
    connect(action("Act_Refresh"), &QAction::triggered, this, &TFrmBorrowManage::refresh);
    connect(action("btn_Saveas"), &QAction::triggered, this, &TFrmBorrowManage::saveAs);
    connect(action("Act_print"), &QAction::triggered, this, &TFrmBorrowManage::print);
    connect(action("Action_Field"), &QAction::triggered, this, &TFrmBorrowManage::personalSettings);
    connect(action("Action1"), &QAction::triggered, this, [this] {
        if (m_returns->logic().Adq().isOpen())
            m_returns->SelectAll();
    });
    connect(m_tree, &QTreeWidget::itemExpanded, this, &TFrmBorrowManage::expand);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &TFrmBorrowManage::collapse);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { TVManageChange(node); });
    connect(m_card, &QLineEdit::returnPressed, this, &TFrmBorrowManage::CardEntered);
    connect(m_filter, &QLineEdit::returnPressed, this, &TFrmBorrowManage::FilterEntered);
    // Runs last, since it uses the tree, the grids and the actions built above.
    FormShow();
}

TFrmBorrowManage::~TFrmBorrowManage() = default;

// The object name set here is the key by which action() finds the action again. Actions kept off
// the tool bar are attached to the form itself; the call is qualified because this method hides
// the one of QWidget.
QAction* TFrmBorrowManage::addAction(const char* name, const QString& caption, bool onToolBar)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    if (onToolBar)
        m_toolBar->addAction(a);
    else
        QWidget::addAction(a);
    return a;
}

// Searches the children by object name and gives null when none matches, so callers must use a
// name registered in the constructor.
QAction* TFrmBorrowManage::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Gives an empty string when nothing is selected, so the tests for a function word in the handlers
// simply fail.
QString TFrmBorrowManage::chosenText() const
{
    QTreeWidgetItem* node = m_tree->currentItem();
    return node ? node->text(0) : QString();
}

// Brings the page to its starting state: fonds in the tree, function actions disabled, and both
// lists loaded with their start conditions, before any fonds has been chosen.
void TFrmBorrowManage::FormShow()
{
    ApplySkin(false, this, m_toolBar);
    m_tree->clear();
    for (const ManagedFonds& f : ReadManagedFonds(m_session)) {
        auto* node = new QTreeWidgetItem(m_tree, {f.name});
        node->setData(0, kFondsRole, f.qzh);
        // Function nodes do not exist yet, so the expand mark has to be forced; expand creates
        // them when the user opens the fonds.
        node->setChildIndicatorPolicy(f.expandable ? QTreeWidgetItem::ShowIndicator
                                                   : QTreeWidgetItem::DontShowIndicator);
    }
    // This line stands in for an empty fonds list. It has no parent, so TVManageChange treats it
    // as no choice.
    if (m_tree->topLevelItemCount() == 0)
        new QTreeWidgetItem(m_tree, {QStringLiteral("无权限操作")});
    for (const char* n : {"btn_Find", "btn_GH", "btn_XJ", "btn_CH", "btn_CHCX", "btn_Count"})
        action(n)->setEnabled(false);
    m_chartWanted = true;
    updateChartAction();
    m_notebook->setCurrentIndex(0);
    m_codeList = LibraryCodeList(m_session);
    // Table, user and condition must be set before LoadData reads with them.
    setUpReturnGrid(ReturnListStartCondition(m_session, m_codeList));
    m_returns->logic().LoadData();
    ArchiveGrid& remind = m_reminders->logic();
    remind.SetCon(&m_session.db());
    remind.Auser = StateOf(m_session).CurrentUser.UserCode;
    remind.Isda = false;
    remind.SetTbname(QStringLiteral("S_BORROW"));
    remind.Awhere = ReminderListStartCondition(m_session);
    remind.LoadData();
}

// Prepares the return grid without loading it. It sets Isda to false, so a caller that needs true
// must set it afterwards, as TVManageChange does.
void TFrmBorrowManage::setUpReturnGrid(const QString& where)
{
    ArchiveGrid& g = m_returns->logic();
    g.SetCon(&m_session.db());
    g.Auser = StateOf(m_session).CurrentUser.UserCode;
    g.Isda = false;
    g.SetTbname(QStringLiteral("S_BORROW"));
    g.Awhere = where;
}

// Creates the function nodes on demand. Function nodes themselves and a fonds that already has
// children are left alone, so no duplicates appear.
void TFrmBorrowManage::expand(QTreeWidgetItem* item)
{
    if (item->parent() || item->childCount() > 0)
        return;
    for (const QString& text : ReturnFunctionNodes())
        new QTreeWidgetItem(item, {text});
}

// Discards the function nodes of a closed fonds; the next expansion creates them anew.
void TFrmBorrowManage::collapse(QTreeWidgetItem* item)
{
    if (item->parent())
        return;
    // The selection moves to the fonds before its children are deleted, so the current item is not
    // one being destroyed. The move runs TVManageChange, which clears m_fonds and hides the pages.
    if (m_tree->currentItem() && m_tree->currentItem()->parent() == item)
        m_tree->setCurrentItem(item);
    qDeleteAll(item->takeChildren());
    // The fonds keeps its expand mark.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

// Reacts to every change of the current node. Only a function node, which has a parent, opens a
// page; its text decides which one, so it must contain 归还, 催还 or 统计.
void TFrmBorrowManage::TVManageChange(QTreeWidgetItem* node)
{
    m_loans->logic().CloseData();
    // Pending events are handled here, before m_fonds changes, so handlers they trigger still see
    // the earlier fonds.
    QApplication::processEvents();
    // Cleared before the early return, so choosing a fonds line or nothing leaves no stale fonds
    // behind. The actions keep their earlier state on that path, which is why the find, return and
    // renewal handlers check the chosen text themselves.
    m_fonds.clear();
    m_notebook->hide();
    if (!node || !node->parent())
        return;
    m_fonds = node->parent()->data(0, kFondsRole).toString();
    m_notebook->show();
    action("btn_Count")->setEnabled(false);
    m_codeList = LibraryCodeList(m_session);
    const QString text = node->text(0);
    if (text.contains(QStringLiteral("归还"))) {
        m_notebook->setCurrentIndex(0);
        // This call sets Isda to false, so the flags below have to come after it and before
        // LoadData.
        setUpReturnGrid(ReturnListCondition(m_session, m_fonds, m_codeList));
        ArchiveGrid& g = m_returns->logic();
        g.ReloadFlag = 1;
        g.Isda = true;
        g.ActualReadOnly = true;
        g.LoadData();
    } else if (text.contains(QStringLiteral("催还"))) {
        m_notebook->setCurrentIndex(1);
    } else if (text.contains(QStringLiteral("统计"))) {
        m_notebook->setCurrentIndex(2);
    }
    const NodeActions a = ActionsForNode(text);
    action("btn_Find")->setEnabled(a.find);
    action("btn_GH")->setEnabled(a.giveBack);
    action("btn_XJ")->setEnabled(a.renew);
    action("btn_CHCX")->setEnabled(a.remindQuery);
    action("btn_CH")->setEnabled(a.remind);
    action("btn_Count")->setEnabled(a.count);
    m_chartWanted = a.chart;
    updateChartAction();
    // The return list was loaded above. The other two functions start only now, when the page, the
    // fonds and the actions already match the node.
    if (text.contains(QStringLiteral("归还")))
        return;
    if (text.contains(QStringLiteral("催还")))
        chooseReminders();
    else if (text.contains(QStringLiteral("统计")))
        chooseStatistics();
}

// Gives back all marked loans in one go. With the keys 5, 9 and 12 marked, dids holds those three
// as text, the date dialog appears once, and a single call applies its choice to all three.
void TFrmBorrowManage::btn_GHExecute()
{
    ArchiveGrid& g = m_returns->logic();
    QStringList dids;
    g.ForEachMarkedKey([&](GridDataSet::Bookmark key) {
        dids << QString::number(key);
        return true;
    });
    if (dids.isEmpty() || !chosenText().contains(QStringLiteral("归还"))) {
        GiveBackSelected(m_session, dids, {}, {});  // only says that nothing was chosen
        return;
    }
    const ReturnDateChoice c = ShowReturnDateDialog(m_session, 0, QStringLiteral("归还时间"), this);
    // The list is reloaded for every outcome except Ignored, so the marks and the position are not
    // disturbed when nothing was done.
    if (GiveBackSelected(m_session, dids, c.when, c.effect) != ReturnOutcome::Ignored)
        g.RefreshData();
}

// Renews the loan of the current record only, whatever else is marked: with three rows marked, one
// DID is passed on. An unopened or empty list ends the call before the dialog.
void TFrmBorrowManage::btn_XJExecute()
{
    ArchiveGrid& g = m_returns->logic();
    if (!chosenText().contains(QStringLiteral("归还")) || !g.Adq().isOpen() || g.Adq().recordCount() == 0)
        return;
    // The key is taken before the dialog opens, so the renewal applies to the record that was
    // current at the click.
    const QString did = g.Adq().value(QStringLiteral("DID")).toString();
    const ReturnDateChoice c = ShowReturnDateDialog(m_session, 1, QStringLiteral("续借时间"), this);
    // A renewal refused as too early leaves the list as it is; other outcomes reload it.
    if (RenewCurrent(m_session, did, c.renewal) != RenewOutcome::TooEarly)
        g.RefreshData();
}

void TFrmBorrowManage::btn_FindExecute()
{
    if (!chosenText().contains(QStringLiteral("归还")))
        return;
    m_notebook->setCurrentIndex(0);
    const QString condition = ShowLoanConditionDialog(m_session, false, QStringLiteral("归还查询条件选择"), this);
    // Without a condition from the dialog the present list stays. Otherwise the new condition
    // replaces the old one, including filters appended to it.
    if (condition.isEmpty())
        return;
    m_returns->logic().Awhere = ReturnQueryCondition(m_session, condition, m_fonds, m_codeList);
    m_returns->logic().RefreshData();
    showCount();
}

// Writes the number of records to the status bar; if the list is not open, the previous message
// stays.
void TFrmBorrowManage::showCount()
{
    GridDataSet& rows = m_returns->logic().Adq();
    if (rows.isOpen())
        m_status->showMessage(QStringLiteral("归还查询共 %1 条记录.").arg(rows.recordCount()));
}

// Lists the loans for a card number. Blank input is ignored. The condition replaces the current
// one, and the field is emptied and focused again so that the next card can follow at once.
void TFrmBorrowManage::CardEntered()
{
    const QString card = m_card->text().trimmed();
    if (card.isEmpty())
        return;
    m_codeList = LibraryCodeList(m_session);
    m_returns->logic().Awhere = CardCondition(m_session, card, m_fonds, m_codeList);
    m_returns->logic().RefreshData();
    showCount();
    m_card->clear();
    m_card->setFocus();
}

void TFrmBorrowManage::FilterEntered()
{
    ArchiveGrid& g = m_returns->logic();
    // The filter is appended to the condition in force, so filters narrow the list step by step:
    // after A and then B, the rows must satisfy the start condition, A and B. A new query, a card
    // entry or choosing the return node replaces the whole condition.
    g.Awhere += FilterCondition(m_session, g.Tbname(), m_filter->text());
    g.RefreshData();
    showCount();
    m_filter->setFocus();
}

// Reloads the list on view under its present condition. The statistics page, index 2, is not
// reloaded here.
void TFrmBorrowManage::refresh()
{
    if (m_notebook->currentIndex() == 0)
        m_returns->logic().RefreshData();
    else if (m_notebook->currentIndex() == 1)
        m_reminders->logic().RefreshData();
}

void TFrmBorrowManage::saveAs()
{
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || !node->parent())
        return;
    // The export goes by the position of the node, not by its text, so the order of
    // ReturnFunctionNodes must stay returns, reminders, statistics. Case 2 exports the count
    // table, not the loan grid.
    switch (node->parent()->indexOfChild(node)) {
    case 0: ExportGridToFile(*m_returns, {}, QStringLiteral("S_BORROW"), m_session.prompter, m_files); break;
    case 1: ExportGridToFile(*m_reminders, {}, QStringLiteral("S_BORROW"), m_session.prompter, m_files); break;
    case 2: ExportGridToFile(*m_count, {}, QStringLiteral("DataCount"), m_session.prompter, m_files); break;
    default: break;
    }
}

void TFrmBorrowManage::print()
{
    const int pageNo = m_notebook->currentIndex();
    TROVGrid* grid = pageNo == 0 ? m_returns : pageNo == 1 ? m_reminders : nullptr;
    if (!grid)
        return;  // the statistics query is the loan statistics'
    GridDataSet& rows = grid->logic().Adq();
    // The print routine gets the SQL text of the grid's own query, so it works from the condition
    // currently in force and not from the marked rows. A closed or empty list prints nothing.
    if (rows.isOpen() && rows.recordCount() > 0)
        ShowCommonPrintSql(m_session, QStringLiteral("S_BORROW"), rows.sql(), QStringLiteral("2"), &grid->logic(), this);
}

// Opens the settings of the grid belonging to the chosen function node. On a fonds line or with no
// selection the user is told to choose a function first. For statistics the loan grid is the one
// set up, not the count table.
void TFrmBorrowManage::personalSettings()
{
    const QString text = chosenText();
    QTreeWidgetItem* node = m_tree->currentItem();
    if (!node || !node->parent()) {
        m_session.prompter.message(QStringLiteral("系统提示"),
                                   QStringLiteral("请先选择催还、归还或者统计信息,再进行个性设置操作。"),
                                   BoxIcon::Information);
        return;
    }
    if (text.contains(QStringLiteral("催还")))
        m_reminders->ShowPersonalSettings();
    else if (text.contains(QStringLiteral("归还")))
        m_returns->ShowPersonalSettings();
    else if (text.contains(QStringLiteral("统计")))
        m_loans->ShowPersonalSettings();
}

bool ShowBorrowManagement(Session& session, ModuleHost& host, const QString& caption, FileChoice* files,
                          const ModuleRegistry* registry)
{
    // An earlier page is deleted first, so at most one exists at a time. This happens before the
    // new one is built, so a failed opening leaves no page at all. Deleting a null pointer does
    // nothing.
    delete g_instance.data();
    TFrmBorrowManage* form = nullptr;
    try {
        form = new TFrmBorrowManage(session, &host, caption, files);
        form->setRegistry(registry);
    } catch (...) {
        // The form is still null if its constructor threw, and set if setRegistry did; delete
        // handles both. The exception ends here and the caller sees only false.
        delete form;
        return false;
    }
    // A form the host did not dock still belongs to this function and is deleted here.
    if (!host.DockModule(form, form->ActionToolBar1(), {DockTarget::ModuleArea, true})) {
        delete form;
        return false;
    }
    // Recorded only after docking succeeded, so the next call finds a page that was really opened.
    g_instance = form;
    return true;
}

}  // namespace pelor
