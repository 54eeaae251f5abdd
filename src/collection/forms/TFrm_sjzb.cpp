// SPDX-License-Identifier: GPL-3.0-or-later
#include "collection/forms/TFrm_sjzb.h"

#include "archive/forms/Tfrm_EDitdata.h"
#include "archive/forms/WorkspacePanels.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "collection/forms/CollectionMoveAction.h"
#include "collection/numbering/CollectionNumbering.h"
#include "collection/workspace/CollectionTexts.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/TROVGridExchange.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/UserState.h"
#include "core/forms/ActionManager.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace c = collectiontexts;

namespace {

// Puts a catalogue tree and three linked grids (project, volume, file) on one docked form and
// leaves the decisions to CollectionWorkspace. Tree, grid, label and menu events go to m_logic;
// applyLayout and UpdateActions then copy its layout, action states and hints back onto the
// widgets. Commands meet in trigger, which runs those that need a window or grid widget itself and
// passes the others by name to the bound handlers. The panels must exist before m_logic, which
// works on their grids, and the tree is loaded on the first show. ShowCollectionWorkspace creates
// the form and docks it in the host.
struct Def {
    // Serves as the action's object name, the key into the states of m_logic and the name given to
    // RunBound, so a change here must be made in all of them.
    const char* name;
    const char* caption;
    // False keeps the action off the tool bar; each such action is reached through an entry of
    // kPopup.
    bool toolBar;
};

// In tool bar order; the data-range items stand in their menu.
const Def kActions[] = {
    {"actadd", "增加", true},         {"actedit", "编辑", true},          {"actDelete", "删除", true},
    {"actSelAll", "全选", true},      {"actSearch", "检索", true},        {"ActDataRange", "数据范围", true},
    {"actyj", "移交", true},          {"actjs", "接收", true},            {"actdh", "打回", true},
    {"actgd", "归档", true},          {"actPrint", "打印", true},         {"actBatEdit", "批量修改", true},
    {"actBatAttach", "批量挂接", true}, {"actClearEFile", "清空电子文件", true}, {"actPreview", "原文浏览", true},
    {"actzdzj", "自动组卷", true},    {"actxgxx", "相关信息", true},      {"actImport", "转入数据", true},
    {"actExport", "转出数据", true},  {"actSetShowField", "个性设置", true}, {"actCLose", "退出", true},
    {"actds", "打散", false},         {"actcl", "拆离", false},           {"actjr", "加入", false},
    {"actCopy", "复制", false},       {"actAddArchived", "加入归档后数据", false},
    {"Act_Move_File", "转到其他库", true},
    {"actbeginsort", "开始排序", false}, {"actcaclesort", "取消排序", false}, {"actdosort", "提交排序", false},
};

// The pop-up menu: item, caption, the action it runs.
struct PopupDef {
    // Object name by which UpdateActions finds the menu item; m_logic may also give a state under
    // this name.
    const char* item;
    const char* caption;
    // Has to be a name from kActions, because UpdateActions uses the action found for it without a
    // null check.
    const char* action;
};
const PopupDef kPopup[] = {
    {"N5", "编辑", "actedit"},  {"N3", "增加", "actadd"},     {"N2", "删除", "actDelete"},
    {"N1", "全选", "actSelAll"}, {"N6", "拆离", "actcl"},      {"N7", "加入", "actjr"},
    {"N8", "打散", "actds"},    {"N18", "复制", "actCopy"},    {"N10", "归档", "actgd"},
    {"N11", "移交", "actyj"},   {"N12", "接收", "actjs"},      {"N13", "打回", "actdh"},
    {"N19", "加入归档后数据", "actAddArchived"}, {"N15", "开始排序", "actbeginsort"},
    {"N16", "取消排序", "actcaclesort"}, {"N17", "提交排序", "actdosort"},
};

// The seven data-range items: the department group, then the state group.
const char* const kDepartmentItems[] = {"actALLBM", "actBM", "actBR"};
// buildActions relies on the lengths 3 and 4 and on captions in this same order, and rangePicked
// compares these names, so a new item needs a change in all three places.
const char* const kStateItems[] = {"actNolimit", "actWYJ", "actYYJ", "actYJS"};

}  // namespace

