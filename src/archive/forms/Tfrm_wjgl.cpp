// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/Tfrm_wjgl.h"

#include "archive/forms/Tfrm_EDitdata.h"
#include "controls/grid/ArchiveGrid.h"
#include "core/Database.h"
#include "core/Query.h"
#include "core/Session.h"
#include "core/UserState.h"
#include "platform/Prompter.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace pelor {
namespace {

// Items compare by the text of the sort column in the locale's order.
class LocaleItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The column comes from the tree the item sits in, so one item class serves both lists
    // whichever header was clicked. An item outside a tree compares by column 0.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::localeAwareCompare(text(c), other.text(c)) < 0;
    }
};

QString WithoutCount(const QString& text)
{
    const int at = text.lastIndexOf(QLatin1Char('('));
    return at > 0 ? text.left(at) : text;
}

}  // namespace

TListViewEx::TListViewEx(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(true);
    // Sorting is done on the click itself and setSortingEnabled is not used, so rows added later
    // stay in the order they arrive until the next sort.
    connect(header(), &QHeaderView::sectionClicked, this, &TListViewEx::sortByColumnClick);
}

// The direction flips only when the column is the one sorted last; another column keeps the
// current direction. From the start: column 2 sorts descending, column 2 again ascending, then
// column 0 ascending too.
void TListViewEx::sortByColumnClick(int column)
{
    if (column == m_column)
        m_order = m_order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    m_column = column;
    sortItems(column, m_order);
    header()->setSortIndicator(column, m_order);
}

