// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmpelorgridShowFLB.h"

#include "PickerLayout.h"
#include "TPeLorcattree.h"

#include <QPushButton>

namespace pelor {

TfrmpelorgridShowFLB::TfrmpelorgridShowFLB(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmpelorgridShowFLB"));
    setWindowTitle(QStringLiteral("分类表"));
    m_tree = new TPeLorcattree(this);
    m_tree->setObjectName(QStringLiteral("PeLorcattree1"));
    const PickerButtons b = LayOutPicker(this, m_tree, QStringLiteral("btnOK"), QStringLiteral("btnCancel"));
    connect(b.ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(b.cancel, &QPushButton::clicked, this, &QDialog::reject);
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
