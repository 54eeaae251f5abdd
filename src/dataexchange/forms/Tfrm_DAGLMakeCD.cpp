// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/Tfrm_DAGLMakeCD.h"

#include "core/EFileRights.h"
#include "core/OperLog.h"
#include "dataexchange/forms/TfrmConfirmExprot.h"
#include "dataexchange/forms/Tfrm_cdProgress.h"
#include "efiles/store/FetchEFile.h"

#include "archive/forms/Tfrm_EDitdata.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "controls/forms/tPeLorDicTree.h"
#include "controls/grid/GridDataSet.h"
#include "core/FunctionRights.h"
#include "core/Messages.h"
#include "core/Query.h"
#include "core/RowFilter.h"
#include "core/UserState.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Shows a directory tree beside project, volume and file grids and adds the records they select to
// a disc through AddToDisc. Picking a node leads to RovChange, which sets the tables, links and
// limits and loads the topmost visible grid. Range and class choices then pass through m_filters,
// which works out new limits for reload, while a search changes the current grid's condition
// directly. m_current is the grid that the actions work on and is null while none is chosen.
// HandOver must supply the work file and the export folder before records are added.
const QString kSeeAll = QStringLiteral("查看所有部门数据");

// Builds one captioned grid and hands the label and the grid back through the reference
// parameters. The label is placed by hand inside the header, outside any layout, so whoever
// changes its text must also resize it.
QWidget* gridPanel(Session& session, QWidget* owner, const char* panelName, const char* labelName,
                   const char* gridName, QLabel*& label, TROVGrid*& grid)
{
    auto* panel = new QWidget(owner);
    panel->setObjectName(QLatin1String(panelName));
    auto* header = new QWidget(panel);
    header->setFixedHeight(22);
    label = new QLabel(header);
    label->setObjectName(QLatin1String(labelName));
    label->move(5, 3);
    grid = new TROVGrid(session, panel);
    grid->setObjectName(QLatin1String(gridName));
    grid->setLinkControl(header);
    grid->setLabelExist(label);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
    return panel;
}

// Divides the splitter by share: a height of 600 with 0.4 gives 240 and 360. A splitter not laid
// out yet may report almost nothing, so at least 100 is assumed, giving 40 and 60; QSplitter
// scales such sizes to the real space, so the proportion is kept.
void setSplit(QSplitter* split, double firstShare)
{
    const int total = split->orientation() == Qt::Vertical ? split->height() : split->width();
    const int size = qMax(total, 100);
    const int first = int(size * firstShare);
    split->setSizes({first, size - first});
}

}  // namespace

Tfrm_DAGLMakeCD::Tfrm_DAGLMakeCD(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_filters(session.dialect())
{
    setObjectName(QStringLiteral("frm_DAGLMakeCD"));
    setWindowTitle(QStringLiteral("\\"));
    // The tool bar comes first: buildPanels puts it into the layout and buildActions fills it.
    ActionToolBar1 = ModuleToolBar(this, "ActionToolBar1");
    buildPanels();
    buildActions();
    PageControl3->setCurrentIndex(0);
}

Tfrm_DAGLMakeCD::~Tfrm_DAGLMakeCD()
{
    // The hook captures this form, while the grids are child widgets destroyed only after this
    // body has run. It is cleared first so that nothing can call back into a half-destroyed form,
    // and the data is closed before the work file is deleted.
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        g->logic().ondbbeforeappend = nullptr;
        g->logic().CloseData();
    }
    // The working database is the browser's own.
    if (!m_workFile.isEmpty())
        QFile::remove(m_workFile);
}

// Passes ownership of the work file to this form. Before the call m_workFile is empty, and the
// destructor then has nothing to remove.
void Tfrm_DAGLMakeCD::HandOver(const QString& connection, const QString& workFile, const QString& exportDir,
                               double capacity)
{
    m_connection = connection;
    m_workFile = workFile;
    m_exportDir = exportDir;
    m_capacity = capacity;
}

