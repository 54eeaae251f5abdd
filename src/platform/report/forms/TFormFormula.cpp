// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/TFormFormula.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelor {

namespace {

// The explanation as the window has always shown it; its breaks are carriage returns.
const char* const kHint = "表体区的列与 DataSet 中的字段\r\r一一对应。求和列可以大于表体\r\r区的列数，但是不能大于DataSet\r\r中的字段数。";

}  // namespace

// Shows a cell's sum function and summed column in a combo box and a spin box, and hands the
// choice back on request. The constructor builds the window and fills both controls from the cell,
// which it takes as const and leaves unchanged. The buttons just end the dialog with accept or
// reject, so the caller decides whether to call Store afterwards.
TFormFormula::TFormFormula(const QString& name, const bill::TCell& cell, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormFormula"));
    setWindowTitle(QStringLiteral("设置%1求和函数").arg(name));
    ComFunc = new QComboBox(this);
    ComFunc->setObjectName(QStringLiteral("ComFunc"));
    ComFunc->addItems({QStringLiteral("无"), QStringLiteral("本页小计"), QStringLiteral("至本页累计"),
                       QStringLiteral("合计")});
    EditCol = new QSpinBox(this);
    EditCol->setObjectName(QStringLiteral("EditCol"));
    EditCol->setRange(0, 255);
    lblCol = new QLabel(QStringLiteral("求和列"), this);
    lblCol->setObjectName(QStringLiteral("lblCol"));
    // QLabel breaks plain text at line feeds, so the carriage returns are exchanged; a doubled one
    // gives a blank line.
    lblHint = new QLabel(QString::fromUtf8(kHint).replace(QLatin1Char('\r'), QLatin1Char('\n')), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    connect(ComFunc, &QComboBox::currentIndexChanged, this, [this](int i) {
        EditCol->setEnabled(i > 0);
        lblCol->setEnabled(i > 0);
    });
    // The combo box already stands at 0 after its items were added, so choosing 0 again would emit
    // nothing and leave the column enabled. Passing through -1 makes the handler run for kind 0
    // too. A kind of 7 is clamped to 3.
    ComFunc->setCurrentIndex(-1);
    ComFunc->setCurrentIndex(std::clamp(int(cell.FuncKind), 0, 3));
    EditCol->setValue(cell.FuncColumn);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("函数"), this), 0, 0);
    grid->addWidget(ComFunc, 0, 1);
    grid->addWidget(lblCol, 1, 0);
    grid->addWidget(EditCol, 1, 1);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblHint);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// With nothing chosen the index is -1, which becomes 0.
quint8 TFormFormula::FuncKind() const { return quint8(std::max(0, ComFunc->currentIndex())); }

int TFormFormula::FuncColumn() const { return EditCol->value(); }

void TFormFormula::Store(bill::TCell& cell) const
{
    cell.FuncKind = FuncKind();
    cell.FuncColumn = FuncColumn();
}

}  // namespace pelor
