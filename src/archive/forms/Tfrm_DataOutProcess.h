// SPDX-License-Identifier: GPL-3.0-or-later
// The progress box of the import wizards' long loops ("导入数据处理"): a label, a bar stepping by
// one and 取消, which only sets the cancel code 99 for the caller to read after its next row. It
// comes to the front whenever it loses the activation, without taking it back. As a Progress,
// the loops of the logic report to it.
#pragma once

#include "platform/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pelor {

class Tfrm_DataOutProcess : public QDialog, public Progress {
    Q_OBJECT
public:
    static constexpr int kCancelled = 99;

    explicit Tfrm_DataOutProcess(QWidget* parent = nullptr);
    ~Tfrm_DataOutProcess() override;

    QLabel* lbl1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btnCancel = nullptr;
    // 99 once 取消 was pressed.
    int CancelCode = 0;

    void StepIt();

    // Progress
    void start(const QString& text, int total) override;
    void setDetail(const QString& text) override;
    bool update(int position) override;
    bool cancelled() const override { return CancelCode == kCancelled; }
    void finish() override;

protected:
    bool event(QEvent* e) override;
};

}  // namespace pelor
