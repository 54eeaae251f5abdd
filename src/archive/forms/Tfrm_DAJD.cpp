// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/Tfrm_DAJD.h"

#include "archive/forms/Tfrm_EDitdata.h"
#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/TFrm_CombQuery.h"
#include "controls/forms/Tfrm_UntMhQuery.h"
#include "controls/forms/Tfrm_search.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Messages.h"
#include "core/forms/ActionManager.h"
#include "core/Session.h"
#include "core/UserState.h"

#include <QAction>
#include <QActionGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Shows batches of archive records as a tree beside five grids on three pages, in an appraisal and
// a destroyed variant chosen by m_kind. Choosing a tree node passes through chooseNode to
// AppraisalView, whose DisplayMode and Page then decide in showPages which tabs appear. Commands
// from the tool bar and menus meet in trigger, which mostly acts on the view's CurrentGrid;
// enterGrid sets that grid and adjusts the cut, paste and scope actions to it. The constructor
// must create the grids before the view, the view before the actions, and the tree last.
struct ActionDef {
    const char* name;
    const char* caption;
};

// The tool bars in their order.
const ActionDef kAppraisalActions[] = {
    {"actCLose", "退出"},          {"actScope1", "整个库中检索"}, {"actScope2", "当前项目中检索"}, {"actScope3", "当前盒中检索"},
    {"actScope4", "当前卷中检索"}, {"actScope5", "当前结果中检索"},
    {"actAllData", "全部数据"},      {"actExpired", "过期数据"},
    {"actMarkedData", "标记销毁数据"}, {"actNormalData", "正常数据"}, {"actSearch", "检索"},
    {"act_BJ", "标记"},            {"act_cancelBJ", "取消标记"},    {"actCut", "剪切"},
    {"actPaste", "粘贴"},          {"actPrint", "打印"},            {"act_xhbj", "销毁标记数据"},
    {"act_qcshj", "清除数据"},     {"Actjs", "年度检索"},           {"act_HYDA", "还原到档案库"},
    {"actEdit", "编辑"},           {"actEditBatch", "编辑批次名称"}, {"actFuzzy", "模糊检索"},
    {"actCombined", "综合检索"},
};
// The destroyed variant has no range, marking, cut or paste actions, so a lookup of one of those
// names gives null here. The actScope entries are in both lists and must stay so, since
// buildActions checks actScope1 without a test.
const ActionDef kDestroyedActions[] = {
    {"actCLose", "退出"}, {"actScope1", "整个库中检索"}, {"actScope2", "当前项目中检索"},
    {"actScope3", "当前盒中检索"}, {"actScope4", "当前卷中检索"}, {"actScope5", "当前结果中检索"},
    {"actSearch", "检索"},       {"actEdit", "编辑"},       {"actSave", "保存"},
    {"actPrint", "打印"}, {"act_dhjd", "打回鉴定"},     {"actEditBatch", "编辑批次名称"},
    {"actFuzzy", "模糊检索"}, {"actCombined", "综合检索"},
};

// Builds a captioned grid and hands the new widget back through the grid reference, while the
// returned panel is for the caller to place. Qt's parent chain from owner to panel to grid owns
// everything, so the stored pointer must not be deleted by hand.
QWidget* gridPanel(Session& session, QWidget* owner, const QString& label, const QString& name, TROVGrid*& grid)
{
    auto* panel = new QWidget(owner);
    auto* head = new QLabel(label, panel);
    head->setObjectName(name + QStringLiteral("Label"));
    grid = new TROVGrid(session, panel);
    grid->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(head);
    layout->addWidget(grid, 1);
    return panel;
}

}  // namespace

