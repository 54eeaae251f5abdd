// SPDX-License-Identifier: GPL-3.0-or-later
// The loan condition dialog's rules: the condition text each tab makes from its choices, the
// message when its required choice is missing, and the lists it offers.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace pelor {

struct Session;
class Dialect;

// The tabs in their order.
enum class LoanConditionTab { Borrower, Time, ArchiveType, Operator, Frequency, Purpose, Retention };

struct LoanConditionChoice {
    LoanConditionTab tab = LoanConditionTab::Borrower;
    QString value;        // the borrower, type name, operator, purpose or period chosen
    QDateTime from, to;   // the bounds of the loan time
    bool more = false;    // 更多信息
    bool moreOnTitle = false;  // TITLE (标题) rather than KEYWORD (档号)
    QString moreText;
};

// The condition text of a choice (without the frequency tab, whose statements are the
// statistics'); empty with *message set when the tab's required choice is missing.
QString LoanConditionText(const Dialect& dialect, const LoanConditionChoice& choice, QString* message);

// The lists of the dialog.
QStringList LoanBorrowerNames(Session& session);
QStringList LoanOperatorNames(Session& session);
QStringList RetentionPeriodNames(Session& session);
QStringList LiveArchiveTypeNames(Session& session);
QStringList LoanPurposes();

}  // namespace pelor
