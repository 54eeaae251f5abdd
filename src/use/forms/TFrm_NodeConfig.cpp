// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrm_NodeConfig.h"

#include "core/DbRoutines.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "core/TreeFillers.h"
#include "use/borrow/Grouping.h"
#include "use/borrow/RegistrationTree.h"

#include <QApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pelor {

namespace {

constexpr int kKindRole = Qt::UserRole + 1;  // 0 type, 1 volume level, 2 file level; none on the root
constexpr int kCodeRole = Qt::UserRole + 2;

QTreeWidget* listView(QWidget* parent, const char* name, const QStringList& headers)
{
    auto* v = new QTreeWidget(parent);
    v->setObjectName(QLatin1String(name));
    v->setRootIsDecorated(false);
    v->setHeaderLabels(headers);
    return v;
}

void fill(QTreeWidget* view, const ListItems& items)
{
    view->clear();
    const QIcon icon = view->style()->standardIcon(QStyle::SP_FileIcon);
    for (const ListItem& i : items) {
        QStringList texts{i.caption};
        texts << i.subItems;
        auto* item = new QTreeWidgetItem(view, texts);
        item->setIcon(0, icon);
    }
}

}  // namespace

TFrm_NodeConfig::TFrm_NodeConfig(Session& session, QWidget* parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("Frm_NodeConfig"));
    setWindowTitle(QStringLiteral("设置分组字段"));
    auto* top = new QLabel(QStringLiteral("设置当前表的默认节点分组字段. 通过上移或下移可以调整节点分组的先后顺序"), this);
    top->setObjectName(QStringLiteral("Panel1"));
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TrVw_Sort"));
    m_tree->setHeaderHidden(true);
    m_fields = listView(this, "LstVw_Field", {QStringLiteral("字段列表")});
    m_fields->setDragEnabled(true);
    m_fields->setDragDropMode(QAbstractItemView::DragOnly);
    m_sort = listView(this, "LstVw_Sort", {QStringLiteral("分组字段"), QStringLiteral("排序")});
    m_sort->setAcceptDrops(true);
    m_sort->viewport()->setAcceptDrops(true);
    m_sort->viewport()->installEventFilter(this);

    auto* prior = new QPushButton(QStringLiteral("上移"), this);
    prior->setObjectName(QStringLiteral("Btn_Prior"));
    auto* next = new QPushButton(QStringLiteral("下移"), this);
    next->setObjectName(QStringLiteral("Btn_Next"));
    auto* save = new QPushButton(QStringLiteral("保存"), this);
    save->setObjectName(QStringLiteral("Btn_Save"));
    auto* cancel = new QPushButton(QStringLiteral("退出"), this);
    cancel->setObjectName(QStringLiteral("Btn_Cancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(m_tree, 0, 0, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("字段列表："), this), 0, 1);
    grid->addWidget(m_fields, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("分组字段："), this), 0, 2);
    grid->addWidget(m_sort, 1, 2);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(prior);
    moves->addWidget(next);
    moves->addStretch();
    grid->addLayout(moves, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(m_tree, &QTreeWidget::itemExpanded, this, &TFrm_NodeConfig::expand);
    connect(m_tree, &QTreeWidget::itemCollapsed, this, &TFrm_NodeConfig::collapse);
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* n) { TrVw_SortChange(n); });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* i) { AddField(i); });
    connect(m_sort, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* i) { delete i; });
    connect(prior, &QPushButton::clicked, this, &TFrm_NodeConfig::Btn_PriorClick);
    connect(next, &QPushButton::clicked, this, &TFrm_NodeConfig::Btn_NextClick);
    connect(save, &QPushButton::clicked, this, &TFrm_NodeConfig::Btn_SaveClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    resize(640, 420);
    FormShow();
}

void TFrm_NodeConfig::FormShow()
{
    m_tree->clear();
    const std::optional<bool> root = GroupingTreeRoot(m_session);
    if (root) {
        auto* item = new QTreeWidgetItem(m_tree, {QStringLiteral("档案类型列表")});
        item->setIcon(0, style()->standardIcon(QStyle::SP_DirHomeIcon));
        item->setChildIndicatorPolicy(*root ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicator);
    }
    if (m_tree->topLevelItemCount() == 0)
        new QTreeWidgetItem(m_tree, {QStringLiteral("无权限操作")});
}