// Builds the widgets, connects them, and only then loads data, because chooseNode, loadForced and
// refreshAutomatic write to the lists, labels and actions made here. The automatic search is
// already running when the constructor returns, provided the title gave keywords.
Tfrm_wjgl::Tfrm_wjgl(Session& s, const RelatedRecord& record, QWidget* parent)
    : QDialog(parent), m_s(s), m_record(record)
{
    setObjectName(QStringLiteral("Tfrm_wjgl"));
    setWindowTitle(QStringLiteral("文件关联"));
    resize(900, 640);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QToolBar(this);
    auto action = [&](const char* name, const char* caption) {
        QAction* a = bar->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        return a;
    };
    m_actjs = action("actjs", "检索");
    m_actrejs = action("ACtrejs", "重新检索");
    m_btn4 = action("btn4", "添加↑");
    m_act1 = action("act1", "刷新关联");
    m_actaddgl = action("actaddgl", "添加关联");
    m_actaddgl->setCheckable(true);
    m_actEdit = action("actEDIT", "详细信息");
    m_actdel = action("actdel", "取消关联");
    m_actexit = action("actexit", "退出");
    layout->addWidget(bar);

    auto* splitter = m_splitter = new QSplitter(Qt::Vertical, this);
    auto* top = new QWidget(splitter);
    auto* topLayout = new QHBoxLayout(top);
    m_tree = new QTreeWidget(top);
    m_tree->setObjectName(QStringLiteral("tvGL"));
    m_tree->setHeaderHidden(true);
    m_tree->setMaximumWidth(160);
    m_autoNode = new QTreeWidgetItem(m_tree, {QStringLiteral("自动关联")});
    m_forcedNode = new QTreeWidgetItem(m_tree, {QStringLiteral("强制关联")});
    topLayout->addWidget(m_tree);
    auto* lists = new QVBoxLayout;
    m_auto = new TListViewEx(top);
    m_auto->setObjectName(QStringLiteral("lvAuto"));
    m_auto->setHeaderLabels({QStringLiteral("题名"), QStringLiteral("位置"), QStringLiteral("相关度"), QStringLiteral("表名")});
    m_forced = new TListViewEx(top);
    m_forced->setObjectName(QStringLiteral("lvForced"));
    // Other methods read these columns by position: removeLink takes GLID from column 4,
    // showDetails the table from column 2 and the DID from column 3. In the automatic list the
    // table is column 3. Moving a column means changing those methods and the code that fills the
    // rows.
    m_forced->setHeaderLabels({QStringLiteral("题名"), QStringLiteral("位置"), QStringLiteral("表名"), QStringLiteral("ID"),
                               QStringLiteral("GLID")});
    m_lists = new QStackedWidget(top);
    m_lists->addWidget(m_auto);
    m_lists->addWidget(m_forced);
    lists->addWidget(m_lists);
    m_trackPanel = new QWidget(top);
    auto* track = new QHBoxLayout(m_trackPanel);
    track->addWidget(new QLabel(QStringLiteral("相关度："), m_trackPanel));
    track->addWidget(new QLabel(QStringLiteral("1%"), m_trackPanel));
    m_track = new QSlider(Qt::Horizontal, m_trackPanel);
    m_track->setObjectName(QStringLiteral("tbXGD"));
    track->addWidget(m_track);
    track->addWidget(new QLabel(QStringLiteral("100%"), m_trackPanel));
    m_status = new QLabel(m_trackPanel);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    track->addWidget(m_status);
    m_count = new QLabel(m_trackPanel);
    m_count->setObjectName(QStringLiteral("lblCount"));
    track->addWidget(m_count);
    lists->addWidget(m_trackPanel);
    topLayout->addLayout(lists);

    m_searchPanel = new QWidget(splitter);
    auto* search = new QVBoxLayout(m_searchPanel);
    auto* keyRow = new QHBoxLayout;
    keyRow->addWidget(new QLabel(QStringLiteral("请输入关键字："), m_searchPanel));
    m_keyword = new QLineEdit(m_searchPanel);
    m_keyword->setObjectName(QStringLiteral("edtKey"));
    keyRow->addWidget(m_keyword);
    search->addLayout(keyRow);
    search->addWidget(new QLabel(QStringLiteral("检索结果列表："), m_searchPanel));
    auto* resultRow = new QHBoxLayout;
    m_results = new QTreeWidget(m_searchPanel);
    m_results->setObjectName(QStringLiteral("tvResult"));
    m_results->setHeaderHidden(true);
    m_results->setMaximumWidth(220);
    m_grid = new QTableWidget(m_searchPanel);
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    resultRow->addWidget(m_results);
    resultRow->addWidget(m_grid);
    search->addLayout(resultRow);
    layout->addWidget(splitter);
    m_searchPanel->hide();

    // The timer is only prepared here; refreshAutomatic starts it with a job and poll stops it
    // when that job is done.
    m_poll = new QTimer(this);
    m_poll->setInterval(30);
    connect(m_poll, &QTimer::timeout, this, &Tfrm_wjgl::poll);
    connect(m_actjs, &QAction::triggered, this, &Tfrm_wjgl::search);
    connect(m_actrejs, &QAction::triggered, this, &Tfrm_wjgl::searchAgain);
    connect(m_btn4, &QAction::triggered, this, &Tfrm_wjgl::addLink);
    connect(m_act1, &QAction::triggered, this, &Tfrm_wjgl::refreshAutomatic);
    // 添加关联: the association panel at half the height with the search below, or the whole.
    connect(m_actaddgl, &QAction::toggled, this, [this](bool on) {
        m_searchPanel->setVisible(on);
        // At least 400 is shared out even if the window is lower: a height of 640 gives 320 and
        // 320, a height of 300 gives 200 and 200. The splitter fits these sizes to the room it
        // really has.
        const int h = std::max(height(), 400);
        m_splitter->setSizes(on ? QList<int>{h / 2, h / 2} : QList<int>{h, 0});
    });
    connect(m_actEdit, &QAction::triggered, this, &Tfrm_wjgl::showDetails);
    connect(m_actdel, &QAction::triggered, this, &Tfrm_wjgl::removeLink);
    connect(m_actexit, &QAction::triggered, this, &QDialog::reject);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { chooseNode(n); });
    connect(m_results, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* n) { openHits(n); });
    connect(m_track, &QSlider::valueChanged, this, &Tfrm_wjgl::setThreshold);

    m_keywords = TitleKeywords(m_record.title);
    m_threshold = StartThreshold(int(m_keywords.size()));
    // The slider counts keywords although its ends are labelled in percent: a title with 5
    // keywords gives positions 0 to 5. setValue may call setThreshold through the signal, which
    // stores the same value again.
    m_track->setRange(0, int(m_keywords.size()));
    m_track->setValue(m_threshold);
    m_libraries = RelatedLibraries(m_s.db());
    chooseNode(m_autoNode);
    loadForced();
    refreshAutomatic();
}

