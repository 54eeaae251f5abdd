// SPDX-License-Identifier: GPL-3.0-or-later
#include "Tfrm_nbnd.h"

#include "platform/forms/QtFileChoice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Asks for a year in a small modal dialog and feeds it to the standard annual report import.
// DialogYearAsker wraps the dialog in the interface the import asks through, and the overload at
// the end joins it with a file choice and calls the import proper.
Tfrm_nbnd::Tfrm_nbnd(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_nbnd"));
    setWindowTitle(QStringLiteral("输入年度"));
    auto* top = new QVBoxLayout(this);
    auto* line = new QHBoxLayout;
    top->addLayout(line);
    auto* label = new QLabel(QStringLiteral("年度："), this);
    label->setObjectName(QStringLiteral("Label1"));
    line->addWidget(label);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    label->setBuddy(Edit1);
    line->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("Button2"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Returned without trimming or checking, so the caller has to deal with empty or non-numeric text.
QString Tfrm_nbnd::year() const { return Edit1->text(); }

std::optional<QString> DialogYearAsker::askYear()
{
    Tfrm_nbnd dialog(m_parent);
    // Cancelling gives no value, which differs from accepting an empty field: that gives an empty
    // string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.year();
}

bool ReadStandardAnnualReport(Session& session, QWidget* parent, FileChoice* files)
{
    DialogYearAsker years(parent);
    QtFileChoice dialogs(parent);
    // The asker argument selects the import's own overload, so this is no recursion. Both helpers
    // live on the stack until it returns.
    return ReadStandardAnnualReport(session, years, files ? *files : dialogs);
}

}  // namespace pelor
