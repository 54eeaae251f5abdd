// SPDX-License-Identifier: GPL-3.0-or-later
// 设置<cell>求和函数: the sum function of a cell below the body (none, the page's subtotal, the total
// up to the page, the grand total) and the column it sums.
#pragma once

#include "platform/report/bill/BillModel.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pelor {

class TFormFormula : public QDialog {
    Q_OBJECT
public:
    // name: the cell's name ("A9").
    TFormFormula(const QString& name, const bill::TCell& cell, QWidget* parent = nullptr);

    QComboBox* ComFunc = nullptr;
    QSpinBox* EditCol = nullptr;
    QLabel* lblCol = nullptr;
    QLabel* lblHint = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    quint8 FuncKind() const;
    int FuncColumn() const;
    // Gives the cell the chosen function.
    void Store(bill::TCell& cell) const;
};

}  // namespace pelor
