// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/Tfrm_kkjs.h"

#include "controls/forms/TROVGrid.h"
#include "core/EFileRights.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/Text.h"
#include "core/UserState.h"
#include "core/forms/FileTypeIcon.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "efiles/forms/TfrmViewGraph.h"
#include "efiles/links/RecordEFiles.h"
#include "use/forms/DesktopUrlOpener.h"
#include "use/search/FullTextPage.h"
#include "use/search/SearchGridFont.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Runs a keyword search and shows its result as a tree beside a grid of the chosen table's rows.
// The edit field's text goes into m_search, whose nodes showTree copies into m_tree; choosing a
// table node hands its condition and table name to the grid, and the grid's current row leads on
// to its electronic files. The tree items point into m_search's nodes, so showTree has to follow
// each search step. m_busy and m_filling keep handlers out while a search pumps events or the tree
// is refilled. g_kkjs records one window without owning it.
QPointer<Tfrm_kkjs> g_kkjs;

// Must stay apart from kImageRole and kImageRole + 1, which lie directly above it on the same
// items.
constexpr int kNodeRole = Qt::UserRole;
const char* const kSearchCaption = "检索";
const char* const kRefineCaption = "结果中检索";

// The tree's images by index: file, root, group, open group, a file type without picture, volume.
QList<QIcon> TreeImages(const QStyle* style)
{
    // The position in this list is the number a node carries as image or selectedImage, so an
    // entry moved here changes the icon of existing nodes.
    return {style->standardIcon(QStyle::SP_FileIcon),     style->standardIcon(QStyle::SP_DirHomeIcon),
            style->standardIcon(QStyle::SP_DirClosedIcon), style->standardIcon(QStyle::SP_DirOpenIcon),
            style->standardIcon(QStyle::SP_FileIcon),     style->standardIcon(QStyle::SP_DriveFDIcon)};
}

// Lets the window repaint between two tables; the user's input waits until the search ended.
void KeepWindowLive() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace

