// SPDX-License-Identifier: GPL-3.0-or-later
// What the trees and pickers share: their content over a row of 确定 and 取消 at the right, and a
// selection that stays visible.
#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace pelor {

struct PickerButtons {
    QPushButton* ok;
    QPushButton* cancel;
};

// Keeps the selection of a tree or list shown in its colours while it has no focus.
void KeepSelectionVisible(QWidget* view);

// Lays Content out above the two buttons (named OkName and CancelName); 确定 is the default button.
PickerButtons LayOutPicker(QDialog* dialog, QWidget* content, const QString& okName, const QString& cancelName);

}  // namespace pelor
