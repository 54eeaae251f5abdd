// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs of 自定义年报: the node name (新建节点, 编辑节点) and the new report with its first
// rows and columns (新建报表). 确定 is enabled only while the name holds more than blanks.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QSpinBox;

namespace pelor {

class Tfrm_jd : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_jd(const QString& name = {}, QWidget* parent = nullptr);
    QString name() const;

private:
    QLineEdit* Edit1 = nullptr;
};

class Tfrm_addnb : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_addnb(QWidget* parent = nullptr);
    QString name() const;
    int rows() const;
    int columns() const;

private:
    QLineEdit* Edit1 = nullptr;
    QSpinBox* Edit2 = nullptr;
    QSpinBox* Edit3 = nullptr;
};

}  // namespace pelor
