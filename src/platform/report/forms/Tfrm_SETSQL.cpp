// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/forms/Tfrm_SETSQL.h"

#include "platform/Prompter.h"
#include "platform/report/forms/Tfrm_sqlbuild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Edits one SQL statement and lets the user try it before accepting it. The test and OK buttons
// both go through run(), which hands the memo's text to the connection and shows the resulting
// value, and OK closes the dialog only when that succeeds. The wizard button opens Tfrm_sqlbuild
// on the same connection and copies its statement into the memo. Callers read Statement() after
// the dialog closes.
const QString kHint = QStringLiteral("提示");

}  // namespace

Tfrm_SETSQL::Tfrm_SETSQL(bill::BillConnection* conn, Prompter& prompter, const QString& statement,
                         QWidget* parent)
    : QDialog(parent), m_conn(conn), m_prompter(prompter), m_original(statement)
{
    setObjectName(QStringLiteral("frm_SETSQL"));
    setWindowTitle(QStringLiteral("自动生成数据设置"));
    Memo1 = new QPlainTextEdit(statement, this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    btnTest = new QPushButton(QStringLiteral("测试"), this);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    btnWizard = new QPushButton(QStringLiteral("向导模式"), this);
    btnWizard->setObjectName(QStringLiteral("btnWizard"));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then click
    // one of them.
    for (QPushButton* b : {btnTest, btnWizard, btnOk, btnCancel})
        b->setAutoDefault(false);
    connect(btnTest, &QPushButton::clicked, this, [this] { Test(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnWizard, &QPushButton::clicked, this, [this] { Wizard(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("该单元格对应的sql语句："), this));
    layout->addWidget(Memo1, 1);
    layout->addWidget(new QLabel(QStringLiteral("sql语句生成的结果："), this));
    layout->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnWizard);
    buttons->addStretch();
    buttons->addWidget(btnTest);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    resize(460, 300);
}

bool Tfrm_SETSQL::run()
{
    // Without a connection there is no value, so both the test and OK report a failure. A result
    // that is a null QVariant still counts as success and shows as empty text.
    const std::optional<QVariant> value = m_conn ? m_conn->TrialValue(Memo1->toPlainText()) : std::nullopt;
    if (!value)
        return false;
    Edit1->setText(value->toString());
    return true;
}

bool Tfrm_SETSQL::Test()
{
    if (run()) {
        m_prompter.message(kHint, QStringLiteral("该语句可以正确执行"), BoxIcon::Information);
        return true;
    }
    m_prompter.message(kHint, QStringLiteral("该语句不可以正确执行，请检查错误"), BoxIcon::Warning);
    return false;
}

void Tfrm_SETSQL::Confirm()
{
    if (run()) {
        accept();
        return;
    }
    m_prompter.message(kHint, QStringLiteral("sql语句定义有错误"), BoxIcon::Warning);
}

void Tfrm_SETSQL::Wizard()
{
    // The wizard is a local object with this dialog as parent. It is destroyed on return, before
    // the parent could delete it.
    Tfrm_sqlbuild wizard(m_conn, this);
    if (wizard.exec() == QDialog::Accepted)
        Memo1->setPlainText(wizard.Statement());
}

QString Tfrm_SETSQL::Statement() const
{
    // result() is Accepted only after accept(), so edits left in a cancelled dialog are dropped in
    // favour of m_original.
    return result() == QDialog::Accepted ? Memo1->toPlainText() : m_original;
}

}  // namespace pelor
