// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/forms/CustomAnnualDialogs.h"

#include "core/Text.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelor {

namespace {

// Names are stored in columns of 64 characters.
constexpr int kNameLength = 64;

// Adds the captioned name field that both dialogs use. The dialog is the parent of both widgets
// and deletes them, so the returned pointer is good for as long as the dialog lives.
QLineEdit* nameEdit(QDialog* dialog, QFormLayout* form, const QString& label, const QString& text)
{
    auto* edit = new QLineEdit(text, dialog);
    edit->setObjectName(QStringLiteral("Edit1"));
    // This also cuts a longer text that was passed in, not only what is typed later.
    edit->setMaxLength(kNameLength);
    auto* caption = new QLabel(label, dialog);
    caption->setObjectName(QStringLiteral("Label1"));
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    return edit;
}

QSpinBox* countBox(QDialog* dialog, QFormLayout* form, const char* name, const char* labelName,
                   const QString& label, int value, int most)
{
    auto* box = new QSpinBox(dialog);
    box->setObjectName(QLatin1String(name));
    // The range comes before the value: a new spin box ends at 99 and would cut a larger start
    // value. The lower end of 1 rules out a report without rows or columns.
    box->setRange(1, most);
    box->setValue(value);
    auto* caption = new QLabel(label, dialog);
    caption->setObjectName(QLatin1String(labelName));
    caption->setBuddy(box);
    form->addRow(caption, box);
    return box;
}

// 确定 and 取消 below the fields; 确定 follows the name.
void addButtons(QDialog* dialog, QVBoxLayout* top, QLineEdit* name)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    cancel->setObjectName(QStringLiteral("Button2"));
    row->addWidget(ok);
    row->addWidget(cancel);
    top->addLayout(row);
    // The trimmed text serves for this test alone; the field keeps what was typed.
    auto follow = [ok, name] { ok->setEnabled(!TrimLow(name->text()).isEmpty()); };
    QObject::connect(name, &QLineEdit::textChanged, dialog, follow);
    // Called once by hand, because textChanged does not fire for the text set before the
    // connection. With an empty name the dialog therefore opens with the button disabled.
    follow();
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

}  // namespace

Tfrm_jd::Tfrm_jd(const QString& name, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_jd"));
    setWindowTitle(QStringLiteral("节点属性"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    Edit1 = nameEdit(this, form, QStringLiteral("节点名称："), name);
    addButtons(this, top, Edit1);
}

// The text as typed, so blanks at either end are still there for the caller to deal with.
QString Tfrm_jd::name() const { return Edit1->text(); }

Tfrm_addnb::Tfrm_addnb(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frm_addnb"));
    setWindowTitle(QStringLiteral("节点属性"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    top->addLayout(form);
    Edit1 = nameEdit(this, form, QStringLiteral("报表名称："), QString());
    // A new report is offered 15 rows and 12 columns, and may have up to 9999 rows and 999
    // columns.
    Edit2 = countBox(this, form, "Edit2", "Label2", QStringLiteral("初始行数："), 15, 9999);
    Edit3 = countBox(this, form, "Edit3", "Label3", QStringLiteral("初始列数："), 12, 999);
    addButtons(this, top, Edit1);
}

QString Tfrm_addnb::name() const { return Edit1->text(); }
int Tfrm_addnb::rows() const { return Edit2->value(); }
int Tfrm_addnb::columns() const { return Edit3->value(); }

}  // namespace pelor
