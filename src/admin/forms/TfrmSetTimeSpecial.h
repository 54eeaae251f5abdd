// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "特殊时间设置": one window of whole date-times for the users chosen in the list.
#pragma once

#include <QDateTime>
#include <QDialog>

class QDateEdit;
class QLineEdit;
class QSpinBox;
class QTimeEdit;

namespace pelor {

struct Session;

class TfrmSetTimeSpecial : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSetTimeSpecial(Session& session, QWidget* parent = nullptr);

    QDateTime DateTimeCSBegin;
    QDateTime DateTimeCSEnd;
    int RemindTime = 0;
    QString sMemo;
    bool LoginTimeCheck = false;

    // 确定: the pickers' date and time of day (to the second), the reminder and the remark; an
    // empty reminder is refused and the dialog stays.
    void OkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Session& m_session;
    QDateEdit* m_beginDate = nullptr;
    QTimeEdit* m_beginTime = nullptr;
    QDateEdit* m_endDate = nullptr;
    QTimeEdit* m_endTime = nullptr;
    QSpinBox* m_remind = nullptr;
    QLineEdit* m_memo = nullptr;
};

}  // namespace pelor
