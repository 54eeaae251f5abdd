// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TfrmSendInfo.h"

#include "archive/forms/Tfrm_EDitdata.h"
#include "archive/forms/WorkspacePanels.h"
#include "controls/forms/TROVGrid.h"
#include "controls/forms/Tfrm_search.h"
#include "controls/forms/tPeLorDicTree.h"
#include "controls/grid/GridDataSet.h"
#include "core/FunctionRights.h"
#include "platform/Prompter.h"
#include "core/Lookups.h"
#include "core/Query.h"
#include "core/RowFilter.h"
#include "core/UserFontSettings.h"
#include "core/UserState.h"
#include "core/forms/WindowRoutines.h"
#include "core/mainwindow/ModuleHost.h"
#include "core/schema/Ensure.h"
#include "settings/forms/LibraryParts.h"
#include "use/forms/TfrmAddSendInfo.h"
#include "use/forms/topics/TopicTree.h"
#include "use/push/PushBasket.h"
#include "use/push/PushTargets.h"
#include "use/pushdesk/PushWorkbench.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Runs the docked push window: pending requests on one tab, archive records or topic records on
// the others, and actions that put marked rows into the push basket. A node chosen in the archive
// tree goes through RovChange, which sets up and links up to three grids; a node in the topic tree
// goes through TopicChosen to a grid of its own. CurrentGrid, shared by search, adding and
// editing, follows these choices and the keyboard focus. Data is first read in FormShow, at the
// first show, and not in the constructor. ShowDataPush creates the window and keeps it as the
// single instance.
const QString kCaption = QStringLiteral("系统提示");
// A QPointer turns null by itself when the window is destroyed, so Instance never hands out a dead
// window.
QPointer<TfrmSendInfo> g_instance;

void info(Session& s, const QString& text) { s.prompter.message(kCaption, text, BoxIcon::Information); }

}  // namespace

TfrmSendInfo* TfrmSendInfo::Instance() { return g_instance.data(); }

TfrmSendInfo::TfrmSendInfo(Session& session, ModuleHost* host, QWidget* parent)
    : QWidget(parent), m_session(session), m_host(host)
{
    setObjectName(QStringLiteral("frmSendInfo"));
    setWindowTitle(QStringLiteral("数据推送"));
    m_toolBar = ModuleToolBar(this, "ActionToolBar1");
    buildPanels();
    buildActions();
}

TfrmSendInfo::~TfrmSendInfo()
{
    // The grids are child widgets, destroyed only after this body by the QWidget destructor, so
    // their data can still be closed here.
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile, ROVGrid1})
        g->logic().CloseData();
}

