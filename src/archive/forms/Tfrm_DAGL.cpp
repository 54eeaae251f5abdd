// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/Tfrm_DAGL.h"

#include "archive/forms/AppraisalModules.h"
#include "archive/forms/OrderingActions.h"
#include "archive/forms/TFrm_CheckInVolSelect.h"
#include "archive/forms/Tfrm_BatEdit.h"
#include "archive/forms/Tfrm_EDitdata.h"
#include "archive/forms/Tfrm_dhyy.h"
#include "archive/forms/TfrmRmsyPanel.h"
#include "archive/forms/TfrmsetCorrespondRMSY.h"
#include "archive/forms/WorkspacePanels.h"
#include "archive/import/CopyRecords.h"
#include "archive/import/KtdImport.h"
#include "archive/operations/FileMigration.h"
#include "archive/operations/HandOver.h"
#include "archive/operations/JoinToParent.h"
#include "archive/operations/TransferStates.h"
#include "archive/operations/VolumeNumbers.h"
#include "archive/saving/SaveSteps.h"
#include "archive/workspace/WorkspaceTexts.h"
#include "controls/catalogue/CatalogueNodes.h"
#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TPeLorcattree.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/TFrmUserList.h"
#include "controls/forms/TROVGridExchange.h"
#include "controls/forms/Tfrm_search.h"
#include "controls/forms/tPeLorDicTree.h"
#include "core/GridAccess.h"
#include "core/UserState.h"
#include "core/forms/ActionManager.h"
#include "core/forms/Tf_process.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleRegistry.h"
#include "efiles/attach/ClearEFiles.h"
#include "efiles/forms/TFrmUpLoadProcess.h"
#include "efiles/forms/Tfrm_BatUpLoad.h"
#include "platform/forms/QtFileChoice.h"
#include "settings/forms/LibraryParts.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace pelor {

namespace t = workspacetexts;

namespace {

// The grids' pop-up menu, in its order.
const char* const kPopupOrder[] = {"actDetail", "actadd", "actdel", "actSelAll", "actRefresh", "Actcopy",
                                   "yj", "js", "dh", "Actdhzbk", "actbeginsort", "actcaclesort", "actdosort",
                                   "act_FileMove"};

}  // namespace

// Builds the form in an order the later steps rely on: the panels create the three grids, whose
// logic objects ArchiveWorkspace needs, and only then can the actions and routines be tied to it.
// Nothing is loaded here; the first showEvent calls the workspace's Show and loads the catalogue
// tree. When files is null the form makes and owns a QtFileChoice, so m_files can be used without
// a check from then on.
Tfrm_DAGL::Tfrm_DAGL(Session& session, ModuleHost* host, const ModuleRegistry* registry, const QString& caption,
                     FileChoice* files, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host), m_registry(registry), m_files(files), m_caption(caption)
{
    setObjectName(QStringLiteral("frm_DAGL"));
    setWindowTitle(t::kCaption);
    if (!m_files) {
        m_ownFiles = std::make_unique<QtFileChoice>(this);
        m_files = m_ownFiles.get();
    }
    m_bar = ModuleToolBar(this, "ActionToolBar1");
    buildPanels();
    m_logic = std::make_unique<ArchiveWorkspace>(session, ArchiveProfile(), m_gridPro->logic(), m_gridVol->logic(),
                                                 m_gridFile->logic());
    // Creation: the module text, the catalogue tab first.
    m_logic->Create();
    // buildPanels has already connected currentChanged to pageChanged, which works on m_logic, so
    // the page may be chosen only once m_logic exists.
    m_pages->setCurrentWidget(m_treePage);
    buildActions();
    bindRoutines();
    // Set after buildActions, so that a change reported by the workspace finds the actions
    // UpdateActions looks up.
    m_logic->changed = [this] { UpdateActions(); };
    m_idle.setInterval(250);
    connect(&m_idle, &QTimer::timeout, this, &Tfrm_DAGL::UpdateActions);
}