void Tfrm_DAGLMakeCD::buildPanels()
{
    auto* body = new QSplitter(this);
    PageControl3 = new QTabWidget(body);
    PageControl3->setObjectName(QStringLiteral("PageControl3"));
    auto* treePage = new QWidget(PageControl3);
    treePage->setObjectName(QStringLiteral("TabSheet8"));
    tPeLorDicTree1 = new tPeLorDicTree(treePage);
    tPeLorDicTree1->setObjectName(QStringLiteral("tPeLorDicTree1"));
    tPeLorDicTree1->setConnecttion(&m_session);
    (new QVBoxLayout(treePage))->addWidget(tPeLorDicTree1);
    auto* classPage = new QWidget(PageControl3);
    classPage->setObjectName(QStringLiteral("TabSheet9"));
    PeLorcattree1 = new TPeLorcattree(classPage);
    PeLorcattree1->setObjectName(QStringLiteral("PeLorcattree1"));
    PeLorcattree1->setConnecttion(&m_session);
    (new QVBoxLayout(classPage))->addWidget(PeLorcattree1);
    PageControl3->addTab(treePage, QStringLiteral("目录树"));
    PageControl3->addTab(classPage, QStringLiteral("分类表"));
    // The class tab stays hidden until RovChange meets a data type that has a class table.
    PageControl3->setTabVisible(1, false);

    // Two nested splitters: the project panel lies above m_spl3, which holds the volume and file
    // panels. RovChange hides panels and turns m_spl3 to suit the node, so the widgets are built
    // only once.
    m_spl4 = new QSplitter(Qt::Vertical, body);
    PanelPro = gridPanel(m_session, m_spl4, "PanelPro", "LabelPro", "ROVGridPro", LabelPro, ROVGridPro);
    m_spl3 = new QSplitter(Qt::Horizontal, m_spl4);
    PanelVol = gridPanel(m_session, m_spl3, "PanelVol", "LabelVol", "ROVGridVol", LabelVol, ROVGridVol);
    PanelFile = gridPanel(m_session, m_spl3, "PanelFile", "LabelFile", "ROVGridFile", LabelFile, ROVGridFile);
    m_spl3->addWidget(PanelVol);
    m_spl3->addWidget(PanelFile);
    m_spl4->addWidget(PanelPro);
    m_spl4->addWidget(m_spl3);
    body->addWidget(PageControl3);
    body->addWidget(m_spl4);
    body->setStretchFactor(1, 1);
    body->setSizes({220, 780});
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ActionToolBar1);
    layout->addWidget(body, 1);
    layout->addWidget(StatusBar1);

    // The tree's signals divide the work: RovChange loads the grids for a node, treeChanged clears
    // them at a top-level node, and treeExpanded fills in children on demand.
    connect(tPeLorDicTree1, &tPeLorDicTree::OnRovChange, this, &Tfrm_DAGLMakeCD::RovChange);
    connect(tPeLorDicTree1, &tPeLorDicTree::OnChange, this, &Tfrm_DAGLMakeCD::treeChanged);
    connect(tPeLorDicTree1, &QTreeWidget::itemExpanded, this, &Tfrm_DAGLMakeCD::treeExpanded);
    connect(PeLorcattree1, &TPeLorcattree::Oncatchange, this, [this](const QString& code, const QString&) { catchange(code); });
    connect(PageControl3, &QTabWidget::currentChanged, this, &Tfrm_DAGLMakeCD::pageChanged);

    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        ArchiveGrid& l = g->logic();
        l.SetCon(&m_session.db());
        l.MaxShow = 50;
        // Read-only is set in both flags and also answered by the OnIsReadOnly hook, the same for
        // all three grids.
        l.ActualReadOnly = true;
        l.interfaceReadOnly = true;
        l.CanAppend = false;
        l.OnIsReadOnly = [](ArchiveGrid&) { return true; };
        // The browser never adds a row.
        l.ondbbeforeappend = [this](ArchiveGrid&) {
            // The exception is what ends the append; the message alone would let it go on.
            MsgInfo(m_session.prompter, QStringLiteral("您没有权限增加条目，请与管理员联系"));
            throw GridAbort{};
        };
        // The filter catches focus gained by keyboard as well, which the click handlers below
        // would miss.
        g->installEventFilter(this);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QAbstractItemView::clicked, this, [this, g] { cellClicked(g); });
        // enterGrid has to come first: it makes this grid current and updates actDetail, and
        // trigger() does nothing on a disabled action.
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            enterGrid(g);
            action("actDetail")->trigger();
        });
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            enterGrid(g);
            // For a scroll area the requested position is in viewport coordinates, so the viewport
            // does the mapping, not the grid.
            PopupMenu1->popup(g->viewport()->mapToGlobal(at));
        });
    }
}