// Sets up the widgets, the callbacks of the grids and then the view over them. The lambdas read
// m_view and m_gridMenu when they run, not when they are created, which lets them be installed
// before either exists.
Tfrm_DAJD::Tfrm_DAJD(Session& session, AppraisalView::Kind kind, ModuleHost* host, const ModuleRegistry* registry,
                     const QString& caption, QWidget* parent)
    : QWidget(parent), m_session(session), m_kind(kind), m_host(host), m_registry(registry), m_caption(caption)
{
    const bool destroyed = kind == AppraisalView::Kind::Destroyed;
    setObjectName(destroyed ? QStringLiteral("frm_DAXH") : QStringLiteral("frm_DAJD"));
    setWindowTitle(QStringLiteral("档案鉴定"));
    m_bar = new QToolBar(this);
    m_bar->setObjectName(QStringLiteral("ToolBar1"));

    auto* split = new QSplitter(Qt::Horizontal, this);
    auto* box = new QGroupBox(destroyed ? QStringLiteral("销毁库") : QStringLiteral("鉴定库"), split);
    box->setObjectName(QStringLiteral("GroupBox1"));
    m_tree = new QTreeWidget(box);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(m_tree);

    m_pages = new QTabWidget(split);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    // Takes 1-based grid numbers and stores each grid at the number minus one: 3 and 4 give
    // ROVGrid3 and ROVGrid4 in m_grids[2] and m_grids[3]. A second number of 0 means a page with
    // one grid.
    auto makePage = [&](const QString& caption, const QString& top, int a, const QString& bottom, int b) {
        auto* page = new QSplitter(Qt::Vertical);
        page->addWidget(gridPanel(session, page, top, QStringLiteral("ROVGrid%1").arg(a), m_grids[a - 1]));
        if (b)
            page->addWidget(gridPanel(session, page, bottom, QStringLiteral("ROVGrid%1").arg(b), m_grids[b - 1]));
        m_pages->addTab(page, caption);
        return page;
    };
    m_pageWidgets[0] = makePage(QStringLiteral("项目<-->案卷"), QStringLiteral("项目"), 1, QStringLiteral("项目内案卷"), 2);
    m_pageWidgets[1] = makePage(QStringLiteral("案卷<-->文件"), QStringLiteral("案卷"), 3, QStringLiteral("案卷内文件"), 4);
    m_pageWidgets[2] = makePage(QStringLiteral("<-文件->"), QStringLiteral("文件"), 5, QString(), 0);
    split->setStretchFactor(1, 4);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);

    std::array<ArchiveGrid*, 5> logic{};
    for (int i = 0; i < 5; ++i) {
        logic[i] = &m_grids[i]->logic();
        TROVGrid* g = m_grids[i];
        // Refuses new rows. The message alone would not stop the append; throwing GridAbort before
        // it begins does.
        g->logic().ondbbeforeappend = [this](ArchiveGrid&) {
            MsgInfo(m_session.prompter, QStringLiteral("此模块不能新增条目"));
            throw GridAbort{};
        };
        g->drawColumnCell = [this, g](QPainter* p, const QRect& r, int) { paintState(g, p, r); };
        // A mouse press makes the grid current, so the next command from the tool bar acts on the
        // grid last pressed.
        g->logic().Ongrdmousedown = [this](ArchiveGrid& a) { enterGrid(a); };
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            // Entering the grid first lets the menu open with cut and paste already set for it.
            enterGrid(g->logic());
            m_gridMenu->popup(g->mapToGlobal(at));
        });
        g->logic().Ondbafterscroll = [this, g](ArchiveGrid& a) {
            // Just the destroyed view shows a row hint, renewed each time the current row changes.
            if (m_kind == AppraisalView::Kind::Destroyed)
                g->setToolTip(m_view->RowHint(a));
        };
        const TCurrentUser& u = StateOf(session).CurrentUser;
        g->logic().Auser = u.UserCode;
    }
    // Needs all five logic pointers, in grid number order, and must exist before buildActions,
    // whose last step enters a grid through it.
    m_view = std::make_unique<AppraisalView>(session, kind, logic);
    buildActions();
    // Connected before the tabs are hidden below, so a change of page caused by that also reaches
    // the view.
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        m_view->ShowPage(index == 0 ? AppraisalPage::Projects : index == 1 ? AppraisalPage::Volumes : AppraisalPage::Files);
    });
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { chooseNode(item); });
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_tree, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { m_treeMenu->popup(m_tree->mapToGlobal(at)); });
    // The volume page opens first; the others show once a node's mode asks for them.
    m_pages->setTabVisible(0, false);
    m_pages->setTabVisible(2, false);
    m_pages->setCurrentIndex(1);
    // Comes last, when the view and the tree's handler are ready for a choice.
    buildTree();
}

