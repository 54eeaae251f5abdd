// SPDX-License-Identifier: GPL-3.0-or-later
#include "TfrmSetOcrServer.h"

#include "core/Messages.h"
#include "core/Session.h"
#include "efiles/ocr/OcrSettings.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

// Edits the two values it is given and stores them through SaveOcrServerSettings, closing as
// accepted once that succeeds. The values come from the caller: ShowOcrServerSettings reads them
// from the settings first, while QtOcrSettingsWindow passes on what it receives. The outcome is
// kept in m_saved, which is read after the modal loop ends.
TfrmSetOcrServer::TfrmSetOcrServer(Session& s, const QString& address, const QString& port, QWidget* parent)
    : QDialog(parent), m_s(s), m_address(new QLineEdit(address, this)), m_port(new QLineEdit(port, this))
{
    setObjectName(QStringLiteral("frmSetOcrServer"));
    setWindowTitle(QStringLiteral("设置OCR服务器"));
    m_address->setObjectName(QStringLiteral("edtServer"));
    m_port->setObjectName(QStringLiteral("edtPort"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("OCR服务器地址:"), m_address);
    fields->addRow(QStringLiteral("端口号:"), m_port);
    auto* ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Connected to save and not to accept, because the window has to stay open when storing fails.
    connect(ok, &QPushButton::clicked, this, &TfrmSetOcrServer::save);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(320, 120);
}

// Hands both texts over as typed, the port included; nothing is checked or converted here. On
// failure the user is warned and the entries remain for another try.
void TfrmSetOcrServer::save()
{
    if (!SaveOcrServerSettings(m_s, m_address->text(), m_port->text())) {
        MsgWarn(m_s.prompter, QStringLiteral("保存失败"));
        return;
    }
    m_saved = true;
    accept();
}

bool ShowOcrServerSettings(Session& s, QWidget* parent)
{
    TfrmSetOcrServer window(s, ReadOcrServerAddress(s), ReadOcrServerPortText(s), parent);
    window.exec();
    // The window lives on the stack, so the flag is read before it goes; cancelling leaves it
    // false.
    return window.saved();
}

void QtOcrSettingsWindow::open(Session& s, const QString& address, const QString& port)
{
    // With no active window the parent is null, and exec still makes the dialog modal.
    TfrmSetOcrServer window(s, address, port, QApplication::activeWindow());
    window.exec();
}

}  // namespace pelor
