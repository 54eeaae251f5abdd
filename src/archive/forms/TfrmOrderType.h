// SPDX-License-Identifier: GPL-3.0-or-later
// 排序方式选择: the direction of one sort field, 升序排列 or 降序排列.
#pragma once

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QRadioButton;

namespace pelor {

class TfrmOrderType : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOrderType(const QString& chName, QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // 升序排列
    QRadioButton* RadioButton2 = nullptr;  // 降序排列
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog modally: true for descending on 确定, nothing on 取消.
std::optional<bool> AskSortDirection(const QString& chName, QWidget* parent);

}  // namespace pelor