// The job must end before the members go. The last poll inside cancelAutomatic still writes to the
// list and labels, which is possible here because the child widgets are deleted later, by the base
// class destructor.
Tfrm_wjgl::~Tfrm_wjgl()
{
    cancelAutomatic();
}

// Moving the slider starts no search. The value is used when refreshAutomatic builds the next job,
// so the shown list keeps its old threshold until 刷新关联.
void Tfrm_wjgl::setThreshold(int value)
{
    m_threshold = value;
}

// Switches the window between its two modes; a node other than m_forcedNode counts as automatic.
// Links can be added and removed only in the forced mode, the slider and 刷新关联 belong to the
// automatic one, and 详细信息 works in both.
void Tfrm_wjgl::chooseNode(QTreeWidgetItem* node)
{
    const bool forced = node == m_forcedNode;
    m_tree->setCurrentItem(node);
    m_lists->setCurrentWidget(forced ? static_cast<QWidget*>(m_forced) : m_auto);
    m_actaddgl->setEnabled(forced);
    m_actdel->setEnabled(forced);
    m_trackPanel->setVisible(!forced);
    m_act1->setEnabled(!forced);
    // Unchecking fires toggled, which hides the search panel, so it can't stay open beside the
    // automatic list where adding is disabled.
    if (!forced)
        m_actaddgl->setChecked(false);
}

// The old job is cancelled before the list is cleared, since cancelling runs poll once more and
// that can still append rows and raise the total. In the other order rows of the old search would
// land in the new list. Without keywords no job is made and the list stays empty.
void Tfrm_wjgl::refreshAutomatic()
{
    cancelAutomatic();
    m_auto->clear();
    m_automaticTotal = 0;
    if (m_keywords.isEmpty())
        return;
    m_job = std::make_unique<AutomaticListJob>(m_s.db().target(), m_libraries, m_keywords, m_threshold);
    m_job->start();
    m_poll->start();
}

// Waits for the worker, so it blocks the window until the job has stopped. The closing poll
// collects the rows left over and, as the job then reports finished, stops the timer and drops it.
// Without a job it does nothing.
void Tfrm_wjgl::cancelAutomatic()
{
    if (!m_job)
        return;
    m_job->cancel();
    m_job->wait();
    poll();
}

void Tfrm_wjgl::poll()
{
    if (!m_job)
        return;
    // Read before the rows are taken. If it were read after, rows the worker delivered in between
    // would be lost, because the job is dropped below as soon as it counts as done.
    const bool done = m_job->finished();
    m_status->setText(QStringLiteral("正在搜索") + m_job->currentLabel());
    for (const AutomaticRow& r : m_job->takeRows()) {
        auto* item = new LocaleItem(m_auto, {r.title, r.label, QString::number(r.percent) + QLatin1Char('%'), r.table});
        item->setData(0, Qt::UserRole, r.volume ? 0 : 1);
        ++m_automaticTotal;
    }
    if (!done)
        return;
    m_poll->stop();
    m_job.reset();
    m_status->clear();
    m_autoNode->setText(0, QStringLiteral("自动关联(") + QString::number(m_automaticTotal) + QLatin1Char(')'));
    // Goes the same way as a header click on 相关度, so the list is sorted once at the end and not at
    // every tick, and the next real click on that header reverses it.
    m_auto->sortByColumnClick(2);
    m_count->setText(QStringLiteral("共") + QString::number(m_auto->topLevelItemCount()) + QStringLiteral("条"));
}