void Tfrm_DAGLMakeCD::buildActions()
{
    // Each action becomes a child of the form under its object name, which is how action() finds
    // it later. With onBar false it is created without a tool button, for menus or for lookup by
    // name.
    auto add = [this](const char* name, const QString& text, bool onBar) {
        auto* a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (onBar)
            ActionToolBar1->addAction(a);
        return a;
    };
    connect(add("actExit", QStringLiteral("退出(&U)"), true), &QAction::triggered, this, &Tfrm_DAGLMakeCD::Exit);
    QAction* range = add("actDataRange", QStringLiteral("数据范围(&O)"), true);
    auto* rangeMenu = new QMenu(this);
    rangeMenu->setObjectName(QStringLiteral("RangeMenu"));
    // The group is exclusive, so the three ranges behave like radio buttons.
    auto* group = new QActionGroup(this);
    const struct { const char* name; const char* text; DataRange range; } ranges[] = {
        {"actAllBM", "所有部门数据(&X)", DataRange::AllDepartments},
        {"actBM", "本部门数据(&Y)", DataRange::OwnDepartment},
        {"actBR", "本人数据(&Z)", DataRange::Own}};
    for (const auto& r : ranges) {
        QAction* a = add(r.name, QString::fromUtf8(r.text), false);
        a->setCheckable(true);
        group->addAction(a);
        rangeMenu->addAction(a);
        // Copied by value because the ranges array ends with this method while the lambda lives
        // on.
        const DataRange which = r.range;
        connect(a, &QAction::triggered, this, [this, which] { actDataRangeExecute(which); });
    }
    // setChecked does not emit triggered, so the starting choice does not run actDataRangeExecute.
    action("actAllBM")->setChecked(true);
    range->setMenu(rangeMenu);
    // The range action has no handler of its own; with InstantPopup a click anywhere on its button
    // opens the menu.
    if (auto* button = qobject_cast<QToolButton*>(ActionToolBar1->widgetForAction(range)))
        button->setPopupMode(QToolButton::InstantPopup);
    QAction* addToCd = add("actAddToCD", QStringLiteral("加入光盘(&Z)"), true);
    connect(addToCd, &QAction::triggered, this, &Tfrm_DAGLMakeCD::AddToCDExecute);
    QAction* search = add("actSearch", QStringLiteral("检索"), true);
    connect(search, &QAction::triggered, this, &Tfrm_DAGLMakeCD::Search);

    // The main window's menus from the actions with a category; tag 1 goes beneath the one before.
    QAction* print = add("actPrint", QStringLiteral("打印"), false);
    print->setProperty("category", QStringLiteral("操作(&O)"));
    QAction* addMenu = add("actAddToCDMenu", QStringLiteral("加入光盘"), false);
    addMenu->setProperty("category", QStringLiteral("操作(&O)"));
    connect(addMenu, &QAction::triggered, this, &Tfrm_DAGLMakeCD::AddToCDExecute);
    // A second action for the main menu that shares rangeMenu, so both places show the same
    // checked range.
    QAction* rangeItem = add("actDataRangeMenu", QStringLiteral("数据范围"), false);
    rangeItem->setProperty("category", QStringLiteral("检索(&S)"));
    rangeItem->setMenu(rangeMenu);
    for (const char* name : {"actAllBM", "actBM", "actBR"}) {
        action(name)->setProperty("category", QStringLiteral("检索(&S)"));
        action(name)->setProperty("tag", 1);
    }
    search->setProperty("category", QStringLiteral("检索(&S)"));
    // A current grid is not enough: its dataset must be open too, since RovChange and treeChanged
    // close grids.
    connect(print, &QAction::triggered, this, [this] {
        if (m_current && m_current->logic().Adq().isOpen())
            ShowCommonPrint(m_session, m_current->logic().Tbname(), m_current->logic(), QStringLiteral("0"), true, this);
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    QAction* edit = add("actDetail", QStringLiteral("编辑"), false);
    connect(edit, &QAction::triggered, this, [this] {
        if (m_current && m_current->logic().Adq().isOpen())
            ShowRecordEditor(m_session, m_current->logic(), {}, {}, this);
    });
    QAction* append = add("actadd", QStringLiteral("增加"), false);
    QAction* remove = add("actdel", QStringLiteral("删除"), false);
    // UpdateActions does not touch these two, so they stay disabled whichever grid is current.
    append->setEnabled(false);
    remove->setEnabled(false);
    QAction* all = add("actSelAll", QStringLiteral("全选"), false);
    connect(all, &QAction::triggered, this, [this] {
        if (m_current)
            m_current->SelectAll();
    });
    QAction* refresh = add("actRefresh", QStringLiteral("刷新"), false);
    connect(refresh, &QAction::triggered, this, [this] {
        if (m_current)
            m_current->logic().LoadData();
    });
    for (QAction* a : {edit, append, remove, all, refresh})
        PopupMenu1->addAction(a);
    // Checked again on each opening, because a grid may have been opened or closed since the last
    // update.
    connect(PopupMenu1, &QMenu::aboutToShow, this, &Tfrm_DAGLMakeCD::UpdateActions);
    // Must follow the creation of all actions: UpdateActions uses the result of action() without a
    // null check.
    UpdateActions();
}

// Searches the form's children by object name and gives null for an unknown one. Callers use the
// result directly, so a name changed in buildActions has to be changed at every lookup too.
QAction* Tfrm_DAGLMakeCD::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void Tfrm_DAGLMakeCD::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The setup runs on the first show only. Showing the form again keeps the tree, the grids and
    // the last search.
    if (m_shown)
        return;
    m_shown = true;
    m_lastSearch.clear();
    ApplySkin(true, this, ActionToolBar1);
    // -1 means that no data type is chosen; pageChanged tests for it before loading the class
    // tree.
    m_typeCode = -1;
    PeLorcattree1->setDalxcode(-1);
    const TCurrentUser& user = StateOf(m_session).CurrentUser;
    tPeLorDicTree1->HasMenu = HasFunctionRight(m_session, user.DID, QStringLiteral("目录树操作"), kAnyLibrary);
    tPeLorDicTree1->RovVolType = 0;
    // Users whose role text names the multi-fonds administrator get no fonds code here. For others
    // the code is enclosed in commas, so J01 becomes ,J01, with a separator on both sides.
    tPeLorDicTree1->Qzh = user.RoleText.contains(QStringLiteral("(多全宗管理员)"))
                              ? QString()
                              : QLatin1Char(',') + user.QZH + QLatin1Char(',');
    tPeLorDicTree1->UserDid = user.DID.toInt();
    // The fonds code goes into the SQL through the dialect's textLiteral, not as raw text. A user
    // without a code gets the same STATUS and ATTR conditions without the QZH part.
    tPeLorDicTree1->RovLimit = user.QZH.isEmpty()
                                   ? QStringLiteral(" STATUS=0 AND ATTR=0 ")
                                   : QStringLiteral("QZH=") + m_session.dialect().textLiteral(user.QZH)
                                         + QStringLiteral(" AND STATUS=0 AND ATTR=0 ");
    // Loaded last, once the menu right, the user and the limit have been set on the tree.
    tPeLorDicTree1->LoadTree();
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        g->logic().Auser = user.UserCode;
        g->logic().BMID = user.BMID;
    }
    UpdateActions();
}

