// SPDX-License-Identifier: GPL-3.0-or-later
// The question "导出提示信息" before an export of the log and recycle-bin windows: the prompt, and
// whether the exported rows are to be deleted afterwards.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;

namespace pelor {

class TFrm_ExoprtSure : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_ExoprtSure(QWidget* parent = nullptr);
    QLabel* Label1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
};

// Shows the prompt in the dialog (the one that exists, else one made for this call); true when it
// closed with 确定, and then *deleteAfter is the state of the box.
bool ConfirmExport(const QString& prompt, bool* deleteAfter, QWidget* parent = nullptr);

}  // namespace pelor
