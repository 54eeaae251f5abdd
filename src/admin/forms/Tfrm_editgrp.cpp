// SPDX-License-Identifier: GPL-3.0-or-later
#include "admin/forms/Tfrm_editgrp.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

Tfrm_editgrp::Tfrm_editgrp(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_s(session), m_record(session)
{
    setObjectName(QStringLiteral("frm_editgrp"));
    setWindowTitle(QStringLiteral("组信息"));
    auto* top = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    memBZ = new QPlainTextEdit(this);
    memBZ->setObjectName(QStringLiteral("memBZ"));
    edtCode = new QLineEdit(this);
    edtCode->setObjectName(QStringLiteral("edtCode"));
    form->addRow(QStringLiteral("组名称："), edtName);
    form->addRow(QStringLiteral("机构沿革："), memBZ);
    form->addRow(QStringLiteral("组代码："), edtCode);
    top->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setEnabled(false);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);

    connect(edtName, &QLineEdit::textChanged, this, &Tfrm_editgrp::updateOk);
    connect(edtCode, &QLineEdit::textChanged, this, &Tfrm_editgrp::updateOk);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (m_record.Save(edtName->text(), memBZ->toPlainText(), edtCode->text()))
            done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
}

void Tfrm_editgrp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    m_record.Load();
    edtName->setText(m_record.Name());
    memBZ->setPlainText(m_record.History());
    edtCode->setText(m_record.Code());
    updateOk();
}

QString Tfrm_editgrp::NameText() const { return edtName->text(); }

void Tfrm_editgrp::updateOk() { btnOk->setEnabled(GroupRecord::OkEnabled(edtName->text())); }

bool ShowGroupDialog(Session& session, QString& groupDid, const QString& fondsCode, const QString& parentDid,
                     QString* groupName, QWidget* parent)
{
    Tfrm_editgrp dialog(session, parent);
    dialog.record().GroupDid = groupDid;
    dialog.record().FondsCode = fondsCode;
    dialog.record().ParentDid = parentDid;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    groupDid = dialog.record().GroupDid;
    if (groupName)
        *groupName = dialog.record().GroupName;
    return true;
}

}  // namespace pelor
