// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmGHList.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "use/returns/Reminders.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

TFrmGHList::TFrmGHList(Session& session, const LoanTerms& terms, QWidget* parent)
    : QDialog(parent), m_session(session), m_terms(terms)
{
    setWindowTitle(QStringLiteral("过期未归还提示"));
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_names = new QListWidget(this);
    m_names->setObjectName(QStringLiteral("ListBox1"));
    m_detail = new QPushButton(QStringLiteral("详细信息"), this);
    m_detail->setObjectName(QStringLiteral("btnDetail"));
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(m_detail, &QPushButton::clicked, this, &TFrmGHList::btnDetailClick);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_detail);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_names, 1);
    layout->addLayout(buttons);
    resize(360, 320);

    bool ok = false;
    const QStringList names = ReadOverdueNames(session, terms, &ok);
    if (!ok)
        session.prompter.message(QStringLiteral("系统提示"), QStringLiteral("过期信息获得失败，请重新尝试，或与管理员联系。"),
                                 BoxIcon::Information);
    m_names->addItems(names);
    m_label->setText(names.isEmpty() ? QStringLiteral("目前没有过期未还信息")
                                     : QStringLiteral("下列人员有过期未归还的档案"));
    m_detail->setEnabled(!names.isEmpty());
}

void TFrmGHList::btnDetailClick()
{
    QListWidgetItem* chosen = m_names->currentItem();
    if (!chosen || !chosen->isSelected()) {
        MsgInfo(m_session.prompter, QStringLiteral("请选择要查看详细信息的人员姓名。"));
        accept();
        return;
    }
    m_condition = OverdueOfBorrowerCondition(m_session, m_terms, chosen->text());
    accept();
}

QString ShowOverdueNames(Session& session, const LoanTerms& terms, QWidget* parent)
{
    TFrmGHList dialog(session, terms, parent);
    dialog.exec();
    return dialog.condition();
}

}  // namespace pelor
