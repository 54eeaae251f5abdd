// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/TFrm_nb_new.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Lays out the small dialog that asks for the year and the unit's name, with OK as the default
// button. OK and Cancel only close it as accepted or rejected; the caller reads year() and unit()
// afterwards, while the dialog object still exists.
TFrm_nb_new::TFrm_nb_new(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_nb_new"));
    setWindowTitle(QStringLiteral("新建年报"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    // Made before Edit1 because the tab order follows the order of creation, so the year comes
    // first.
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(220);
    auto* yearLabel = new QLabel(QStringLiteral("年度"), this);
    yearLabel->setObjectName(QStringLiteral("Label1"));
    auto* unitLabel = new QLabel(QStringLiteral("单位名称"), this);
    unitLabel->setObjectName(QStringLiteral("Label2"));
    form->addRow(yearLabel, Edit2);
    form->addRow(unitLabel, Edit1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Both texts are returned as typed, neither trimmed nor checked, and may be empty.
QString TFrm_nb_new::year() const { return Edit2->text(); }
QString TFrm_nb_new::unit() const { return Edit1->text(); }

}  // namespace pelor