// Finds an action by the object name given in buildActions; an unknown name gives null.
QAction* TfrmSendInfo::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TfrmSendInfo::buildPanels()
{
    auto* body = new QSplitter(this);
    PageTree = new QTabWidget(body);
    PageTree->setObjectName(QStringLiteral("PageTree"));
    auto* dicPage = new QWidget(PageTree);
    tPeLorDicTree1 = new tPeLorDicTree(dicPage);
    tPeLorDicTree1->setObjectName(QStringLiteral("tPeLorDicTree1"));
    tPeLorDicTree1->setConnecttion(&m_session);
    (new QVBoxLayout(dicPage))->addWidget(tPeLorDicTree1);
    auto* topicPage = new QWidget(PageTree);
    treeTopic = new QTreeWidget(topicPage);
    treeTopic->setObjectName(QStringLiteral("treeTopic"));
    treeTopic->setHeaderHidden(true);
    (new QVBoxLayout(topicPage))->addWidget(treeTopic);
    PageTree->addTab(dicPage, QStringLiteral("档案类型"));
    PageTree->addTab(topicPage, QStringLiteral("专题库"));

    PageCon = new QTabWidget(body);
    PageCon->setObjectName(QStringLiteral("PageCon"));
    auto* requestPage = new QWidget(PageCon);
    lstRequestInfo = new QTreeWidget(requestPage);
    lstRequestInfo->setObjectName(QStringLiteral("lstRequestInfo"));
    lstRequestInfo->setRootIsDecorated(false);
    lstRequestInfo->setHeaderLabels({QStringLiteral("请求人"), QStringLiteral("请求日期"), QStringLiteral("请求缓急程度")});
    auto* memoLabel = new QLabel(QStringLiteral("请求推送内容："), requestPage);
    memRequestInfo = new QPlainTextEdit(requestPage);
    memRequestInfo->setObjectName(QStringLiteral("memRequestInfo"));
    memRequestInfo->setReadOnly(true);
    auto* rl = new QVBoxLayout(requestPage);
    rl->addWidget(lstRequestInfo, 2);
    rl->addWidget(memoLabel);
    rl->addWidget(memRequestInfo, 1);

    auto* recordPage = new QWidget(PageCon);
    m_spl4 = new QSplitter(Qt::Vertical, recordPage);
    // The helper hands back the label and the grid through its last two arguments, so these
    // members are usable only from here on.
    PanelPro = WorkspaceGridPanel(m_session, m_spl4, "PanelPro", "LabelPro", "ROVGridPro", LabelPro, ROVGridPro);
    m_spl3 = new QSplitter(Qt::Horizontal, m_spl4);
    PanelVol = WorkspaceGridPanel(m_session, m_spl3, "PanelVol", "LabelVol", "ROVGridVol", LabelVol, ROVGridVol);
    PanelFile = WorkspaceGridPanel(m_session, m_spl3, "PanelFile", "LabelFile", "ROVGridFile", LabelFile, ROVGridFile);
    // Adding a widget that already sits in a splitter moves it to the end. These four calls
    // therefore fix the order: volumes before files, and projects above both.
    m_spl3->addWidget(PanelVol);
    m_spl3->addWidget(PanelFile);
    m_spl4->addWidget(PanelPro);
    m_spl4->addWidget(m_spl3);
    auto* recLayout = new QVBoxLayout(recordPage);
    recLayout->setContentsMargins(0, 0, 0, 0);
    recLayout->addWidget(m_spl4);

    auto* topicData = new QWidget(PageCon);
    ROVGrid1 = new TROVGrid(m_session, topicData);
    ROVGrid1->setObjectName(QStringLiteral("ROVGrid1"));
    (new QVBoxLayout(topicData))->addWidget(ROVGrid1);
    // The order of the tabs is fixed by the code that uses them: index 0 is the requests, 1 the
    // archive records and 2 the topic records in showDataTab, popAddSendInfoClick and the handlers
    // below.
    PageCon->addTab(requestPage, QStringLiteral("待推送信息"));
    PageCon->addTab(recordPage, QStringLiteral("档案信息"));
    PageCon->addTab(topicData, QStringLiteral("专题信息"));

    body->addWidget(PageTree);
    body->addWidget(PageCon);
    body->setStretchFactor(1, 1);
    body->setSizes({220, 780});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(body, 1);

    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile, ROVGrid1}) {
        g->logic().SetCon(&m_session.db());
        // A callback and not a stored value: the profile is looked up whenever a grid asks whether
        // it is read-only.
        g->logic().OnIsReadOnly = [](ArchiveGrid&) { return PushProfile().browseOnly; };
        // The filter feeds eventFilter, which notes the grid that last took the focus.
        g->installEventFilter(this);
        // Only the three archive grids open the record editor on a double click.
        if (g != ROVGrid1)
            connect(g, &QAbstractItemView::doubleClicked, this, [this] { GridDblClick(); });
    }
    connect(lstRequestInfo, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { RequestChosen(item); });
    // Returning to the request tab reads the list anew, so requests that came or went in the
    // meantime are shown correctly.
    connect(PageCon, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 0)
            LoadRequests();
    });
    // The tree pages count from 0 and their data tabs from 1: page 0, the archive types, opens tab
    // 1, and page 1, the topics, opens tab 2.
    connect(PageTree, &QTabWidget::currentChanged, this, [this](int index) { showDataTab(index + 1); });
    connect(tPeLorDicTree1, &tPeLorDicTree::OnRovChange, this, &TfrmSendInfo::RovChange);
    connect(tPeLorDicTree1, &QTreeWidget::itemExpanded, this, &TfrmSendInfo::treeExpanded);
    connect(treeTopic, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { TopicChosen(item); });
}

