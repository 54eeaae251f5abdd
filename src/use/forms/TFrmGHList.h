// SPDX-License-Identifier: GPL-3.0-or-later
// "过期未归还提示", shown by 催还: the names of everyone with overdue loans, of every fonds; 详细信息
// hands back the condition of the chosen borrower's overdue loans.
#pragma once

#include "use/borrow/LoanTerms.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace pelor {

struct Session;

class TFrmGHList : public QDialog {
    Q_OBJECT
public:
    TFrmGHList(Session& session, const LoanTerms& terms, QWidget* parent = nullptr);

    // Empty unless 详细信息 made one.
    QString condition() const { return m_condition; }
    void btnDetailClick();

private:
    Session& m_session;
    const LoanTerms& m_terms;
    QLabel* m_label;
    QListWidget* m_names;
    QPushButton* m_detail;
    QString m_condition;
};

// Modal; the condition handed back, empty when none was made.
QString ShowOverdueNames(Session& session, const LoanTerms& terms, QWidget* parent = nullptr);

}  // namespace pelor
