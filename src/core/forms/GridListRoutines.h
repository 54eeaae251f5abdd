// SPDX-License-Identifier: GPL-3.0-or-later
// The grid and list routines data windows share: the title-click sort of a plain data grid, the
// row colours of a grid, the filling of a combo box from a statement and the search of a list
// view for an item. What they decide is in core/GridListRoutines.
#pragma once

#include <QStyledItemDelegate>
#include <QString>
#include <QVariantList>

class QAbstractItemModel;
class QComboBox;
class QStyleOptionViewItem;
class QTableView;
class QTreeWidget;

namespace pelor {

class Database;

// The title-click sort: the clicked column's rows are sorted in memory, ascending on the first
// click and reversed on each further one, with the arrow of the order at the end of its title
// and none on the others. query is the grid's data (a QSqlQueryModel or any model); the grid
// shows it directly or through a sorting proxy, which is put in place on the first sort.
// Nothing happens when the query is missing or not open.
void SortGridByColumn(int column, QAbstractItemModel* query, QTableView* grid);
// The sort a grid shows: the field name followed by " ASC" or " DESC"; empty when unsorted.
QString GridSortText(const QTableView* grid);

// Sets the colours of a cell about to be drawn: the selection colour or the stripes of the
// rows, text in black. A grid with multiple selection and nothing selected takes the current
// row into its selection when that row is drawn.
void PaintGridRow(const QTableView* grid, QStyleOptionViewItem& option, const QModelIndex& index);

// The delegate through which a grid gets those colours.
class TGridRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit TGridRowDelegate(QTableView* grid);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    QTableView* m_grid;
};

// Fills the box with one item per row of the select sql, its text the trimmed itemField; with a
// valueField each item carries that field's trimmed value (ComboValue). A statement without rows,
// a failing one or one that is not a select leaves the box as it was.
void FillComboBox(QComboBox* box, Database& db, const QString& sql, const QString& itemField,
                  const QString& valueField, const QVariantList& binds = {});
// The value behind an item of a filled box.
QString ComboValue(const QComboBox* box, int index);

// True when an item of the list view (a tree of top-level items: caption in column 0, the
// sub-items in the columns after it) matches; see ListHasItem for the modes.
bool ListViewHasItem(const QString& text, const QString& subText, const QTreeWidget* view,
                     int mode);

}  // namespace pelor
