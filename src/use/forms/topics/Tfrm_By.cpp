// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/topics/Tfrm_By.h"

#include "controls/forms/CommonPrintEntries.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "core/Session.h"
#include "core/forms/ActionManager.h"
#include "core/forms/FileTypeIcon.h"
#include "core/forms/WindowRoutines.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "settings/forms/LibraryParts.h"
#include "use/forms/topics/TopicTree.h"
#include "use/topics/TopicTexts.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace t = topictexts;

namespace {

// Joins the topic tree, the entry grid and the electronic file list into one page, and leaves the
// data rules to CompilationWorkspace. Choosing a node makes the workspace set up the grid; from
// then on each scroll of the grid relists the files of the current entry, and a double click
// fetches one into the cache and opens the viewer. The action table feeds both the action manager
// and the tool bar, and UpdateActions enables entries from the grid's state. Row numbers in the
// file list are indexes into m_listed, so the two are rebuilt together. The file cache is emptied
// whenever the list is rebuilt and when the page is created or destroyed.
struct ActionDef {
    const char* name;
    const char* caption;
    const char* category;
    bool onBar;
};
// In the tool bar's order; the main menu takes them by category.
const ActionDef kActions[] = {
    {"actExit", "退出", "", true},          {"actSearch", "检索", "检索(&S)", true},
    {"actPrint", "打印", "操作(&O)", true},  {"actSelectAll", "全选", "操作(&O)", true},
    {"actDelete", "删除", "操作(&O)", true}, {"actSettings", "个性设置", "选项(&P)", true},
    {"actFuzzy", "模糊检索", "操作(&O)", false}, {"actCatalogue", "编研目录", "操作(&O)", false},
};

}  // namespace

Tfrm_By::Tfrm_By(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_s(session), m_host(host)
{
    setObjectName(QStringLiteral("frm_By"));
    setWindowTitle(QStringLiteral("档案编研"));
    m_bar = ModuleToolBar(this, "ActionToolBar1");
    auto* manager = new TActionManager(this);
    manager->setObjectName(QStringLiteral("ActionManager1"));
    for (const ActionDef& d : kActions) {
        // Every entry goes to the manager, but only those with onBar set reach the tool bar: six
        // of the eight in the table.
        QAction* a = manager->AddAction(QLatin1String(d.name), QString::fromUtf8(d.caption), QString::fromUtf8(d.category));
        if (d.onBar)
            m_bar->addAction(a);
    }

    auto* split = new QSplitter(this);
    m_tree = new QTreeWidget(split);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    auto* right = new QSplitter(Qt::Vertical, split);
    right->setObjectName(QStringLiteral("Splitter2"));
    auto* top = new QWidget(right);
    m_count = new QLabel(top);
    m_count->setObjectName(QStringLiteral("Label1"));
    m_grid = new TROVGrid(session, top);
    m_grid->setObjectName(QStringLiteral("ROVGrid1"));
    m_grid->setShowlabel(m_count);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* topLayout = new QVBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->addWidget(m_count);
    topLayout->addWidget(m_grid, 1);
    auto* bottom = new QWidget(right);
    auto* caption = new QLabel(QStringLiteral("电子文件信息"), bottom);
    caption->setObjectName(QStringLiteral("Label2"));
    m_files = new QTreeWidget(bottom);
    m_files->setObjectName(QStringLiteral("ListView1"));
    m_files->setRootIsDecorated(false);
    m_files->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("扩展名"), QStringLiteral("配置名")});
    m_files->setColumnWidth(0, 250);
    m_files->setColumnWidth(2, 80);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    bottomLayout->addWidget(caption);
    bottomLayout->addWidget(m_files, 1);
    right->setSizes({420, 180});
    split->setSizes({220, 780});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(split, 1);

    ArchiveGrid& g = m_grid->logic();
    g.SetCon(&session.db());
    g.ActualReadOnly = true;
    g.ShowOnOpen = true;
    // ShowEntryFiles uses m_logic, which is created two lines below, so the grid must not scroll
    // before the workspace exists.
    g.Ondbafterscroll = [this](ArchiveGrid&) { ShowEntryFiles(); };
    g.marksChanged = [this] { UpdateActions(); };
    m_logic = std::make_unique<CompilationWorkspace>(session, g);

    connect(action("actExit"), &QAction::triggered, this, &Tfrm_By::Exit);
    connect(action("actSearch"), &QAction::triggered, this, &Tfrm_By::Search);
    // The fuzzy action runs the same Search as the ordinary one.
    connect(action("actFuzzy"), &QAction::triggered, this, &Tfrm_By::Search);
    connect(action("actPrint"), &QAction::triggered, this, &Tfrm_By::Print);
    connect(action("actSelectAll"), &QAction::triggered, this, &Tfrm_By::SelectAll);
    connect(action("actDelete"), &QAction::triggered, this, &Tfrm_By::Delete);
    connect(action("actSettings"), &QAction::triggered, this, &Tfrm_By::PersonalSettings);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ChooseNode(item); });
    connect(m_files, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { OpenFile(item); });
    // The timer catches changes to the grid that reach none of the callbacks, so an action's state
    // lags by about 300 ms at most. It starts with the first show.
    m_idle.setInterval(300);
    connect(&m_idle, &QTimer::timeout, this, &Tfrm_By::UpdateActions);
    ClearEFileCache();
    UpdateActions();
}