void TfrmSendInfo::buildActions()
{
    struct Row {
        const char* name;
        const char* caption;
        void (TfrmSendInfo::*run)();
    };
    // One row makes one action, in toolbar order. The name becomes the object name that action()
    // looks up, and a null method gives a disabled action.
    const Row rows[] = {
        {"actCLose", "退出(&W)", &TfrmSendInfo::actCLoseExecute},
        {"actadd", "加入推送库(&X)", &TfrmSendInfo::popAddSendInfoClick},
        {"actDetail", "查看推送库信息(&Y)", &TfrmSendInfo::actDetailExecute},
        {"actSearch", "检索(&V)", &TfrmSendInfo::actSearchExecute},
        {"actSearchAllDb", "跨档案类型检索(&T)", nullptr},
        {"actSetShowField", "个性设置(&Z)", &TfrmSendInfo::actSetShowFieldExecute},
        {"actClearDB", "清空推送库(&U)", &TfrmSendInfo::actClearDBExecute},
    };
    auto* popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    for (const Row& r : rows) {
        auto* a = new QAction(QString::fromUtf8(r.caption), this);
        a->setObjectName(QLatin1String(r.name));
        // The method pointer is copied into the lambda, because the table is local and gone by the
        // time an action is triggered.
        if (r.run)
            connect(a, &QAction::triggered, this, [this, run = r.run] { (this->*run)(); });
        else
            a->setEnabled(false);  // the cross-type search window is not built yet
        m_toolBar->addAction(a);
        // Closing and clearing stay out of the context menu. The QByteArray makes this a
        // comparison of text; two plain char pointers would compare addresses.
        if (QByteArray(r.name) != "actCLose" && QByteArray(r.name) != "actClearDB")
            popup->addAction(a);
    }
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile, ROVGrid1}) {
        // The four grids share one menu. A scroll area reports the position relative to its
        // viewport, so the viewport does the mapping to the screen.
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [g, popup](const QPoint& at) { popup->popup(g->viewport()->mapToGlobal(at)); });
    }
}

void TfrmSendInfo::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        // Set before FormShow, so a show event during the loading does not start it a second time;
        // later shows keep the window as the user left it.
        m_shown = true;
        FormShow();
    }
}

bool TfrmSendInfo::eventFilter(QObject* watched, QEvent* event)
{
    // The note stays when the focus moves on to the toolbar or a tree, so an action still works on
    // the grid used last.
    if (event->type() == QEvent::FocusIn)
        for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile, ROVGrid1})
            if (watched == g)
                CurrentGrid = g;
    return QWidget::eventFilter(watched, event);
}

void TfrmSendInfo::FormShow()
{
    // While this is set, showDataTab changes which tabs are visible but does not leave the request
    // tab. Without it the window would open on the archive records.
    m_showing = true;
    EnsureSetDateInfoTable(m_session);
    setWindowTitle(QStringLiteral("数据推送"));
    ApplySkin(true, this, m_toolBar);
    PageCon->setCurrentIndex(0);
    PageTree->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) sends no signal when the tab is already at 0, as
    // it is in a new window.
    LoadRequests();
    // Making the first request current runs RequestChosen, so its text is shown at once.
    if (lstRequestInfo->topLevelItemCount() > 0)
        lstRequestInfo->setCurrentItem(lstRequestInfo->topLevelItem(0));
    const TCurrentUser& user = StateOf(m_session).CurrentUser;
    // The menu right, the fonds, the user and the limit are all assigned before LoadTree, so that
    // the tree has them when it loads.
    tPeLorDicTree1->HasMenu = HasFunctionRight(m_session, user.DID, QStringLiteral("目录树操作"), kAnyLibrary);
    tPeLorDicTree1->RovVolType = 0;
    tPeLorDicTree1->Qzh = PushTreeFonds(m_session, user.QZH, user.RoleText, user.UserCode);
    tPeLorDicTree1->UserDid = user.DID.toInt();
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        g->logic().Auser = user.UserCode;
        g->logic().BMID = user.BMID;
    }
    tPeLorDicTree1->RovLimit = PushTreeLimit(m_session.dialect(), user.QZH);
    tPeLorDicTree1->LoadTree();
    FillTopicTree(m_session, treeTopic, QStringLiteral("专题集合"));
    // Only the request tab and the catalogue's data tab show at first.
    showDataTab(1);
    m_showing = false;
}