// The row condition of the current user for one table. When BuildRowFilter yields none or a blank
// one, 1=1 stands in, so callers always get a complete condition. It passes on whether actAllBM is
// enabled, so RovChange has to set that before calling here.
QString Tfrm_DAGLMakeCD::rowFilter(const QString& table) const
{
    QString filter;
    const int userDid = StateOf(m_session).CurrentUser.DID.toInt();
    if (!BuildRowFilter(const_cast<Session&>(m_session), userDid, table, filter, QStringLiteral("0"),
                        action("actAllBM")->isEnabled())
        || filter.trimmed().isEmpty())
        return QStringLiteral("1=1");
    return filter;
}

// Makes Awhere equal to Alimit in all three grids. That equality is the sign for "no search in
// force" which Search and recordSource test, so setting limits also drops any search.
void Tfrm_DAGLMakeCD::setLimits(const DiscGridLimits& l)
{
    ROVGridPro->logic().Alimit = l.project;
    ROVGridVol->logic().Alimit = l.volume;
    ROVGridFile->logic().Alimit = l.file;
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile})
        g->logic().Awhere = g->logic().Alimit;
}

void Tfrm_DAGLMakeCD::RovChange(const QString& mode, const QString&, const QString& awhere, const QString& fonds,
                                int code)
{
    m_fonds = fonds;
    // All three are closed and unlinked, not just those the new node uses: a link left from the
    // last node would tie a grid to a master that no longer belongs to it.
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        g->logic().CloseData();
        g->logic().Awhere.clear();
        g->logic().ParentGrid = nullptr;
        g->logic().SonGrid = nullptr;
    }
    const TCurrentUser& user = StateOf(m_session).CurrentUser;
    // The right is asked for this data type, so the choice of all departments can come and go from
    // node to node. Without it the checked range moves to the own department.
    const bool seeAll = HasFunctionRight(m_session, user.DID, kSeeAll, code);
    action("actAllBM")->setEnabled(seeAll);
    if (seeAll) {
        action("actAllBM")->setChecked(true);
    } else {
        action("actAllBM")->setChecked(false);
        action("actBM")->setEnabled(true);
        action("actBM")->setChecked(true);
    }
    StatusBar1->clearMessage();
    m_typeCode = code;
    int glms = 0;
    bool classTable = false;
    {
        Query q(m_session.db());
        // If the type has no row, the defaults stand: no class tab and a GLMS of 0.
        if (q.open(QStringLiteral("Select HASCATTABLE,GLMS From S_DALX Where CODE=?"), {code}) && !q.eof()) {
            // Any text other than 0 counts as having a class table, an empty one included.
            classTable = q.text(QStringLiteral("HASCATTABLE")).trimmed() != QLatin1String("0");
            glms = q.integer(QStringLiteral("GLMS"));
        }
    }
    // The node's mode, its type code and GLMS together decide which levels appear, their tables
    // and their captions. The file panel is never hidden, so only the other two are switched.
    const DiscBrowserView v = DiscBrowserViewOf(mode, code, glms);
    PanelPro->setVisible(v.project);
    PanelVol->setVisible(v.volume);
    // The grids were closed and unlinked above, so an invalid view shows no rows.
    if (!v.valid)
        return;
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        g->logic().Aqzh = fonds;
        g->logic().DAlxdm = code;
    }
    // A link has two ends, SonGrid on the master and ParentGrid on the detail. Both are set
    // together; cellClicked looks at the detail's end to see whether the link still holds.
    auto chain = [](TROVGrid* master, TROVGrid* detail) {
        master->logic().SonGrid = &detail->logic();
        detail->logic().ParentGrid = &master->logic();
    };
    if (v.project)
        ROVGridPro->logic().SetTbname(v.projectTable);
    if (v.volume)
        ROVGridVol->logic().SetTbname(v.volumeTable);
    ROVGridFile->logic().SetTbname(v.fileTable);
    // Three arrangements: with all levels, volume and file stand side by side in equal halves
    // below the project; with two levels, the upper one takes 40 percent of the height above the
    // file grid. A file-only node needs no link and no split.
    if (v.project && v.volume) {
        chain(ROVGridPro, ROVGridVol);
        chain(ROVGridVol, ROVGridFile);
        LabelVol->setText(v.upperLabel);
        m_spl3->setOrientation(Qt::Horizontal);
        setSplit(m_spl3, 0.5);
    } else if (v.project) {
        chain(ROVGridPro, ROVGridFile);
        LabelPro->setText(v.upperLabel);
        setSplit(m_spl4, 0.4);
    } else if (v.volume) {
        chain(ROVGridVol, ROVGridFile);
        LabelVol->setText(v.upperLabel);
        m_spl3->setOrientation(Qt::Vertical);
        setSplit(m_spl3, 0.4);
    }
    LabelFile->setText(v.fileLabel);
    // The labels are not in a layout, so a longer caption would be cut off without this.
    for (QLabel* label : {LabelPro, LabelVol, LabelFile})
        label->adjustSize();
    // Limits must be in place before LoadData. A level that is not shown passes an empty
    // condition, which also saves building a filter for a table that does not exist in this view.
    setLimits(m_filters.ChooseNode(mode, fonds, awhere, v.project ? rowFilter(v.projectTable) : QString(),
                                   v.volume ? rowFilter(v.volumeTable) : QString(), rowFilter(v.fileTable)));
    // The topmost visible level becomes current and is the only one loaded directly here; the
    // grids below are tied to it by the links.
    m_current = v.project ? ROVGridPro : v.volume ? ROVGridVol : ROVGridFile;
    m_current->logic().LoadData();
    PageControl3->setTabVisible(1, classTable);
    m_current->setFocus();
    UpdateActions();
}

