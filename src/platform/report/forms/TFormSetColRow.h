// SPDX-License-Identifier: GPL-3.0-or-later
// 设置行高 / 设置列宽: a size for a run of grid rows (numbered 1 to row count − 2) or of columns
// (by their letters), from a start to an end chosen in two lists.
#pragma once

#include "platform/report/bill/BillReport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace pelor {

class TFormSetColRow : public QDialog {
    Q_OBJECT
public:
    // rows: rows (else columns); start: the selection's top row or left column.
    TFormSetColRow(const bill::TCustomBill& report, bool rows, int start, QWidget* parent = nullptr);

    QComboBox* ComStart = nullptr;
    QComboBox* ComEnd = nullptr;
    QSpinBox* EditValue = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    // The chosen run as report rows or columns, and the size.
    int StartIndex() const;
    int EndIndex() const;
    int Value() const;

private:
    void startChanged();

    bool m_rows;
    int m_first;  // the report index of ComStart's first item
};

}  // namespace pelor
