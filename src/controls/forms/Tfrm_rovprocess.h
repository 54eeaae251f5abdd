// SPDX-License-Identifier: GPL-3.0-or-later
// The progress window of the grid's export and import ("处理数据"): the work's text, the row
// counter, the bar and the cancel button, which sets CancelCode to 99 for the loop to read at
// its next row. Queued events run at most every 50 ms, so a million rows are not slowed by the
// screen. It stays in front while it is shown.
#pragma once

#include "platform/Progress.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;
class QPushButton;

namespace pelor {

class Tfrm_rovprocess : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit Tfrm_rovprocess(QWidget* parent = nullptr);

    static constexpr int kCancelled = 99;
    int CancelCode = 0;

    QLabel* Label1 = nullptr;
    QLabel* lbl1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* btn1 = nullptr;

    void btn1Click() { CancelCode = kCancelled; }

    void start(const QString& text, int total) override;
    void setDetail(const QString& text) override;
    bool update(int position) override;
    bool cancelled() const override { return CancelCode == kCancelled; }
    void finish() override;

protected:
    bool event(QEvent* e) override;

private:
    QElapsedTimer m_sinceEvents;
    QString m_detail;
};

}  // namespace pelor
