// SPDX-License-Identifier: GPL-3.0-or-later
// The borrower dialog shown before a borrow list is lent: who borrows (by name, the user picker
// or the card), when, for how long, what for, and the borrower's department; 确定 runs the
// borrower checks and stays open on a refusal.
#pragma once

#include "use/borrow/BorrowerChecks.h"

#include <QDateTime>
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;
class QToolButton;

namespace pelor {

// The twelve purposes offered (free text allowed).
extern const char* const kBorrowPurposes[12];

class TFrmDlgBorrow : public QDialog {
    Q_OBJECT
public:
    TFrmDlgBorrow(Session& session, const BorrowList& list, QWidget* parent = nullptr);

    // The showing steps: the clock's date and time, the period of the list's type, the user
    // list and the reservation's values, then the focus into the card edit.
    void Prepare();
    // Typing or picking a name.
    void BorrowerNameChanged();
    // "..": the user picker.
    void SpeedButton1Click();
    // Enter in the card edit.
    void CardEntered();
    void OKBtnClick();

    // The dialog's state.
    int SettingsTypeCode = 0;
    QString BorrowerName;
    QString BorrowerCode;
    QString BorrowerDepartment;
    QString Purpose;
    QString Memo;
    QDateTime BorrowTime;
    int PeriodDays = 1;
    bool Confirmed = false;
    bool Temporary = false;
    int DialogMode = 0;
    qint64 ReservationDid = -1;

private:
    // Shows a registered borrower's name and group without running the name lookup again.
    void showBorrower(const QString& name);

    Session& m_session;
    const BorrowList& m_list;
    BorrowerChecks m_checks;
    QDateEdit* m_date = nullptr;
    QTimeEdit* m_time = nullptr;
    QSpinBox* m_period = nullptr;
    QComboBox* m_borrower = nullptr;
    QToolButton* m_picker = nullptr;
    QCheckBox* m_temporary = nullptr;
    QLineEdit* m_card = nullptr;
    QComboBox* m_department = nullptr;
    QComboBox* m_purpose = nullptr;
    QLineEdit* m_memo = nullptr;
};

// What the dialog answers; the values are set only when it was confirmed.
struct BorrowDialogResult {
    bool confirmed = false;
    QString name, code, purpose, memo, department;
    QDateTime time;
    int periodDays = 0;
    bool temporary = false;
};

// The registration's call: caption "借阅信息", its list, the reservation of the first row (or
// -1) and its reservation view as the mode.
BorrowDialogResult ShowBorrowDialog(Session& session, const QString& caption, const BorrowList& list,
                                    qint64 reservationDid, int mode, QWidget* parent = nullptr);

}  // namespace pelor