void Tfrm_DAGLMakeCD::treeChanged(QTreeWidgetItem* node)
{
    // Only a top-level node clears the view, and only when data is showing. For the nodes below it
    // RovChange does the work.
    if (!node || node->parent() || !m_current || !m_current->logic().Adq().isOpen())
        return;
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile})
        g->logic().CloseData();
    m_current = nullptr;
    m_typeCode = -1;
    // A new object drops the node, range and class conditions collected so far.
    m_filters = DiscBrowserFilters(m_session.dialect());
    PageControl3->setTabVisible(1, false);
    UpdateActions();
}

void Tfrm_DAGLMakeCD::treeExpanded(QTreeWidgetItem* node)
{
    // Children are loaded on first expansion. An unread node holds a single placeholder child
    // whose text says which loader to call; once that is replaced by real children, expanding
    // again loads nothing.
    if (!node || node->childCount() != 1 || !tPeLorDicTree::hasRec(node))
        return;
    const QString placeholder = node->child(0)->text(0);
    if (placeholder == QLatin1String("temp"))
        tPeLorDicTree1->ExpandFondsNode(node);
    else if (placeholder == QLatin1String("temp1"))
        tPeLorDicTree1->ExpandDataNodes(node);
}

void Tfrm_DAGLMakeCD::pageChanged(int index)
{
    DiscGridLimits l;
    if (index == 1) {
        m_filters.setClassTabShowing(true);
        // m_classTreeCode remembers the type the class tree was last loaded for, so switching tabs
        // within one type does not load it again.
        if (m_typeCode != -1 && m_classTreeCode != m_typeCode) {
            m_classTreeCode = m_typeCode;
            PeLorcattree1->setDalxcode(m_typeCode);
            PeLorcattree1->LoadTree();
        }
        // Selects the first class on entering the tab; an empty tree has no item to select.
        if (QTreeWidgetItem* first = PeLorcattree1->topLevelItem(0))
            PeLorcattree1->setCurrentItem(first);
    } else if (m_filters.LeaveClassTab(l) && m_current && m_current->logic().Adq().isOpen()) {
        reload(l);
    }
}

