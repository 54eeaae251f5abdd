// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/TFrm_ExoprtSure.h"

#include "admin/logs/LogTexts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace pelor {

namespace {

QPointer<TFrm_ExoprtSure> g_instance;

}  // namespace

TFrm_ExoprtSure::TFrm_ExoprtSure(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_ExoprtSure"));
    setWindowTitle(logtexts::kExportTitle);
    setMinimumWidth(320);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    layout->addWidget(Label1);
    CheckBox1 = new QCheckBox(logtexts::kExportDelete, this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    layout->addWidget(CheckBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool ConfirmExport(const QString& prompt, bool* deleteAfter, QWidget* parent)
{
    std::unique_ptr<TFrm_ExoprtSure> own;
    TFrm_ExoprtSure* dialog = g_instance;
    if (!dialog) {
        own = std::make_unique<TFrm_ExoprtSure>(parent);
        dialog = own.get();
        g_instance = dialog;
    }
    dialog->Label1->setText(prompt);
    const bool yes = dialog->exec() == QDialog::Accepted;
    if (yes && deleteAfter)
        *deleteAfter = dialog->CheckBox1->isChecked();
    return yes;
}

}  // namespace pelor