void TfrmSendInfo::LoadRequests()
{
    QList<PushRequestItem> list;
    // Both are emptied before the read, so a failed read leaves an empty page and not the old
    // requests.
    lstRequestInfo->clear();
    memRequestInfo->clear();
    if (!LoadPushRequests(m_session, StateOf(m_session).CurrentUser.UserCode, list))
        return;
    for (const PushRequestItem& r : list) {
        auto* item = new QTreeWidgetItem(lstRequestInfo, {r.requester, r.date, r.urgency});
        // The row keeps the request's id, with which RequestChosen fetches the full text.
        item->setData(0, Qt::UserRole, r.did);
    }
}

void TfrmSendInfo::RequestChosen(QTreeWidgetItem* item)
{
    memRequestInfo->setPlainText(item ? RequestDetail(m_session, item->data(0, Qt::UserRole).toInt()) : QString());
}

// Shows one data tab and hides the other; the request tab is never hidden. The tab is made visible
// before it becomes current. For index 2, tab 1 is hidden, tab 2 appears and, outside FormShow, is
// opened.
void TfrmSendInfo::showDataTab(int index)
{
    PageCon->setTabVisible(1, index == 1);
    PageCon->setTabVisible(2, index == 2);
    if (!m_showing)
        PageCon->setCurrentIndex(index);
}

QString TfrmSendInfo::rowFilter(const QString& table) const
{
    QString filter;
    const int userDid = StateOf(m_session).CurrentUser.DID.toInt();
    // A blank filter becomes 1=1, a condition true for every row, so the callers always have a
    // complete condition to build into a limit.
    if (!BuildRowFilter(m_session, userDid, table, filter, PushProfile().rowFilterBz, false)
        || filter.trimmed().isEmpty())
        return QStringLiteral("1=1");
    return filter;
}

