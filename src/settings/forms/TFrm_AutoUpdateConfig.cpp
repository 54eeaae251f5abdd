// SPDX-License-Identifier: GPL-3.0-or-later
#include "TFrm_AutoUpdateConfig.h"

#include "settings/forms/FormParts.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

TFrm_AutoUpdateConfig::TFrm_AutoUpdateConfig(Session& session, QWidget* parent)
    : QDialog(parent), m_logic(session, *this)
{
    build();
    m_logic.Show();
}

void TFrm_AutoUpdateConfig::build()
{
    setObjectName(QStringLiteral("Frm_AutoUpdateConfig"));
    setWindowTitle(QStringLiteral("自动更新配置"));
    auto* top = new QVBoxLayout(this);
    top->addWidget(NamedLabel(this, "lblHeader", "系统文件进行自动更新"));
    auto* group = new QGroupBox(this);
    auto* form = new QFormLayout(group);
    edServer = NamedEdit(group, "edServer", kUpdateServerChars);
    form->addRow(QStringLiteral("服务器地址："), edServer);
    edUser = NamedEdit(group, "edUser", kUpdateUserChars);
    form->addRow(QStringLiteral("登录用户名："), edUser);
    edPassword = PasswordEdit(group, "edPassword", kUpdatePasswordChars);
    form->addRow(QStringLiteral("登录密码："), edPassword);
    edFolder = NamedEdit(group, "edFolder", 64);
    form->addRow(QStringLiteral("虚拟目录名："), edFolder);
    edPort = NamedEdit(group, "edPort", 64);
    edPort->setText(QStringLiteral("21"));
    form->addRow(QStringLiteral("端口号："), edPort);
    dtVersion = new QDateEdit(group);
    dtVersion->setObjectName(QStringLiteral("dtVersion"));
    dtVersion->setCalendarPopup(true);
    form->addRow(QStringLiteral("更新日期版本号："), dtVersion);
    chkAutoUpdate = new QCheckBox(QStringLiteral("打开升级更新"), group);
    chkAutoUpdate->setObjectName(QStringLiteral("chkAutoUpdate"));
    form->addRow(chkAutoUpdate);
    top->addWidget(group);

    auto* buttons = new QHBoxLayout;
    top->addLayout(buttons);
    btnSave = NamedButton(this, "btnSave", "保存配置", buttons);
    btnDelete = NamedButton(this, "btnDelete", "删除配置", buttons);
    btnTest = NamedButton(this, "btnTest", "测试配置", buttons);
    btnExit = NamedButton(this, "btnExit", "退出", buttons);
    connect(btnSave, &QPushButton::clicked, this, [this] { m_logic.Save(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { m_logic.Delete(); });
    connect(btnTest, &QPushButton::clicked, this, [this] { m_logic.Test(); });
    connect(btnExit, &QPushButton::clicked, this, &QDialog::close);
}

AutoUpdateFields TFrm_AutoUpdateConfig::Fields() const
{
    AutoUpdateFields f;
    f.server = edServer->text();
    f.user = edUser->text();
    f.password = edPassword->text();
    f.folder = edFolder->text();
    f.port = edPort->text();
    f.version = dtVersion->date();
    f.automatic = chkAutoUpdate->isChecked();
    return f;
}

void TFrm_AutoUpdateConfig::ShowFields(const AutoUpdateFields& f)
{
    edServer->setText(f.server);
    edUser->setText(f.user);
    edPassword->setText(f.password);
    edFolder->setText(f.folder);
    edPort->setText(f.port);
    dtVersion->setDate(f.version);
    chkAutoUpdate->setChecked(f.automatic);
}

}  // namespace pelor
