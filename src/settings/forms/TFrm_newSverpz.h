// SPDX-License-Identifier: GPL-3.0-or-later
// The window "电子文件存储配置管理": the list of storage configurations and the fields of the
// selected one. The rules are StorageConfigLogic's.
#pragma once

#include "settings/StorageConfigLogic.h"

#include <QDialog>

// Declares a dialog that is at once a window and the StorageConfigView its own logic object works
// on. Calls run both ways: the dialog forwards user actions to m_logic, and m_logic reads and
// updates the widgets through the overridden methods.
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace pelor {

class TFrm_newSverpz : public QDialog, public StorageConfigView {
    Q_OBJECT
public:
    explicit TFrm_newSverpz(Session& session, QWidget* parent = nullptr);

    StorageConfigLogic& logic() { return m_logic; }

    // StorageConfigView
    StorageConfig Fields() const override;
    void ShowFields(const StorageConfig& c) override;
    void ClearFields() override;
    void ApplyKindRule(const QString& dbNameLabel, bool dbTypeEnabled) override;
    void ShowNames(const QStringList& names, int current) override;
    void EnableRowCommands(bool enabled) override;
    void EnableServerFields(bool enabled) override;

private:
    void build();
    void openSaveRules();

    // Kept in addition to the logic's use of it, because openSaveRules() hands it to the dialog it
    // opens.
    Session& m_session;
    // Constructed with this dialog as its view before the widget pointers below are initialised,
    // so its constructor must not call any view method. The first such call may come only after
    // build().
    StorageConfigLogic m_logic;

    QListWidget* lstNames = nullptr;
    QLineEdit* edName = nullptr;
    QRadioButton* rbDatabase = nullptr;
    QRadioButton* rbFileServer = nullptr;
    QComboBox* cmbDbType = nullptr;
    QLineEdit* edServer = nullptr;
    QLineEdit* edUser = nullptr;
    QLineEdit* edPassword = nullptr;
    QLabel* lblDbName = nullptr;
    QLineEdit* edDbName = nullptr;
    QLineEdit* edPort = nullptr;
    QLineEdit* edRemark = nullptr;
    QCheckBox* chkDefault = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnChange = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnTest = nullptr;
    QPushButton* btnPath = nullptr;
    QPushButton* btnExit = nullptr;
};

}  // namespace pelor
