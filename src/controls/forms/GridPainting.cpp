// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridPainting.h"

#include "controls/forms/TROVGrid.h"
#include "core/GridListRoutines.h"

#include <QComboBox>
#include <QPainter>

namespace pelor {

namespace {

QColor colour(const Rgb& c) { return QColor(c.r, c.g, c.b); }

// The stored row behind a shown row: -1 for the row being inserted.
int storedRow(const GridDataSet& q, int shownRow)
{
    const int at = q.insertingAt();
    if (at < 0)
        return shownRow;
    return shownRow == at ? -1 : shownRow > at ? shownRow - 1 : shownRow;
}

// Makes a shown row the dataset's active record for a scope.
class ActiveRecord {
public:
    ActiveRecord(GridDataSet& q, int row) : m_q(q), m_was(q.activeRecord()) { q.setActiveRecord(row); }
    ~ActiveRecord() { m_q.setActiveRecord(m_was); }

private:
    GridDataSet& m_q;
    int m_was;
};

}  // namespace

GridCellDelegate::GridCellDelegate(TROVGrid& grid) : QStyledItemDelegate(&grid), m_grid(grid) {}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    ArchiveGrid& g = m_grid.logic();
    GridDataSet& q = g.Adq();
    const int stored = storedRow(q, index.row());
    RowPaintInput in;
    in.multiSelect = true;
    in.selectionEmpty = g.Marks().isEmpty();
    in.rowSelected = stored >= 0 && g.Marks().isMarked(stored);
    in.recordNumber = stored >= 0 ? stored + 1 : -1;
    QColor brush = colour(GridRowPaint(in).brush);
    // The focused cell, in every grid.
    if (index == m_grid.currentIndex())
        brush = QColor(165, 135, 210);
    painter->fillRect(option.rect, brush);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = Qt::NoBrush;
    opt.palette.setColor(QPalette::Text, Qt::black);
    {
        // The form's own draw step judges the row painted through the dataset's values.
        ActiveRecord active(q, index.row());
        if (m_grid.cellTextColor) {
            const QColor text = m_grid.cellTextColor(stored, index.column());
            if (text.isValid())
                opt.palette.setColor(QPalette::Text, text);
        }
        QStyledItemDelegate::paint(painter, opt, index);
        if (m_grid.drawColumnCell)
            m_grid.drawColumnCell(painter, option.rect, index.column());
    }
}

QWidget* GridCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const auto& cols = m_grid.logic().Columns;
    if (index.column() < cols.size() && !cols[index.column()].pickList.isEmpty()) {
        // Values of pick-list columns are chosen from the list, never typed.
        auto* box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("PickListEditor"));
        box->setEditable(false);
        box->addItems(cols[index.column()].pickList);
        return box;
    }
    return QStyledItemDelegate::createEditor(parent, option, index);
}

void GridCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        box->setCurrentIndex(box->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->currentIndex() >= 0)
            model->setData(index, box->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

GridIndicatorHeader::GridIndicatorHeader(TROVGrid& grid) : QHeaderView(Qt::Vertical, &grid), m_grid(grid) {}

void GridIndicatorHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // The base painting leaves the painter changed.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    const QList<QPixmap>& images = m_grid.images();
    if (images.size() < 2)
        return;
    ArchiveGrid& g = m_grid.logic();
    GridDataSet& q = g.Adq();
    if (!q.isOpen())
        return;
    painter->save();
    // The row painted is the active record while its marks are drawn, whatever happens.
    ActiveRecord active(q, logicalIndex);
    try {
        const int attached = q.columnIndex(QStringLiteral("ATTACHED"));
        if (attached >= 0 && q.value(attached).toInt() == 1)
            painter->drawPixmap(rect.left(), rect.top(), images[1]);
        if (g.IsRecordReadOnly())
            painter->drawPixmap(rect.left() + images[0].width() - 5, rect.top(), images[0]);
    } catch (...) {
        // A draw handler that fails leaves the marks undrawn.
    }
    painter->restore();
}

}  // namespace pelor
