// SPDX-License-Identifier: GPL-3.0-or-later
// "设置点": two numbers from -3000 to 3000, for a bend point's place and for the chart's size;
// the caller captions and fills it and reads udX and udY after 确定.
#pragma once

#include <QDialog>

class QLabel;
class QSpinBox;

namespace pelor {

class TfWfXyUI : public QDialog {
public:
    explicit TfWfXyUI(QWidget* parent = nullptr);

    QLabel* lblX;
    QLabel* lblY;
    // The edits edtX and edtY are the boxes' own.
    QSpinBox* udX;
    QSpinBox* udY;
};

}  // namespace pelor
