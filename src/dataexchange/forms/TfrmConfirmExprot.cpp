// SPDX-License-Identifier: GPL-3.0-or-later
#include "dataexchange/forms/TfrmConfirmExprot.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Asks in a modal dialog how to go on after a failed file export and hands the reply back as one
// value. Each button stores its number in m_choice and then closes the dialog through accept or
// reject; answer joins that number with the dialog result and the tick box. AskExportFailure
// builds, shows and reads the dialog, so the answer is taken only once exec has returned.
TfrmConfirmExprot::TfrmConfirmExprot(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmConfirmExprot"));
    setWindowTitle(QStringLiteral("导出信息提示"));
    Label1 = new QLabel(QStringLiteral("该条目录的电子原文未被导出，是否继续？"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblHint = new QLabel(QStringLiteral("记录文件被存放在光盘导出目录下，名称为：ExportLog.txt"), this);
    lblHint->setObjectName(QStringLiteral("lblHint"));
    btnExportOnly = new QPushButton(QStringLiteral("继续导出"), this);
    btnExportOnly->setObjectName(QStringLiteral("btnExportOnly"));
    btnExportOnly->setDefault(true);
    btnExportAndWriteLine = new QPushButton(QStringLiteral("继续导出并记录问题"), this);
    btnExportAndWriteLine->setObjectName(QStringLiteral("btnExportAndWriteLine"));
    btnExit = new QPushButton(QStringLiteral("退出"), this);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    chkDoSameThing = new QCheckBox(QStringLiteral("相同情况都应用此操作"), this);
    chkDoSameThing->setObjectName(QStringLiteral("chkDoSameThing"));
    connect(btnExportOnly, &QPushButton::clicked, this, [this] {
        m_choice = 0;
        accept();
    });
    connect(btnExportAndWriteLine, &QPushButton::clicked, this, [this] {
        m_choice = 1;
        accept();
    });
    connect(btnExit, &QPushButton::clicked, this, [this] {
        // This button alone stores 2. Escape and the close box also reject but leave m_choice at
        // 0, the number of 继续导出, so accepted has to be looked at before choice.
        m_choice = 2;
        reject();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnExportOnly);
    buttons->addWidget(btnExportAndWriteLine);
    buttons->addWidget(btnExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(chkDoSameThing);
    layout->addLayout(buttons);
    layout->addWidget(lblHint);
}

ExportAnswer TfrmConfirmExprot::answer() const
{
    ExportAnswer a;
    a.accepted = result() == QDialog::Accepted;
    a.choice = m_choice;
    // Read whichever way the dialog closed, so a ticked box is reported with 退出 as well.
    a.sameForAll = chkDoSameThing->isChecked();
    return a;
}

ExportAnswer AskExportFailure(QWidget* parent)
{
    TfrmConfirmExprot dialog(parent);
    dialog.setWindowTitle(QStringLiteral("导出信息提示"));
    dialog.raise();
    dialog.activateWindow();
    dialog.exec();
    return dialog.answer();
}

}  // namespace pelor