// The actions are added before they are connected, because action() finds them by object name and
// gives null for one not yet made. FormCreate comes last: it fills m_tree from m_search with icons
// out of m_images, so all three must be there.
Tfrm_kkjs::Tfrm_kkjs(Session& s, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_s(s), m_host(host), m_search(s, StateOf(s).CurrentUser.QZH)
{
    setObjectName(QStringLiteral("frm_kkjs"));
    setWindowTitle(QString::fromUtf8(kSearchCaption));
    m_images = TreeImages(style());

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ActionToolBar1"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    addAction("actexit", QStringLiteral("退出"));
    addAction("ACtrejs", QStringLiteral("重新检索"));
    addAction("actjs", QString::fromUtf8(kSearchCaption));
    addAction("Action2", QStringLiteral("个性设置"));
    addAction("Action3", QStringLiteral("原文浏览"));
    addAction("Action1", QStringLiteral("全文检索"));

    auto* keywordBar = new QHBoxLayout;
    auto* keywordLabel = new QLabel(QStringLiteral("请输入关键字："), this);
    keywordLabel->setObjectName(QStringLiteral("Label1"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("Edit1"));
    m_edit->setToolTip(QStringLiteral("在两个以上关键字间加空格可同时检索多个关键字"));
    keywordLabel->setBuddy(m_edit);
    keywordBar->addWidget(keywordLabel);
    keywordBar->addWidget(m_edit, 1);

    auto* split = new QSplitter(this);
    auto* left = new QWidget(split);
    auto* treeLabel = new QLabel(QStringLiteral("检索结果列表："), left);
    treeLabel->setObjectName(QStringLiteral("Label2"));
    m_tree = new QTreeWidget(left);
    m_tree->setObjectName(QStringLiteral("tv1"));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(treeLabel);
    leftLayout->addWidget(m_tree, 1);

    auto* right = new QWidget(split);
    auto* panel = new QWidget(right);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(22);  // the grid places its labels on it
    m_grid = new TROVGrid(s, right);
    m_grid->setObjectName(QStringLiteral("rovgrid1"));
    m_grid->setLinkControl(panel);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ArchiveGrid& g = m_grid->logic();
    g.SetCon(&s.db());
    g.ActualReadOnly = true;
    g.MaxShow = 50;
    g.ShowOnOpen = true;
    // The desktop's browser shows the full-text page; this pane stands where the page would.
    auto* web = new QLabel(QStringLiteral("全文检索页面已在浏览器中打开。"), right);
    web->setObjectName(QStringLiteral("WebBrowser1"));
    web->setAlignment(Qt::AlignCenter);
    web->hide();
    m_web = web;
    m_filePreview = new QTreeWidget(right);
    m_filePreview->setObjectName(QStringLiteral("ListView_FilePreview"));
    m_filePreview->setRootIsDecorated(false);
    m_filePreview->setHeaderLabels({QStringLiteral("标题"), QStringLiteral("扩展名"), QStringLiteral("配置名"),
                                    QStringLiteral("DID")});
    // The DID is kept as a fourth column for the code and hidden from the user.
    m_filePreview->setColumnHidden(3, true);
    m_filePreview->hide();
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(panel);
    rightLayout->addWidget(m_grid, 1);
    rightLayout->addWidget(m_web, 1);
    rightLayout->addWidget(m_filePreview);
    split->addWidget(left);
    split->addWidget(right);
    split->setStretchFactor(1, 1);
    split->setSizes({240, 760});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addLayout(keywordBar);
    layout->addWidget(split, 1);

    connect(action("actexit"), &QAction::triggered, this, &Tfrm_kkjs::actexitExecute);
    connect(action("ACtrejs"), &QAction::triggered, this, &Tfrm_kkjs::ACtrejsExecute);
    connect(action("actjs"), &QAction::triggered, this, &Tfrm_kkjs::actjsExecute);
    connect(action("Action2"), &QAction::triggered, this, &Tfrm_kkjs::Action2Execute);
    connect(action("Action3"), &QAction::triggered, this, &Tfrm_kkjs::Action3Execute);
    connect(action("Action1"), &QAction::triggered, this, &Tfrm_kkjs::Action1Execute);
    // The window's caption is the search mode.
    connect(action("actjs"), &QAction::changed, this, [this] { setWindowTitle(action("actjs")->text()); });
    connect(m_edit, &QLineEdit::returnPressed, this, &Tfrm_kkjs::actjsExecute);
    // This signal also comes from clearing and refilling the tree, which is why tv1Change looks at
    // m_filling first.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) { tv1Change(node); });
    FormCreate();
}

Tfrm_kkjs::~Tfrm_kkjs()
{
    // ShowSearchForm may have recorded a newer window while this one was still open. If A is open
    // and B is recorded, the end of A must leave B's record in place.
    if (g_kkjs == this)
        g_kkjs.clear();
}

QAction* Tfrm_kkjs::addAction(const char* name, const QString& caption)
{
    auto* a = new QAction(caption, this);
    a->setObjectName(QLatin1String(name));
    m_toolBar->addAction(a);
    return a;
}

QAction* Tfrm_kkjs::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Two pixmaps in one icon let the view change the picture by itself when the row is selected, so
// no handler has to swap images. A number outside m_images yields an empty icon instead of an
// error.
QIcon Tfrm_kkjs::nodeIcon(int image, int selectedImage) const
{
    QIcon icon;
    const QSize size(16, 16);
    icon.addPixmap(m_images.value(image).pixmap(size), QIcon::Normal);
    icon.addPixmap(m_images.value(selectedImage).pixmap(size), QIcon::Selected);
    return icon;
}

void Tfrm_kkjs::FormCreate()
{
    m_search.ShowNoResult();
    showTree();
}

void Tfrm_kkjs::FormShow() { ApplySkin(false, this, m_toolBar); }

// Adds the node and then, by recursion, its children, so the items keep the order of the search's
// tree. A null parentItem makes a top-level item; node itself must not be null.
void Tfrm_kkjs::addItems(QTreeWidgetItem* parentItem, const ResultNode* node)
{
    auto* item = parentItem ? new QTreeWidgetItem(parentItem, {node->text}) : new QTreeWidgetItem(m_tree, {node->text});
    // The item holds a bare address and owns nothing. It is good as long as m_search keeps that
    // node, so items must be remade once the search has changed its tree.
    item->setData(0, kNodeRole, QVariant::fromValue(quintptr(node)));
    item->setData(0, kImageRole, node->image);
    item->setData(0, kImageRole + 1, node->selectedImage);
    item->setIcon(0, nodeIcon(node->image, node->selectedImage));
    for (const auto& child : node->children)
        addItems(item, child.get());
}

void Tfrm_kkjs::showTree()
{
    // Set before clear(), since clearing already moves the current item and tv1Change would
    // otherwise read nodes during the rebuild. Without a root the tree simply stays empty.
    m_filling = true;
    m_tree->clear();
    if (const ResultNode* root = m_search.root())
        addItems(nullptr, root);
    m_tree->expandAll();
    m_filling = false;
}

void Tfrm_kkjs::actexitExecute()
{
    // A search that repaints the window is still on the call stack here; ending the window now
    // would delete m_search under it.
    if (m_busy)
        return;
    // Forgotten before the window closes, so SearchFormInstance no longer hands out a window that
    // is on its way out.
    if (g_kkjs == this)
        g_kkjs.clear();
    if (m_host && m_host->CurrentModule() == this) {
        m_host->CloseModule(this);
        return;
    }
    // Not the host's current module, so the window removes itself. deleteLater is needed because
    // this runs inside a signal of an action the window owns.
    hide();
    deleteLater();
}

void Tfrm_kkjs::ACtrejsExecute()
{
    if (m_busy)
        return;
    m_web->hide();
    m_grid->show();
    m_search.Clear();
    showTree();
    // The caption is the state that actjsExecute tests, so putting it back makes the next search a
    // new one instead of a refinement.
    action("actjs")->setText(QString::fromUtf8(kSearchCaption));
}

// One action does both kinds of search, told apart by its caption. The first press finds 检索, runs
// NewSearch and sets 结果中检索; the second press finds that and runs Refine on the same result.
// ACtrejsExecute sets the caption back.
void Tfrm_kkjs::actjsExecute()
{
    if (m_busy)
        return;
    // KeepWindowLive processes events during the search, so a handler could be entered again
    // before it returns; the flag turns such calls away.
    m_busy = true;
    const QString text = m_edit->text();
    QAction* js = action("actjs");
    if (js->text() != QString::fromUtf8(kRefineCaption)) {
        m_web->hide();
        m_grid->show();
        // The rows on show belong to the previous result, so they are closed before its nodes are
        // replaced.
        m_grid->logic().CloseData();
        m_tree->collapseAll();
        m_grid->SetGridFont(UserGridFontSize(m_s), StateOf(m_s).GridFontName);
        m_search.NewSearch(text, KeepWindowLive);
        showTree();
        js->setText(QString::fromUtf8(kRefineCaption));
    } else {
        const bool ok = m_search.Refine(text, KeepWindowLive);
        // Rebuilt whatever Refine returned and before the message opens, so the items match the
        // search's present nodes while the user reads it.
        showTree();
        if (!ok)
            MsgWarn(m_s.prompter, m_search.error());
    }
    m_busy = false;
}

void Tfrm_kkjs::tv1Change(QTreeWidgetItem* item)
{
    // A tree with at most one node holds no table to open, and a null item arrives when the
    // current item is taken away.
    if (m_filling || !item || m_search.nodes().size() <= 1)
        return;
    const auto* node = reinterpret_cast<const ResultNode*>(item->data(0, kNodeRole).value<quintptr>());
    // Nodes that stand for no table leave the grid as it was.
    if (!node || !node->isTable())
        return;
    const m_jd& r = node->record;
    ArchiveGrid& g = m_grid->logic();
    const TCurrentUser& user = StateOf(m_s).CurrentUser;
    // The condition, user and table describe the query, so they are all set before LoadData runs
    // it.
    g.Awhere = r.WhereText;
    g.Auser = user.UserCode;
    g.Aqzh = user.QZH;
    g.Isda = true;
    // The table the node's select names (its record keeps it apart, so that a column title
    // holding "FROM" cannot mislead).
    g.SetTbname(TrimLow(r.TableName));
    g.LoadData();
}

void Tfrm_kkjs::Action2Execute()
{
    // The grid reloads itself once the settings were closed.
    m_grid->ShowPersonalSettings();
}

void Tfrm_kkjs::Action3Execute()
{
    ArchiveGrid& g = m_grid->logic();
    const QString table = g.Tbname().toUpper();
    // The position is searched for instead of assumed, so a prefix before D_FILE does no harm.
    // Tables without D_FILE in their name have no file rows, and the action ends silently.
    const qsizetype at = table.indexOf(QLatin1String("D_FILE"));
    GridDataSet& rows = g.Adq();
    if (at < 0 || !rows.isOpen() || rows.recordCount() == 0)
        return;
    // The code is what follows the six letters of D_FILE, in upper case: d_file7 becomes D_FILE7,
    // found at 0, and mid(6) gives 7.
    const QString code = table.mid(at + 6);
    const QString did = rows.value(QStringLiteral("DID")).toString().trimmed();
    // Separates an index that could not be read from a record that merely has no files: the first
    // warns, the second ends quietly below.
    bool ok = false;
    const QList<EFileListItem> items = ListRecordEFiles(m_s, code, did, &ok);
    if (!ok) {
        MsgWarn(m_s.prompter, QStringLiteral("电子文件索引库打开错!"));
        return;
    }
    m_filePreview->clear();
    m_filePreviewImages.clear();
    for (const EFileListItem& file : items) {
        auto* item = new QTreeWidgetItem(m_filePreview, {file.title, file.ext, file.pzm, file.did});
        const QIcon icon = FileTypeIcon(m_s.db(), file.ext);
        m_filePreviewImages << icon;
        item->setIcon(0, icon.isNull() ? m_images.value(kkjs_images::NoPicture) : icon);
    }
    // items.first() and topLevelItem(0) further down need at least one entry.
    if (items.isEmpty())
        return;
    // Tables without an ATTR column are checked as if the value were 0.
    const QString attr =
        rows.hasColumn(QStringLiteral("ATTR")) ? rows.value(QStringLiteral("ATTR")).toString().trimmed() : QStringLiteral("0");
    // The right to browse decides whether the viewer opens at all. The right to download is asked
    // separately and only passed on, so a user without it can still view.
    if (!HasEFileRight(m_s, QStringLiteral("电子文件浏览"), g.Tbname(), did, false, attr)) {
        MsgInfo(m_s.prompter, QStringLiteral("您没有权限浏览该电子文件"));
        return;
    }
    const bool download = HasEFileRight(m_s, QStringLiteral("电子文件下载"), g.Tbname(), did, false, attr);
    m_filePreview->setCurrentItem(m_filePreview->topLevelItem(0));
    const QString path = FetchEFileToCache(m_s, &items.first(), code);
    // An empty path means there is no cached copy to show, so the viewer stays closed.
    if (!path.isEmpty())
        ShowEFileViewer(m_s, path, &g, items, 0, code, download, this);
}

void Tfrm_kkjs::Action1Execute()
{
    m_grid->hide();
    m_web->show();
    const QByteArray address = FullTextSearchAddress(m_s);
    if (address.isEmpty())
        return;  // no page is set up
    // The desktop opener is made on first use and kept in m_ownOpener, because m_opener is a bare
    // pointer. One given through setUrlOpener beforehand is used as it is and stays the caller's.
    if (!m_opener) {
        m_ownOpener = std::make_unique<DesktopUrlOpener>();
        m_opener = m_ownOpener.get();
    }
    m_opener->open(address);
}

Tfrm_kkjs* SearchFormInstance() { return g_kkjs.data(); }

bool ShowSearchForm(Session& s, ModuleHost& host)
{
    Tfrm_kkjs* form = nullptr;
    try {
        form = new Tfrm_kkjs(s, &host);
        // Replaces the record of an earlier window without closing that window.
        g_kkjs = form;
        // A refused docking is turned into an exception so that it shares the cleanup below with a
        // failing constructor. In the latter case form is still null and the delete does nothing.
        if (!host.DockModule(form, form->ActionToolBar1(), {DockTarget::ModuleArea, false}))
            throw std::runtime_error("the search window could not be docked");
        form->FormShow();
    } catch (...) {
        delete form;
        g_kkjs.clear();
        return false;
    }
    return true;
}

Tfrm_kkjs* ShowSearchFormFreeStanding(Session& s, ModuleHost* host)
{
    if (Tfrm_kkjs* form = g_kkjs.data()) {
        // Only the minimized and maximized bits are taken out; other state bits stay as they were.
        form->setWindowState(form->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        form->show();
        form->raise();
        return form;
    }
    auto* form = new Tfrm_kkjs(s, host);
    // No host closes this window, so closing it must delete it; the destructor then clears the
    // record.
    form->setAttribute(Qt::WA_DeleteOnClose);
    g_kkjs = form;
    form->resize(1000, 640);
    form->FormShow();
    form->show();
    return form;
}

}  // namespace pelor