// Silences the two sources of UpdateActions, the timer and the changed callback, before the save
// steps are unbound. The m_logic member is then destroyed ahead of the child widgets, which the
// QWidget base deletes last, so the grids outlive the workspace that refers to them.
Tfrm_DAGL::~Tfrm_DAGL()
{
    m_idle.stop();
    m_logic->changed = nullptr;
    UnbindArchiveSaveSteps(*m_logic);
}

// Lays the pages on the left and two nested splitters on the right: m_spl4 stacks the project
// panel over m_spl3, which holds the volume and file panels. The signals connected here use
// m_logic, m_popup and the actions, all created later, so their handlers count on no node being
// chosen or grid used before the constructor has finished.
void Tfrm_DAGL::buildPanels()
{
    auto* body = new QSplitter(this);
    const WorkspaceTreePages trees = BuildWorkspaceTreePages(m_session, body, "PageControl1");
    m_pages = trees.pages;
    m_treePage = trees.treePage;
    m_tree = trees.tree;
    m_classPage = trees.classPage;
    m_classTree = trees.classTree;

    m_spl4 = new QSplitter(Qt::Vertical, body);
    m_spl4->setObjectName(QStringLiteral("Spl4"));
    m_panelPro = WorkspaceGridPanel(m_session, m_spl4, "PanelPro", "LabelPro", "ROVGridPro", m_labelPro, m_gridPro);
    m_spl3 = new QSplitter(Qt::Horizontal, m_spl4);
    m_spl3->setObjectName(QStringLiteral("spl3"));
    m_panelVol = WorkspaceGridPanel(m_session, m_spl3, "PanelVol", "LabelVol", "ROVGridVol", m_labelVol, m_gridVol);
    m_panelFile = WorkspaceGridPanel(m_session, m_spl3, "PanelFile", "LabelFile", "ROVGridFile", m_labelFile, m_gridFile);
    m_spl3->addWidget(m_panelVol);
    m_spl3->addWidget(m_panelFile);
    m_spl4->addWidget(m_panelPro);
    m_spl4->addWidget(m_spl3);
    m_labelPro->setText(t::kProject);
    m_labelVol->setText(t::kVolume);
    m_labelFile->setText(t::kFile);
    body->addWidget(m_pages);
    body->addWidget(m_spl4);
    body->setStretchFactor(1, 1);
    body->setSizes({220, 780});

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Until the main window takes the tool bar into its own, it stands above the module.
    layout->addWidget(m_bar);
    layout->addWidget(body, 1);
    layout->addWidget(m_status);

    // OnChange serves the root nodes through treeChanged, while OnRovChange carries the mode,
    // table and limits of a data node to the workspace.
    connect(m_tree, &tPeLorDicTree::OnChange, this, &Tfrm_DAGL::treeChanged);
    connect(m_tree, &QTreeWidget::itemExpanded, this, &Tfrm_DAGL::treeExpanded);
    connect(m_tree, &tPeLorDicTree::OnRovChange, this,
            [this](const QString& mode, const QString& table, const QString& awhere, const QString& qzh, int code) {
                // ChooseNode comes first because the lines after it read its results: the file
                // move rule looks at the workspace, StatusWhere takes BaseLimit, and applyLayout
                // shows the Layout and DisplayMode.
                m_logic->ChooseNode(mode, table, code, qzh, awhere);
                m_fileMove.Update(m_session, *m_logic);
                m_tree->StatusWhere = m_logic->BaseLimit;
                m_status->clearMessage();
                applyLayout();
            });
    connect(m_classTree, &TPeLorcattree::Oncatchange, this,
            [this](const QString& code, const QString& connector) { m_logic->ChooseClass(code, connector); });
    connect(m_pages, &QTabWidget::currentChanged, this, &Tfrm_DAGL::pageChanged);

    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
        g->installEventFilter(this);
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QAbstractItemView::clicked, this, [this, g] {
            m_logic->CellClick(g->logic());
            m_fileMove.Update(m_session, *m_logic);
            UpdateActions();
        });
        connect(g, &QAbstractItemView::doubleClicked, this, [this, g] {
            // Detail takes no grid argument, so the double-clicked grid is entered first.
            m_logic->EnterGrid(g->logic());
            m_logic->Detail();
        });
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint& at) {
            // A right click need not move the focus, so the grid is entered by hand and the states
            // are refreshed before the menu opens over it.
            m_logic->EnterGrid(g->logic());
            m_fileMove.Update(m_session, *m_logic);
            UpdateActions();
            m_popup->popup(g->viewport()->mapToGlobal(at));
        });
        // A press on the indicator column saves the row being edited.
        connect(g->verticalHeader(), &QHeaderView::sectionPressed, this, [g] {
            GridDataSet& q = g->logic().Adq();
            if (q.editing() && !q.post())
                return;
        });
        // Captures the grid pointer by value, since the loop variable is gone by the time a cell
        // is painted.
        g->drawColumnCell = [this, g](QPainter* p, const QRect& r, int) { paintState(g, p, r); };
    }
}