// Sets the archive grids up for the chosen node in a fixed order: close and unlink, check the
// right and the mode, set limits and tables, link the levels, then load. An early return leaves
// the grids closed, so rows of the previous node do not remain on screen.
void TfrmSendInfo::RovChange(const QString& mode, const QString&, const QString& awhere, const QString& fonds,
                             int code)
{
    showDataTab(1);
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        // The old links go together with the data, because the next mode may use fewer levels; a
        // leftover link would tie a grid to one that is no longer shown.
        g->logic().CloseData();
        g->logic().ParentGrid = nullptr;
        g->logic().SonGrid = nullptr;
        g->SetGridFont(11, g->font().family());
    }
    const TCurrentUser& user = StateOf(m_session).CurrentUser;
    if (!HasLibraryRight(m_session, user.DID, QStringLiteral("档案类型权限"), code))
        return;
    const ModeGrids grids = GridsOfMode(mode);
    if (!grids.valid)
        return;
    // Assigned only after both checks, so a refused node leaves the former mode in place.
    ShowMode = mode;
    // The type code picks the tables: code 7 gives D_PRJ7, D_VOL7 and D_FILE7.
    const QString c = QString::number(code);
    const QString projectTable = QStringLiteral("D_PRJ") + c, volumeTable = QStringLiteral("D_VOL") + c,
                  fileTable = QStringLiteral("D_FILE") + c;
    bool box = false;
    // Only mode 01 asks how the type is managed; the value 1 in glms changes nothing but the
    // labels. The trimming lets a padded value match too.
    if (mode == QLatin1String("01"))
        box = m_session.db().scalar(QStringLiteral("select glms from s_dalx where code=?"), {code}).toString().trimmed()
              == QLatin1String("1");
    // A filter is built only for the levels this mode shows. The file level is part of every valid
    // mode, so its filter is always built and its panel is never hidden.
    PushNodeInput in{mode, fonds, awhere, grids.project ? rowFilter(projectTable) : QString(),
                     grids.volume ? rowFilter(volumeTable) : QString(), rowFilter(fileTable)};
    const GridLimits limits = PushNodeLimits(m_session.dialect(), in);
    const PushLabels labels = PushModeLabels(mode, box);
    PanelPro->setVisible(grids.project);
    PanelVol->setVisible(grids.volume);
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile}) {
        // Drops the condition left by an earlier search, which belonged to the former node's
        // table.
        g->logic().Awhere.clear();
        g->logic().Aqzh = fonds;
        g->logic().DAlxdm = code;
    }
    ROVGridPro->logic().Alimit = limits.project;
    ROVGridVol->logic().Alimit = limits.volume;
    ROVGridFile->logic().Alimit = limits.file;
    // The link has to be set on both sides: the master knows its detail grid, and the detail knows
    // the master it depends on.
    auto chain = [](TROVGrid* master, TROVGrid* detail) {
        master->logic().SonGrid = &detail->logic();
        detail->logic().ParentGrid = &master->logic();
    };
    // Table names are set after the limits and before the load, and only for visible levels; a
    // hidden grid stays closed.
    if (grids.project)
        ROVGridPro->logic().SetTbname(projectTable);
    if (grids.volume)
        ROVGridVol->logic().SetTbname(volumeTable);
    ROVGridFile->logic().SetTbname(fileTable);
    // With all three levels, projects lead to volumes and volumes to files, and the last two stand
    // side by side in equal halves. With two levels, the upper grid leads straight to the files
    // and gets a share of 0.4. With files alone nothing is linked.
    if (grids.project && grids.volume) {
        chain(ROVGridPro, ROVGridVol);
        chain(ROVGridVol, ROVGridFile);
        m_spl3->setOrientation(Qt::Horizontal);
        SetSplitShare(m_spl3, 0.5);
    } else if (grids.project) {
        chain(ROVGridPro, ROVGridFile);
        SetSplitShare(m_spl4, 0.4);
    } else if (grids.volume) {
        chain(ROVGridVol, ROVGridFile);
        m_spl3->setOrientation(Qt::Vertical);
        SetSplitShare(m_spl3, 0.4);
    }
    LabelPro->setText(labels.project);
    LabelVol->setText(labels.volume);
    LabelFile->setText(labels.file);
    for (QLabel* label : {LabelPro, LabelVol, LabelFile})
        label->adjustSize();
    // The topmost visible level becomes current and is the only one loaded here; lower levels are
    // reached through the links, which is why those are set first.
    CurrentGrid = grids.project ? ROVGridPro : grids.volume ? ROVGridVol : ROVGridFile;
    CurrentGrid->logic().LoadData();
    CurrentGrid->setFocus();
    // The user's own font replaces the size 11 given at the start, once the data is loaded.
    const GridFont font = LoadUserFontSettings(m_session, user.DID);
    for (TROVGrid* g : {ROVGridPro, ROVGridVol, ROVGridFile})
        g->SetGridFont(font.size, font.name);
}

void TfrmSendInfo::treeExpanded(QTreeWidgetItem* node)
{
    // Nodes are filled on first expansion. An unfilled one has a single child whose text says what
    // to load: temp for a fonds node, temp1 for data nodes. A node with several children, or with
    // a real single child, is left alone.
    if (!node || node->childCount() != 1 || !tPeLorDicTree::hasRec(node))
        return;
    const QString placeholder = node->child(0)->text(0);
    if (placeholder == QLatin1String("temp"))
        tPeLorDicTree1->ExpandFondsNode(node);
    else if (placeholder == QLatin1String("temp1"))
        tPeLorDicTree1->ExpandDataNodes(node);
}