// Reads the links from the database again, so the list, the count in the tree and m_links agree
// after each change. addLink passes m_links on when it adds, so it must be current. The list owns
// the items and clear() deletes them.
void Tfrm_wjgl::loadForced()
{
    m_links = ForcedLinks(m_s.db(), m_record.table, m_record.did);
    m_forced->clear();
    for (const ForcedLink& l : m_links)
        new LocaleItem(m_forced, {l.other.title, l.other.name, l.other.table, QString::number(l.other.did),
                                  QString::number(l.glid)});
    m_forcedNode->setText(0, QStringLiteral("强制关联(") + QString::number(m_links.size()) + QLatin1Char(')'));
}

// Groups hits under a node for their type, made when the type first occurs. A hit without a type,
// or named like its type, hangs directly under the root: type A, text B, count 3 gives "B(3)"
// below "A", while type A, text A gives "A(3)" below the root.
void Tfrm_wjgl::fillResultTree()
{
    m_results->clear();
    auto* root = new QTreeWidgetItem(m_results, {QStringLiteral("检索结果")});
    QHash<QString, QTreeWidgetItem*> types;
    for (int i = 0; i < m_hits.size(); ++i) {
        const HitNode& h = m_hits[i];
        QTreeWidgetItem* parent = root;
        if (!h.typeName.isEmpty() && h.nodeText != h.typeName) {
            parent = types.value(h.typeName);
            if (!parent)
                types.insert(h.typeName, parent = new QTreeWidgetItem(root, {h.typeName}));
        }
        auto* node = new QTreeWidgetItem(parent, {h.nodeText + QLatin1Char('(') + QString::number(h.count) + QLatin1Char(')')});
        // The index into m_hits marks a node that can be opened; the root and type nodes carry
        // none. It holds only while m_hits is unchanged, so whoever changes the hits must rebuild
        // or clear this tree.
        node->setData(0, Qt::UserRole, i);
    }
    m_results->expandAll();
}

void Tfrm_wjgl::search()
{
    const QString key = m_keyword->text().trimmed();
    if (key.isEmpty())
        return;
    // The caption of the action is the mode: after a first search it reads 结果中检索 and the next
    // keyword is applied to the hits at hand. The text here, the one set below and the reset in
    // searchAgain must stay in step.
    if (m_actjs->text() == QStringLiteral("结果中检索")) {
        SearchWithinResults(m_s.db(), m_hits, key);
    } else {
        const QString fonds = m_s.state ? m_s.state->CurrentUser.QZH.trimmed() : QString();
        m_hits = KeywordSearch(m_s.db(), key, fonds);
        m_actjs->setText(QStringLiteral("结果中检索"));
    }
    // The old index could point to another hit now. clear() empties the cells and headers but
    // keeps the rows, hence the row count of 0, which also leaves addLink without a current row.
    m_openHit = -1;
    m_grid->clear();
    m_grid->setRowCount(0);
    fillResultTree();
}

// Puts the window back before the first search; the typed keyword stays. The caption decides that
// the next search() asks the database afresh.
void Tfrm_wjgl::searchAgain()
{
    m_hits.clear();
    m_results->clear();
    m_grid->clear();
    m_grid->setRowCount(0);
    m_openHit = -1;
    m_actjs->setText(QStringLiteral("检索"));
}

void Tfrm_wjgl::openHits(QTreeWidgetItem* node)
{
    const QVariant index = node ? node->data(0, Qt::UserRole) : QVariant();
    if (!index.isValid())
        return;
    const HitNode& h = m_hits[index.toInt()];
    Query q(m_s.db());
    if (!q.open(h.select + QStringLiteral(" where ") + h.condition, h.binds)) {
        m_s.prompter.message(QStringLiteral("错误"), QStringLiteral("打开数据源错误，请检查"), BoxIcon::Stop);
        return;
    }
    // Set only after the query opened, so after an error the grid still shows the former hit and
    // m_openHit still names it.
    m_openHit = index.toInt();
    m_results->setCurrentItem(node);
    QStringList headers;
    for (int c = 0; c < q.columnCount(); ++c)
        headers << q.columnName(c);
    m_grid->clear();
    m_grid->setColumnCount(int(headers.size()));
    m_grid->setHorizontalHeaderLabels(headers);
    m_grid->setRowCount(0);
    // Stops at the end of the data or at the hit's count, whichever comes first, so the grid never
    // holds more rows than the number in the tree node.
    for (int row = 0; !q.eof() && row < h.count; q.next(), ++row) {
        m_grid->insertRow(row);
        for (int c = 0; c < headers.size(); ++c)
            m_grid->setItem(row, c, new QTableWidgetItem(q.value(c).toString()));
    }
    // Hidden but still read: addLink takes the record's DID from column 0, so the hit's select
    // must name it first.
    m_grid->setColumnHidden(0, true);  // DID
    if (m_grid->rowCount() > 0)
        m_grid->selectRow(0);
}