Tfrm_DAJD::~Tfrm_DAJD() = default;

// Creates the actions of the chosen variant, registers them in m_actions by name, and spreads them
// over the tool bar, the menus and the two exclusive groups. All lookups through action() depend
// on this having run.
void Tfrm_DAJD::buildActions()
{
    const bool destroyed = m_kind == AppraisalView::Kind::Destroyed;
    auto* range = new QActionGroup(this);
    auto* scopes = new QActionGroup(this);
    auto add = [&](const ActionDef& d) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        const QString name = QLatin1String(d.name);
        a->setObjectName(name);
        m_actions.insert(name, a);
        // Three of the four range actions are recognised by the ending "Data"; actExpired lacks it
        // and is named separately. A new action whose name ends in "Data" would join this
        // exclusive group and become checkable.
        if (name.endsWith(QLatin1String("Data")) || name == QLatin1String("actExpired")) {
            a->setCheckable(true);
            range->addAction(a);
        }
        // The scopes form a group of their own, so one range and one scope can be checked at the
        // same time.
        if (name.startsWith(QLatin1String("actScope"))) {
            a->setCheckable(true);
            scopes->addAction(a);
        }
        // The batch's renaming lives on the tree popup; the fuzzy and combined searches on the
        // main menu's 检索 category.
        if (name == QLatin1String("actFuzzy") || name == QLatin1String("actCombined"))
            SetActionCategory(a, QStringLiteral("检索(&S)"));
        else if (name != QLatin1String("actEditBatch"))
            m_bar->addAction(a);
        connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
    };
    if (destroyed)
        for (const ActionDef& d : kDestroyedActions)
            add(d);
    else
        for (const ActionDef& d : kAppraisalActions)
            add(d);
    // The destroyed variant has no such action, hence the test.
    if (QAction* all = action(QStringLiteral("actAllData")))
        all->setChecked(true);
    action(QStringLiteral("actScope1"))->setChecked(true);
    m_treeMenu = new QMenu(this);
    m_treeMenu->setObjectName(QStringLiteral("PopupMenu2"));
    // Clearing is offered in the appraisal variant alone, as the other list does not define it.
    if (!destroyed)
        m_treeMenu->addAction(action(QStringLiteral("act_qcshj")));
    m_treeMenu->addAction(action(QStringLiteral("actEditBatch")));
    // The grids' popup: the destroyed view shares the tree's.
    m_gridMenu = destroyed ? m_treeMenu : new QMenu(this);
    m_gridMenu->setObjectName(destroyed ? QStringLiteral("PopupMenu2") : QStringLiteral("PopupMenu1"));
    if (!destroyed)
        for (const char* name : {"act_BJ", "act_cancelBJ", "actEdit", "actCut", "actPaste"})
            m_gridMenu->addAction(action(QLatin1String(name)));
    // Starts with grid 3, the upper grid of the volume page that opens first, so CurrentGrid is
    // set before any click.
    enterGrid(m_grids[2]->logic());
}

