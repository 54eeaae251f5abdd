// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog "借阅设定": the borrowing settings of one archive type on two pages, 借阅设置 and
// 预约设置, chosen by the type in ComboBox1.
#pragma once

#include "use/borrow/BorrowSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace pelor {

class TFrmBorrowConf : public QDialog {
    Q_OBJECT
public:
    // Fills the type list from the database and loads the first type.
    TFrmBorrowConf(Session& session, const QString& caption, QWidget* parent = nullptr);

    BorrowSettings& logic() { return m_logic; }
    // The controls' values as saving reads them, and shown as loading sets them.
    BorrowSettingValues Values() const;
    void ShowValues(const BorrowSettingValues& v);

    void TypeChanged();
    void SaveClick();

private:
    QWidget* buildLoanPage();
    QWidget* buildReservePage();
    // The period radios: the chosen spin enabled, the other at its minimum and disabled.
    void choosePeriod(QRadioButton* days, QSpinBox* daySpin, QSpinBox* monthSpin, bool months);

    BorrowSettings m_logic;
    QComboBox* m_type = nullptr;
    QTabWidget* m_pages = nullptr;
    QCheckBox* m_gq = nullptr;
    QRadioButton* m_rbtn1 = nullptr;
    QRadioButton* m_rbtn2 = nullptr;
    QSpinBox* m_day = nullptr;
    QSpinBox* m_month = nullptr;
    QSpinBox* m_copies = nullptr;
    QSpinBox* m_keep = nullptr;
    QCheckBox* m_limit = nullptr;
    QSpinBox* m_limitNum = nullptr;
    QSpinBox* m_reserveCopies = nullptr;
    QRadioButton* m_rbtn3 = nullptr;
    QRadioButton* m_rbtn4 = nullptr;
    QSpinBox* m_sedt3 = nullptr;
    QSpinBox* m_sedt4 = nullptr;
    QRadioButton* m_email = nullptr;
    QRadioButton* m_phone = nullptr;
    QCheckBox* m_canOrder = nullptr;
};

}  // namespace pelor
