// SPDX-License-Identifier: GPL-3.0-or-later
#include "FieldDefModel.h"

namespace pelor {

namespace {

// Holds the definition rows and offers them to Qt's views as a table. Two numberings meet here:
// Qt's own methods count rows from 0, while cell, setCell and the other grid operations count from
// 1 and subtract one on entry. Reads outside the table give an empty value and writes there do
// nothing. Each change is announced to the views, with dataChanged for contents and the begin and
// end calls around inserts, removals and moves, which must enclose the change of m_rows.
const char* const kCaptions[kFdColumnCount] = {"",       "字段名",   "中文名称",     "类型",
                                               "长度",   "不为空",   "不许重复",     "网页中不显示",
                                               "创建属性", "字段属性"};

}  // namespace

FieldDefModel::FieldDefModel(QObject* parent) : QAbstractTableModel(parent) {}

QString FieldDefModel::caption(int col)
{
    return col >= 0 && col < kFdColumnCount ? QString::fromUtf8(kCaptions[col]) : QString();
}

int FieldDefModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so only the invalid root index has rows.
    return parent.isValid() ? 0 : m_rows.size();
}

int FieldDefModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kFdColumnCount;
}

QVariant FieldDefModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return cell(index.column(), index.row() + 1);
}

QVariant FieldDefModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (o == Qt::Horizontal)
        return caption(section);
    return {};
}

Qt::ItemFlags FieldDefModel::flags(const QModelIndex& index) const
{
    // Only the space outside the cells takes a drop, so a dragged row lands between rows and not
    // on one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    // The grid edits through its own editors only.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool FieldDefModel::moveRows(const QModelIndex& src, int from, int count, const QModelIndex& dst,
                             int to)
{
    if (src.isValid() || dst.isValid() || count != 1)
        return false;
    // The destination is the row to go before, so from and from + 1 both mean no move;
    // beginMoveRows does not accept them either.
    if (from < 0 || from >= m_rows.size() || to < 0 || to > m_rows.size() || to == from
        || to == from + 1)
        return false;
    beginMoveRows({}, from, from, {}, to);
    // QList::move wants the final index, which is one less when the row moves down, as its own
    // removal shifts the others up: from 1 to before 4 is move(1, 3).
    m_rows.move(from, to > from ? to - 1 : to);
    endMoveRows();
    return true;
}

QString FieldDefModel::cell(int col, int row) const
{
    if (row < 1 || row > m_rows.size() || col < 0 || col >= kFdColumnCount)
        return {};
    return m_rows.at(row - 1).cells.at(col);
}

void FieldDefModel::setCell(int col, int row, const QString& text)
{
    if (row < 1 || row > m_rows.size() || col < 0 || col >= kFdColumnCount)
        return;
    m_rows[row - 1].cells[col] = text;
    const QModelIndex i = index(row - 1, col);
    emit dataChanged(i, i);
}

void FieldDefModel::setRow(int row, const FdRow& r)
{
    if (row < 1 || row > m_rows.size())
        return;
    // Replaces the read-only mask along with the cells; setCell leaves the mask alone.
    m_rows[row - 1] = r;
    emit dataChanged(index(row - 1, 0), index(row - 1, kFdColumnCount - 1));
}

void FieldDefModel::setMask(int row, const std::optional<TRowParam>& mask)
{
    if (row < 1 || row > m_rows.size())
        return;
    m_rows[row - 1].mask = mask;
    // The mask can change the read-only state of any column, so the whole row is announced.
    emit dataChanged(index(row - 1, 0), index(row - 1, kFdColumnCount - 1));
}

bool FieldDefModel::isReadOnly(int col, int row) const
{
    if (row < 1 || row > m_rows.size())
        return false;
    const auto& m = m_rows.at(row - 1).mask;
    // A row without a mask has no read-only cells.
    return m && m->contains(col);
}

// Works at the end of the list only, so the rows that remain keep their contents. Added rows are
// blank, without the grid's "_NIL_" default.
void FieldDefModel::setDefinitionRows(int n)
{
    n = qMax(n, 0);
    if (n < m_rows.size()) {
        beginRemoveRows({}, n, m_rows.size() - 1);
        m_rows.erase(m_rows.begin() + n, m_rows.end());
        endRemoveRows();
    } else if (n > m_rows.size()) {
        beginInsertRows({}, m_rows.size(), n - 1);
        while (m_rows.size() < n)
            m_rows.append(FdRow());
        endInsertRows();
    }
}

void FieldDefModel::appendRow(const FdRow& r) { insertRowAt(m_rows.size() + 1, r); }

void FieldDefModel::insertRowAt(int row, const FdRow& r)
{
    // Unlike the setters, an insert outside the range is moved to the nearest end: row 0 goes to
    // the top, and a row past the end is appended.
    const int at = qBound(0, row - 1, int(m_rows.size()));
    beginInsertRows({}, at, at);
    m_rows.insert(at, r);
    endInsertRows();
}

void FieldDefModel::removeRowAt(int row)
{
    if (row < 1 || row > m_rows.size())
        return;
    beginRemoveRows({}, row - 1, row - 1);
    m_rows.removeAt(row - 1);
    endRemoveRows();
}

// Here to is the number the row has afterwards. Of 5 rows, moving 2 to 4 calls moveRows with 1 and
// 4, and moving 4 to 2 calls it with 3 and 1.
bool FieldDefModel::moveDefinitionRow(int from, int to)
{
    if (from < 1 || from > m_rows.size() || to < 1 || to > m_rows.size() || from == to)
        return false;
    // Qt's destination is the row the moved one goes before.
    return moveRows({}, from - 1, 1, {}, to > from ? to : to - 1);
}

}  // namespace pelor
