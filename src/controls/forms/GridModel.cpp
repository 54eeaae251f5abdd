// SPDX-License-Identifier: GPL-3.0-or-later
#include "GridModel.h"

#include "controls/grid/ArchiveGrid.h"

#include <QDateTime>

namespace pelor {

// The model keeps no rows of its own: counts, values and edits all go through the grid's dataset,
// and titles and edit rights come from the grid's column list. The view pulls cells through data()
// and headerData(), while reset() and rowChanged() push news of dataset changes to it. Cell edits
// pass from flags() to setData(), which first makes the edited row current in the dataset and then
// writes the field.
GridModel::GridModel(ArchiveGrid& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.Adq().shownRowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid.Adq().columnCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = m_grid.Adq().valueAt(index.row(), index.column());
    // A null opens in the editor as an empty string, and setData passes an empty string on as
    // null, so leaving such a cell untouched does not turn it into text.
    if (v.isNull())
        return role == Qt::EditRole ? QVariant(QString()) : QVariant();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QByteArray)
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("(BLOB)")) : QVariant();
    return v;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString();
    // The sorted column shows its arrow behind its base title.
    if (section == m_grid.SortColumn && m_grid.ColumnTitle(section) != m_grid.BaseTitle(section))
        return m_grid.ColumnTitle(section);
    const auto& cols = m_grid.Columns;
    // Position alone does not prove that a title belongs to the field, so the names must agree as
    // well; otherwise the field's own name is the heading.
    if (section >= 0 && section < cols.size() && cols[section].name == m_grid.Adq().columnName(section))
        return cols[section].title;
    return m_grid.Adq().columnName(section);
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // Asked for every painted cell: the rule of the last load, not the settings file each time.
    const auto& cols = m_grid.Columns;
    // A dataset column past the end of the column list has no editable flag to consult and stays
    // read-only.
    if (index.isValid() && !m_grid.ActualReadOnly && index.column() < cols.size()
        && cols[index.column()].editable)
        f |= Qt::ItemIsEditable;
    return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    GridDataSet& q = m_grid.Adq();
    // Model rows count from 0 and record numbers from 1, so an edit in row 4 moves to record 5.
    // The move is skipped during an insert, and a refused move drops the edit.
    if (!q.inserting() && q.currentRow() != index.row() && !q.setRecNo(index.row() + 1))
        return false;
    const QVariant v = value.toString().isEmpty() ? QVariant() : value;
    return q.setValue(q.columnName(index.column()), v);
}

bool GridModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_grid.Adq().isOpen() && !m_grid.Adq().keysComplete();
}

void GridModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    m_grid.Adq().recordCount();  // reads the key list; the set tells the model to reset
}

void GridModel::reset()
{
    // The empty pair is enough, as a reset makes views ask for counts and data again.
    beginResetModel();
    endResetModel();
}

void GridModel::rowChanged(int row)
{
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

}  // namespace pelor
