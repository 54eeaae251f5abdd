// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/Tfrm_TjProject.h"

#include "controls/forms/Tfrm_search.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/forms/TreeWidgetFill.h"

#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Runs the scheme wizard on three stacked pages: 0 lists the stored schemes, 1 the tables, 2 the
// fields with the group and statistic items. The OK button runs a scheme, goes on or finishes,
// depending on the page. Each list entry carries its scheme as text, which is parsed for showing,
// editing and running and rewritten by finish(). m_editing is the entry being changed, or null for
// a new scheme, and decides between update and insert. Running a scheme asks for a condition,
// leaves the composed statement in m_statement and accepts; SelectStatScheme copies it out of a
// wizard kept between calls.
constexpr int FieldRole = Qt::UserRole;
constexpr int ImageRole = Qt::UserRole + 1;
// The same numbers as the two roles above without a clash: these are set on the scheme list, those
// on the fields and items.
constexpr int EntryRole = Qt::UserRole;
constexpr int NameRole = Qt::UserRole + 1;

const QString kMemoFirst = QStringLiteral("选中方案可以查看其说明。");
const QString kTitlePage0 = QStringLiteral("选择统计方案、检索要统计的数据，或者对统计方案进行管理");
const QString kTitleEdit = QStringLiteral("选择要统计的数据表，并设置相应的统计选项");

// Becomes null by itself when the wizard is deleted, so the next SelectStatScheme makes a new one.
QPointer<Tfrm_TjProject> g_wizard;

// The new item belongs to no list yet; the caller must add it to one. The field and image go into
// roles so that itemsOf can rebuild the same SchemeItem.
QTreeWidgetItem* itemOf(const SchemeItem& i)
{
    auto* it = new QTreeWidgetItem(QStringList{i.caption, i.mode});
    it->setData(0, FieldRole, i.field);
    it->setData(0, ImageRole, i.image);
    return it;
}

// Reads the rows from top to bottom, so their order in the list is the order of the items in the
// scheme.
QList<SchemeItem> itemsOf(const QTreeWidget* list)
{
    QList<SchemeItem> out;
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        const QTreeWidgetItem* it = list->topLevelItem(r);
        out.append({it->text(0), it->data(0, FieldRole).toString(), it->text(1), it->data(0, ImageRole).toInt()});
    }
    return out;
}

// The selected item, else the last one (which becomes the selected one).
QTreeWidgetItem* targetOf(QTreeWidget* list)
{
    const QList<QTreeWidgetItem*> chosen = list->selectedItems();
    if (!chosen.isEmpty())
        return chosen.first();
    // Null comes back only for an empty list, and callers must check for it.
    if (list->topLevelItemCount() == 0)
        return nullptr;
    QTreeWidgetItem* last = list->topLevelItem(list->topLevelItemCount() - 1);
    list->setCurrentItem(last);
    return last;
}

}  // namespace

SchemeItemList::SchemeItemList(QWidget* parent) : QTreeWidget(parent)
{
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setRootIsDecorated(false);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
}

void SchemeItemList::dragEnterEvent(QDragEnterEvent* event)
{
    // The source is null for a drag from another program and the cast fails for other widgets, so
    // only another tree of this program is accepted.
    if (qobject_cast<QTreeWidget*>(event->source()) && event->source() != this)
        event->acceptProposedAction();
}

// Acceptance is repeated for moves and the base class is not asked, so a drop works anywhere in
// the list, over items and empty space alike.
void SchemeItemList::dragMoveEvent(QDragMoveEvent* event)
{
    if (qobject_cast<QTreeWidget*>(event->source()) && event->source() != this)
        event->acceptProposedAction();
}

void SchemeItemList::dropEvent(QDropEvent* event)
{
    auto* tree = qobject_cast<QTreeWidget*>(event->source());
    if (!tree || tree == this || !tree->currentItem())
        return;
    // The dragged data is not read: the source's current item is the field. The base class is not
    // called either, so nothing is inserted until the receiver of the signal does it.
    emit fieldDropped(tree->currentItem());
    event->acceptProposedAction();
}

