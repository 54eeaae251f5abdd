// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrmRegResult.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Shows a text in an editable box and gives back the edited version through text() after exec, the
// dialog result telling whether it was confirmed.
TFrmRegResult::TFrmRegResult(const QString& text, bool withCancel, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmRegResult"));
    setWindowTitle(QStringLiteral("识别结果"));
    resize(480, 320);
    auto* col = new QVBoxLayout(this);
    m_memo = new QPlainTextEdit(text, this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    col->addWidget(m_memo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // The button is created and connected even when hidden, so the layout code is the same for
    // both variants; Escape still rejects the dialog without it.
    cancel->setVisible(withCancel);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    col->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Reads the box itself, so it includes the user's corrections and may be empty.
QString TFrmRegResult::text() const { return m_memo->toPlainText(); }

}  // namespace pelor
