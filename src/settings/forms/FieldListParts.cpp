// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldListParts.h"

#include "core/TreeFillers.h"
#include "settings/TableFieldList.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QToolButton>

namespace pelor {

// Builds flat report-style tree lists and redraws them from a TableFieldList, which holds the
// rows. A DropList checks where a drag comes from and reports the drop by a signal; it inserts
// nothing itself, so the receiver has to change the logic and show the rows again. ShowFieldRows
// rebuilds the list from scratch, so item pointers taken before it are dead afterwards. Rows are
// top-level indexes, with -1 for none.
void MakeReportList(QTreeWidget* list, const char* name, const QStringList& columns)
{
    list->setObjectName(QLatin1String(name));
    list->setColumnCount(int(columns.size()));
    list->setHeaderLabels(columns);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QTreeWidget* ReportList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* list = new QTreeWidget(parent);
    MakeReportList(list, name, columns);
    return list;
}

DropList::DropList(QWidget* parent, const char* name, const QStringList& columns) : QTreeWidget(parent)
{
    MakeReportList(this, name, columns);
    setAcceptDrops(true);
    // Drag events reach a scroll area through its viewport, so the viewport has to accept drops
    // too.
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
}

// Keeps a plain pointer that the drag handlers compare with the event's source; Source must not be
// null and stays owned elsewhere.
void DropList::setDropSource(QTreeWidget* source)
{
    m_source = source;
    source->setDragEnabled(true);
    source->setDragDropMode(QAbstractItemView::DragOnly);
}

int DropList::rowAt(const QPoint& pos) const
{
    QTreeWidgetItem* item = itemAt(pos);
    return item ? indexOfTopLevelItem(item) : -1;
}

void DropList::dragEnterEvent(QDragEnterEvent* event)
{
    if (m_source && event->source() == m_source)
        event->acceptProposedAction();
    else
        event->ignore();
}

void DropList::dragMoveEvent(QDragMoveEvent* event)
{
    if (m_source && event->source() == m_source)
        event->acceptProposedAction();
    else
        event->ignore();
}

// Takes the source's current item instead of decoding the drag data, and leaves out the base
// handler, which would insert a row of its own.
void DropList::dropEvent(QDropEvent* event)
{
    if (!m_source || event->source() != m_source || !m_source->currentItem()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit dropped(rowAt(event->position().toPoint()), m_source->currentItem());
}

// The caption goes out before the base class handles the press, so a receiver knows the column
// before the current row changes. Right of the last column the caption is empty.
void DropList::mousePressEvent(QMouseEvent* event)
{
    const int column = header()->logicalIndexAt(event->position().toPoint().x());
    emit columnPressed(column >= 0 ? headerItem()->text(column) : QString());
    QTreeWidget::mousePressEvent(event);
}

void PlaceCellBox(QComboBox* box, QTreeWidget* list, int column, bool show, const QString& text)
{
    QTreeWidgetItem* item = list->currentItem();
    if (!show || !item) {
        box->hide();
        return;
    }
    const QRect cell = list->visualItemRect(item);
    const int x = list->header()->sectionViewportPosition(column);
    // The cell's coordinates are relative to the viewport, so the box must be its child. setParent
    // hides a widget, hence the show() below.
    box->setParent(list->viewport());
    box->setGeometry(x, cell.top(), list->header()->sectionSize(column), cell.height() + 4);
    // A text that is not in the box gives -1, which leaves nothing chosen. The box's signals are
    // not blocked here, so its index handlers may run.
    box->setCurrentIndex(box->findText(text));
    box->show();
    box->raise();
}

QToolButton* FlatButton(QWidget* parent, const char* name, QStyle::StandardPixmap icon, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    b->setIcon(parent->style()->standardIcon(icon));
    if (hint)
        b->setToolTip(QString::fromUtf8(hint));
    return b;
}

int CurrentRow(const QTreeWidget* list)
{
    QTreeWidgetItem* item = list->currentItem();
    return item ? list->indexOfTopLevelItem(item) : -1;
}

void SelectRow(QTreeWidget* list, int row)
{
    // An index outside the rows leaves the current row as it is, so -1 can be passed on unchecked.
    if (row < 0 || row >= list->topLevelItemCount())
        return;
    list->setCurrentItem(list->topLevelItem(row));
}

bool ChooseTableNode(TableFieldList& logic, QTreeWidgetItem* node, QTreeWidget* fields)
{
    if (!node || node->childCount() > 0)
        return false;
    // The table has to be chosen before Fields() is read. A node with children has returned by
    // now, with the old field list untouched.
    logic.ChooseTable(node->data(0, Qt::UserRole).value<TSFWRec>().TableName);
    fields->clear();
    for (const QString& f : logic.Fields())
        new QTreeWidgetItem(fields, {f});
    return true;
}

void ShowFieldRows(QTreeWidget* list, const TableFieldList& logic, int selected, bool editable)
{
    // Clearing, setting flags and selecting would otherwise emit itemChanged and
    // currentItemChanged to the window during the rebuild.
    const QSignalBlocker quiet(list);
    list->clear();
    for (const FieldListRow& r : logic.Rows()) {
        auto* item = new QTreeWidgetItem(list, {r.first, r.second});
        if (editable)
            item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    SelectRow(list, selected);
}

void MoveCurrentRow(TableFieldList& logic, QTreeWidget* list, int step, bool editable)
{
    const int row = CurrentRow(list);
    if (row < 0)
        return;
    // Only the sign of Step counts. The move is done before the rows are drawn, and the row it
    // returns becomes current.
    ShowFieldRows(list, logic, step < 0 ? logic.MoveUp(row) : logic.MoveDown(row), editable);
}

}  // namespace pelor
