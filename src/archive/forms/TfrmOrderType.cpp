// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TfrmOrderType.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelor {

// Asks for the direction of one sort field with a pair of radio buttons, ascending preset.
// AskSortDirection runs the dialog and turns the state of the second button into its answer.
TfrmOrderType::TfrmOrderType(const QString& chName, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOrderType"));
    setWindowTitle(QStringLiteral("排序方式选择"));
    Label1 = new QLabel(QStringLiteral("字段名： ") + chName, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(QStringLiteral("升序排列"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // there is always exactly one direction chosen, and reading RadioButton2 alone is enough.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("降序排列"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    layout->addLayout(buttons);
}

// There are three outcomes: nullopt for a cancel, false for ascending, true for descending. Test
// for a value first and then read it, since an optional holding false still counts as true in a
// condition.
std::optional<bool> AskSortDirection(const QString& chName, QWidget* parent)
{
    TfrmOrderType dialog(chName, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.RadioButton2->isChecked();
}

}  // namespace pelor
