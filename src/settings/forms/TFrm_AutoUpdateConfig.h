// SPDX-License-Identifier: GPL-3.0-or-later
// The window "自动更新配置": the update server's address, login, folder and port, the date of the
// release offered and the switch. The rules are AutoUpdateLogic's.
#pragma once

#include "settings/AutoUpdateConfig.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace pelor {

class TFrm_AutoUpdateConfig : public QDialog, public AutoUpdateView {
    Q_OBJECT
public:
    explicit TFrm_AutoUpdateConfig(Session& session, QWidget* parent = nullptr);

    AutoUpdateLogic& logic() { return m_logic; }

    AutoUpdateFields Fields() const override;
    void ShowFields(const AutoUpdateFields& f) override;

private:
    void build();

    AutoUpdateLogic m_logic;
    QLineEdit* edServer = nullptr;
    QLineEdit* edUser = nullptr;
    QLineEdit* edPassword = nullptr;
    QLineEdit* edFolder = nullptr;
    QLineEdit* edPort = nullptr;
    QDateEdit* dtVersion = nullptr;
    QCheckBox* chkAutoUpdate = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* btnExit = nullptr;
};

}  // namespace pelor
