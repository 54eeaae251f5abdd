// SPDX-License-Identifier: GPL-3.0-or-later
// The date dialog of the return management: page 0 the return date and the effect 借阅效果,
// page 1 the renewal term in days or months.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QSpinBox;

namespace pelor {

struct Session;

struct ReturnDateChoice {
    QDateTime when;  // page 0: the date chosen at the current time of day; null when cancelled
    QString effect;  // page 0: the trimmed effect text
    QDate renewal;   // page 1: today advanced by the term; null when cancelled
};

class TFrmDate : public QDialog {
    Q_OBJECT
public:
    TFrmDate(const Session& session, int page, const QString& caption, QWidget* parent = nullptr);
    ReturnDateChoice choice() const;

private:
    const Session& m_session;
    int m_page;
    QDateEdit* m_date;
    QPlainTextEdit* m_effect;
    QSpinBox* m_term;
    QComboBox* m_unit;
};

// Modal; both values are read whatever button ended it.
ReturnDateChoice ShowReturnDateDialog(const Session& session, int page, const QString& caption, QWidget* parent);

}  // namespace pelor
