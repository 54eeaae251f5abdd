// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TFrmjucx.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

TFrmjucx::TFrmjucx(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frmjucx"));
    setWindowTitle(QStringLiteral("角色查询"));
    auto* top = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("请输入要查询的角色名称 ：       "), this);
    label->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    label->setBuddy(Edit1);
    top->addWidget(label);
    top->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFrmjucx::Text() const { return Edit1->text(); }

}  // namespace pelor
