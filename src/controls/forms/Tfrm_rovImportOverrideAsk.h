// SPDX-License-Identifier: GPL-3.0-or-later
// The question of an import whether rows with stored duplicates overwrite them ("系统询问"):
// each button closes the dialog with its result (1 是, 7 否, 10 全是, 9 全否, 2 取消).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace pelor {

class Tfrm_rovImportOverrideAsk : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_rovImportOverrideAsk(QWidget* parent = nullptr);

    QLabel* lbl_Hint = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* btn_No = nullptr;
    QPushButton* btn_AllOk = nullptr;
    QPushButton* btn_AllNo = nullptr;
    QPushButton* btn_Cancel = nullptr;

protected:
    // Closing the window answers 取消.
    void reject() override;
};

}  // namespace pelor
