// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of 催还管理 in the return-management window: the reminder list of a fonds, the
// overdue list that pops up on entering it, the names of everyone with overdue loans (催还),
// the list of one borrower's overdue loans, and the conditions of the reminder condition dialog.
//
// Which loans are overdue, and the days since a time, come from the loan terms of the database
// kind. The conditions travel as text to the reminder grid, so the current time in them is
// written as a date-time literal of the kind and every name as a text literal with its quotes
// doubled; the lists read here bind their values.
#pragma once

#include "use/borrow/LoanTerms.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace pelor {

class Dialect;
struct Session;

// A term whose placeholders are written as date-time literals of the kind, for statements that
// travel as text. Every bound value of the loan terms is a time.
QString LiteralTerm(const Dialect& dialect, const SqlTerm& term);

// The reminder list of a fonds: its overdue loans of the archive types of the code list.
QString ReminderListCondition(const Session& session, const LoanTerms& terms, const QString& fonds,
                              const QString& codeList);

// One row of the overdue list.
struct OverdueEntry {
    QString code;  // JYRDM
    QString name;  // JYRXM
    int days = 0;  // since the renewal time when renewed, else since the due time
    QDateTime due; // YJGHSJ, kept without a column
};
// The overdue loans of a fonds, one row per loan. *ok false when the statement failed.
QList<OverdueEntry> ReadOverdueList(Session& session, const LoanTerms& terms, const QString& fonds,
                                    bool* ok = nullptr);

// The names of everyone with an overdue loan, of every fonds and archive type. *ok false when
// the statement failed.
QStringList ReadOverdueNames(Session& session, const LoanTerms& terms, bool* ok = nullptr);
// The reminder list of one borrower's overdue loans, of every fonds and archive type.
QString OverdueOfBorrowerCondition(const Session& session, const LoanTerms& terms, const QString& name);
// 催还查询's condition narrowed to the fonds.
QString ReminderQueryCondition(const Dialect& dialect, const QString& condition, const QString& fonds);

// The tabs of the reminder condition dialog in their order.
enum class ReminderTab { Borrower, Time, ArchiveType, Group };
struct ReminderChoice {
    ReminderTab tab = ReminderTab::Borrower;
    QString value;        // the borrower, archive type or borrower group chosen
    bool byDays = false;  // 按已借出时间 instead of 过期未还档案
    int days = 0;         // the day count of 按已借出时间
};
// The condition of a choice: the loans due at least the days ago (0 with 过期未还档案: the due
// time has passed). Empty with *message set when the tab's required choice is missing.
QString ReminderConditionText(const Session& session, const LoanTerms& terms, const ReminderChoice& choice,
                              QString* message);

// The borrower groups the dialog offers: every group, then the groups of borrowers from outside.
QStringList ReminderGroupNames(Session& session);

}  // namespace pelor