// Creates one QAction per entry of WorkspaceActionDefs() and routes them all to trigger by name.
// The menus are filled afterwards through action(), so a name listed in a menu must also be in
// those definitions.
void Tfrm_DAGL::buildActions()
{
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    for (const ActionDef& d : WorkspaceActionDefs()) {
        QAction* a = manager->AddAction(QLatin1String(d.name), QString::fromUtf8(d.caption));
        if (*d.shortcut)
            a->setShortcut(QKeySequence(QLatin1String(d.shortcut)));
        a->setCheckable(d.checkable);
        // Actions start disabled; UpdateActions enables those that the workspace's Actions()
        // reports as available.
        a->setEnabled(false);
        const QString name = QLatin1String(d.name);
        connect(a, &QAction::triggered, this, [this, name] { trigger(name); });
        // An action marked not visible gets no tool bar button but still exists, so menus can show
        // it.
        if (d.visible)
            m_bar->addAction(a);
    }
    // 数据范围 drops down its three choices.
    m_rangeMenu = new QMenu(this);
    m_rangeMenu->setObjectName(QStringLiteral("RangeMenu"));
    // A QActionGroup is exclusive by default, so checking one range clears the other two when they
    // are checkable.
    auto* group = new QActionGroup(this);
    for (const char* name : {"actAllBM", "actBM", "actBR"}) {
        m_rangeMenu->addAction(action(name));
        group->addAction(action(name));
    }
    // This pointer is used unchecked, so actDataRange must be among the definitions created above.
    action("actDataRange")->setMenu(m_rangeMenu);
    if (auto* button = qobject_cast<QToolButton*>(m_bar->widgetForAction(action("actDataRange"))))
        button->setPopupMode(QToolButton::InstantPopup);
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu1"));
    for (const char* name : kPopupOrder)
        m_popup->addAction(action(name));
    // Brings the states up to date just before the menu shows, instead of waiting up to 250 ms for
    // the timer.
    connect(m_popup, &QMenu::aboutToShow, this, &Tfrm_DAGL::UpdateActions);
}

