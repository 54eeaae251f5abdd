// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmpelorgridShowFLB.h"

#include "TPeLorcattree.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

TfrmpelorgridShowFLB::TfrmpelorgridShowFLB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmpelorgridShowFLB"));
    setWindowTitle(QStringLiteral("分类表"));
    m_tree = new TPeLorcattree(this);
    m_tree->setObjectName(QStringLiteral("PeLorcattree1"));
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tree);
    layout->addLayout(buttons);
    resize(360, 480);
}

bool PickClassification(Session& session, int code, QString& className, QString& fullCode, QWidget* parent)
{
    TfrmpelorgridShowFLB form(parent);
    form.tree()->setDalxcode(code);
    form.tree()->setConnecttion(&session);
    form.tree()->LoadTree();
    if (form.exec() == QDialog::Rejected) {
        className.clear();
        fullCode.clear();
        return false;
    }
    className = form.tree()->AllFLName();
    fullCode = form.tree()->allflh();
    return true;
}

}  // namespace pelor
