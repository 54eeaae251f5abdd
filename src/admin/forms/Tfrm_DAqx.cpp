// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_DAqx.h"

#include "admin/forms/Tfrm_defaultoper.h"
#include "admin/forms/Tfrm_gzqx.h"
#include "admin/forms/Tfrm_szyhqx.h"
#include "admin/rights/RecordRights.h"
#include "archive/forms/Tfrm_EDitdata.h"
#include "archive/forms/WorkspacePanels.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/Messages.h"
#include "core/UserState.h"
#include "core/forms/Tf_process.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Lays out the rights workbench and passes events between its widgets and WorkbenchState, which
// holds the state and makes the decisions. A node chosen in the tree goes to the logic, which
// works out a layout that applyLayout() then shows on the three grids. Focus and clicks in a grid
// tell the logic which grid is current, and the toolbar actions ask it for their input before they
// open a dialog. The grids have to exist before the logic, which is built on them, and the tree is
// loaded only when the window is first shown.
QWidget* gridPanel(Session& session, QWidget* owner, const char* panelName, const char* labelName,
                   const char* gridName, QLabel*& label, TROVGrid*& grid)
{
    auto* panel = new QWidget(owner);
    panel->setObjectName(QLatin1String(panelName));
    auto* header = new QWidget(panel);
    header->setObjectName(QLatin1String(panelName) + QStringLiteral("Head"));
    header->setFixedHeight(22);
    label = new QLabel(header);
    label->setObjectName(QLatin1String(labelName));
    label->move(5, 3);
    grid = new TROVGrid(session, panel);
    grid->setObjectName(QLatin1String(gridName));
    grid->setLinkControl(header);
    grid->setLabelExist(label);
    grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(grid, 1);
    return panel;
}

// Gives the first pane its share and the second the rest, so rounding loses nothing: 801 pixels at
// 0.5 become 400 and 401. A splitter not yet laid out may be tiny, hence the minimum of 100;
// QSplitter scales the sizes to its real extent, so only their ratio matters then.
void setSplit(QSplitter* split, double firstShare)
{
    const int total = split->orientation() == Qt::Vertical ? split->height() : split->width();
    const int size = qMax(total, 100);
    const int first = int(size * firstShare);
    split->setSizes({first, size - first});
}

// name becomes the object name by which action() finds the action again; caption is UTF-8, and its
// & marks the shortcut letter.
struct ActionDef {
    const char* name;
    const char* caption;
};
const ActionDef kActions[] = {{"actCLose", "退出(&U)"},  {"actSearch", "检索"},
                              {"actszqx", "档案权限"},   {"actgzqx", "规则权限(&Z)"},
                              {"actmroper", "默认权限(&X)"}};
const ActionDef kPopup[] = {{"actDetail", "编辑"}, {"actadd", "增加"}, {"actdel", "删除"},
                            {"actSelAll", "全选"}, {"actRefresh", "刷新"}};

}  // namespace

