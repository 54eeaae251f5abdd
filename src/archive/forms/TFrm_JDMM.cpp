// SPDX-License-Identifier: GPL-3.0-or-later
#include "archive/forms/TFrm_JDMM.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Asks for a name, starting from the proposed text, which the caller reads through name() after
// the dialog closes and before it is destroyed.
TFrm_JDMM::TFrm_JDMM(const QString& proposed, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_JDMM"));
    setWindowTitle(QStringLiteral("复制数据成功"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("请输入鉴定库中这批数据的节点名称"), this));
    m_edit = new QLineEdit(proposed, this);
    m_edit->setObjectName(QStringLiteral("edt_jdmc"));
    layout->addWidget(m_edit);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    layout->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

// Returns the text as it stands, untrimmed and possibly empty, whether the dialog was accepted or
// not.
QString TFrm_JDMM::name() const
{
    return m_edit->text();
}

}  // namespace pelor
