// SPDX-License-Identifier: GPL-3.0-or-later
// How an archive data grid paints: the cells in the row colours (marked rows, alternate rows,
// the focused cell) and pick-list columns chosen from a list; the indicator column (the vertical
// header) with the attached and read-only images of each row. Painting reads only the rows the
// grid's dataset holds; the row painted is the dataset's active record while its marks are drawn.
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace pelor {

class TROVGrid;

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridCellDelegate(TROVGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TROVGrid& m_grid;
};

class GridIndicatorHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit GridIndicatorHeader(TROVGrid& grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    TROVGrid& m_grid;
};

}  // namespace pelor