// Makes a grid the target of later commands and fits the actions to it. It is also called again
// after cutting, because whether paste is enabled depends on the view's CutDids at this moment.
void Tfrm_DAJD::enterGrid(ArchiveGrid& grid)
{
    m_view->CurrentGrid = &grid;
    // 剪切 from the volume page's files; 粘贴 into its volumes or beside its files once files are cut.
    const bool files = &grid == &m_grids[3]->logic(), volumes = &grid == &m_grids[2]->logic();
    if (QAction* cut = action(QStringLiteral("actCut")))
        cut->setEnabled(files);
    if (QAction* paste = action(QStringLiteral("actPaste")))
        paste->setEnabled((files || volumes) && !m_view->CutDids.isEmpty());
    // The scopes a grid offers: every grid the whole batch and the current result; the child grids
    // (2 and 4) also their parent's scope by the mode; the checked one is the grid's own.
    const int n = m_view->GridNumber(grid);
    const QString mode = m_view->DisplayMode;
    const bool child = n == 2 || n == 4;
    // The three entries stand for actScope2, actScope3 and actScope4 in that order. Grid 4 in mode
    // "01" shows actScope4 and hides the other two, grid 2 in mode "11" shows actScope2, and grids
    // 1, 3 and 5 show none of them.
    const bool inParent[3] = {child && (mode == QLatin1String("11") || mode == QLatin1String("10")),
                              child && mode == QLatin1String("00"), child && mode == QLatin1String("01")};
    for (int i = 0; i < 3; ++i)
        if (QAction* a = action(QStringLiteral("actScope%1").arg(i + 2)))
            a->setVisible(inParent[i]);
    if (n > 0) {
        const int scope = m_view->Scopes[n - 1];
        // Turns the stored scope back into its action, the reverse of the table in trigger. Scope
        // 3 has two actions: mode "00" checks actScope3, another mode actScope4. Checking from
        // code does not emit triggered, so the stored scope is not written again.
        const QString checked = scope == 1   ? QStringLiteral("actScope1")
                                : scope == 4 ? QStringLiteral("actScope5")
                                : scope == 2 ? QStringLiteral("actScope2")
                                : mode == QLatin1String("00") ? QStringLiteral("actScope3")
                                                              : QStringLiteral("actScope4");
        if (QAction* a = action(checked))
            a->setChecked(true);
    }
}

// Rebuilds both levels of the tree from the batches of the user's fonds. Signals stay blocked so
// that clearing and filling don't run chooseNode on half-built nodes. If LoadBatchTree returns no
// value, the tree is left empty.
void Tfrm_DAJD::buildTree()
{
    m_tree->blockSignals(true);
    m_tree->clear();
    const auto types = LoadBatchTree(m_session, StateOf(m_session).CurrentUser.QZH);
    if (types) {
        for (const BatchNode& type : *types) {
            auto* top = new QTreeWidgetItem(m_tree, {type.caption});
            // The four roles hold the number, type code, fonds and condition, in the same layout
            // for types and batches. chooseNode reads them back by the same offsets, so both
            // places must change together.
            top->setData(0, Qt::UserRole, QVariant::fromValue(type.did));
            top->setData(0, Qt::UserRole + 1, type.typeCode);
            top->setData(0, Qt::UserRole + 2, type.fonds);
            top->setData(0, Qt::UserRole + 3, type.condition);
            for (const BatchNode& b : type.batches) {
                auto* n = new QTreeWidgetItem(top, {b.caption});
                n->setData(0, Qt::UserRole, b.did);
                n->setData(0, Qt::UserRole + 1, b.typeCode);
                n->setData(0, Qt::UserRole + 2, b.fonds);
                n->setData(0, Qt::UserRole + 3, b.condition);
            }
        }
    }
    m_tree->expandAll();
    // Leaves no node current, so the user's next click counts as a change even on the node chosen
    // before the rebuild.
    m_tree->setCurrentItem(nullptr);
    m_tree->blockSignals(false);
}

// Puts a BatchNode together again from the item's roles and hands it to the view; its list of
// batches stays empty. The pages are adjusted only when the view accepts the node.
void Tfrm_DAJD::chooseNode(QTreeWidgetItem* item)
{
    if (!item)
        return;
    BatchNode n;
    n.did = item->data(0, Qt::UserRole).toInt();
    n.typeCode = item->data(0, Qt::UserRole + 1).toInt();
    n.fonds = item->data(0, Qt::UserRole + 2).toString();
    n.condition = item->data(0, Qt::UserRole + 3).toString();
    n.caption = item->text(0);
    if (m_view->ChooseNode(n))
        showPages();
}

