// SPDX-License-Identifier: GPL-3.0-or-later
// 进度显示: the progress window of the table report's long operations (data generation, statement
// replace, the workbook export): a fixed text, the status line the operation writes ("第<c>列,第<r>行")
// and a bar stepping by one. It has no title-bar buttons and takes the activation back whenever
// it loses it while shown.
#pragma once

#include "platform/Progress.h"

#include <QDialog>

class QLabel;
class QProgressBar;

namespace pelor {

class TfrmProgress1 : public QDialog, public Progress {
    Q_OBJECT
public:
    explicit TfrmProgress1(QWidget* parent = nullptr);
    ~TfrmProgress1() override;

    QLabel* Label1 = nullptr;
    QLabel* lblStatus = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Progress: shows the window centred on the screen, runs queued events on every update.
    void start(const QString& text, int total) override;
    void setDetail(const QString& text) override;
    bool update(int position) override;
    bool cancelled() const override { return false; }
    void finish() override;

protected:
    bool event(QEvent* e) override;
};

}  // namespace pelor