void TFrm_NodeConfig::expand(QTreeWidgetItem* item)
{
    if (item->parent() || item->childCount() > 0 || item->text(0) != QStringLiteral("档案类型列表"))
        return;
    for (const BorrowType& t : GroupingTreeTypes(m_session)) {
        auto* type = new QTreeWidgetItem(item, {t.name});
        type->setData(0, kKindRole, 0);
        type->setData(0, kCodeRole, t.code);
        type->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
        for (const TJYRec& level : LevelNodes(t)) {
            auto* l = new QTreeWidgetItem(type, {level.NodeKind == 1 ? QStringLiteral("案卷") : QStringLiteral("文件")});
            l->setData(0, kKindRole, level.NodeKind);
            l->setData(0, kCodeRole, t.code);
            l->setIcon(0, style()->standardIcon(level.NodeKind == 1 ? QStyle::SP_DirClosedIcon : QStyle::SP_FileIcon));
        }
    }
}

void TFrm_NodeConfig::collapse(QTreeWidgetItem* item)
{
    if (item->parent())
        return;
    if (m_tree->currentItem() && m_tree->currentItem() != item)
        m_tree->setCurrentItem(item);
    qDeleteAll(item->takeChildren());
    // The root keeps its expand mark, so that the next expansion reloads the types.
    item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void TFrm_NodeConfig::TrVw_SortChange(QTreeWidgetItem* node)
{
    QApplication::processEvents();
    if (!node || !node->parent())
        return;
    const int kind = node->data(0, kKindRole).toInt();
    if (kind == 0) {
        // A type node names no table: 保存 must not replace the rows of the table chosen before.
        m_table.clear();
        m_fields->clear();
        m_sort->clear();
        return;
    }
    const QString table = (kind == 1 ? QStringLiteral("D_VOL") : QStringLiteral("D_FILE"))
                          + QString::number(node->data(0, kCodeRole).toInt());
    if (!TableExists(m_session.db(), table))
        return;
    m_table = table;
    ListItems fields, sort;
    FillFieldMapList(m_session, fields, table, {}, {}, 0);
    FillFieldSettingList(m_session, sort, table, 2);
    fill(m_fields, fields);
    fill(m_sort, sort);
}

void TFrm_NodeConfig::AddField(QTreeWidgetItem* field)
{
    if (!field)
        return;
    const QString caption = field->text(0);
    for (int i = 0; i < m_sort->topLevelItemCount(); ++i)
        if (m_sort->topLevelItem(i)->text(0) == caption)
            return;
    auto* item = new QTreeWidgetItem(m_sort, {caption, QStringLiteral("升序")});
    item->setIcon(0, field->icon(0));
}

void TFrm_NodeConfig::move(int step)
{
    QTreeWidgetItem* item = m_sort->currentItem();
    if (!item)
        return;
    const int at = m_sort->indexOfTopLevelItem(item);
    const int to = at + step;
    if (to < 0 || to >= m_sort->topLevelItemCount())
        return;
    m_sort->takeTopLevelItem(at);
    m_sort->insertTopLevelItem(to, item);
    m_sort->setCurrentItem(item);
}

void TFrm_NodeConfig::Btn_PriorClick() { move(-1); }

void TFrm_NodeConfig::Btn_NextClick() { move(1); }

void TFrm_NodeConfig::Btn_SaveClick()
{
    if (m_table.isEmpty())
        return;
    QList<GroupingEntry> entries;
    for (int i = 0; i < m_sort->topLevelItemCount(); ++i)
        entries.append({m_sort->topLevelItem(i)->text(0), m_sort->topLevelItem(i)->text(1)});
    if (SaveGroupingFields(m_session, m_table, entries) > 0)
        MsgInfo(m_session.prompter, QStringLiteral("设置成功！"));
}

bool TFrm_NodeConfig::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sort->viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            static_cast<QDropEvent*>(event)->acceptProposedAction();
            return true;
        case QEvent::Drop: {
            auto* e = static_cast<QDropEvent*>(event);
            if (e->source() == m_fields)
                AddField(m_fields->currentItem());
            e->acceptProposedAction();
            return true;
        }
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowGroupingFieldSettings(Session& session, QWidget* parent)
{
    TFrm_NodeConfig dialog(session, parent);
    dialog.exec();
}

}  // namespace pelor