// Like the range and class handlers, asks m_filters for new limits and reloads only when it
// returns true; on false the grids stay untouched.
void Tfrm_DAGLMakeCD::ApplyFilters()
{
    DiscGridLimits l;
    if (m_filters.ApplyFilters(l))
        reload(l);
}

// Applies new limits and starts again from the top level of the current show mode, even if a lower
// grid was current. The grid is closed first so that LoadData runs with the new condition.
void Tfrm_DAGLMakeCD::reload(const DiscGridLimits& limits)
{
    setLimits(limits);
    const ModeGrids m = GridsOfMode(m_filters.showMode());
    m_current = m.project ? ROVGridPro : m.volume ? ROVGridVol : ROVGridFile;
    m_current->logic().CloseData();
    m_current->logic().LoadData();
    m_current->setFocus();
    UpdateActions();
}

void Tfrm_DAGLMakeCD::actDataRangeExecute(DataRange range)
{
    const TCurrentUser& user = StateOf(m_session).CurrentUser;
    DiscGridLimits l;
    if (m_filters.ChooseRange(range, user.BMID, user.UserCode, l))
        reload(l);
}

void Tfrm_DAGLMakeCD::catchange(const QString& code)
{
    DiscGridLimits l;
    // The file grid's present limit goes in along with the class code, so m_filters can take it
    // into account when it forms the new limits.
    if (m_filters.ChooseClass(code, ROVGridFile->logic().Alimit, l))
        reload(l);
}