// Gives the workspace its dialogs and operations in two ways. The members of routines are called
// by the workspace itself with the grid concerned; the entries of bound are keyed by action name
// and reached through RunBound, when trigger has no branch of its own for the name. A new bound
// action therefore needs the exact name used in WorkspaceActionDefs().
void Tfrm_DAGL::bindRoutines()
{
    WorkspaceRoutines& r = m_logic->routines;
    // The dialog writes condition and scope back through the references, and the returned bool
    // tells whether they are to be used.
    r.search = [this](const QString& table, QString& condition, QString& scope) {
        return ShowSearchDialog(m_session, table, condition, scope, nullptr, this);
    };
    // 编辑: the record editor over the grid's current row.
    r.recordEditor = [this](ArchiveGrid& g) {
        RecordEditorLinks links;
        links.captionPrefix = m_logic->CaptionPrefix;
        ShowRecordEditor(m_session, g, links, RecordEditorWindowLinks{m_registry, m_host}, this);
    };
    r.print = [this](ArchiveGrid& g) { ShowCommonPrint(m_session, g.Tbname(), g, QStringLiteral("0"), true, this); };
    r.exportData = [this](ArchiveGrid& g) {
        if (TROVGrid* w = widgetOf(g))
            ExportGridRows(*w);
    };
    // Without a widget for the grid the import reports false, the same answer as an import that
    // did not take place.
    r.importData = [this](ArchiveGrid& g) {
        TROVGrid* w = widgetOf(g);
        return w && ImportGridRows(*w, true);
    };
    r.personalSettings = [this](ArchiveGrid& g) {
        if (TROVGrid* w = widgetOf(g))
            w->ShowPersonalSettings();
    };
    r.batchAttach = [this](const QString& table, ArchiveGrid& g) {
        ShowBatchAttach(m_session, table, &g.Access(), *m_files, this);
    };
    r.batchEdit = [this](const QString& table, ArchiveGrid& g) { ShowBatchEdit(m_session, table, &g, this); };
    r.clearEFiles = [this](ArchiveGrid& g) {
        // The progress window lives on the stack, so it closes by itself when the call ends, also
        // when that call throws.
        Tf_process progress(this);
        ClearSelectedEFiles(m_session, m_logic->CodeText(), g.Tbname(), &g.Access(), progress);
    };
    // Saving rows: the archival code, the entry checks and the log row of a new row.
    BindArchiveSaveSteps(m_session, *m_logic);
    // 移交, 接收, 打回 and 打回整编库 on the current grid's selection.
    BindTransferSteps(m_session, *m_logic, [this] { return AskReturnReason(this); });
    m_logic->bound.insert(QStringLiteral("actjiaru"), [this](ArchiveWorkspace& w) { JoinToParent(m_session, w); });
    m_logic->bound.insert(QStringLiteral("Acti_update_ajh"), [this](ArchiveWorkspace& w) { SyncVolumeNumbers(m_session, w); });
    // 文件迁移: the target volume from the picker over the volume grid's table.
    m_logic->bound.insert(QStringLiteral("act_FileMove"), [this](ArchiveWorkspace& w) {
        RunFileMigration(m_session, w, [this, &w](ArchiveGrid& volumes) {
            return PickTargetVolume(m_session, volumes, w.routines.search, this);
        });
    });
    // 移交档案: the receiving user from the user list; the progress form outside mode "11".
    m_logic->bound.insert(QStringLiteral("Actdayj"), [this](ArchiveWorkspace& w) {
        Tf_process progress(this);
        // RunHandOver takes a null pointer to mean no progress form, which is what it gets in mode
        // "11".
        const bool stepped = w.DisplayMode != QLatin1String("11");
        RunHandOver(
            m_session, w,
            [this](QString& code, QString& name) {
                ShowUserList(m_session, code, name, QStringLiteral("用户列表"), this);
                return !code.isEmpty();
            },
            stepped ? &progress : nullptr);
    });
    // 复制到鉴定库: the proposed batch name starts with the chosen catalogue node's caption.
    m_logic->bound.insert(QStringLiteral("actDAJD"), [this](ArchiveWorkspace& w) {
        // With no node chosen the proposed name starts from an empty text.
        RunCopyToAppraisal(m_session, w, m_tree->currentItem() ? m_tree->currentItem()->text(0) : QString(), this);
    });
    m_logic->bound.insert(QStringLiteral("Actcopy"), [this](ArchiveWorkspace& w) {
        if (!w.CurrentGrid)
            return;
        Tf_process progress(this);
        CopySelectedRecords(m_session, *w.CurrentGrid, progress);
    });
    m_logic->bound.insert(QStringLiteral("Act_Import_Ktd"), [this](ArchiveWorkspace& w) {
        // No value means that no file was chosen, and the import ends before a progress window is
        // created.
        const std::optional<QString> path = m_files->openFileName(QString(), QStringLiteral("Excel文件 (*.xls)"));
        if (!path)
            return;
        TFrmUpLoadProcess upload(this);
        ImportKtdWorkbook(m_session, w.files(), *path, upload);
        // The workbook goes into the file grid whichever grid is current, so that grid is the one
        // reloaded to show the new rows.
        w.files().RefreshData();
    });
    // 人名索引: index rows for the file grid's selected records.
    m_logic->bound.insert(QStringLiteral("actRmsy"), [this](ArchiveWorkspace& w) { RunPersonIndex(m_session, w.files(), this); });
    // 人名索引对应: the relation dialog over the current grid's selected index rows.
    m_logic->bound.insert(QStringLiteral("actSetCorrespondRMSY"), [this](ArchiveWorkspace& w) {
        QList<int> dids;
        if (w.CurrentGrid) {
            GridAccess& g = w.CurrentGrid->Access();
            // GoToSelected moves the dataset to the i-th selected row, and CurrentDid then reads
            // that row. A row that can't be reached is left out: of three selected rows with the
            // second unreachable, dids holds two numbers.
            for (int i = 0; i < g.SelectedCount(); ++i)
                if (g.GoToSelected(i))
                    dids << g.CurrentDid();
        }
        // A type code below zero is passed on as 0, so the dialog gets no negative code.
        ShowCorrespondRMSY(m_session, w.TypeCode > 0 ? w.TypeCode : 0, dids, this);
    });
    // Manual ordering, 临时排序, 批量下载电子文件 and 原文浏览 (its list under the catalogue tree).
    BindOrderingActions(m_session, *m_logic, m_gridVol, m_gridFile, *m_files, m_treePage, this);
    r.askBackupFile = [this] { m_files->saveFileName(QStringLiteral("数据备份"), QStringLiteral("access文件 (*.mdb)")); };
    // 加入专题 hands the current grid to the topic libraries' entry, when it is there.
    if (m_registry && m_registry->Has(QStringLiteral("AddToTopicLibrary")) && m_host) {
        // Whether the entry exists is asked once, while the form is built. An entry registered
        // later is not picked up, and addToTopic then stays as the workspace set it.
        r.addToTopic = [this](ArchiveGrid& g) {
            m_registry->Call(QStringLiteral("AddToTopicLibrary"), m_session, *m_host, QStringLiteral("0"), widgetOf(g));
        };
    }
}