void SchemeItemList::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete) {
        emit deletePressed();
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

Tfrm_TjProject::Tfrm_TjProject(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("frm_TjProject"));
    setWindowTitle(QStringLiteral("统计方案"));
    resize(560, 420);

    m_title = new QLabel(kTitlePage0);
    m_title->setObjectName(QStringLiteral("Lbl_Title"));
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("Ntbk_TjProject"));

    // 方案选择
    auto* page0 = new QWidget;
    page0->setObjectName(QStringLiteral("方案选择"));
    auto* l0 = new QHBoxLayout(page0);
    m_list = new QTreeWidget;
    m_list->setObjectName(QStringLiteral("LstVw_Project"));
    m_list->setHeaderLabels({QStringLiteral("统计方案列表")});
    m_list->setRootIsDecorated(false);
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    m_memo->setPlainText(kMemoFirst + QLatin1Char('\n'));
    l0->addWidget(m_list, 1);
    l0->addWidget(m_memo, 1);
    m_pages->addWidget(page0);

    // 数据源设置
    auto* page1 = new QWidget;
    page1->setObjectName(QStringLiteral("数据源设置"));
    auto* l1 = new QVBoxLayout(page1);
    m_tables = new QTreeWidget;
    m_tables->setObjectName(QStringLiteral("trVw_Table"));
    m_tables->setHeaderLabels({QStringLiteral("可统计的数据表")});
    l1->addWidget(m_tables);
    m_pages->addWidget(page1);

    // 统计选项设置
    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("统计选项设置"));
    auto* l2 = new QHBoxLayout(page2);
    m_fields = new QTreeWidget;
    m_fields->setObjectName(QStringLiteral("TV1"));
    m_fields->setHeaderLabels({QStringLiteral("可选字段")});
    m_fields->setRootIsDecorated(false);
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    auto* lists = new QVBoxLayout;
    m_groups = new SchemeItemList;
    m_groups->setObjectName(QStringLiteral("lv1"));
    m_groups->setHeaderLabels({QStringLiteral("分类字段"), QStringLiteral("排序方式")});
    m_stats = new SchemeItemList;
    m_stats->setObjectName(QStringLiteral("lv2"));
    m_stats->setHeaderLabels({QStringLiteral("统计字段"), QStringLiteral("统计方式")});
    lists->addWidget(new QLabel(QStringLiteral("分类项")));
    lists->addWidget(m_groups);
    lists->addWidget(new QLabel(QStringLiteral("统计项")));
    lists->addWidget(m_stats);
    l2->addWidget(m_fields, 1);
    l2->addLayout(lists, 2);
    m_pages->addWidget(page2);

    m_pmpx = new QMenu(this);
    m_pmpx->setObjectName(QStringLiteral("pmpx"));
    m_pmtj = new QMenu(this);
    m_pmtj->setObjectName(QStringLiteral("pmtj"));
    connect(m_pmpx->addAction(QStringLiteral("删除")), &QAction::triggered, this, [this] {
        // With nothing selected this takes the last item, as the other menu entries do. The item
        // is deleted first because itemsChanged counts what is left.
        if (QTreeWidgetItem* it = targetOf(m_groups)) {
            delete it;
            itemsChanged(false);
        }
    });
    for (const QString& sort : {QStringLiteral("升序"), QStringLiteral("降序")})
        connect(m_pmpx->addAction(sort), &QAction::triggered, this, [this, sort] { setGroupSort(sort); });
    connect(m_pmtj->addAction(QStringLiteral("删除")), &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* it = targetOf(m_stats)) {
            delete it;
            itemsChanged(false);
        }
    });
    // The menu is built once with the aggregates of image 2; UpdateMenus later disables those that
    // the target item cannot take.
    for (const QString& a : AggregatesFor(2))
        connect(m_pmtj->addAction(a), &QAction::triggered, this, [this, a] { setAggregate(a); });
    for (SchemeItemList* list : {m_groups, m_stats}) {
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this, [this, list](const QPoint& at) {
            // Must run before the menu opens: it sets the enabled entries and may select the item
            // that they will act on.
            UpdateMenus();
            (list == m_groups ? m_pmpx : m_pmtj)->popup(list->viewport()->mapToGlobal(at));
        });
        connect(list, &SchemeItemList::fieldDropped, this, [this, list](QTreeWidgetItem* f) { DropField(list, f); });
        connect(list, &SchemeItemList::deletePressed, this, [this, list] { removeSelected(list); });
    }

    auto makeButton = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption));
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default, so Enter pressed in one of the lists could
        // click one of them.
        b->setAutoDefault(false);
        return b;
    };
    m_add = makeButton("Btn_Add", "增加");
    m_del = makeButton("Btn_del", "删除");
    m_edit = makeButton("Btn_Edit", "修改");
    m_ok = makeButton("Btn_Ok", "确定");
    m_cancel = makeButton("Btn_Cancel", "取消");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_del);
    buttons->addStretch();
    buttons->addWidget(m_edit);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // The buttons and pages were made without a parent; the layout makes them children of the
    // dialog, which button() relies on to find them by name.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_pages, 1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &Tfrm_TjProject::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &Tfrm_TjProject::cancelClicked);
    connect(m_add, &QPushButton::clicked, this, &Tfrm_TjProject::addClicked);
    connect(m_edit, &QPushButton::clicked, this, &Tfrm_TjProject::editClicked);
    connect(m_del, &QPushButton::clicked, this, &Tfrm_TjProject::deleteClicked);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &Tfrm_TjProject::schemeChosen);
    connect(m_list, &QTreeWidget::itemChanged, this, &Tfrm_TjProject::renamed);
    connect(m_tables, &QTreeWidget::itemSelectionChanged, this, &Tfrm_TjProject::tableChosen);

    QList<StoredScheme> rows;
    ReadStatSchemes(session, rows);
    for (const StoredScheme& r : rows)
        addListEntry(r);
    TreeNodes nodes;
    FillStatTableTree(session, nodes);
    ShowTreeNodes(m_tables, nodes);
    m_tables->expandAll();
    // Comes last because it sets the texts and, through schemeChosen, the enabled state for the
    // list just filled.
    toPage0();
}

