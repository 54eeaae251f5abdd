// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_searchgz.h"

#include "admin/rights/RuleRights.h"
#include "controls/forms/TFrm_CombQuery.h"
#include "core/Messages.h"
#include "core/Session.h"
#include "platform/Prompter.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace pelor {

// Runs a combined condition builder inside a modal dialog and hands its condition back only when
// CheckRuleCondition has accepted it. ShowRuleConditionBuilder opens the dialog, and 确定 finishes
// the row being entered, checks the built text and keeps the bracketed result in m_condition.
// Condition() and DescriptionLines() are read after exec() has returned Accepted, while the dialog
// and its builder still exist.
Tfrm_searchgz::Tfrm_searchgz(Session& session, const QString& table, QWidget* parent)
    : QDialog(parent), m_session(session), m_table(table)
{
    setObjectName(QStringLiteral("frm_searchgz"));
    setWindowTitle(QStringLiteral("查询"));
    auto* layout = new QVBoxLayout(this);
    auto* pages = new QTabWidget(this);
    auto* page = new QWidget(pages);
    page->setObjectName(QStringLiteral("组合规则"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    m_builder = new TFrm_CombQuery(session, page);
    // The builder is turned from a window into a plain child that the page's layout can hold;
    // changing the flags hides it, hence the show() below.
    m_builder->setWindowFlags(Qt::Widget);
    m_builder->SetContext(table, QStringLiteral(" 1=1 "), true);
    // The dialog's own 确定 and 取消 replace these three; btn6Click calls the query handler directly.
    for (QPushButton* b : {m_builder->queryButton(), m_builder->listAllButton(), m_builder->cancelButton()})
        b->hide();
    pageLayout->addWidget(m_builder);
    m_builder->show();
    pages->addTab(page, QStringLiteral("组合规则"));
    layout->addWidget(pages);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btn6"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btn7"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &Tfrm_searchgz::btn6Click);
    connect(cancel, &QPushButton::clicked, this, &Tfrm_searchgz::btn7Click);
}

QStringList Tfrm_searchgz::DescriptionLines() const
{
    QStringList lines;
    QListWidget* list = m_builder->conditionList();
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

void Tfrm_searchgz::btn6Click()
{
    // 检索 completes the condition row being entered.
    m_builder->Button_QueryClick();
    QString bracketed;
    QString error;
    // A refused condition leaves the dialog open with the entered rows in place and m_condition
    // unchanged.
    if (!CheckRuleCondition(m_session, m_table, m_builder->GetCondition(), bracketed, &error)) {
        MsgWarn(m_session.prompter, QStringLiteral("查询条件错误，请重新输入"));
        return;
    }
    m_condition = bracketed;
    TrimSearchHistoryByNumber(m_session);
    accept();
}

bool ShowRuleConditionBuilder(Session& session, const QString& table, QString& condition, QString& scope,
                              int number, QStringList& description, QWidget* parent)
{
    (void)scope;
    (void)number;
    if (table.trimmed().isEmpty()) {
        session.prompter.message(QString(), QStringLiteral("请先选择档案类型"), BoxIcon::Information);
        return false;
    }
    Tfrm_searchgz dialog(session, table, parent);
    // On cancel the caller's condition and description keep their old values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    condition = dialog.Condition();
    description = dialog.DescriptionLines();
    return true;
}

}  // namespace pelor
