// SPDX-License-Identifier: GPL-3.0-or-later
// 查找/替换: the find and replace texts for the cells' statements.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace pelor {

class Tfrmreplacestr : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmreplacestr(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;  // 查找值
    QLineEdit* Edit2 = nullptr;  // 替换值
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

    QString FindText() const;
    QString ReplaceText() const;
};

}  // namespace pelor
