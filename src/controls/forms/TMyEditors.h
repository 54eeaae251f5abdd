// SPDX-License-Identifier: GPL-3.0-or-later
// The two in-place editors of the field-definition grid: a drop-down list for the type and a
// plain edit for texts and numbers. They add nothing to their Qt controls.
#pragma once

#include <QComboBox>
#include <QLineEdit>

namespace pelor {

class TMyCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

class TMyEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;
};

}  // namespace pelor