void TfrmSendInfo::TopicChosen(QTreeWidgetItem* item)
{
    // An item that stands for no topic gives an empty result, and the grid keeps what it shows.
    const std::optional<TopicNode> node = TopicNodeOf(item);
    if (!node)
        return;
    showDataTab(2);
    ArchiveGrid& g = ROVGrid1->logic();
    g.CloseData();
    // The topic's table id completes the name: 12 gives T_ZTK12. A library node shows all its rows
    // with STATUS=0; a node below it with id 34 narrows that to STATUS=0 And ZTKID=34.
    g.SetTbname(QStringLiteral("T_ZTK") + QString::number(node->tableDid()));
    g.Alimit = node->isLibrary() ? QStringLiteral("STATUS=0")
                                 : QStringLiteral("STATUS=0 And ZTKID=") + QString::number(node->did);
    const TCurrentUser& user = StateOf(m_session).CurrentUser;
    g.Auser = user.UserCode;
    g.Aqzh = user.QZH;
    // A condition from an earlier search must not narrow the new topic.
    g.Awhere.clear();
    g.LoadData();
    CurrentGrid = ROVGrid1;
}

void TfrmSendInfo::popAddSendInfoClick()
{
    QString caption;
    TROVGrid* grid = nullptr;
    // The open tab decides the source grid and the caption, which is the text of the current tree
    // node. Topic records get a suffix in the caption, and on the request tab nothing happens.
    if (PageCon->currentIndex() == 1) {
        grid = CurrentGrid && CurrentGrid != ROVGrid1 ? CurrentGrid : nullptr;
        caption = tPeLorDicTree1->currentItem() ? tPeLorDicTree1->currentItem()->text(0) : QString();
    } else if (PageCon->currentIndex() == 2) {
        grid = ROVGrid1;
        caption = (treeTopic->currentItem() ? treeTopic->currentItem()->text(0) : QString())
                  + QStringLiteral(" (专题)");
    } else {
        return;
    }
    ArchiveGrid& g = grid->logic();
    if (!g.Adq().isOpen() || g.MarkedCount() == 0) {
        info(m_session, QStringLiteral("请先选择要加入的数据，再进行加入操作。"));
        return;
    }
    const QString table = g.Tbname();
    const QString titleField =
        table.toUpper().contains(QLatin1String("D_PRJ")) ? QStringLiteral("PRJNAME") : QStringLiteral("TITLE");
    // The grid names its columns by their Chinese names: find those of the title and the code.
    auto column = [&](const QString& field) {
        // The Chinese name is tried first, then the field's own result name. If neither is found
        // the answer is empty, and the item simply goes without its title or keyword.
        const QString ch = GetFieldChName(m_session, table, field, 2);
        const QString byName = ch.isEmpty() ? QString() : g.ColumnOf(ch);
        return byName.isEmpty() ? g.ResultName(field) : byName;
    };
    const QString titleColumn = column(titleField), keywordColumn = column(QStringLiteral("KEYWORD"));
    const QString didColumn = g.ResultName(QStringLiteral("DID"));
    QList<PushItem> items;
    // Title and keyword may be missing, but not the id: without its column no row is read and the
    // failure message follows.
    bool ok = !didColumn.isEmpty();
    // Reading the marked rows moves the data set's cursor, so the current row is kept here and
    // restored after the walk.
    const int keep = g.Adq().currentRow();
    g.Marks().forEachRow([&](int row) {
        // Rows count from 0 and records from 1, so row 4 is record 5. After one failed move, ok
        // stays false and no further row is read.
        if (!ok || !g.Adq().setRecNo(row + 1)) {
            ok = false;
            return false;
        }
        PushItem it;
        it.caption = caption;
        it.did = g.Adq().value(didColumn).toInt();
        if (!titleColumn.isEmpty())
            it.title = g.Adq().value(titleColumn).toString();
        if (!keywordColumn.isEmpty())
            it.keyword = g.Adq().value(keywordColumn).toString();
        it.table = table;
        items.append(it);
        return true;
    });
    // A negative row means there was no current one, so there is nothing to go back to.
    if (keep >= 0)
        g.Adq().setRecNo(keep + 1);
    if (!ok) {
        info(m_session, QStringLiteral("加入推送库失败，请重新尝试或与管理员联系。"));
        return;
    }
    // The basket is touched only after all marked rows were read, so a failure halfway adds none
    // of them.
    for (const PushItem& it : items)
        AddToPushBasket(it);
    info(m_session, QStringLiteral("数据加入成功。"));
}

