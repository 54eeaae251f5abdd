// SPDX-License-Identifier: GPL-3.0-or-later
// "页号": the page number 转到 goes to.
#pragma once

#include <QDialog>

class QLineEdit;

namespace pelor {

class Tfrmyh : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmyh(QWidget* parent = nullptr);
    QString text() const;

private:
    QLineEdit* m_edit;
};

}  // namespace pelor