QPushButton* Tfrm_TjProject::button(const char* name) const
{
    return findChild<QPushButton*>(QLatin1String(name));
}

QTreeWidgetItem* Tfrm_TjProject::addListEntry(const StoredScheme& row)
{
    // The calls below emit itemChanged. At setFlags the stored name is still empty, so without
    // this flag renamed would see a difference and try to rename the scheme.
    m_renaming = true;
    auto* it = new QTreeWidgetItem(m_list, {row.name});
    it->setFlags(it->flags() | Qt::ItemIsEditable);
    it->setData(0, EntryRole, row.entry);
    it->setData(0, NameRole, row.name);
    m_renaming = false;
    return it;
}

void Tfrm_TjProject::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_list->setFocus();
}

// The wizard is kept between calls and may have been closed on a later page, so each new run is
// put back to the first one.
void Tfrm_TjProject::Restart()
{
    toPage0();
    m_list->setFocus();
}

void Tfrm_TjProject::toPage0()
{
    // The page must change before schemeChosen is called below, since that returns at once on any
    // other page.
    m_pages->setCurrentIndex(0);
    setWindowTitle(QStringLiteral("统计方案"));
    m_title->setText(kTitlePage0);
    m_add->show();
    m_del->show();
    m_edit->show();
    m_edit->setText(QStringLiteral("修改"));
    m_ok->setText(QStringLiteral("确定"));
    schemeChosen();
}

void Tfrm_TjProject::schemeChosen()
{
    if (m_pages->currentIndex() != 0)
        return;
    QTreeWidgetItem* it = m_list->currentItem();
    // An item can be current without being selected; only a selected one may be deleted, edited or
    // run.
    const bool chosen = it && it->isSelected();
    m_del->setEnabled(chosen);
    m_edit->setEnabled(chosen);
    m_ok->setEnabled(chosen);
    QStringList lines{kMemoFirst, QString()};
    if (chosen)
        lines << SchemeDescription(ParseSchemeEntry(it->data(0, EntryRole).toString()));
    m_memo->setPlainText(lines.join(QLatin1Char('\n')));
}

void Tfrm_TjProject::addClicked()
{
    // Null marks a new scheme: toFields then leaves the item lists empty and finish() inserts
    // instead of updating.
    m_editing = nullptr;
    m_pages->setCurrentIndex(1);
    m_ok->setText(QStringLiteral("下一步>"));
    setWindowTitle(QStringLiteral("新建方案"));
    m_title->setText(kTitleEdit);
    m_add->hide();
    m_del->hide();
    m_edit->hide();
    tableChosen();
}