void Tfrm_DAGLMakeCD::Search()
{
    if (!m_current)
        return;
    ArchiveGrid& g = m_current->logic();
    QString condition;
    QString scope = QStringLiteral("Current");
    // Cancelling, or confirming without a condition, leaves the grid and the last search as they
    // are.
    if (!ShowSearchDialog(m_session, g.Tbname(), condition, scope, nullptr, this) || condition.isEmpty())
        return;
    const bool all = scope == QLatin1String("All");
    // A search over all rows must not be bound to the master's current row, so the grid is
    // detached from it. cellClicked restores the link when the master is clicked.
    if (all)
        g.ParentGrid = nullptr;
    // Equal texts mean that no search is in force, so there is nothing to combine with. Otherwise
    // Awhere holds the previous search, which SearchCondition receives with the new one and the
    // scope.
    const QString old = g.Awhere == g.Alimit ? QString() : g.Awhere;
    m_lastSearch = DiscBrowserFilters::SearchCondition(old, condition, all);
    // Only Awhere changes. Alimit keeps the node's limit, so the two differ from now on, and
    // recordSource can tell the search apart.
    g.Awhere = m_lastSearch;
    g.CloseData();
    g.LoadData();
}

void Tfrm_DAGLMakeCD::enterGrid(TROVGrid* grid)
{
    m_current = grid;
    UpdateActions();
}

void Tfrm_DAGLMakeCD::cellClicked(TROVGrid* grid)
{
    enterGrid(grid);
    // The child the show mode chains to this grid, linked again when a search over all rows
    // had unlinked it.
    const ModeGrids m = GridsOfMode(m_filters.showMode());
    // The project grid's child is the volume grid if the mode has one, otherwise the file grid;
    // the volume grid's child is the file grid. The file grid has none.
    TROVGrid* child = nullptr;
    if (grid == ROVGridPro)
        child = m.volume ? ROVGridVol : m.file ? ROVGridFile : nullptr;
    else if (grid == ROVGridVol)
        child = ROVGridFile;
    // While the link holds, a click needs nothing more. Only a detached child is linked and loaded
    // again.
    if (!child || child->logic().ParentGrid == &grid->logic() || !m.valid)
        return;
    child->logic().ParentGrid = &grid->logic();
    grid->logic().SonGrid = &child->logic();
    // Drops the search over all rows, which would otherwise go on filtering the child under its
    // master.
    child->logic().Awhere = child->logic().Alimit;
    child->logic().CloseData();
    child->logic().LoadData();
}

void Tfrm_DAGLMakeCD::UpdateActions()
{
    // A current grid whose data is closed counts as none, which greys out the actions that need
    // rows.
    const bool open = m_current && m_current->logic().Adq().isOpen();
    for (const char* name : {"actDetail", "actSelAll", "actRefresh", "actSearch", "actPrint"})
        action(name)->setEnabled(open);
    // The plain caption remains when no grid is current; otherwise it names the level that will be
    // searched.
    QString caption = QStringLiteral("检索");
    if (m_current == ROVGridPro)
        caption = QStringLiteral("检索项目");
    else if (m_current == ROVGridVol)
        caption = QStringLiteral("检索案卷");
    else if (m_current == ROVGridFile)
        caption = QStringLiteral("检索文件");
    action("actSearch")->setText(caption);
}

bool Tfrm_DAGLMakeCD::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
            if (watched == g)
                enterGrid(g);
        }
    }
    // The event is only observed, not consumed, so the grid still handles its own focus change.
    return QWidget::eventFilter(watched, event);
}

// Takes a snapshot of what the grids show, so that AddToDisc works from plain values and not from
// the widgets.
DiscRecordSource Tfrm_DAGLMakeCD::recordSource() const
{
    DiscRecordSource s;
    s.showMode = m_filters.showMode();
    s.typeCode = m_typeCode;
    // A grid's search condition: what stands in its condition beyond its limit.
    auto take = [](TROVGrid* g, QString& table, QString& limit, QString& search) {
        ArchiveGrid& a = g->logic();
        table = a.Tbname();
        limit = a.Alimit;
        search = a.Awhere == a.Alimit ? QString() : a.Awhere;
    };
    take(ROVGridPro, s.projectTable, s.projectLimit, s.projectSearch);
    take(ROVGridVol, s.volumeTable, s.volumeLimit, s.volumeSearch);
    take(ROVGridFile, s.fileTable, s.fileLimit, s.fileSearch);
    s.lastSearch = m_lastSearch;
    // Collects DIDs from the selected node up to the root, the deepest first. Nodes without a
    // record are skipped, and without a selection the chain is empty.
    for (QTreeWidgetItem* n = tPeLorDicTree1->currentItem(); n; n = n->parent()) {
        if (tPeLorDicTree::hasRec(n))
            s.nodeChain << tPeLorDicTree::recOf(n).DID;
    }
    return s;
}