void TfrmSendInfo::actSearchExecute()
{
    if (!CurrentGrid)
        return;
    ArchiveGrid& g = CurrentGrid->logic();
    QString condition, scope = QStringLiteral("None");
    // Cancelling the dialog leaves the grid and its present condition as they are.
    if (!ShowSearchDialog(m_session, g.Tbname(), condition, scope, nullptr, this))
        return;
    // Unless the scope is All, the new condition narrows the old one. The brackets keep an OR
    // inside it together: A OR B searched with C gives (A OR B) AND C. With All, or with no old
    // condition, the new one stands alone.
    g.Awhere = scope != QLatin1String("All") && !g.Awhere.isEmpty()
                   ? QLatin1Char('(') + g.Awhere + QStringLiteral(") AND ") + condition
                   : condition;
    // The grid is cut from its master for the refresh, so the search is not bound to the master's
    // current row. The link is put back afterwards, and the master drives the grid again.
    ArchiveGrid* parent = g.ParentGrid;
    g.ParentGrid = nullptr;
    g.RefreshData();
    g.ParentGrid = parent;
}

void TfrmSendInfo::actDetailExecute() { ShowPushBasket(m_session, this); }

void TfrmSendInfo::actSetShowFieldExecute()
{
    // The archive tab offers the settings of the current grid; otherwise the topic grid is meant,
    // and only once a topic has opened its data.
    if (PageCon->currentIndex() == 1 && CurrentGrid)
        CurrentGrid->ShowPersonalSettings();
    else if (ROVGrid1->logic().Adq().isOpen())
        ROVGrid1->ShowPersonalSettings();
}

void TfrmSendInfo::actClearDBExecute()
{
    // Clearing cannot be undone from this window, so nothing happens without a yes.
    if (!m_session.prompter.question(kCaption, QStringLiteral("确定清除推送库中的所有信息吗？")))
        return;
    if (ClearPushStore(m_session))
        info(m_session, QStringLiteral("推送库清除成功。"));
    else
        m_session.prompter.message(kCaption, QStringLiteral("推送库清除失败。"), BoxIcon::Warning);
}

void TfrmSendInfo::GridDblClick()
{
    // The editor works on the grid's own data set, so it needs one that is open.
    if (CurrentGrid && CurrentGrid->logic().Adq().isOpen())
        ShowRecordEditor(m_session, CurrentGrid->logic(), {}, {}, this);
}

void TfrmSendInfo::actCLoseExecute()
{
    // A docked window is closed by its host. Without one it deletes itself later, since this runs
    // inside a signal of its own action, which must outlive the call.
    if (m_host)
        m_host->CloseModule(this);
    else
        deleteLater();
}

bool ShowDataPush(Session& session, ModuleHost& host)
{
    // Only one such window exists at a time. Deleting null does nothing, and the QPointer clears
    // itself, so Instance gives null until the new window is docked.
    delete g_instance.data();
    TfrmSendInfo* form = nullptr;
    try {
        form = new TfrmSendInfo(session, &host);
        // A refused docking frees the form here, and g_instance is not set.
        if (!host.DockModule(form, form->ActionToolBar1(), {DockTarget::ModuleArea, false})) {
            delete form;
            return false;
        }
    } catch (...) {
        host.FreeCurrentModule();
        delete form;
        return false;
    }
    g_instance = form;
    return true;
}

}  // namespace pelor