// The order of the steps matters. buildPanels creates the grids that m_logic takes, choosing the
// tree page can call pageChanged and so needs m_logic, and changed is set last because
// UpdateActions expects every action and the pop-up menu to exist.
TFrm_sjzb::TFrm_sjzb(Session& session, ModuleHost* host, const ModuleRegistry* registry, const QString& caption,
                     QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_registry(registry), m_caption(caption)
{
    setObjectName(QStringLiteral("TFrm_sjzb"));
    setWindowTitle(c::kCaption);
    m_bar = ModuleToolBar(this, "ActionToolBar1");
    buildPanels();
    m_logic = std::make_unique<CollectionWorkspace>(session, m_gridPro->logic(), m_gridVol->logic(),
                                                    m_gridFile->logic());
    m_logic->Create();
    m_pages->setCurrentWidget(m_treePage);
    buildActions();
    bindRoutines();
    m_logic->changed = [this] { UpdateActions(); };
    // Refreshes the action states four times a second, so that changes which raise no signal here
    // still show; the timer is started by the first showEvent.
    m_idle.setInterval(250);
    connect(&m_idle, &QTimer::timeout, this, &TFrm_sjzb::UpdateActions);
}

// Cuts both ways into UpdateActions first, so that no refresh reaches the form while its members
// and child widgets are being destroyed.
TFrm_sjzb::~TFrm_sjzb()
{
    m_idle.stop();
    m_logic->changed = nullptr;
}

// Builds the widgets and connects their signals. The handlers use m_logic, which does not exist
// yet; they read it through this when they run, so none of them may fire before the constructor
// has created it.
void TFrm_sjzb::buildPanels()
{
    auto* body = new QSplitter(this);
    const WorkspaceTreePages trees = BuildWorkspaceTreePages(m_session, body, "PageControl3");
    m_pages = trees.pages;
    m_treePage = trees.treePage;
    m_tree = trees.tree;
    m_classPage = trees.classPage;
    m_classTree = trees.classTree;

    m_panel2 = new QWidget(body);
    m_panel2->setObjectName(QStringLiteral("Panel2"));
    m_spl4 = new QSplitter(Qt::Vertical, m_panel2);
    m_spl4->setObjectName(QStringLiteral("Spl4"));
    // The helper also fills in the label and grid pointers passed at the end.
    m_panelPro = WorkspaceGridPanel(m_session, m_spl4, "PanelPro", "LabelPro", "ROVGridPro", m_labelPro, m_gridPro);
    m_filePreview = new QTreeWidget(m_panelPro);
    m_filePreview->setObjectName(QStringLiteral("ListView_FilePreview"));
    m_filePreview->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("扩展名"), QStringLiteral("配置名")});
    m_filePreview->hide();
    m_spl3 = new QSplitter(Qt::Horizontal, m_spl4);
    m_spl3->setObjectName(QStringLiteral("spl3"));
    m_panelVol = WorkspaceGridPanel(m_session, m_spl3, "PanelVol", "LabelVol", "ROVGridVol", m_labelVol, m_gridVol);
    m_panelFile =
        WorkspaceGridPanel(m_session, m_spl3, "PanelFile", "LabelFile", "ROVGridFile", m_labelFile, m_gridFile);
    // The hidden grid that moving rows to another type reads through.
    m_gridDa = new TROVGrid(m_session, m_panelFile);
    m_gridDa->setObjectName(QStringLiteral("ROVGridda"));
    m_gridDa->logic().attr = 1;
    m_gridDa->logic().ActualReadOnly = true;
    m_gridDa->hide();
    // The header images: Image7 narrows the volume panel, Image6 widens it.
    for (auto [panel, name, tip] : {std::tuple{m_panelVol, "Image7", "收起"}, std::tuple{m_panelFile, "Image6", "展开"}}) {
        // The button sits in the panel's header, found by name: PanelVol gives PanelVolHead.
        auto* image = new QToolButton(panel->findChild<QWidget*>(panel->objectName() + QStringLiteral("Head")));
        image->setObjectName(QLatin1String(name));
        image->setText(QString::fromUtf8(tip));
        image->setAutoRaise(true);
        // The numbers in the names do not pair up: Image7 runs Image5Click, and Image6 runs
        // Image6Click.
        connect(image, &QToolButton::clicked, this, [this, panel] {
            if (panel == m_panelVol)
                Image5Click();
            else
                Image6Click();
        });
    }
    m_spl3->addWidget(m_panelVol);
    m_spl3->addWidget(m_panelFile);
    m_spl4->addWidget(m_panelPro);
    m_spl4->addWidget(m_spl3);
    (new QVBoxLayout(m_panel2))->addWidget(m_spl4);
    m_panel2->layout()->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_pages);
    body->addWidget(m_panel2);
    // Extra width goes to the grids, while the tree side keeps its size.
    body->setStretchFactor(1, 1);
    body->setSizes({220, 780});
    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(body, 1);
    layout->addWidget(m_status);

    // Handles root nodes only; choices that carry a table and a condition arrive through
    // OnRovChange below.
    connect(m_tree, &tPeLorDicTree::OnChange, this, [this](QTreeWidgetItem* node) {
        if (node && !node->parent()) {
            m_logic->RootNodeChosen();
            applyLayout();
        }
    });
    // Loads children on demand. A node not yet loaded holds a single child with the text "temp";
    // once real children stand there the test fails, so opening the node again does not load it
    // twice.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        if (!node || node->childCount() != 1 || node->child(0)->text(0) != QLatin1String("temp")
            || !tPeLorDicTree::hasRec(node))
            return;
        if (tPeLorDicTree::recOf(node).JDSX == kJdsxFonds)
            m_tree->ExpandFondsNode(node);
        else
            m_tree->ExpandDataNodes(node);
    });
    // The signal delivers condition, fonds, code, but ChooseNode takes code, fonds, condition; the
    // two text arguments would swap without a compile error.
    connect(m_tree, &tPeLorDicTree::OnRovChange, this,
            [this](const QString& mode, const QString& table, const QString& awhere, const QString& qzh, int code) {
                m_logic->ChooseNode(mode, table, code, qzh, awhere);
                m_status->clearMessage();
                applyLayout();
            });
    connect(m_classTree, &TPeLorcattree::Oncatchange, this,
            [this](const QString& code, const QString& connector) { m_logic->ChooseClass(code, connector); });
    connect(m_pages, &QTabWidget::currentChanged, this, &TFrm_sjzb::pageChanged);
    // A QLabel has no click signal, so presses on these two are caught in eventFilter.
    for (QLabel* label : {m_labelVol, m_labelFile})
        label->installEventFilter(this);

    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
        // The filter goes on both objects because focus events reach the grid itself while mouse
        // presses reach its viewport.
        g->installEventFilter(this);
        g->viewport()->installEventFilter(this);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QAbstractItemView::clicked, this, [this, g] {
            m_logic->CellClick(g->logic());
            UpdateActions();
        });
        // The grid is made current first, since trigger edits in CurrentGrid.
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            m_logic->SetCurrentGrid(g->logic());
            trigger(QStringLiteral("actedit"));
        });
        // For a scroll area the position is in viewport coordinates, so it is mapped from the
        // viewport and not from the grid.
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            m_logic->SetCurrentGrid(g->logic());
            UpdateActions();
            m_popup->popup(g->viewport()->mapToGlobal(at));
        });
        g->drawColumnCell = [this, g](QPainter* p, const QRect& r, int) {
            PaintStateColour(g, p, r, [this](ArchiveGrid& grid, int shown) { return m_logic->RowColour(grid, shown); });
        };
    }
}