void Tfrm_DAGLMakeCD::AddToCDExecute()
{
    if (!m_current)
        return;
    Prompter& prompter = m_session.prompter;
    // Both questions come before any work starts; a "no" switches off that part and does not
    // cancel the adding.
    const bool exportFiles = MsgAsk(prompter, QStringLiteral("是否导出电子文件?"));
    const bool viewer = MsgAsk(prompter, QStringLiteral("是否每张盘上都附带浏览程序?"));
    DiscAddJob job;
    job.source = &m_session.db();
    job.prompter = &prompter;
    job.programDir = m_session.programDir;
    job.exportDir = m_exportDir;
    job.workFile = m_workFile;
    job.capacity = m_capacity;
    // Takes the name from the direct parent, or from the node itself when it is at the top level.
    // Without a selected node the name stays unset.
    if (QTreeWidgetItem* node = tPeLorDicTree1->currentItem())
        job.fondsName = node->parent() ? node->parent()->text(0) : node->text(0);
    // Lets the callbacks capture the session itself and not the form.
    Session& session = m_session;
    job.fetch = [&session](const QString& code, const QString& did, const QString& path, int& error) {
        return FetchEFileQuiet(session, code, did, path, error);
    };
    // The download right is checked only: a temporary grant is not used up by the disc.
    job.mayDownload = [&session](const QString& table, const QString& did) {
        return HasEFileRight(session, QStringLiteral("电子文件下载"), table, did, true, QStringLiteral("0"));
    };
    job.confirm = [this] { return AskExportFailure(this); };
    job.writeLog = [&session](const QString& lib, const QString& table, const QString& detail) {
        OperLogRow row;
        row.LibCode = lib;
        row.SrcTEnName = table;
        row.Detail = detail;
        row.Bz = QStringLiteral("制作光盘");
        return WriteOperLog(session, row);
    };
    const DiscRecordSource source = recordSource();
    // Must outlive the call to AddToDisc, because the showStatus callback holds a reference to
    // this window.
    Tfrm_cdProgress progress(this);
    job.showStatus = [&progress](const QString& status, const QString& disc) {
        progress.Label1->setText(status);
        // An empty disc text means "no change", so the label keeps the last disc while the status
        // moves on.
        if (!disc.isEmpty())
            progress.lbl1->setText(disc);
    };
    // The browser's parts are disabled, not the browser: its progress and question windows
    // are its children and stay usable.
    const QList<QWidget*> parts{ActionToolBar1, PageControl3, m_spl4};
    for (QWidget* p : parts)
        p->setEnabled(false);
    // m_exportState belongs to the form and not to this call, so what one run records in it is
    // there for the next.
    const DiscAddResult r = AddToDisc(job, source, exportFiles, viewer, m_exportState, progress);
    for (QWidget* p : parts)
        p->setEnabled(true);
    // The search is forgotten only after a successful run in show mode 11; after a failure it is
    // kept for another attempt.
    if (r.ok && source.showMode == QLatin1String("11"))
        m_lastSearch.clear();
}

void Tfrm_DAGLMakeCD::Exit() { CloseModuleForm(m_host, this); }

// Docks a new browser and returns it, or null if the host refuses it. A refused form is deleted
// here before any HandOver, so the caller still owns its work file and has to remove it.
Tfrm_DAGLMakeCD* ShowMakeCdBrowser(Session& session, ModuleHost& host)
{
    auto* form = new Tfrm_DAGLMakeCD(session, &host);
    ModuleDockOptions options;
    if (!host.DockModule(form, form->toolBar(), options)) {
        delete form;
        return nullptr;
    }
    return form;
}

}  // namespace pelor