Tfrm_DAqx::Tfrm_DAqx(Session& session, ModuleHost* host, const ModuleRegistry* registry, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_registry(registry)
{
    setObjectName(QStringLiteral("frm_DAqx"));
    setWindowTitle(QStringLiteral("权限设置"));
    m_bar = ModuleToolBar(this, "ActionToolBar1");
    buildPanels();
    // Has to follow buildPanels(), which makes the grids whose logic is bound here. The slots
    // connected there use m_logic only when a signal arrives.
    m_logic = std::make_unique<WorkbenchState>(session, m_gridPro->logic(), m_gridVol->logic(), m_gridFile->logic());
    m_logic->search = [this](const QString& table, QString& condition, QString& scope) {
        return ShowSearchDialog(m_session, table, condition, scope, nullptr, this);
    };
    m_logic->recordEditor = [this](ArchiveGrid& g) {
        ShowRecordEditor(m_session, g, {}, RecordEditorWindowLinks{m_registry, m_host}, this);
    };
    // Changing the page can emit currentChanged, and pageChanged() uses m_logic, so this cannot
    // move above its creation.
    m_pages->setCurrentWidget(m_treePage);
    buildActions();
    // 设置用户权限, modal over the workbench and freed when it closes; 保存 writes through here.
    openRecordRights = [this](const RecordRightsInput& input) {
        // open() returns at once while the dialog stays up, so the dialog lives on the heap and
        // not in this scope.
        auto* dialog = new Tfrm_szyhqx(m_session, input, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->onSave = [this](Tfrm_szyhqx& d) { SaveRecordRights(d); };
        dialog->open();
    };
    // 规则权限, modal over the workbench and freed when it closes; every right set saves at once.
    openRuleRights = [this](const RuleRightsInput& input) {
        auto* dialog = new Tfrm_gzqx(m_session, input, this);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    };
}

Tfrm_DAqx::~Tfrm_DAqx() = default;

void Tfrm_DAqx::buildPanels()
{
    auto* body = new QSplitter(this);
    auto* left = new QWidget(body);
    const WorkspaceTreePages trees = BuildWorkspaceTreePages(m_session, left, "PageControl3");
    m_pages = trees.pages;
    m_treePage = trees.treePage;
    m_tree = trees.tree;
    m_classPage = trees.classPage;
    m_classTree = trees.classTree;
    m_rb1 = new QRadioButton(QStringLiteral("归档前"), left);
    m_rb1->setObjectName(QStringLiteral("rb1"));
    m_rb1->setChecked(true);
    m_rb2 = new QRadioButton(QStringLiteral("归档后"), left);
    m_rb2->setObjectName(QStringLiteral("rb2"));
    auto* kinds = new QHBoxLayout;
    kinds->addWidget(m_rb1);
    kinds->addWidget(m_rb2);
    kinds->addStretch(1);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addLayout(kinds);
    leftLayout->addWidget(m_pages, 1);

    m_spl4 = new QSplitter(Qt::Vertical, body);
    m_spl4->setObjectName(QStringLiteral("Spl4"));
    m_panelPro = gridPanel(m_session, m_spl4, "PanelPro", "LabelPro", "ROVGridPro", m_labelPro, m_gridPro);
    m_spl3 = new QSplitter(Qt::Horizontal, m_spl4);
    m_spl3->setObjectName(QStringLiteral("spl3"));
    m_panelVol = gridPanel(m_session, m_spl3, "PanelVol", "LabelVol", "ROVGridVol", m_labelVol, m_gridVol);
    QWidget* panelFile = gridPanel(m_session, m_spl3, "PanelFile", "LabelFile", "ROVGridFile", m_labelFile, m_gridFile);
    // The panels are already children of their splitters; addWidget() moves each to the end, so
    // the order of these calls fixes volumes before files and projects above both.
    m_spl3->addWidget(m_panelVol);
    m_spl3->addWidget(panelFile);
    m_spl4->addWidget(m_panelPro);
    m_spl4->addWidget(m_spl3);
    m_labelPro->setText(QStringLiteral("项目"));
    m_labelVol->setText(QStringLiteral("项目内案卷"));
    m_labelFile->setText(QStringLiteral("案卷内文件"));
    body->addWidget(left);
    body->addWidget(m_spl4);
    body->setStretchFactor(1, 1);
    body->setSizes({220, 780});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(body, 1);

    connect(m_tree, &tPeLorDicTree::OnChange, this, &Tfrm_DAqx::treeChanged);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &Tfrm_DAqx::treeExpanded);
    connect(m_tree, &tPeLorDicTree::OnRovChange, this,
            [this](const QString& mode, const QString&, const QString& awhere, const QString& qzh, int code) {
                // ChooseNode() has to run first, because applyLayout() reads the layout and mode
                // from the logic.
                m_logic->ChooseNode(mode, awhere, qzh, code);
                applyLayout();
            });
    connect(m_classTree, &TPeLorcattree::Oncatchange, this,
            [this](const QString& code, const QString&) { m_logic->ChooseClass(code); });
    connect(m_pages, &QTabWidget::currentChanged, this, &Tfrm_DAqx::pageChanged);
    // clicked fires once per user click, while toggled would fire for both buttons of the pair.
    // Clicking the button already checked therefore loads the node again.
    connect(m_rb1, &QRadioButton::clicked, this, &Tfrm_DAqx::libraryKindChanged);
    connect(m_rb2, &QRadioButton::clicked, this, &Tfrm_DAqx::libraryKindChanged);

    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
        g->installEventFilter(this);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QAbstractItemView::clicked, this, [this, g] { m_logic->CellClick(g->logic()); });
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            // The grid is made current first, so that DblClick() works on the one that was hit;
            // the context menu below does the same for its actions.
            m_logic->EnterGrid(g->logic());
            m_logic->DblClick();
        });
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            m_logic->EnterGrid(g->logic());
            m_popup->popup(g->viewport()->mapToGlobal(at));
        });
    }
}

