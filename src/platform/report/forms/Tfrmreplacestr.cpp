// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/Tfrmreplacestr.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Asks for a text to find and a text to replace it with. The dialog only collects the two strings;
// the caller runs it, checks that it was accepted and then reads FindText() and ReplaceText().
Tfrmreplacestr::Tfrmreplacestr(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmreplacestr"));
    setWindowTitle(QStringLiteral("查找/替换"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    form->addRow(QStringLiteral("查找值:"), Edit1);
    form->addRow(QStringLiteral("替换值:"), Edit2);
    layout->addLayout(form);
    auto* buttons = new QHBoxLayout;
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Enter in either line edit presses the default button and so accepts the dialog.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(320, 120);
}

// The text is returned as typed, without trimming. OK does not refuse an empty field, so callers
// have to expect an empty search text.
QString Tfrmreplacestr::FindText() const { return Edit1->text(); }
QString Tfrmreplacestr::ReplaceText() const { return Edit2->text(); }

}  // namespace pelor
