// SPDX-License-Identifier: GPL-3.0-or-later
// The busy window of the work after an import ("正在执行"): a label and a running animation,
// kept above the other windows while the statements run. As a Progress, the logic tells it its
// text and lets it animate between statements.
#pragma once

#include "platform/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace pelor {

class TFrmExecProcess : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit TFrmExecProcess(QWidget* parent = nullptr);
    ~TFrmExecProcess() override;

    QLabel* Label1 = nullptr;
    QProgressBar* amWait = nullptr;  // the animation: a bar in motion without an end

    // Progress
    void start(const QString& text, int total) override;
    void setDetail(const QString& text) override;
    bool update(int position) override;
    bool cancelled() const override { return false; }
    void finish() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

}  // namespace pelor