// Maps the workspace's grid back to its widget among the three; callers check for null before
// using the result.
TROVGrid* Tfrm_DAGL::widgetOf(const ArchiveGrid& grid) const
{
    return GridWidgetOf({m_gridPro, m_gridVol, m_gridFile}, grid);
}

// Searches by object name through everything below this form and returns null for an unknown name.
// UpdateActions runs this for each state at every tick, so names must stay unique under the form.
QAction* Tfrm_DAGL::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Does its work on the first show only; m_shown keeps a later hide and show from reloading the
// tree and losing the user's place.
void Tfrm_DAGL::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ApplySkin(true, this, m_bar);
    // Show comes before the tree is set up, because Rights, TreeFonds and TreeRovLimit are read
    // from the workspace below. LoadTree comes last, once all its settings are in place.
    m_logic->Show(m_caption);
    // Code -1 stands for no type loaded, so the first real ClassTreeCode differs from it and makes
    // applyLayout load the tree.
    m_classTree->setDalxcode(-1);
    m_tree->HasMenu = m_logic->Rights.treeMenu;
    m_tree->RovVolType = 0;
    m_tree->Qzh = m_logic->TreeFonds;
    m_tree->UserDid = StateOf(m_session).CurrentUser.DID.toInt();
    m_tree->Datatype = QStringLiteral("0");
    m_tree->RovLimit = m_logic->TreeRovLimit;
    m_tree->LoadTree();
    // From here UpdateActions runs every 250 ms until the destructor stops the timer.
    m_idle.start();
    UpdateActions();
}

void Tfrm_DAGL::treeChanged(QTreeWidgetItem* node)
{
    // A root node unloads the grids.
    if (node && !node->parent()) {
        m_logic->RootNodeChosen();
        applyLayout();
    }
}

// Fills a node when it is first opened. An unfilled node carries a single child with the text
// "temp" so that it can be expanded; once real children have replaced it the test fails and the
// node is not loaded again. hasRec is asked before recOf reads the record.
void Tfrm_DAGL::treeExpanded(QTreeWidgetItem* node)
{
    if (!node || node->childCount() != 1 || node->child(0)->text(0) != QLatin1String("temp")
        || !tPeLorDicTree::hasRec(node))
        return;
    if (tPeLorDicTree::recOf(node).JDSX == kJdsxFonds)
        m_tree->ExpandFondsNode(node);
    else
        m_tree->ExpandDataNodes(node);
}