// Brings the tabs in line with the view's mode and page. The view has already settled its page, so
// signals are blocked; otherwise hiding a tab or setting the index would call ShowPage again.
void Tfrm_DAJD::showPages()
{
    const auto shown = AppraisalView::PagesOf(m_view->DisplayMode);
    const AppraisalPage page = m_view->Page;
    m_pages->blockSignals(true);
    m_pages->setTabText(0, AppraisalView::ProjectPageCaption(m_view->DisplayMode));
    for (int i = 0; i < 3; ++i)
        m_pages->setTabVisible(i, shown[i]);
    m_pages->setCurrentIndex(page == AppraisalPage::Projects ? 0 : page == AppraisalPage::Volumes ? 1 : 2);
    m_pages->blockSignals(false);
    // Asks for a repaint of the grids, so the row colours follow the newly chosen node.
    for (TROVGrid* g : m_grids)
        g->viewport()->update();
}

void Tfrm_DAJD::renameBatch()
{
    QTreeWidgetItem* item = m_tree->currentItem();
    // Batches carry negative numbers, which is how they are told from the type nodes above them:
    // -5 goes on to the renaming, 0 or 12 ends here.
    if (!item || item->data(0, Qt::UserRole).toInt() >= 0)
        return;
    const std::optional<QString> name =
        m_session.prompter.input(QStringLiteral("批次名称"), QStringLiteral("请输入新的批次名称"), QString());
    // A dismissed input has no value and an empty one is no name; both leave the batch as it was.
    if (!name || name->isEmpty())
        return;
    // The rebuild deletes all items, so item must not be used after it.
    if (RenameBatch(m_session, item->data(0, Qt::UserRole).toInt(), *name))
        buildTree();
}

// Asks for a condition with one of three dialogs and applies it to the current grid. The dialogs
// need the table name of an open dataset, so nothing is shown without one.
void Tfrm_DAJD::search(SearchKind kind)
{
    ArchiveGrid* g = m_view->CurrentGrid;
    if (!g || !g->Adq().isOpen())
        return;
    QString condition, scope;
    bool answered = false;
    switch (kind) {
    case SearchKind::General:
        answered = ShowSearchDialog(m_session, g->Tbname(), condition, scope, nullptr, this);
        break;
    case SearchKind::Fuzzy:
        answered = ShowFuzzyQuery(m_session, condition, g->Tbname(), QString(), false, false);
        break;
    case SearchKind::Combined:
        answered = ShowCombinedQuery(m_session, condition, g->Tbname(), QString(), false);
        break;
    }
    // A blank condition and "1=1" restrict nothing, so they are treated like a cancelled dialog
    // and the grid keeps its rows.
    const QString c = condition.trimmed();
    if (!answered || c.isEmpty() || c == QLatin1String("1=1"))
        return;
    // Just the general dialog fills in scope; for the other two kinds it stays empty. The files
    // are detached before the search is applied below.
    if (kind == SearchKind::General && scope == QLatin1String("All"))
        m_view->DetachFiles();
    // After a search on the volume page's file grid the destroyed view keeps its destroyed files.
    if (m_kind == AppraisalView::Kind::Destroyed && g == &m_grids[3]->logic()) {
        g->Awhere = QStringLiteral(" STATUS=1 ");
        g->RefreshData();
        return;
    }
    m_view->ApplySearch(*g, condition);
}

