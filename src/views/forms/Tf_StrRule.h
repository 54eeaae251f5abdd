// SPDX-License-Identifier: GPL-3.0-or-later
// The string-rule dialog "输入表达式": a rule built item by item from a control's text or part
// of it, connectors and a serial number.
#pragma once

#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace pelor::views {

class Tf_StrRule : public QDialog {
public:
    Tf_StrRule();

    // The control list, filled by the action editor.
    QComboBox* ControlList() const { return m_controls; }
    // Shows the dialog anew; the rule is empty after "取消".
    void Execute();
    const QString& Rule() const { return m_rule; }

    QRadioButton* DataMode() const { return m_modeData; }
    QRadioButton* ConnectorMode() const { return m_modeConnector; }
    QRadioButton* SerialMode() const { return m_modeSerial; }
    QRadioButton* PartChoice() const { return m_part; }
    QLineEdit* StartEdit() const { return m_start; }
    QLineEdit* LengthEdit() const { return m_length; }
    QLineEdit* ConnectorEdit() const { return m_connector; }
    QLineEdit* WidthEdit() const { return m_width; }
    QGroupBox* DataGroup() const { return m_dataGroup; }
    QGroupBox* ConnectorGroup() const { return m_connectorGroup; }
    QGroupBox* SerialGroup() const { return m_serialGroup; }
    QPushButton* AddButton() const { return m_add; }

private:
    void modeChanged();
    void add();

    QString m_rule;
    QLabel* m_shown = nullptr;
    QRadioButton* m_modeData = nullptr;
    QRadioButton* m_modeConnector = nullptr;
    QRadioButton* m_modeSerial = nullptr;
    QGroupBox* m_dataGroup = nullptr;
    QGroupBox* m_connectorGroup = nullptr;
    QGroupBox* m_serialGroup = nullptr;
    QComboBox* m_controls = nullptr;
    QRadioButton* m_whole = nullptr;
    QRadioButton* m_part = nullptr;
    QLineEdit* m_start = nullptr;
    QLineEdit* m_length = nullptr;
    QLineEdit* m_connector = nullptr;
    QLineEdit* m_width = nullptr;
    QPushButton* m_add = nullptr;
};

}  // namespace pelor::views
