// SPDX-License-Identifier: GPL-3.0-or-later
// The node dialog "节点数据": the workspace asks for a flow's code and name through it.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pelor {

struct Session;

class TFrmNodeData : public QDialog {
    Q_OBJECT
public:
    // Centred on the main form, the top window of parent.
    explicit TFrmNodeData(Session& session, QWidget* parent = nullptr);

    QLineEdit* EdtCode() const { return m_code; }
    QLineEdit* EdtName() const { return m_name; }
    // The trimmed texts once the dialog ended with OK.
    QString Code() const;
    QString Name() const;

    // 确定: refuses an empty code or name (the dialog stays open), else ends with OK.
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    QLineEdit* m_code;
    QLineEdit* m_name;
};

}  // namespace pelor