// Index 1 is the classification tab; any other index counts as the catalogue tab.
void Tfrm_DAGL::pageChanged(int index)
{
    if (index == 1) {
        // Reloads only for another type or an empty tree, so switching between the tabs keeps the
        // loaded nodes.
        if (m_classTree->Dalxcode() != m_logic->ClassTreeCode || m_classTree->topLevelItemCount() == 0) {
            m_classTree->setDalxcode(m_logic->ClassTreeCode);
            m_classTree->LoadTree();
        }
        // The workspace learns of the tab before the first class is selected, as that selection
        // can send a class choice to it.
        m_logic->ShowClassTab();
        if (QTreeWidgetItem* first = m_classTree->topLevelItem(0))
            m_classTree->setCurrentItem(first);
    } else {
        m_logic->ShowTreeTab();
    }
}

// Carries the workspace's Layout and DisplayMode over to the widgets. Run it after each change of
// node, since the workspace itself does not touch the panels.
void Tfrm_DAGL::applyLayout()
{
    const WorkspaceLayout& l = m_logic->Layout;
    m_panelPro->setVisible(l.projectPanel);
    m_panelVol->setVisible(l.volumePanel);
    m_panelFile->setVisible(l.filePanel);
    // The inner splitter is hidden when both its panels are, otherwise it would keep an empty area
    // below the projects.
    m_spl3->setVisible(l.volumePanel || l.filePanel);
    // An empty project label falls back to the standard text while the panel shows; the volume and
    // file labels keep their last text instead.
    if (!l.projectLabel.isEmpty())
        m_labelPro->setText(l.projectLabel);
    else if (l.projectPanel)
        m_labelPro->setText(t::kProject);
    if (!l.volumeLabel.isEmpty())
        m_labelVol->setText(l.volumeLabel);
    if (!l.fileLabel.isEmpty())
        m_labelFile->setText(l.fileLabel);
    for (QLabel* label : {m_labelPro, m_labelVol, m_labelFile})
        label->adjustSize();
    const QString& mode = m_logic->DisplayMode;
    if (mode == QLatin1String("11")) {
        // Mode "01" turns this splitter vertical, so "11" has to turn it back. A mode not named
        // here keeps the orientation and sizes of the one before.
        m_spl3->setOrientation(Qt::Horizontal);
        SetSplitShare(m_spl4, 0.4);
        SetSplitShare(m_spl3, 0.5);
    } else if (mode == QLatin1String("10")) {
        SetSplitShare(m_spl4, 0.4);
    } else if (mode == QLatin1String("01")) {
        m_spl3->setOrientation(Qt::Vertical);
        SetSplitShare(m_spl3, 0.4);
    }
    // The classification tree follows the type.
    if (m_logic->ClassTreeCode != m_classTree->Dalxcode() && m_logic->ClassTreeCode != -1) {
        m_classTree->setDalxcode(m_logic->ClassTreeCode);
        m_classTree->LoadTree();
    }
    m_pages->setTabVisible(1, l.classTab);
    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile})
        g->SetGridFont(g->logic().GridFontSize, g->logic().GridFontName);
    // Taking the focus raises FocusIn, and eventFilter then enters the same grid again, so the
    // focus and the workspace's current grid agree.
    if (TROVGrid* current = m_logic->CurrentGrid ? widgetOf(*m_logic->CurrentGrid) : nullptr)
        current->setFocus();
    UpdateActions();
}