// Builds the target from the grid's selected row and the open hit. The title is found through the
// header names: if the title field is the third header, its text comes from column 2; without a
// title field the title stays empty.
void Tfrm_wjgl::addLink()
{
    if (m_openHit < 0 || m_grid->currentRow() < 0)
        return;
    const HitNode& h = m_hits[m_openHit];
    const int row = m_grid->currentRow();
    QStringList names;
    for (int c = 0; c < m_grid->columnCount(); ++c)
        names << m_grid->horizontalHeaderItem(c)->text();
    const QString titleField = FirstTitleField(names);
    const RelatedRecord dest{h.table, m_grid->item(row, 0)->text().toInt(), h.linkName(),
                             titleField.isEmpty() ? QString() : m_grid->item(row, int(names.indexOf(titleField)))->text()};
    switch (AddForcedLink(m_s.db(), m_record, dest, m_links)) {
    case AddLinkResult::AlreadyChosen:
        m_s.prompter.message(QStringLiteral("提示"), QStringLiteral("该条目已经选择！"), BoxIcon::Warning);
        return;
    case AddLinkResult::Failed:
        m_s.prompter.message(QStringLiteral("错误"), m_s.db().lastError(), BoxIcon::Stop);
        return;
    case AddLinkResult::Added:
        loadForced();
        return;
    }
}

void Tfrm_wjgl::removeLink()
{
    QTreeWidgetItem* item = m_forced->currentItem();
    if (!item)
        return;
    // The list is reloaded only when the link was removed. That reload deletes the item, so it
    // must not be used afterwards.
    if (RemoveForcedLink(m_s.db(), item->text(4).toInt()))
        loadForced();
}

void Tfrm_wjgl::showDetails()
{
    const bool forced = m_lists->currentWidget() == m_forced;
    QTreeWidgetItem* item = (forced ? m_forced : m_auto)->currentItem();
    if (!item)
        return;
    const QString table = forced ? item->text(2) : item->text(3);
    // The grid gets its own copy of the session but reads through this window's database. It is a
    // local object, which is enough because the editor runs modally and returns before the grid
    // goes.
    Session gs = m_s;
    ArchiveGrid grid(gs);
    grid.SetCon(&m_s.db());
    if (!grid.SetTbname(table))
        return;
    QString title = item->text(0);
    // A forced row knows its DID; an automatic row has none, so the record is sought by its title,
    // with quotes doubled to keep the literal whole: A'B becomes 'A''B'. The limit must be set
    // before LoadData.
    grid.Alimit = forced ? QStringLiteral(" STATUS=0 AND DID=") + QString::number(item->text(3).toInt()) + QLatin1Char(' ')
                         : QStringLiteral(" STATUS=0 AND TITLE='") + title.replace(QLatin1Char('\''), QStringLiteral("''")) +
                               QStringLiteral("' ");
    if (!grid.LoadData() || grid.Adq().eof())
        return;
    ShowRecordEditor(m_s, grid, {}, {}, this);
}

// The record's members are in another order than the parameters: table, DID, library caption,
// title. Leaving the window ends a search still running, through the destructor.
void ShowFileAssociation(Session& s, const QString& title, const QString& libraryCaption, const QString& table, int did,
                         QWidget* parent)
{
    Tfrm_wjgl form(s, {table, did, libraryCaption, title}, parent);
    form.exec();
}

}  // namespace pelor
