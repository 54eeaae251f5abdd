// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tf_InputSQL.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor::views {

// Modal editor for a list of query lines: the constructor builds a memo and two buttons wired to
// accept and reject, and Edit fills the memo, runs the dialog and writes the lines back only when
// they were accepted and differ.
Tf_InputSQL::Tf_InputSQL()
{
    setObjectName(QStringLiteral("f_InputSQL"));
    setWindowTitle(QStringLiteral("输入SQL语句"));
    m_memo = new QPlainTextEdit(QStringLiteral("SELECT * FROM"), this);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_memo);
    layout->addLayout(buttons);
    resize(480, 320);
}

bool Tf_InputSQL::Edit(QStringList& lines)
{
    // An empty list leaves the memo alone, so a fresh dialog offers the text it was built with.
    if (!lines.isEmpty())
        m_memo->setPlainText(lines.join(QLatin1Char('\n')));
    if (exec() != QDialog::Accepted)
        return false;
    // Splitting keeps empty parts: an emptied memo gives one empty string, which differs from an
    // empty list.
    const QStringList edited = m_memo->toPlainText().split(QLatin1Char('\n'));
    if (edited == lines)
        return false;
    lines = edited;
    return true;
}

}  // namespace pelor::views
