// SPDX-License-Identifier: GPL-3.0-or-later
#include "use/forms/TFrmWBX.h"

#include "core/Query.h"
#include "core/Session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

TFrmWBX::TFrmWBX(Session& session, int typeCode, bool volume, int left, int total, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmWBX"));
    setWindowTitle(volume ? QStringLiteral("借阅案卷选择") : QStringLiteral("借阅文件选择"));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("目前有:  %1  份可以借阅").arg(left), this);
    label->setObjectName(QStringLiteral("Label1"));
    top->addWidget(label);
    auto* memo = new QPlainTextEdit(this);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setPlainText(QStringList{QStringLiteral(" "), QStringLiteral("总  共  有:  %1  份").arg(total), QStringLiteral(" "),
                                   QStringLiteral("借出或预约:  %1 份").arg(total - left), QStringLiteral(" "),
                                   QStringLiteral("还      剩:  %1 份").arg(left)}
                           .join(QLatin1Char('\n')));
    top->addWidget(memo, 1);
    m_kinds = new QComboBox(this);
    m_kinds->setObjectName(QStringLiteral("CmbWBX"));
    // The kinds table of a type in the catalogue of archive types only.
    Query q(session.db());
    if (q.open(QStringLiteral("SELECT CODE FROM S_DALX WHERE CODE=?"), {typeCode}) && !q.eof()
        && q.open(QStringLiteral("SELECT WBXMC FROM D_WBX") + QString::number(typeCode) + QStringLiteral(" ORDER BY WBXDM")))
        for (; !q.eof(); q.next())
            m_kinds->addItem(q.text(QStringLiteral("WBXMC")).trimmed());
    if (m_kinds->count() > 0)
        m_kinds->setCurrentIndex(0);
    top->addWidget(m_kinds);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        ChosenCopyKind = m_kinds->currentText();
        CopyKindChosen = true;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        ChosenCopyKind.clear();
        CopyKindChosen = false;
        reject();
    });
}

CopyKindChoice ShowCopyKindDialog(Session& session, int typeCode, bool volume, int left, int total, QWidget* parent)
{
    TFrmWBX dialog(session, typeCode, volume, left, total, parent);
    dialog.exec();
    return {dialog.ChosenCopyKind, dialog.CopyKindChosen};
}

}  // namespace pelor