void Tfrm_DAqx::buildActions()
{
    for (const ActionDef& d : kActions) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        m_bar->addAction(a);
    }
    connect(action("actCLose"), &QAction::triggered, this, &Tfrm_DAqx::actCLoseExecute);
    connect(action("actSearch"), &QAction::triggered, this, [this] { m_logic->Search(); });
    connect(action("actszqx"), &QAction::triggered, this, &Tfrm_DAqx::actszqxExecute);
    connect(action("actgzqx"), &QAction::triggered, this, &Tfrm_DAqx::actgzqxExecute);
    connect(action("actmroper"), &QAction::triggered, this, &Tfrm_DAqx::actmroperExecute);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    for (const ActionDef& d : kPopup) {
        auto* a = new QAction(QString::fromUtf8(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        m_popup->addAction(a);
    }
    // 编辑, 增加 and 删除 have no behaviour here.
    connect(action("actSelAll"), &QAction::triggered, this, [this] { m_logic->SelectAll(); });
    connect(action("actRefresh"), &QAction::triggered, this, [this] { m_logic->Refresh(); });
}

// Gives null for an unknown name, and the callers here use the result unchecked, so their names
// have to match the tables above.
QAction* Tfrm_DAqx::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Finds the widget by the address of its logic; a null grid matches none and gives null.
TROVGrid* Tfrm_DAqx::widgetOf(const ArchiveGrid* grid) const
{
    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
        if (&g->logic() == grid)
            return g;
    }
    return nullptr;
}

void Tfrm_DAqx::SetCurrentGrid(TROVGrid* grid) { m_logic->SetCurrentGrid(grid ? &grid->logic() : nullptr); }

// Makes a grid current when it gains focus, by keyboard as well as by mouse. The event is only
// watched, not consumed, so the grid still handles it.
bool Tfrm_DAqx::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
            if (watched == g)
                m_logic->EnterGrid(g->logic());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_DAqx::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Showing the window again must not reload the tree and lose the user's place in it.
    if (m_shown)
        return;
    m_shown = true;
    ApplySkin(true, this, m_bar);
    m_logic->SetPostFiling(m_rb2->isChecked());
    m_logic->Show();
    // -1 matches no valid type code, so the first visit to the class page finds a difference in
    // pageChanged() and loads the tree.
    m_classTree->setDalxcode(-1);
    m_tree->HasMenu = false;
    m_tree->RovVolType = 0;
    // The tree's settings are copied before LoadTree(), and only after Show() has run on the logic
    // they come from.
    m_tree->Qzh = m_logic->TreeQzh;
    m_tree->UserDid = StateOf(m_session).CurrentUser.DID.toInt();
    m_tree->RovLimit = m_logic->TreeRovLimit;
    m_tree->LoadTree();
}

// A node without a parent is a top node and hides the class page; any other node, or none at all,
// goes to OtherNodeChosen(). The default rights action follows the logic's answer in both cases.
void Tfrm_DAqx::treeChanged(QTreeWidgetItem* node)
{
    if (node && !node->parent()) {
        m_logic->TopNodeChosen();
        m_pages->setTabVisible(1, false);
    } else {
        m_logic->OtherNodeChosen(node != nullptr);
    }
    action("actmroper")->setEnabled(m_logic->DefaultRightsEnabled);
}

// Fills branches on demand. A node whose only child is called "temp" or "temp1" holds a
// placeholder, and the text picks the loader. A node with two children, or with one child of
// another name, is left as it is.
void Tfrm_DAqx::treeExpanded(QTreeWidgetItem* node)
{
    if (!node || node->childCount() != 1 || !tPeLorDicTree::hasRec(node))
        return;
    const QString placeholder = node->child(0)->text(0);
    if (placeholder == QLatin1String("temp"))
        m_tree->ExpandFondsNode(node);
    else if (placeholder == QLatin1String("temp1"))
        m_tree->ExpandDataNodes(node);
}

void Tfrm_DAqx::libraryKindChanged()
{
    // The library has to be switched before Change() repeats the selection, or the node would be
    // read with the old setting.
    m_logic->SetPostFiling(m_rb2->isChecked());
    // The chosen node again, now over the other library.
    if (QTreeWidgetItem* node = m_tree->currentItem())
        m_tree->Change(node);
}