Tfrm_By::~Tfrm_By() { ClearEFileCache(); }

// The search covers all descendants of the form by object name, so the names in kActions and the
// strings used in this class have to change together. An unknown name gives null.
QAction* Tfrm_By::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void Tfrm_By::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    ApplySkin(false, this, m_bar);
    m_icons.clear();
    // Filling the tree must not run ChooseNode, which would load entries before the user has
    // picked a node. The block lasts until this function returns.
    const QSignalBlocker still(m_tree);
    FillTopicTree(m_s, m_tree, t::kPickerRoot);
    m_idle.start();
    UpdateActions();
}

void Tfrm_By::UpdateActions()
{
    GridDataSet& rows = m_grid->logic().Adq();
    const bool open = rows.isOpen();
    // isOpen() is tested first, so isEmpty() is asked only of an open data set.
    const bool hasRows = open && !rows.isEmpty();
    action("actSettings")->setEnabled(open);
    action("actSearch")->setEnabled(open);
    action("actFuzzy")->setEnabled(open);
    // Deletion works on marked rows, so a current row alone does not enable it; marksChanged
    // brings the control here as marks change.
    action("actDelete")->setEnabled(open && m_grid->logic().MarkedCount() > 0);
    action("actPrint")->setEnabled(hasRows);
    action("actSelectAll")->setEnabled(hasRows);
}

void Tfrm_By::ChooseNode(QTreeWidgetItem* item)
{
    const auto node = TopicNodeOf(item);
    // An item without a topic node leaves the grid and the file list as they are.
    if (!node)
        return;
    m_logic->ChooseNode(*node);
    // The list is refreshed directly as well, so it matches the new node without relying on the
    // scroll callback. It must follow the workspace's ChooseNode, which decides what the current
    // entry is.
    ShowEntryFiles();
    UpdateActions();
}

void Tfrm_By::Search()
{
    // The workspace supplies the table and the dialog fills condition and scope through the
    // references. This keeps the workspace free of windows, and the returned bool tells it how the
    // dialog ended.
    m_logic->Search([this](const QString& table, QString& condition, QString& scope) {
        return ShowSearchDialog(m_s, table, condition, scope, nullptr, this);
    });
    UpdateActions();
}

void Tfrm_By::Print()
{
    ArchiveGrid& g = m_grid->logic();
    ShowCommonPrint(m_s, g.Tbname(), g, QStringLiteral("0"), true, this);
}

void Tfrm_By::SelectAll()
{
    m_grid->SelectAll();
    UpdateActions();
}

void Tfrm_By::Delete()
{
    // The workspace receives the current node's caption, or an empty string when no node is
    // selected.
    const QTreeWidgetItem* item = m_tree->currentItem();
    m_logic->DeleteEntries(item ? item->text(0) : QString());
    UpdateActions();
}

void Tfrm_By::PersonalSettings()
{
    // The method is public and can be called without the action, so it checks for an open data set
    // itself.
    if (m_grid->logic().Adq().isOpen())
        m_grid->ShowPersonalSettings();
}

QIcon Tfrm_By::iconOf(const QString& ext)
{
    // The upper-case key lets "pdf" and "PDF" share one icon, so the lookup through the database
    // runs once per extension and not once per listed file.
    const QString key = ext.toUpper();
    auto it = m_icons.constFind(key);
    if (it == m_icons.constEnd())
        it = m_icons.insert(key, FileTypeIcon(m_s.db(), ext));
    return *it;
}

void Tfrm_By::ShowEntryFiles()
{
    ClearEFileCache();
    m_files->clear();
    // The call also sets m_code, which OpenFile later passes on, so the code and the list always
    // belong to the same entry.
    m_listed = m_logic->EntryFiles(&m_code);
    for (const CompilationFile& f : std::as_const(m_listed)) {
        // Items are appended in the order of m_listed. Sorting this widget would break the link
        // between row and index that OpenFile relies on.
        auto* item = new QTreeWidgetItem(m_files, {f.item.title, f.item.ext, f.item.pzm});
        item->setIcon(0, iconOf(f.item.ext));
    }
}

void Tfrm_By::OpenFile(QTreeWidgetItem* item)
{
    const int at = m_files->indexOfTopLevelItem(item);
    // indexOfTopLevelItem gives -1 for an item that is not a top-level row of this list, and the
    // upper bound protects the access to m_listed.
    if (at < 0 || at >= m_listed.size())
        return;
    // The fetch gets a pointer to the element inside m_listed, so the list must not be rebuilt
    // while it runs. An empty path means there is nothing to show.
    const QString path = FetchEFileToCache(m_s, &m_listed[at].item, m_code);
    if (path.isEmpty())
        return;
    // Copied after the fetch, so the viewer gets the element as the fetch left it. The order is
    // kept, which makes "at" valid for this list too.
    QList<EFileListItem> items;
    for (const CompilationFile& f : std::as_const(m_listed))
        items << f.item;
    ShowEFileViewer(m_s, path, &m_grid->logic(), items, at, m_code, true, this);
}

void Tfrm_By::Exit() { CloseModuleForm(m_host, this); }

}  // namespace pelor