void Tfrm_TjProject::tableChosen()
{
    if (m_pages->currentIndex() != 1)
        return;
    QTreeWidgetItem* node = m_tables->currentItem();
    if (!node || !node->isSelected()) {
        m_ok->setEnabled(true);  // 下一步 tells what is missing
        return;
    }
    // Only a node without children is a table. A chosen folder disables the button, while no
    // choice at all leaves it enabled.
    m_ok->setEnabled(node->childCount() == 0);
    if (node->childCount() == 0)
        m_tableCaption = SchemeTableCaption(node->text(0));
}

void Tfrm_TjProject::editClicked()
{
    // The same button is the edit button on the first page and the step back on the last; the step
    // back exists only for a new scheme. Going forward again empties the item lists, because
    // toFields clears them.
    if (m_pages->currentIndex() == 2 && !m_editing) {
        // <上一步: back to the tables.
        m_pages->setCurrentIndex(1);
        m_edit->hide();
        m_ok->setText(QStringLiteral("下一步>"));
        tableChosen();
        return;
    }
    QTreeWidgetItem* it = m_list->currentItem();
    if (!it || !it->isSelected())
        return;
    // Set before toFields, which reads the stored items through it.
    m_editing = it;
    const StatScheme s = ParseSchemeEntry(it->data(0, EntryRole).toString());
    m_tableCaption = s.tableCaption;
    setWindowTitle(QStringLiteral("修改方案"));
    m_title->setText(kTitleEdit);
    m_add->hide();
    m_del->hide();
    m_edit->hide();
    toFields(s.table);
    m_ok->setText(QStringLiteral("上一步>"));
}

// Shows the fields of the table and starts with empty item lists, which are refilled only when an
// entry being edited belongs to that table.
void Tfrm_TjProject::toFields(const QString& table)
{
    m_table = table;
    m_pages->setCurrentIndex(2);
    m_fields->clear();
    m_groups->clear();
    m_stats->clear();
    QList<SchemeItem> fields;
    ReadSchemeFields(m_session, table, fields);
    for (const SchemeItem& f : fields) {
        auto* it = new QTreeWidgetItem(m_fields, {f.caption});
        it->setData(0, FieldRole, f.field);
        it->setData(0, ImageRole, f.image);
    }
    const QString entry = m_editing ? m_editing->data(0, EntryRole).toString() : QString();
    const int cut = entry.indexOf(QLatin1Char('('));
    // The table is looked for only before the first parenthesis, or in the whole entry if there is
    // none: in "A(B)" the table A is found and B is not. It is a substring match.
    if (m_editing && entry.left(cut < 0 ? entry.size() : cut).contains(table)) {
        const StatScheme s = ParseSchemeEntry(entry);
        for (const SchemeItem& g : s.groups)
            m_groups->addTopLevelItem(itemOf(g));
        for (const SchemeItem& i : s.stats)
            m_stats->addTopLevelItem(itemOf(i));
        m_ok->setEnabled(true);
    } else {
        // Both lists are empty here; itemsChanged enables the button once each has an item.
        m_ok->setEnabled(false);
    }
}

void Tfrm_TjProject::DropField(SchemeItemList* list, QTreeWidgetItem* field)
{
    // The item lists also accept drags from each other, so a drop that does not come from the
    // field list is turned away here.
    if (!field || field->treeWidget() != m_fields)
        return;
    // A dropped field starts as ascending in the groups and as a count in the statistics; counting
    // is the aggregate that UpdateMenus offers for every image.
    const SchemeItem i{field->text(0), field->data(0, FieldRole).toString(),
                       list == m_groups ? QStringLiteral("升序") : QStringLiteral("计数"),
                       field->data(0, ImageRole).toInt()};
    // Adds a copy and leaves the field in its list. Duplicates are not checked, so a field dropped
    // twice stands there twice.
    list->addTopLevelItem(itemOf(i));
    itemsChanged(true);
}

