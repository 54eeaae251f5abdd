// SPDX-License-Identifier: GPL-3.0-or-later
// The table model of an archive data grid: the rows of its dataset as the view asks for them (read
// by key, a page at a time), the column titles of the last load, and edits into the row buffer.
#pragma once

#include <QAbstractTableModel>

namespace pelor {

class ArchiveGrid;

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(ArchiveGrid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The dataset's rows changed as a whole, or one of them.
    void reset();
    void rowChanged(int row);

private:
    ArchiveGrid& m_grid;
};

}  // namespace pelor
