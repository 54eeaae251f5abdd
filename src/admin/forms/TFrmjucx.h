// SPDX-License-Identifier: GPL-3.0-or-later
// The role-name query "角色查询": it only asks for a text, which the caller reads after OK.
#pragma once

#include <QDialog>

class QLineEdit;

namespace pelor {

class TFrmjucx : public QDialog {
    Q_OBJECT
public:
    explicit TFrmjucx(QWidget* parent = nullptr);
    QString Text() const;

private:
    QLineEdit* Edit1 = nullptr;
};

}  // namespace pelor
