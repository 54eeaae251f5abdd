// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/Tfrm_dhyy.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Asks for the reason of a return in a small modal dialog and hands back the typed text. Both
// buttons merely end the dialog with accept or reject; AskReturnReason runs it and reads the memo
// afterwards, while the dialog still exists.
Tfrm_dhyy::Tfrm_dhyy(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_dhyy"));
    setWindowTitle(QStringLiteral("打回原因"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setToolTip(QStringLiteral("打回原因"));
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
    layout->addWidget(Memo1);
    layout->addLayout(buttons);
    resize(360, 200);
}

std::optional<QString> AskReturnReason(QWidget* parent)
{
    Tfrm_dhyy dialog(parent);
    // Escape and the window's close button also reject, so they give nullopt like 取消. An empty
    // memo confirmed with 确定 gives an empty string instead, so a caller can tell the two apart.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Memo1->toPlainText();
}

}  // namespace pelor
