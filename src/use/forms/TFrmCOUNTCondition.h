// SPDX-License-Identifier: GPL-3.0-or-later
// The loan condition dialog: one tab per kind of condition on the loans (borrower, time,
// archive type, operator, loan frequency, purpose, retention period); 确定 makes the condition
// of the tab shown, or says which choice is missing and stays open.
#pragma once

#include "use/returns/LoanConditions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QTimeEdit;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace pelor {

struct Session;

class TFrmCOUNTCondition : public QDialog {
    Q_OBJECT
public:
    TFrmCOUNTCondition(Session& session, bool statistics, const QString& caption, QWidget* parent = nullptr);

    QString condition() const { return m_condition; }
    int statisticsType() const { return m_statType; }
    // The period of the statistics chosen on 按借阅频率.
    QDateTime statisticsFrom() const { return m_countFrom; }
    QDateTime statisticsTo() const { return m_countTo; }
    void OKBtnClick();

private:
    struct Range {
        QDateEdit* from;
        QDateEdit* to;
    };
    QWidget* addTab(const QString& title, QComboBox** choice, const char* choiceName, bool userPicker, Range* range);
    void pickUser(QComboBox* box);
    void resetDates(int tab);
    LoanConditionChoice choiceOfTab() const;

    Session& m_session;
    QTabWidget* m_tabs;
    QComboBox *m_borrower = nullptr, *m_type = nullptr, *m_operator = nullptr, *m_purpose = nullptr,
              *m_period = nullptr, *m_moreField = nullptr;
    QCheckBox* m_more = nullptr;
    QLineEdit* m_moreText = nullptr;
    QTimeEdit *m_timeFrom = nullptr, *m_timeTo = nullptr;
    QList<QRadioButton*> m_kinds;
    QList<Range> m_ranges;  // by tab
    Range m_countRange{};
    QTimeEdit *m_countTimeFrom = nullptr, *m_countTimeTo = nullptr;
    QDateTime m_countFrom, m_countTo;
    QString m_condition;
    int m_statType = -1;
};

// Modal, on its first tab; the condition (empty when none was made) and the statistics type
// (-1, or 0 to 2, the frequency tab being shown only with statistics).
QString ShowLoanConditionDialog(Session& session, bool statistics, const QString& caption, QWidget* parent,
                                int* statisticsType = nullptr);

}  // namespace pelor
