// SPDX-License-Identifier: GPL-3.0-or-later
// The reason of a return (打回原因): one memo, 确定 and 取消.
#pragma once

#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;

namespace pelor {

class Tfrm_dhyy : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_dhyy(QWidget* parent = nullptr);
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};

// Shows the dialog modally: the memo's text on 确定, nothing otherwise.
std::optional<QString> AskReturnReason(QWidget* parent);

}  // namespace pelor
