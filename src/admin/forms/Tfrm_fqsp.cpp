// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_fqsp.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace pelor {

Tfrm_fqsp::Tfrm_fqsp(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_fqsp"));
    setWindowTitle(QStringLiteral("赋权审批"));
    auto* layout = new QVBoxLayout(this);
    m_approve = new QRadioButton(QStringLiteral("批准此赋权申请"), this);
    m_approve->setObjectName(QStringLiteral("rb1"));
    m_reject = new QRadioButton(QStringLiteral("否决此赋权申请"), this);
    m_reject->setObjectName(QStringLiteral("rb2"));
    // Neither is chosen at first: 确定 without a choice changes nothing.
    auto* group = new QButtonGroup(this);
    group->addButton(m_approve);
    group->addButton(m_reject);
    auto* choices = new QHBoxLayout;
    choices->addWidget(m_approve);
    choices->addWidget(m_reject);
    layout->addLayout(choices);
    auto* box = new QGroupBox(QStringLiteral("赋权意见"), this);
    auto* boxLayout = new QVBoxLayout(box);
    m_memo = new QPlainTextEdit(box);
    m_memo->setObjectName(QStringLiteral("Memo_SPYJ"));
    boxLayout->addWidget(m_memo);
    layout->addWidget(box);
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = m_memo->toPlainText();
        if (text.size() > kRemarkLength)
            m_memo->setPlainText(text.left(kRemarkLength));
    });
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(360, 220);
}

DecisionChoice Tfrm_fqsp::choice() const
{
    if (m_approve->isChecked())
        return DecisionChoice::Approve;
    if (m_reject->isChecked())
        return DecisionChoice::Reject;
    return DecisionChoice::None;
}

QString Tfrm_fqsp::remark() const { return m_memo->toPlainText(); }

}  // namespace pelor