// Creates the actions from the tables. They start disabled and get their real state from
// UpdateActions.
void TFrm_sjzb::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    for (const Def& d : kActions) {
        QAction* a = manager->AddAction(QLatin1String(d.name), QString::fromUtf8(d.caption));
        a->setEnabled(false);
        const QString name = QLatin1String(d.name);
        connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
        if (d.toolBar)
            m_bar->addAction(a);
    }
    m_rangeMenu = new QMenu(this);
    m_rangeMenu->setObjectName(QStringLiteral("RangeMenu"));
    const QStringList captions = {QStringLiteral("所有部门数据"), QStringLiteral("本部门数据"), QStringLiteral("本人数据"),
                                  QStringLiteral("不限"), QStringLiteral("未移交数据"), QStringLiteral("移交后未处理数据"),
                                  QStringLiteral("已接受数据")};
    // Runs on through both groups: the department items take captions 0 to 2, the state items 3 to
    // 6.
    int at = 0;
    for (auto* names : {&kDepartmentItems[0], &kStateItems[0]}) {
        // An action group is exclusive by default, so one department and one state can be checked
        // side by side.
        auto* group = new QActionGroup(this);
        // The loop variable is a bare pointer without a length, so the array's address decides the
        // count.
        const int n = names == &kDepartmentItems[0] ? 3 : 4;
        for (int i = 0; i < n; ++i) {
            QAction* a = manager->AddAction(QLatin1String(names[i]), captions[at++]);
            a->setCheckable(true);
            group->addAction(a);
            m_rangeMenu->addAction(a);
            connect(a, &QAction::triggered, this, [this, a] { rangePicked(a); });
        }
        if (n == 3)
            m_rangeMenu->addSeparator();
    }
    // setChecked does not emit triggered, so setting these defaults does not run rangePicked.
    action("actNolimit")->setChecked(true);
    action("actALLBM")->setChecked(true);
    action("ActDataRange")->setMenu(m_rangeMenu);
    // The press opens the menu at once and does not trigger the button's own action.
    if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(action("ActDataRange"))))
        button->setPopupMode(QToolButton::InstantPopup);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    for (const PopupDef& p : kPopup) {
        QAction* item = m_popup->addAction(QString::fromUtf8(p.caption));
        item->setObjectName(QLatin1String(p.item));
        const QString target = QLatin1String(p.action);
        connect(item, &QAction::triggered, this, [this, target] { trigger(target); });
    }
    // Brings the items up to date just before they are seen, without waiting for the timer.
    connect(m_popup, &QMenu::aboutToShow, this, &TFrm_sjzb::UpdateActions);
}

