// SPDX-License-Identifier: GPL-3.0-or-later
// 字段流水字段选择: the field 提交排序 numbers (流水字段), its digits (字段长度) and the first
// number (初 始 值).
#pragma once

#include "archive/ordering/ManualOrdering.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace pelor {

class TFrm_ly_field_set : public QDialog {
    Q_OBJECT
public:
    // Fills ComboBox1 from the field table; Loaded() false when it could not be read.
    TFrm_ly_field_set(Session& session, const QString& fieldTable, QWidget* parent = nullptr);
    bool Loaded() const { return m_loaded; }
    // The choice as typed (a length or start that is not a number reads 0).
    SerialChoice Choice() const;
    QComboBox* ComboBox1 = nullptr;
    QLineEdit* Edit1 = nullptr;  // 字段长度
    QLineEdit* Edit2 = nullptr;  // 初 始 值
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    bool m_loaded = false;
};

// Shows the dialog modally; the choice on 确定.
std::optional<SerialChoice> AskSerialField(Session& session, const QString& fieldTable, QWidget* parent);

}  // namespace pelor
