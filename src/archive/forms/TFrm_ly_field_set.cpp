// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TFrm_ly_field_set.h"

#include "archive/ordering/SerialFields.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Collects a field name, a digit count and a start number, and returns them as one SerialChoice.
// The constructor fills the combo box through SerialFieldNames and keeps its success in m_loaded,
// while AskSerialField runs the dialog and reads Choice() only after 确定.
TFrm_ly_field_set::TFrm_ly_field_set(Session& session, const QString& fieldTable, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_ly_field_set"));
    setWindowTitle(QStringLiteral("字段流水字段选择"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    Edit1 = new QLineEdit(QStringLiteral("3"), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Typing is limited to 0 to 18, but an edit can still be left empty, as the 确定 button does not
    // consult the validator.
    Edit1->setValidator(new QIntValidator(0, 18, Edit1));
    Edit2 = new QLineEdit(QStringLiteral("1"), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    // Nine digits stay within a 32-bit int, so toInt() in Choice() cannot overflow on a typed
    // value.
    Edit2->setValidator(new QIntValidator(0, 999999999, Edit2));
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("流水字段"), ComboBox1);
    form->addRow(QStringLiteral("字段长度"), Edit1);
    form->addRow(QStringLiteral("初 始 值"), Edit2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    QStringList names;
    m_loaded = SerialFieldNames(session, fieldTable, names);
    ComboBox1->addItems(names);
}

SerialChoice TFrm_ly_field_set::Choice() const
{
    // "003" reads as 3 and an empty edit as 0. The field name is empty when the combo box has no
    // items.
    return {ComboBox1->currentText(), Edit1->text().trimmed().toInt(), Edit2->text().trimmed().toInt()};
}

std::optional<SerialChoice> AskSerialField(Session& session, const QString& fieldTable, QWidget* parent)
{
    TFrm_ly_field_set dialog(session, fieldTable, parent);
    // Cancelling gives nullopt, so it cannot be mistaken for a choice of zeros.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

}  // namespace pelor