// Fills the handlers that trigger reaches through RunBound. The node text is read when the move
// runs, not now, and the empty second link makes the move show its real dialog.
void TFrm_sjzb::bindRoutines()
{
    // Other windows of the collection bind their handlers by name into m_logic->bound here.
    BindCollectionMove(*m_logic, m_session, this, {[this] { return m_tree->currentItem() ? m_tree->currentItem()->text(0) : QString(); }, {}});
    InstallCollectionNumbering(m_session, *m_logic);
}

// The common path of tool bar, pop-up menu and double click. Grid commands do nothing without a
// current grid, and adding or editing also needs its data set open. A name not matched here goes
// to RunBound.
void TFrm_sjzb::trigger(const QString& name)
{
    CollectionWorkspace& w = *m_logic;
    ArchiveGrid* g = w.CurrentGrid;
    TROVGrid* widget = g ? widgetOf(*g) : nullptr;
    if (name == QLatin1String("actCLose")) {
        // The form is gone once it closed.
        Exit();
        return;
    }
    if (name == QLatin1String("actadd")) {
        if (g && g->Adq().isOpen())
            g->Adq().append();
    } else if (name == QLatin1String("actedit")) {
        if (!g || !g->Adq().isOpen())
            return;
        RecordEditorLinks links;
        links.captionPrefix = w.ModuleCaption;
        // Passed as a function, so the editor can ask for the state at the moment it needs it.
        links.archiveEnabled = [this] { return m_logic->ArchiveEnabled(); };
        ShowRecordEditor(m_session, *g, links, RecordEditorWindowLinks{m_registry, m_host}, this);
    } else if (name == QLatin1String("actSelAll")) {
        if (g)
            g->SelectAll();
    } else if (name == QLatin1String("actPrint")) {
        if (g)
            ShowCommonPrint(m_session, g->Tbname(), *g, QStringLiteral("1"), true, this);
    } else if (name == QLatin1String("actExport")) {
        if (widget)
            ExportGridRows(*widget);
    } else if (name == QLatin1String("actImport")) {
        if (widget)
            ImportGridRows(*widget, true);
    } else if (name == QLatin1String("actSetShowField")) {
        if (widget)
            widget->ShowPersonalSettings();
    } else {
        w.RunBound(name);
    }
    UpdateActions();
}

