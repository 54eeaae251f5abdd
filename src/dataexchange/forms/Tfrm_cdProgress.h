// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window of the disc exports ("进度条"): a status line, a disc line and the bar. One
// at a time is shared by the export steps; it keeps itself in front, and cannot be closed while
// a step runs.
#pragma once

#include "platform/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace pelor {

class Tfrm_cdProgress : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit Tfrm_cdProgress(QWidget* parent = nullptr);
    ~Tfrm_cdProgress() override;
    // The window open now; null when none.
    static Tfrm_cdProgress* Current();

    // The step's caption and length; shows the window at position 0.
    void start(const QString& text, int total) override;
    void setDetail(const QString& text) override;
    bool update(int position) override;
    bool cancelled() const override { return false; }
    void finish() override;
    bool running() const { return m_running; }

    QLabel* Label1 = nullptr;
    QLabel* lbl1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_running = false;
};

}  // namespace pelor