// Loads the class tree only if it shows another type: with TypeCode 3 and a tree at -1 it loads,
// and on the next visit, with both at 3, it does not. A negative TypeCode loads nothing.
void Tfrm_DAqx::pageChanged(int index)
{
    if (index == 1) {
        if (m_logic->TypeCode >= 0 && m_classTree->Dalxcode() != m_logic->TypeCode) {
            m_classTree->setDalxcode(m_logic->TypeCode);
            m_classTree->LoadTree();
        }
        m_logic->ShowClassTab();
    } else {
        m_logic->ShowTreeTab();
    }
}

void Tfrm_DAqx::applyLayout()
{
    const WorkbenchLayout& l = m_logic->Layout;
    m_panelPro->setVisible(l.projectPanel);
    m_panelVol->setVisible(l.volumePanel);
    m_labelPro->setText(l.projectLabel);
    m_labelVol->setText(l.volumeLabel);
    m_labelFile->setText(l.fileLabel);
    // The labels are placed with move() and belong to no layout, so they do not resize with their
    // text by themselves.
    for (QLabel* label : {m_labelPro, m_labelVol, m_labelFile})
        label->adjustSize();
    const QString& mode = m_logic->ShowMode;
    if (mode == QLatin1String("11")) {
        // Mode "01" turns this splitter vertical, so "11" has to turn it back. A mode not listed
        // here leaves the sizes alone.
        m_spl3->setOrientation(Qt::Horizontal);
        setSplit(m_spl4, 0.4);
        setSplit(m_spl3, 0.5);
    } else if (mode == QLatin1String("10")) {
        setSplit(m_spl4, l.topShare);
    } else if (mode == QLatin1String("01")) {
        m_spl3->setOrientation(Qt::Vertical);
        setSplit(m_spl3, l.topShare);
    }
    m_pages->setTabVisible(1, m_logic->ClassTabVisible);
    if (TROVGrid* current = widgetOf(m_logic->CurrentGrid))
        current->setFocus();
}

void Tfrm_DAqx::actCLoseExecute() { CloseModuleForm(m_host, this); }

// An empty refusal means that input has been filled and the dialog may open; otherwise the text is
// shown and nothing opens.
void Tfrm_DAqx::actszqxExecute()
{
    RecordRightsInput input;
    const QString refusal = m_logic->RecordRights(input);
    if (!refusal.isEmpty()) {
        MsgInfo(m_session.prompter, refusal);
        return;
    }
    if (openRecordRights)
        openRecordRights(input);
}

bool Tfrm_DAqx::SaveRecordRights(Tfrm_szyhqx& dialog)
{
    // save only points to the panel, so this copy has to live until the save is done. Without
    // temporary rights the pointer is null.
    const TempGrantPanel panel = dialog.TempPanel();
    RecordRightsSave save{&dialog.records(), m_logic->TypeCode, dialog.members().Nodes(),
                          dialog.Temporary() ? &panel : nullptr};
    Tf_process process(&dialog);
    QString error;
    // The qualifier is needed because the member of the same name hides the free function.
    if (pelor::SaveRecordRights(m_session, save, process, &error))
        return true;
    MsgWarn(m_session.prompter, QStringLiteral("保存权限失败：") + error);
    return false;
}

void Tfrm_DAqx::actgzqxExecute()
{
    RuleRightsInput input;
    const QString refusal = m_logic->RuleRights(input);
    if (!refusal.isEmpty()) {
        m_session.prompter.message(QStringLiteral("错误"), refusal, BoxIcon::Warning);
        return;
    }
    if (openRuleRights)
        openRuleRights(input);
}

// Makes no check of its own: treeChanged() enables or disables the action according to the logic.
void Tfrm_DAqx::actmroperExecute()
{
    Tfrm_defaultoper dialog(m_session, m_logic->CodeText(), m_logic->DefaultKind(), this);
    dialog.exec();
}

// Turns an exception from the constructor into false; form is still null then, so the delete does
// nothing. A form that was built but not docked is deleted here, because it has no parent to free
// it.
bool ShowDataRights(ModuleCall& call, const ModuleRegistry* registry)
{
    Tfrm_DAqx* form = nullptr;
    try {
        form = new Tfrm_DAqx(call.session, &call.host, registry);
    } catch (...) {
        delete form;
        return false;
    }
    if (!call.host.DockModule(form, form->toolBar(), {})) {
        delete form;
        return false;
    }
    return true;
}

}  // namespace pelor
