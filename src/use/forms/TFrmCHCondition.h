// SPDX-License-Identifier: GPL-3.0-or-later
// The reminder condition dialog of 催还查询: one tab per kind of condition (borrower, time,
// archive type, borrower group), each choosing between the overdue loans and those lent at least
// a number of days; 确定 makes the condition of the tab shown, or says which choice is missing
// and stays open. The rules are in use/returns/Reminders.
#pragma once

#include "use/returns/Reminders.h"

#include <QDialog>

class QComboBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pelor {

struct Session;

class TFrmCHCondition : public QDialog {
    Q_OBJECT
public:
    TFrmCHCondition(Session& session, const QString& caption, QWidget* parent = nullptr);

    QString condition() const { return m_condition; }
    void OKBtnClick();

private:
    struct TabControls {
        QComboBox* choice = nullptr;  // none on 按时间
        QRadioButton* overdue = nullptr;
        QRadioButton* byDays = nullptr;
        QSpinBox* days = nullptr;
    };
    void addTab(const QString& title, const char* choiceName, bool userPicker);
    void pickUser(QComboBox* box);

    Session& m_session;
    QTabWidget* m_tabs;
    QList<TabControls> m_controls;
    bool m_typesFilled = false;
    QString m_condition;
};

// Modal, on its first tab; the condition, empty when none was made.
QString ShowReminderConditionDialog(Session& session, const QString& caption, QWidget* parent = nullptr);

}  // namespace pelor
