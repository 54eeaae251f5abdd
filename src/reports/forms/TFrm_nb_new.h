// SPDX-License-Identifier: GPL-3.0-or-later
// 新建年报: the year and the unit's name of a new national annual report.
#pragma once

#include <QDialog>

class QLineEdit;

namespace pelor {

class TFrm_nb_new : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_nb_new(QWidget* parent = nullptr);

    QLineEdit* yearEdit() const { return Edit2; }
    QLineEdit* unitEdit() const { return Edit1; }
    QString year() const;
    QString unit() const;

private:
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit1 = nullptr;
};

}  // namespace pelor