// An insertion can only enable the button and a removal only disable it. With one group and no
// statistic, dropping a statistic enables it; deleting that group disables it again, whereas
// deleting one of two groups changes nothing.
void Tfrm_TjProject::itemsChanged(bool inserted)
{
    const bool both = m_groups->topLevelItemCount() > 0 && m_stats->topLevelItemCount() > 0;
    if (inserted && both)
        m_ok->setEnabled(true);
    if (!inserted && !both)
        m_ok->setEnabled(false);
}

void Tfrm_TjProject::UpdateMenus()
{
    const bool groups = m_groups->topLevelItemCount() > 0;
    for (QAction* a : m_pmpx->actions())
        a->setEnabled(groups);
    const bool stats = m_stats->topLevelItemCount() > 0;
    // This may select the last row when none is selected, so the user sees which item the menu
    // will change.
    QTreeWidgetItem* it = stats ? targetOf(m_stats) : nullptr;
    const bool integer = it && it->data(0, ImageRole).toInt() == 2;
    for (QAction* a : m_pmtj->actions()) {
        const bool always = a->text() == QStringLiteral("删除") || a->text() == QStringLiteral("计数");
        // An item whose image is not 2 gets only the delete and count entries; an empty list gets
        // none.
        a->setEnabled(stats && (always || integer));
    }
}

void Tfrm_TjProject::setGroupSort(const QString& sort)
{
    if (QTreeWidgetItem* it = targetOf(m_groups))
        it->setText(1, sort);
}

void Tfrm_TjProject::setAggregate(const QString& aggregate)
{
    QTreeWidgetItem* it = targetOf(m_stats);
    // Checked again for the item itself, so an aggregate that does not fit its image leaves the
    // mode unchanged.
    if (it && AggregatesFor(it->data(0, ImageRole).toInt()).contains(aggregate))
        it->setText(1, aggregate);
}

void Tfrm_TjProject::removeSelected(SchemeItemList* list)
{
    // Unlike the menu's delete, the key has no fallback to the last item: with nothing selected it
    // does nothing.
    const QList<QTreeWidgetItem*> chosen = list->selectedItems();
    if (chosen.isEmpty())
        return;
    qDeleteAll(chosen);
    itemsChanged(false);
}

StatScheme Tfrm_TjProject::built() const
{
    StatScheme s;
    s.tableCaption = m_tableCaption;
    s.table = m_table;
    s.groups = itemsOf(m_groups);
    s.stats = itemsOf(m_stats);
    return s;
}

void Tfrm_TjProject::okClicked()
{
    switch (m_pages->currentIndex()) {
    case 0: runScheme(); return;
    case 1: {
        QTreeWidgetItem* node = m_tables->currentItem();
        // The button can be enabled with no table selected, so the choice is tested here and the
        // user is told.
        if (!node || !node->isSelected() || node->childCount() > 0) {
            MsgInfo(m_session.prompter, QStringLiteral("请选择要统计的数据表"));
            return;
        }
        const QVariant data = node->data(0, Qt::UserRole);
        // A leaf that carries no table record keeps the wizard on this page without a message.
        if (!data.canConvert<TSFWRec>())
            return;
        // This page is reached only with m_editing null, so toFields comes back with empty item
        // lists and the button disabled until both are filled.
        toFields(data.value<TSFWRec>().TableName);
        m_edit->setText(QStringLiteral("<上一步"));
        m_edit->show();
        m_edit->setEnabled(true);
        m_ok->setText(QStringLiteral("完成"));
        return;
    }
    default: finish(); return;
    }
}

void Tfrm_TjProject::finish()
{
    if (m_groups->topLevelItemCount() == 0 || m_stats->topLevelItemCount() == 0) {
        MsgInfo(m_session.prompter, QStringLiteral("请选择分类项与统计项"));
        return;
    }
    const StatScheme s = built();
    // Kept in a local variable, since the member is cleared before the wizard returns to its first
    // page.
    QTreeWidgetItem* editing = m_editing;
    m_editing = nullptr;
    toPage0();
    if (editing) {
        // The scheme is found by its stored name, and the entry's text is replaced only after the
        // update succeeded. On failure the list keeps the old scheme and the edits are dropped.
        if (UpdateStatScheme(m_session, editing->data(0, NameRole).toString(), s))
            editing->setData(0, EntryRole, SchemeTableText(s) + SchemeItemsText(s));
        m_list->setCurrentItem(editing);
    } else if (const auto name = InsertStatScheme(m_session, s)) {
        // InsertStatScheme supplies the name; the editor is opened on the new entry at once so
        // that the user can change it through renamed.
        QTreeWidgetItem* it = addListEntry({*name, SchemeTableText(s) + SchemeItemsText(s)});
        m_list->setCurrentItem(it);
        m_list->editItem(it, 0);
    }
    // toPage0 has already filled the memo from the old entry, and selecting an entry that is still
    // selected sends no signal, so the description is refreshed here.
    schemeChosen();
}

