// SPDX-License-Identifier: GPL-3.0-or-later
// The question of the disc export when an electronic file did not reach the disc: go on, go on
// and write it into the disc's export log, or stop the file loop; optionally the same for every
// later failure of the run.
#pragma once

#include "dataexchange/discs/DiscAdd.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace pelor {

class TfrmConfirmExprot : public QDialog {
    Q_OBJECT
public:
    explicit TfrmConfirmExprot(QWidget* parent = nullptr);
    // The choice of the button pressed: 0 继续导出, 1 继续导出并记录问题.
    int choice() const { return m_choice; }
    ExportAnswer answer() const;

    QLabel* Label1 = nullptr;
    QLabel* lblHint = nullptr;
    QPushButton* btnExportOnly = nullptr;
    QPushButton* btnExportAndWriteLine = nullptr;
    QPushButton* btnExit = nullptr;
    QCheckBox* chkDoSameThing = nullptr;

private:
    int m_choice = 0;
};

// Shows the question modally, in front; 退出 or the close box answer not accepted.
ExportAnswer AskExportFailure(QWidget* parent);

}  // namespace pelor