// Copies the states computed by the workspace onto the actions. It can run at any time without
// starting a command, because setEnabled and setChecked do not emit triggered, the signal that
// leads to trigger.
void Tfrm_DAGL::UpdateActions()
{
    const ActionStates states = m_logic->Actions();
    for (auto it = states.constBegin(); it != states.constEnd(); ++it) {
        QAction* a = action(it.key().toLatin1().constData());
        if (!a)
            continue;
        a->setEnabled(it->enabled);
        if (a->isCheckable())
            a->setChecked(it->checked);
        // An empty caption means that the text stays as it is.
        if (!it->caption.isEmpty())
            a->setText(it->caption);
    }
    // Hints is keyed by the address of the grid's logic; a grid without an entry gets an empty
    // text, which removes its old tool tip.
    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile})
        g->setToolTip(m_logic->Hints.value(&g->logic()));
    // Must follow the loop. The loop restores the workspace's own answer and this line narrows it
    // by the file move rule; without that fresh value, one refusal would keep the action disabled
    // for good.
    if (QAction* move = action("act_FileMove"))
        move->setEnabled(move->isEnabled() && m_fileMove.Enabled(m_session, *m_logic));
}

// Runs the command behind an action name: closing first, then the commands that need an argument,
// then the table of plain methods, and RunBound for everything else.
void Tfrm_DAGL::trigger(const QString& name)
{
    ArchiveWorkspace& w = *m_logic;
    // Built once and shared by all instances, which is possible because it holds member pointers
    // and no object; the call below supplies the workspace.
    static const QHash<QString, void (ArchiveWorkspace::*)()> plain = {
        {"actDetail", &ArchiveWorkspace::Detail},       {"actSelAll", &ArchiveWorkspace::SelectAll},
        {"actDYSQSJ", &ArchiveWorkspace::Print},        {"actSearch", &ArchiveWorkspace::Search},
        {"ActSearchAll", &ArchiveWorkspace::ListAll},   {"Act_grid_edit", &ArchiveWorkspace::GridEditSwitch},
        {"actBatupload", &ArchiveWorkspace::BatchAttach}, {"actBatEdit", &ArchiveWorkspace::BatchEdit},
        {"actClearEfile", &ArchiveWorkspace::ClearEFiles}, {"Act_AddToZtk", &ArchiveWorkspace::AddToTopic},
        {"actImport", &ArchiveWorkspace::Import},       {"actExport", &ArchiveWorkspace::Export},
        {"actSetShowField", &ArchiveWorkspace::PersonalSettings},
        {"ActSearchParent", &ArchiveWorkspace::LockParent}, {"actRefresh", &ArchiveWorkspace::Refresh},
        {"actback", &ArchiveWorkspace::Backup},
    };
    // Leaves at once, as the repaint and state update at the end make no sense for a form that is
    // closing.
    if (name == QLatin1String("actCLose")) {
        Exit();
        return;
    }
    if (name == QLatin1String("actadd"))
        w.Add();
    else if (name == QLatin1String("actdel"))
        w.Delete();
    else if (name == QLatin1String("actAllBM"))
        w.ChooseRange(DataRange::AllDepartments);
    else if (name == QLatin1String("actBM"))
        w.ChooseRange(DataRange::OwnDepartment);
    else if (name == QLatin1String("actBR"))
        w.ChooseRange(DataRange::Own);
    else if (name == QLatin1String("actDataRange"))
        m_rangeMenu->popup(QCursor::pos());
    else if (const auto it = plain.constFind(name); it != plain.constEnd())
        (w.*(it.value()))();
    else
        w.RunBound(name);
    // A command can change the state of rows without touching the cells, so the grids are
    // repainted to show the current row colours.
    for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile})
        g->viewport()->update();
    UpdateActions();
}

void Tfrm_DAGL::paintState(TROVGrid* grid, QPainter* painter, const QRect& rect)
{
    PaintStateColour(grid, painter, rect,
                     [this](ArchiveGrid& g, int shown) { return m_logic->RowColour(g, shown); });
}

// Makes the grid that gains the focus the entered one, which also covers moving by keyboard. The
// event is passed on, so the grid still handles its focus as usual.
bool Tfrm_DAGL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (TROVGrid* g : {m_gridPro, m_gridVol, m_gridFile}) {
            if (watched == g)
                m_logic->EnterGrid(g->logic());
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_DAGL::Exit() { CloseModuleForm(m_host, this); }

}  // namespace pelor
