// SPDX-License-Identifier: GPL-3.0-or-later
// The table model of the count grid of 借阅统计: the rows of a count result as the view asks for
// them, under the result's captions.
#pragma once

#include "use/returns/LoanStatistics.h"

#include <QAbstractTableModel>

namespace pelor {

class CountGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit CountGridModel(CountResult& result, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    // The result was opened or closed.
    void reset();

private:
    CountResult& m_result;
    int m_shown = 0;  // the rows the view has been told of
};

}  // namespace pelor
