// SPDX-License-Identifier: GPL-3.0-or-later
#include "ArchiveCodeSelect.h"

#include "settings/forms/FormParts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Lets the user pick one column from the list CodeSelectChoices gives, in a modal dialog. Pick
// builds the dialog, runs it and asks Chosen for the record, which is found by using the combo box
// index on m_choices. The box must therefore keep the order in which the constructor filled it.
TfrmCodeSelect::TfrmCodeSelect(Session& session, const QString& table, const QString& chName, QWidget* parent)
    : QDialog(parent), m_choices(CodeSelectChoices(session, table, chName))
{
    setObjectName(QStringLiteral("frmCodeSelect"));
    setWindowTitle(QStringLiteral("组成项选择"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "Label1", "请在下拉列表中选择组成项："));
    cmbColumns = new QComboBox(this);
    cmbColumns->setObjectName(QStringLiteral("cmbColumns"));
    for (const TcodeSelectRecord& c : m_choices)
        cmbColumns->addItem(c.ChName);
    // With no choices the index is -1, and Chosen then answers nothing.
    cmbColumns->setCurrentIndex(m_choices.isEmpty() ? -1 : 0);
    top->addWidget(cmbColumns);
    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    connect(NamedButton(this, "btnOk", "确定", buttons), &QPushButton::clicked, this, &TfrmCodeSelect::confirm);
    connect(NamedButton(this, "btnCancel", "取消", buttons), &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmCodeSelect::confirm()
{
    // OK with nothing chosen closes as a cancel, so an accepted dialog has a record to give.
    if (Chosen())
        accept();
    else
        reject();
}

std::optional<TcodeSelectRecord> TfrmCodeSelect::Chosen() const
{
    const int i = cmbColumns->currentIndex();
    if (i < 0 || i >= m_choices.size())
        return std::nullopt;
    return m_choices[i];
}

std::optional<TcodeSelectRecord> TfrmCodeSelect::Pick(Session& session, const QString& table,
                                                      const QString& chName, QWidget* parent)
{
    TfrmCodeSelect dialog(session, table, chName, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The record is copied out before the local dialog and its combo box are destroyed.
    return dialog.Chosen();
}

}  // namespace pelor