// Sets just the value of the group the item belongs to and leaves the other empty: actWYJ gives no
// department and the state Untransferred. ChooseRange can thus tell which of the two was picked.
void TFrm_sjzb::rangePicked(QAction* item)
{
    const QString n = item->objectName();
    std::optional<DataRange> department;
    std::optional<StateRange> state;
    if (n == QLatin1String("actALLBM"))
        department = DataRange::AllDepartments;
    else if (n == QLatin1String("actBM"))
        department = DataRange::OwnDepartment;
    else if (n == QLatin1String("actBR"))
        department = DataRange::Own;
    else if (n == QLatin1String("actNolimit"))
        state = StateRange::Any;
    else if (n == QLatin1String("actWYJ"))
        state = StateRange::Untransferred;
    else if (n == QLatin1String("actYYJ"))
        state = StateRange::Transferred;
    else if (n == QLatin1String("actYJS"))
        state = StateRange::Accepted;
    m_logic->ChooseRange(department, state);
    if (TROVGrid* current = m_logic->CurrentGrid ? widgetOf(*m_logic->CurrentGrid) : nullptr)
        current->setFocus();
}

// Maps a logic grid back to its widget among the three visible grids; the hidden m_gridDa is not
// searched.
TROVGrid* TFrm_sjzb::widgetOf(const ArchiveGrid& grid) const
{
    return GridWidgetOf({m_gridPro, m_gridVol, m_gridFile}, grid);
}

// Searches by object name and returns null for an unknown one. Most callers use the result
// unchecked, so their names must match the tables exactly.
QAction* TFrm_sjzb::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TFrm_sjzb::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The setup below runs once; showing the form again keeps the loaded tree and the user's place
    // in it.
    if (m_shown)
        return;
    m_shown = true;
    ApplySkin(true, this, m_bar);
    // -1 stands for no type, so the class tree differs from the first real type and is loaded when
    // that one is chosen.
    m_classTree->setDalxcode(-1);
    // Comes before the tree settings, which are read from m_logic's fields, and LoadTree follows
    // once they are all set.
    m_logic->Show(m_caption);
    m_tree->HasMenu = m_logic->Rights.treeMenu;
    m_tree->RovVolType = 0;
    m_tree->Qzh = m_logic->TreeFonds;
    m_tree->UserDid = StateOf(m_session).CurrentUser.DID.toInt();
    m_tree->Datatype = m_logic->TreeDatatype;
    m_tree->RovLimit = m_logic->TreeRovLimit;
    m_tree->LoadTree();
    m_idle.start();
    UpdateActions();
}

void TFrm_sjzb::pageChanged(int index)
{
    // Page 1 is the class tree. It is reloaded only when it shows another type than the workspace,
    // so switching back and forth within one type costs no reload.
    if (index == 1) {
        if (m_logic->TypeCode != -1 && m_classTree->Dalxcode() != m_logic->TypeCode) {
            m_classTree->setDalxcode(m_logic->TypeCode);
            m_classTree->LoadTree();
        }
        // Called before a node is made current, so that a class change raised by the selection
        // finds the workspace already on this tab.
        m_logic->ShowClassTab();
        if (QTreeWidgetItem* first = m_classTree->topLevelItem(0))
            m_classTree->setCurrentItem(first);
    } else {
        m_logic->ShowTreeTab();
    }
}