// Runs the command belonging to an action's object name. A name without a branch does nothing, so
// a new entry in the action lists needs one here too.
void Tfrm_DAJD::trigger(const QString& name)
{
    AppraisalView& v = *m_view;
    Prompter& p = m_session.prompter;
    if (name == QLatin1String("actCLose")) {
        // Deletion waits for the event loop, because this code runs inside a signal of an action
        // that the form owns.
        deleteLater();
    } else if (name == QLatin1String("actAllData")) {
        v.ChooseRange(AppraisalRange::All);
    } else if (name == QLatin1String("actExpired")) {
        v.ChooseRange(AppraisalRange::Expired);
    } else if (name == QLatin1String("actMarkedData")) {
        v.ChooseRange(AppraisalRange::Marked);
    } else if (name == QLatin1String("actNormalData")) {
        v.ChooseRange(AppraisalRange::Normal);
    } else if (name == QLatin1String("act_BJ")) {
        v.Mark(true);
    } else if (name == QLatin1String("act_cancelBJ")) {
        v.Mark(false);
    } else if (name == QLatin1String("actCut")) {
        v.Cut();
        // Entering the file grid again makes enterGrid look at CutDids once more, which enables
        // paste as soon as something has been cut.
        enterGrid(m_grids[3]->logic());
    } else if (name == QLatin1String("actPaste")) {
        v.Paste();
        // Stays off until enterGrid next finds cut files.
        action(QStringLiteral("actPaste"))->setEnabled(false);
    } else if (name == QLatin1String("actPrint")) {
        if (v.CurrentGrid && v.CurrentGrid->Adq().isOpen())
            ShowCommonPrint(m_session, v.CurrentGrid->Tbname(), *v.CurrentGrid, QStringLiteral("0"), true, this);
    } else if (name == QLatin1String("act_xhbj")) {
        v.Destroy();
    } else if (name == QLatin1String("act_qcshj")) {
        // The tree is reloaded only when Clear reports success, since the batches it lists may
        // have changed.
        if (v.Clear())
            buildTree();
    } else if (name == QLatin1String("act_HYDA")) {
        v.Restore();
    } else if (name == QLatin1String("Actjs")) {
        // At type code -99 the year is not even asked for.
        if (v.TypeCode == -99)
            return;
        const std::optional<QString> year = p.input(QStringLiteral("年度"), QStringLiteral("请输入要检索的年度"), QString());
        if (year)
            v.SearchYear(*year);
    } else if (name == QLatin1String("actEditBatch")) {
        renameBatch();
    } else if (name == QLatin1String("act_dhjd")) {
        v.SendBack();
    } else if (name.startsWith(QLatin1String("actScope"))) {
        // 当前盒中检索 and 当前卷中检索 are one scope, by the mode.
        static const int scopeOf[] = {1, 2, 3, 3, 4};
        if (v.CurrentGrid && v.GridNumber(*v.CurrentGrid) > 0)
            v.Scopes[v.GridNumber(*v.CurrentGrid) - 1] = scopeOf[name.right(1).toInt() - 1];
    } else if (name == QLatin1String("actSave")) {
        // 保存: the current row put into edit and posted through the grid's save steps.
        if (v.CurrentGrid && v.CurrentGrid->Adq().isOpen() && !v.CurrentGrid->Adq().isEmpty()) {
            // Posting needs the row in edit state, so edit comes first even if no cell was
            // changed.
            v.CurrentGrid->Adq().edit();
            v.CurrentGrid->Adq().post();
        }
    } else if (name == QLatin1String("actSearch")) {
        search(SearchKind::General);
    } else if (name == QLatin1String("actFuzzy")) {
        search(SearchKind::Fuzzy);
    } else if (name == QLatin1String("actCombined")) {
        search(SearchKind::Combined);
    } else if (name == QLatin1String("actEdit")) {
        // The editor works on the current row, so the dataset must be open and hold at least one.
        if (v.CurrentGrid && v.CurrentGrid->Adq().isOpen() && !v.CurrentGrid->Adq().isEmpty())
            ShowRecordEditor(m_session, *v.CurrentGrid, RecordEditorLinks{m_caption, {}, {}}, RecordEditorWindowLinks{m_registry, m_host}, this);
    }
}

// Tints a cell with the colour the view gives its row. Marked rows and rows without a colour are
// left as drawn, and a negative record number means there is no row to colour.
void Tfrm_DAJD::paintState(TROVGrid* grid, QPainter* painter, const QRect& rect)
{
    GridDataSet& q = grid->logic().Adq();
    const int shown = q.activeRecord();
    if (shown < 0 || grid->logic().Marks().isMarked(shown))
        return;
    const std::optional<unsigned> rgb = m_view->RowColour(grid->logic(), shown);
    if (!rgb)
        return;
    // The painter is shared with the rest of the grid's drawing, so its composition mode has to be
    // put back afterwards.
    painter->save();
    // Multiplying lets the tint go over a finished cell: a white background (255) takes on the
    // full colour, while black text (0) stays black and readable.
    painter->setCompositionMode(QPainter::CompositionMode_Multiply);
    painter->fillRect(rect, QColor::fromRgb(*rgb));
    painter->restore();
}

}  // namespace pelor
