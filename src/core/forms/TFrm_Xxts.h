// SPDX-License-Identifier: GPL-3.0-or-later
// The start-up notice "信息提示": three lines of pending work, each a link that closes the notice
// and opens its module.
#pragma once

#include "core/mainwindow/StartupNotice.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace pelor {

class TFrm_Xxts : public QDialog {
    Q_OBJECT
public:
    explicit TFrm_Xxts(const StartupNoticeTexts& texts, QWidget* parent = nullptr);

    // The line the user chose; None when the notice was closed.
    NoticeChoice choice() const { return m_choice; }

    // Shows the notice modally and answers the chosen line.
    static NoticeChoice Present(const StartupNoticeTexts& texts, QWidget* parent);

    void bbtnOKClick();
    void LabelghClick() { choose(NoticeChoice::Overdue); }
    void LabelfqClick() { choose(NoticeChoice::Requests); }
    void LabelyyClick() { choose(NoticeChoice::Reservations); }

private:
    void choose(NoticeChoice c);

    NoticeChoice m_choice = NoticeChoice::None;
};

}  // namespace pelor