// Carries the layout of m_logic over to the panels, labels and class tab. It has to run after each
// call that may change the layout, such as choosing a node or pressing a label.
void TFrm_sjzb::applyLayout()
{
    const CollectionLayout& l = m_logic->Layout;
    m_panelPro->setVisible(l.projectPanel);
    m_panelVol->setVisible(l.volumePanel);
    m_panelFile->setVisible(l.filePanel);
    // With both panels hidden the splitter goes too, leaving the whole height to the project
    // panel.
    m_spl3->setVisible(l.volumePanel || l.filePanel);
    m_labelPro->setText(l.projectLabel);
    m_labelVol->setText(l.volumeLabel);
    m_labelFile->setText(l.fileLabel);
    // Each label starts from the form's own palette, so a colour set for an earlier mode does not
    // linger.
    const QPalette base = palette();
    for (QLabel* label : {m_labelVol, m_labelFile}) {
        QPalette p = base;
        // The switches of mode "11" in the hot-light colour, the other labels in window text.
        p.setColor(QPalette::WindowText, l.labelsClickable ? base.color(QPalette::Link) : base.color(QPalette::WindowText));
        label->setPalette(p);
        label->setCursor(l.labelsClickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    for (QLabel* label : {m_labelPro, m_labelVol, m_labelFile})
        label->adjustSize();
    // With an empty mode or "00" the splitters stay as they are; in other modes every call sets
    // the shares again, replacing widths the user has dragged.
    if (!m_logic->DisplayMode.isEmpty() && m_logic->DisplayMode != QLatin1String("00")) {
        m_spl3->setOrientation(Qt::Horizontal);
        SetSplitShare(m_spl4, 0.4);
        SetSplitShare(m_spl3, 0.5);
    }
    if (m_logic->TypeCode != -1 && m_logic->TypeCode != m_classTree->Dalxcode()) {
        m_classTree->setDalxcode(m_logic->TypeCode);
        m_classTree->LoadTree();
    }
    // Hiding the tab while it is the current one makes Qt switch to another, which calls
    // pageChanged.
    m_pages->setTabVisible(1, l.classTab);
    // The header images stand at the right end of their headers, clear of the grid's labels.
    for (const char* name : {"Image6", "Image7"}) {
        // In a header 300 wide a button of 40 goes to x = 300 - 40 - 4 = 256; qMax keeps it at 0
        // when the header is narrower than the button.
        if (auto* image = findChild<QToolButton*>(QLatin1String(name)))
            image->move(qMax(0, image->parentWidget()->width() - image->width() - 4), 0);
    }
    if (TROVGrid* current = m_logic->CurrentGrid ? widgetOf(*m_logic->CurrentGrid) : nullptr)
        current->setFocus();
    UpdateActions();
}

// Copies the states from m_logic to the actions, menu items and tool tips. It runs on the timer as
// well as after commands, so it should stay cheap and free of side effects on the data.
void TFrm_sjzb::UpdateActions()
{
    const ActionStates states = m_logic->Actions();
    for (const Def& d : kActions) {
        QAction* a = action(d.name);
        const ActionState st = states.value(QLatin1String(d.name));
        // ActDataRange stays enabled whatever its state says, so its menu can always be opened.
        a->setEnabled(st.enabled || QLatin1String(d.name) == QLatin1String("ActDataRange"));
        // An empty caption brings back the one from the table, which undoes a text given in an
        // earlier state.
        a->setText(st.caption.isEmpty() ? QString::fromUtf8(d.caption) : st.caption);
    }
    action("actALLBM")->setEnabled(m_logic->AllDepartmentsEnabled);
    // Follows m_logic, which may have chosen another department range than the last click; the
    // group unchecks the other items, and rangePicked is not called.
    action(m_logic->CheckedDepartment == DataRange::AllDepartments ? "actALLBM"
           : m_logic->CheckedDepartment == DataRange::OwnDepartment ? "actBM"
                                                                     : "actBR")
        ->setChecked(true);
    for (const PopupDef& p : kPopup) {
        QAction* item = m_popup->findChild<QAction*>(QLatin1String(p.item));
        if (!item)
            continue;
        const QString own = QLatin1String(p.item);
        // A state under the item's own name wins; otherwise the item copies its action, which is
        // why the actions are set in the loop before this one.
        item->setEnabled(states.contains(own) ? states.value(own).enabled : action(p.action)->isEnabled());
        // Visibility rests on the item's own state alone: with no entry for N19 it stays hidden,
        // even if actAddArchived is enabled.
        if (own == QLatin1String("N19"))
            item->setVisible(states.value(own).enabled);
    }
    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile})
        g->setToolTip(m_logic->Hints.value(&g->logic()));
}

