// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window "处理数据" of long work: a text line for the work, one for the caller, the
// bar and a cancel button. It stays in front while it is shown; the cancel button only sets
// the flag, which the loop reads at its next step. It answers the loops through Progress.
#pragma once

#include "platform/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace pelor {

class Tf_process : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit Tf_process(QWidget* parent = nullptr);
    ~Tf_process() override;

    // Set by the cancel button, read by the caller.
    bool Cancelled = false;

    QLabel* Label1 = nullptr;
    QLabel* lbl1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btn1 = nullptr;
    QTimer* tmr1 = nullptr;
    // The bar's step: what StepIt and the timer add.
    int Step = 1;

    void btn1Click() { Cancelled = true; }
    // Steps the bar, back to its start after its end.
    void StepIt();
    void tmr1Timer() { StepIt(); }
    // Back in front whenever it loses activation, leaving the activation where it went.
    void FormDeactivate();

    // Progress: shows the window (not modal), runs queued events on every update.
    void start(const QString& text, int total) override;
    void setDetail(const QString& text) override;
    bool update(int position) override;
    bool cancelled() const override { return Cancelled; }
    void finish() override;

protected:
    bool event(QEvent* e) override;
};

}  // namespace pelor