void Tfrm_TjProject::renamed(QTreeWidgetItem* item, int column)
{
    if (m_renaming || column != 0)
        return;
    const QString old = item->data(0, NameRole).toString();
    const QString name = item->text(0);
    // Also stops changes that are not renames: when finish() stores a new entry text the item
    // reports a change in column 0, but its name is the same.
    if (name == old)
        return;
    // Putting the old name back would otherwise call this method again.
    m_renaming = true;
    if (RenameStatScheme(m_session, old, name)) {
        item->setData(0, NameRole, name);
    } else {
        item->setText(0, old);
        m_list->setFocus();
    }
    m_renaming = false;
}

void Tfrm_TjProject::deleteClicked()
{
    QTreeWidgetItem* it = m_list->currentItem();
    if (!it || !it->isSelected())
        return;
    if (!m_session.prompter.question(QStringLiteral("信息提示"), QStringLiteral("确信删除？")))
        return;
    // The entry leaves the list only when the stored scheme was deleted.
    if (DeleteStatScheme(m_session, it->data(0, NameRole).toString()))
        delete it;
    schemeChosen();
}

// Closes the wizard only from the first page; from the others it drops the scheme being made or
// changed and returns to the list.
void Tfrm_TjProject::cancelClicked()
{
    if (m_pages->currentIndex() == 0) {
        reject();
        return;
    }
    m_editing = nullptr;
    toPage0();
}

void Tfrm_TjProject::runScheme()
{
    QTreeWidgetItem* it = m_list->currentItem();
    if (!it || !it->isSelected())
        return;
    // Cleared first, so that a run broken off below leaves no statement of an earlier one.
    m_statement = {};
    const StatScheme s = ParseSchemeEntry(it->data(0, EntryRole).toString());
    // The search window opens over the wizard: hiding a dialog that runs modally would end it.
    QString condition;
    QString scope = QStringLiteral("None");
    if (!ShowSearchDialog(m_session, s.table, condition, scope, nullptr, this)) {
        m_list->setFocus();
        return;
    }
    QString bad;
    const auto st = ComposeSchemeStatement(m_session, s, condition, &bad);
    if (!st) {
        MsgWarn(m_session.prompter, QStringLiteral("统计方案有误：") + bad);
        m_list->setFocus();
        return;
    }
    // Stored before accept(), because SelectStatScheme reads it as soon as exec returns.
    m_statement = *st;
    accept();
}

bool SelectStatScheme(Session& session, QString& table, QString& title, QString& select, QString& condition,
                      QString& group, QString& order)
{
    try {
        // Made without a parent on the first call and used again later. It keeps that call's
        // session by reference, so the session must live until FreeStatSchemeWizard.
        if (!g_wizard)
            g_wizard = new Tfrm_TjProject(session);
        g_wizard->Restart();
        if (g_wizard->exec() != QDialog::Accepted)
            return false;
        // The output arguments are written only after acceptance; on a cancel they keep the
        // caller's values.
        const SchemeStatement& st = g_wizard->statement();
        table = st.table;
        title = st.title;
        select = st.select;
        condition = st.condition;
        group = st.group;
        order = st.order;
        return true;
    } catch (...) {
        // An exception gives the caller the same answer as a cancel.
        return false;
    }
}

Tfrm_TjProject* StatSchemeWizard()
{
    // Null until the first SelectStatScheme and again after the wizard was freed.
    return g_wizard;
}

void FreeStatSchemeWizard()
{
    // Deleting null does nothing, so this may be called when no wizard was ever made.
    delete g_wizard;
}

}  // namespace pelor