// Handles three things: focus entering a grid makes it current, a press on the volume or file
// label switches the view, and a press beside the rows posts a pending edit.
bool TFrm_sjzb::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
            if (watched == g)
                m_logic->SetCurrentGrid(g->logic());
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        // Presses are passed on whatever labelsClickable says; in applyLayout that flag sets just
        // colour and cursor.
        if (watched == m_labelVol || watched == m_labelFile) {
            if (watched == m_labelVol)
                m_logic->LabelVolClick();
            else
                m_logic->LabelFileClick();
            applyLayout();
            // The press ends here, as the label has no further use for it.
            return true;
        }
        // A press on a grid's empty area saves the row being edited.
        for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
            if (watched != g->viewport())
                continue;
            const auto* mouse = static_cast<QMouseEvent*>(event);
            GridDataSet& q = g->logic().Adq();
            // An invalid index means no cell lies under the mouse. Posting only while editing or
            // inserting leaves an idle data set alone, and the event still goes on to the grid.
            if (!g->indexAt(mouse->position().toPoint()).isValid() && (q.editing() || q.inserting()))
                q.post();
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Toggles between a widened volume panel and its earlier width. With 800 in all and the volume
// panel at 400, 400 remain, so 400 is stored and the sizes become 750 and 50; on the next click
// about 50 remain, which is at most 150, and the stored 400 is restored.
void TFrm_sjzb::Image6Click()
{
    const int width = m_panel2->width();
    if (width - m_panelVol->width() <= 150) {
        m_spl3->setSizes({m_volPanelWidth, qMax(0, m_spl3->width() - m_volPanelWidth)});
        return;
    }
    m_volPanelWidth = m_panelVol->width();
    m_spl3->setSizes({width - 50, 50});
}

void TFrm_sjzb::Image5Click()
{
    if (m_panelVol->width() < 50) {
        m_spl3->setSizes({m_volPanelWidth, qMax(0, m_spl3->width() - m_volPanelWidth)});
        return;
    }
    m_volPanelWidth = m_panelVol->width();
    m_spl3->setSizes({50, qMax(0, m_spl3->width() - 50)});
}

void TFrm_sjzb::Exit() { CloseModuleForm(m_host, this); }

// Returns true once the host has docked the form. If docking is refused, the form is deleted here
// and the result is false.
bool ShowCollectionWorkspace(ModuleCall& call, const ModuleRegistry* registry)
{
    TFrm_sjzb* form = nullptr;
    try {
        form = new TFrm_sjzb(call.session, &call.host, registry, call.argument);
        ModuleDockOptions options;
        options.copyActionImages = true;
        if (!call.host.DockModule(form, form->toolBar(), options)) {
            delete form;
            return false;
        }
    } catch (...) {
        // After an exception the owner decides: a form already current in the host is freed by the
        // host, since deleting it here would leave the host with a dangling pointer. Otherwise it
        // is deleted here, which does nothing when the constructor threw and form is still null.
        if (form && call.host.CurrentModule() == form)
            call.host.FreeCurrentModule();
        else
            delete form;
        return false;
    }
    return true;
}

}  // namespace pelor
